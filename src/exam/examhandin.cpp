// The hand-in: the paper copy (with the answer file) and "D:\KS" gathered
// into the examinee archive, packed and verified, the submission file
// written and compared in the chosen folder, and only then the packed
// archive put into "已提交" (which refuses a second exam), the success
// message and the close. On any failure nothing is marked or deleted and
// the exam goes on.
#include "common/guards.h"
#include "common/messages.h"
#include "common/handin.h"
#include "common/servers.h"
#include "exam/examwindow.h"
#include "exam/messages.h"
#include "forms/runtime.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/folderpicker.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>

namespace exam {

namespace fs = plat::fs;

void ExamWindow::chooseHandInFolder()
{
    msgOk(common::msg::kHandInFolderWarning, this);
    const QString folder = common::browseForHandInFolder(this);
    if (!folder.isEmpty()) ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->setText(folder);
}

void ExamWindow::setLocked(bool locked)
{
    for (const char* b : {"理论题", "操作题windows", "操作题word", "操作题excel", "操作题ppt", "操作题network",
                          "操作题选择提交路径", "操作题提交"})
        ctl(QString::fromUtf8(b))->setEnabled(!locked);
}

void ExamWindow::handIn()
{
    common::GuardList guards;
    common::GuardEntry uploads = common::GuardEntry::probe(common::kFtpFolder, kFtpFolderProbe, true,
                                                           common::filesOpenMessage(QStringLiteral("PracticalTraining")));
    // Its check changes nothing when it cannot rename the folder away.
    uploads.checkFailedNote = common::msg::kWorkKeptNote;
    guards << common::GuardEntry::explorer(QStringLiteral("PracticalTraining"), common::explorerOpenMessage(QStringLiteral("PracticalTraining")))
           << uploads;
    if (!common::uCheckFoldersFree(guards, this)) return;
    if (!msgYesNo(msg::kAskHandIn, this)) return;
    if (!msgYesNo(msg::kAskHandInAgain, this)) return;
    const QString target = ctl<QLineEdit>(QStringLiteral("操作题保存路径"))->text();
    if (target.isEmpty()) return msgOk(msg::kChooseHandInFolder, this);
    if (const QString problem = common::handInFolderProblem(target); !problem.isEmpty()) return msgOk(problem, this);

    const QString key = state.学生信息;
    const QString archive = plat::appPath(kArchiveRoot) + '\\' + key;
    QStringList missing;
    for (const QString& need : {archive, plat::appPath(kPaperCopy), kWorkTree})
        if (!fs::folderExists(need)) missing << plat::displayPath(need);
    if (key.isEmpty() || !missing.isEmpty()) {
        msgOk(msg::handInContentMissing(missing.join('\n')), this);
        return;
    }
    if (!common::askAboutOpenDocuments({kWorkTree, plat::appPath(kPaperCopy), common::kFtpFolder}, this)) return;
    // What cannot be copied into the archive is named before anything is.
    QStringList answers{kWorkTree, plat::appPath(kPaperCopy)};
    if (isFtpPaper()) answers << common::kFtpFolder;
    if (const QString bad = common::handInSourceProblem(answers); !bad.isEmpty()) return msgOk(bad, this);
    // The answers as they stand now go into the archive.
    if (!saveAnswers()) return;

    setLocked(true);
    const auto failWith = [this](const QString& text) {
        setLocked(false);
        msgOk(text, this);
    };
    // Each attempt gathers exactly what the student has now: the archive
    // holds only copies (its template, the paper, D:\KS and, for an FTP
    // paper, what the student uploaded), so an earlier attempt's copies go
    // first. The folder itself stays: it tells the next start that this
    // exam is still going on.
    QStringList sources{plat::appPath(kArchiveTemplate), plat::appPath(kPaperCopy), kWorkTree};
    // An FTP paper's answer is what the student uploaded: every start of a
    // paper with network material lays the folder out, so a folder that is
    // gone (moved away, deleted) is told, never packed without.
    const bool ftp = isFtpPaper();
    if (ftp && fs::folderExists(common::kFtpFolder)) sources << common::kFtpFolder;
    else if (ftp && ftpFolderLaidOut()) return failWith(msg::ftpFolderMissing(plat::displayPath(common::kFtpFolder)));
    const fs::Listing oldFolders = fs::listSubFolders(archive);
    const fs::Listing oldFiles = fs::listFiles(archive);
    for (const fs::Listing* l : {&oldFolders, &oldFiles})
        if (!l->complete()) return failWith(msg::archiveNotCleared(l->status.describe()));
    for (const QString& old : oldFolders.names)
        if (const fs::Status s = fs::deleteFolder(archive + '\\' + old, true); !s.ok())
            return failWith(msg::archiveNotCleared(s.describe()));
    for (const QString& old : oldFiles.names)
        if (const fs::Status s = fs::deleteFile(archive + '\\' + old); !s.ok())
            return failWith(msg::archiveNotCleared(s.describe()));
    for (const QString& from : sources) {
        const QString into = from == common::kFtpFolder ? archive + QStringLiteral("\\PracticalTraining") : archive;
        if (from == plat::appPath(kArchiveTemplate) && !fs::folderExists(from)) continue;
        // The student's work keeps its read-only marks and times; the
        // template of the materials tree is only the frame around it.
        const fs::CopyMode mode = from == plat::appPath(kArchiveTemplate) ? fs::CopyMode::Writable : fs::CopyMode::KeepAttributes;
        if (const fs::Status s = fs::copyFolder(from, into, mode); !s.ok())
            return failWith(msg::answersNotArchived(s.describe()));
    }

    const QString staged = plat::appPath(kPacking) + '\\' + key + QStringLiteral(".rar");
    const QString packed = plat::appPath(kSubmitted) + '\\' + key + QStringLiteral(".rar");
    common::HandIn h;
    // A packing left by an earlier attempt does not go into this one; it
    // goes once the hand-in has settled what that attempt left (it may be
    // what tells whether that attempt was recorded).
    h.packAnew = true;
    h.folder = archive;
    h.packedArchive = staged;
    h.targetFolder = target;
    h.submissionName = QStringLiteral("Exam_") + state.试卷号 + '_' + key + QStringLiteral(".qvexam");
    h.owner = this;
    h.progress = [this](int p) { common::showHandInProgress(ctl<QProgressBar>(QStringLiteral("ProgressBar2")), p); };
    // The record folder may be a file system of its own (a share): the
    // archive is copied there and verified under a pending name, which then
    // takes the record's name there.
    h.recordFile = packed;
    h.writeRecord = [&](const QString& pending, const QString& verified) -> plat::Result<> {
        if (const fs::Status made = fs::makePath(plat::appPath(kSubmitted)); !made.ok())
            return plat::failure(msg::recordNotWritten(plat::displayPath(packed), made.reason()));
        if (const plat::Result<> copied = plat::copyFileVerified(verified, pending); !copied)
            return plat::failure(msg::recordNotWritten(plat::displayPath(packed), copied.error()));
        return plat::Ok;
    };
    h.record = [&](const QString& pending) -> plat::Result<> {
        if (const plat::Result<> named = plat::renameOver(pending, plat::toHost(packed)); !named)
            return plat::failure(msg::recordNotWritten(plat::displayPath(packed), named.error()));
        return plat::Ok;
    };
    h.tell = [this] {
        state.handedIn = true;
        msgOk(common::msg::kHandInPacked, this);
    };
    // The record holds the copy that counts: the packing goes with the
    // hand-in's clean-up.
    h.dropPackedWhenRecorded = true;
    const common::HandInResult r = common::handInFolder(h);
    if (!r.ok) return failWith(r.message);

    state.退出检测 = QStringLiteral("1");
    plat::ignoreFailure(forms::unload(this), "handed in; a close that is refused has told the student why");
}

}  // namespace exam
