#include "common/handin.h"
#include "common/messages.h"
#include "common/probeleftover.h"

#include "forms/form.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/folderpicker.h"
#include "platform/msgbox.h"
#include "platform/officelock.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace common {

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

// The file service's own half-written copies that a copy cut short left
// below a folder (host path), and with `locksToo` the lock files of office
// programs (the hand-in packs copies of the student's work, so these go).
void dropLeftoversBelow(const QString& hostFolder, bool locksToo)
{
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (plat::fs::isCopyInProgressName(it.fileName()) || (locksToo && isOfficeLockFile(it.fileName())))
            plat::fs::ignoreFailure(plat::fs::deleteFile(it.filePath(), true), "a lock that stays is refused by the check; a copy's leftover is packed as it is");
    }
}

// The hand-in folders chosen in this run, each with the folder and file
// system it named when it was chosen.
QHash<QString, plat::FolderIdentity>& chosenHandInFolders()
{
    static QHash<QString, plat::FolderIdentity> chosen;
    return chosen;
}

// The name an existing submission file is set aside under while a new one
// takes its place, until the hand-in is recorded.
QString setAsideName(const QString& submission) { return submission + QStringLiteral(".earlier"); }

// The copy of an earlier packed archive kept while a new one takes its
// place, until the hand-in is recorded.
QString earlierPackedName(const QString& packedArchive)
{
    const QFileInfo fi(plat::toHost(packedArchive));
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".earlier.") + fi.suffix());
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

QString packingName(const QString& packedArchive)
{
    const QString host = plat::toHost(packedArchive);
    const QFileInfo fi(host);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".packing.") + fi.suffix());
}

namespace {

// The archiver writes its own temporary beside the packing name.
void removePacking(const QString& packedArchive)
{
    const QString fresh = packingName(packedArchive);
    for (const QString& f : {fresh, fresh + QStringLiteral(".part")})
        if (QFileInfo(f).isFile())
            plat::fs::ignoreFailure(plat::fs::deleteFile(f, true), "an unverified packing never counts");
}

// The record's bytes wait under this name (host path) until the hand-in is
// recorded. A hand-in that found no packed archive writes them under the
// second name: taken back, its new packed archive goes as well (there is
// no earlier one to put back).
QString pendingRecordName(const QString& recordFile, bool noEarlierPacked)
{
    return plat::toHost(recordFile) + (noEarlierPacked ? QStringLiteral(".first.part") : QStringLiteral(".part"));
}

// A packed archive that was not recorded makes way for the earlier one kept
// beside it, or goes when there was none (`noEarlier`).
plat::Result<> putBackEarlierPacked(const QString& packed, const QString& earlier, bool noEarlier)
{
    if (QFileInfo(earlier).isFile()) {
        if (const plat::Result<> back = plat::renameOver(earlier, packed); !back)
            return plat::failure(msg::interruptedHandInNotSettled(earlier, back.error()));
    } else if (noEarlier && QFileInfo::exists(packed)) {
        if (const plat::fs::Status gone = plat::fs::deleteFile(packed, true); !gone.ok())
            return plat::failure(msg::interruptedHandInNotSettled(packed, gone.reason()));
    }
    return plat::Ok;
}

// The pending record goes once the packed archive stands as the record says.
plat::Result<> dropPendingRecord(const QString& pending)
{
    if (!QFileInfo::exists(pending)) return plat::Ok;
    if (const plat::fs::Status gone = plat::fs::deleteFile(pending, true); !gone.ok())
        return plat::failure(msg::interruptedHandInNotSettled(pending, gone.reason()));
    return plat::Ok;
}

}  // namespace

