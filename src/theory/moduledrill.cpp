/*
 * Drives a practice window over seven modules of numbered choice questions. Choosing a module
 * empties the working folder under the app path and copies that module's folder into it. Starting
 * practice then needs the marker file in that folder. Questions, keys and explanations are read
 * from the working copy, with the module's source path passed alongside for fallback reading and
 * the file names shown in messages. For question n, Command n shows it, Command 20+n reveals its
 * key into Text 20+n, Command 40+n shows its explanation, and the student answers in Text n.
 * Leaving a module replays onLoad, which refills the working folder from its filler.
 */
#include "theory/moduledrill.h"

#include "common/filler.h"
#include "common/firstfield.h"
#include "common/handover.h"
#include "common/navigation.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "theory/messages.h"
#include "theory/moduledrill_design.h"

#include <QLineEdit>

namespace theory {

namespace fs = plat::fs;

namespace {

// The index into this table is the module index used by chooseModule and by the button enabling.
// The folder string is appended to kModuleSources to find the module and is also named in
// messages.
const ModuleButton kModuleButtons[kModules] = {
    {"Command61", "模块一：标准"},     {"Command62", "模块二：软硬件系统"}, {"Command63", "模块三：黑盒与模块化"},
    {"Command64", "模块四：程序"},     {"Command65", "模块五：网络基础"},   {"Command66", "模块六：信息安全"},
    {"Command67", "模块七：基本素养"},
};

// Caption of 简述 whenever no module is loaded, whether after leaving a module or after a failed
// copy.
const QString kNoModule = QStringLiteral("未选择模块");
// startPractice refuses to begin unless this file is in the working folder.
const QString kMarkerFile = QStringLiteral("模块标识.txt");
// Line n of this file is read as the key of question n.
const QString kKeyFile = QStringLiteral("答案.txt");

}  // namespace

// Points at the first of kModules entries; callers must not index past kModules.
const ModuleButton* moduleButtons() { return kModuleButtons; }

// Wires the question buttons by number. For n=3, Command3 shows the question, Command23 reveals
// its key and Command43 shows its explanation. The three ranges stay apart only while kQuestions
// is at most 20.
ModuleDrillWindow::ModuleDrillWindow() : forms::Form(kModuleDrillSpec, moduleDrillDesign())
{
    for (int i = 0; i < kModules; ++i) onClick(QString::fromUtf8(kModuleButtons[i].button), [this, i] { chooseModule(i); });
    onClick(QStringLiteral("开始练习"), [this] { startPractice(); });
    onClick(QStringLiteral("退出模块"), [this] { leaveModule(); });
    onClick(QStringLiteral("重做"), [this] { redo(); });
    for (int n = 1; n <= kQuestions; ++n) {
        onClick(QStringLiteral("Command%1").arg(n), [this, n] { showQuestion(n); });
        onClick(QStringLiteral("Command%1").arg(20 + n), [this, n] { uRevealAnswerKey(n); });
        onClick(QStringLiteral("Command%1").arg(40 + n), [this, n] { uShowExplanation(n); });
        // The static casts rely on every Text control being a QLineEdit; nothing is checked here.
        auto* answer = static_cast<QLineEdit*>(cell("Text", n));
        answer->setAlignment(Qt::AlignCenter);
        auto* key = static_cast<QLineEdit*>(cell("Text", 20 + n));
        // The key boxes take neither typing nor focus, so only uRevealAnswerKey fills them.
        key->setReadOnly(true);
        key->setAlignment(Qt::AlignCenter);
        key->setFocusPolicy(Qt::NoFocus);
    }
}

// Builds a control name from prefix and number, so cell("Text", 25) is ctl("Text25").
QWidget* ModuleDrillWindow::cell(const char* prefix, int number) const
{
    return ctl(QString::fromLatin1(prefix) + QString::number(number));
}

QString ModuleDrillWindow::working(const QString& file) const
{
    return plat::appPath(kWorkingModuleFolder + QStringLiteral("\\") + file);
}

QString ModuleDrillWindow::source(const QString& file) const
{
    // Before any module is copied, this falls back to the working path, so messages then name the
    // working file instead.
    return state.moduleSource.isEmpty() ? working(file) : state.moduleSource + QStringLiteral("\\") + file;
}

void ModuleDrillWindow::reportProblem(const QString& problem)
{
    // An empty text means no problem, so callers can pass along whatever they collected.
    if (!problem.isEmpty()) msgOk(problem, this);
}

common::ChoiceLabels ModuleDrillWindow::choiceLabels() const
{
    // Question label first, then the four choice labels in A–D order, the order the choice readers
    // fill them.
    return {ctl(QStringLiteral("题")),
            {ctl(QStringLiteral("A")), ctl(QStringLiteral("B")), ctl(QStringLiteral("C")), ctl(QStringLiteral("D"))}};
}

void ModuleDrillWindow::resetWorkingFolder()
{
    if (!common::uResetFolderWithFiller(plat::appPath(kWorkingModuleFolder), plat::appPath(kModuleFiller)))
        msgOk(msg::kFolderResetFailed, this);
}

void ModuleDrillWindow::onLoad()
{
    // leaveModule calls this again, so every step here must be repeatable. Identity and launch
    // mode come from the first line of their files.
    setOuterSizeTw(kDrillWidth, kDrillHeight);
    common::readLineInto(state.学号, common::kIdentityFile, 1);
    common::readLineInto(state.单体与否, common::kLaunchModeFile, 1);
    setCaption(common::userInfoCaption(QStringLiteral("知识点_基础知识"), state.学号));
    resetWorkingFolder();
    for (const char* name : {"重做", "退出模块", "题", "A", "B", "C", "D", "模块名", "解析", "选择题区1"})
        ctl(QString::fromUtf8(name))->hide();
    // Re-enables every module button, undoing chooseModule's disabling of the chosen one and
    // startPractice's disabling of all.
    for (const ModuleButton& m : kModuleButtons) ctl(QString::fromUtf8(m.button))->setEnabled(true);
}

void ModuleDrillWindow::chooseModule(int index)
{
    const ModuleButton& m = kModuleButtons[index];
    const QString source = plat::appPath(kModuleSources + QString::fromUtf8(m.folder));
    // The module's own folder is checked before anything is deleted.
    if (!fs::folderExists(source)) {
        msgOk(msg::moduleFolderMissing(QString::fromUtf8(m.folder)), this);
        return;
    }
    const QString folder = plat::appPath(kWorkingModuleFolder);
    // Only an outright Failed delete skips the copy. Any other delete result is replaced by the
    // copy's status, so copied reports the copy.
    fs::Status copied = fs::deleteFiles(folder, QStringLiteral("*.*"));
    if (copied != fs::Status::Failed) copied = fs::copyFolder(source, folder);
    if (!copied.ok()) {
        // Back to no module: a half-copied module is never practised. The
        // file that failed is named, with advice for where it lies: a
        // module file is the teacher's to mend, a file of the practice
        // folder the student's to close.
        state.moduleSource.clear();
        resetWorkingFolder();
        forms::setCaption(ctl(QStringLiteral("简述")), kNoModule);
        for (const ModuleButton& b : kModuleButtons) ctl(QString::fromUtf8(b.button))->setEnabled(true);
        // The failing file is named only when the status carries a path. inModule is true when
        // that path lies under the module's source folder, e.g. a file inside 模块一：标准 itself rather
        // than the practice folder.
        const QString failed = copied.path().isEmpty() ? QString() : plat::shownFileName(copied.path());
        const bool inModule = copied.path().startsWith(source);
        msgOk(msg::moduleNotCopied(QString::fromUtf8(m.folder), failed, copied.reason(), inModule), this);
        return;
    }
    // Set only after a complete copy, so source() names module files only for a fully copied
    // module.
    state.moduleSource = source;
    QString problem;
    // Reads the first field of 简述.txt and 模块名.txt. An empty field leaves the caption as it was,
    // and if both reads fail only the second error is reported.
    for (const char* label : {"简述", "模块名"}) {
        const QString file = QString::fromUtf8(label) + QStringLiteral(".txt");
        const auto field = common::readFirstField(working(file), this->source(file));
        if (!field) problem = field.error();
        else if (*field) forms::setCaption(ctl(QString::fromUtf8(label)), **field);
    }
    reportProblem(problem);
    // Only the chosen module's button is disabled, so the student can still switch to any other
    // module.
    for (int i = 0; i < kModules; ++i) ctl(QString::fromUtf8(kModuleButtons[i].button))->setEnabled(i != index);
}

void ModuleDrillWindow::hideKeyRows()
{
    // Hides everything tied to keys and explanations; the Command n question buttons stay visible.
    for (int n = 1; n <= kQuestions; ++n) cell("Command", 20 + n)->hide();
    ctl(QStringLiteral("Tips"))->hide();
    ctl(QStringLiteral("解析"))->hide();
    for (int n = 1; n <= kQuestions; ++n) cell("Command", 40 + n)->hide();
    for (int n = 1; n <= kQuestions; ++n) cell("Text", 20 + n)->hide();
}

void ModuleDrillWindow::clearQuestionAndAnswers()
{
    for (const char* name : {"题", "A", "B", "C", "D"}) forms::setCaption(ctl(QString::fromUtf8(name)), QString());
    for (int n = 1; n <= kQuestions; ++n) forms::setCaption(cell("Text", n), QString());
}

void ModuleDrillWindow::startPractice()
{
    QWidget* area = ctl(QStringLiteral("选择题区1"));
    // The area shrinks before the marker check, so it is collapsed even when practice is refused.
    forms::resizeTw(area, forms::widthTw(area), kAreaIdle);
    if (!fs::fileExists(working(kMarkerFile))) {
        msgOk(msg::kChooseModule, this);
        return;
    }
    // Module buttons stay disabled until leaveModule runs onLoad.
    for (const ModuleButton& m : kModuleButtons) ctl(QString::fromUtf8(m.button))->setEnabled(false);
    ctl(QStringLiteral("开始练习"))->hide();
    for (const char* name : {"题", "A", "B", "C", "D", "重做", "退出模块", "模块名", "选择题区1"})
        ctl(QString::fromUtf8(name))->show();
    hideKeyRows();
}

void ModuleDrillWindow::leaveModule()
{
    if (!msgYesNo(msg::kAskLeaveModule, this)) return;
    // The existing comment below lists what onLoad restores; the lines after it add the state
    // onLoad does not set.
    onLoad();  // size, identity, caption, working folder back to its filler, hiding, enabling
    for (const char* name : {"题", "A", "B", "C", "D"}) ctl(QString::fromUtf8(name))->hide();
    ctl(QStringLiteral("开始练习"))->show();
    forms::setCaption(ctl(QStringLiteral("简述")), kNoModule);
    clearQuestionAndAnswers();
}

void ModuleDrillWindow::redo()
{
    QWidget* area = ctl(QStringLiteral("选择题区1"));
    // Redo keeps the module and its working folder; it only closes the area and clears the
    // answers.
    forms::resizeTw(area, forms::widthTw(area), kAreaIdle);
    hideKeyRows();
    clearQuestionAndAnswers();
}

void ModuleDrillWindow::showQuestion(int n)
{
    QWidget* area = ctl(QStringLiteral("选择题区1"));
    // Opening a question grows the area to kAreaOpen; startPractice and redo shrink it back to
    // kAreaIdle.
    forms::resizeTw(area, forms::widthTw(area), kAreaOpen);
    QWidget* key = cell("Command", 20 + n);
    key->show();
    key->raise();  // above its key box when the key was revealed before
    cell("Text", n)->show();
    ctl(QStringLiteral("Tips"))->hide();
    ctl(QStringLiteral("解析"))->hide();
    const QString file = QStringLiteral("%1.txt").arg(n);
    const plat::Result<> shown =
        common::uShowChoiceQuestion(working(file), choiceLabels(), {.gap = 120, .step = 480}, source(file));
    if (!shown) msgOk(shown.error(), this);
}

void ModuleDrillWindow::uRevealAnswerKey(int n)
{
    // A key is revealed only after the student has typed an answer into Text n.
    if (forms::caption(cell("Text", n)).isEmpty()) {
        msgOk(msg::kNoPeeking, this);
        return;
    }
    cell("Command", 20 + n)->hide();
    // The box is emptied first: a key file without line n never leaves the
    // key of another module in it.
    QWidget* box = cell("Text", 20 + n);
    // An unreadable file gives no lines. found needs at least n lines: with three lines, n=4
    // leaves the box empty and reports keyMissing.
    plat::ReadResult keys = plat::readTextFile(working(kKeyFile), plat::TextKind::Content);
    const QStringList lines = keys.ok() ? keys.lines() : QStringList();
    const bool found = lines.size() >= n;
    forms::setCaption(box, found ? lines.at(n - 1) : QString());
    box->show();
    cell("Command", 40 + n)->show();
    // The name is swapped for the source file's name after reading, so messages point at the file
    // the teacher can find.
    keys.file = plat::shownFileName(source(kKeyFile));
    // Only one message shows, checked in this order: missing file, unreadable file, then missing
    // line.
    if (!keys.exists()) msgOk(msg::keyFileMissing(keys.file), this);
    else if (!keys.ok()) msgOk(keys.reason() + msg::kCheckMaterials, this);
    else if (!found) msgOk(msg::keyMissing(keys.file, n), this);
}

void ModuleDrillWindow::uShowExplanation(int n)
{
    QWidget* tips = ctl(QStringLiteral("Tips"));
    tips->show();
    const QString question = QStringLiteral("%1.txt").arg(n);
    // Refills the question and choice labels from question n, so they match the explanation shown
    // next.
    const plat::Result<> shown = common::fillChoiceLabels(working(question), choiceLabels(), source(question));
    // Emptied first, so no other question's explanation stays on show.
    const QString file = QStringLiteral("解%1.txt").arg(n);
    forms::setCaption(tips, QString());
    // Checked separately so that a missing file and a read error get different messages.
    const bool present = fs::fileExists(working(file));
    const auto field = common::readFirstField(working(file), source(file));
    if (field && *field) forms::setCaption(tips, **field);
    ctl(QStringLiteral("解析"))->show();
    // Both the question error and the explanation error can show, one after the other.
    if (!shown) msgOk(shown.error(), this);
    if (!present) msgOk(msg::explanationMissing(plat::shownFileName(source(file))), this);
    else if (!field) reportProblem(field.error());
}

// Where the window goes on close depends on the launch mode read in onLoad.
void ModuleDrillWindow::onUnload(bool&) { common::returnToMainOrEnd(state.单体与否); }

}  // namespace theory
