#include "common/workspace.h"

#include "common/messages.h"
#include "common/processes.h"
#include "common/questiontext.h"
#include "common/servers.h"
#include "forms/form.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace common {

namespace fs = plat::fs;

QString Exercise::pristineDocument() const { return plat::appPath(bank + kind + QStringLiteral("\\bk\\") + name() + '.' + ext); }
QString Exercise::documentFolder() const { return plat::appPath(bank + kind + QStringLiteral("\\题目文档")); }
QString Exercise::questionDocument() const
{
    const QString base = workingCopy.isEmpty() ? QStringLiteral("题目_") + name() : workingCopy;
    return documentFolder() + plat::kPathSeparator + base + '.' + ext;
}
QString Exercise::documentProbe() const { return documentFolder() + QStringLiteral("\\1.") + ext; }
QString Exercise::questionText() const { return plat::appPath(bank + kind + QStringLiteral("\\题目内容\\") + name() + QStringLiteral(".txt")); }
QString Exercise::questionTemplate() const
{
    return plat::appPath(bank + kind + QStringLiteral("\\题目内容\\框架\\") + name() + QStringLiteral(".txt"));
}
QString Exercise::materialFolder() const { return plat::appPath(bank + kind + QStringLiteral("\\素材\\") + name()); }
QString Exercise::sampleFolder() const { return plat::appPath(bank + kind + QStringLiteral("\\样图\\") + name()); }
QString Exercise::ftpContent() const { return plat::appPath(kExerciseServerFolder + plat::kPathSeparator + name()); }
QString Exercise::videoCommand() const
{
    return plat::appPath(QStringLiteral("\\素材\\video\\") + kind + plat::kPathSeparator + name() + QStringLiteral(".txt"));
}

GuardEntry workFolderProbe()
{
    return GuardEntry::probe(kWorkFolder, QStringLiteral("D:\\改名"), true, msg::kCloseOpenWorkFiles);
}

GuardEntry winsysProbe()
{
    return GuardEntry::probe(kWinsysFolder, QStringLiteral("D:\\改名winsys"), true, msg::kCloseOpenWinsysFiles);
}

GuardEntry questionDocumentProbe(const Exercise& e)
{
    return GuardEntry::probe(e.questionDocument(), e.documentProbe(), true, msg::kCloseOpenDocuments);
}

GuardEntry explorerGuard(const QString& folderName) { return GuardEntry::explorer(folderName, explorerOpenMessage(folderName)); }

bool bankHasMaterial(const Exercise& e) { return fs::folderExists(e.materialFolder()); }

namespace {

QStringList describeAll(const QList<fs::Status>& list, int& more)
{
    QStringList lines;
    for (const fs::Status& s : list) {
        lines << s.describe();
        more += s.failures() - 1;
    }
    return lines;
}

}  // namespace

bool isLinkOnDriveD(const QString& path)
{
    return plat::pathBelowDriveD(path).has_value() && QFileInfo(plat::toHost(path)).isSymLink();
}

bool CopyReport::addedAsLink(const fs::Status& s)
{
    if (!isLinkOnDriveD(s.path())) return false;
    const bool known = std::any_of(links_.cbegin(), links_.cend(), [&](const fs::Status& l) { return l.path() == s.path(); });
    if (!known) links_ << s;
    return true;
}

void CopyReport::add(const fs::Status& s)
{
    if (s.ok() || addedAsLink(s)) return;
    if (s == fs::Status::NotFound) missing_ << s;
    else failures_ << s;
}

void CopyReport::addDelete(const fs::Status& s)
{
    if (s == fs::Status::Failed && !addedAsLink(s)) stayed_ << s;
}

QString CopyReport::describe() const
{
    int more = 0;
    QStringList lines = describeAll(links_, more) + describeAll(missing_, more) + describeAll(failures_, more) +
                        describeAll(stayed_, more);
    if (more > 0) lines << msg::moreNotCopied(more);
    return lines.join('\n');
}

QString CopyReport::sections(const QString& retry) const
{
    QStringList out;
    const auto section = [&out](const QString& title, const QList<fs::Status>& list) {
        if (list.isEmpty()) return;
        int more = 0;
        QStringList lines = describeAll(list, more);
        if (more > 0) lines << msg::moreEntries(more);
        out << title + '\n' + lines.join('\n');
    };
    if (!links_.isEmpty()) {
        QStringList shown;
        for (const fs::Status& l : links_) shown << plat::displayPath(l.path());
        out << msg::kLinkedFoldersTitle + '\n' + shown.join('\n');
    }
    section(msg::kSourcesMissingTitle, missing_);
    section(msg::kNotCopiedTitle, failures_);
    section(msg::kNotDeletedTitle, stayed_);
    if (!links_.isEmpty()) out << msg::kLinkedFolderAdvice;
    if (!missing_.isEmpty()) out << msg::kSourcesMissingAdvice;
    if (!failures_.isEmpty() || !stayed_.isEmpty()) out << retry;
    return out.join('\n');
}