plat::Result<> settleInterruptedHandIn(const QString& packedArchive, const QString& recordFile)
{
    removePacking(packedArchive);
    const QString packed = plat::toHost(packedArchive);
    const QString earlier = earlierPackedName(packedArchive);
    QString pending;
    bool noEarlier = false;
    if (!recordFile.isEmpty()) {
        noEarlier = QFileInfo::exists(pendingRecordName(recordFile, true));
        pending = pendingRecordName(recordFile, noEarlier);
    }
    // Not recorded: the record is still pending, or (the packed archive
    // being the record) the new archive never took its place.
    const bool recorded = !QFileInfo::exists(pending) && QFileInfo::exists(packed);
    if (!recorded) {
        // A hand-in under way keeps a note (settleInterruptedHandIns): a
        // pending record that no note speaks for never takes the packed
        // archive away, whatever its name says.
        if (const plat::Result<> back = putBackEarlierPacked(packed, earlier, false); !back) return back;
        return pending.isEmpty() ? plat::Ok : dropPendingRecord(pending);
    }
    // Recorded: the earlier archive was only kept for a take-back.
    if (QFileInfo(earlier).isFile())
        plat::fs::ignoreFailure(plat::fs::deleteFile(earlier, true), "the next hand-in renames over it");
    return plat::Ok;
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
    dropLeftoversBelow(plat::toHost(folder), true);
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

namespace {

// Keeps a file that cannot be told for the platform's own under a free name
// of its own in the chosen folder (host paths) and names it to the student:
// "" or the message that stops this hand-in.
QString keepUnknown(const HandIn& h, const QString& file, const QString& leaf,
                    const std::function<QString(const QString&, const QString&)>& told,
                    const std::function<QString(const QString&, const QString&)>& inTheWay)
{
    // A free name, taken only if it is still free when the file arrives.
    const QString kept = plat::toHost(keptLeftoverName(h.targetFolder, leaf, false));
    if (const plat::fs::Status moved = plat::fs::rename(file, kept); !moved.ok()) return inTheWay(file, moved.reason());
    msgOk(told(file, kept), h.owner);
    return {};
}

// What a hand-in cut short left in the chosen folder that no note speaks
// for (a note's own leftovers are settled by settleNote first): "" or the
// message that stops this hand-in. An earlier submission set aside goes
// back under its name when nothing took it; beside a file of that name, it
// is kept under a name of its own for the teacher, and so is a file under
// the name the hand-in writes its copy under: the platform cannot tell
// either for its own, and the hand-in would replace it.
QString settleChosenFolder(const HandIn& h, const QString& submission)
{
    const QString part = submission + QStringLiteral(".part");
    if (QFileInfo(part).isFile() || QFileInfo(part).isSymLink())
        if (const QString left = keepUnknown(h, part, h.submissionName + QStringLiteral(".part"), msg::unknownFileKept,
                                            msg::submissionNotWritten);
            !left.isEmpty())
            return left;
    const QString aside = setAsideName(submission);
    if (!QFileInfo(aside).isFile()) return {};
    if (!QFileInfo::exists(submission)) {
        if (const plat::fs::Status back = plat::fs::rename(aside, submission); !back.ok())
            return msg::earlierSubmissionInTheWay(aside, back.reason());
        return {};
    }
    return keepUnknown(h, aside, h.submissionName, msg::earlierSubmissionKept, msg::earlierSubmissionInTheWay);
}

}  // namespace

namespace {

// From the moment a hand-in begins until it has cleaned up, a note beside
// its packed archive (where its pending record waits too, or a packing that
// the record copies) says what the next start needs to settle it there
// and then: the folder it writes into, the name, the new archive and the
// earlier submission it sets aside (by their SHA-256), and, once a settling
// has judged it, whether it was recorded and whether the materials tree is
// settled. A note whose folder cannot be settled now waits under a numbered
// name for a later start or hand-in, and then for that folder alone.
enum class Verdict { Open, Recorded, NotRecorded };

struct HandInNote {
    QString file;  // the note itself (host path)
    QString packedArchive, recordFile, folder;  // platform paths
    QString targetFolder, submissionName;
    plat::FolderIdentity identity;
    bool hadPacked = false;
    bool dropPacked = false;
    QStringList dropWhenRecorded;  // platform paths
    QByteArray fresh;    // the new archive
    QByteArray earlier;  // the submission set aside; "" when there was none
    Verdict verdict = Verdict::Open;
    // The materials tree stands as the verdict says (settled once, at the
    // first settling after the cut): later ones touch the chosen folder only.
    bool packedSettled = false;
};

QString noteName(const HandIn& h) { return plat::toHost(h.packedArchive) + QStringLiteral(".handin"); }

QByteArray fileHash(const QString& hostPath)
{
    QFile f(hostPath);
    if (!QFileInfo(hostPath).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return {};
    return hash.result().toHex();
}

plat::Result<> writeNote(const HandInNote& n)
{
    QJsonObject o;
    o.insert(QStringLiteral("packed"), n.packedArchive);
    o.insert(QStringLiteral("record"), n.recordFile);
    o.insert(QStringLiteral("folder"), n.folder);
    o.insert(QStringLiteral("target"), n.targetFolder);
    o.insert(QStringLiteral("name"), n.submissionName);
    o.insert(QStringLiteral("device"), QString::number(n.identity.device));
    o.insert(QStringLiteral("inode"), QString::number(n.identity.inode));
    o.insert(QStringLiteral("identityKnown"), n.identity.known);
    o.insert(QStringLiteral("hadPacked"), n.hadPacked);
    o.insert(QStringLiteral("dropPacked"), n.dropPacked);
    o.insert(QStringLiteral("dropWhenRecorded"), QJsonArray::fromStringList(n.dropWhenRecorded));
    o.insert(QStringLiteral("fresh"), QString::fromLatin1(n.fresh));
    o.insert(QStringLiteral("earlier"), QString::fromLatin1(n.earlier));
    o.insert(QStringLiteral("verdict"), int(n.verdict));
    o.insert(QStringLiteral("packedSettled"), n.packedSettled);
    return plat::writeWholeFileAtomic(n.file, QJsonDocument(o).toJson());
}

// A note's name: "<packed archive>.handin", or "<packed archive>.handin.<N>"
// (N from 1) while it waits for its folder. `note` the one hand-in's
// "<packed archive>.handin", or "" for any.
QRegularExpression noteNames(const QString& note)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(
        (note.isEmpty() ? QStringLiteral(R"(.+\.handin)") : QRegularExpression::escape(note)) +
        QStringLiteral(R"((?:\.[1-9][0-9]{0,8})?)")));
}
// Whether `name` is the hidden name the whole-file writer gives a file
// while it writes it (plat::writeWholeFileAtomic) for a name `names` matches.
bool isWriterTemporary(const QString& name, const QRegularExpression& names)
{
    const QString target = plat::wholeFileTemporaryTarget(name);
    return !target.isEmpty() && names.match(target).hasMatch();
}

plat::Result<HandInNote> readNote(const QString& file)
{
    const plat::Result<QByteArray> bytes = plat::readWholeFile(file, 1 << 16);
    if (!bytes) return plat::failure(bytes.error());
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError || !doc.isObject()) return plat::failure(msg::kHandInNoteUnrecognised);
    const QJsonObject o = doc.object();
    HandInNote n;
    n.file = file;
    n.packedArchive = o.value(QStringLiteral("packed")).toString();
    n.recordFile = o.value(QStringLiteral("record")).toString();
    n.folder = o.value(QStringLiteral("folder")).toString();
    n.targetFolder = o.value(QStringLiteral("target")).toString();
    n.submissionName = o.value(QStringLiteral("name")).toString();
    n.identity.device = o.value(QStringLiteral("device")).toString().toULongLong();
    n.identity.inode = o.value(QStringLiteral("inode")).toString().toULongLong();
    n.identity.known = o.value(QStringLiteral("identityKnown")).toBool();
    n.hadPacked = o.value(QStringLiteral("hadPacked")).toBool();
    n.dropPacked = o.value(QStringLiteral("dropPacked")).toBool();
    for (const QJsonValue& v : o.value(QStringLiteral("dropWhenRecorded")).toArray()) n.dropWhenRecorded << v.toString();
    n.fresh = o.value(QStringLiteral("fresh")).toString().toLatin1();
    n.earlier = o.value(QStringLiteral("earlier")).toString().toLatin1();
    n.verdict = Verdict(qBound(0, o.value(QStringLiteral("verdict")).toInt(), 2));
    n.packedSettled = o.value(QStringLiteral("packedSettled")).toBool();
    // A note lies beside the packed archive it tells of, under its name.
    const QFileInfo packed(plat::toHost(n.packedArchive));
    if (n.packedArchive.isEmpty() || n.targetFolder.isEmpty() || n.submissionName.isEmpty() ||
        packed.absolutePath() != QFileInfo(file).absolutePath() ||
        !noteNames(packed.fileName() + QStringLiteral(".handin")).match(QFileInfo(file).fileName()).hasMatch())
        return plat::failure(msg::kHandInNoteUnrecognised);
    return n;
}

