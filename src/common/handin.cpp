#include "common/handin.h"
#include "common/handinnote.h"
#include "common/handover.h"
#include "common/messages.h"

#include "forms/form.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/folderpicker.h"
#include "platform/msgbox.h"
#include "platform/officelock.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <QStringDecoder>


namespace common {

using namespace handin;

namespace {

QString canonical(const QString& hostPath)
{
    const QString c = QFileInfo(hostPath).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(hostPath).absoluteFilePath()) : c;
}

bool isInside(const QString& hostPath, const QString& hostRoot)
{
    const QString p = canonical(hostPath);
    const QString r = canonical(hostRoot);
    return p == r || p.startsWith(r.endsWith('/') ? r : r + '/');
}

QString shown(const QString& platformPath) { return plat::displayPath(platformPath); }

HandInResult failed(const QString& text)
{
    HandInResult r;
    r.message = text + QStringLiteral("\n") + msg::kWorkKeptNote;
    return r;
}

// The name a file (path relative to the packed folder, file-system bytes)
// is packed under, each part of the path on its own: its UTF-8 name, or a
// name in code page 936 bytes (as unpacked from an archive made on Windows)
// as Windows shows it; "" when a part is neither. A folder the student made
// keeps its own name whatever the names unpacked into it.
QString packedName(const QByteArray& relative)
{
    QStringList parts;
    for (const QByteArray& part : relative.split('/')) {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString asUtf8 = utf8.decode(part);
        if (!utf8.hasError()) {
            parts << asUtf8;
            continue;
        }
        const QString windows = plat::decode936(part);
        if (windows.contains(QChar::ReplacementCharacter)) return {};
        parts << windows;
    }
    return parts.join('/');
}

// The first name in a folder that cannot be packed as a readable name
// (relative to the folder, shown as well as it can be), or "".
QString unreadableName(const QString& hostFolder)
{
    // A folder that cannot be listed is named by the archive's check.
    for (const plat::FolderItem& item : plat::itemsBelow(hostFolder).valueOr({}))
        if (packedName(item.relative).isEmpty()) return QString::fromUtf8(item.relative);
    return {};
}

// Below a folder (host path): the file service's own half-written copies
// that a copy cut short in an earlier run left (dropCopyLeftovers, at the
// start of a window that hands in), or, before packing, the lock files of
// office programs (the hand-in packs copies of the student's work, so these
// go). A file of the student's that only looks like a copy's leftover is
// staged anew at every hand-in and packed: the packing never drops it.
enum class Leftovers { Copies, OfficeLocks };
void dropLeftoversBelow(const QString& hostFolder, Leftovers which)
{
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (which == Leftovers::Copies ? plat::fs::isCopyInProgressName(it.fileName()) : isOfficeLockFile(it.fileName()))
            plat::fs::ignoreFailure(plat::fs::deleteFile(it.filePath(), true),
                                    "a lock that stays is refused by the check; a copy's leftover is packed as it is");
    }
}

// The hand-in folders chosen in this run, each with the folder and file
// system it named when it was chosen.
QHash<QString, plat::FolderIdentity>& chosenHandInFolders()
{
    static QHash<QString, plat::FolderIdentity> chosen;
    return chosen;
}

}  // namespace

void noteHandInFolder(const QString& folder) { chosenHandInFolders().insert(folder, plat::folderIdentity(folder)); }

QString browseForHandInFolder(QWidget* owner)
{
    const QString folder = uBrowseForFolder(owner, QStringLiteral("浏览文件夹"));
    if (!folder.isEmpty()) noteHandInFolder(folder);
    return folder;
}

void showHandInProgress(QProgressBar* bar, int percent)
{
    // -1: the archiver runs; a bar without range moves to show it.
    bar->setRange(0, percent < 0 ? 0 : 100);
    if (percent >= 0) bar->setValue(percent);
}

