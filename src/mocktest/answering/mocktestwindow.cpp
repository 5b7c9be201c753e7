/*
 * Runs the mock test window: the student picks a level, the paper is made, then the student pages
 * through choice questions and operation questions slot by slot. A level click checks probe
 * leftovers and the bank's sources before anything changes. It then draws and copies the paper
 * step by step while a notice covers the window, and a one-second timer paces a progress bar whose
 * last step reports what failed. The page buttons set state.操作题题型, 扩展名 and 素材文件夹, which the slot
 * buttons, 打开题目 and 考生文件夹 then read, so a page must be shown before its slots. Closing asks twice,
 * runs the exit guards, then either cleans the workspace or only stops the servers.
 */
#include "mocktest/answering/mocktestwindow.h"

#include "common/choicequestion.h"
#include "common/documents.h"
#include "common/guards.h"
#include "common/handover.h"
#include "common/ipv4.h"
#include "common/messages.h"
#include "common/navigation.h"
#include "common/questiontext.h"
#include "forms/twips.h"
#include "mocktest/answering/mocktestwindow_design.h"
#include "mocktest/answering/practiceserver.h"
#include "mocktest/messages.h"
#include "mocktest/paper/exitcleanup.h"
#include "mocktest/paper/generation.h"
#include "mocktest/paper/restore.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/result.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QLabel>
#include <optional>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>

