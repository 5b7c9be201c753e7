/*
 * Random theory practice: each batch draws six distinct numbered question files from the theory
 * bank and copies them as 1.txt to 6.txt into the batch folder. state.drawn holds the bank number
 * for each position, and an empty entry means no usable batch, which showQuestion and submit check
 * before reading any copy. A failed draw clears every entry and keeps 换一批 visible so the student
 * can retry. Submitting fills the reference boxes from the copies and switches the window from
 * answering to reviewing. On unload the call marker decides which window is shown next.
 */
#include "theory/randomtheory.h"

#include "common/choicequestion.h"
#include "common/draw.h"
#include "common/handover.h"
#include "common/messages.h"
#include "common/navigation.h"
#include "forms/runtime.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/result.h"
#include "platform/textfile.h"
#include "theory/messages.h"
#include "theory/moduledrill.h"
#include "theory/randomtheory_design.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

namespace theory {

namespace fs = plat::fs;

namespace {

// Control names for position k, such as "第3题答案" and "参考答案3".
QString answerBox(int k) { return QStringLiteral("第%1题答案").arg(k); }
QString referenceBox(int k) { return QStringLiteral("参考答案%1").arg(k); }

}  // namespace

// Up to nine digits with no leading zero, so toInt never overflows. For {"10.txt", "3.txt",
// "03.txt", "a.txt"} the result is [3, 10]: "03" and "a" fail the pattern, and the sort is
// numeric, so 10 comes after 3.
QList<int> questionNumbers(const QStringList& fileNames)
{
    static const QRegularExpression question(QStringLiteral("^([1-9][0-9]{0,8})\\.txt$"));
    QList<int> out;
    for (const QString& name : fileNames) {
        const auto m = question.match(name);
        if (m.hasMatch()) out << m.captured(1).toInt();
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Wires the six question buttons to showQuestion and centres each answer box; reference boxes are
// read-only, so only the student's answers can be typed.
RandomTheoryWindow::RandomTheoryWindow() : forms::Form(kRandomTheorySpec, randomTheoryDesign())
{
    for (int n = 1; n <= kBatchSize; ++n) {
        onClick(QStringLiteral("第%1题").arg(n), [this, n] { showQuestion(n); });
        ctl<QLineEdit>(answerBox(n))->setAlignment(Qt::AlignCenter);
        auto* ref = ctl<QLineEdit>(referenceBox(n));
        ref->setAlignment(Qt::AlignCenter);
        ref->setReadOnly(true);
    }
    onClick(QStringLiteral("提交答案"), [this] { submit(); });
    onClick(QStringLiteral("换一批"), [this] { nextBatch(); });
}

QString RandomTheoryWindow::batchCopy(int k) const
{
    // For k = 2 this is the app-relative batch folder plus "\2.txt".
    return plat::appPath(kBatchFolder + QStringLiteral("\\%1.txt").arg(k));
}

void RandomTheoryWindow::onLoad()
{
    // The student key is the identity file's first line, and it goes into the window caption.
    common::readLineInto(state.学号, common::kIdentityFile, 1);
    setCaption(common::userInfoCaption(QStringLiteral("强化训练_基础知识"), state.学号));
    clearAll();
    // A failed draw is not fatal here: drawn stays empty, so each question button reports that no
    // batch exists.
    plat::ignoreFailure(drawBatch(), "the student was told; each question then says that no batch was drawn");
    answeringState();
}

void RandomTheoryWindow::nextBatch()
{
    clearAll();
    // A batch that could not be drawn was named to the student; 换一批 stays
    // so that the student can try again.
    if (drawBatch()) ctl(QStringLiteral("换一批"))->hide();
    answeringState();
}

void RandomTheoryWindow::clearAll()
{
    for (const char* name : {"题序", "题目内容", "选项A", "选项B", "选项C", "选项D"})
        forms::setCaption(ctl(QString::fromUtf8(name)), QString());
    for (int k = 1; k <= kBatchSize; ++k) {
        forms::setCaption(ctl(answerBox(k)), QString());
        forms::setCaption(ctl(referenceBox(k)), QString());
    }
}

void RandomTheoryWindow::answeringState()
{
    ctl(QStringLiteral("提交答案"))->show();
    ctl(QStringLiteral("参考答案"))->hide();
    for (int k = 1; k <= kBatchSize; ++k) ctl(referenceBox(k))->hide();
}

bool RandomTheoryWindow::drawBatch()
{
    // A batch is drawn from the whole bank only, never from half a listing.
    const fs::Listing bank = fs::listFiles(plat::appPath(kTheoryBank), QStringLiteral("*"));
    if (!bank.complete()) {
        msgOk(common::msg::folderNotListed(bank.status.describe()), this);
        // Cleared so that a refused draw leaves no numbers from an earlier batch.
        state.drawn = QStringList(kBatchSize, QString());
        return false;
    }
    state.bankFiles = bank.names;
    // Only the numbered question files take part; anything else in the bank
    // folder is not a question.
    const QList<int> numbers = questionNumbers(state.bankFiles);
    const QList<int> picks = common::uDrawDistinctNumbers(static_cast<int>(numbers.size()), kBatchSize, this);
    state.drawn = QStringList(kBatchSize, QString());
    // An empty result means nothing was drawn; drawn was already cleared, so the window stays
    // without a batch.
    if (picks.isEmpty()) return false;
    // Picks are 1-based positions into the sorted numbers: with numbers [3, 10, 12], pick 2 gives
    // "10".
    for (int k = 0; k < kBatchSize; ++k) state.drawn[k] = QString::number(numbers[picks[k] - 1]);
    QStringList failed;
    for (int k = 1; k <= kBatchSize; ++k) {
        const QString source = plat::appPath(kTheoryBank + QStringLiteral("\\") + state.drawn[k - 1] + QStringLiteral(".txt"));
        if (!fs::ok(fs::copyFile(source, batchCopy(k)))) {
            // No copy of an earlier batch may pass for this one; the batch
            // is refused either way.
            fs::ignoreFailure(fs::deleteFile(batchCopy(k)), "batch refused; a stale copy is never shown");
            failed << QString::number(k);
        }
    }
    // One failed copy refuses the whole batch. The failing positions are named to the student, and
    // drawn is cleared so no partial batch can be shown or submitted.
    if (!failed.isEmpty()) {
        msgOk(msg::batchNotCopied(failed), this);
        state.drawn = QStringList(kBatchSize, QString());
        return false;
    }
    return true;
}

void RandomTheoryWindow::showQuestion(int n)
{
    if (state.drawn[n - 1].isEmpty()) {
        msgOk(msg::kNoBatch, this);
        return;
    }
    common::ChoiceLabels choice{ctl(QStringLiteral("题目内容")),
                                {ctl(QStringLiteral("选项A")), ctl(QStringLiteral("选项B")), ctl(QStringLiteral("选项C")),
                                 ctl(QStringLiteral("选项D"))}};
    // A broken question is reported under its bank file's name, which the
    // teacher can find, not under the batch copy's.
    const plat::Result<> shown = common::uShowChoiceQuestion(batchCopy(n), choice, {.gap = 100, .step = 400},
                                                             plat::appPath(kTheoryBank + QStringLiteral("\\") + state.drawn[n - 1] +
                                                                           QStringLiteral(".txt")));
    // The position label is updated even when the question could not be shown.
    forms::setCaption(ctl(QStringLiteral("题序")), QStringLiteral("（%1）").arg(n));
    if (!shown) msgOk(shown.error(), this);
}

bool RandomTheoryWindow::uCheckAllAnswered()
{
    // Only an empty box is unanswered: a blank is an answer.
    for (int k = 1; k <= kBatchSize; ++k) {
        if (forms::caption(ctl(answerBox(k))).isEmpty()) {
            msgOk(msg::kAnswerAll, this);
            return false;
        }
    }
    return true;
}

void RandomTheoryWindow::submit()
{
    // The answers are checked first, so an incomplete card is reported even when there is no
    // batch.
    if (!uCheckAllAnswered()) return;
    // Any empty position means the batch was not drawn completely, so no reference answers are
    // read.
    if (state.drawn.contains(QString())) {
        msgOk(msg::kNoBatch, this);
        return;
    }
    for (int k = 1; k <= kBatchSize; ++k)
        forms::setCaption(ctl(referenceBox(k)), common::readChoiceLine(batchCopy(k), common::kReferenceAnswerLine));
    ctl(QStringLiteral("提交答案"))->hide();
    ctl(QStringLiteral("参考答案"))->show();
    for (int k = 1; k <= kBatchSize; ++k) ctl(referenceBox(k))->show();
    // Once the answers are shown, 换一批 offers a new batch.
    ctl(QStringLiteral("换一批"))->show();
}

void RandomTheoryWindow::onUnload(bool&)
{
    // Goes back to the main window when the marker file's last line is "强化训练"; otherwise it shows
    // the module drill window.
    const bool fromMain = uReadLastLine(common::kCallMarkerFile) == QStringLiteral("强化训练");
    forms::show(fromMain ? common::kMainWindowName : QString::fromUtf8(ModuleDrillWindow::kName));
}

}  // namespace theory