QString handInFolderProblem(const QString& folder)
{
    if (folder.trimmed().isEmpty()) return msg::kChooseSaveFolder;
    const QFileInfo fi(folder);
    if (!fi.isDir()) return msg::handInFolderMissing(folder);
    // A stick taken out leaves its mount point: an empty folder of the
    // local disk that would take the submission in its place.
    if (const auto chosen = chosenHandInFolders().constFind(folder);
        chosen != chosenHandInFolders().constEnd() && chosen->known && plat::folderIdentity(folder) != *chosen)
        return msg::handInFolderChanged(folder);
    if (isInside(folder, plat::driveD()))
        return msg::handInFolderOnDriveD(folder);
    if (isInside(folder, plat::toHost(plat::appPath(QStringLiteral("\\素材")))))
        return msg::handInFolderInMaterials(folder);
    if (!plat::folderWritable(folder))
        return msg::handInFolderNotWritable(folder);
    return {};
}

QString handInSourceProblem(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QString root = plat::toHost(path);
        const QFileInfo top(root);
        if (top.isFile() && !top.isReadable()) return msg::unreadableInWork(plat::displayPath(path));
        if (!top.isDir()) continue;
        // Links are not followed: a link is looked at as it stands.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo fi = it.fileInfo();
            const QString shown =
                plat::displayPath(path + '\\' + QDir(root).relativeFilePath(fi.filePath()).replace('/', '\\'));
            if (fi.isSymLink()) {
                // A link to a file is packed as the file; one to a folder or
                // to nothing cannot be.
                if (fi.isDir() || !fi.exists()) return msg::linkInWork(shown);
                continue;
            }
            if (!fi.isReadable() || (fi.isDir() && !fi.isExecutable())) return msg::unreadableInWork(shown);
        }
    }
    return {};
}

bool isOfficeLockFile(const QString& fileName)
{
    return fileName.startsWith(QLatin1String(".~lock.")) && fileName.endsWith('#');
}