namespace mocktest {

namespace fs = plat::fs;

namespace {

const QString kTitle = QStringLiteral("模拟测试_模块选择");
const QStringList kPageButtons = {QStringLiteral("word"),    QStringLiteral("excel"), QStringLiteral("ppt"),
                                  QStringLiteral("选择题"), QStringLiteral("windows"), QStringLiteral("网络")};
const QStringList kChoiceFrames = {QStringLiteral("选择题题号"), QStringLiteral("选择题答题卡"), QStringLiteral("选择题内容区")};

// The 入门 paper's narrower choice page.
constexpr int kNarrowChoiceFrame = 10050;
constexpr int kNarrowStem = 9100;
constexpr int kNarrowOption = 9600;

// Zero-padded to two digits, so 3 gives "x03" and 12 gives "x12"; dName has no padding, so 3 gives
// "d3".
QString xName(int n) { return QStringLiteral("x%1").arg(n, 2, 10, QLatin1Char('0')); }
QString dName(int n) { return QStringLiteral("d%1").arg(n); }
QString cName(int slot) { return QStringLiteral("c") + slotName(slot); }

}  // namespace

const QList<PageRow>& pageRows()
{
    // A function-local static: the constructor's page lambdas capture references to these rows,
    // and those references stay valid for the program's life.
    static const QList<PageRow> rows = {
        {"word", "Word", "word"},          {"excel", "Excel", "excel"}, {"ppt", "Ppt", "ppt"},
        {"windows", "Win", "windows"}, {"网络", "网络", "network"},
    };
    return rows;
}

MockTestWindow::MockTestWindow()
    : forms::Form(kMockTestWindowSpec, mockTestWindowDesign()), style_(this, styleLayout())
{
    for (const LevelSpec& l : mockLevels()) {
        forms::setCaption(ctl(QString::fromUtf8(l.noteLabel)), QString::fromUtf8(l.note));
        const QString level = l.word();
        onClick(QString::fromUtf8(l.button), [this, level] { uGenerateMockPaper(level); });
    }
    onClick(QStringLiteral("选择题"), [this] { showChoicePage(); });
    // r is captured by reference; this works only because pageRows() returns a static list.
    for (const PageRow& r : pageRows()) onClick(QString::fromUtf8(r.button), [this, &r] { uShowOperationPage(r); });
    // Every choice button up to kMaxChoices gets a handler; uStartMockLevel only hides the ones
    // beyond a level's count and does not disconnect them.
    for (int n = 1; n <= kMaxChoices; ++n) onClick(xName(n), [this, n] { uShowMockChoiceQuestion(n); });
    // Slot buttons 1 to 6 are wired for every kind; uShowOperationPage shows slots 2 to 6 only up
    // to the kind's count.
    for (int slot = 1; slot <= 6; ++slot) onClick(cName(slot), [this, slot] { uPrepareSlotQuestion(slot); });
    style_.connectButtons();
    onClick(QStringLiteral("打开题目"), [this] { openQuestionDocument(); });
    onClick(QStringLiteral("考生文件夹"), [this] { openExamineeFolder(); });
    onClick(QStringLiteral("恢复本题"), [this] { restoreQuestion(); });
    // Each timeout advances the paper progress by one step (see tick), so a progressMax of N
    // reports the paper after about N+1 seconds.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    for (const char* box : {"题型介绍", "选择题题干", "操作题题目内容", "占位文本"})
        textArea(box)->setReadOnly(true);
    for (const char* box : {"题号", "选项A", "选项B", "选项C", "选项D"})
        ctl<QLineEdit>(QString::fromUtf8(box))->setReadOnly(true);
}

QPlainTextEdit* MockTestWindow::textArea(const char* name) const { return ctl<QPlainTextEdit>(QString::fromUtf8(name)); }

// The style panel right under the question: the window grows with the
// picture and the picture is centred across the window.
common::StylePanelLayout MockTestWindow::styleLayout()
{
    common::StylePanelLayout l;
    l.below = "操作题内容区";
    // The window height is the number frame, the type area and the picture frame, plus an 800-twip
    // margin.
    l.openHeight = [this](int frameHeight) {
        return forms::heightTw(ctl("操作题题号")) + forms::heightTw(ctl("题型区")) + frameHeight + 800;
    };
    l.foldSize = [this] {
        setOuterSizeTw(forms::widthTw(ctl("操作题内容区")) + forms::widthTw(ctl("操作题题号")) + 550,
                       forms::heightTw(ctl("操作题题号")) + forms::heightTw(ctl("题型区")) + 600);
    };
    return l;
}

void MockTestWindow::onLoad()
{
    // The report replaces the file, so that the address read later is this
    // machine's current one, never a line left by an earlier run.
    // No report gives no address; a network question then says so.
    plat::ignoreFailure(common::runIpconfig(this, false), "no report gives no address");
    // The level frame goes to the top of the window, and the window is sized to that frame plus a
    // 530-twip margin.
    forms::moveTw(ctl("测试级别选择区"), forms::leftTw(ctl("测试级别选择区")), 0);
    setOuterSizeTw(9830, kLevelFrameHeight + 530);
    // 学号 feeds every caption; 单体与否 later decides what returnToMainOrEnd does on close.
    common::readLineInto(state.学号, common::kIdentityFile, 1);
    common::readLineInto(state.单体与否, common::kLaunchModeFile, 1);
    setCaption(common::userInfoCaption(kTitle, state.学号));
}

// The pages and the style pictures make the window taller as the student
// goes: it moves up rather than past the bottom of the screen.
void MockTestWindow::resizeEvent(QResizeEvent* e)
{
    forms::Form::resizeEvent(e);
    const QScreen* s = screen();
    if (!isVisible() || !s) return;
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry();
    // Example: with an area bottom of 1039, a frame height of 900 and a frame bottom of 1100, y
    // becomes max(top, 140). A window taller than the area is pinned to the area's top instead.
    if (frame.bottom() > area.bottom()) move(frame.left(), std::max(area.top(), area.bottom() - frame.height() + 1));
}

// ---- paper generation ------------------------------------------------------

void MockTestWindow::stepDone()
{
    // The notice is drawn while the paper is made; clicks wait (Busy).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MockTestWindow::uStartMockLevel(const LevelSpec& level)
{
    using namespace forms;
    ctl("测试级别选择区")->hide();
    ctl("题型区")->show();
    QWidget* intro = ctl("题型介绍区");
    moveTw(intro, leftTw(intro), 840);
    intro->show();
    setOuterHeightTw(heightTw(intro) + heightTw(ctl("题型区")) + 600);
    state.测试级别 = level.word();
    setCaption(QStringLiteral("《Corvanth》模拟测试【") + state.测试级别 + QStringLiteral("】") + common::kUserInfoCaption +
               state.学号 + QStringLiteral("】"));
    // Only a count strictly between 0 and kMaxChoices narrows the page. With a count of 10,
    // x11/d11 up to the maximum are hidden; a count of 0, or the full count, keeps the wide
    // layout.
    if (level.choiceCount > 0 && level.choiceCount < kMaxChoices) {
        for (int n = level.choiceCount + 1; n <= kMaxChoices; ++n) {
            ctl(xName(n))->hide();
            ctl(dName(n))->hide();
        }
        for (const QString& f : kChoiceFrames) resizeTw(ctl(f), kNarrowChoiceFrame, heightTw(ctl(f)));
        QWidget* stem = ctl("选择题题干");
        resizeTw(stem, kNarrowStem, heightTw(stem));
        for (const char* o : {"选项A", "选项B", "选项C", "选项D"})
            resizeTw(ctl(QString::fromUtf8(o)), kNarrowOption, heightTw(ctl(QString::fromUtf8(o))));
    }
    // The notice over the whole window, a little wider than the window.
    QWidget* notice = ctl("试卷生成中提示");
    setGeometryTw(notice, -120, -120, outerWidthTw() + 100, outerHeightTw());
    notice->raise();
    notice->show();

    // The introduction file's lines are joined with CRLF; a file that cannot be read shows an
    // empty box.
    textArea("题型介绍")->setPlainText(plat::displayPathsIn(typeIntroduction(level)));
    for (const QString& b : level.hiddenButtons) ctl(b)->hide();
}

void MockTestWindow::uGenerateMockPaper(const QString& levelWord)
{
    const LevelSpec* level = findLevel(levelWord);
    // levelChosen makes the choice one-shot: once it is set, every later level click returns here,
    // including after a refused paper.
    if (!level || state.levelChosen) return;
    Busy busy(this);
    // Whatever keeps the paper from being made is found before anything
    // changes: the level buttons stay usable.
    if (!recoverProbeLeftovers(this)) return;
    if (const plat::Result<> sources = checkPaperSources(*level); !sources) {
        msgOk(sources.error(), this);
        return;
    }
    // From here on the window changes. Failures collect in paperFailures instead of stopping the
    // run, so the paper is made as far as it can be and tick reports them all.
    state.levelChosen = true;
    state.paperFailures.clear();

    uStartMockLevel(*level);
    stepDone();
    if (level->choiceCount > 0) state.paperFailures << uDrawMockChoiceQuestions(*level, state);
    stepDone();
    // On a refusal the timer never starts and paperMade stays false, so the notice stays up
    // showing refusedNotice's text.
    if (!common::uCheckFoldersFree(paperGuards(), this)) {
        refusedNotice();
        discardReplacedChoiceSlots();
        return;
    }
    state.paperFailures << uResetMockWorkspace(*level);
    stepDone();
    style_.clearPicture();
    // One step per kind, each followed by a repaint, so the notice stays drawn between kinds.
    for (const LevelKind& k : level->kinds) {
        state.paperFailures << uPrepareKindQuestions(*level, k, state);
        stepDone();
    }
    state.paperMade = true;
    uStartPaperProgress(*level);
    forms::resizeTw(ctl("题型区"), level->finalWidth, forms::heightTw(ctl("题型区")));
}

// The paced progress over the notice; its last step reports the paper.
void MockTestWindow::uStartPaperProgress(const LevelSpec& level)
{
    auto* bar = ctl<QProgressBar>(QStringLiteral("ProgressBar1"));
    // The bar runs from 0 to progressMax; tick adds one each second.
    bar->setRange(0, level.progressMax);
    bar->setValue(0);
    timer_.start();
}

// The guard has refused the paper: the notice no longer says that one is
// being made, but what the student does now.
void MockTestWindow::refusedNotice()
{
    ctl("ProgressBar1")->hide();
    QWidget* notice = ctl("试卷生成中提示");
    auto* text = ctl<QLabel>(QStringLiteral("Label55"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    forms::setCaption(text, msg::kPaperRefused);
    forms::setGeometryTw(text, 360, 360, forms::widthTw(notice) - 720, forms::heightTw(notice) - 1080);
}

void MockTestWindow::tick()
{
    auto* bar = ctl<QProgressBar>(QStringLiteral("ProgressBar1"));
    // The report comes at the tick that finds the bar already full. A failure list that is empty
    // after the run gives kPaperMade.
    if (bar->value() == bar->maximum()) {
        timer_.stop();
        msgOk(state.paperFailures.isEmpty() ? msg::kPaperMade : incompletePaperMessage(state.paperFailures), this);
        ctl("试卷生成中提示")->hide();
        return;
    }
    // The paced steps leave time for what the paper no longer needs.
    if (bar->value() == 0) discardReplacedChoiceSlots();
    bar->setValue(bar->value() + 1);
}

// ---- pages ---------------------------------------------------------------

void MockTestWindow::showChoicePage()
{
    using namespace forms;
    for (const char* f : {"占位区", "题型介绍区", "操作题题号", "操作题内容区", "样式区"}) ctl(QString::fromUtf8(f))->hide();
    ctl("选择题题号")->show();
    ctl("选择题答题卡")->show();
    ctl("选择题内容区")->hide();
    setOuterHeightTw(heightTw(ctl("选择题题号")) + heightTw(ctl("题型区")) + heightTw(ctl("选择题答题卡")) +
                     heightTw(ctl("选择题内容区")) + 800);
    setOuterWidthTw(widthTw(ctl("选择题题号")) + 280);
    forms::setCaption(ctl("选择题题号"), QStringLiteral("选择题"));
    state.操作题题型.clear();
    // Every page button is enabled except 选择题, so the current page cannot be clicked again.
    for (const QString& b : kPageButtons) ctl(b)->setEnabled(b != QStringLiteral("选择题"));
}

void MockTestWindow::setOperationHeight()
{
    setOuterHeightTw(forms::heightTw(ctl("题型区")) + forms::heightTw(ctl("操作题题号")) + 600);
}

void MockTestWindow::uShowOperationPage(const PageRow& row)
{
    using namespace forms;
    const QString kind = QString::fromUtf8(row.kind);
    const KindSpec* ks = findKind(kind);
    QWidget* place = ctl("占位区");
    moveTw(place, leftTw(place), 840);
    place->show();
    ctl("题型介绍区")->hide();
    for (const char* b : {"考生文件夹", "打开题目", "样式", "样式上一张", "样式下一张"}) ctl(QString::fromUtf8(b))->hide();
    for (const QString& f : kChoiceFrames) ctl(f)->hide();
    ctl("操作题题号")->show();
    ctl("操作题内容区")->hide();
    // As on the choice page: only the button of the page being shown is disabled.
    for (const QString& b : kPageButtons) ctl(b)->setEnabled(b != QString::fromUtf8(row.button));
    moveTw(ctl("操作题题号"), leftTw(ctl("操作题题号")), 840);
    moveTw(ctl("操作题内容区"), leftTw(ctl("操作题内容区")), 840);
    setOperationHeight();
    setOuterWidthTw(leftTw(ctl("操作题内容区")) + widthTw(ctl("操作题内容区")) + 180);
    forms::setCaption(ctl("操作题题号"), QString::fromUtf8(row.caption));
    state.操作题题型 = kind;
    state.扩展名 = QString::fromUtf8(ks->ext);
    state.素材文件夹 = QString::fromUtf8(ks->folder);
    ctl("折叠")->hide();

    // For ppt, 打开题目 is offered only when the working tree's ppt 题目文档 folder lists at least one
    // file.
    if (kind == QStringLiteral("ppt") && !fs::listFiles(mockTree() + QStringLiteral("\\ppt\\题目文档")).names.isEmpty())
        ctl("打开题目")->show();

    const LevelSpec* level = findLevel(state.测试级别);
    const LevelKind* lk = level ? level->kind(kind) : nullptr;
    // The question shown is the one drawn under the kind's first label.
    if (lk && !level->perSlotFolders) {
        // One question per kind: the page decides its buttons.
        const QString id = state.drawn[lk->firstLabel];
        loadStyle(*lk, id, false);
        if (state.listed(lk->materialList(), id)) ctl("考生文件夹")->show();
    }
    if (lk && level->perSlotFolders)
        for (int slot = 2; slot <= 6; ++slot) ctl(cName(slot))->setVisible(slot <= lk->count);

    if (kind == QStringLiteral("network")) {
        plat::ignoreFailure(common::runIpconfig(this, false), "no report gives no address");
        // A report that cannot be read is named when the question asks for
        // the address.
        const QString address = common::readIPv4Report().valueOr(QString());
        // Only a non-empty address replaces nIP, so a failed lookup keeps whatever nIP held
        // before.
        if (!address.isEmpty()) state.nIP = address;
    }
}

// The style step of a question: 样式 offered when it has pictures, the first
// one loaded, the arrows shown for two or more.
void MockTestWindow::loadStyle(const LevelKind& lk, const QString& number, bool disableArrows)
{
    // A number missing from the style list shows nothing and leaves 样式 as the caller set it.
    if (!state.listed(lk.styleList(), number)) return;
    ctl("样式")->show();
    const int count = style_.setFolder(mockBank(state.测试级别) + QStringLiteral("\\") + QString::fromUtf8(lk.kind) +
                                       QStringLiteral("\\样式\\") + number);
    // A folder with no pictures keeps the arrows as they were; the callers hide them beforehand.
    if (count == 0) return;
    style_.uShowPicture(0);
    ctl("样式上一张")->setVisible(count >= 2);
    ctl("样式下一张")->setVisible(count >= 2);
    // With disableArrows the arrows stay visible for two or more pictures but cannot page.
    if (count >= 2 && disableArrows) {
        ctl("样式上一张")->setEnabled(false);
        ctl("样式下一张")->setEnabled(false);
    }
}

void MockTestWindow::uShowMockChoiceQuestion(int n)
{
    ctl("选择题内容区")->show();
    const QString nn = slotName(n);
    // A broken question is named as its bank file, which the teacher mends.
    const plat::Result<> shown = common::fillChoiceLabels(
        mockTree() + QStringLiteral("\\选择题\\") + nn + QStringLiteral(".txt"),
        {ctl("选择题题干"), {ctl("选项A"), ctl("选项B"), ctl("选项C"), ctl("选项D")}},
        state.drawn[n].isEmpty() ? QString()
                                 : mockBank(state.测试级别) + QStringLiteral("\\选择题\\") + state.drawn[n] + QStringLiteral(".txt"));
    // 题号 shows the clicked x button's caption inside 【】.
    ctl<QLineEdit>(QStringLiteral("题号"))->setText(QStringLiteral("【") + forms::caption(ctl(xName(n))) + QStringLiteral("】"));
    if (!shown) msgOk(shown.error(), this);
}

// ---- slots -----------------------------------------------------------------

void MockTestWindow::uPrepareSlotQuestion(int slot)
{
    const QString nn = slotName(slot);
    // openQuestionDocument and openExamineeFolder take the current slot from 序号.
    state.序号 = nn;
    ctl("操作题内容区")->show();
    const QString kind = state.操作题题型;
    const LevelSpec* level = findLevel(state.测试级别);
    const LevelKind* lk = level ? level->kind(kind) : nullptr;
    const KindSpec* ks = findKind(kind);
    const bool entry = state.测试级别 == QStringLiteral("入门");
    const bool hard = state.测试级别 == QStringLiteral("困难");
    if (hard) ctl("打开题目")->hide();
    QString problem;
    // Only 入门 and 困难 prepare anything per slot, and only for slots within the kind's count. Other
    // levels go straight to showing the text below.
    if (lk && ks && slot <= lk->count && (entry || hard)) {
        const QString n = state.drawn[lk->labelOfSlot(slot)];
        // Kinds without per-slot documents had their documents copied when the paper was made;
        // here only the page's controls and the text are prepared.
        if (!ks->documentsPerSlot) {
            if (entry && (slot == 1 || kind == QStringLiteral("word"))) ctl("打开题目")->show();
            // The arrows go too: a question without pictures must not page
            // through the previous question's.
            for (const char* b : {"样式", "考生文件夹", "折叠", "样式区", "样式上一张", "样式下一张"}) ctl(QString::fromUtf8(b))->hide();
            setOperationHeight();
            if (entry) problem = personalise(kind, n, nn, {});
            // On slot 1 the arrows are disabled, on other slots they stay usable.
            loadStyle(*lk, n, slot == 1);
            if (state.listed(lk->materialList(), n)) ctl("考生文件夹")->show();
        } else if (entry) {
            std::optional<QString> address;
            if (kind == QStringLiteral("network")) {
                // The address of the report the page's lookup left.
                const plat::Result<QString> report = common::readIPv4Report();
                // An empty report counts as no address. The student is told, and personalise then
                // receives an empty address for strLocalIP.
                if (report && !report->isEmpty()) {
                    state.nIP = *report;
                    address = *report;
                } else {
                    msgOk(common::noAddressMessage(report), this);
                }
            }
            problem = personalise(kind, n, nn, address ? *address : QString());
            // Documents are copied only when the personalised text is ready, so a failed text
            // reports one problem and copies nothing.
            if (problem.isEmpty()) problem = copySlotDocuments(*ks, n, nn);
        }
    }
    // The text is shown in every case. The unreadable-text message is used only when nothing
    // failed earlier, so the student sees a single message.
    if (!common::showQuestionText(textArea("操作题题目内容"), shownQuestionText(kind, nn)) && problem.isEmpty())
        problem = common::questionTextUnreadableMessage(shownQuestionText(kind, nn));
    // The server is set up only for an 入门 network slot whose preparation went well.
    if (problem.isEmpty() && lk && entry && kind == QStringLiteral("network") && slot <= lk->count) {
        const auto text = common::readQuestionText(shownQuestionText(kind, nn));
        const plat::Result<> server =
            setupMockServer(text.valueOr(QString()), state.测试级别, state.drawn[lk->labelOfSlot(slot)],
                            state.nIP == QStringLiteral("nIP") ? QString() : state.nIP, this);
        if (!server) problem = server.error();
    }
    if (!problem.isEmpty()) msgOk(problem, this);
}

// The slot's question text with its folder (and, for network questions, the
// address) put in: written beside the bank's text, then shown from the
// working tree.
QString MockTestWindow::personalise(const QString& kind, const QString& n, const QString& nn, const QString& address)
{
    const QString bank = mockBank(state.测试级别) + QStringLiteral("\\") + kind;
    // The personalised text goes in the bank's 题目内容_改 under the drawn number, then is copied to
    // the slot's shown text.
    const QString personal = bank + QStringLiteral("\\题目内容_改\\") + n + QStringLiteral(".txt");
    // The folder as the student finds it in the file manager.
    common::Placeholders p{{QStringLiteral("C:\\kaoshi\\windows"),
                            plat::displayPath(QStringLiteral("D:\\") + state.素材文件夹 + QStringLiteral("\\") + nn)}};
    // Network questions also get strLocalIP replaced by the address, which may be empty.
    if (kind == QStringLiteral("network")) p.append({QStringLiteral("strLocalIP"), address});
    // The copy runs only when personalisation succeeded; either failure gives the same
    // kQuestionTextNotReady.
    if (!common::uPersonaliseQuestionText(bank + QStringLiteral("\\题目内容\\") + n + QStringLiteral(".txt"), personal, p) ||
        !fs::copyFile(personal, shownQuestionText(kind, nn)).ok())
        return msg::kQuestionTextNotReady;
    // An empty string means success; callers test it with isEmpty.
    return {};
}

// A Windows or network slot gets its documents once per paper: the work in
// the question document survives later clicks (恢复本题 starts over).
QString MockTestWindow::copySlotDocuments(const KindSpec& ks, const QString& n, const QString& nn)
{
    const QString kind = QString::fromUtf8(ks.kind);
    const QString ext = QString::fromUtf8(ks.ext);
    const QString key = kind + nn;
    // The key is kind plus slot name. A slot already copied in this paper is skipped, so the
    // student's work in the working document is kept.
    if (state.slotsWithDocuments.contains(key)) return {};
    const QString doc = mockBank(state.测试级别) + QStringLiteral("\\") + kind + QStringLiteral("\\题目文档\\") + n + '.' + ext;
    const fs::Status pristine = fs::copyFile(doc, pristineDocument(kind, ext, nn));
    // The working copy is attempted only after the pristine copy succeeds; the first failing
    // status is the one described.
    const fs::Status working = pristine.ok() ? fs::copyFile(doc, workingDocument(kind, ext, nn)) : pristine;
    if (!working.ok()) return msg::documentNotCopied(working.describe());
    // The key is recorded only on success, so a failed slot is copied again on its next click.
    state.slotsWithDocuments.insert(key);
    return {};
}

void MockTestWindow::openQuestionDocument()
{
    common::uOpenDocument(workingDocument(state.操作题题型, state.扩展名, state.序号));
}

void MockTestWindow::openExamineeFolder()
{
    const LevelSpec* level = findLevel(state.测试级别);
    if (!level) return;
    const QString folder = QStringLiteral("D:\\") + state.素材文件夹;
    // Per-slot levels open the slot's own subfolder, e.g. D:\<素材文件夹>\<序号>.
    common::uOpenFolder(level->perSlotFolders ? folder + QStringLiteral("\\") + state.序号 : folder);
}

void MockTestWindow::restoreQuestion()
{
    const MockRestore r = restoreMockQuestion(state, this);
    plat::ignoreFailure(r == MockRestore::Restored || r == MockRestore::Declined, "the restore told the student how it ended");
}

// ---- close -----------------------------------------------------------------

void MockTestWindow::onUnload(bool& cancel)
{
    // Either confirmation answered no cancels the close.
    if (!msgYesNo(common::msg::kAskExit, this) || !msgYesNo(msg::kAskExitClears, this)) {
        cancel = true;
        return;
    }
    const plat::Result<common::ProbedPaths> free = exitGuardsPass(this);
    if (!free) {
        cancel = true;
        return;
    }
    // The timer stops so tick cannot show a paper report during cleanup.
    timer_.stop();
    // Only when every probed folder is back in place are folders deleted.
    if (*free == common::ProbedPaths::InPlace) {
        const QStringList kept = cleanMockWorkspace(state.测试级别, this);
        if (!kept.isEmpty()) msgOk(foldersKeptMessage(kept), this);
    } else {
        // A folder left under its probe name keeps every folder as it is:
        // the servers stop, nothing is deleted.
        common::uStopPracticeServers(common::mockTestTools(state.测试级别));
    }
    common::returnToMainOrEnd(state.单体与否);
}

}  // namespace mocktest
