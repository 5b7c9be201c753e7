// 知识点与课本实训窗格 when something is wrong: the operation video's command
// file, a working folder that is a link, a process list that cannot be read.
// No failure passes without a word.
#include "common/messages.h"
#include "common/processes.h"
#include "common/workspace.h"
#include "forms/runtime.h"
#include "knowledge/exercisewindow.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "operation_bank.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>

#include <sys/fsuid.h>
#include <sys/stat.h>

namespace exercise_faults {

using knowledge::ExerciseWindow;

class ExerciseFaultsTest : public testing_support::OperationBankTest {
protected:
    ExerciseFaultsTest()
        : OperationBankTest({QStringLiteral("素材/bk/soft"), QStringLiteral("素材/bk/题库/调用标记.txt"),
                             QStringLiteral("素材/bk/题库/操作题/network/server"),
                             QStringLiteral("素材/bk/题库/操作题/word/题目文档")},
                            QStringLiteral("知识点"), testing_support::FakeServers::Runs::Nothing)
    {
    }
    // The Word exercise "测试分栏" with its material, document and text.
    void wordExercise() const
    {
        writeBytes(bank(QStringLiteral("word")) + QStringLiteral("bk/word测试分栏.docx"), "pristine");
        writeBytes(bank(QStringLiteral("word")) + QStringLiteral("素材/word测试分栏/材料.txt"), "m");
        text(bank(QStringLiteral("word")) + QStringLiteral("题目内容/word测试分栏.txt"), QStringLiteral("把正文分两栏。"));
    }
    ExerciseWindow* openWord() const
    {
        EXPECT_TRUE(uWriteTextFile(common::kKnowledgeRequest, QStringLiteral("word\r\n测试分栏\r\ndocx")));
        return static_cast<ExerciseWindow*>(forms::show(QString::fromUtf8(ExerciseWindow::kName)));
    }
    QPushButton* button(ExerciseWindow* w, const char* name) const { return w->ctl<QPushButton>(QString::fromUtf8(name)); }
    QByteArray document() const { return bytes(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx")); }
    // A folder outside drive D: with a file of its own.
    QString elsewhere() const
    {
        const QString folder = dir_->path() + QStringLiteral("/elsewhere");
        write(folder + QStringLiteral("/theirs.txt"), "theirs");
        return folder;
    }
};

// The restore of the home list refuses while the practice mail client runs;
// a process list that cannot be read may hide it: that is said, and nothing
// is restored.
TEST_F(ExerciseFaultsTest, ARestoreWhileTheProcessListCannotBeReadSaysSoAndChangesNothing)
{
    wordExercise();
    ExerciseWindow* w = openWord();
    ASSERT_TRUE(w);
    write(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx")), "edited");
    write(drive_ + QStringLiteral("/实训素材/mine.txt"), "mine");
    common::setProcessListUnreadableForTests(true);
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::kMailClientUnknown);
    button(w, "恢复本题")->click();
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(common::msg::kMailClientUnknown.contains(QStringLiteral("邮件管理器")));
    EXPECT_EQ(document(), QByteArray("edited"));
    EXPECT_EQ(read(drive_ + QStringLiteral("/实训素材/mine.txt")), "mine");
    EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
}

}  // namespace exercise_faults