plat::Result<> archiveHoldsFolder(const QString& archive, const QString& folder,
                                  const QList<plat::ArchiveEntry>& kept)
{
    const QString root = plat::toHost(folder);
    const QString rootName = QFileInfo(root).fileName();
    // The folder itself and everything in it, folders (empty ones too) with
    // a "/", under the names they are packed as.
    struct Source {
        QByteArray path;  // host path in file-system bytes
        bool folder = false;
        bool readOnly = false;
        qint64 mtime = 0;
    };
    QHash<QString, Source> sources;
    const QByteArray hostRoot = QFile::encodeName(root);
    const QFileInfo rootInfo(root);
    sources.insert(rootName + '/', {hostRoot, true, !(rootInfo.permissions() & QFileDevice::WriteOwner),
                                    rootInfo.lastModified().toSecsSinceEpoch()});
    const plat::Result<QList<plat::FolderItem>> items = plat::itemsBelow(root);
    if (!items) return plat::failure(msg::workNotListedWhole(items.error()));
    for (const plat::FolderItem& item : *items) {
        const QString name = packedName(item.relative);
        if (name.isEmpty()) return plat::failure(msg::archiveNameUnreadable(QString::fromUtf8(item.relative)));
        sources.insert(rootName + '/' + name + (item.folder ? QStringLiteral("/") : QString()),
                       {hostRoot + '/' + item.relative, item.folder, item.readOnly, item.mtime});
    }
    // An archiver that keeps more of the path stores the folder deeper, in
    // folders of its own above it.
    const QString inner = '/' + rootName + '/';
    const auto packedAs = [&](const QString& name) {
        if (name.startsWith(rootName + '/')) return name;
        const qsizetype at = name.indexOf(inner);
        return at < 0 ? name : name.mid(at + 1);
    };
    const auto keyOf = [&](const plat::ArchiveEntry& e) {
        const QString key = packedAs(e.name);
        return e.folder && !key.endsWith('/') ? key + '/' : key;
    };
    const auto entries = plat::listArchive(archive, [&](const QString& name) {
        const auto s = sources.constFind(packedAs(name));
        return s == sources.constEnd() || s->folder ? QByteArray() : s->path;
    });
    if (!entries) return plat::failure(msg::archiveNotReadWhole(entries.error()));

    // What an earlier hand-in packed and this one keeps, as verified then.
    QHash<QString, plat::ArchiveEntry> earlier;
    for (const plat::ArchiveEntry& k : kept)
        if (!sources.contains(keyOf(k))) earlier.insert(keyOf(k), k);
    QSet<QString> above;
    for (const plat::ArchiveEntry& e : *entries)
        if (const qsizetype at = e.name.indexOf(inner); at >= 0 && !e.name.startsWith(rootName + '/'))
            for (qsizetype slash = e.name.indexOf('/'); slash >= 0 && slash <= at; slash = e.name.indexOf('/', slash + 1))
                above.insert(e.name.left(slash + 1));

    QSet<QString> seen;
    for (const plat::ArchiveEntry& e : *entries) {
        const QString key = keyOf(e);
        if (seen.contains(key)) return plat::failure(msg::archiveHasTwice(key));
        seen.insert(key);
        if (e.attributesDisagree) return plat::failure(msg::archiveReadOnlyContradicts(key));
        const auto s = sources.constFind(key);
        if (s == sources.constEnd()) {
            if (const auto k = earlier.constFind(key); k != earlier.constEnd()) {
                if (k->folder != e.folder || k->size != e.size || k->crc != e.crc || k->readOnly != e.readOnly ||
                    k->mtime != e.mtime)
                    return plat::failure(msg::archiveEarlierDiffers(key));
                continue;
            }
            if (e.folder && above.contains(key)) continue;
            return plat::failure(msg::archiveHasStray(key));
        }
        if (s->folder != e.folder) return plat::failure(msg::archiveKindDiffers(key));
        if (s->readOnly != e.readOnly) return plat::failure(msg::archiveReadOnlyDiffers(key, s->readOnly));
        // Archives made on Windows keep times in steps of two seconds.
        if (!e.mtime || qAbs(*e.mtime - s->mtime) > 2) return plat::failure(msg::archiveTimeDiffers(key));
        if (e.folder) continue;
        switch (e.content) {
        case plat::ArchiveEntry::Content::Same:
            break;
        case plat::ArchiveEntry::Content::SourceUnreadable:
            return plat::failure(msg::archiveSourceUnreadable(key));
        case plat::ArchiveEntry::Content::Differs:
        case plat::ArchiveEntry::Content::NotCompared:
            return plat::failure(msg::archiveContentDiffers(key, e.size, QFileInfo(QFile::decodeName(s->path)).size()));
        }
    }
    for (auto s = sources.constBegin(); s != sources.constEnd(); ++s)
        if (!seen.contains(s.key())) return plat::failure(msg::archiveLacks(s.key()));
    for (auto k = earlier.constBegin(); k != earlier.constEnd(); ++k)
        if (!seen.contains(k.key())) return plat::failure(msg::archiveLacksEarlier(k.key()));
    return plat::Ok;
}