namespace {

// The guard lists of the shared routines, for windows that pass none of
// their own.
GuardList preparationGuards()
{
    GuardList list;
    if (fs::folderExists(kWorkFolder))
        list << workFolderProbe() << explorerGuard(QStringLiteral("实训素材")) << explorerGuard(QStringLiteral("winsys"));
    // The Windows exercises' folder is checked like the material folder, so
    // that nothing of an earlier exercise is left in it.
    if (fs::folderExists(kWinsysFolder)) list << winsysProbe();
    return list;
}

// "D:\winsys" is probed like "D:\实训素材": a file held open there would
// otherwise leave a half-deleted folder under the rebuilt one.
GuardList restoreGuards(const Exercise& e, bool ftpText)
{
    GuardList list;
    list << questionDocumentProbe(e) << workFolderProbe() << winsysProbe() << explorerGuard(QStringLiteral("实训素材"))
         << explorerGuard(QStringLiteral("winsys")) << explorerGuard(QStringLiteral("PracticalTraining"));
    if (ftpText) list << GuardEntry::probe(kFtpFolder, QStringLiteral("D:\\改名0"), true, msg::kCloseOpenFiles);
    return list;
}

GuardList closeGuards(const Exercise& e)
{
    GuardList list;
    if (fs::folderExists(kWorkFolder))
        list << workFolderProbe() << explorerGuard(QStringLiteral("实训素材")) << explorerGuard(QStringLiteral("winsys"))
             << explorerGuard(QStringLiteral("PracticalTraining"));
    // The close deletes a Windows exercise's "D:\winsys": it is guarded as
    // the restore guards it.
    if (e.isWindows() && fs::folderExists(kWinsysFolder)) {
        list << winsysProbe();
        if (!fs::folderExists(kWorkFolder)) list << explorerGuard(QStringLiteral("winsys"));
    }
    return list << questionDocumentProbe(e);
}

}  // namespace

plat::Result<> guardAndEmptyWorkingFolder(QWidget* owner, const std::optional<GuardList>& guards, bool emptyWinsys)
{
    if (const plat::Result<ProbedPaths> free = uCheckFoldersFree(guards ? *guards : preparationGuards(), owner); !free)
        return plat::failure(free.error());
    // The working folders are the platform's: a file the exercise had the
    // student make read-only goes with them.
    fs::ignoreFailure(fs::deleteFolder(kWorkFolder, true), "a held file stays; the copy overwrites what it can");
    if (emptyWinsys) fs::ignoreFailure(fs::deleteFolder(kWinsysFolder, true), "a held file stays; the copy overwrites what it can");
    return plat::Ok;
}

fs::Status fillWorkingFolder(const Exercise& e)
{
    if (!e.hasMaterial) return fs::Status::Ok;
    const fs::Status copied = fs::copyFolder(e.materialFolder(), kWorkFolder);
    if (!e.isWindows()) return copied;
    const fs::Status moved = fs::copyFolder(kWorkFolder + QStringLiteral("\\winsys"), QStringLiteral("D:\\"));
    fs::ignoreFailure(fs::deleteFolder(kWorkFolder, true), "only D:\\winsys is kept; what stays of the copy does no harm");
    return copied.ok() ? moved : copied;
}

fs::Status renewQuestionDocument(const Exercise& e)
{
    if (!fs::folderExists(e.documentFolder())) return {fs::Status::NotFound, e.documentFolder(), msg::kNoSuchFolder};
    fs::ignoreFailure(fs::deleteFiles(e.documentFolder(), QStringLiteral("*.*")), "the copy below replaces the document itself");
    return fs::copyFile(e.pristineDocument(), e.questionDocument());
}

QString preparationIncompleteMessage(const CopyReport& report)
{
    return msg::kPreparedIncompletely + '\n' + report.sections(msg::kNotCopiedAdvice);
}

QStringList missingRestoreSources(const Exercise& e, bool ftp, bool mail)
{
    QStringList missing;
    if (!fs::fileExists(e.pristineDocument())) missing << e.pristineDocument();
    if (!fs::folderExists(e.documentFolder())) missing << e.documentFolder();
    QStringList folders;
    if (e.hasMaterial) folders << e.materialFolder();
    if (e.hasMaterial && e.isWindows()) folders << e.materialFolder() + QStringLiteral("\\winsys");
    if (ftp) folders << e.ftpContent();
    if (mail) folders << mailSources();
    for (const QString& f : folders)
        if (!fs::folderExists(f)) missing << f;
    return missing;
}

QString restoreMissingMessage(const QStringList& missing)
{
    QStringList shown;
    for (const QString& p : missing) shown << plat::displayPath(p);
    return msg::restoreSourcesMissing(shown);
}

QString restoreIncompleteMessage(const CopyReport& report)
{
    return msg::kRestoredIncompletely + '\n' + report.sections(msg::kNotCopiedAdviceRestore);
}

namespace {

void setButtons(forms::Form* window, const QString& restoreButton, const QStringList& others, bool enabled)
{
    if (auto* b = window->ctl<QAbstractButton>(restoreButton)) {
        b->setEnabled(enabled);
        b->setText(enabled ? QStringLiteral("恢复本题") : QStringLiteral("恢复中..."));
    }
    for (const QString& name : others)
        if (QWidget* w = window->ctl(name)) w->setEnabled(enabled);
}

}  // namespace

