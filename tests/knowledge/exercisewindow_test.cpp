// 知识点与课本实训窗格: the Load per kind, the viewer, restore and close,
// driven through the window's real widgets.
#include "common/handover.h"
#include "common/messages.h"
#include "common/ipv4.h"
#include "common/processes.h"
#include "common/questiontext.h"
#include "common/workspace.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "knowledge/exercisewindow.h"
#include "knowledge/messages.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/shellwait.h"
#include "platform/textfile.h"
#include "faults.h"
#include "operation_bank.h"
#include "return_rules.h"
#include "process_support.h"
#include "rename_back_faults.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using knowledge::ExerciseWindow;
using testing_support::gbk;

namespace {

// The registered name of the exercise window, converted from UTF-8 once. `open` shows the window
// under this name, and the close tests pass it to forms::isLoaded to learn whether the window is
// still loaded after a close was refused or allowed.
const QString kWindow = QString::fromUtf8(ExerciseWindow::kName);

// The base gets the soft folder, the call-marker file and the network server folder of the bank.
// Each test then writes the one exercise it needs through `exercise` and opens it through `open`,
// so what a test finds in the bank is what it wrote itself.
class ExerciseWindowTest : public testing_support::OperationBankTest {
protected:
    // The document folders of the operation bank, its network server folder
    // (kill tools, server.ini) and the practice servers' folders; each test
    // writes the exercise it opens.
    ExerciseWindowTest()
        : OperationBankTest({QStringLiteral("素材/bk/soft"), QStringLiteral("素材/bk/题库/调用标记.txt"),
                             QStringLiteral("素材/bk/题库/操作题/network/server")},
                            QStringLiteral("知识点"), testing_support::FakeServers::Runs::Nothing)
    {
        // Adds the 题目文档 folder of each of the five kinds to demoParts_. Every kind therefore has a
        // document folder before any Load runs. ExerciseToTasksTest adds the task tree to the same
        // list in the same way.
        for (const char* kind : {"word", "excel", "ppt", "windows", "network"})
            demoParts_ << QStringLiteral("素材/bk/题库/操作题/%1/题目文档").arg(QString::fromUtf8(kind));
    }