namespace {

// When the disk that takes the new archive has less room left than the
// files to pack (and an earlier archive that goes along) take: what to tell
// the student, else "".
QString packingRoomProblem(const QString& fresh, const QString& folder, const QString& earlier)
{
    const QString where = QFileInfo(fresh).absolutePath();
    const qint64 free = plat::freeBytes(where);
    if (free < 0) return {};
    const QString root = plat::toHost(folder);
    qint64 needed = QFileInfo(earlier).isFile() ? QFileInfo(earlier).size() : 0;
    // A folder that cannot be listed is named by the archive's check.
    for (const QByteArray& relative : plat::filesBelow(root).valueOr({}))
        needed += QFileInfo(QFile::decodeName(QFile::encodeName(root) + '/' + relative)).size();
    return free < needed ? msg::packingDiskFull(where, free, needed) : QString();
}

struct Packed {
    HandInResult result;
    QString fresh;  // host path of the verified new archive
};

// Packs `folder` into a new archive under the packing name, with the
// entries of the packed archive that the folder does not replace, and
// verifies it. The packed archive itself is not touched.
Packed packFresh(const QString& packedArchive, const QString& folder, forms::Form* owner, int timeoutMs,
                 const std::function<void(int)>& progress, const QStringList& replaces = {})
{
    Packed out;
    const QString archiver = plat::appPath(kArchiverExe);
    const QString hostArchiver = plat::toHost(archiver);
    if (!QFileInfo(hostArchiver).isFile() || !QFileInfo(hostArchiver).isExecutable()) {
        out.result = failed(msg::archiverMissing(shown(archiver)));
        return out;
    }
    if (!plat::fs::folderExists(folder)) {
        out.result = failed(msg::packedFolderMissing(shown(folder)));
        return out;
    }

    const QString target = plat::toHost(packedArchive);
    if (const plat::fs::Status made = plat::fs::makePath(QFileInfo(target).absolutePath()); !made.ok()) {
        out.result = failed(msg::packedFolderNotMade(made.describe()));
        return out;
    }
    const QString fresh = packingName(packedArchive);
    removePacking(packedArchive);
    if (const QString bad = unreadableName(plat::toHost(folder)); !bad.isEmpty()) {
        out.result = failed(msg::unpackableName(bad));
        return out;
    }
    dropLeftoversBelow(plat::toHost(folder), Leftovers::OfficeLocks);
    // An earlier hand-in's archive goes into the new one too; the archiver
    // works on a copy, so the original stays whole whatever it does.
    QList<plat::ArchiveEntry> kept;
    if (QFileInfo(target).isFile()) {
        const auto earlier = plat::listArchive(target);
        if (!earlier) {
            out.result = failed(msg::earlierPackedDamaged(target, earlier.error()));
            return out;
        }
        for (const plat::ArchiveEntry& e : *earlier)
            if (std::none_of(replaces.begin(), replaces.end(), [&](const QString& r) { return e.name.startsWith(r); }))
                kept << e;
        const plat::Result<> copied = replaces.isEmpty() ? plat::copyFileVerified(target, fresh)
                                                         : plat::copyArchiveWithout(target, fresh, replaces);
        if (!copied) {
            out.result = failed(msg::earlierPackedNotCopied(target, copied.error()));
            return out;
        }
    }

    plat::ToolRun run;
    {
        const forms::Form::Busy busy(owner);
        if (progress) progress(-1);
        run = plat::runToolAndWait(archiver, {QStringLiteral("a"), fresh, plat::toHost(folder)}, timeoutMs);
        if (progress) progress(0);
    }
    auto fail = [&](const QString& text) {
        // The disk of the materials tree full while packing shows only as
        // the archiver's failure: the room left there tells.
        const QString full = packingRoomProblem(fresh, folder, target);
        removePacking(packedArchive);
        out.result = failed(full.isEmpty() ? text : text + '\n' + full);
        return out;
    };
    switch (run.status) {
    case plat::ToolRun::Status::NotStarted:
        return fail(msg::archiverNotStarted(shown(archiver)));
    case plat::ToolRun::Status::TimedOut:
        return fail(msg::packingTimedOut(shown(archiver)));
    case plat::ToolRun::Status::Crashed:
        return fail(msg::archiverCrashed(shown(archiver)));
    case plat::ToolRun::Status::Ended:
        break;
    }
    if (run.exitCode != 0)
        return fail(msg::packingFailed(run.exitCode, target));
    if (!QFileInfo(fresh).isFile()) return fail(msg::packedArchiveMissing(fresh));
    if (const plat::Result<> holds = archiveHoldsFolder(fresh, folder, kept); !holds)
        return fail(msg::packedArchiveRefused(fresh, holds.error()));
    out.result.ok = true;
    out.fresh = fresh;
    return out;
}

}  // namespace

HandInResult uPackFolder(const QString& packedArchive, const QString& folder, forms::Form* owner, int timeoutMs)
{
    Packed p = packFresh(packedArchive, folder, owner, timeoutMs, {});
    if (!p.result.ok) return p.result;
    // Verified: the new archive takes the packed archive's place.
    if (const plat::Result<> saved = plat::renameOver(p.fresh, plat::toHost(packedArchive)); !saved) {
        removePacking(packedArchive);
        return failed(msg::packedArchiveNotSaved(plat::toHost(packedArchive), saved.error()));
    }
    return p.result;
}

