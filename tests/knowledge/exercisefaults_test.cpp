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

// 操作视频 runs the first line of 素材\video\<kind>\<exercise>.txt. A command
// file that cannot be used, or a command that does not start, is said, with
// the file as the teacher finds it, and nothing runs.
TEST_F(ExerciseFaultsTest, AVideoThatCannotBePlayedIsSaidNamingItsCommandFile)
{
    const QString file = QStringLiteral("素材/video/word/word测试分栏.txt");
    const QString shown = QStringLiteral("素材\\video\\word\\word测试分栏.txt");
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* cause;  // words the message gives for the cause
        bool handedOver = false;           // the command went to the shell (which refused it)
        bool unreadableToStudent = false;  // read as the student's user
    } cases[] = {
        {"missing", [] {}, "找不到"},
        {"empty", [&] { writeBytes(file, ""); }, "是空的"},
        {"unreadable",
         [&] {
             writeBytes(file, "play v.mp4\r\n");
             ASSERT_EQ(::chmod(QFile::encodeName(hostPath(file)).constData(), 0), 0);
         },
         "无法读取", false, true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(hostPath(file)).constData(), 0644), 0); }, "不是普通文件"},
        {"a first line without a command", [&] { writeBytes(file, "  \r\nplay v.mp4\r\n"); }, "第一行没有播放命令"},
        {"a command that does not start",
         [&] {
             writeBytes(file, "play v.mp4\r\n");
             hooks_.desktop([this](plat::DesktopAction a, const QString& text) {
                 desktop << QStringLiteral("%1:%2").arg(int(a)).arg(text);
                 return a != plat::DesktopAction::RunCommand;
             });
         },
         "播放命令无法启动", true},
    };
    wordExercise();
    ExerciseWindow* w = openWord();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->prepared());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(hostPath(file));
        hooks_.recordDesktop(desktop, testing_support::TestHooks::Noted::ActionAndText);
        c.arrange();
        desktop.clear();
        w->setTopmost(true);
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk();
        // The student's user may not read a file of mode 0; the superuser
        // running the tests reads anything.
        const int user = c.unreadableToStudent ? ::setfsuid(65534) : -1;
        button(w, "操作视频")->click();
        if (c.unreadableToStudent) ::setfsuid(user);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral("无法播放操作视频"))) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(shown)) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(QString::fromUtf8(c.cause))) << boxes.shown[0].toStdString();
        EXPECT_TRUE(w->staysOnTopNow()) << "nothing came in front of the window";
        EXPECT_EQ(desktop.size(), c.handedOver ? 1 : 0);
    }
}

// "D:\实训素材" a link to a folder outside drive D:: nothing is copied into or
// deleted from what it leads to. The preparation says that the folder is a
// link and what to do (not to close programs holding files); the close keeps
// it and names it.
TEST_F(ExerciseFaultsTest, AWorkingFolderThatIsALinkIsNamedAtThePreparationAndAtTheClose)
{
    const QString link = drive_ + QStringLiteral("/实训素材");
    const QString shownLink = plat::displayPath(common::kWorkFolder);
    const struct {
        const char* what;
        bool atPreparation;  // the link is there before the window opens
    } cases[] = {{"preparation", true}, {"close", false}};
    wordExercise();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = elsewhere();
        if (c.atPreparation) {
            ASSERT_TRUE(QFile::link(target, link));
        }
        ExerciseWindow* w = nullptr;
        {
            testing_support::ScriptedMessageBoxes boxes;
            if (c.atPreparation) boxes.expectOk();
            w = openWord();
            ASSERT_TRUE(w);
            if (c.atPreparation) {
                ASSERT_EQ(boxes.shown.size(), 1);
                const QString& m = boxes.shown[0];
                EXPECT_TRUE(m.contains(shownLink + QLatin1Char('\n')) || m.endsWith(shownLink)) << m.toStdString();
                EXPECT_TRUE(m.contains(QStringLiteral("是指向其他文件夹的链接"))) << m.toStdString();
                EXPECT_TRUE(m.contains(QStringLiteral("请删除这个链接"))) << m.toStdString();
                EXPECT_FALSE(m.contains(QStringLiteral("请关闭占用它们的程序"))) << m.toStdString();
            }
        }
        if (!c.atPreparation) {
            ASSERT_TRUE(QDir(link).removeRecursively());
            ASSERT_TRUE(QFile::link(target, link));
        }
        {
            testing_support::ScriptedMessageBoxes boxes;
            boxes.expectOk();
            EXPECT_TRUE(forms::unload(w));
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral("“") + shownLink + QStringLiteral("”是指向其他文件夹的链接")))
                << boxes.shown[0].toStdString();
        }
        processEvents();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("theirs.txt")});
        EXPECT_EQ(read(target + QStringLiteral("/theirs.txt")), "theirs");
        ASSERT_TRUE(QFile::remove(link));
        forms::resetForTests();
        processEvents();
    }
}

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