    // An exercise of the operation bank with its material, document, text and
    // sample pictures (heights in pixels; none: no picture folder).
    void exercise(const QString& kind, const QString& point, const QString& ext, const QString& question,
                  const QList<int>& pictures = {})
    {
        // The joined name, for example "word" + "测试分栏" = "word测试分栏", is used in every bank path of
        // the exercise: bk/word测试分栏.docx, 素材/word测试分栏/, 题目内容/word测试分栏.txt and 样图/word测试分栏/.
        const QString n = kind + point;
        // The pristine copy holds the bytes "pristine". Tests compare the question document with
        // these bytes to tell a rebuilt document apart from the student's "edited" one.
        writeBytes(bank(kind) + QStringLiteral("bk/") + n + '.' + ext, "pristine");
        // A Windows exercise carries a winsys subfolder in its material, which the Load is
        // expected to place as D:/winsys/a.txt. Every other kind gets a single 材料.txt that the
        // tests look for under D:/实训素材.
        if (kind == QStringLiteral("windows")) writeBytes(bank(kind) + QStringLiteral("素材/") + n + QStringLiteral("/winsys/a.txt"), "w");
        else writeBytes(bank(kind) + QStringLiteral("素材/") + n + QStringLiteral("/材料.txt"), "m");
        // The question text of a network exercise goes under 题目内容/框架/. The text of every other
        // kind goes directly under 题目内容/.
        text(bank(kind) + (kind == QStringLiteral("network") ? QStringLiteral("题目内容/框架/") : QStringLiteral("题目内容/")) + n +
                 QStringLiteral(".txt"),
             question);
        // Writes one JPEG per list entry, named 1.jpg, 2.jpg and so on. Each is 300 pixels wide
        // and as high as the entry says. An empty list writes no 样图 folder at all, which the Load
        // test reads as "no viewer".
        for (int i = 0; i < pictures.size(); ++i)
            jpeg(bank(kind) + QStringLiteral("样图/") + n + QStringLiteral("/%1.jpg").arg(i + 1), 300, pictures[i]);
    }
    // Writes the request file and then shows the window. For example, open("ppt", "测试动画", "pptx",
    // "mission") writes "ppt\r\n测试动画\r\npptx\r\nmission".
    ExerciseWindow* open(const QString& kind, const QString& point, const QString& ext, const QString& line4 = {})
    {
        QString req = kind + QStringLiteral("\r\n") + point + QStringLiteral("\r\n") + ext;
        // With an empty line4 the request stays at three lines, and the launch mode comes from
        // kLaunchModeFile. ThreeLineRequestKeepsTheLaunchMode relies on this. A fourth line ends
        // up in state.单体与否.
        if (!line4.isEmpty()) req += QStringLiteral("\r\n") + line4;
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // pointer. A failed write is reported, and the window is still shown.
        EXPECT_TRUE(uWriteTextFile(common::kKnowledgeRequest, req));
        // The cast relies on kWindow naming an ExerciseWindow. Every caller ASSERTs that the
        // result is non-null before using it.
        return static_cast<ExerciseWindow*>(forms::show(kWindow));
    }
    // A new exercise (as `exercise` writes it), opened.
    ExerciseWindow* openExercise(const QString& kind, const QString& point, const QString& ext, const QString& question)
    {
        // Passes no picture list, so an exercise opened this way has no 样图 folder.
        exercise(kind, point, ext, question);
        return open(kind, point, ext);
    }
    // Finds a push button by its control name, for example "恢复本题" or "打开题目". The name is given as
    // UTF-8 bytes and converted here.
    QPushButton* button(ExerciseWindow* w, const char* name) const { return w->ctl<QPushButton>(QString::fromUtf8(name)); }
};

// ---- the Load, per kind -------------------------------------------------

struct ExerciseLoadCase {
    // Also the test-case name, through the name generator of the instantiation below.
    const char* name;
    const char* kind;
    const char* point;
    const char* ext;
    const char* question;
    // Number of sample pictures, each written 100 pixels high.
    int pictures;
    const char* workFolderFile;  // expected on D:
    const char* openCaption;     // nullptr: 打开题目 hidden
    // Compared against `starts` with contains, so the Load may start other programs as well as
    // this one.
    const char* started;         // program started by the Load ("" none)
    // The exact text expected in 题目内容: strLocalIP and 学号 are replaced, and a trailing newline is
    // added that the raw question does not have.
    const char* shownText;
};

// Runs PreparesTheExercise once for each row of the Kinds table, with the ExerciseWindowTest
// setup.
class ExerciseLoadPerKind : public ExerciseWindowTest, public ::testing::WithParamInterface<ExerciseLoadCase> {};

TEST_P(ExerciseLoadPerKind, PreparesTheExercise)
{
    const ExerciseLoadCase& c = GetParam();
    const QString kind = QString::fromUtf8(c.kind), point = QString::fromUtf8(c.point), ext = QString::fromUtf8(c.ext);
    QList<int> pics;
    for (int i = 0; i < c.pictures; ++i) pics << 100;
    exercise(kind, point, ext, QString::fromUtf8(c.question), pics);
    // A document from an earlier student sits beside where the new one will go. The later
    // docs(kind) check expects only the exercise's own document, so the Load has to clear this one
    // away.
    writeBytes(bank(kind) + QStringLiteral("题目文档/题目_旧.") + ext, "earlier student");
    // An FTP row needs server material. Replacing "network/" with "network/server/" in the bank
    // path gives the server folder, and its f.txt is expected on D: under PracticalTraining.
    if (QString::fromUtf8(c.started) == QStringLiteral("FTPServer.exe"))
        writeBytes(bank(kind).replace(QStringLiteral("network/"), QStringLiteral("network/server/")) + kind + point + QStringLiteral("/f.txt"), "f");
    // In the mail row the mail server is already listed as running before the Load.
    if (QString::fromUtf8(c.started) == QStringLiteral("CMailServer.exe")) running << QStringLiteral("CMailServer.exe");

    ExerciseWindow* w = open(kind, point, ext);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->prepared());
    // For example, for Word the caption is "知识点_word_测试分栏", then fifteen spaces, then the
    // user-information label with the student number inside the brackets.
    EXPECT_EQ(w->caption(), QStringLiteral("知识点_") + kind + '_' + point + QStringLiteral("               当前用户信息：【2024001】"));
    EXPECT_EQ(uReadTextLine(common::kVideoRequest, 1).valueOr(QString()), kind + point);
    EXPECT_EQ(uReadTextLine(common::kVideoRequest, 2).valueOr(QString()), kind);
    EXPECT_TRUE(onD(QString::fromUtf8(c.workFolderFile))) << c.workFolderFile;
    // 实训素材 is made on D: for every kind except windows, which works in winsys only.
    EXPECT_EQ(onD(QStringLiteral("实训素材")), kind != QStringLiteral("windows"));
    EXPECT_EQ(docs(kind), QStringList{QStringLiteral("题目_") + kind + point + '.' + ext});
    EXPECT_EQ(w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText(), QString::fromUtf8(c.shownText));
    // Only a Word exercise's 注 label mentions 回车符.
    EXPECT_EQ(forms::caption(w->ctl(QStringLiteral("注"))).contains(QStringLiteral("回车符")), kind == QStringLiteral("word"));
    EXPECT_EQ(button(w, "打开题目")->isVisible(), c.openCaption != nullptr);
    if (c.openCaption) {
        EXPECT_EQ(button(w, "打开题目")->text(), QString::fromUtf8(c.openCaption));
    }
    // The viewer button shows for Word (2 pictures), Excel (1) and NetworkWeb (2). It is hidden
    // for Windows even with 2 pictures, and for the rows with 0 pictures.
    const bool viewer = c.pictures > 0 && kind != QStringLiteral("windows");
    EXPECT_EQ(button(w, "参考样式")->isVisible(), viewer);
    EXPECT_EQ(!w->ctl<QLabel>(QStringLiteral("Picture1"))->pixmap().isNull(), viewer);
    // Fewer than two pictures disable the step buttons; a Windows exercise
    // loads no pictures and leaves them as designed.
    EXPECT_EQ(button(w, "上一张")->isEnabled(), kind == QStringLiteral("windows") || c.pictures >= 2);
    // Enabled or not, the step buttons stay hidden until 参考样式 opens the viewer.
    EXPECT_FALSE(button(w, "上一张")->isVisible());
    // Every kind opens at the collapsed size of 3660 by 8805 twips.
    EXPECT_EQ(w->outerHeightTw(), 3660);
    EXPECT_EQ(w->outerWidthTw(), 8805);
    // *c.started is false only for the empty string, which is how a row says "the Load starts
    // nothing".
    if (*c.started) {
        EXPECT_TRUE(starts.contains(QString::fromUtf8(c.started))) << starts.join(',').toStdString();
    } else {
        EXPECT_TRUE(starts.isEmpty()) << starts.join(',').toStdString();
    }
    // No IPtemp0000.txt may be left on D: after the Load, for any kind.
    EXPECT_FALSE(onD(QStringLiteral("IPtemp0000.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExerciseLoadPerKind,
    ::testing::Values(
        ExerciseLoadCase{"Word", "word", "测试分栏", "docx", "把正文分两栏。", 2, "实训素材/材料.txt", "打开题目", "", "把正文分两栏。\n"},
        ExerciseLoadCase{"Excel", "excel", "测试排序", "xlsx", "按总分排序。", 1, "实训素材/材料.txt", "打开题目", "", "按总分排序。\n"},
        ExerciseLoadCase{"Ppt", "ppt", "测试动画", "pptx", "加动画。", 0, "实训素材/材料.txt", "打开题目", "", "加动画。\n"},
        ExerciseLoadCase{"Windows", "windows", "测试新建", "win", "在winsys中新建文件夹。", 2, "winsys/a.txt", nullptr, "",
                 "在winsys中新建文件夹。\n"},
        ExerciseLoadCase{"NetworkWeb", "network", "测试网页", "net", "访问http://strLocalIP:8080/，账号为学号。", 2, "实训素材/材料.txt", nullptr,
                 "MyWebServer.exe", "访问http://10.1.2.3:8080/，账号为2024001。\n"},
        ExerciseLoadCase{"NetworkFtp", "network", "测试下载", "net", "用文件传输协议连接strLocalIP。", 0, "PracticalTraining/f.txt", nullptr,
                 "FTPServer.exe", "用文件传输协议连接10.1.2.3。\n"},
        ExerciseLoadCase{"NetworkMail", "network", "测试邮件", "net", "打开邮件管理器给学号@corvanth.lab写信。", 0, "实训素材/材料.txt", "邮件管理器",
                 "CMailServer.exe", "打开邮件管理器给2024001@corvanth.lab写信。\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no address from the hook, strLocalIP becomes empty ("访问。\n"). ipd.txt names an address, yet
// the shown text takes nothing from it. The only message allowed is kNoIPv4Message.
TEST_F(ExerciseWindowTest, NoIPv4AddressIsToldAndTheExerciseStillOpens)
{
    hooks_.addresses([] { return QStringList{}; });
    text(QStringLiteral("素材/bk/题库/操作题/network/server/ipd.txt"), QStringLiteral("IPv4 地址 : 9.9.9.9"));
    exercise(QStringLiteral("network"), QStringLiteral("测试网页"), QStringLiteral("net"), QStringLiteral("访问strLocalIP。"));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::kNoIPv4Message);
    ExerciseWindow* w = open(QStringLiteral("network"), QStringLiteral("测试网页"), QStringLiteral("net"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText(), QStringLiteral("访问。\n"));
}

TEST_F(ExerciseWindowTest, RefusedGuardLeavesTheWindowUnpreparedUntilARestoreRebuildsIt)
{
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"), {100, 100});
    // The question document of an earlier opening, still open in its
    // application.
    const QString doc = bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx");
    // The "earlier" bytes let the test prove that the refused Load, and the refused restore after
    // it, never overwrote this document.
    writeBytes(doc, "earlier");
    QDir().mkpath(drive_ + QStringLiteral("/实训素材"));
    // The holder keeps the document open for as long as it lives. Resetting the holder later is
    // what lets the restore through.
    auto holder = std::make_unique<testing_support::FileHolder>(hostPath(doc));
    ASSERT_TRUE(holder->holding());
    ExerciseWindow* w = nullptr;
    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::kCloseOpenDocuments);
        // Opened with a fourth request line, so the test can check that the line is taken even
        // though the preparation is refused.
        w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("mission"));
    }
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->prepared());
    // Unprepared as it is, the window still stores the fourth request line.
    EXPECT_EQ(w->state.单体与否, QStringLiteral("mission"));
    // The text box keeps its design-time text, because the question text is never loaded.
    EXPECT_EQ(w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText(), QStringLiteral("题目内容"));
    EXPECT_FALSE(onD(QStringLiteral("实训素材")));  // emptied before the document was probed
    // The 注 label also stays at its design caption.
    EXPECT_EQ(forms::caption(w->ctl(QStringLiteral("注"))), QStringLiteral("【注】"));
    {
        // 打开题目 says why it cannot open the document yet.
        testing_support::ScriptedMessageBoxes boxes;
        // 打开题目 wraps the same guard message in notPrepared, so the student learns why nothing
        // opens.
        boxes.expectOk(knowledge::msg::notPrepared(common::msg::kCloseOpenDocuments));
        button(w, "打开题目")->click();
        // While the obstacle stays, the restore refuses with its own guard.
        boxes.expectOk(common::msg::kCloseOpenDocuments);
        button(w, "恢复本题")->click();
    }
    // Neither click reached the desktop hook: no document was opened and nothing was run.
    EXPECT_TRUE(desktop.isEmpty());
    EXPECT_EQ(bytes(doc), QByteArray("earlier"));

    // Once the document is closed, 恢复本题 rebuilds the exercise and the
    // window shows it.
    holder.reset();
    {
        // expectRestored scripts the whole confirm-and-report exchange of a successful restore.
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectRestored();
        button(w, "恢复本题")->click();
    }
    EXPECT_TRUE(w->prepared());
    EXPECT_EQ(bytes(doc), QByteArray("pristine"));
    EXPECT_TRUE(onD(QStringLiteral("实训素材/材料.txt")));
    // trimmed() drops the newline the Load adds after the question text.
    EXPECT_EQ(w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText().trimmed(), QStringLiteral("题"));
    EXPECT_EQ(w->outerHeightTw(), 3660);
    EXPECT_TRUE(button(w, "参考样式")->isVisible());
    // After the rebuild, 打开题目 hands exactly one request to the desktop. This is the first entry,
    // since both clicks before the rebuild were refused.
    button(w, "打开题目")->click();
    EXPECT_EQ(desktop.size(), 1);
}

TEST_F(ExerciseWindowTest, ALeftoverProbeNameIsKeptOnDAndNamedNotTakenForAnOpenDocument)
{
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    // A crash left a document under the probe name beside the question
    // document: it is brought out of the folder the preparation empties.
    writeBytes(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx"), "earlier");
    // 1.docx is the name under which a leftover document is found in the document folder. The Load
    // is expected to move it aside rather than delete it or treat it as an open document.
    writeBytes(bank(QStringLiteral("word")) + QStringLiteral("题目文档/1.docx"), "probe");
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk();
    ExerciseWindow* w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
    ASSERT_TRUE(w);
    ASSERT_EQ(boxes.shown.size(), 1);
    // The leftover is kept on D: under "1_留存_" plus a suffix the test does not fix, so it is
    // matched with a wildcard and exactly one such file must exist.
    const QStringList kept = QDir(drive_).entryList({QStringLiteral("1_留存_*.docx")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    // Read back through the relative "../D/" path that bytes() accepts. The content must still be
    // "probe".
    EXPECT_EQ(bytes(QStringLiteral("../D/") + kept[0]), QByteArray("probe"));
    EXPECT_TRUE(boxes.shown[0].contains(kept[0])) << boxes.shown[0].toStdString();
    // The message names the kept file and does not ask the student to close documents. The window
    // is prepared all the same.
    EXPECT_FALSE(boxes.shown[0].contains(QStringLiteral("请关闭已经打开的题目文档")));
    EXPECT_TRUE(w->prepared());
}

TEST_F(ExerciseWindowTest, ALeftoverWorkingFolderProbeIsKeptAndNamedAndTheCloseGoesOn)
{
    ExerciseWindow* w = openExercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    // A leftover 改名 folder on D: holding the student's file. The close must keep it, not delete
    // it.
    writeBytes(QStringLiteral("../D/改名/mine.txt"), "mine");
    // The other folder probed under that name is there too: not to be told
    // for either, the leftover is kept aside.
    writeBytes(QStringLiteral("../D/考生文件夹/old.txt"), "old");
    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk();
        EXPECT_TRUE(forms::unload(w));
        ASSERT_EQ(boxes.shown.size(), 1);
        // The single message names the 改名_留存_ copy and asks the student to close nothing.
        EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("改名_留存_"))) << boxes.shown[0].toStdString();
        EXPECT_FALSE(boxes.shown[0].contains(QStringLiteral("请关闭")));
    }
    EXPECT_FALSE(onD(QStringLiteral("实训素材")));
    EXPECT_FALSE(onD(QStringLiteral("改名")));
    // Exactly one 改名_留存_ folder must exist, and mine.txt inside it still reads "mine".
    const QStringList kept = QDir(drive_).entryList({QStringLiteral("改名_留存_*")}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(bytes(QStringLiteral("../D/") + kept[0] + QStringLiteral("/mine.txt")), QByteArray("mine"));
}

TEST_F(ExerciseWindowTest, FourthRequestLineCountsAlsoWithSeveralPictures)
{
    // Three pictures of 100, 120 and 140 pixels. The fourth request line must be stored no matter
    // how many pictures the Load reads.
    exercise(QStringLiteral("ppt"), QStringLiteral("测试动画"), QStringLiteral("pptx"), QStringLiteral("题"), {100, 120, 140});
    ExerciseWindow* w = open(QStringLiteral("ppt"), QStringLiteral("测试动画"), QStringLiteral("pptx"), QStringLiteral("mission"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state.单体与否, QStringLiteral("mission"));
}

TEST_F(ExerciseWindowTest, LoadEmptiesAnEarlierWinsysAndKeepsNothingOfIt)
{
    // An earlier winsys holding earlier.txt. A Windows Load must empty it before copying the
    // material.
    QDir().mkpath(drive_ + QStringLiteral("/winsys"));
    QFile old(drive_ + QStringLiteral("/winsys/earlier.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    exercise(QStringLiteral("windows"), QStringLiteral("测试新建"), QStringLiteral("win"), QStringLiteral("题"));
    ASSERT_TRUE(open(QStringLiteral("windows"), QStringLiteral("测试新建"), QStringLiteral("win")));
    EXPECT_TRUE(onD(QStringLiteral("winsys/a.txt")));
    EXPECT_FALSE(onD(QStringLiteral("winsys/earlier.txt")));
}


TEST_F(ExerciseWindowTest, ThreeLineRequestKeepsTheLaunchMode)
{
    // The launch-mode file says "mission", and the three-line request from openExercise leaves
    // that value in place.
    EXPECT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("mission")));
    ExerciseWindow* w = openExercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->state.单体与否, QStringLiteral("mission"));
}

TEST_F(ExerciseWindowTest, IdentityOfOneLineLeavesTheLabelAndEmptiesTheBrackets)
{
    // An identity file of one line, with the number and a name run together. The test checks what
    // the window makes of this.
    EXPECT_TRUE(uWriteTextFile(common::kIdentityFile, QStringLiteral("2024001张三")));
    ExerciseWindow* w = openExercise(QStringLiteral("network"), QStringLiteral("测试网页"), QStringLiteral("net"), QStringLiteral("访问strLocalIP，账号为学号。"));
    ASSERT_TRUE(w);
    // 学号 keeps its literal placeholder value "学号". The caption's brackets, however, come out
    // empty.
    EXPECT_EQ(w->state.学号, QStringLiteral("学号"));
    EXPECT_EQ(w->caption(), QStringLiteral("知识点_network_测试网页               当前用户信息：【】"));
    // The number read is empty, and so is what stands for it in the text.
    EXPECT_EQ(w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText(), QStringLiteral("访问10.1.2.3，账号为。\n"));
}

TEST_F(ExerciseWindowTest, MailServerStillRunningRelabelsOpenQuestionForAWebExercise)
{
    // The mail server is listed as running before a web exercise opens.
    running << QStringLiteral("CMailServer.exe");
    exercise(QStringLiteral("network"), QStringLiteral("测试网页"), QStringLiteral("net"), QStringLiteral("浏览网页。"), {100});
    ExerciseWindow* w = open(QStringLiteral("network"), QStringLiteral("测试网页"), QStringLiteral("net"));
    ASSERT_TRUE(w);
    // Only the web server is started, even though the mail server is running.
    EXPECT_EQ(starts, QStringList{QStringLiteral("MyWebServer.exe")});
    QPushButton* b = button(w, "打开题目");
    EXPECT_TRUE(b->isVisible());
    // 打开题目 is shown under the label 邮件管理器. It is placed at 5080 twips from the left and is 1175
    // wide, with 参考样式 moved to 3910. Each value may be off by 15 twips, one pixel at 15 twips per
    // pixel.
    EXPECT_EQ(b->text(), QStringLiteral("邮件管理器"));
    EXPECT_NEAR(forms::leftTw(b), 5080, 15);
    EXPECT_NEAR(forms::widthTw(b), 1175, 15);
    EXPECT_NEAR(forms::leftTw(button(w, "参考样式")), 3910, 15);
}

// ---- the picture viewer ---------------------------------------------------

TEST_F(ExerciseWindowTest, ViewerWrapsAroundAndFitsTheWindowToEachPicture)
{
    // Heights 100, 200 and 150 pixels: 1500, 3000 and 2250 twips.
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"), {100, 200, 150});
    // Three pictures: 100, 200 and 150 pixels high.
    ExerciseWindow* w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(button(w, "上一张")->isVisible());
    button(w, "参考样式")->click();
    // The opened viewer adds the picture height between two fixed parts: 3480 + 1500 + 600 = 5580
    // twips for the first picture.
    EXPECT_EQ(w->outerHeightTw(), 3480 + 1500 + 600);
    EXPECT_TRUE(button(w, "折叠样式")->isVisible());
    EXPECT_FALSE(button(w, "参考样式")->isVisible());
    EXPECT_TRUE(button(w, "下一张")->isEnabled());
    // 下一张 from the first picture shows 3000, then 2250, then wraps to 1500 and goes on to 3000.
    // The width stays 8805 throughout.
    const QList<int> heights{3000, 2250, 1500, 3000};
    for (int h : heights) {
        button(w, "下一张")->click();
        EXPECT_EQ(w->outerHeightTw(), 3480 + h + 600);
        EXPECT_EQ(w->outerWidthTw(), 8805);
    }
    button(w, "上一张")->click();  // from the second back to the first
    button(w, "上一张")->click();  // from the first round to the last
    // The last picture is 150 px, so the height is 3480 + 2250 + 600 = 5830.
    EXPECT_EQ(w->outerHeightTw(), 3480 + 2250 + 600);
    QWidget* pic = w->ctl(QStringLiteral("Picture1"));
    // The picture is centred: its left edge is half the leftover width, within one pixel.
    EXPECT_NEAR(forms::leftTw(pic), (forms::toTw(w->width()) - forms::widthTw(pic)) / 2, 15);
    button(w, "折叠样式")->click();
    // Folding returns the window to its collapsed 3660 twips and hides the picture.
    EXPECT_EQ(w->outerHeightTw(), 3660);
    EXPECT_FALSE(pic->isVisible());
    // Reopening shows the picture that was current when the viewer was folded, the last one, not
    // the first.
    button(w, "参考样式")->click();
    EXPECT_EQ(w->outerHeightTw(), 3480 + 2250 + 600);
}

TEST_F(ExerciseWindowTest, OnePictureOrNoneLeavesTheStepButtonsDisabled)
{
    // One 200-pixel picture: 3480 + 3000 + 600 = 7080 twips once the viewer is open.
    exercise(QStringLiteral("excel"), QStringLiteral("测试排序"), QStringLiteral("xlsx"), QStringLiteral("题"), {200});
    ExerciseWindow* w = open(QStringLiteral("excel"), QStringLiteral("测试排序"), QStringLiteral("xlsx"));
    ASSERT_TRUE(w);
    button(w, "参考样式")->click();
    EXPECT_EQ(w->outerHeightTw(), 3480 + 3000 + 600);
    // The step buttons show with the viewer but stay disabled, since there is nothing to step to.
    EXPECT_TRUE(button(w, "上一张")->isVisible());
    EXPECT_FALSE(button(w, "上一张")->isEnabled());
    EXPECT_FALSE(button(w, "下一张")->isEnabled());
    EXPECT_TRUE(forms::unload(w));
    processEvents();

    // A picture folder without pictures: the empty box at its design size.
    exercise(QStringLiteral("ppt"), QStringLiteral("测试动画"), QStringLiteral("pptx"), QStringLiteral("题"));
    // An empty 样图 folder. The viewer still opens, with the box at 1755 twips, giving 3480 + 1755 +
    // 600 = 5835.
    QDir().mkpath(hostPath(bank(QStringLiteral("ppt")) + QStringLiteral("样图/ppt测试动画")));
    w = open(QStringLiteral("ppt"), QStringLiteral("测试动画"), QStringLiteral("pptx"));
    ASSERT_TRUE(w);
    button(w, "参考样式")->click();
    EXPECT_EQ(w->outerHeightTw(), 3480 + 1755 + 600);
    EXPECT_FALSE(button(w, "下一张")->isEnabled());
}


TEST_F(ExerciseWindowTest, APictureWiderThanTheWindowIsCentredAndCutOff)
{
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    // 1000 pixels wide is 15000 twips, well beyond the 8805-twip window.
    jpeg(bank(QStringLiteral("word")) + QStringLiteral("样图/word测试分栏/宽.jpg"), 1000, 100);  // 15000 twips wide
    ExerciseWindow* w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
    ASSERT_TRUE(w);
    button(w, "参考样式")->click();
    QWidget* pic = w->ctl(QStringLiteral("Picture1"));
    // A wide picture changes only the height. The window keeps its width.
    EXPECT_EQ(w->outerWidthTw(), 8805);
    EXPECT_EQ(w->outerHeightTw(), 3480 + 1500 + 600);
    // Centring a picture wider than the window gives a negative left edge, (window width − 15000)
    // / 2, so both sides are cut off.
    EXPECT_LT(forms::leftTw(pic), 0);
    EXPECT_NEAR(forms::leftTw(pic), (forms::toTw(w->width()) - 15000) / 2, 15);
}

// ---- document, video ------------------------------------------------------

TEST_F(ExerciseWindowTest, OpenQuestionOpensTheDocumentOrTheMailClient)
{
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    // Only the first line of the video file is run. The second line must not appear in what the
    // desktop hook records.
    writeBytes(QStringLiteral("素材/video/word/word测试分栏.txt"), "xdg-open http://example.invalid/v1\r\nsecond line\r\n");
    ExerciseWindow* w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
    ASSERT_TRUE(w);
    button(w, "打开题目")->click();
    // Opening the document drops the window's topmost state, so the editor can come in front of
    // it. The test turns it back on before the video click to check the same for the player.
    EXPECT_FALSE(w->staysOnTopNow()) << "the editor comes in front of this topmost window";
    w->setTopmost(true);
    ASSERT_TRUE(w->staysOnTopNow());
    button(w, "操作视频")->click();
    EXPECT_FALSE(w->staysOnTopNow()) << "the video's player comes in front of this topmost window";
    ASSERT_EQ(desktop.size(), 2);
    // Each desktop entry is recorded as "<action number>:<text>". The document is opened by its
    // host path.
    EXPECT_EQ(desktop[0], QStringLiteral("%1:%2").arg(int(plat::DesktopAction::OpenDocument))
                              .arg(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx"))));
    EXPECT_EQ(desktop[1], QStringLiteral("%1:xdg-open http://example.invalid/v1").arg(int(plat::DesktopAction::RunCommand)));

    // With the mail server running, the button opens the mail client instead. It starts minimised
    // through the process hook and adds no desktop entry.
    running << QStringLiteral("CMailServer.exe");
    button(w, "打开题目")->click();
    EXPECT_EQ(desktop.size(), 2);
    EXPECT_EQ(starts.last(), QStringLiteral("Foxmail.exe"));
    EXPECT_EQ(styles.last(), plat::WindowStyle::Minimized);
}


TEST_F(ExerciseWindowTest, EachClickAsksTheShellAgainAndTheVideoLineGoesUnchanged)
{
    exercise(QStringLiteral("excel"), QStringLiteral("测试排序"), QStringLiteral("xlsx"), QStringLiteral("题"));
    // A command with quotes, a quoted path containing a space, a double space and a backslash. It
    // must reach the shell byte for byte.
    const QByteArray line = "\"/opt/video player/play\" --title 'a  b' D:\\v.mp4";
    writeBytes(QStringLiteral("素材/video/excel/excel测试排序.txt"), line + "\r\n");
    ExerciseWindow* w = open(QStringLiteral("excel"), QStringLiteral("测试排序"), QStringLiteral("xlsx"));
    ASSERT_TRUE(w);
    button(w, "打开题目")->click();
    button(w, "打开题目")->click();
    button(w, "操作视频")->click();
    ASSERT_EQ(desktop.size(), 3);
    // Two clicks record two identical entries. Each click hands the document to the shell again.
    EXPECT_EQ(desktop[0], desktop[1]);
    EXPECT_EQ(desktop[2], QStringLiteral("%1:").arg(int(plat::DesktopAction::RunCommand)) + QString::fromUtf8(line));
}

// ---- restore --------------------------------------------------------------

class ExerciseRestoreTest : public ExerciseWindowTest {
protected:
    // Opens the Word exercise and then acts as the student: the question document now holds
    // "edited", and a new file, mine.txt, is added to 实训素材.
    ExerciseWindow* openWord()
    {
        ExerciseWindow* w = openExercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
        // The student's work.
        QFile doc(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx")));
        EXPECT_TRUE(doc.open(QIODevice::WriteOnly));
        doc.write("edited");
        doc.close();
        QFile extra(drive_ + QStringLiteral("/实训素材/mine.txt"));
        // Opening WriteOnly creates the empty file. The QFile closes it when the function returns.
        EXPECT_TRUE(extra.open(QIODevice::WriteOnly));
        return w;
    }
    QByteArray document() const { return bytes(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx")); }
};

// The check before a restore or a close cannot give "D:\实训素材" its name
// back (another program made a folder at its name meanwhile, or the disk
// failed): the message says where the folder stands. The restore stops
// before it asks anything and changes nothing; the close goes on (the
// student can always leave) but deletes nothing. The student's work lies
// whole under the probe name, and a folder the other program made stays.
struct ExerciseNotBackCase {
    const char* name;
    testing_support::RenameBackFault fault;
    bool closing;
};
// Gives gtest the row name to print in place of the raw bytes of the struct.
void PrintTo(const ExerciseNotBackCase& c, std::ostream* os) { *os << c.name; }

class ExerciseNotBack : public ExerciseRestoreTest, public ::testing::WithParamInterface<ExerciseNotBackCase> {};

TEST_P(ExerciseNotBack, KeepsTheWorkAndSaysWhereItStands)
{
    const ExerciseNotBackCase& c = GetParam();
    ExerciseWindow* w = openWord();
    ASSERT_TRUE(w);
    // NameTaken stands for a folder that another program made at the old name. In that case 实训素材
    // exists after the attempt; after a disk error it does not.
    const bool taken = c.fault == testing_support::RenameBackFault::NameTaken;
    {
        testing_support::ScriptedMessageBoxes boxes;
        // The whole expected message is built from the two display paths, the disk-error wording,
        // whether the name was taken, and whether this is a close.
        boxes.expectOk(common::msg::probedPathNotBack(plat::displayPath(QStringLiteral("D:\\实训素材")),
                                                      plat::displayPath(QStringLiteral("D:\\改名")), true,
                                                      QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）"), taken, c.closing));
        // Arming with `boxes` ties the injected failure to the message boxes that the scripted
        // exchange expects.
        testing_support::armRenameBackFault(hooks_, c.fault, drive_ + QStringLiteral("/实训素材"), drive_ + QStringLiteral("/改名"),
                                            boxes);
        if (c.closing) EXPECT_TRUE(forms::unload(w));
        else button(w, "恢复本题")->click();
        // Disarmed inside the scope, so the fault is gone before `boxes` checks its script on
        // destruction.
        testing_support::disarmRenameBackFault(hooks_);
    }
    // The student's file and the material both lie under 改名, the probe name, so the work survives
    // either failure.
    EXPECT_TRUE(onD(QStringLiteral("改名/mine.txt")));
    EXPECT_TRUE(onD(QStringLiteral("改名/材料.txt")));
    EXPECT_EQ(onD(QStringLiteral("实训素材")), taken);
    EXPECT_EQ(document(), QByteArray("edited"));
    // A failed close still unloads the window and shows the Word menu. A failed restore leaves the
    // window loaded, with its button usable and named as before.
    EXPECT_EQ(forms::isLoaded(kWindow), !c.closing);
    if (c.closing) {
        EXPECT_TRUE(forms::isLoaded(QStringLiteral("word知识点窗格")));
    } else {
        EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
        EXPECT_EQ(button(w, "恢复本题")->text(), QStringLiteral("恢复本题"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExerciseNotBack,
    ::testing::Values(ExerciseNotBackCase{"RestoreFolderMadeAtTheName", testing_support::RenameBackFault::NameTaken, false},
                      ExerciseNotBackCase{"RestoreDiskError", testing_support::RenameBackFault::DiskError, false},
                      ExerciseNotBackCase{"CloseFolderMadeAtTheName", testing_support::RenameBackFault::NameTaken, true},
                      ExerciseNotBackCase{"CloseDiskError", testing_support::RenameBackFault::DiskError, true}),
    [](const ::testing::TestParamInfo<ExerciseNotBackCase>& i) { return std::string(i.param.name); });

TEST_F(ExerciseRestoreTest, YesRebuildsFolderAndDocument)
{
    ExerciseWindow* w = openWord();
    ASSERT_TRUE(w);
    testing_support::ScriptedMessageBoxes boxes;
    // A confirmed restore throws away mine.txt, copies the material again and resets the document
    // to its pristine bytes.
    boxes.expectRestored();
    button(w, "恢复本题")->click();
    EXPECT_EQ(document(), QByteArray("pristine"));
    EXPECT_FALSE(onD(QStringLiteral("实训素材/mine.txt")));
    EXPECT_TRUE(onD(QStringLiteral("实训素材/材料.txt")));
    EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
    EXPECT_EQ(button(w, "恢复本题")->text(), QStringLiteral("恢复本题"));
}

TEST_F(ExerciseRestoreTest, NoChangesNothing)
{
    ExerciseWindow* w = openWord();
    ASSERT_TRUE(w);
    testing_support::ScriptedMessageBoxes boxes;
    // Answering No to kAskRestore leaves both the document and the extra file as the student left
    // them.
    boxes.expectYesNo(common::msg::kAskRestore, false);
    button(w, "恢复本题")->click();
    EXPECT_EQ(document(), QByteArray("edited"));
    EXPECT_TRUE(onD(QStringLiteral("实训素材/mine.txt")));
}

TEST_F(ExerciseRestoreTest, MissingSourceRefusesBeforeDeletingAnythingAndNamesIt)
{
    // The Exercise value supplies the platform paths that the refusal message is expected to name
    // for each missing source.
    const common::Exercise e{QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx")};
    const struct {
        const char* missing;
        QString named;
    } cases[] = {{"素材/word测试分栏", e.materialFolder()},
                 {"bk/word测试分栏.docx", e.pristineDocument()},
                 {"题目文档", e.documentFolder()}};
    for (const auto& c : cases) {
        ExerciseWindow* w = openWord();
        ASSERT_TRUE(w);
        const QString source = hostPath(bank(QStringLiteral("word")) + QString::fromUtf8(c.missing));
        // Removes either a folder or a file, whichever the source is.
        QFileInfo(source).isDir() ? QDir(source).removeRecursively() : QFile::remove(source);
        testing_support::ScriptedMessageBoxes boxes;
        // Each missing source must be named on its own before anything is deleted.
        boxes.expectOk(common::restoreMissingMessage({c.named}));
        button(w, "恢复本题")->click();
        EXPECT_TRUE(common::restoreMissingMessage({c.named}).contains(plat::displayPath(c.named)));
        // The third row removes the document folder itself, so the document can be compared only
        // in the other two rows.
        if (QFileInfo::exists(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档")))) {
            EXPECT_EQ(document(), QByteArray("edited")) << c.missing;
        }
        EXPECT_TRUE(onD(QStringLiteral("实训素材/mine.txt"))) << c.missing;
        // Each row opens a fresh window, so the previous one is dropped here.
        forms::resetForTests();
        processEvents();
    }
}

TEST_F(ExerciseRestoreTest, AnExerciseWithoutMaterialRestoresItsDocument)
{
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    // With the material folder removed, the Load has nothing to copy. The restore must still reset
    // the document.
    QDir(hostPath(bank(QStringLiteral("word")) + QStringLiteral("素材/word测试分栏"))).removeRecursively();
    ExerciseWindow* w = nullptr;
    {
        testing_support::ScriptedMessageBoxes boxes;  // a Load without material has nothing to report
        w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
    }
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->prepared());
    writeBytes(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx"), "edited");
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectRestored();
    button(w, "恢复本题")->click();
    EXPECT_EQ(document(), QByteArray("pristine"));
}

TEST_F(ExerciseRestoreTest, ACopyThatFailsIsNamedNotReportedAsRestored)
{
    ExerciseWindow* w = openExercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    // Material larger than the volume takes.
    writeBytes(bank(QStringLiteral("word")) + QStringLiteral("素材/word测试分栏/大文件.bin"), QByteArray(64 * 1024, 'x'));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectYesNo(common::msg::kAskRestore, true);
    boxes.expectOk();
    // withFileSizeLimit runs the click under the limit, so copying the large file fails partway
    // through.
    ASSERT_TRUE(testing_support::withFileSizeLimit(16 * 1024, [&] { button(w, "恢复本题")->click(); }));
    // Two boxes: the confirm question, then a report that starts "题目未能完全恢复" and names 大文件.bin. The
    // document was still reset, and the button stays usable.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.shown[1].startsWith(QStringLiteral("题目未能完全恢复"))) << boxes.shown[1].toStdString();
    EXPECT_TRUE(boxes.shown[1].contains(QStringLiteral("大文件.bin")));
    EXPECT_FALSE(onD(QStringLiteral("实训素材/大文件.bin")));
    EXPECT_EQ(document(), QByteArray("pristine"));
    EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
    EXPECT_EQ(button(w, "恢复本题")->text(), QStringLiteral("恢复本题"));
}

// A restore that could not delete all of the working folder leaves it as it
// is and says which entry stays: a file the system keeps from being deleted
// (it would have stayed alone in an emptied folder under "题目已恢复"), or a
// link standing for the folder (what it leads to is never cleared).
TEST_F(ExerciseRestoreTest, AWorkingFolderThatCannotGoWholeIsLeftAsItWasAndNamed)
{
    // A folder outside D:. The link row points 实训素材 at it, and its theirs.txt must survive the
    // restore.
    const QString elsewhere = dir_->path() + QStringLiteral("/elsewhere");
    const struct {
        const char* name;
        std::function<std::unique_ptr<testing_support::Immutable>()> arrange;
        QString named;  // the entry the message names, a platform path
    } cases[] = {
        {"an immutable file",
         [&] {
             // Makes mine.txt undeletable for as long as the returned object lives, so it is kept
             // across the click.
             return std::make_unique<testing_support::Immutable>(
                 QFile::encodeName(drive_ + QStringLiteral("/实训素材/mine.txt")).constData());
         },
         QStringLiteral("D:\\实训素材\\mine.txt")},
        {"a link for the folder",
         [&] {
             // Replaces the working folder with a link to `elsewhere`, after putting a file there
             // that belongs to someone else.
             EXPECT_TRUE(QDir(drive_ + QStringLiteral("/实训素材")).removeRecursively());
             write(elsewhere + QStringLiteral("/theirs.txt"), "theirs");
             EXPECT_TRUE(QFile::link(elsewhere, drive_ + QStringLiteral("/实训素材")));
             return nullptr;
         },
         QStringLiteral("D:\\实训素材")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExerciseWindow* w = openWord();
        ASSERT_TRUE(w);
        const auto kept = c.arrange();
        // A null result is the link row. A non-null result that is not ok means immutable files
        // cannot be made here, and only that row is skipped.
        if (kept && !kept->ok()) {
            // Only this row needs an immutable file: the rows after it still run.
            std::cout << "[  SKIPPED ] row \"" << c.name << "\": no immutable files here" << std::endl;
            forms::resetForTests();
            processEvents();
            continue;
        }
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk();
        button(w, "恢复本题")->click();
        ASSERT_EQ(boxes.shown.size(), 1);
        // Only the first line of the restoreWouldLeaveFiles message is compared, since the rest
        // names the entry.
        EXPECT_TRUE(boxes.shown[0].startsWith(common::msg::restoreWouldLeaveFiles(QString()).section('\n', 0, 0)))
            << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(plat::displayPath(c.named))) << boxes.shown[0].toStdString();
        EXPECT_EQ(document(), QByteArray("edited"));
        // The immutable row keeps the whole folder, both mine.txt and the material from the Load.
        // The link row has no 材料.txt behind the link, and theirs.txt is unchanged.
        EXPECT_TRUE(QFileInfo::exists(drive_ + QStringLiteral("/实训素材/mine.txt")) || kept == nullptr);
        EXPECT_EQ(QFileInfo::exists(drive_ + QStringLiteral("/实训素材/材料.txt")), kept != nullptr);
        if (!kept) { EXPECT_EQ(read(elsewhere + QStringLiteral("/theirs.txt")), "theirs"); }
        EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
        forms::resetForTests();
        processEvents();
        // Removes the link, if there is one, so the next row starts from a plain D:.
        QFile::remove(drive_ + QStringLiteral("/实训素材"));  // the link, when there is one
    }
}

TEST_F(ExerciseRestoreTest, RunningMailClientRefusesWithoutAQuestion)
{
    ExerciseWindow* w = openWord();
    ASSERT_TRUE(w);
    // With the mail client running, the restore refuses with kCloseMailClientFirst and asks no
    // question first.
    running << QStringLiteral("Foxmail.exe");
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::kCloseMailClientFirst);
    button(w, "恢复本题")->click();
    EXPECT_EQ(document(), QByteArray("edited"));
}

TEST_F(ExerciseRestoreTest, ANetworkQuestionTextThatCannotBeReadRefusesBeforeDeletingAnything)
{
    // The text names the servers to rebuild; without it a restore would say
    // "restored" and leave the mail server as the student left it.
    const common::Exercise e{QStringLiteral("network"), QStringLiteral("测试邮件"), QStringLiteral("net")};
    // Two rows: the question text simply missing, and a folder standing where the text was.
    for (const bool folderInPlace : {false, true}) {
        ExerciseWindow* w = openExercise(e.kind, e.point, e.ext, QStringLiteral("打开邮件管理器。"));
        ASSERT_TRUE(w);
        QFile extra(drive_ + QStringLiteral("/实训素材/mine.txt"));
        ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
        extra.close();
        const QString text = hostPath(bank(e.kind) + QStringLiteral("题目内容/network测试邮件.txt"));
        ASSERT_TRUE(QFile::remove(text));
        if (folderInPlace) { ASSERT_TRUE(QDir().mkpath(text)); }
        // The mail server runs, so a restore that went ahead would have started something.
        // `starts` must stay empty.
        running = {QStringLiteral("CMailServer.exe")};
        starts.clear();
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::questionTextUnreadableMessage(e.questionText()));
        button(w, "恢复本题")->click();
        EXPECT_TRUE(onD(QStringLiteral("实训素材/mine.txt"))) << folderInPlace;
        EXPECT_TRUE(starts.isEmpty()) << folderInPlace;
        EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
        forms::resetForTests();
        processEvents();
        if (folderInPlace) QDir(text).removeRecursively();
    }
}

TEST_F(ExerciseRestoreTest, MailExerciseStopsTheServerAndAwaitsItBeforeTheMailboxes)
{
    ExerciseWindow* w = openExercise(QStringLiteral("network"), QStringLiteral("测试邮件"), QStringLiteral("net"), QStringLiteral("打开邮件管理器。"));
    ASSERT_TRUE(w);
    running = {QStringLiteral("CMailServer.exe")};
    starts.clear();
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectRestored();
    button(w, "恢复本题")->click();
    // The kill tool runs first and the server is started after it. The student's mailbox folder
    // exists again afterwards.
    EXPECT_EQ(starts, (QStringList{QStringLiteral("mail-kill_app.exe"), QStringLiteral("CMailServer.exe")}));
    EXPECT_TRUE(QFileInfo(hostPath(QStringLiteral("素材/bk/soft/Mailserver/cmail/mail/2024001"))).isDir());
}


struct RestoreCase {
    const char* name;
    const char* kind;
    const char* point;
    const char* ext;
    const char* question;
    // Paths relative to D: that are removed after the Load, as if the student had deleted them.
    QStringList removeOnD;  // removed (by the student) before the restore
    QStringList expectOnD;
    QStringList expectGoneOnD;
    // The exact list of programs the restore starts, compared as a whole.
    QStringList started;  // programs the restore starts
};

class ExerciseRestoreRebuilds : public ExerciseWindowTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(ExerciseRestoreRebuilds, WhatTheExerciseNeeds)
{
    const RestoreCase& c = GetParam();
    const QString kind = QString::fromUtf8(c.kind), point = QString::fromUtf8(c.point), ext = QString::fromUtf8(c.ext);
    // Two pictures each, so every kind except windows shows the viewer button after the restore.
    exercise(kind, point, ext, QString::fromUtf8(c.question), {100, 200});
    if (kind == QStringLiteral("network"))
        writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/") + kind + point + QStringLiteral("/f.txt"), "f");
    ExerciseWindow* w = open(kind, point, ext);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->prepared());
    const QString shown = w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText();
    const QString docFolder = bank(kind) + QStringLiteral("题目文档/");
    // The student's work, and a probe name left over from an interrupted run.
    writeBytes(docFolder + QStringLiteral("题目_") + kind + point + '.' + ext, "edited");
    // A stale "1.<ext>.bak" in the document folder. The restore must leave only the question
    // document there.
    writeBytes(docFolder + QStringLiteral("1.") + ext + QStringLiteral(".bak"), "stale");
    // Puts a mine.txt in whichever working folders the Load made. Rows list which of these the
    // restore must clear.
    for (const char* folder : {"实训素材", "winsys", "PracticalTraining"})
        if (onD(QString::fromUtf8(folder))) {
            QFile mine(drive_ + '/' + QString::fromUtf8(folder) + QStringLiteral("/mine.txt"));
            EXPECT_TRUE(mine.open(QIODevice::WriteOnly));
        }
    for (const QString& rel : c.removeOnD) {
        const QString h = drive_ + '/' + rel;
        QFileInfo(h).isDir() ? QDir(h).removeRecursively() : QFile::remove(h);
    }
    // A hex snapshot of the web server's server.ini, to show that no restore changes it.
    const QString webIni = QString::fromLatin1(bytes(QStringLiteral("素材/bk/soft/WebServer/server.ini")).toHex());
    starts.clear();

    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectRestored();
    button(w, "恢复本题")->click();
    // Two boxes, the confirm question and the report, and nothing else.
    EXPECT_EQ(boxes.shown.size(), 2);

    EXPECT_EQ(docs(kind), QStringList{QStringLiteral("题目_") + kind + point + '.' + ext});
    EXPECT_EQ(bytes(docFolder + QStringLiteral("题目_") + kind + point + '.' + ext), QByteArray("pristine"));
    for (const QString& rel : c.expectOnD) EXPECT_TRUE(onD(rel)) << rel.toStdString();
    for (const QString& rel : c.expectGoneOnD) EXPECT_FALSE(onD(rel)) << rel.toStdString();
    // Web and FTP rows start nothing. A question naming 邮件管理器 starts the mail server.
    EXPECT_EQ(starts, c.started);
    EXPECT_EQ(QString::fromLatin1(bytes(QStringLiteral("素材/bk/soft/WebServer/server.ini")).toHex()), webIni);
    // Text, pictures and size stay as the Load left them.
    EXPECT_EQ(w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText(), shown);
    EXPECT_EQ(w->outerHeightTw(), 3660);
    // The restore keeps the window as the Load left it: text, the collapsed 3660 height, and the
    // buttons.
    EXPECT_EQ(button(w, "参考样式")->isVisible(), kind != QStringLiteral("windows"));
    EXPECT_TRUE(button(w, "打开题目")->isEnabled());
    EXPECT_TRUE(button(w, "操作视频")->isEnabled());
}

// In the FTP rows, PracticalTraining is made again when missing and emptied of mine.txt when
// present, with nothing started. The Windows row leaves no 实训素材.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExerciseRestoreRebuilds,
    ::testing::Values(
        RestoreCase{"WordWithoutItsWorkingFolder", "word", "测试分栏", "docx", "题", {"实训素材"}, {"实训素材/材料.txt"}, {}, {}},
        RestoreCase{"WindowsRebuildsWinsysOnly", "windows", "测试新建", "win", "题", {}, {"winsys/a.txt"},
                    {"winsys/mine.txt", "实训素材"}, {}},
        RestoreCase{"WebLeavesItsServerAlone", "network", "测试网页", "net", "浏览网页。", {}, {"实训素材/材料.txt"},
                    {"实训素材/mine.txt"}, {}},
        RestoreCase{"FtpFolderMissingIsMadeAgainServerNotStarted", "network", "测试下载", "net", "用文件传输协议下载。",
                    {"PracticalTraining"}, {"PracticalTraining/f.txt", "实训素材/材料.txt"}, {}, {}},
        RestoreCase{"FtpFolderIsEmptiedFirst", "network", "测试下载", "net", "用文件传输协议下载。", {},
                    {"PracticalTraining/f.txt"}, {"PracticalTraining/mine.txt"}, {}},
        RestoreCase{"BothPhrasesRestoreFtpAndMail", "network", "测试两者", "net", "用文件传输协议下载，再用邮件管理器发送。", {},
                    {"PracticalTraining/f.txt"}, {"PracticalTraining/mine.txt"}, {"CMailServer.exe"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExerciseRestoreTest, DeletedQuestionDocumentIsMadeAgain)
{
    ExerciseWindow* w = openWord();
    ASSERT_TRUE(w);
    // A deleted question document is copied back from bk/ like an edited one.
    QFile::remove(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx")));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectRestored();
    button(w, "恢复本题")->click();
    EXPECT_EQ(document(), QByteArray("pristine"));
}

TEST_F(ExerciseRestoreTest, HeldFilesRefuseBeforeTheQuestion)
{
    // A file open in the FTP folder of an FTP exercise, and the question
    // document of a Word exercise held by its application.
    exercise(QStringLiteral("network"), QStringLiteral("测试下载"), QStringLiteral("net"), QStringLiteral("用文件传输协议下载。"));
    writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/network测试下载/f.txt"), "f");
    ExerciseWindow* w = open(QStringLiteral("network"), QStringLiteral("测试下载"), QStringLiteral("net"));
    ASSERT_TRUE(w);
    {
        // A held file in PracticalTraining blocks an FTP restore with kCloseOpenFiles. A held
        // question document blocks a Word restore with kCloseOpenDocuments.
        testing_support::FileHolder holder(drive_ + QStringLiteral("/PracticalTraining/f.txt"));
        ASSERT_TRUE(holder.holding());
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::kCloseOpenFiles);
        button(w, "恢复本题")->click();
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(onD(QStringLiteral("PracticalTraining/f.txt")));
        EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
    }
    forms::resetForTests();
    processEvents();

    w = openWord();
    ASSERT_TRUE(w);
    testing_support::FileHolder holder(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目_word测试分栏.docx")));
    ASSERT_TRUE(holder.holding());
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::kCloseOpenDocuments);
    button(w, "恢复本题")->click();
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(document(), QByteArray("edited"));
    EXPECT_TRUE(onD(QStringLiteral("实训素材/mine.txt")));
}

// ---- closing --------------------------------------------------------------

struct ExerciseRuleCase {
    // The input handed to expectReturnPlan for the close of an exercise window.
    testing_support::ReturnSituation situation;
    // The name of the window expected to be shown after the close.
    const char* show;
    // The expected stop order of the three servers, compared as a whole.
    QStringList stops;
    bool stopFirst;
    bool end;
};

class ExerciseReturnRule : public ::testing::TestWithParam<ExerciseRuleCase> {};

TEST_P(ExerciseReturnRule, PicksWindowServersAndEnd)
{
    const ExerciseRuleCase& c = GetParam();
    // expectReturnPlan checks the window to show and whether the program ends. The stop order and
    // stopFirst are compared here.
    const auto plan = testing_support::expectReturnPlan<ExerciseWindow>(c.situation, c.show, c.end);
    EXPECT_EQ(plan.stopOrder, c.stops);
    EXPECT_EQ(plan.stopFirst, c.stopFirst);
}

// Close orders used in the table: FTP, then web, then mail.
const QStringList kFtpFirst{"FTPServer.exe", "MyWebServer.exe", "CMailServer.exe"};
// Or web, then FTP, then mail.
const QStringList kWebFirst{"MyWebServer.exe", "FTPServer.exe", "CMailServer.exe"};

// Only the exact first value "more" together with 知识点 returns to the kind's menu, and only a
// network exercise stops servers before it. "More", "more " with its trailing space, and "单体与否"
// end the program.
INSTANTIATE_TEST_SUITE_P(
    Table, ExerciseReturnRule,
    ::testing::Values(ExerciseRuleCase{{"more", "知识点", "word"}, "word知识点窗格", {}, false, false},
                      ExerciseRuleCase{{"more", "知识点", "excel"}, "excel知识点窗格", {}, false, false},
                      ExerciseRuleCase{{"more", "知识点", "ppt"}, "ppt知识点窗格", {}, false, false},
                      ExerciseRuleCase{{"more", "知识点", "windows"}, "windows知识点窗格", {}, false, false},
                      ExerciseRuleCase{{"more", "知识点", "network"}, "network知识点窗格", kFtpFirst, true, false},
                      ExerciseRuleCase{{"more", "任务项目", "word"}, "任务项目窗格", kFtpFirst, false, false},
                      ExerciseRuleCase{{"more", "", "network"}, "任务项目窗格", kFtpFirst, false, false},
                      ExerciseRuleCase{{"mission", "知识点", "word"}, "任务项目窗格", kWebFirst, false, false},
                      ExerciseRuleCase{{"More", "知识点", "word"}, "任务项目窗格", kWebFirst, false, true},
                      ExerciseRuleCase{{"more ", "知识点", "ppt"}, "任务项目窗格", kWebFirst, false, true},
                      ExerciseRuleCase{{"单体与否", "任务项目", "excel"}, "任务项目窗格", kWebFirst, false, true}));

TEST_F(ExerciseWindowTest, ClosingAWordExerciseDeletesTheFolderAndShowsItsMenu)
{
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    // The call-marker file has 知识点 on its second line, and closing a Word exercise returns to the
    // Word menu.
    EXPECT_TRUE(uWriteTextFile(common::kCallMarkerFile, QStringLiteral("任务项目\r\n知识点")));
    ExerciseWindow* w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
    ASSERT_TRUE(w);
    starts.clear();
    EXPECT_TRUE(forms::unload(w));
    EXPECT_FALSE(onD(QStringLiteral("实训素材")));
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("word知识点窗格")));
    EXPECT_TRUE(starts.isEmpty());
    EXPECT_FALSE(ended_);
}

TEST_F(ExerciseWindowTest, ClosingAnFtpExerciseStopsTheServerBeforeDeletingItsFolder)
{
    exercise(QStringLiteral("network"), QStringLiteral("测试下载"), QStringLiteral("net"), QStringLiteral("用文件传输协议下载。"));
    writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/network测试下载/f.txt"), "f");
    ExerciseWindow* w = open(QStringLiteral("network"), QStringLiteral("测试下载"), QStringLiteral("net"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(onD(QStringLiteral("PracticalTraining/f.txt")));
    // With the FTP server running, the close starts only its kill tool.
    running = {QStringLiteral("FTPServer.exe")};
    starts.clear();
    EXPECT_TRUE(forms::unload(w));
    EXPECT_EQ(starts, QStringList{QStringLiteral("f-kill_app.exe")});
    // ftpFolderAtKill is true when PracticalTraining still existed as the kill tool ran. The
    // folder is deleted only after the server has been stopped.
    EXPECT_TRUE(ftpFolderAtKill);
    EXPECT_FALSE(onD(QStringLiteral("PracticalTraining")));
    EXPECT_FALSE(onD(QStringLiteral("实训素材")));
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("network知识点窗格")));
}

// Closing into the task window, which lays out the area last worked on from
// its own part of the tree.
class ExerciseToTasksTest : public ExerciseWindowTest {
protected:
    // Adds the task tree, from which the task window lays out its area.
    ExerciseToTasksTest() { demoParts_ << QStringLiteral("素材/bk/任务项目"); }
};

TEST_F(ExerciseToTasksTest, ClosingIsCancelledWhileTheDocumentIsHeldAndThenEndsForAnUnknownMode)
{
    exercise(QStringLiteral("excel"), QStringLiteral("测试排序"), QStringLiteral("xlsx"), QStringLiteral("题"));
    // "More", with a capital letter, is a mode that none of the table's return rules recognise.
    // The second close ends the program.
    EXPECT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("More")));
    ExerciseWindow* w = open(QStringLiteral("excel"), QStringLiteral("测试排序"), QStringLiteral("xlsx"));
    ASSERT_TRUE(w);
    const QString caption = w->caption();
    ASSERT_TRUE(caption.contains(common::kUserInfoCaption));
    {
        testing_support::FileHolder holder(hostPath(bank(QStringLiteral("excel")) + QStringLiteral("题目文档/题目_excel测试排序.xlsx")));
        ASSERT_TRUE(holder.holding());
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::msg::kCloseOpenDocuments);
        // A held question document refuses the close. The caption and the working folder stay as
        // they were.
        EXPECT_FALSE(forms::unload(w));
    }
    // Refused: the window stays as the student knows it, caption and all.
    EXPECT_EQ(w->caption(), caption);
    EXPECT_TRUE(onD(QStringLiteral("实训素材")));
    EXPECT_TRUE(forms::unload(w));
    EXPECT_TRUE(ended_);
}

TEST_F(ExerciseWindowTest, ClosingFromAMissionShowsTheTaskWindowThenStopsWebFirst)
{
    EXPECT_TRUE(uWriteTextFile(common::kLaunchModeFile, QStringLiteral("mission")));
    ExerciseWindow* w = openExercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    running = {QStringLiteral("FTPServer.exe"), QStringLiteral("MyWebServer.exe")};
    starts.clear();
    testing_support::ScriptedMessageBoxes boxes;  // the task window's own start-up messages
    // The task window's own start-up messages are accepted without being scripted.
    boxes.allowAnyOk = true;
    EXPECT_TRUE(forms::unload(w));
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("任务项目窗格")));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("word知识点窗格")));
    // Web first: its kill tool runs before the FTP one.
    EXPECT_EQ(starts, (QStringList{QStringLiteral("kill_app.exe"), QStringLiteral("f-kill_app.exe")}));
    EXPECT_FALSE(ended_);
}

TEST_F(ExerciseWindowTest, ClosingANetworkExerciseWithoutServersStartsNoKillTool)
{
    ExerciseWindow* w = openExercise(QStringLiteral("network"), QStringLiteral("测试网页"), QStringLiteral("net"), QStringLiteral("浏览网页。"));
    ASSERT_TRUE(w);
    // No server is running, so closing a network exercise starts no kill tool.
    running.clear();
    starts.clear();
    EXPECT_TRUE(forms::unload(w));
    EXPECT_TRUE(starts.isEmpty()) << starts.join(',').toStdString();
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("network知识点窗格")));
}

TEST_F(ExerciseWindowTest, AFileOpenInTheWorkingFolderCancelsTheClose)
{
    ExerciseWindow* w = openExercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    const QString caption = w->caption();
    testing_support::FileHolder holder(drive_ + QStringLiteral("/实训素材/材料.txt"));
    ASSERT_TRUE(holder.holding());
    testing_support::ScriptedMessageBoxes boxes;
    // A held file in 实训素材 cancels the close. The folder stays and no menu is shown.
    boxes.expectOk(common::msg::kCloseOpenWorkFiles);
    EXPECT_FALSE(forms::unload(w));
    EXPECT_EQ(w->caption(), caption);
    EXPECT_TRUE(onD(QStringLiteral("实训素材/材料.txt")));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("word知识点窗格")));
}

// A folder whose entries cannot be renamed for the life of the object: by
// its mode, and where that does not stop the user (root), by a read-only
// bind mount of it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& host) : host_(QFile::encodeName(host))
    {
        // Without root, mode 0555 stops renames in the folder. Root ignores modes, so it gets a
        // read-only bind mount of the folder onto itself instead.
        if (::geteuid() != 0) {
            ok_ = ::chmod(host_.constData(), 0555) == 0;
            chmoded_ = ok_;
            return;
        }
        mounted_ = ::mount(host_.constData(), host_.constData(), nullptr, MS_BIND, nullptr) == 0;
        // ok only when both the bind and the read-only remount succeed.
        ok_ = mounted_ && ::mount(nullptr, host_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Undoes exactly what the constructor did: mode 0755 again, or a lazy unmount with MNT_DETACH.
    ~ReadOnlyFolder()
    {
        if (chmoded_) ::chmod(host_.constData(), 0755);
        if (mounted_) ::umount2(host_.constData(), MNT_DETACH);
    }
    // Not copyable, so the undo in the destructor runs only once.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray host_;
    bool ok_ = false, chmoded_ = false, mounted_ = false;
};

TEST_F(ExerciseWindowTest, AReadOnlyDocumentFolderIsNamedAndDoesNotHoldTheWindowOpen)
{
    ExerciseWindow* w = openExercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    ReadOnlyFolder readOnly(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档")));
    // Skipped, not failed, where neither way works.
    if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk();
    EXPECT_TRUE(forms::unload(w));
    ASSERT_EQ(boxes.shown.size(), 1);
    // The close cannot check the document in a read-only folder. It says so and names the
    // document, then still deletes 实训素材 and shows the Word menu.
    EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral("无法检查"))) << boxes.shown[0].toStdString();
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("题目_word测试分栏.docx")));
    EXPECT_FALSE(onD(QStringLiteral("实训素材")));
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("word知识点窗格")));
}

