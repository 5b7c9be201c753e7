// 理论题随机练习窗格: batches of six distinct questions, their display, the
// reference answers and the next batch.
#include "common/draw.h"
#include "common/messages.h"
#include "forms/runtime.h"
#include "forms/twips.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"
#include "theory/messages.h"
#include "theory/randomtheory.h"
#include "theory_support.h"

#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <gtest/gtest.h>

using testing_support::gbk;
using theory::RandomTheoryWindow;
using theory_test::click;

namespace {

const QString kRandomWindow = QString::fromUtf8(RandomTheoryWindow::kName);
// Bank folder relative to the program folder; the trailing slash lets a file name be appended
// directly.
const QString kBank = QStringLiteral("素材/bk/题库/理论题/");
// Folder that each drawn batch is copied into, as 1.txt to 6.txt by batch position, as
// expectBatchIsCopied checks.
const QString kBatch = QStringLiteral("素材/bk/理论题随机抽题测试/理论题/");

// Tests reach the opened window as w and its current batch as w->state.drawn. Message boxes are
// scripted through boxes, registered before the click that raises them, and draws and listing
// faults are steered through hooks_.
class RandomTheoryTest : public theory_test::TheoryWindowTest<RandomTheoryWindow> {
protected:
    // The theory bank and the folder of the batch copies.
    RandomTheoryTest() : TheoryWindowTest({QStringLiteral("素材/bk/题库/理论题"), QStringLiteral("素材/bk/理论题随机抽题测试")}) {}
    // Replaces the bank by `count` questions whose reference answer names them.
    void smallBank(int count, const QStringList& strays = {})
    {
        // The bank is emptied first, so that only the files written here, strays included, remain
        // in it.
        QDir(hostPath(kBank)).removeRecursively();
        // Each question has seven code page 936 lines with CR LF: stem, four options, a label
        // line, and "答N" as the reference answer, so question n's reference is 答n.
        for (int i = 1; i <= count; ++i)
            writeBytes(kBank + QStringLiteral("%1.txt").arg(i),
                       gbk(QStringLiteral("第%1题题干\r\nA．甲\r\nB．乙\r\nC．丙\r\nD．丁\r\n参考答案：\r\n答%1\r\n").arg(i)));
        // Strays also have seven lines, but their names must keep them from counting as questions.
        for (const QString& s : strays) writeBytes(kBank + s, "stray\r\nA\r\nB\r\nC\r\nD\r\n\r\nX\r\n");
    }
    // Caption of a named control, read through forms::caption.
    QString text(const QString& name) const { return forms::caption(w->ctl(name)); }
    bool shown(const QString& name) const { return w->ctl(name)->isVisible(); }
    // Fills all six answer boxes, because submission refuses while any box is empty.
    void answerAll(const QString& s = QStringLiteral("A"))
    {
        for (int k = 1; k <= 6; ++k) w->ctl<QLineEdit>(QStringLiteral("第%1题答案").arg(k))->setText(s);
    }
    // For each of the six drawn names: no name repeats, and batch file k+1 holds exactly the bytes
    // of bank file drawn[k]. The copy is therefore named by its batch position, not by its bank
    // number.
    void expectBatchIsCopied() const
    {
        QSet<QString> seen;
        for (int k = 0; k < 6; ++k) {
            const QString n = w->state.drawn[k];
            EXPECT_FALSE(seen.contains(n)) << "twice: " << n.toStdString();
            seen.insert(n);
            EXPECT_EQ(bytes(kBatch + QStringLiteral("%1.txt").arg(k + 1)), bytes(kBank + n + QStringLiteral(".txt")));
        }
    }
};

TEST_F(RandomTheoryTest, LoadDrawsSixDistinctQuestionsAndCopiesThem)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("强化训练_基础知识               当前用户信息：【2024001张三】"));
    // Each drawn name lies from 1 to 35 and is plain decimal with no leading zero; 35 is also the
    // first draw when the hook picks the last index.
    for (const QString& n : w->state.drawn) {
        EXPECT_GE(n.toInt(), 1);
        EXPECT_LE(n.toInt(), 35);
        EXPECT_EQ(n, QString::number(n.toInt()));  // plain decimal text
    }
    expectBatchIsCopied();
    // Before submission only the submit button shows; the reference answers and the next-batch
    // button appear after it.
    EXPECT_TRUE(shown(QStringLiteral("提交答案")));
    EXPECT_FALSE(shown(QStringLiteral("参考答案")));
    EXPECT_FALSE(shown(QStringLiteral("换一批")));
    // No question text is shown until a question button is clicked.
    EXPECT_EQ(text(QStringLiteral("题目内容")), QString());
    // Layout check: the list of controls outside their frame must be empty, and it is printed when
    // it is not.
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
}

