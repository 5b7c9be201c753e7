// 操作题随机练习窗格: drawing and preparing questions through 开始 and 下一题,
// the practice servers, restore, the picture viewer and the close, driven
// through the window's real widgets.
#include "common/draw.h"
#include "common/handover.h"
#include "common/ipv4.h"
#include "common/messages.h"
#include "common/navigation.h"
#include "common/processes.h"
#include "common/workspace.h"
#include "faults.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/shellwait.h"
#include "platform/textfile.h"
#include "operation_bank.h"
#include "practice/messages.h"
#include "practice/randompractice.h"
#include "process_support.h"
#include "return_rules.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

using practice::RandomPracticeWindow;
using testing_support::gbk;

namespace {

// Name under which the window is registered with forms; it is used both to show the window and to
// ask whether it is still loaded after a refused close.
const QString kRandomWindow = QString::fromUtf8(RandomPracticeWindow::kName);

// File extension of a kind's question documents. It names the bank documents, the working copy
// 题目.<ext> and the second line of the request file.
QString ext(const QString& kind) { return common::extensionOf(kind); }

// The tests write their own questions; from the demo tree they take only the
// practice servers' settings, mailboxes and mail client.
class RandomPracticeTest : public testing_support::OperationBankTest {
protected:
    // Copies from the demo tree only the mail server, web server and network server folders, so
    // every bank starts without demo questions. The call marker is set to 强化训练.
    RandomPracticeTest()
        : OperationBankTest({"素材/bk/soft/Mailserver", "素材/bk/soft/WebServer", "素材/bk/题库/操作题/network/server"},
                            QStringLiteral("强化训练"), testing_support::FakeServers::Runs::EveryProgram)
    {
    }
    // The random source is replaced after the base setup so that each draw is decided by the test.
    void SetUp() override
    {
        OperationBankTest::SetUp();
        // Each bound the window asks for is recorded in order, and pick is clamped to the last
        // allowed index. For example, pick 99 with bound 3 returns 2 (the third question), and
        // pick 0 returns the first.
        hooks_.random([this](std::uint32_t bound) {
            bounds << bound;
            return pick < bound ? pick : bound - 1;
        });
    }

    // Replaces the demo questions of a kind's bank by the test's own.
    void emptyBank(const QString& kind) const
    {
        // Removes every folder a bank's questions live in, so only questions written by the test
        // can be drawn.
        for (const char* part : {"bk", "题目内容", "样图", "素材", "题目文档"})
            QDir(hostPath(bank(kind) + QString::fromUtf8(part))).removeRecursively();
        // Only bk and 题目文档 are recreated empty. An emptied bank therefore still has the folder
        // that lists its questions and the folder that receives the working copy.
        for (const char* part : {"bk", "题目文档"}) QDir().mkpath(hostPath(bank(kind) + QString::fromUtf8(part)));
    }
    // A question with its document, material, text (a template for network)
    // and sample pictures (heights in pixels; none: no picture folder).
    void question(const QString& kind, const QString& name, const QString& question, const QList<int>& pictures = {}) const
    {
        // The pristine document holds "pristine <name>". After a draw or a restore, the working
        // copy's bytes tell which question was copied.
        writeBytes(bank(kind) + QStringLiteral("bk/") + name + '.' + ext(kind), "pristine " + name.toUtf8());
        // A Windows question's material lives under winsys/a.txt and goes to D:\winsys. Any other
        // kind uses 材料.txt, which goes to D:\实训素材. Each file holds the question name, so the
        // copied material can be matched to the drawn question.
        if (kind == QStringLiteral("windows")) writeBytes(bank(kind) + QStringLiteral("素材/") + name + QStringLiteral("/winsys/a.txt"), name.toUtf8());
        else writeBytes(bank(kind) + QStringLiteral("素材/") + name + QStringLiteral("/材料.txt"), name.toUtf8());
        // Network texts are templates under 题目内容/框架. Their placeholders are filled in at
        // preparation, which the checks on the shown text rely on.
        const bool network = kind == QStringLiteral("network");
        text(bank(kind) + (network ? QStringLiteral("题目内容/框架/") : QStringLiteral("题目内容/")) + name + QStringLiteral(".txt"), question);
        // Only a network question whose text asks for the file transfer protocol gets a served
        // folder. Its f.txt is later expected in D:\PracticalTraining.
        if (network && question.contains(QStringLiteral("文件传输协议")))
            writeBytes(bank(kind) + QStringLiteral("server/") + name + QStringLiteral("/f.txt"), name.toUtf8());
        // Sample pictures are numbered from 1.jpg, 300 pixels wide, with the given heights. An
        // empty list writes no 样图 folder for the question.
        for (int i = 0; i < pictures.size(); ++i)
            jpeg(bank(kind) + QStringLiteral("样图/") + name + QStringLiteral("/%1.jpg").arg(i + 1), 300, pictures[i]);
    }
    // A bank of three questions "<kind>甲", "<kind>乙", "<kind>丙".
    void threeQuestions(const QString& kind, const QString& q = QStringLiteral("题"))
    {
        emptyBank(kind);
        // Every question of this bank has two pictures (100 and 120 pixels) and the text q
        // followed by 甲, 乙 or 丙. The last character of the shown text therefore identifies the
        // drawn question.
        for (const char* n : {"甲", "乙", "丙"}) question(kind, kind + QString::fromUtf8(n), q + QString::fromUtf8(n), {100, 120});
    }
    RandomPracticeWindow* open(const QString& kind)
    {
        // The window reads the kind and the extension from this two-line request when it is shown,
        // so the request must be written before show. EXPECT reports a failed write but still
        // tries the show.
        EXPECT_TRUE(uWriteTextFile(common::kRandomPracticeRequest, kind + QStringLiteral("\r\n") + ext(kind)));
        // The cast assumes the registered form is a RandomPracticeWindow. A failed show yields
        // null, which every caller asserts against.
        return static_cast<RandomPracticeWindow*>(forms::show(kRandomWindow));
    }
    QPushButton* button(RandomPracticeWindow* w, const char* name) const { return w->ctl<QPushButton>(QString::fromUtf8(name)); }
    QString shownText(RandomPracticeWindow* w) const { return w->ctl<QPlainTextEdit>(QStringLiteral("题目内容"))->toPlainText(); }
    // Bytes of the working copy 题目文档/题目.<ext>. Tests compare them with "pristine <name>" or with
    // the student's edits.
    QByteArray document(const QString& kind) const { return bytes(bank(kind) + QStringLiteral("题目文档/题目.") + ext(kind)); }
    void putOnD(const QString& rel, const QByteArray& data = "x") const
    {
        // Parent folders are created first so that nested paths like winsys/earlier.txt can be
        // written under drive_.
        QDir().mkpath(QFileInfo(drive_ + '/' + rel).absolutePath());
        QFile f(drive_ + '/' + rel);
        // The ASSERT only leaves this helper. A caller keeps running even when the file could not
        // be opened.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Set by a test: what starting a kill tool returns.
    std::function<qint64()>& slowKill = servers_.killTool;
    // Every bound passed to the random source since it was last cleared. An empty list means
    // nothing was drawn.
    QList<std::uint32_t> bounds;
    // Index the random source returns on the next draw, clamped to the bound.
    std::uint32_t pick = 0;
};

// ---- Load -----------------------------------------------------------------

TEST_F(RandomPracticeTest, LoadShowsOnlyTheStartButtonAndPreparesNothing)
{
    // Loading must not draw: bounds stays empty, no working copy appears and the leftover D: file
    // survives until 开始.
    threeQuestions(QStringLiteral("word"));
    putOnD(QStringLiteral("实训素材/earlier.txt"));
    RandomPracticeWindow* w = open(QStringLiteral("word"));
    ASSERT_TRUE(w);
    QStringList visible;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible()) visible << b->objectName();
    EXPECT_EQ(visible, QStringList{QStringLiteral("开始")});
    EXPECT_EQ(button(w, "开始")->text(), QStringLiteral("开始练习"));
    EXPECT_FALSE(w->ctl(QStringLiteral("题目内容"))->isVisible());
    EXPECT_TRUE(onD(QStringLiteral("实训素材/earlier.txt")));
    EXPECT_TRUE(docs(QStringLiteral("word")).isEmpty());
    EXPECT_TRUE(bounds.isEmpty());
}

// ---- 开始 and 下一题 over kind x guard state ------------------------------------

enum class Guard { Free, WorkHeld, DocHeld, WinsysHeld };

// One row of the preparation table: a kind, the file or window held at the click, whether the
// click is 下一题, and the expected refusal.
struct PrepareCase {
    const char* name;
    const char* kind;
    Guard guard;
    // When true, a free 开始 runs first, so the guard is checked against a prepared question rather
    // than an earlier window's leftovers.
    bool viaNext;         // the state is met by 下一题 after a free 开始
    // Address of the expected refusal text. A null pointer means the click must prepare a
    // question.
    const QString* refusal;  // nullptr: prepared
};
// Lets googletest print the case name in failure output instead of the raw bytes of the struct.
void PrintTo(const PrepareCase& c, std::ostream* os) { *os << c.name; }

class PrepareTable : public RandomPracticeTest, public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(PrepareTable, GuardsThenDrawsAndPrepares)
{
    const PrepareCase& c = GetParam();
    const QString kind = QString::fromUtf8(c.kind);
    const bool windows = kind == QStringLiteral("windows");
    const bool network = kind == QStringLiteral("network");
    // Network texts carry the placeholders strLocalIP and 学号. The expected text on the success
    // path shows them filled with the local address and the student number.
    threeQuestions(kind, network ? QStringLiteral("访问strLocalIP，账号学号，题") : QStringLiteral("题"));
    RandomPracticeWindow* w = open(kind);
    ASSERT_TRUE(w);

