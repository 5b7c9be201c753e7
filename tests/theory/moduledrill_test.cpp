// 基础理论: the three states, the module buttons, the question display, the
// key and explanation rows, redo and leaving a module.
#include "common/handover.h"
#include "common/messages.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "platform/filesystem.h"
#include "platform/textfile.h"
#include "faults.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"
#include "theory/messages.h"
#include "theory/moduledrill.h"
#include "theory/moduledrill_design.h"
#include "theory_support.h"

#include <QFile>
#include <sys/stat.h>
#include <QLineEdit>
#include <gtest/gtest.h>

using testing_support::gbk;
using theory::ModuleDrillWindow;
using theory_test::click;

namespace {

const QString kDrillWindow = QString::fromUtf8(ModuleDrillWindow::kName);
const QString kWork = QStringLiteral("素材/bk/选择题题目/基础理论");
// Ends with '/' so that kSources + kModule2 is the module's own folder; message paths below are
// built from the same parts with backslashes.
const QString kSources = QStringLiteral("素材/bk/选择题题目/选择题/");
const QString kModule1 = QStringLiteral("模块一：标准");
const QString kModule2 = QStringLiteral("模块二：软硬件系统");

// Each test opens the drill window through open(), which sets w; the helpers below look controls
// up on w, so they are only used after open().
class ModuleDrillTest : public theory_test::TheoryWindowTest<ModuleDrillWindow> {
protected:
    // The working folder, its filler and the first two modules (the tests
    // practise these).
    ModuleDrillTest()
        : TheoryWindowTest({QStringLiteral("素材/bk/选择题题目/基础理论"), QStringLiteral("素材/bk/选择题题目/占位.txt"),
                        QStringLiteral("素材/bk/选择题题目/选择题/模块一：标准"),
                        QStringLiteral("素材/bk/选择题题目/选择题/模块二：软硬件系统")})
    {
    }
    void SetUp() override
    {
        TheoryWindowTest::SetUp();
        // Written after the base SetUp, so every test starts with "more" in this file whatever the
        // base set-up left there.
        writeBytes(QStringLiteral("素材/bk/one_or_more.txt"), "more\r\n");
    }
    QWidget* c(const QString& name) const { return w->ctl(name); }
    QString text(const QString& name) const { return forms::caption(c(name)); }
    // QWidget::isVisible is false while any ancestor is hidden, so a row inside the hidden
    // question area counts as not shown even if the row itself is unhidden.
    bool shown(const QString& name) const { return c(name)->isVisible(); }
    // n is 1-based: line(kModule1, "7.txt", 1) is the first line of the module's 7.txt, read as
    // code page 936 from the module folder, not the working copy.
    QString line(const QString& module, const QString& file, int n) const
    {
        const auto lines = plat::readLines936(hostPath(kSources + module + '/' + file));
        return lines && lines->size() >= n ? lines->at(n - 1) : QStringLiteral("<none>");
    }
    QStringList workFiles() const { return theory_test::filesOf(hostPath(kWork)); }
    // Sets the answer box for question n directly; Text1 to Text20 are answers and Text21 to
    // Text40 the matching key rows, so Text23 holds question 3's key.
    void type(int n, const QString& s) { w->ctl<QLineEdit>(QStringLiteral("Text%1").arg(n))->setText(s); }
    // Index 0 loads kModule1 and index 1 kModule2, as the name checks below show; the module is
    // loaded and then started in one go.
    void practise(int buttonIndex)
    {
        click(w, QString::fromUtf8(theory::moduleButtons()[buttonIndex].button));
        click(w, QStringLiteral("开始练习"));
    }
};

TEST_F(ModuleDrillTest, OpensWithNoModuleWhateverTheFolderHeld)
{
    // A run that ended while practising left a module in the working folder.
    writeBytes(kWork + QStringLiteral("/1.txt"), "old");
    writeBytes(kWork + QStringLiteral("/模块标识.txt"), "x");
    ASSERT_NE(open(), nullptr);
    // The leftover module is cleared on open: only temp.txt remains, whatever files the folder
    // held.
    EXPECT_EQ(workFiles(), QStringList{QStringLiteral("temp.txt")});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("知识点_基础知识               当前用户信息：【2024001张三】"));
    EXPECT_EQ(text(QStringLiteral("简述")), QStringLiteral("未选择模块"));
    for (const char* v : {"word知识点实训标题", "简述", "开始练习", "Command61", "Command67"})
        EXPECT_TRUE(shown(QString::fromUtf8(v))) << v;
    for (const char* h : {"重做", "退出模块", "题", "A", "D", "模块名", "解析", "选择题区1"})
        EXPECT_FALSE(shown(QString::fromUtf8(h))) << h;
    // controlsOutsideTheirFrame returns the names of offending controls; they are joined into the
    // failure message so a broken layout says which control strayed.
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
}