// Recorded when the record is no longer pending and the new archive stands
// where the record says (as the packed archive, or as the record itself).
Verdict judge(const HandInNote& n)
{
    if (n.verdict != Verdict::Open) return n.verdict;
    if (n.fresh.isEmpty()) return Verdict::NotRecorded;  // cut short while packing
    if (!n.recordFile.isEmpty())
        for (const bool first : {true, false})
            if (QFileInfo::exists(pendingRecordName(n.recordFile, first))) return Verdict::NotRecorded;
    const bool standing = fileHash(plat::toHost(n.packedArchive)) == n.fresh ||
                          (!n.recordFile.isEmpty() && fileHash(plat::toHost(n.recordFile)) == n.fresh);
    return standing ? Verdict::Recorded : Verdict::NotRecorded;
}

plat::Result<> dropFile(const QString& hostPath)
{
    if (!QFileInfo(hostPath).isFile() && !QFileInfo(hostPath).isSymLink()) return plat::Ok;
    if (const plat::fs::Status gone = plat::fs::deleteFile(hostPath, true); !gone.ok())
        return plat::failure(msg::interruptedHandInNotSettled(hostPath, gone.reason()));
    return plat::Ok;
}

// The materials tree as the verdict says: not recorded, the earlier packed
// archive back (a new one that had none before it goes) and the pending
// record gone; recorded, what was kept for a take-back goes, and the packed
// folder too. The platform's own half-written files go either way.
plat::Result<> settleNotedPacked(const HandInNote& n, Verdict v)
{
    removePacking(n.packedArchive);
    const QString packed = plat::toHost(n.packedArchive);
    const QString earlier = earlierPackedName(n.packedArchive);
    if (v == Verdict::NotRecorded) {
        if (QFileInfo(earlier).isFile()) {
            if (const plat::Result<> back = plat::renameOver(earlier, packed); !back)
                return plat::failure(msg::interruptedHandInNotSettled(earlier, back.error()));
        } else if (!n.hadPacked && !n.fresh.isEmpty() && fileHash(packed) == n.fresh) {
            if (const plat::Result<> gone = dropFile(packed); !gone) return gone;
        }
        if (!n.recordFile.isEmpty())
            for (const bool first : {true, false})
                if (const plat::Result<> gone = dropFile(pendingRecordName(n.recordFile, first)); !gone) return gone;
    } else {
        if (const plat::Result<> gone = dropFile(earlier); !gone) return gone;
        if (n.dropPacked)
            if (const plat::Result<> gone = dropFile(packed); !gone) return gone;
        for (const QString& mark : n.dropWhenRecorded)
            if (const plat::Result<> gone = dropFile(plat::toHost(mark)); !gone) return gone;
        if (!n.folder.isEmpty() && plat::fs::folderExists(n.folder))
            plat::fs::ignoreFailure(plat::fs::deleteFolder(n.folder, true), "handed in: a leftover goes with the close");
    }
    // The whole-file writer's hidden names of the record and its pending names.
    if (!n.recordFile.isEmpty()) {
        const qsizetype cut = n.recordFile.lastIndexOf(plat::kPathSeparator);
        const QString record = n.recordFile.mid(cut + 1);
        plat::dropWholeFileTemporaries(n.recordFile.left(cut),
                                       {record, record + QStringLiteral(".part"), record + QStringLiteral(".first.part")});
    }
    return plat::Ok;
}