    // Question name the window holds before any draw. A refused first 开始 must leave exactly this
    // value.
    QString before = QStringLiteral("题目名称");
    if (c.viaNext) {
        button(w, "开始")->click();
        ASSERT_TRUE(w->state.prepared);
        before = w->state.question;
        // After the first draw, pick 0 selects the first of the two questions left. 下一题 must
        // differ from `before`.
        pick = 0;  // the first of the others
    } else {
        // What an earlier window left: a working folder (and a winsys).
        putOnD(QStringLiteral("实训素材/earlier.txt"));
        putOnD(QStringLiteral("winsys/earlier.txt"));
    }
    // Material file the drawn question puts on D:. Its content must equal the question name.
    const QString workFile = windows ? QStringLiteral("winsys/a.txt") : QStringLiteral("实训素材/材料.txt");
    std::unique_ptr<testing_support::FileHolder> holder;
    switch (c.guard) {
    case Guard::Free: break;
    case Guard::WorkHeld: {
        // A file open in "D:\实训素材" (a Windows question leaves none: one is put there).
        QString held = QStringLiteral("实训素材/earlier.txt");
        if (c.viaNext) {
            // After a draw, the question's own material is held. A Windows question leaves no
            // 实训素材, so held.txt is placed there to have something to hold.
            held = windows ? QStringLiteral("实训素材/held.txt") : QStringLiteral("实训素材/材料.txt");
            if (windows) putOnD(held);
        }
        holder = std::make_unique<testing_support::FileHolder>(drive_ + '/' + held);
        break;
    }
    case Guard::DocHeld:
        // The working copy is overwritten first. A refusal must leave the student's version in
        // place, not a pristine one.
        writeBytes(bank(kind) + QStringLiteral("题目文档/题目.") + ext(kind), "student's work");
        holder = std::make_unique<testing_support::FileHolder>(hostPath(bank(kind) + QStringLiteral("题目文档/题目.") + ext(kind)));
        break;
    case Guard::WinsysHeld:
        // Holds a leftover winsys file before 开始, or the Windows material after a draw. For Word
        // the same hold must be ignored.
        holder = std::make_unique<testing_support::FileHolder>(drive_ + (c.viaNext ? QStringLiteral("/winsys/a.txt") : QStringLiteral("/winsys/earlier.txt")));
        break;
    }
    // A hold that failed would let a refusal case pass for the wrong reason.
    if (holder) { ASSERT_TRUE(holder->holding()); }
    // The first 开始 of a network question started the web server. The 下一题 under test must stop it
    // before starting the next one.
    if (network && c.viaNext) { ASSERT_TRUE(running.contains(QStringLiteral("MyWebServer.exe"))); }
    // Starts from the first click are dropped, so only the click under test is compared.
    starts.clear();

    testing_support::ScriptedMessageBoxes boxes;
    // ScriptedMessageBoxes answers only the expected text. Any unscripted box shows up in
    // boxes.shown.
    if (c.refusal) boxes.expectOk(*c.refusal);
    button(w, c.viaNext ? "下一题" : "开始")->click();

    // 开始 is spent on its first click, even a refused one. The student continues with 下一题, which
    // stays visible and enabled.
    EXPECT_FALSE(button(w, "开始")->isVisible()) << "开始 is used once, also when refused";
    EXPECT_TRUE(button(w, "下一题")->isVisible());
    EXPECT_TRUE(button(w, "下一题")->isEnabled());
    if (c.refusal) {
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(w->state.question, before);
        // A refused 下一题 keeps the earlier preparation (true), while a refused first 开始 leaves
        // nothing prepared (false).
        EXPECT_EQ(w->state.prepared, c.viaNext);
        // Refusal happens before any server is stopped or started.
        EXPECT_TRUE(starts.isEmpty()) << "nothing stopped or started: " << starts.join(',').toStdString();
        if (!c.viaNext) {
            // The text box still shows its initial content.
            EXPECT_EQ(shownText(w), QStringLiteral("题目内容"));
            EXPECT_TRUE(onD(QStringLiteral("实训素材/earlier.txt")));
            EXPECT_TRUE(onD(QStringLiteral("winsys/earlier.txt")));
            EXPECT_FALSE(button(w, "恢复本题")->isVisible());
            // No question of this student to open: the student is told.
            boxes.expectOk(practice::msg::kQuestionNotPrepared);
            // With no question prepared, 打开题目 only shows kQuestionNotPrepared and sends nothing to
            // the desktop.
            button(w, "打开题目")->click();
            EXPECT_TRUE(desktop.isEmpty());
        } else {
            // A refused 下一题 leaves the earlier question's material where it was.
            EXPECT_TRUE(onD(workFile));
        }
        return;
    }

    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(',').toStdString();
    ASSERT_TRUE(w->state.prepared);
    const QString n = w->state.question;
    ASSERT_EQ(w->state.questions.size(), 3);
    // position is 1-based into the drawn list.
    EXPECT_EQ(n, w->state.questions.at(w->state.position - 1));
    EXPECT_NE(n, before) << "下一题 takes another question of a bank of three";
    EXPECT_EQ(w->state.previousKind, kind);
    // The video request's first line is the question name and its second the kind. The video
    // window reads them.
    EXPECT_EQ(uReadTextLine(common::kVideoRequest, 1).valueOr(QString()), n);
    EXPECT_EQ(uReadTextLine(common::kVideoRequest, 2).valueOr(QString()), kind);
    // caption.txt in the kind's bank folder names the question as its first line.
    EXPECT_EQ(uReadTextLine(common::kOperationBank + kind + QStringLiteral("\\caption.txt"), 1).valueOr(QString()), n);
    const QString suffix = n.right(1);
    // Every shown text ends with a newline. A network text also has its placeholders replaced.
    EXPECT_EQ(shownText(w), network ? QStringLiteral("访问10.1.2.3，账号2024001，题") + suffix + '\n' : QStringLiteral("题") + suffix + '\n');
    {
        QFile f(drive_ + '/' + workFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), n.toUtf8());
    }
    EXPECT_FALSE(onD(QStringLiteral("实训素材/earlier.txt")));
    // D:\实训素材 is rebuilt for every kind except Windows, whose material goes to D:\winsys.
    EXPECT_EQ(onD(QStringLiteral("实训素材")), !windows);
    // "D:\winsys" belongs to Windows questions: another kind leaves it alone.
    if (!c.viaNext) { EXPECT_EQ(onD(QStringLiteral("winsys/earlier.txt")), !windows); }
    // A Windows question has no document, so there is no working copy and no 打开题目.
    if (windows) {
        EXPECT_TRUE(docs(kind).isEmpty());
        EXPECT_FALSE(button(w, "打开题目")->isVisible());
    } else {
        EXPECT_EQ(docs(kind), QStringList{QStringLiteral("题目.") + ext(kind)});
        EXPECT_EQ(document(kind), "pristine " + n.toUtf8());
        // 打开题目 opens the working copy for word, excel and ppt. It stays hidden for a network
        // question with pictures whose text asks for no mail client.
        EXPECT_EQ(button(w, "打开题目")->isVisible(), !network);
    }
    for (const char* b : {"恢复本题", "操作视频", "参考样式"}) EXPECT_TRUE(button(w, b)->isVisible()) << b;
    for (const char* b : {"折叠样式", "上一张", "下一张"}) EXPECT_FALSE(button(w, b)->isVisible()) << b;
    // Size in twips with the picture area folded. The viewer tests start from these values.
    EXPECT_EQ(w->outerWidthTw(), 8700);
    EXPECT_EQ(w->outerHeightTw(), 3660);
    // With viaNext, the web server started by the first draw is stopped through its kill tool, and
    // that tool must finish before the next web server starts.
    if (network) {
        // The earlier question's web server is stopped and awaited before the next one starts.
        const QStringList expected = c.viaNext ? QStringList{QStringLiteral("kill_app.exe"), QStringLiteral("MyWebServer.exe")}
                                               : QStringList{QStringLiteral("MyWebServer.exe")};
        EXPECT_EQ(starts, expected);
        // The helper file IPtemp0000.txt is not left on D: after a network preparation.
        EXPECT_FALSE(onD(QStringLiteral("IPtemp0000.txt")));
    } else {
        EXPECT_TRUE(starts.isEmpty()) << starts.join(',').toStdString();
    }
}

