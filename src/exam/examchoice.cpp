// The choice page: ten questions of the paper copy, one answer box each.
// The answers are written to "answer.txt" whenever a box changes and when
// the page or the window is left, each time the whole file replaced at once:
// line N the answer to question N, then one empty line.
#include "common/answerfile.h"
#include "common/answertext.h"
#include "common/choicequestion.h"
#include "exam/examwindow.h"
#include "exam/messages.h"
#include "exam/examwindow_design.h"
#include "forms/design.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/result.h"
#include "platform/textfile.h"

#include <QLineEdit>

namespace exam {

void ExamWindow::openChoicePage()
{
    QWidget* page = ctl("选择题区");
    showPanel("选择题区");
    forms::moveTw(page, 30, -120);
    setOuterSizeTw(forms::widthTw(page) + kPanelWidthMargin, forms::heightTw(page) + kPanelHeightMargin);
    setCaption(QStringLiteral("【") + state.学生信息 + QStringLiteral("】正在答题"));
    for (const char* l : {"选择题题目内容", "A", "B", "C", "D"}) forms::setCaption(ctl(QString::fromUtf8(l)), QString());

    // Line N to box N; a shorter file leaves the later boxes as they are. A
    // file that cannot be read as answers is kept aside, never written over,
    // and the boxes start empty.
    const common::AnswerFileLoad load = common::loadAnswerFile(plat::appPath(kAnswerFile));
    state.loadingAnswers = true;
    if (!load.notice.isEmpty())
        for (int n = 1; n <= kChoiceCount; ++n) ctl<QLineEdit>(answerBox(n))->clear();
    for (int n = 1; n <= kChoiceCount && n <= load.lines.size(); ++n)
        ctl<QLineEdit>(answerBox(n))->setText(load.lines.at(n - 1));
    state.loadingAnswers = false;
    for (int n = 1; n <= kChoiceCount; ++n) state.lastAnswers[n - 1] = ctl<QLineEdit>(answerBox(n))->text();
    state.answersLoaded = load.writable;
    if (!load.notice.isEmpty()) msgOk(load.notice, this);
}

void ExamWindow::showChoice(int n)
{
    const common::ChoiceLabels labels{ctl("选择题题目内容"), {ctl("A"), ctl("B"), ctl("C"), ctl("D")}};
    const QString path = plat::appPath(kPaperCopy + QStringLiteral("\\选择题\\%1.txt").arg(n));
    common::ChoiceLayout layout;
    layout.gap = 100;
    layout.step = 400;
    plat::ignoreFailure(common::uShowChoiceQuestion(path, labels, layout),
                        "a short question shows what it has; one that gives nothing is named below");
    // A question that gives nothing is named as the paper's copy with what
    // is wrong with it, and with the bank's file it was copied from, which
    // the teacher compares it with.
    const plat::ReadResult copy = plat::readTextFile(path, plat::TextKind::Content, plat::EmptyFile::Refused);
    if (!copy.ok()) {
        const QString bankFile =
            plat::appPath(kBank + QStringLiteral("\\") + state.试卷号 + QStringLiteral("\\选择题\\%1.txt").arg(n));
        msgOk(msg::choiceQuestionUnreadable(copy.reason(), plat::shownFileName(bankFile)), this);
    }
}

void ExamWindow::leaveChoicePage()
{
    // Unsaved answers stay in their boxes and are written with the next change.
    plat::ignoreFailure(saveAnswers(), "the student was told; the boxes keep the answers");
    showTypes();
}

void ExamWindow::answerChanged(int n)
{
    if (state.loadingAnswers || !state.answersLoaded) return;
    auto* box = ctl<QLineEdit>(answerBox(n));
    // A box holds one line of the file: pasted text keeps its first line
    // only, or it would move every later answer to the wrong question; the
    // box shows what the file keeps.
    if (const QString kept = common::oneLineAnswer(box->text(), common::ExtraLines::Dropped); kept != box->text()) {
        state.loadingAnswers = true;
        box->setText(kept);
        state.loadingAnswers = false;
    }
    if (!plat::fitsCodePage936(box->text())) {
        // The file holds code page 936 text only: the edit is taken back.
        const QString typed = box->text();
        state.loadingAnswers = true;
        box->setText(state.lastAnswers[n - 1]);
        state.loadingAnswers = false;
        msgOk(msg::unsavableCharacter(typed), this);
        return;
    }
    state.lastAnswers[n - 1] = box->text();
    plat::ignoreFailure(saveAnswers(), "the student was told; the boxes keep the answers");
}

bool ExamWindow::writeAnswers()
{
    if (!state.answersLoaded) return true;  // the boxes never held this paper's answers
    QString text;
    for (int n = 1; n <= kChoiceCount; ++n)
        text += common::oneLineAnswer(ctl<QLineEdit>(answerBox(n))->text(), common::ExtraLines::Dropped) + QStringLiteral("\r\n");
    // writeText936 adds the final CR LF: one more empty line.
    return plat::writeText936(plat::appPath(kAnswerFile), text).ok();
}

bool ExamWindow::saveAnswers()
{
    if (writeAnswers()) return true;
    msgOk(msg::answersNotSaved(plat::displayPath(plat::appPath(kAnswerFile))), this);
    return false;
}

}  // namespace exam