TEST_F(ModuleDrillTest, StartWithoutAModuleAsksForOne)
{
    open();
    boxes.expectOk(theory::msg::kChooseModule);
    click(w, QStringLiteral("开始练习"));
    EXPECT_FALSE(shown(QStringLiteral("选择题区1")));
    // Heights are compared with snapped values of the design constants, not the raw constants.
    EXPECT_EQ(forms::heightTw(c(QStringLiteral("选择题区1"))), theory_test::snapped(theory::kAreaIdle));
    EXPECT_TRUE(shown(QStringLiteral("开始练习")));
}

TEST_F(ModuleDrillTest, ASecondModuleReplacesTheFirst)
{
    open();
    click(w, QStringLiteral("Command61"));
    click(w, QStringLiteral("Command62"));
    // The working folder matches the second module's file list exactly, so nothing of the first
    // module is left behind.
    EXPECT_EQ(workFiles(), theory_test::filesOf(hostPath(kSources + kModule2)));
    EXPECT_EQ(bytes(kWork + QStringLiteral("/答案.txt")), bytes(kSources + kModule2 + QStringLiteral("/答案.txt")));
    // The pressed module button is disabled and the one pressed before it is enabled again.
    EXPECT_TRUE(c(QStringLiteral("Command61"))->isEnabled());
    EXPECT_FALSE(c(QStringLiteral("Command62"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("简述")), line(kModule2, QStringLiteral("简述.txt"), 1));
    EXPECT_EQ(text(QStringLiteral("模块名")), kModule2);
    EXPECT_FALSE(shown(QStringLiteral("模块名")));  // only while practising
}

// With all seven modules.
class ModuleDrillAllModulesTest : public ModuleDrillTest {
protected:
    // Assigned in the body, after the base constructor, so it replaces the parts list set there
    // with the whole 选择题题目 tree.
    ModuleDrillAllModulesTest() { demoParts_ = {QStringLiteral("素材/bk/选择题题目")}; }
};

TEST_F(ModuleDrillAllModulesTest, EveryModuleButtonLoadsItsOwnModule)
{
    open();
    // No 开始练习 between clicks, so each click after the first also replaces the module loaded by the
    // one before.
    for (int i = 0; i < theory::kModules; ++i) {
        const theory::ModuleButton& m = theory::moduleButtons()[i];
        click(w, QString::fromUtf8(m.button));
        EXPECT_EQ(workFiles().size(), 44) << m.folder;  // 20 questions, 20 explanations, key, summary, name, marker
        EXPECT_EQ(text(QStringLiteral("模块名")), QString::fromUtf8(m.folder));
    }
}

TEST_F(ModuleDrillTest, AModuleWithoutItsFolderChangesNothing)
{
    open();
    click(w, QStringLiteral("Command61"));
    // The folder is removed after the first module is loaded, so the refusal has to keep that
    // module in place.
    QDir(hostPath(kSources + kModule2)).removeRecursively();
    boxes.expectOk(theory::msg::moduleFolderMissing(kModule2));
    click(w, QStringLiteral("Command62"));
    EXPECT_EQ(workFiles(), theory_test::filesOf(hostPath(kSources + kModule1)));
    // The first module's button stays disabled: the failed click did not count as a choice.
    EXPECT_FALSE(c(QStringLiteral("Command61"))->isEnabled());
}

TEST_F(ModuleDrillTest, AModuleThatCannotBeCopiedIsNamedAndNeverPractised)
{
    open();
    click(w, QStringLiteral("Command61"));
    // A file of the second module larger than the volume takes: its copy
    // stops half-way, after the marker.
    writeBytes(kSources + kModule2 + QStringLiteral("/大文件.bin"), QByteArray(64 * 1024, 'x'));
    // The message names the file by its destination in the working folder, with false as the last
    // argument; the not-a-file case below names the module folder and passes true.
    boxes.expectOk(theory::msg::moduleNotCopied(kModule2, QStringLiteral("素材\\bk\\选择题题目\\基础理论\\大文件.bin"),
                                                QStringLiteral("文件太大"), false));
    // withFileSizeLimit reports whether the limit could be applied; without it the copy would
    // succeed and the test would prove nothing.
    ASSERT_TRUE(testing_support::withFileSizeLimit(16 * 1024, [&] { click(w, QStringLiteral("Command62")); }));
    // A half-done copy is rolled back to the idle folder and no module counts as chosen, so every
    // module button is enabled and starting is refused.
    EXPECT_EQ(workFiles(), QStringList{QStringLiteral("temp.txt")});
    EXPECT_EQ(text(QStringLiteral("简述")), QStringLiteral("未选择模块"));
    for (int i = 0; i < theory::kModules; ++i) EXPECT_TRUE(c(QString::fromUtf8(theory::moduleButtons()[i].button))->isEnabled());
    boxes.expectOk(theory::msg::kChooseModule);
    click(w, QStringLiteral("开始练习"));
    EXPECT_FALSE(shown(QStringLiteral("选择题区1")));
}

// A module file that is not a file at all is the teacher's to mend: the
// message names it in the module's folder, not the practice folder.
TEST_F(ModuleDrillTest, AModuleFileThatIsNotAFileIsNamedForTheTeacher)
{
    open();
    const QString fifo = hostPath(kSources + kModule2 + QStringLiteral("/3.txt"));
    QFile::remove(fifo);
    // mkfifo returns 0 on success; the FIFO takes the name of 3.txt, so the copy meets it among
    // ordinary files.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    boxes.expectOk();
    click(w, QStringLiteral("Command62"));
    // Exactly one message: the failure is reported once, not once per attempt.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], theory::msg::moduleNotCopied(kModule2, QStringLiteral("素材\\bk\\选择题题目\\选择题\\") + kModule2 +
                                                                         QStringLiteral("\\3.txt"),
                                                           QStringLiteral("不是普通文件"), true));
    EXPECT_EQ(text(QStringLiteral("简述")), QStringLiteral("未选择模块"));
}