RestoreResult uRestoreExercise(const Exercise& e, const QString& studentNumber, forms::Form* window,
                               const QString& restoreButton, const QStringList& otherButtons,
                               const std::optional<GuardList>& guards)
{
    // The home list refuses while the practice mail client runs; a window
    // that passes its own list guards exactly what that list names.
    if (const Running client = guards ? Running::No : processRunningState(kMailClientProcess); client != Running::No) {
        msgOk(client == Running::Yes ? msg::kCloseMailClientFirst : msg::kMailClientUnknown, window);
        return RestoreResult::Refused;
    }
    // The question text says which servers a networking exercise rebuilds:
    // without it the restore could not be whole, so it is refused before
    // anything is deleted. Other exercises only read it for the FTP guard.
    // The two phrases are tested each on its own: a text with both restores
    // both.
    const plat::Result<QString> read = readQuestionText(e.questionText());
    if (!read && e.isNetwork()) {
        msgOk(read.error(), window);
        return RestoreResult::SourceMissing;
    }
    const QString text = read.valueOr(QString());
    const bool ftpText = text.contains(QStringLiteral("文件传输协议"));
    const bool ftp = e.isNetwork() && ftpText;
    const bool mail = e.isNetwork() && text.contains(QStringLiteral("邮件管理器"));

    if (!uCheckFoldersFree(guards ? *guards : restoreGuards(e, ftpText), window)) return RestoreResult::Refused;

    // Nothing is deleted unless everything it is rebuilt from is there.
    if (const QStringList missing = missingRestoreSources(e, ftp, mail); !missing.isEmpty()) {
        msgOk(restoreMissingMessage(missing), window);
        return RestoreResult::SourceMissing;
    }

    // Nor unless all of what it clears can go: a file the system keeps from
    // being deleted would leave the folder emptied of everything else.
    QStringList cleared{kWorkFolder};
    if (e.isWindows()) cleared << kWinsysFolder;
    if (ftp) cleared << kFtpFolder;
    for (const QString& folder : cleared) {
        if (const fs::Status s = fs::checkFolderDeletable(folder); s == fs::Status::Failed) {
            msgOk(msg::restoreWouldLeaveFiles(s.describe()), window);
            return RestoreResult::Refused;
        }
    }

    if (!msgYesNo(msg::kAskRestore, window)) return RestoreResult::Declined;

    QPointer<forms::Form> alive(window);
    setButtons(window, restoreButton, otherButtons, false);
    CopyReport report;
    // What stays all the same (it went while the question was asked) is
    // named: the restore is then not complete.
    report.addDelete(fs::deleteFolder(kWorkFolder, true));
    if (e.isWindows()) report.addDelete(fs::deleteFolder(kWinsysFolder, true));
    report.add(fillWorkingFolder(e));
    if (ftp) {
        report.addDelete(fs::deleteFolder(kFtpFolder, true));
        report.add(fs::copyFolder(e.ftpContent(), kFtpFolder));
    }
    if (mail) {
        if (stopServerAndWait(exerciseTools(), kMailServerProcess, window) == WaitResult::Gone || !alive)
            return RestoreResult::Gone;
        resetMailboxes(studentNumber);
        // A server that still runs or does not start tells the student itself.
        (void)startServerIfStopped(kMailServerProcess, kMailServerExe, plat::WindowStyle::Hidden, window);
        resetMailClient();
    }
    report.add(renewQuestionDocument(e));
    msgOk(report.complete() ? msg::kRestored : restoreIncompleteMessage(report), window);
    setButtons(window, restoreButton, otherButtons, true);
    return report.complete() ? RestoreResult::Restored : RestoreResult::Incomplete;
}

bool uCleanOnExit(const Exercise& e, forms::Form* window, const std::optional<GuardList>& guards)
{
    const plat::Result<ProbedPaths> free = uCheckFoldersFree(guards ? *guards : closeGuards(e), window, UncheckedProbe::GoOn);
    if (!free) return false;
    // A folder the check left under its probe name keeps every working
    // folder as it is: the window closes, and the next preparation, which
    // puts that folder back first, replaces them.
    if (*free == ProbedPaths::NotAllBack) return true;

    // A folder that is a link stays, and what it leads to with it: the
    // student is told which. What else stays the next preparation deletes.
    const auto clear = [window](const QString& folder) {
        const fs::Status s = fs::deleteFolder(folder, true);
        if (s == fs::Status::Failed && isLinkOnDriveD(folder)) msgOk(msg::linkKeptAtClose(plat::displayPath(folder)), window);
        else fs::ignoreFailure(s, "the next preparation deletes what stays");
    };
    clear(kWorkFolder);
    if (e.isWindows()) clear(kWinsysFolder);
    if (e.isNetwork()) {
        // The FTP server serves the folder: it goes first. A window that went
        // away meanwhile is not closed a second time.
        if (stopServerAndWait(exerciseTools(), kFtpServerProcess, window) == WaitResult::Gone) return false;
        clear(kFtpFolder);
    }
    return true;
}

}  // namespace common