QStringList openOfficeDocuments(const QStringList& paths)
{
    QStringList open;
    for (const QString& path : paths) {
        const QString host = plat::toHost(path);
        if (QFileInfo(host).isFile()) {
            if (plat::officeLockHeld(host)) open << plat::displayPath(path);
            continue;
        }
        if (!QFileInfo(host).isDir() || !plat::officeLockHeld(host)) continue;
        // Name each document whose lock lies in the folder.
        QDirIterator it(host, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (!isOfficeLockFile(it.fileName())) continue;
            const QString document =
                it.fileInfo().dir().filePath(it.fileName().mid(7).chopped(1));
            if (plat::officeLockHeld(document))
                open << plat::displayPath(path) + QDir::toNativeSeparators(document.mid(host.size()));
        }
    }
    return open;
}

bool askAboutOpenDocuments(const QStringList& paths, QWidget* owner)
{
    const QStringList open = openOfficeDocuments(paths);
    if (open.isEmpty()) return true;
    return msgYesNo(msg::handInWithOpenDocuments(open), owner);
}

plat::Result<> uCopyFile(const QString& source, const QString& target, const std::function<void(int)>& progress)
{
    return plat::copyFileVerified(source, target, plat::TargetName::NewInChosenFolder, progress);
}

void dropCopyLeftovers(const QString& folder)
{
    if (const QString root = plat::toHost(folder); QFileInfo(root).isDir()) dropLeftoversBelow(root, Leftovers::Copies);
}