TEST_F(RandomTheoryTest, AQuestionButtonShowsItsCopyWithTheTighterStacking)
{
    hooks_.random([](std::uint32_t) { return 0u; });  // draws 1 to 6
    open();
    // With the hook returning 0 for every bound, the six draws come out in ascending order, and
    // none repeats.
    EXPECT_EQ(w->state.drawn, (QStringList{"1", "2", "3", "4", "5", "6"}));
    click(w, QStringLiteral("第3题"));
    const auto lines = plat::readLines936(hostPath(kBank + QStringLiteral("3.txt")));
    ASSERT_TRUE(lines && lines->size() >= 7);
    // The index caption shows the batch position in full-width parentheses.
    EXPECT_EQ(text(QStringLiteral("题序")), QStringLiteral("（3）"));
    EXPECT_EQ(text(QStringLiteral("题目内容")), lines->at(0));
    EXPECT_EQ(text(QStringLiteral("选项A")), lines->at(1));
    EXPECT_EQ(text(QStringLiteral("选项D")), lines->at(4));
    QWidget* stem = w->ctl(QStringLiteral("题目内容"));
    // The stem's top is fixed at 240 twips, snapped to the layout grid.
    EXPECT_EQ(forms::topTw(stem), theory_test::snapped(240));
    // Option A sits 100 twips below the stem's bottom, and each further option 400 twips lower.
    // For example, a stem at 240 with height 600 puts A at 940 and D at 940 + 1200 = 2140.
    const int topA = forms::topTw(stem) + forms::heightTw(stem) + 100;
    EXPECT_EQ(forms::topTw(w->ctl(QStringLiteral("选项A"))), theory_test::snapped(topA));
    EXPECT_EQ(forms::topTw(w->ctl(QStringLiteral("选项D"))), theory_test::snapped(topA + 3 * 400));
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
}

TEST_F(RandomTheoryTest, ReferenceAnswersNeedAllSixAnswers)
{
    smallBank(6);
    open();
    answerAll();
    // Emptying one box makes submission raise kAnswerAll and leave the reference answers hidden.
    w->ctl<QLineEdit>(QStringLiteral("第4题答案"))->clear();
    boxes.expectOk(theory::msg::kAnswerAll);
    click(w, QStringLiteral("提交答案"));
    EXPECT_FALSE(shown(QStringLiteral("参考答案")));

    w->ctl<QLineEdit>(QStringLiteral("第4题答案"))->setText(QStringLiteral(" "));  // a blank is an answer
    click(w, QStringLiteral("提交答案"));
    // Once accepted, submit hides and the reference panel and next-batch button appear.
    EXPECT_FALSE(shown(QStringLiteral("提交答案")));
    EXPECT_TRUE(shown(QStringLiteral("参考答案")));
    EXPECT_TRUE(shown(QStringLiteral("换一批")));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(shown(QStringLiteral("参考答案%1").arg(k)));
        EXPECT_EQ(text(QStringLiteral("参考答案%1").arg(k)), QStringLiteral("答") + w->state.drawn[k - 1]);
    }
    EXPECT_TRUE(theory_test::controlsOutsideTheirFrame(w).isEmpty()) << theory_test::controlsOutsideTheirFrame(w).join(' ').toStdString();
}