struct FolderSettled {
    QString waits;       // why the folder cannot be settled now ("" when it was)
    QString failure;     // what could not be settled in a folder that is there
    QString putBack;     // the earlier submission, back under its name
    QStringList kept;    // files kept under names of their own
};

// The chosen folder as the verdict says, from the files as they are: the
// copy the hand-in was writing goes; not recorded, the new submission goes
// and the one it set aside comes back; recorded, the set-aside one goes. A
// set-aside file that is not the one the note knows is kept under a free
// name. Nothing is touched in a folder that is not there, is another folder
// than the hand-in wrote into, or cannot be written.
FolderSettled settleNotedFolder(const HandInNote& n, Verdict v)
{
    FolderSettled out;
    if (!QFileInfo(n.targetFolder).isDir()) {
        out.waits = msg::interruptedHandInFolderAbsent(n.targetFolder, v == Verdict::Recorded);
        return out;
    }
    if (n.identity.known && plat::folderIdentity(n.targetFolder) != n.identity) {
        out.waits = msg::interruptedHandInFolderChanged(n.targetFolder, v == Verdict::Recorded);
        return out;
    }
    if (!plat::folderWritable(n.targetFolder)) {
        out.waits = msg::interruptedHandInFolderNotWritable(n.targetFolder, v == Verdict::Recorded);
        return out;
    }
    const QString submission = QDir(n.targetFolder).filePath(n.submissionName);
    const QString aside = setAsideName(submission);
    const auto fail = [&](const QString& what, const QString& why) {
        out.failure = msg::interruptedHandInNotSettled(what, why);
        return out;
    };
    // The hand-in's copy under its temporary name: the note was written
    // before the copy began, which made the name the hand-in's own.
    if (const plat::Result<> gone = dropFile(submission + QStringLiteral(".part")); !gone) {
        out.failure = gone.error();
        return out;
    }
    const bool newInPlace = !n.fresh.isEmpty() && fileHash(submission) == n.fresh;
    const bool asideThere = QFileInfo(aside).isFile();
    // The new submission goes unless it is the earlier one itself (put back
    // already, or the same bytes).
    if (v == Verdict::NotRecorded && newInPlace && (n.earlier.isEmpty() || asideThere))
        if (const plat::Result<> gone = dropFile(submission); !gone) {
            out.failure = gone.error();
            return out;
        }
    if (!asideThere) return out;
    const bool ours = !n.earlier.isEmpty() && fileHash(aside) == n.earlier;
    const bool standing = v == Verdict::Recorded ? newInPlace : QFileInfo(submission).isFile() && fileHash(submission) == n.earlier;
    if (ours && standing) {
        if (const plat::Result<> gone = dropFile(aside); !gone) out.failure = gone.error();
        return out;
    }
    if (ours && v == Verdict::NotRecorded && !QFileInfo::exists(submission)) {
        if (const plat::fs::Status back = plat::fs::rename(aside, submission); !back.ok()) return fail(aside, back.reason());
        out.putBack = submission;
        return out;
    }
    const QString kept = plat::toHost(keptLeftoverName(n.targetFolder, n.submissionName, false));
    if (const plat::fs::Status moved = plat::fs::rename(aside, kept); !moved.ok()) return fail(aside, moved.reason());
    out.kept << kept;
    return out;
}

