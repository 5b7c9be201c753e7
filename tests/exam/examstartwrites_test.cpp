// 开始考试 when one of its own small files cannot be written: the student
// reads which file and why, and the exam does not run.
#include "exam/messages.h"
#include "exam_support.h"
#include "platform/paths.h"

#include <QDir>

using exam_support::ExamTest;
using testing_support::ScriptedMessageBoxes;

namespace {

struct StartWriteCase {
    const char* name;
    const char* file;  // under 期末考查; a folder stands in its place
    bool archiveMade;  // the start got as far as the archive
    const char* before;  // the message: this, the file as the desktop shows it, then
    const char* after;
};
void PrintTo(const StartWriteCase& c, std::ostream* os) { *os << c.name; }

class ExamStartWrite : public ExamTest, public ::testing::WithParamInterface<StartWriteCase> {};

TEST_P(ExamStartWrite, NamesTheFileAndItsCause)
{
    const StartWriteCase& c = GetParam();
    const QString file = QString::fromUtf8(c.file);
    ASSERT_TRUE(QDir().mkpath(ex(file)));
    exam::ExamWindow* w = open();
    ScriptedMessageBoxes boxes;
    if (c.archiveMade) boxes.expectOk(exam::msg::kArchiveMade);
    boxes.expectOk();
    click(w, QStringLiteral("开始考试"));
    ASSERT_FALSE(boxes.shown.isEmpty());
    const QString shown = plat::displayPath(plat::appPath(QStringLiteral("\\素材\\bk\\期末考查\\") + file));
    EXPECT_EQ(boxes.shown.last(), QString::fromUtf8(c.before) + shown + QString::fromUtf8(c.after));
    EXPECT_TRUE(w->state.学生信息.isEmpty());
    EXPECT_TRUE(w->ctl(QStringLiteral("开始考试"))->isVisibleTo(w));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExamStartWrite,
                         ::testing::Values(StartWriteCase{"start_mark", "examstarting.txt", false, "无法写入“",
                                                          "”（同名文件夹已存在），请联系老师。"},
                                           StartWriteCase{"paper_number", "examnumber.txt", true, "试卷没有生成成功：\n",
                                                          "（同名文件夹已存在）\n请关闭正在使用的文件后再点击“开始考试”，或联系老师。"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