TEST_F(RandomTheoryTest, NextBatchClearsEverythingAndDrawsAgain)
{
    open();
    click(w, QStringLiteral("第1题"));
    answerAll();
    click(w, QStringLiteral("提交答案"));
    // A hook returning bound - 1 picks the highest remaining number, so the new batch starts with
    // 35.
    hooks_.random([](std::uint32_t bound) { return bound - 1; });
    click(w, QStringLiteral("换一批"));
    EXPECT_EQ(w->state.drawn[0], QStringLiteral("35"));
    expectBatchIsCopied();
    EXPECT_FALSE(shown(QStringLiteral("换一批")));
    EXPECT_TRUE(shown(QStringLiteral("提交答案")));
    EXPECT_FALSE(shown(QStringLiteral("参考答案")));
    // The next batch clears the shown question, its index, all six answers and all six references.
    EXPECT_EQ(text(QStringLiteral("题目内容")), QString());
    EXPECT_EQ(text(QStringLiteral("题序")), QString());
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(text(QStringLiteral("第%1题答案").arg(k)), QString());
        EXPECT_EQ(text(QStringLiteral("参考答案%1").arg(k)), QString());
    }
}

TEST_F(RandomTheoryTest, ANextBatchThatCannotBeDrawnKeepsItsButtonForAnotherTry)
{
    open();
    answerAll();
    click(w, QStringLiteral("提交答案"));
    // The bank is shrunk to five after submission, so the next batch cannot draw six and
    // smallBankMessage(5, 6) is shown.
    smallBank(5);
    boxes.expectOk(common::smallBankMessage(5, 6));
    click(w, QStringLiteral("换一批"));
    // A failed draw leaves six empty names rather than keeping the previous batch.
    EXPECT_EQ(w->state.drawn, QStringList(6, QString()));
    EXPECT_TRUE(shown(QStringLiteral("换一批")));

    // With six questions back in the bank, the same button draws a full batch.
    smallBank(6);
    click(w, QStringLiteral("换一批"));
    expectBatchIsCopied();
    EXPECT_FALSE(shown(QStringLiteral("换一批")));
}

// A bank whose listing breaks off (a disk taken out) is named with the
// cause; no batch is drawn from the part that was read.
TEST_F(RandomTheoryTest, ABankWhoseListingBreaksOffIsNamedAndNothingIsDrawnFromIt)
{
    open();
    answerAll();
    click(w, QStringLiteral("提交答案"));
    // The listing hook makes the bank's directory listing fail with EIO.
    hooks_.listingFault([] { return EIO; });
    // The message names the bank in display form, followed by the cause text for EIO.
    boxes.expectOk(common::msg::folderNotListed(plat::displayPath(plat::appPath(theory::kTheoryBank)) +
                                                QStringLiteral("（读写错误（磁盘可能已被拔出或已损坏））")));
    click(w, QStringLiteral("换一批"));
    // The hook is cleared before the retry, so the second click can list the bank and draw.
    hooks_.listingFault(nullptr);
    EXPECT_EQ(w->state.drawn, QStringList(6, QString()));
    EXPECT_TRUE(shown(QStringLiteral("换一批")));
    click(w, QStringLiteral("换一批"));
    expectBatchIsCopied();
}

TEST_F(RandomTheoryTest, ABankOfSixGivesAllSixAndStraysAreNoQuestions)
{
    // 说明.doc, 07.txt with its leading zero, and 8.bak are not questions. A bank of six therefore
    // gives exactly 1 to 6 in some order on every draw.
    smallBank(6, {QStringLiteral("说明.doc"), QStringLiteral("07.txt"), QStringLiteral("8.bak")});
    open();
    // Twenty rounds with the unscripted generator; each round submits first, because the
    // next-batch button is hidden until then.
    for (int round = 0; round < 20; ++round) {
        QStringList sorted = w->state.drawn;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (QStringList{"1", "2", "3", "4", "5", "6"}));
        answerAll();
        click(w, QStringLiteral("提交答案"));
        click(w, QStringLiteral("换一批"));
    }
}