namespace {

// Where one hand-in stands, for its steps and its take-back.
struct HandInState {
    explicit HandInState(const HandIn& hi)
        : h(hi),
          packed(plat::toHost(hi.packedArchive)),
          earlier(earlierPackedName(hi.packedArchive)),
          submission(QDir(hi.targetFolder).filePath(hi.submissionName)),
          aside(setAsideName(submission)),
          part(copyName(submission))
    {
    }
    const HandIn& h;
    QString packed;      // the packed archive (host path)
    QString earlier;     // the earlier packed archive kept for a take-back
    QString submission;  // the submission file in the chosen folder
    QString aside;       // an earlier submission of the same name, set aside
    QString part;        // the submission while it is written
    QString fresh;       // the verified new archive
    HandInNote note;     // what the next start needs, written before the chosen folder is
    bool noted = false;
    bool hadSubmission = false;
    bool hadPacked = false;
};

// Taken back: what the hand-in changed is settled as not recorded (the
// materials tree and the chosen folder as they were), and the note goes,
// or stays for the next start when something could not be settled now:
// what the failure is to add then ("" when nothing).
QString settleBack(const HandInState& s)
{
    if (s.noted) return settleTakenBack(s.note, s.h.owner);
    removePacking(s.h.packedArchive);
    return {};
}
HandInResult takeBack(const HandInState& s, const plat::Result<>& why)
{
    const QString left = settleBack(s);
    return failed(left.isEmpty() ? why.error() : why.error() + '\n' + left);
}

// Step 3: the submission file written beside its name, compared, and named
// (an earlier one of the same name set aside). The note says that the
// earlier one may stand aside before it is moved: the whole copy in the
// folder tells the folder from then on.
plat::Result<> writeSubmission(HandInState& s)
{
    // A full stick may refuse the write with another cause (a FAT driver
    // answers "permission denied"): its room is looked at first.
    const qint64 size = QFileInfo(s.fresh).size();
    if (const qint64 free = plat::freeBytes(s.h.targetFolder); free >= 0 && free < size)
        return plat::failure(msg::submissionDiskFull(s.h.targetFolder, free, size));
    if (const plat::Result<> copied = uCopyFile(s.fresh, s.part, s.h.progress); !copied)
        return plat::failure(msg::submissionNotWritten(s.submission, copied.error()));
    s.hadSubmission = plat::lookAt(s.submission).kind != plat::EntryLook::Kind::Absent;
    // What is set aside must be known by its bytes, so that a settling can
    // tell it and put it back.
    if (s.hadSubmission && s.note.earlier.isEmpty())
        return plat::failure(msg::earlierSubmissionNotSetAside(s.submission, msg::kCannotBeRead));
    if (s.hadSubmission) {
        s.note.earlierStands = Earlier::MayBeAside;
        if (const plat::Result<> noted = writeNote(s.note); !noted)
            return plat::failure(msg::handInNoteNotWritten(s.note.file, noted.error()));
        if (const plat::Result<> setAside = plat::renameOver(s.submission, s.aside); !setAside)
            return plat::failure(msg::earlierSubmissionNotSetAside(s.submission, setAside.error()));
    }
    if (const plat::Result<> named = plat::renameOver(s.part, s.submission, plat::TargetName::NewInChosenFolder); !named)
        return plat::failure(msg::submissionNotNamed(s.submission, named.error()));
    // The renames reach the stick's disk with their folder before anything
    // records the hand-in: a stick pulled or a power cut after the record
    // must not leave the submission under its temporary name.
    if (const plat::Result<> flushed = plat::flushToDisk(s.submission); !flushed)
        return plat::failure(msg::submissionNotWritten(s.submission, flushed.error()));
    return plat::Ok;
}

// Step 4, once the submission is verified: the record waits under its
// pending name while the earlier packed archive is kept under its own and
// the new one takes its place; the record's rename makes the hand-in count.
// Cut short before it, the next start puts the earlier archive back
// (settleInterruptedHandIn). A failure before the record takes the hand-in
// back; a record that is not known to be on the disk is told as a failure
// that says so, and the hand-in stands recorded: its note stays, and the
// next hand-in or start settles it from the files as they are.
plat::Result<> recordHandIn(HandInState& s)
{
    s.hadPacked = QFileInfo(s.packed).isFile();
    // The record's pending name ("" without a record file).
    const QString pending = s.h.recordFile.isEmpty() ? QString() : pendingRecordName(s.h.recordFile, !s.hadPacked);
    if (!pending.isEmpty() && s.h.writeRecord)
        if (const plat::Result<> written = s.h.writeRecord(pending, s.fresh); !written) return written;
    if (s.hadPacked)
        if (const plat::Result<> kept = plat::renameOver(s.packed, s.earlier); !kept)
            return plat::failure(msg::earlierPackedNotKept(s.packed, kept.error()));
    if (const plat::Result<> saved = plat::renameOver(s.fresh, s.packed); !saved)
        return plat::failure(msg::packedArchiveNotSaved(s.packed, saved.error()));
    if (s.h.record)
        if (const plat::Result<> recorded = s.h.record(pending); !recorded) return recorded;
    return plat::Ok;
}

// Recorded: the record's rename reaches the disk before the student is
// told. When it cannot be known to, the hand-in stands as recorded but is
// not told as done; its note stays, and the next hand-in or start settles
// it from the files as they are.
plat::Result<> flushRecord(const HandInState& s)
{
    const QString record = s.h.recordFile.isEmpty() ? s.packed : plat::toHost(s.h.recordFile);
    if (const plat::Result<> flushed = plat::flushToDisk(record); !flushed)
        return plat::failure(msg::handInRecordNotOnDisk(s.submission, record, flushed.error()));
    return plat::Ok;
}

// Recorded: what was kept for a take-back goes, and the chosen folder's
// removals reach its disk; the student is told, and the packed folder is no
// longer needed. Notes that waited for a folder at the same path for a
// submission of the same name go: this hand-in replaced what they waited to
// settle. A file of the platform's own that stays, or a flush that fails,
// keeps this hand-in's note, judged recorded, so that the next hand-in or
// start removes it and flushes the folder.
void finishHandIn(HandInState& s)
{
    bool left = false;
    const auto drop = [&](const QString& file) {
        if (!plat::fs::deleteFile(file, true).ok() && QFileInfo::exists(file)) left = true;
    };
    if (s.hadPacked) drop(s.earlier);
    if (s.hadSubmission) drop(s.aside);
    if (!plat::dropWriteCheckLeftovers(s.h.targetFolder)) left = true;
    if (!plat::flushToDisk(s.h.targetFolder)) left = true;
    dropNotesReplacedBy(s.note);
    if (s.h.tell) s.h.tell();
    if (s.h.dropPackedWhenRecorded) drop(s.packed);
    plat::fs::ignoreFailure(plat::fs::deleteFolder(s.h.folder, true), "handed in: a leftover goes with the close");
    for (const QString& mark : s.h.dropWhenRecorded) drop(plat::toHost(mark));
    if (!left) {
        plat::fs::ignoreFailure(plat::fs::deleteFile(s.note.file, true), "the next start finds it settled");
        return;
    }
    s.note.verdict = Verdict::Recorded;
    plat::ignoreFailure(writeNote(s.note), "the note as it stands is judged recorded from the files all the same");
}

// The note the next start settles this hand-in from: written before the
// packing (nothing is known of the new archive yet), and again once the new
// archive is verified, before anything in the chosen folder changes.
plat::Result<> noteHandIn(HandInState& s)
{
    HandInNote& n = s.note;
    n.file = noteName(s.h.packedArchive);
    n.packedArchive = s.h.packedArchive;
    n.recordFile = s.h.recordFile;
    n.folder = s.h.folder;
    n.targetFolder = s.h.targetFolder;
    n.submissionName = s.h.submissionName;
    n.identity = plat::folderIdentity(s.h.targetFolder);
    n.hadPacked = QFileInfo(s.packed).isFile();
    n.dropPacked = s.h.dropPackedWhenRecorded;
    n.dropWhenRecorded = s.h.dropWhenRecorded;
    n.fresh = s.fresh.isEmpty() ? QByteArray() : fileHash(s.fresh);
    n.earlier = s.fresh.isEmpty() ? QByteArray() : fileHash(s.submission);
    n.signedIn = uReadTextLine(kIdentityFile, 1).valueOr(QString()).trimmed();
    plat::Result<> written = plat::Ok;
    if (const plat::fs::Status made = plat::fs::makePath(QFileInfo(n.file).absolutePath()); !made.ok())
        written = plat::failure(made.reason());
    if (written) written = writeNote(n);
    if (!written) return plat::failure(msg::handInNoteNotWritten(n.file, written.error()));
    s.noted = true;
    return plat::Ok;
}

}  // namespace