// A note that waits for its folder does so under a free numbered name, so
// that a hand-in into another folder does not take its place.
void parkNote(const QString& file)
{
    if (!file.endsWith(QLatin1String(".handin"))) return;
    for (int k = 1; k < 1000; ++k)
        if (plat::fs::rename(file, file + '.' + QString::number(k)).ok()) return;
}

// A note's chosen folder that waits is told once per run of the platform
// (for each folder and cause), wherever the settling runs again.
void tellOnce(const QString& text, QWidget* owner)
{
    static QSet<QString> told;
    if (told.contains(text)) return;
    told.insert(text);
    msgOk(text, owner);
}

struct NoteSettled {
    plat::Result<> packed = plat::Ok;  // the materials tree could not be settled (the message)
    QString waits;    // the chosen folder cannot be settled now: why (told by the caller)
    bool failed = false;  // `waits` is a failure in a folder that is there
};

// Settles the hand-in a note tells of. The first settling judges it, notes
// the verdict (the files it is judged by change), settles the materials
// tree and notes that too; then (this time or later) the chosen folder.
// The student hears what became of their files. A folder that cannot be
// settled now leaves the note waiting for it alone.
NoteSettled settleNote(HandInNote n, QWidget* owner, Verdict forced = Verdict::Open)
{
    NoteSettled out;
    if (!n.packedSettled) {
        const Verdict v = forced != Verdict::Open ? forced : judge(n);
        if (n.verdict != v) {
            n.verdict = v;
            if (const plat::Result<> noted = writeNote(n); !noted) {
                out.packed = plat::failure(msg::interruptedHandInNotSettled(n.file, noted.error()));
                return out;
            }
        }
        if (out.packed = settleNotedPacked(n, v); !out.packed) return out;
        n.packedSettled = true;
        if (const plat::Result<> noted = writeNote(n); !noted) {
            out.packed = plat::failure(msg::interruptedHandInNotSettled(n.file, noted.error()));
            return out;
        }
    }
    // Cut short while packing: nothing was written into the chosen folder.
    const FolderSettled f = n.fresh.isEmpty() ? FolderSettled() : settleNotedFolder(n, n.verdict);
    if (!f.waits.isEmpty() || !f.failure.isEmpty()) {
        out.waits = f.waits.isEmpty() ? f.failure : f.waits;
        out.failed = f.waits.isEmpty();
        parkNote(n.file);
        return out;
    }
    if (!f.putBack.isEmpty() || !f.kept.isEmpty())
        msgOk(msg::interruptedHandInSettled(n.targetFolder, f.putBack, f.kept), owner);
    plat::fs::ignoreFailure(plat::fs::deleteFile(n.file, true), "settled: the next start finds nothing left to do");
    return out;
}