TEST_F(RandomTheoryTest, ABankTooSmallIsRefusedAndNoOldQuestionPassesForNew)
{
    // readme.txt does not count, so the bank holds five questions, one short of a batch.
    smallBank(5, {QStringLiteral("readme.txt")});
    // A leftover batch file from an earlier batch must not be shown as a question of the refused
    // one.
    writeBytes(kBatch + QStringLiteral("1.txt"), "old\r\nA\r\nB\r\nC\r\nD\r\n\r\nOLD\r\n");
    boxes.expectOk(common::smallBankMessage(5, 6));
    open();
    // The window still opens after the refusal.
    ASSERT_NE(w, nullptr);
    // Without a batch, a question button raises kNoBatch instead of showing the old copy, and so
    // does submit.
    boxes.expectOk(theory::msg::kNoBatch);
    click(w, QStringLiteral("第1题"));
    EXPECT_EQ(text(QStringLiteral("题目内容")), QString());
    answerAll();
    boxes.expectOk(theory::msg::kNoBatch);
    click(w, QStringLiteral("提交答案"));
    EXPECT_FALSE(shown(QStringLiteral("参考答案")));
}

TEST_F(RandomTheoryTest, AShortQuestionIsReportedUnderItsBankNameWithAnEmptyReferenceAndClearedOptions)
{
    smallBank(6);
    // Bank file 2 is cut to two lines, stem and option A, short of the five a choice question
    // needs.
    writeBytes(kBank + QStringLiteral("2.txt"), gbk(QStringLiteral("短题\r\nA．甲\r\n")));
    hooks_.random([](std::uint32_t bound) { return bound - 1; });  // bank 2 is not drawn second
    open();
    // k is the 1-based batch position of bank question 2; all six are drawn, so indexOf finds it.
    const int k = static_cast<int>(w->state.drawn.indexOf(QStringLiteral("2"))) + 1;
    ASSERT_NE(k, 2) << "the batch copy would carry the bank file's name";
    // A sound question is clicked first, with no box registered, so it must raise none.
    const int other = k == 1 ? 2 : 1;
    click(w, QStringLiteral("第%1题").arg(other));
    // The teacher finds the broken file in the bank, not in the batch folder.
    boxes.expectOk(common::msg::choiceFileShort(QStringLiteral("素材\\bk\\题库\\理论题\\2.txt"), 5, 2));
    click(w, QStringLiteral("第%1题").arg(k));
    // The short question still shows its stem, and the options it lacks are cleared.
    EXPECT_EQ(text(QStringLiteral("题目内容")), QStringLiteral("短题"));
    EXPECT_EQ(text(QStringLiteral("选项B")), QString());
    answerAll();
    click(w, QStringLiteral("提交答案"));
    // Its reference answer stays empty, because the file has no seventh line.
    EXPECT_EQ(text(QStringLiteral("参考答案%1").arg(k)), QString());
}

// Only lower-case ".txt" names whose stem is a positive decimal without a leading zero count,
// returned in numeric order. Here 10 and 2 give {2, 10}, while 02, 1.TXT, 说明, 3.doc, 4.txt.bak and
// 0.txt are all dropped.
TEST(QuestionNumbers, OnlyNumberedTextFilesAreQuestions)
{
    EXPECT_EQ(theory::questionNumbers({QStringLiteral("10.txt"), QStringLiteral("2.txt"), QStringLiteral("02.txt"),
                                       QStringLiteral("1.TXT"), QStringLiteral("说明.txt"), QStringLiteral("3.doc"),
                                       QStringLiteral("4.txt.bak"), QStringLiteral("0.txt")}),
              (QList<int>{2, 10}));
}

}  // namespace