TEST_F(ExerciseWindowTest, ALoadThatCannotCopyEverythingSaysWhatIsMissing)
{
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    {
        // No document folder: the question document cannot be made.
        QDir(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档"))).removeRecursively();
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk();
        ExerciseWindow* w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
        ASSERT_TRUE(w);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].startsWith(QStringLiteral("题目未能完全准备好"))) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("题目文档")));
        // Missing from the bank, said so: no program holds what is not there.
        EXPECT_TRUE(boxes.shown[0].contains(common::msg::kSourcesMissingTitle)) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(common::msg::kSourcesMissingAdvice));
        EXPECT_FALSE(boxes.shown[0].contains(common::msg::kNotCopiedAdvice));
        EXPECT_TRUE(onD(QStringLiteral("实训素材/材料.txt")));
        forms::resetForTests();
        processEvents();
    }
    QDir().mkpath(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档")));
    {
        // The pristine document missing from the bank: named as missing.
        const QString pristine = bank(QStringLiteral("word")) + QStringLiteral("bk/word测试分栏.docx");
        // Kept, so it can be written back once this block is done.
        const QByteArray kept = bytes(pristine);
        ASSERT_TRUE(QFile::remove(hostPath(pristine)));
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk();
        ASSERT_TRUE(open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx")));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].contains(common::msg::kSourcesMissingTitle)) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("word测试分栏.docx")));
        EXPECT_FALSE(boxes.shown[0].contains(common::msg::kNotCopiedAdvice));
        forms::resetForTests();
        processEvents();
        writeBytes(pristine, kept);
    }
    // A source that is present but cannot be copied under the 16 KiB limit is reported with
    // kNotCopiedAdvice, and not as missing.
    writeBytes(bank(QStringLiteral("word")) + QStringLiteral("素材/word测试分栏/大文件.bin"), QByteArray(64 * 1024, 'x'));
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk();
    ExerciseWindow* w = nullptr;
    ASSERT_TRUE(testing_support::withFileSizeLimit(16 * 1024, [&] { w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx")); }));
    ASSERT_TRUE(w);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("大文件.bin"))) << boxes.shown[0].toStdString();
    EXPECT_TRUE(boxes.shown[0].contains(common::msg::kNotCopiedAdvice));
    EXPECT_FALSE(boxes.shown[0].contains(common::msg::kSourcesMissingTitle));
    EXPECT_TRUE(onD(QStringLiteral("实训素材/材料.txt")));
}

// The close deletes "D:\winsys" of a Windows exercise: a file open there
// (a document in an editor) keeps the window open, as the restore refuses.
TEST_F(ExerciseWindowTest, AFileOpenInWinsysStopsTheCloseOfAWindowsExercise)
{
    ExerciseWindow* w = openExercise(QStringLiteral("windows"), QStringLiteral("测试新建"), QStringLiteral("win"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    {
        testing_support::FileHolder holder(drive_ + QStringLiteral("/winsys/a.txt"));
        ASSERT_TRUE(holder.holding());
        testing_support::ScriptedMessageBoxes boxes;
        // A held file in winsys refuses the close with kCloseOpenWinsysFiles. Once it is released,
        // the close shows no box, deletes winsys and shows the Windows menu.
        boxes.expectOk(common::msg::kCloseOpenWinsysFiles);
        EXPECT_FALSE(forms::unload(w));
        EXPECT_TRUE(onD(QStringLiteral("winsys/a.txt")));
    }
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(forms::unload(w));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_FALSE(onD(QStringLiteral("winsys")));
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("windows知识点窗格")));
}

// ---- file-manager windows, on a private X server ----------------------------

using ExerciseExplorerTest = testing_support::WithPrivateX<ExerciseWindowTest>;

TEST_F(ExerciseExplorerTest, WinsysWindowRefusesTheLoadOnlyWhenTheWorkingFolderExists)
{
    // A file-manager window titled "winsys", on the private X server.
    testing_support::ClassedWindow winsys(x_->name(), "Nautilus", QStringLiteral("winsys"));
    ASSERT_TRUE(winsys.ok());
    exercise(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"), QStringLiteral("题"));
    for (const bool workFolder : {false, true}) {
        if (workFolder) {
            QDir().mkpath(drive_ + QStringLiteral("/实训素材"));
            // Made in the second round only, together with 实训素材.
            QDir().mkpath(drive_ + QStringLiteral("/winsys"));  // the folder the window stands for
        }
        testing_support::ScriptedMessageBoxes boxes;
        if (workFolder) boxes.expectOk(common::explorerOpenMessage(QStringLiteral("winsys")));
        ExerciseWindow* w = open(QStringLiteral("word"), QStringLiteral("测试分栏"), QStringLiteral("docx"));
        ASSERT_TRUE(w);
        // The window blocks the Load only in the round where 实训素材 exists. In that case the folder
        // stays, because the refusal comes before anything is deleted.
        EXPECT_EQ(w->prepared(), !workFolder);
        EXPECT_EQ(boxes.shown.size(), workFolder ? 1 : 0);
        if (workFolder) {
            EXPECT_TRUE(onD(QStringLiteral("实训素材")));  // refused before the delete
        } else {
            // Gone with the window before the second round.
            forms::resetForTests();
            processEvents();
            // Removes the 实训素材 made by the first round's Load, so the second round starts from its
            // own setup.
            QDir(drive_ + QStringLiteral("/实训素材")).removeRecursively();
        }
    }
}

TEST_F(ExerciseExplorerTest, WinsysWindowBlocksTheRestoreAndTheCloseOfAWindowsExercise)
{
    ExerciseWindow* w = openExercise(QStringLiteral("windows"), QStringLiteral("测试新建"), QStringLiteral("win"), QStringLiteral("题"));
    ASSERT_TRUE(w);
    ASSERT_FALSE(onD(QStringLiteral("实训素材")));
    {
        // Titled "WinSys", in different letter case, and still taken for the winsys folder.
        testing_support::ClassedWindow winsys(x_->name(), "Thunar", QStringLiteral("WinSys"));
        ASSERT_TRUE(winsys.ok());
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(common::explorerOpenMessage(QStringLiteral("winsys")));
        button(w, "恢复本题")->click();
        EXPECT_EQ(boxes.shown.size(), 1);
        boxes.expectOk(common::explorerOpenMessage(QStringLiteral("winsys")));
        EXPECT_FALSE(forms::unload(w));
        EXPECT_TRUE(onD(QStringLiteral("winsys/a.txt")));
    }
    // Waits until the check no longer finds the window. The window is gone once its ClassedWindow
    // has been destroyed.
    ASSERT_TRUE(testing_support::waitFor([] { return !common::uIsFolderOpenInExplorer(QStringLiteral("winsys")); }));
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(forms::unload(w));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_FALSE(onD(QStringLiteral("winsys")));
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("windows知识点窗格")));
}

}  // namespace