// Every note in a folder (host path): "<packed archive>.handin" and its
// numbered names, of the one hand-in `note` names or of any. A note the
// whole-file writer left half-written goes (the hand-in had not begun then).
// Any other file is left alone, whatever its name.
QStringList notesIn(const QString& folder, const QString& note)
{
    const QRegularExpression names = noteNames(note);
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isWriterTemporary(name, names))
            plat::fs::ignoreFailure(plat::fs::deleteFile(QDir(folder).filePath(name), true), "tried again at the next start");
        else if (names.match(name).hasMatch())
            out << QDir(folder).filePath(name);
    }
    return out;
}

// A note that cannot be read says nothing the settling could go by: it is
// kept under a name of its own for the teacher, and named.
void keepUnreadableNote(const QString& file, const QString& why, QWidget* owner)
{
    const QFileInfo fi(file);
    const QString kept = plat::toHost(keptLeftoverName(fi.absolutePath(), fi.fileName(), true));
    if (const plat::fs::Status moved = plat::fs::rename(file, kept); !moved.ok()) {
        tellOnce(msg::interruptedHandInNotSettled(file, why), owner);
        return;
    }
    msgOk(msg::interruptedHandInNoteKept(file, why, kept), owner);
}

bool sameFolder(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

// The notes of one hand-in's packed archive, settled before it begins: one
// whose materials tree cannot be settled stops it, and so does one whose
// folder is the chosen one and cannot be settled; one that waits for
// another folder does not.
plat::Result<> settleNotesOf(const HandIn& h)
{
    const QFileInfo note(noteName(h));
    for (const QString& file : notesIn(note.absolutePath(), note.fileName())) {
        const plat::Result<HandInNote> n = readNote(file);
        if (!n) {
            keepUnreadableNote(file, n.error(), h.owner);
            continue;
        }
        const NoteSettled settled = settleNote(*n, h.owner);
        if (!settled.packed) return settled.packed;
        if (settled.waits.isEmpty()) continue;
        // Another folder now at the chosen path holds nothing of this note.
        if (settled.failed && sameFolder(n->targetFolder, h.targetFolder)) return plat::failure(settled.waits);
        tellOnce(settled.waits, h.owner);
    }
    return plat::Ok;
}

}  // namespace

void dropCopyLeftovers(const QString& folder)
{
    if (const QString root = plat::toHost(folder); QFileInfo(root).isDir()) dropLeftoversBelow(root, false);
}

void settleInterruptedHandIns(const QString& recordFolder, QWidget* owner)
{
    for (const QString& file : notesIn(plat::toHost(recordFolder), QString())) {
        const plat::Result<HandInNote> n = readNote(file);
        if (!n) {
            keepUnreadableNote(file, n.error(), owner);
            continue;
        }
        const NoteSettled settled = settleNote(*n, owner);
        if (!settled.packed) tellOnce(settled.packed.error(), owner);
        else if (!settled.waits.isEmpty()) tellOnce(settled.waits, owner);
    }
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
          part(submission + QStringLiteral(".part"))
    {
    }
    const HandIn& h;
    QString packed;      // the packed archive (host path)
    QString earlier;     // the earlier packed archive kept for a take-back
    QString submission;  // the submission file in the chosen folder
    QString aside;       // an earlier submission of the same name, set aside
    QString part;        // the submission while it is written
    QString fresh;       // the verified new archive
    QString pending;     // the record's pending name ("" without a record file)
    HandInNote note;     // what the next start needs, written before the chosen folder is
    bool noted = false;
    bool hadSubmission = false;
    bool hadPacked = false;
    bool earlierKept = false;
    bool packedReplaced = false;
};