// A question, key or explanation file of the module that is not code page
// 936 text (or is empty) is named as the module's file, never shown as
// garbage without a word.
struct DrillFileCase {
    // Used as the test name suffix and by PrintTo.
    const char* name;
    // Written into kModule1's folder before open(), so practising copies it into the working
    // folder.
    const char* file;      // of the module
    QByteArray bytes;
    // The loop below stops right after clicking this button.
    const char* button;    // what shows it
};
// Makes gtest print a case by its name rather than by its raw bytes.
void PrintTo(const DrillFileCase& c, std::ostream* os) { *os << c.name; }

class DrillBadFile : public ModuleDrillTest, public ::testing::WithParamInterface<DrillFileCase> {};

TEST_P(DrillBadFile, IsNamedAsTheModulesFile)
{
    const DrillFileCase& p = GetParam();
    writeBytes(kSources + kModule1 + '/' + QString::fromUtf8(p.file), p.bytes);
    open();
    practise(0);
    // An answer is typed first, since a key button for an unanswered question is refused with
    // kNoPeeking.
    type(1, QStringLiteral("A"));
    // Earlier clicks may raise other boxes; only the last one is checked.
    boxes.allowAnyOk = true;
    // The question, then its key, then its explanation: up to the button
    // that shows the file.
    for (const char* b : {"Command1", "Command21", "Command41"}) {
        click(w, QString::fromUtf8(b));
        // For Utf8Key this clicks Command1 and Command21 and stops; for a question case only
        // Command1.
        if (qstrcmp(b, p.button) == 0) break;
    }
    // The file is named by its path in the module folder, in full-width quotes, so the message
    // points at the file to mend rather than the working copy.
    const QString named = QStringLiteral("“素材\\bk\\选择题题目\\选择题\\") + kModule1 + '\\' + QString::fromUtf8(p.file) + QStringLiteral("”");
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.shown.last().contains(named)) << boxes.shown.join('|').toStdString();
    // U+FFFD in any box would mean undecodable bytes reached the user as text.
    for (const QString& b : boxes.shown) EXPECT_FALSE(b.contains(QChar(QChar::ReplacementCharacter))) << b.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrillBadFile,
    ::testing::Values(DrillFileCase{"BinaryQuestion", "1.txt", QByteArray("\x80\x81\xff\x00\x01", 5), "Command1"},
                      DrillFileCase{"QuestionCutInACharacter", "1.txt", gbk(QStringLiteral("题干\r\nA．甲\r\nB．乙\r\nC．丙\r\nD．丁")).chopped(1), "Command1"},
                      DrillFileCase{"Utf8Key", "答案.txt", QStringLiteral("答案：甲\r\n").toUtf8(), "Command21"},
                      DrillFileCase{"BinaryExplanation", "解1.txt", QByteArray("\x80\xff\x00", 3), "Command41"},
                      DrillFileCase{"EmptyExplanation", "解1.txt", "", "Command41"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleDrillTest, AModuleWithoutMarkerCannotBeStarted)
{
    // Only the marker goes; the rest of the module still loads and its summary shows, but starting
    // is refused as if no module were chosen.
    QFile::remove(hostPath(kSources + kModule1 + QStringLiteral("/模块标识.txt")));
    open();
    click(w, QStringLiteral("Command61"));
    EXPECT_EQ(text(QStringLiteral("简述")), line(kModule1, QStringLiteral("简述.txt"), 1));
    boxes.expectOk(theory::msg::kChooseModule);
    click(w, QStringLiteral("开始练习"));
    EXPECT_FALSE(shown(QStringLiteral("选择题区1")));
}

TEST_F(ModuleDrillTest, PractisingLocksTheModuleAndOpensTheQuestionArea)
{
    open();
    practise(0);
    // While practising, every module button is disabled, so the module cannot change mid-practice.
    for (int i = 0; i < theory::kModules; ++i) EXPECT_FALSE(c(QString::fromUtf8(theory::moduleButtons()[i].button))->isEnabled());
    EXPECT_FALSE(shown(QStringLiteral("开始练习")));
    EXPECT_TRUE(shown(QStringLiteral("模块名")));
    EXPECT_EQ(text(QStringLiteral("模块名")), kModule1);
    EXPECT_TRUE(shown(QStringLiteral("选择题区1")));
    EXPECT_EQ(forms::heightTw(c(QStringLiteral("选择题区1"))), theory_test::snapped(theory::kAreaIdle));
    // Buttons 1–20 pick questions, 21–40 show keys and 41–60 show explanations; only the first
    // band is visible before anything is answered.
    for (int n = 1; n <= 20; ++n) {
        EXPECT_TRUE(shown(QStringLiteral("Command%1").arg(n)));
        EXPECT_TRUE(shown(QStringLiteral("Text%1").arg(n)));
        EXPECT_FALSE(shown(QStringLiteral("Command%1").arg(20 + n)));
        EXPECT_FALSE(shown(QStringLiteral("Text%1").arg(20 + n)));
        EXPECT_FALSE(shown(QStringLiteral("Command%1").arg(40 + n)));
    }
    EXPECT_TRUE(shown(QStringLiteral("题")));
    // The stem stays empty until a question button is clicked.
    EXPECT_EQ(text(QStringLiteral("题")), QString());
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
}

TEST_F(ModuleDrillTest, AQuestionButtonShowsItsQuestionAndItsKeyButton)
{
    open();
    practise(0);
    click(w, QStringLiteral("Command7"));
    // Choosing a question grows the area from kAreaIdle to kAreaOpen.
    EXPECT_EQ(forms::heightTw(c(QStringLiteral("选择题区1"))), theory_test::snapped(theory::kAreaOpen));
    EXPECT_EQ(text(QStringLiteral("题")), line(kModule1, QStringLiteral("7.txt"), 1));
    const char* opts[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text(QString::fromUtf8(opts[i])), line(kModule1, QStringLiteral("7.txt"), i + 2));
    QWidget* stem = c(QStringLiteral("题"));
    // Option A sits 120 twips below the stem's bottom and options are 480 twips apart: a stem at
    // top 1000 with height 600 puts A at 1720 and D at 1720 + 1440 = 3160.
    const int topA = forms::topTw(stem) + forms::heightTw(stem) + 120;
    EXPECT_EQ(forms::topTw(c(QStringLiteral("A"))), theory_test::snapped(topA));
    EXPECT_EQ(forms::topTw(c(QStringLiteral("D"))), theory_test::snapped(topA + 3 * 480));
    // Only the shown question's key button appears.
    EXPECT_TRUE(shown(QStringLiteral("Command27")));
    EXPECT_FALSE(shown(QStringLiteral("Command28")));
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
}

TEST_F(ModuleDrillTest, KeysNeedAnAnswerAndBringTheExplanationButton)
{
    open();
    practise(0);
    click(w, QStringLiteral("Command3"));
    boxes.expectOk(theory::msg::kNoPeeking);
    // Without an answer the key is refused: the button stays and the key row stays hidden.
    click(w, QStringLiteral("Command23"));
    EXPECT_TRUE(shown(QStringLiteral("Command23")));
    EXPECT_FALSE(shown(QStringLiteral("Text23")));

    // Any non-empty text counts as an answer, even a single space.
    type(3, QStringLiteral(" "));  // a blank is an answer
    click(w, QStringLiteral("Command23"));
    EXPECT_FALSE(shown(QStringLiteral("Command23")));
    EXPECT_TRUE(shown(QStringLiteral("Text23")));
    // Question n's key is line n of 答案.txt.
    EXPECT_EQ(text(QStringLiteral("Text23")), line(kModule1, QStringLiteral("答案.txt"), 3));
    EXPECT_TRUE(shown(QStringLiteral("Command43")));
    // The explanation row lies inside the open question area: it can be seen
    // and clicked.
    QWidget* area = c(QStringLiteral("选择题区1"));
    // Both rectangles are in the area's coordinates, so containment means the button lies fully
    // inside the visible area.
    EXPECT_TRUE(area->rect().contains(c(QStringLiteral("Command43"))->geometry()));
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
    // Only question 3's spot changed.
    EXPECT_FALSE(shown(QStringLiteral("Text27")));
    EXPECT_FALSE(shown(QStringLiteral("Command47")));
}

TEST_F(ModuleDrillTest, KeyLineIsShownAsStored)
{
    open();
    click(w, QStringLiteral("Command61"));
    // The working copy of the key is overwritten after loading and before starting, so the
    // displayed line comes from the working folder.
    writeBytes(kWork + QStringLiteral("/答案.txt"), "A\r\nB\r\nC\r\n  B  \r\n");
    click(w, QStringLiteral("开始练习"));
    click(w, QStringLiteral("Command4"));
    type(4, QStringLiteral("B"));
    click(w, QStringLiteral("Command24"));
    // Spaces are kept: the key line is not trimmed.
    EXPECT_EQ(text(QStringLiteral("Text24")), QStringLiteral("  B  "));
}

TEST_F(ModuleDrillTest, AShortKeyFileNeverShowsAnotherModulesKey)
{
    open();
    practise(0);
    click(w, QStringLiteral("Command20"));
    type(20, QStringLiteral("A"));
    click(w, QStringLiteral("Command40"));
    ASSERT_EQ(text(QStringLiteral("Text40")), line(kModule1, QStringLiteral("答案.txt"), 20));
    boxes.expectYesNo(theory::msg::kAskLeaveModule, true);
    click(w, QStringLiteral("退出模块"));
    // The next module's key file lacks line 20.
    QByteArray keys;
    for (int i = 0; i < 19; ++i) keys += "A\r\n";
    writeBytes(kSources + kModule2 + QStringLiteral("/答案.txt"), keys);
    practise(1);
    click(w, QStringLiteral("Command20"));
    type(20, QStringLiteral("A"));
    // The message names the source key file and the missing line number.
    boxes.expectOk(theory::msg::keyMissing(QStringLiteral("素材\\bk\\选择题题目\\选择题\\") + kModule2 + QStringLiteral("\\答案.txt"), 20));
    click(w, QStringLiteral("Command40"));
    EXPECT_TRUE(shown(QStringLiteral("Text40")));
    EXPECT_EQ(text(QStringLiteral("Text40")), QString());
    // A missing key line still brings up the explanation button.
    EXPECT_TRUE(shown(QStringLiteral("Command60")));
}

TEST_F(ModuleDrillTest, AnExplanationShowsItsQuestionWithoutMovingTheOptions)
{
    open();
    practise(0);
    click(w, QStringLiteral("Command5"));
    // Option A's top with question 5 displayed; showing another question's explanation must not
    // move it.
    const int topA = forms::topTw(c(QStringLiteral("A")));
    type(3, QStringLiteral("B"));
    click(w, QStringLiteral("Command3"));
    click(w, QStringLiteral("Command23"));
    click(w, QStringLiteral("Command5"));  // question 5 on display again
    type(5, QStringLiteral("C"));
    // Question 5 is displayed, but Command43 is question 3's explanation, so the display switches
    // to question 3.
    click(w, QStringLiteral("Command43"));
    EXPECT_EQ(text(QStringLiteral("题")), line(kModule1, QStringLiteral("3.txt"), 1));
    EXPECT_EQ(text(QStringLiteral("D")), line(kModule1, QStringLiteral("3.txt"), 5));
    EXPECT_EQ(forms::topTw(c(QStringLiteral("A"))), topA);
    EXPECT_TRUE(shown(QStringLiteral("解析")));
    EXPECT_TRUE(shown(QStringLiteral("Tips")));
    EXPECT_EQ(text(QStringLiteral("Tips")), line(kModule1, QStringLiteral("解3.txt"), 1));
    // Showing an explanation leaves the answer boxes alone.
    EXPECT_EQ(text(QStringLiteral("Text5")), QStringLiteral("C"));
    EXPECT_EQ(forms::heightTw(c(QStringLiteral("选择题区1"))), theory_test::snapped(theory::kAreaOpen));
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
    // A question button closes the panel.
    click(w, QStringLiteral("Command6"));
    EXPECT_FALSE(shown(QStringLiteral("解析")));
}

struct ExplanationCase {
    const char* name;
    QByteArray bytes;
    // The expected Tips caption, as UTF-8.
    const char* tips;
};
void PrintTo(const ExplanationCase& c, std::ostream* os) { *os << c.name; }

class DrillExplanation : public ModuleDrillTest, public ::testing::WithParamInterface<ExplanationCase> {};

TEST_P(DrillExplanation, ShowsTheFirstFieldAndNothingOfAnEarlierOne)
{
    const ExplanationCase& p = GetParam();
    open();
    practise(0);
    type(1, QStringLiteral("A"));
    type(2, QStringLiteral("A"));
    click(w, QStringLiteral("Command1"));
    click(w, QStringLiteral("Command21"));
    // Question 1's explanation is shown first so that Tips holds text a bad read of 解2.txt could
    // leave in place.
    click(w, QStringLiteral("Command41"));  // question 1's explanation first
    // Written into the working folder after practising copied the module, so this is the file the
    // window reads.
    writeBytes(kWork + QStringLiteral("/解2.txt"), p.bytes);
    click(w, QStringLiteral("Command2"));
    click(w, QStringLiteral("Command22"));
    click(w, QStringLiteral("Command42"));
    EXPECT_EQ(text(QStringLiteral("Tips")), QString::fromUtf8(p.tips));
}

// An ASCII comma ends the first field and a full-width comma does not; quotes keep a comma inside
// the field; an empty first line gives an empty caption, not question 1's text.
INSTANTIATE_TEST_SUITE_P(Cases, DrillExplanation,
                         ::testing::Values(ExplanationCase{"AsciiComma", gbk(QStringLiteral("甲,乙\r\n")), "甲"},
                                           ExplanationCase{"FullWidthComma", gbk(QStringLiteral("甲，乙\r\n")), "甲，乙"},
                                           ExplanationCase{"Quoted", gbk(QStringLiteral("\"甲,乙\"\r\n")), "甲,乙"},
                                           ExplanationCase{"EmptyLineOne", gbk(QStringLiteral("\r\n丙\r\n")), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleDrillTest, AMissingQuestionFileIsReportedAndLeavesNoOldText)
{
    open();
    practise(0);
    click(w, QStringLiteral("Command1"));
    ASSERT_FALSE(text(QStringLiteral("A")).isEmpty());
    // Removed from the working folder, yet the message below names the module folder's copy.
    QFile::remove(hostPath(kWork + QStringLiteral("/9.txt")));
    boxes.expectOk(common::msg::choiceFileMissing(QStringLiteral("素材\\bk\\选择题题目\\选择题\\") + kModule1 + QStringLiteral("\\9.txt")));
    click(w, QStringLiteral("Command9"));
    // Stem and options are emptied rather than left showing question 1.
    for (const char* l : {"题", "A", "B", "C", "D"}) EXPECT_EQ(text(QString::fromUtf8(l)), QString()) << l;
    writeBytes(kWork + QStringLiteral("/9.txt"), gbk(QStringLiteral("题干\r\nA．一\r\n")));
    // Question 1 is shown again so the options hold text before the short file is read.
    click(w, QStringLiteral("Command1"));
    // A question takes five lines (stem and four options); the file written above has two.
    boxes.expectOk(common::msg::choiceFileShort(QStringLiteral("素材\\bk\\选择题题目\\选择题\\") + kModule1 + QStringLiteral("\\9.txt"), 5, 2));
    click(w, QStringLiteral("Command9"));
    // Lines that are present are still shown; the missing options are left empty.
    EXPECT_EQ(text(QStringLiteral("A")), QStringLiteral("A．一"));
    EXPECT_EQ(text(QStringLiteral("B")), QString());
    EXPECT_EQ(text(QStringLiteral("D")), QString());
}

TEST_F(ModuleDrillTest, RedoEmptiesTheAnswersAndHidesTheKeys)
{
    open();
    practise(0);
    click(w, QStringLiteral("Command2"));
    type(2, QStringLiteral("B"));
    click(w, QStringLiteral("Command22"));
    click(w, QStringLiteral("Command42"));
    click(w, QStringLiteral("重做"));
    EXPECT_EQ(text(QStringLiteral("Text2")), QString());
    // Redo also clears the displayed question.
    EXPECT_EQ(text(QStringLiteral("题")), QString());
    EXPECT_FALSE(shown(QStringLiteral("Text22")));
    EXPECT_FALSE(shown(QStringLiteral("Command22")));
    EXPECT_FALSE(shown(QStringLiteral("Command42")));
    EXPECT_FALSE(shown(QStringLiteral("解析")));
    // The area shrinks back to kAreaIdle, but the module stays in use: its name shows and the
    // module buttons stay disabled.
    EXPECT_EQ(forms::heightTw(c(QStringLiteral("选择题区1"))), theory_test::snapped(theory::kAreaIdle));
    EXPECT_TRUE(shown(QStringLiteral("模块名")));
    EXPECT_TRUE(shown(QStringLiteral("题")));
    EXPECT_FALSE(c(QStringLiteral("Command61"))->isEnabled());
    // temp.txt marks the idle folder; its absence shows the module files remain in the working
    // folder.
    EXPECT_FALSE(workFiles().contains(QStringLiteral("temp.txt")));
}

TEST_F(ModuleDrillTest, LeavingAsksAndNoChangesNothing)
{
    open();
    practise(0);
    click(w, QStringLiteral("Command4"));
    type(4, QStringLiteral("D"));
    // Answering No leaves the answer, the displayed question and the open area exactly as they
    // were.
    boxes.expectYesNo(theory::msg::kAskLeaveModule, false);
    click(w, QStringLiteral("退出模块"));
    EXPECT_EQ(text(QStringLiteral("Text4")), QStringLiteral("D"));
    EXPECT_EQ(text(QStringLiteral("题")), line(kModule1, QStringLiteral("4.txt"), 1));
    EXPECT_TRUE(shown(QStringLiteral("选择题区1")));
}

TEST_F(ModuleDrillTest, LeavingWithYesGoesBackToNoModule)
{
    open();
    practise(1);
    click(w, QStringLiteral("Command4"));
    type(4, QStringLiteral("D"));
    // The window is enlarged so the check below can see leaving restore the design size.
    w->setOuterSizeTw(9000, 9000);
    // A new user record is written before leaving; the title must show it afterwards, so leaving
    // re-reads the file.
    writeBytes(QStringLiteral("素材/bk/studentnumber.txt"), gbk(QStringLiteral("2024002李四\r\n")));
    boxes.expectYesNo(theory::msg::kAskLeaveModule, true);
    click(w, QStringLiteral("退出模块"));
    // Leaving empties the working folder back to temp.txt alone.
    EXPECT_EQ(workFiles(), QStringList{QStringLiteral("temp.txt")});
    EXPECT_EQ(text(QStringLiteral("简述")), QStringLiteral("未选择模块"));
    EXPECT_TRUE(shown(QStringLiteral("开始练习")));
    EXPECT_FALSE(shown(QStringLiteral("选择题区1")));
    EXPECT_FALSE(shown(QStringLiteral("题")));
    EXPECT_EQ(text(QStringLiteral("Text4")), QString());
    // Both captions are cleared, so nothing of the module is left for the next one.
    EXPECT_EQ(text(QStringLiteral("题")), QString());
    for (int i = 0; i < theory::kModules; ++i) EXPECT_TRUE(c(QString::fromUtf8(theory::moduleButtons()[i].button))->isEnabled());
    EXPECT_EQ(w->outerWidthTw(), theory::kDrillWidth);
    EXPECT_EQ(w->outerHeightTw(), theory::kDrillHeight);
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("【2024002李四】")));
    // And another module can be practised.
    practise(0);
    EXPECT_TRUE(shown(QStringLiteral("选择题区1")));
}

TEST_F(ModuleDrillTest, AMissingFillerIsReportedAndTheFolderKept)
{
    // A leftover file that would be cleared on a normal open, as in the first test.
    writeBytes(kWork + QStringLiteral("/1.txt"), "old");
    QFile::remove(hostPath(QStringLiteral("素材/bk/选择题题目/占位.txt")));
    // expectOk() with no text accepts any single OK box; its text is checked below.
    boxes.expectOk();
    open();
    // Without the filler the folder is kept as found, 1.txt included, and exactly one message
    // names 基础理论.
    EXPECT_TRUE(workFiles().contains(QStringLiteral("1.txt")));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("基础理论")));
}

}  // namespace