HandInResult handInFolder(const HandIn& h)
{
    const QString problem = handInFolderProblem(h.targetFolder);
    if (!problem.isEmpty()) return failed(problem);

    HandInState s(h);
    if (const plat::Result<> settled = settleBeforeHandIn(h); !settled) return failed(settled.error());
    // Judged and settled: what an earlier attempt packed may go now.
    if (h.packAnew)
        if (const plat::fs::Status gone = plat::fs::deleteFile(h.packedArchive, true); gone == plat::fs::Status::Failed)
            return failed(msg::earlierPackingNotRemoved(s.packed, gone.reason()));

    if (const plat::Result<> noted = noteHandIn(s); !noted) return takeBack(s, noted);
    const Packed p = packFresh(h.packedArchive, h.folder, h.owner, h.timeoutMs, h.progress, h.replaces);
    if (!p.result.ok) {
        // The packing's failure is told as it stands, with what could not be settled.
        if (const QString left = settleBack(s); !left.isEmpty()) {
            HandInResult r = p.result;
            r.message = left + '\n' + r.message;
            return r;
        }
        return p.result;
    }
    s.fresh = p.fresh;
    if (const plat::Result<> noted = noteHandIn(s); !noted) return takeBack(s, noted);
    if (const plat::Result<> written = writeSubmission(s); !written) return takeBack(s, written);
    if (const plat::Result<> recorded = recordHandIn(s); !recorded) return takeBack(s, recorded);
    // Recorded, but not known to be on the disk: it stands, told as a failure.
    if (const plat::Result<> flushed = flushRecord(s); !flushed) return failed(flushed.error());
    finishHandIn(s);
    HandInResult r;
    r.ok = true;
    r.submission = s.submission;
    return r;
}

}  // namespace common