// Taken back: what is left is settled as not recorded, and the note goes
// (or stays for the next start when something could not be settled).
void forgetNote(const HandInState& s)
{
    if (!s.noted) return;
    const NoteSettled settled = settleNote(s.note, s.h.owner, Verdict::NotRecorded);
    if (!settled.packed) qWarning("a hand-in taken back is settled at the next start");
    else if (!settled.waits.isEmpty()) tellOnce(settled.waits, s.h.owner);
}

void putBackSubmission(const HandInState& s)
{
    if (!s.hadSubmission) return;
    plat::ignoreFailure(plat::renameOver(s.aside, s.submission),
                        "the earlier submission stays under its set-aside name; the next hand-in puts it back");
}

void dropSubmissionCopy(const HandInState& s)
{
    plat::fs::ignoreFailure(plat::fs::deleteFile(s.part, true), "the verified copy was not the hand-in yet");
    removePacking(s.h.packedArchive);
}

// Step 3: the submission file written beside its name, compared, and named
// (an earlier one of the same name set aside).
HandInResult writeSubmission(HandInState& s)
{
    // A full stick may refuse the write with another cause (a FAT driver
    // answers "permission denied"): its room is looked at first.
    const qint64 size = QFileInfo(s.fresh).size();
    if (const qint64 free = plat::freeBytes(s.h.targetFolder); free >= 0 && free < size) {
        removePacking(s.h.packedArchive);
        return failed(msg::submissionDiskFull(s.h.targetFolder, free, size));
    }
    if (const plat::Result<> copied = uCopyFile(s.fresh, s.part, s.h.progress); !copied) {
        removePacking(s.h.packedArchive);
        return failed(msg::submissionNotWritten(s.submission, copied.error()));
    }
    s.hadSubmission = QFileInfo::exists(s.submission);
    if (s.hadSubmission) {
        if (const plat::Result<> setAside = plat::renameOver(s.submission, s.aside); !setAside) {
            dropSubmissionCopy(s);
            return failed(msg::earlierSubmissionNotSetAside(s.submission, setAside.error()));
        }
    }
    if (const plat::Result<> named = plat::renameOver(s.part, s.submission, plat::TargetName::NewInChosenFolder); !named) {
        putBackSubmission(s);
        dropSubmissionCopy(s);
        return failed(msg::submissionNotNamed(s.submission, named.error()));
    }
    HandInResult ok;
    ok.ok = true;
    return ok;
}

// Everything the record step changed goes back, and the chosen folder is
// as it was; what cannot go back now, the next start puts back.
HandInResult takeBack(const HandInState& s, const QString& text)
{
    const bool changed = s.earlierKept || (s.packedReplaced && !s.hadPacked);
    if (const plat::Result<> back = changed ? putBackEarlierPacked(s.packed, s.earlier, !s.hadPacked) : plat::Result<>(plat::Ok);
        !back)
        qWarning("the packed archive stays as it is until the next start puts it back");
    else if (!s.pending.isEmpty())
        plat::ignoreFailure(dropPendingRecord(s.pending), "a pending record that stays is dropped at the next start");
    removePacking(s.h.packedArchive);
    plat::fs::ignoreFailure(plat::fs::deleteFile(s.submission, true), "the submission is not recorded either way");
    putBackSubmission(s);
    forgetNote(s);
    return failed(text);
}