// Refusals cover every guard of every kind. WordIgnoresAHeldWinsys shows that the winsys guard
// applies only to Windows questions.
INSTANTIATE_TEST_SUITE_P(
    KindsAndGuards, PrepareTable,
    ::testing::Values(PrepareCase{"WordFree", "word", Guard::Free, false, nullptr},
                      PrepareCase{"ExcelFreeNext", "excel", Guard::Free, true, nullptr},
                      PrepareCase{"PptFree", "ppt", Guard::Free, false, nullptr},
                      PrepareCase{"WindowsFree", "windows", Guard::Free, false, nullptr},
                      PrepareCase{"WindowsFreeNext", "windows", Guard::Free, true, nullptr},
                      PrepareCase{"NetworkFree", "network", Guard::Free, false, nullptr},
                      PrepareCase{"NetworkFreeNext", "network", Guard::Free, true, nullptr},
                      PrepareCase{"WordWorkHeld", "word", Guard::WorkHeld, false, &common::msg::kCloseOpenWorkFiles},
                      PrepareCase{"PptWorkHeldNext", "ppt", Guard::WorkHeld, true, &common::msg::kCloseOpenWorkFiles},
                      PrepareCase{"NetworkWorkHeldNext", "network", Guard::WorkHeld, true, &common::msg::kCloseOpenWorkFiles},
                      PrepareCase{"ExcelDocHeld", "excel", Guard::DocHeld, false, &common::msg::kCloseOpenDocuments},
                      PrepareCase{"WordDocHeldNext", "word", Guard::DocHeld, true, &common::msg::kCloseOpenDocuments},
                      PrepareCase{"WindowsWinsysHeld", "windows", Guard::WinsysHeld, false, &common::msg::kCloseOpenWinsysFiles},
                      PrepareCase{"WindowsWinsysHeldNext", "windows", Guard::WinsysHeld, true, &common::msg::kCloseOpenWinsysFiles},
                      PrepareCase{"WordIgnoresAHeldWinsys", "word", Guard::WinsysHeld, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the draw ---------------------------------------------------------------

TEST_F(RandomPracticeTest, DrawsAmongTheListedDocumentsOnlyAndNextNeverRepeatsTheQuestionOnScreen)
{
    threeQuestions(QStringLiteral("excel"));
    // Neither a stray file nor a folder is a question of the bank.
    writeBytes(bank(QStringLiteral("excel")) + QStringLiteral("bk/说明.txt"), "not a question");
    QDir().mkpath(hostPath(bank(QStringLiteral("excel")) + QStringLiteral("bk/文件夹.xlsx")));
    RandomPracticeWindow* w = open(QStringLiteral("excel"));
    ASSERT_TRUE(w);
    // Clamped by the hook to index 2, so the draw takes the third question and position becomes 3.
    pick = 99;  // the last position the source may give
    button(w, "开始")->click();
    EXPECT_EQ(bounds, QList<std::uint32_t>{3});
    EXPECT_EQ(w->state.position, 3);
    ASSERT_EQ(w->state.questions.size(), 3);
    // Over several picks, each 下一题 asks for a bound of 2. The question on screen is left out of
    // the draw, so no pick can repeat it.
    for (std::uint32_t p : {0u, 1u, 0u, 1u, 1u, 0u}) {
        pick = p;
        bounds.clear();
        const QString before = w->state.question;
        button(w, "下一题")->click();
        // Two remaining questions give bound 2. Pick 0 and pick 1 select the first and second of
        // them in list order.
        EXPECT_EQ(bounds, QList<std::uint32_t>{2}) << "drawn among the two others";
        EXPECT_NE(w->state.question, before);
        EXPECT_EQ(w->state.question, w->state.questions.at(w->state.position - 1));
        // Every draw also replaces the working copy with the drawn question's pristine document.
        EXPECT_EQ(document(QStringLiteral("excel")), "pristine " + w->state.question.toUtf8());
    }
}

// With a single question there is nothing else to draw, so 下一题 prepares the same one again.
TEST_F(RandomPracticeTest, ABankOfOneQuestionPreparesItAgain)
{
    emptyBank(QStringLiteral("ppt"));
    question(QStringLiteral("ppt"), QStringLiteral("ppt唯一"), QStringLiteral("唯一的题"));
    RandomPracticeWindow* w = open(QStringLiteral("ppt"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    // The student's edit must be overwritten when the lone question is prepared again.
    writeBytes(bank(QStringLiteral("ppt")) + QStringLiteral("题目文档/题目.pptx"), "student's work");
    button(w, "下一题")->click();
    EXPECT_EQ(w->state.question, QStringLiteral("ppt唯一"));
    EXPECT_EQ(document(QStringLiteral("ppt")), QByteArray("pristine ppt唯一"));
}

TEST_F(RandomPracticeTest, NextToAQuestionWithoutItsTextSaysWhatIsMissingInTheBox)
{
    emptyBank(QStringLiteral("word"));
    question(QStringLiteral("word"), QStringLiteral("word甲"), QStringLiteral("甲的题目"));
    question(QStringLiteral("word"), QStringLiteral("word乙"), QStringLiteral("乙的题目"));
    const QString missing = bank(QStringLiteral("word")) + QStringLiteral("题目内容/word甲.txt");
    // word甲 keeps its document but loses its text, so it is still listed and can be drawn.
    ASSERT_TRUE(QFile::remove(hostPath(missing)));
    RandomPracticeWindow* w = open(QStringLiteral("word"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    // 乙 sorts before 甲 by code point. Pick 0 therefore takes word乙 first, and the next draw is
    // left with word甲.
    ASSERT_EQ(w->state.question, QStringLiteral("word乙"));  // the first in the list
    EXPECT_EQ(shownText(w).trimmed(), QStringLiteral("乙的题目"));
    button(w, "下一题")->click();
    ASSERT_EQ(w->state.question, QStringLiteral("word甲"));
    // A missing text is not a box. The text area names the missing file in native separators and
    // asks the student to contact the teacher.
    EXPECT_EQ(shownText(w), QStringLiteral("找不到本题的题目内容“") + QDir::toNativeSeparators(hostPath(missing)) +
                                QStringLiteral("”，请联系老师。"));
}

TEST_F(RandomPracticeTest, AnEmptyBankIsToldAndNothingIsPrepared)
{
    emptyBank(QStringLiteral("word"));
    // A bank whose bk folder holds no document of the kind counts as empty.
    writeBytes(bank(QStringLiteral("word")) + QStringLiteral("bk/说明.txt"), "no document of the kind");
    putOnD(QStringLiteral("实训素材/earlier.txt"));
    RandomPracticeWindow* w = open(QStringLiteral("word"));
    ASSERT_TRUE(w);
    testing_support::ScriptedMessageBoxes boxes;
    // The empty bank is reported in a box, and the earlier working folder, the caption file and
    // the working copy stay untouched.
    boxes.expectOk(common::emptyBankMessage());
    button(w, "开始")->click();
    EXPECT_FALSE(w->state.prepared);
    EXPECT_TRUE(onD(QStringLiteral("实训素材/earlier.txt")));
    EXPECT_FALSE(button(w, "恢复本题")->isVisible());
    EXPECT_FALSE(QFileInfo::exists(hostPath(bank(QStringLiteral("word")) + QStringLiteral("caption.txt"))));
    EXPECT_TRUE(docs(QStringLiteral("word")).isEmpty());
}

// ---- captions -----------------------------------------------------------------

TEST_F(RandomPracticeTest, StartTitlesByTheMarkerAndNextLeavesTheCaption)
{
    threeQuestions(QStringLiteral("excel"));
    // The call marker is read when the window is shown and decides the caption's wording.
    EXPECT_TRUE(uWriteTextFile(common::kCallMarkerFile, QStringLiteral("知识点")));
    RandomPracticeWindow* w = open(QStringLiteral("excel"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), QStringLiteral("知识点随机练习"));
    button(w, "开始")->click();
    // 开始 prefixes the kind in 【】.
    EXPECT_EQ(w->caption(), QStringLiteral("【excel】知识点随机练习"));
    EXPECT_TRUE(uWriteTextFile(common::kCallMarkerFile, QStringLiteral("强化训练")));
    button(w, "下一题")->click();
    // 下一题 does not read the marker again, so changing it to 强化训练 leaves the caption unchanged.
    EXPECT_EQ(w->caption(), QStringLiteral("【excel】知识点随机练习"));
    // Unloads every form, and processEvents lets deferred deletions finish before the next window
    // opens.
    forms::resetForTests();
    processEvents();

    // The main window writes its marker after the show: 开始 reads it again.
    EXPECT_TRUE(uWriteTextFile(common::kCallMarkerFile, QStringLiteral("知识点")));
    w = open(QStringLiteral("excel"));
    // The marker changes between show and 开始. The caption follows the value at 开始, which here is
    // the training form with the student number.
    EXPECT_TRUE(uWriteTextFile(common::kCallMarkerFile, QStringLiteral("强化训练")));
    button(w, "开始")->click();
    EXPECT_EQ(w->caption(), QStringLiteral("强化训练_excel               当前用户信息：【2024001】"));
}

// ---- network: the server by the question's text ----------------------------------

struct ServerCase {
    const char* name;
    const char* text;
    QStringList started;
    // Expected caption of 打开题目. A null pointer means the button is hidden.
    const char* openCaption;  // nullptr: 打开题目 hidden
};
void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

class ServerByText : public RandomPracticeTest, public ::testing::WithParamInterface<ServerCase> {};

// The server started depends only on keywords in the question text. When both keywords appear, the
// file transfer keyword wins and only the FTP server starts.
TEST_P(ServerByText, StartsTheServerTheTextAsksFor)
{
    const ServerCase& c = GetParam();
    emptyBank(QStringLiteral("network"));
    question(QStringLiteral("network"), QStringLiteral("network题"), QString::fromUtf8(c.text), {100});
    // Stale content in the served folder. It must be gone when the FTP server serves this
    // question's files, and must stay when another server starts.
    putOnD(QStringLiteral("PracticalTraining/stale.txt"));
    const QStringList mailConfig{QStringLiteral("素材/bk/soft/Mailserver/cmail/CMailCOM.ini"),
                                 QStringLiteral("素材/bk/soft/Mailserver/cmail/BK/CMailCOM.ini")};
    // Both the live mail configuration and the one under BK are given distinct bytes, so any copy
    // between them would be detected.
    writeBytes(mailConfig[0], "the server's own configuration");
    writeBytes(mailConfig[1], "the staging configuration");
    RandomPracticeWindow* w = open(QStringLiteral("network"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    EXPECT_EQ(starts, c.started);
    // This window leaves the mail server the configuration it has.
    EXPECT_EQ(bytes(mailConfig[0]), QByteArray("the server's own configuration"));
    EXPECT_EQ(bytes(mailConfig[1]), QByteArray("the staging configuration"));
    QPushButton* open = button(w, "打开题目");
    EXPECT_EQ(open->isVisible(), c.openCaption != nullptr);
    if (c.openCaption) {
        EXPECT_EQ(open->text(), QString::fromUtf8(c.openCaption));
        // Placement is checked within 15 twips, which is one pixel at 96 DPI (1440 / 96).
        EXPECT_NEAR(forms::leftTw(open), 5080, 15);
        EXPECT_NEAR(forms::widthTw(open), 1175, 15);
    }
    const bool ftp = c.started.contains(QStringLiteral("FTPServer.exe"));
    // The served folder holds the question's content and nothing of before.
    EXPECT_EQ(onD(QStringLiteral("PracticalTraining/f.txt")), ftp);
    EXPECT_EQ(onD(QStringLiteral("PracticalTraining/stale.txt")), !ftp);
    if (c.started.contains(QStringLiteral("CMailServer.exe"))) {
        // Starting the mail server for a mail question creates the student's mailbox folder.
        EXPECT_TRUE(QFileInfo(hostPath(QStringLiteral("素材/bk/soft/Mailserver/cmail/mail/2024001"))).isDir());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ServerByText,
    ::testing::Values(ServerCase{"Web", "打开网页http://strLocalIP:8080/。", {QStringLiteral("MyWebServer.exe")}, nullptr},
                      ServerCase{"Ftp", "用文件传输协议下载。", {QStringLiteral("FTPServer.exe")}, nullptr},
                      ServerCase{"Mail", "打开邮件管理器写信。", {QStringLiteral("CMailServer.exe")}, "邮件管理器"},
                      ServerCase{"BothKeywordsMeanFtp", "用文件传输协议下载后打开邮件管理器。", {QStringLiteral("FTPServer.exe")}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RandomPracticeTest, NextStopsEveryEarlierServerAfterTheGuardsAndAwaitsItsKillTool)
{
    emptyBank(QStringLiteral("network"));
    // Two questions needing different servers. Whichever comes second, its server starts after all
    // three stops.
    question(QStringLiteral("network"), QStringLiteral("network邮件"), QStringLiteral("打开邮件管理器。"));
    question(QStringLiteral("network"), QStringLiteral("network下载"), QStringLiteral("用文件传输协议下载。"));
    RandomPracticeWindow* w = open(QStringLiteral("network"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    // All three servers are marked running after the first draw, so 下一题 must stop each one.
    running << QStringLiteral("MyWebServer.exe") << QStringLiteral("FTPServer.exe") << QStringLiteral("CMailServer.exe");
    const QString first = w->state.question;
    starts.clear();
    styles.clear();
    button(w, "下一题")->click();
    ASSERT_NE(w->state.question, first);
    const QString started = w->state.question == QStringLiteral("network下载") ? QStringLiteral("FTPServer.exe") : QStringLiteral("CMailServer.exe");
    // Kill tools run in a fixed order (FTP, web, mail) before the new server, and each is awaited
    // in turn.
    EXPECT_EQ(starts, (QStringList{QStringLiteral("f-kill_app.exe"), QStringLiteral("kill_app.exe"), QStringLiteral("mail-kill_app.exe"), started}));
    // The first three starts are the kill tools, and each runs with a hidden window.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(styles[i], plat::WindowStyle::Hidden);
    // After the draw, only the new question's server is left running.
    EXPECT_EQ(running, QStringList{started});
}

TEST_F(RandomPracticeTest, AnotherKindNeverStartsAKillTool)
{
    threeQuestions(QStringLiteral("word"));
    // A web server left running does not make a Word question stop it.
    running << QStringLiteral("MyWebServer.exe");
    RandomPracticeWindow* w = open(QStringLiteral("word"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    button(w, "下一题")->click();
    EXPECT_TRUE(starts.isEmpty()) << starts.join(',').toStdString();
}

TEST_F(RandomPracticeTest, WhileAKillToolIsAwaitedTheButtonsAndTheCloseDoNothing)
{
    threeQuestions(QStringLiteral("network"), QStringLiteral("访问strLocalIP题"));
    RandomPracticeWindow* w = open(QStringLiteral("network"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    ASSERT_TRUE(running.contains(QStringLiteral("MyWebServer.exe")));
    // The kill tool takes its time: a real process, ended from inside the wait.
    qint64 pid = 0;
    // The kill tool is a real sleeping process, so the window's wait on its process id lasts until
    // the timer callback ends it.
    slowKill = [&] {
        QProcess::startDetached(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, QString(), &pid);
        return pid;
    };
    bool busy = false, stillLoaded = false;
    // A zero-delay timer runs inside the window's wait loop, while the kill tool is still awaited.
    QTimer::singleShot(0, [&] {
        busy = w->isBusy();
        // Closing, another 下一题 and a restore are all tried during the wait. None may act, and the
        // window stays loaded.
        w->close();
        button(w, "下一题")->click();
        button(w, "恢复本题")->click();  // would ask "是否恢复?": no box is scripted
        stillLoaded = forms::isLoaded(kRandomWindow);
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    });
    starts.clear();
    const QString before = w->state.question;
    button(w, "下一题")->click();
    EXPECT_TRUE(busy);
    EXPECT_TRUE(stillLoaded);
    // Exactly one kill tool and one web server start: the nested 下一题 did not start a second
    // preparation.
    EXPECT_EQ(starts, (QStringList{QStringLiteral("kill_app.exe"), QStringLiteral("MyWebServer.exe")})) << "one preparation only";
    EXPECT_NE(w->state.question, before);
    EXPECT_FALSE(w->isBusy());
}

// ---- pictures --------------------------------------------------------------------

TEST_F(RandomPracticeTest, ViewerHeightFollowsThePictureAndTheWidthStays)
{
    // Heights 100, 200 and 150 pixels: 1500, 3000 and 2250 twips.
    emptyBank(QStringLiteral("word"));
    question(QStringLiteral("word"), QStringLiteral("word图"), QStringLiteral("题"), {100, 200, 150});
    RandomPracticeWindow* w = open(QStringLiteral("word"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    EXPECT_FALSE(button(w, "上一张")->isVisible());
    // 上一张 is hidden while the area is folded but already enabled for a question with three
    // pictures.
    EXPECT_TRUE(button(w, "上一张")->isEnabled());
    button(w, "参考样式")->click();
    // Expanded height is 3480 + picture height + 600 twips. For the first picture that is 3480 +
    // 1500 + 600 = 5580, and the width stays 8700.
    EXPECT_EQ(w->outerHeightTw(), 3480 + 1500 + 600);
    EXPECT_EQ(w->outerWidthTw(), 8700);
    EXPECT_TRUE(button(w, "折叠样式")->isVisible());
    EXPECT_FALSE(button(w, "参考样式")->isVisible());
    // 下一张 moves to pictures 2 and 3, then wraps from the last back to the first.
    for (int h : {3000, 2250, 1500}) {
        button(w, "下一张")->click();
        EXPECT_EQ(w->outerHeightTw(), 3480 + h + 600);
        EXPECT_EQ(w->outerWidthTw(), 8700);
    }
    // After the wrap the first picture is shown, so 上一张 goes back to the third, 150 pixels, giving
    // 2250 twips.
    button(w, "上一张")->click();  // from the first round to the last
    EXPECT_EQ(w->outerHeightTw(), 3480 + 2250 + 600);
    QWidget* pic = w->ctl(QStringLiteral("Picture1"));
    // The picture is centred horizontally within one pixel.
    EXPECT_NEAR(forms::leftTw(pic), (forms::toTw(w->width()) - forms::widthTw(pic)) / 2, 15);
    // Folding restores the 3660-twip height and hides the picture.
    button(w, "折叠样式")->click();
    EXPECT_EQ(w->outerHeightTw(), 3660);
    EXPECT_EQ(w->outerWidthTw(), 8700);
    EXPECT_FALSE(pic->isVisible());
    // Expanding again shows the picture that was shown when folding.
    button(w, "参考样式")->click();
    EXPECT_EQ(w->outerHeightTw(), 3480 + 2250 + 600) << "the same picture again";
}

TEST_F(RandomPracticeTest, AQuestionWithManyPicturesAfterOneWithOneCanBeBrowsed)
{
    emptyBank(QStringLiteral("ppt"));
    question(QStringLiteral("ppt"), QStringLiteral("ppt一张"), QStringLiteral("题"), {100});
    question(QStringLiteral("ppt"), QStringLiteral("ppt三张"), QStringLiteral("题"), {100, 200, 150});
    RandomPracticeWindow* w = open(QStringLiteral("ppt"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    // The draw order is not fixed here, so one 下一题 is added when the single-picture question was
    // not drawn first.
    if (w->state.question != QStringLiteral("ppt一张")) button(w, "下一题")->click();
    ASSERT_EQ(w->state.question, QStringLiteral("ppt一张"));
    button(w, "参考样式")->click();
    EXPECT_TRUE(button(w, "下一张")->isVisible());
    // With one picture, 下一张 is shown but disabled.
    EXPECT_FALSE(button(w, "下一张")->isEnabled());
    EXPECT_EQ(w->outerHeightTw(), 3480 + 1500 + 600);
    button(w, "下一题")->click();
    ASSERT_EQ(w->state.question, QStringLiteral("ppt三张"));
    // A new question folds the picture area and hides the picture.
    EXPECT_EQ(w->outerHeightTw(), 3660) << "the new question folds the area";
    EXPECT_FALSE(w->ctl(QStringLiteral("Picture1"))->isVisible());
    button(w, "参考样式")->click();
    // The button state is recomputed from the new question's three pictures.
    ASSERT_TRUE(button(w, "下一张")->isEnabled());
    button(w, "下一张")->click();
    // The second picture is 200 pixels, so 3480 + 3000 + 600 = 7080 twips.
    EXPECT_EQ(w->outerHeightTw(), 3480 + 3000 + 600);
}

TEST_F(RandomPracticeTest, AQuestionWithoutPicturesInABankWithSomeShowsOpenQuestion)
{
    emptyBank(QStringLiteral("network"));
    question(QStringLiteral("network"), QStringLiteral("network无图"), QStringLiteral("浏览网页。"));
    question(QStringLiteral("network"), QStringLiteral("network有图"), QStringLiteral("浏览网页。"), {100});
    RandomPracticeWindow* w = open(QStringLiteral("network"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    if (w->state.question != QStringLiteral("network无图")) button(w, "下一题")->click();
    ASSERT_EQ(w->state.question, QStringLiteral("network无图"));
    // Without a picture folder, 参考样式 is hidden and 打开题目 appears in its place with its usual
    // caption. This holds even for a network question that does not ask for the mail client.
    EXPECT_FALSE(button(w, "参考样式")->isVisible());
    EXPECT_TRUE(button(w, "打开题目")->isVisible());
    EXPECT_EQ(button(w, "打开题目")->text(), QStringLiteral("打开题目"));
}

// ---- document and video ---------------------------------------------------------

TEST_F(RandomPracticeTest, OpenQuestionOpensTheWorkingCopyOrTheMailClientAndVideoShowsItsWindow)
{
    threeQuestions(QStringLiteral("word"));
    RandomPracticeWindow* w = open(QStringLiteral("word"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    button(w, "打开题目")->click();
    ASSERT_EQ(desktop.size(), 1);
    // The desktop fake records each request as "<action number>:<path>". The path is the host path
    // of the working copy.
    EXPECT_EQ(desktop[0], QStringLiteral("%1:%2").arg(int(plat::DesktopAction::OpenDocument))
                              .arg(hostPath(bank(QStringLiteral("word")) + QStringLiteral("题目文档/题目.docx"))));
    // With the mail server marked running, the same button starts the mail client minimized
    // instead of opening the document again.
    running << QStringLiteral("CMailServer.exe");
    button(w, "打开题目")->click();
    EXPECT_EQ(desktop.size(), 1);
    EXPECT_EQ(starts.last(), QStringLiteral("Foxmail.exe"));
    EXPECT_EQ(styles.last(), plat::WindowStyle::Minimized);
    // The editor that opened the document comes in front of this topmost
    // window until the student comes back to it.
    EXPECT_FALSE(w->staysOnTopNow());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << "it stays a topmost window";

    // Puts the window back on top, so the drop caused by 操作视频 can be observed.
    w->setTopmost(true);
    ASSERT_TRUE(w->staysOnTopNow());
    button(w, "操作视频")->click();
    auto* video = qobject_cast<forms::Form*>(forms::loaded(QStringLiteral("视频操作窗格")));
    ASSERT_TRUE(video);
    // The video window's title names the drawn question.
    EXPECT_TRUE(video->windowTitle().contains(w->state.question)) << video->windowTitle().toStdString();
    EXPECT_TRUE(w->isVisible());
    // The video window is on top; this window makes way for it and for the
    // page in the browser until the student comes back to it.
    EXPECT_TRUE(video->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->staysOnTopNow());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << "it stays a topmost window";
    ASSERT_TRUE(forms::unload(video));
    w->activateWindow();
    // Activation is asynchronous, so the test waits up to three seconds before checking that the
    // window is on top again.
    ASSERT_TRUE(testing_support::waitFor([&] { return w->isActiveWindow(); }, 3000));
    EXPECT_TRUE(w->staysOnTopNow());
}

// The video window reads the question from the video request: when that
// cannot be written, the student reads why and the video window does not
// open on the request of an earlier question.
TEST_F(RandomPracticeTest, AVideoRequestThatCannotBeWrittenOpensNoVideoWindow)
{
    threeQuestions(QStringLiteral("word"));
    RandomPracticeWindow* w = open(QStringLiteral("word"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    const QString first = w->state.question;
    // The first draw has written the video request for its question.
    ASSERT_EQ(uReadTextLine(common::kVideoRequest, 1).valueOr(QString()), first);
    // Making the bank folder immutable keeps the video request from being written. Systems without
    // immutable folders skip the test.
    testing_support::Immutable pinned(hostPath(QStringLiteral("素材/bk/题库")));
    if (!pinned.ok()) GTEST_SKIP() << "no immutable folders here";
    const QString refused = QStringLiteral("无法写入“") + plat::displayPath(plat::appPath(common::kVideoRequest)) +
                            QStringLiteral("”（没有权限），请联系老师。");
    testing_support::ScriptedMessageBoxes boxes;
    // The failed write is reported in a box but does not stop the draw.
    boxes.expectOk(refused);  // the next question draws on all the same
    button(w, "下一题")->click();
    ASSERT_NE(w->state.question, first);
    boxes.expectOk(refused);
    button(w, "操作视频")->click();
    // 操作视频 fails the same way and opens no video window, so the earlier question's request is
    // never shown.
    EXPECT_EQ(boxes.shown, QStringList({refused, refused}));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("视频操作窗格")));
    EXPECT_TRUE(w->isVisible());
}

// ---- restore ---------------------------------------------------------------------

class RandomRestoreTest : public RandomPracticeTest {
protected:
    RandomPracticeWindow* prepared(const QString& kind, const QString& text = QStringLiteral("题"))
    {
        // One question named "<kind>题" with one picture, drawn by 开始.
        emptyBank(kind);
        question(kind, kind + QStringLiteral("题"), text, {100});
        RandomPracticeWindow* w = open(kind);
        if (!w) return nullptr;
        button(w, "开始")->click();
        // The student's work.
        if (kind != QStringLiteral("windows")) writeBytes(bank(kind) + QStringLiteral("题目文档/题目.") + ext(kind), "edited");
        putOnD(kind == QStringLiteral("windows") ? QStringLiteral("winsys/mine.txt") : QStringLiteral("实训素材/mine.txt"));
        return w;
    }
};

TEST_F(RandomRestoreTest, YesRebuildsTheQuestionOfEachKind)
{
    // Two kinds cover both the document and winsys restore paths.
    for (const char* k : {"word", "windows"}) {
        const QString kind = QString::fromUtf8(k);
        RandomPracticeWindow* w = prepared(kind);
        ASSERT_TRUE(w);
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectRestored();
        button(w, "恢复本题")->click();
        if (kind == QStringLiteral("windows")) {
            EXPECT_TRUE(onD(QStringLiteral("winsys/a.txt")));
            EXPECT_FALSE(onD(QStringLiteral("winsys/mine.txt")));
            // A Windows restore rebuilds winsys and does not create 实训素材.
            EXPECT_FALSE(onD(QStringLiteral("实训素材")));
        } else {
            EXPECT_EQ(document(kind), QByteArray("pristine word题"));
            EXPECT_TRUE(onD(QStringLiteral("实训素材/材料.txt")));
            EXPECT_FALSE(onD(QStringLiteral("实训素材/mine.txt")));
        }
        // After a completed restore, the question's buttons work again.
        for (const char* b : {"恢复本题", "打开题目", "操作视频", "下一题"}) EXPECT_TRUE(button(w, b)->isEnabled()) << b;
        // The restore button's caption returns to 恢复本题.
        EXPECT_EQ(button(w, "恢复本题")->text(), QStringLiteral("恢复本题"));
        forms::resetForTests();
        processEvents();
    }
}

TEST_F(RandomRestoreTest, MissingSourcesRefuseBeforeAnythingIsDeleted)
{
    // Removes first the material folder, then the pristine document. Each must refuse the restore
    // before anything is deleted.
    for (const char* missing : {"素材/word题", "bk/word题.docx"}) {
        RandomPracticeWindow* w = prepared(QStringLiteral("word"));
        ASSERT_TRUE(w);
        const QString source = hostPath(bank(QStringLiteral("word")) + QString::fromUtf8(missing));
        // Checked before the removal, because afterwards the path no longer exists to tell a
        // folder from a file.
        const bool folder = QFileInfo(source).isDir();
        folder ? QDir(source).removeRecursively() : QFile::remove(source);
        const common::Exercise e = w->exercise();
        testing_support::ScriptedMessageBoxes boxes;
        // The message names the missing source taken from the window's own exercise.
        boxes.expectOk(common::restoreMissingMessage({folder ? e.materialFolder() : e.pristineDocument()}));
        button(w, "恢复本题")->click();
        EXPECT_FALSE(boxes.shown.contains(common::msg::kRestored)) << missing;
        // The refusal comes before any deletion, so the edited copy and mine.txt survive.
        EXPECT_EQ(document(QStringLiteral("word")), QByteArray("edited")) << missing;
        EXPECT_TRUE(onD(QStringLiteral("实训素材/mine.txt"))) << missing;
        forms::resetForTests();
        processEvents();
    }
}

TEST_F(RandomRestoreTest, NoChangesNothing)
{
    RandomPracticeWindow* w = prepared(QStringLiteral("excel"));
    ASSERT_TRUE(w);
    testing_support::ScriptedMessageBoxes boxes;
    // Answering No to the question leaves the working copy and D: as the student left them.
    boxes.expectYesNo(common::msg::kAskRestore, false);
    button(w, "恢复本题")->click();
    EXPECT_EQ(document(QStringLiteral("excel")), QByteArray("edited"));
    EXPECT_TRUE(onD(QStringLiteral("实训素材/mine.txt")));
}

TEST_F(RandomRestoreTest, HeldFilesRefuseWithThisWindowsMessages)
{
    struct {
        const char* kind;
        // A value beginning with "题目." is the working copy under 题目文档. Anything else is a path on
        // D:.
        const char* held;  // on D: or, with a "题目." prefix, the working copy
        QString message;
    } cases[] = {{"word", "实训素材/mine.txt", practice::msg::kWorkFilesOpenAtRestore},
                 {"excel", "题目.xlsx", common::msg::kCloseDocument},
                 {"windows", "winsys/mine.txt", common::msg::kCloseOpenWinsysFiles}};
    for (const auto& c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        RandomPracticeWindow* w = prepared(kind);
        ASSERT_TRUE(w);
        const QString held = QString::fromUtf8(c.held);
        testing_support::FileHolder holder(held.startsWith(QStringLiteral("题目."))
                                               ? hostPath(bank(kind) + QStringLiteral("题目文档/") + held)
                                               : drive_ + '/' + held);
        ASSERT_TRUE(holder.holding());
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk(c.message);
        button(w, "恢复本题")->click();
        EXPECT_EQ(boxes.shown.size(), 1) << c.kind;
        // A refused restore keeps the student's file.
        EXPECT_TRUE(onD(kind == QStringLiteral("windows") ? QStringLiteral("winsys/mine.txt") : QStringLiteral("实训素材/mine.txt")));
        forms::resetForTests();
        processEvents();
    }
}

// A file the system keeps from being deleted in the folder a restore clears
// ("D:\实训素材", or "D:\winsys" for a Windows question): named before the
// question, and the folder keeps all the student's files, the document too.
TEST_F(RandomRestoreTest, AnUndeletableFileIsNamedAndTheFolderKeptWhole)
{
    for (const char* k : {"word", "windows"}) {
        const QString kind = QString::fromUtf8(k);
        SCOPED_TRACE(k);
        RandomPracticeWindow* w = prepared(kind);
        ASSERT_TRUE(w);
        const QString folder = kind == QStringLiteral("windows") ? QStringLiteral("winsys/") : QStringLiteral("实训素材/");
        // A file the system will not delete, in the folder the restore would clear.
        putOnD(folder + QStringLiteral("stuck.txt"));
        testing_support::Immutable stuck(drive_ + '/' + folder + QStringLiteral("stuck.txt"));
        // Systems that cannot make a file immutable skip the test.
        if (!stuck.ok()) GTEST_SKIP() << "no immutable files here";
        testing_support::ScriptedMessageBoxes boxes;
        boxes.expectOk();
        button(w, "恢复本题")->click();
        ASSERT_EQ(boxes.shown.size(), 1);
        // Only the first line of the message is fixed. The lines after it list the files that
        // would be left.
        EXPECT_TRUE(boxes.shown[0].startsWith(common::msg::restoreWouldLeaveFiles(QString()).section('\n', 0, 0)))
            << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("stuck.txt"))) << boxes.shown[0].toStdString();
        // Nothing in the folder is deleted: the student's file and the question's material both
        // stay.
        EXPECT_TRUE(onD(folder + QStringLiteral("mine.txt")));
        EXPECT_TRUE(onD(kind == QStringLiteral("windows") ? QStringLiteral("winsys/a.txt") : QStringLiteral("实训素材/材料.txt")));
        if (kind != QStringLiteral("windows")) {
            EXPECT_EQ(document(kind), QByteArray("edited"));
        }
        // Restore stays available after the refusal.
        EXPECT_TRUE(button(w, "恢复本题")->isEnabled());
        forms::resetForTests();
        processEvents();
    }
}

// This window's guard list has no mail-client check: with the practice mail
// client running, a question of every kind is restored, a mail question's
// mailboxes and server included.
TEST_F(RandomRestoreTest, ARunningMailClientNeverBlocksARestore)
{
    for (const char* k : {"word", "excel", "ppt", "windows", "network"}) {
        const QString kind = QString::fromUtf8(k);
        SCOPED_TRACE(k);
        const bool network = kind == QStringLiteral("network");
        RandomPracticeWindow* w = prepared(kind, network ? QStringLiteral("打开邮件管理器。") : QStringLiteral("题"));
        ASSERT_TRUE(w);
        // The mail client is marked running for every kind. A restore must go ahead regardless.
        running << QStringLiteral("Foxmail.exe");
        starts.clear();
        {
            testing_support::ScriptedMessageBoxes boxes;
            boxes.expectRestored();
            button(w, "恢复本题")->click();
        }
        if (kind == QStringLiteral("windows")) {
            EXPECT_TRUE(onD(QStringLiteral("winsys/a.txt")));
            EXPECT_FALSE(onD(QStringLiteral("winsys/mine.txt")));
        } else {
            EXPECT_EQ(document(kind), "pristine " + (kind + QStringLiteral("题")).toUtf8());
            EXPECT_FALSE(onD(QStringLiteral("实训素材/mine.txt")));
        }
        if (network) {
            // Restoring a mail question stops the mail server with its kill tool, starts it again
            // and rebuilds the student's mailbox.
            EXPECT_EQ(starts, (QStringList{QStringLiteral("mail-kill_app.exe"), QStringLiteral("CMailServer.exe")}));
            EXPECT_TRUE(QFileInfo(hostPath(QStringLiteral("素材/bk/soft/Mailserver/cmail/mail/2024001"))).isDir());
        }
        // Clears the running mark, so the next kind starts from the same state.
        running.removeAll(QStringLiteral("Foxmail.exe"));
        forms::resetForTests();
        processEvents();
    }
}

// ---- closing -----------------------------------------------------------------------

struct ReturnRuleCase {
    // A return situation from the shared return-rule helpers, the window expected to be shown,
    // whether servers are stopped, and whether the program ends.
    testing_support::ReturnSituation situation;
    const char* show;
    bool stopServers;
    bool end;
};

class RandomReturnRule : public ::testing::TestWithParam<ReturnRuleCase> {};

TEST_P(RandomReturnRule, PicksTheWindowTheServersAndTheEnd)
{
    const ReturnRuleCase& c = GetParam();
    // The helper is given the expected window and end. Whether the plan stops servers is compared
    // here.
    const auto plan = testing_support::expectReturnPlan<RandomPracticeWindow>(c.situation, c.show, c.end);
    EXPECT_EQ(plan.stopServers, c.stopServers);
}

// Only a network question under 强化训练 stops servers. Under 知识点, or with an empty marker, the kind's
// knowledge-point window is shown. An unknown kind falls back to the platform window, and
// "mission" or "More" with a capital M end with no window.
INSTANTIATE_TEST_SUITE_P(
    Table, RandomReturnRule,
    ::testing::Values(ReturnRuleCase{{"more", "强化训练", "excel"}, "Corvanth实训平台窗格", false, false},
                      ReturnRuleCase{{"more", "强化训练", "windows"}, "Corvanth实训平台窗格", false, false},
                      ReturnRuleCase{{"more", "强化训练", "network"}, "Corvanth实训平台窗格", true, false},
                      ReturnRuleCase{{"more", "知识点", "ppt"}, "ppt知识点窗格", false, false},
                      ReturnRuleCase{{"more", "知识点", "network"}, "network知识点窗格", false, false},
                      ReturnRuleCase{{"more", "", "word"}, "word知识点窗格", false, false},
                      ReturnRuleCase{{"more", "知识点", "bogus"}, "Corvanth实训平台窗格", false, false},
                      ReturnRuleCase{{"mission", "强化训练", "word"}, "", false, true},
                      ReturnRuleCase{{"More", "强化训练", "word"}, "", false, true}));

TEST_F(RandomPracticeTest, ClosingANetworkWindowDeletesItsFoldersAndStopsItsServers)
{
    emptyBank(QStringLiteral("network"));
    question(QStringLiteral("network"), QStringLiteral("network下载"), QStringLiteral("用文件传输协议下载。"));
    RandomPracticeWindow* w = open(QStringLiteral("network"));
    ASSERT_TRUE(w);
    button(w, "开始")->click();
    ASSERT_TRUE(onD(QStringLiteral("PracticalTraining/f.txt")));
    // Both servers are marked running, so the close must stop both.
    running = {QStringLiteral("FTPServer.exe"), QStringLiteral("MyWebServer.exe")};
    starts.clear();
    // Loads the main window and hides it, so the close can be seen to show it again.
    forms::show(common::kMainWindowName);
    forms::hide(common::kMainWindowName);
    EXPECT_TRUE(forms::unload(w));
    // The FTP kill tool runs first, then the web kill tool.
    EXPECT_EQ(starts.mid(0, 2), (QStringList{QStringLiteral("f-kill_app.exe"), QStringLiteral("kill_app.exe")}));
    // The FTP folder still existed when its kill tool ran, so it was stopped before its folder was
    // deleted.
    EXPECT_TRUE(ftpFolderAtKill) << "the FTP server lets go of its folder before it is deleted";
    EXPECT_FALSE(onD(QStringLiteral("PracticalTraining")));
    EXPECT_FALSE(onD(QStringLiteral("实训素材")));
    EXPECT_TRUE(forms::loaded(common::kMainWindowName)->isVisible());
}

TEST_F(RandomPracticeTest, ClosingIsRefusedWhileSomethingIsHeldAndGoesOnAfterwards)
{
    struct {
        const char* kind;
        const char* held;
        QString message;
    } cases[] = {{"word", "实训素材/材料.txt", practice::msg::kWorkFilesOpenAtClose},
                 {"ppt", "题目.pptx", common::msg::kCloseDocument},
                 {"windows", "winsys/a.txt", common::msg::kCloseOpenWinsysFiles}};
    for (const auto& c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        threeQuestions(kind);
        RandomPracticeWindow* w = open(kind);
        ASSERT_TRUE(w);
        button(w, "开始")->click();
        const QString held = QString::fromUtf8(c.held);
        const QString heldPath = held.startsWith(QStringLiteral("题目.")) ? hostPath(bank(kind) + QStringLiteral("题目文档/") + held)
                                                                          : drive_ + '/' + held;
        {
            testing_support::FileHolder holder(heldPath);
            ASSERT_TRUE(holder.holding());
            testing_support::ScriptedMessageBoxes boxes;
            boxes.expectOk(c.message);
            // A refused close keeps the window loaded and deletes nothing, the held file included.
            EXPECT_FALSE(forms::unload(w)) << c.kind;
            EXPECT_TRUE(QFileInfo::exists(heldPath)) << c.kind;
        }
        // Once the holder is released at the end of the scope, the same close succeeds and removes
        // the working folder.
        EXPECT_TRUE(forms::unload(w)) << c.kind;
        EXPECT_FALSE(onD(QStringLiteral("实训素材")));
        EXPECT_FALSE(onD(QStringLiteral("winsys")) && kind == QStringLiteral("windows"));
        // A successful close loads the main window.
        EXPECT_TRUE(forms::isLoaded(common::kMainWindowName)) << c.kind;
        forms::resetForTests();
        processEvents();
    }
}

// ---- file-manager windows, on a private X server ------------------------------

using RandomExplorerTest = testing_support::WithPrivateX<RandomPracticeTest>;

TEST_F(RandomExplorerTest, AWinsysWindowStopsAWindowsQuestionButNoOtherKindWithoutAWorkingFolder)
{
    // A file-manager window titled winsys on the private X server. It counts as open only for a
    // Windows question.
    testing_support::ClassedWindow winsys(x_->name(), "Nautilus", QStringLiteral("winsys"));
    ASSERT_TRUE(winsys.ok());
    putOnD(QStringLiteral("winsys/earlier.txt"));
    for (const char* k : {"word", "windows"}) {
        const QString kind = QString::fromUtf8(k);
        threeQuestions(kind);
        RandomPracticeWindow* w = open(kind);
        ASSERT_TRUE(w);
        testing_support::ScriptedMessageBoxes boxes;
        const bool windows = kind == QStringLiteral("windows");
        // A Windows question is refused while a winsys window is open. A Word question prepares,
        // because winsys is not its folder.
        if (windows) boxes.expectOk(practice::msg::kWinsysWindowOpen);
        button(w, "开始")->click();
        EXPECT_EQ(w->state.prepared, !windows) << k;
        // Neither kind deletes the winsys leftover: Windows was refused, and Word does not touch
        // winsys.
        EXPECT_TRUE(onD(QStringLiteral("winsys/earlier.txt"))) << k;
        forms::resetForTests();
        processEvents();
    }
}

// ---- the demo tree --------------------------------------------------------------------

// The demo banks of every kind as well.
class RandomDemoBankTest : public RandomPracticeTest {
protected:
    // Adds the full demo operation banks to what is copied, so real questions are drawn.
    RandomDemoBankTest() { demoParts_ << QStringLiteral("素材/bk/题库/操作题"); }
};

TEST_F(RandomDemoBankTest, TheDemoBankOfEveryKindHasQuestionsToDraw)
{
    for (const char* k : {"windows", "word", "excel", "ppt", "network"}) {
        const QString kind = QString::fromUtf8(k);
        const QDir dir(hostPath(bank(kind)));
        // Questions are the bank's documents of the kind. Their names without the extension are
        // matched with texts, material and pictures.
        const QStringList names = QDir(dir.filePath(QStringLiteral("bk"))).entryList({QStringLiteral("*.") + ext(kind)}, QDir::Files, QDir::Name)
                                      .replaceInStrings(QStringLiteral(".") + ext(kind), QString());
        EXPECT_GE(names.size(), 3) << k;
        QStringList texts;
        for (const QString& n : names) {
            SCOPED_TRACE((kind + '/' + n).toStdString());
            const QString textRel = (kind == QStringLiteral("network") ? QStringLiteral("题目内容/框架/") : QStringLiteral("题目内容/")) + n + QStringLiteral(".txt");
            // Demo texts are read in code page 936 and must be readable.
            const auto lines = plat::readLines936(hostPath(bank(kind) + textRel));
            ASSERT_TRUE(lines.ok());
            texts << lines->join('\n');
            EXPECT_TRUE(dir.exists(QStringLiteral("素材/") + n));
            // Windows material must carry a winsys folder, since preparation copies it to
            // D:\winsys.
            if (kind == QStringLiteral("windows")) { EXPECT_TRUE(dir.exists(QStringLiteral("素材/") + n + QStringLiteral("/winsys"))); }
            EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("样图/") + n)).entryList({QStringLiteral("*.jpg")}).isEmpty());
        }
        // The network demo bank needs an FTP question, a mail question and one asking for neither,
        // so all three server paths are reachable.
        if (kind == QStringLiteral("network")) {
            EXPECT_FALSE(texts.filter(QStringLiteral("文件传输协议")).isEmpty());
            EXPECT_FALSE(texts.filter(QStringLiteral("邮件管理器")).isEmpty());
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
                return !t.contains(QStringLiteral("文件传输协议")) && !t.contains(QStringLiteral("邮件管理器"));
            }));
        }
    }
}

TEST_F(RandomDemoBankTest, EveryKindRunsOnTheDemoTree)
{
    for (const char* k : {"windows", "word", "excel", "ppt", "network"}) {
        const QString kind = QString::fromUtf8(k);
        RandomPracticeWindow* w = open(kind);
        ASSERT_TRUE(w);
        testing_support::ScriptedMessageBoxes boxes;
        // Every kind must start, draw the next question and restore without an unexpected box.
        button(w, "开始")->click();
        button(w, "下一题")->click();
        EXPECT_TRUE(boxes.shown.isEmpty()) << k << ": " << boxes.shown.join(',').toStdString();
        EXPECT_TRUE(w->state.prepared) << k;
        EXPECT_FALSE(shownText(w).isEmpty()) << k;
        boxes.expectRestored();
        button(w, "恢复本题")->click();
        // A close after the restore must succeed and remove both working folders from D:.
        EXPECT_TRUE(forms::unload(w)) << k;
        EXPECT_FALSE(onD(QStringLiteral("实训素材")));
        EXPECT_FALSE(onD(QStringLiteral("winsys")));
        // Marks every server stopped, so the next kind starts from a clean process list.
        running.clear();
        forms::resetForTests();
        processEvents();
    }
}

}  // namespace