// Step 4, once the submission is verified: the record waits under its
// pending name while the earlier packed archive is kept under its own and
// the new one takes its place; the record's rename makes the hand-in count.
// Cut short before it, the next start puts the earlier archive back
// (settleInterruptedHandIn).
HandInResult recordHandIn(HandInState& s)
{
    s.hadPacked = QFileInfo(s.packed).isFile();
    s.pending = s.h.recordFile.isEmpty() ? QString() : pendingRecordName(s.h.recordFile, !s.hadPacked);
    if (!s.pending.isEmpty() && s.h.writeRecord)
        if (const plat::Result<> written = s.h.writeRecord(s.pending, s.fresh); !written) return takeBack(s, written.error());
    if (s.hadPacked) {
        if (const plat::Result<> kept = plat::renameOver(s.packed, s.earlier); !kept)
            return takeBack(s, msg::earlierPackedNotKept(s.packed, kept.error()));
        s.earlierKept = true;
    }
    if (const plat::Result<> saved = plat::renameOver(s.fresh, s.packed); !saved)
        return takeBack(s, msg::packedArchiveNotSaved(s.packed, saved.error()));
    s.packedReplaced = true;
    if (s.h.record)
        if (const plat::Result<> recorded = s.h.record(s.pending); !recorded) return takeBack(s, recorded.error());
    HandInResult ok;
    ok.ok = true;
    return ok;
}

// Recorded: what was kept for a take-back goes, the student is told, and
// the packed folder is no longer needed.
void finishHandIn(const HandInState& s)
{
    if (s.hadPacked) plat::fs::ignoreFailure(plat::fs::deleteFile(s.earlier, true), "a leftover goes with the next hand-in");
    if (s.hadSubmission)
        plat::fs::ignoreFailure(plat::fs::deleteFile(s.aside, true), "replaced by the recorded submission of the same name");
    if (s.h.tell) s.h.tell();
    if (s.h.dropPackedWhenRecorded)
        plat::fs::ignoreFailure(plat::fs::deleteFile(s.h.packedArchive, true), "recorded: the next start drops it");
    plat::fs::ignoreFailure(plat::fs::deleteFolder(s.h.folder, true), "handed in: a leftover goes with the close");
    for (const QString& mark : s.h.dropWhenRecorded)
        plat::fs::ignoreFailure(plat::fs::deleteFile(mark, true), "the next start drops it");
    if (s.noted) plat::fs::ignoreFailure(plat::fs::deleteFile(s.note.file, true), "the next start finds it settled");
}

// The note the next start settles this hand-in from: written before the
// packing (nothing is known of the new archive yet), and again once the new
// archive is verified, before anything in the chosen folder changes.
HandInResult noteHandIn(HandInState& s)
{
    HandInNote& n = s.note;
    n.file = noteName(s.h);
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
    plat::Result<> written = plat::Ok;
    if (const plat::fs::Status made = plat::fs::makePath(QFileInfo(n.file).absolutePath()); !made.ok())
        written = plat::failure(made.reason());
    if (written) written = writeNote(n);
    if (!written) {
        forgetNote(s);
        return failed(msg::handInNoteNotWritten(n.file, written.error()));
    }
    s.noted = true;
    HandInResult ok;
    ok.ok = true;
    return ok;
}

}  // namespace

HandInResult handInFolder(const HandIn& h)
{
    const QString problem = handInFolderProblem(h.targetFolder);
    if (!problem.isEmpty()) return failed(problem);

    HandInState s(h);
    // What a hand-in cut short left is settled first, the packed archive
    // before the chosen folder: the folder's leftovers are judged by it.
    if (const plat::Result<> settled = settleNotesOf(h); !settled) return failed(settled.error());
    if (const plat::Result<> settled = settleInterruptedHandIn(h.packedArchive, h.recordFile); !settled)
        return failed(settled.error());
    if (const QString left = settleChosenFolder(h, s.submission); !left.isEmpty()) return failed(left);

    if (HandInResult noted = noteHandIn(s); !noted.ok) return noted;
    const Packed p = packFresh(h.packedArchive, h.folder, h.owner, h.timeoutMs, h.progress, h.replaces);
    if (!p.result.ok) {
        forgetNote(s);
        return p.result;
    }
    s.fresh = p.fresh;
    if (HandInResult noted = noteHandIn(s); !noted.ok) return noted;
    if (HandInResult written = writeSubmission(s); !written.ok) {
        forgetNote(s);
        return written;
    }
    if (HandInResult recorded = recordHandIn(s); !recorded.ok) return recorded;
    finishHandIn(s);
    HandInResult r;
    r.ok = true;
    r.submission = s.submission;
    return r;
}

}  // namespace common
