#include "common/probeleftover.h"

#include "common/messages.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDateTime>

namespace common {

namespace fs = plat::fs;

namespace {

// The working folders of drive D: and the probe names the steps of all
// windows give them (preparation, restore, close, paper, exam).
struct KnownProbes {
    const char* path;
    const char* names[2];
};
constexpr KnownProbes kKnownProbes[] = {
    {"D:\\实训素材", {"D:\\改名", nullptr}},
    {"D:\\winsys", {"D:\\改名winsys", nullptr}},
    {"D:\\PracticalTraining", {"D:\\改名0", "D:\\n改名"}},
    {"D:\\考生文件夹", {"D:\\改名", "D:\\改名0"}},
    {"D:\\KSDOC", {"D:\\w改名", "D:\\改名w"}},
    {"D:\\KSXLS", {"D:\\e改名", "D:\\改名e"}},
    {"D:\\KSPPT", {"D:\\p改名", "D:\\改名p"}},
    {"D:\\KSWIN", {"D:\\win改名", "D:\\改名win"}},
    {"D:\\KSNET", {"D:\\n改名", "D:\\改名n"}},
    {"D:\\SXWIN", {"D:\\win改名", "D:\\改名win"}},
    {"D:\\SXNET", {"D:\\n改名", nullptr}},
    {"D:\\Word_Mission", {"D:\\w改名", nullptr}},
    {"D:\\Excel_Mission", {"D:\\e改名", nullptr}},
    {"D:\\Ppt_Mission", {"D:\\p改名", nullptr}},
    {"D:\\KS", {"D:\\KS改名", nullptr}},
};

bool present(const QString& path) { return fs::folderExists(path) || fs::fileExists(path); }

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The working folders a step probes under this name; `path` among them when
// it is the step's own probe name (`probeName`), also where the table does
// not know it (a document, the trees beside the program).
QStringList foldersProbedUnder(const QString& name, const QString& path, const QString& probeName)
{
    QStringList out;
    if (sameName(name, probeName)) out << path;
    for (const KnownProbes& k : kKnownProbes)
        for (const char* n : k.names)
            if (n && sameName(name, QString::fromUtf8(n)) && !out.contains(QString::fromUtf8(k.path), Qt::CaseInsensitive))
                out << QString::fromUtf8(k.path);
    return out;
}

// Whether steps of more than one working folder probe with this name.
bool sharedProbeName(const QString& name)
{
    return foldersProbedUnder(name, QString(), QString()).size() > 1;
}

// Beside a probe name that several working folders share: which of them the
// probe moved there. Beside a working folder's own folder kept aside: which
// working folder it is.
const QString kOriginNoteSuffix = QStringLiteral("_原名.txt");
QString originNote(const QString& name) { return name + kOriginNoteSuffix; }

// A note, and what a write of it cut short left (the writer's temporary
// file beside it).
void dropNote(const QString& note, const char* why)
{
    if (fs::fileExists(note)) fs::ignoreFailure(fs::deleteFile(note, true), why);
    const qsizetype cut = note.lastIndexOf(plat::kPathSeparator);
    plat::dropWholeFileTemporaries(note.left(cut), {note.mid(cut + 1)});
}

void dropOriginNote(const QString& probeName)
{
    if (!sharedProbeName(probeName)) return;
    dropNote(originNote(probeName), "a note no longer beside a leftover is only believed for a folder of that probe name");
}

// Where the leftovers are kept (keptName) and the notes of those that are a
// working folder's own.
const QString kKeptFolder = QStringLiteral("D:");
const QString kKeptOwnNotes = QStringLiteral("*_留存_*") + kOriginNoteSuffix;

// What a note of which working folder a leftover is says (see originNote):
// the folder its first line names, or why it says nothing ("" when it
// does, or when there is no note).
struct Noted {
    QString folder;
    QString unreadable;
};
Noted readNote(const QString& note)
{
    const plat::ReadResult read = plat::readTextFile(note, plat::TextKind::HandOver, plat::EmptyFile::Refused);
    Noted n;
    if (read.ok()) n.folder = read.lines().value(0).trimmed();
    if (n.folder.isEmpty() && read.exists()) n.unreadable = read.ok() ? msg::kKeptNoteNamesNoFolder : read.reason();
    return n;
}

// A folder (or file) kept aside under a name of its own, by the note beside
// it of which working folder it is (platform paths of the kept entry and of
// its note, and what the note says).
struct KeptNote {
    QString kept;
    QString note;
    Noted says;
};
QList<KeptNote> keptNotes()
{
    QList<KeptNote> out;
    // A listing that broke off gives what it read: a note it missed is
    // found by the next look, and its folder stays where it is meanwhile.
    const fs::Listing notes = fs::listFiles(kKeptFolder, kKeptOwnNotes);
    for (const QString& name : notes.names) {
        const QString note = kKeptFolder + plat::kPathSeparator + name;
        out << KeptNote{note.chopped(kOriginNoteSuffix.size()), note, readNote(note)};
    }
    return out;
}

// What the name of a leftover kept under a name of its own begins with
// (keptLeftoverName): its own name, a file's without its extension, then
// "_留存_".
QString keptPrefix(const QString& leaf, bool isFolder)
{
    const qsizetype dot = isFolder ? -1 : leaf.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? leaf.left(dot) : leaf) + QStringLiteral("_留存_");
}

// Whether a kept entry was kept from under the probe name `name` (see keptName).
bool keptFrom(const KeptNote& k, const QString& name)
{
    return k.kept.section(QLatin1Char('\\'), -1)
        .startsWith(keptPrefix(name.section(QLatin1Char('\\'), -1), fs::folderExists(k.kept)), Qt::CaseInsensitive);
}

// Whose a leftover under `name` is: the folder its probe noted, else the one
// folder probed under that name that is absent now (a probe moves its folder
// away, so the leftover can only be one of those). "" when it cannot be
// told; then `noteUnreadable` says why a note that stands beside it tells
// nothing ("" when there is none).
QString ownerOf(const QString& name, const QStringList& candidates, QString& noteUnreadable)
{
    const Noted noted = readNote(originNote(name));
    for (const QString& c : candidates)
        if (sameName(c, noted.folder)) return c;
    QString absent;
    for (const QString& c : candidates) {
        if (present(c)) continue;
        if (!absent.isEmpty()) {
            absent.clear();
            break;
        }
        absent = c;
    }
    // A note that names no folder probed so says nothing either.
    if (absent.isEmpty()) noteUnreadable = noted.folder.isEmpty() ? noted.unreadable : msg::kKeptNoteNamesNoFolder;
    return absent;
}

// A free name on drive D: that no step probes with or clears. Beside the
// other working folders for a folder; a file left in a folder the next step
// empties is brought out of it.
QString keptName(const QString& leftover, bool folder)
{
    return keptLeftoverName(QStringLiteral("D:"), leftover.section(QLatin1Char('\\'), -1), folder);
}

}  // namespace

QString keptLeftoverName(const QString& folder, const QString& leaf, bool isFolder)
{
    const qsizetype dot = isFolder ? -1 : leaf.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 ? leaf.mid(dot) : QString();
    const QString base = folder + QLatin1Char('\\') + keptPrefix(leaf, isFolder) +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = base + ext;
    for (int n = 2; present(name); ++n) name = base + QStringLiteral("_%1").arg(n) + ext;
    return name;
}

QStringList knownProbeNames(const QString& path, const QString& probeName)
{
    QStringList out{probeName};
    for (const KnownProbes& k : kKnownProbes) {
        if (path.compare(QString::fromUtf8(k.path), Qt::CaseInsensitive) != 0) continue;
        for (const char* n : k.names)
            if (n && !out.contains(QString::fromUtf8(n), Qt::CaseInsensitive)) out << QString::fromUtf8(n);
    }
    return out;
}

std::optional<ProbeLeftover> putBackProbeLeftover(const QString& path, const QString& probeName)
{
    msg::LeftoversFound found;
    QStringList& kept = found.kept;
    QStringList& inTheWay = found.inTheWay;
    QStringList& untold = found.untold;  // whose it is cannot be told: nothing moves, the teacher decides
    QString ownKeptAs;
    QString ownNotBack;
    const QStringList names = knownProbeNames(path, probeName);
    // The path's own folder that an earlier look kept aside goes back first,
    // before anything lays out or takes what stands at the path; never over
    // what stands there. One kept from under a probe name of the path whose
    // note cannot be read may be the path's own: it stays where it is, and
    // the path is not checked.
    for (const KeptNote& k : keptNotes()) {
        const bool own = sameName(k.says.folder, path);
        bool untoldHere = false;
        for (const QString& name : names)
            if (!own && keptFrom(k, name) && !foldersProbedUnder(name, path, probeName).contains(k.says.folder, Qt::CaseInsensitive))
                untoldHere = true;
        if (!own && !untoldHere) continue;  // another working folder's, which its own check puts back
        if (!present(k.kept)) {
            dropNote(k.note, "its folder is gone (put back by hand, or moved): the note names nothing");
            continue;
        }
        if (!own) {
            untold << msg::keptOwnerUnknown(fs::folderExists(k.kept), plat::displayPath(k.kept), plat::displayPath(k.note),
                                            k.says.folder.isEmpty() ? k.says.unreadable : msg::kKeptNoteNamesNoFolder);
            continue;
        }
        if (!present(path)) {
            const fs::Status back = fs::rename(k.kept, path);
            if (back.ok()) {
                dropNote(k.note, "its folder is back under its own name");
                continue;
            }
            if (ownKeptAs.isEmpty() && !present(path)) ownNotBack = back.reason();
        }
        if (ownKeptAs.isEmpty()) ownKeptAs = k.kept;
    }
    for (const QString& name : names) {
        const bool folder = fs::folderExists(name);
        if (!folder && !fs::fileExists(name)) {
            dropOriginNote(name);  // left by a probe that ended before or after its rename
            continue;
        }
        // The folder an interrupted probe renamed goes back under its own
        // name, whichever step probed it, while that name is free.
        QString noteUnreadable;
        const QString owner = ownerOf(name, foldersProbedUnder(name, path, probeName), noteUnreadable);
        // Its probe noted whose it is, and the note cannot be read: it may be
        // any of them. It stays as it is for the teacher, and no folder
        // probed under that name is checked meanwhile.
        if (!noteUnreadable.isEmpty()) {
            untold << msg::keptOwnerUnknown(folder, plat::displayPath(name), plat::displayPath(originNote(name)), noteUnreadable);
            continue;
        }
        const bool ownerFree = !owner.isEmpty() && !present(owner);
        fs::Status back;
        if (ownerFree) {
            back = fs::rename(name, owner);
            if (back.ok()) {
                dropOriginNote(name);
                continue;
            }
        }
        const QString aside = keptName(name, folder);
        // A folder whose owner is known is kept aside only with a note of
        // whose it is beside it, whichever folder's check meets it: without,
        // nothing would bring it back, and its own folder's step would lay
        // out or take another folder in its place. Left under the probe name
        // meanwhile, the note there says whose it is.
        if (!owner.isEmpty()) {
            if (const plat::Result<> noted = plat::writeText936(originNote(aside), owner); !noted) {
                inTheWay << msg::leftoverInTheWay(folder, plat::displayPath(name), noted.error());
                continue;
            }
        }
        const fs::Status moved = fs::rename(name, aside);
        if (!moved.ok()) {
            if (!owner.isEmpty()) dropNote(originNote(aside), "its folder was not moved there");
            inTheWay << msg::leftoverInTheWay(folder, plat::displayPath(name), moved.describe());
            continue;
        }
        dropOriginNote(name);
        if (sameName(owner, path) && ownKeptAs.isEmpty()) {
            ownKeptAs = aside;
            if (ownerFree && !present(owner)) ownNotBack = back.reason();
            continue;  // told by its message
        }
        if (owner.isEmpty()) kept << msg::leftoverKept(folder, plat::displayPath(name), plat::displayPath(aside));
        else found.keptFor << msg::leftoverKeptFor(folder, plat::displayPath(name), plat::displayPath(owner), plat::displayPath(aside));
    }
    const bool anyFound = !kept.isEmpty() || !found.keptFor.isEmpty() || !inTheWay.isEmpty() || !untold.isEmpty();
    if (!anyFound && ownKeptAs.isEmpty()) return std::nullopt;
    return ProbeLeftover{path, anyFound ? msg::leftoversFound(found, plat::displayPath(path)) : QString(),
                         !inTheWay.isEmpty() || !untold.isEmpty(), ownKeptAs, ownNotBack};
}

QString ProbeLeftover::message(msg::AsideStep step) const
{
    if (ownKeptAs.isEmpty()) return found;
    const QString shownPath = plat::displayPath(path);
    const QString shownKept = plat::displayPath(ownKeptAs);
    const QString own = ownNotBack.isEmpty() ? msg::ownFolderKeptAside(shownPath, shownKept, step)
                                             : msg::ownFolderNotPutBack(shownPath, shownKept, ownNotBack, step);
    return found.isEmpty() ? own : found + QStringLiteral("\n\n") + own;
}

fs::Status noteProbedFolder(const QString& path, const QString& probeName)
{
    if (!sharedProbeName(probeName)) return {};
    const plat::Result<> noted = plat::writeText936(originNote(probeName), path, plat::Durability::Regenerated);
    if (noted) return {};
    // Without a note a leftover is told by the folders that are absent; an
    // older note that names another folder must not stand in its place.
    const fs::Status dropped = fs::deleteFile(originNote(probeName), true);
    if (dropped.ok() || !fs::fileExists(originNote(probeName))) return {};
    return fs::Status(fs::Status::Failed, originNote(probeName), noted.error());
}

void probedFolderBack(const QString& probeName) { dropOriginNote(probeName); }

bool recoverProbeLeftover(const QString& path, const QString& probeName, QWidget* owner)
{
    const std::optional<ProbeLeftover> left = putBackProbeLeftover(path, probeName);
    if (left) msgOk(left->message(), owner);
    return !left || (!left->inTheWay && left->ownKeptAs.isEmpty());
}

void recoverWorkingFolderLeftovers(const QList<std::pair<QString, QString>>& folders, QWidget* owner)
{
    QStringList told;
    for (const auto& [path, probeName] : folders)
        if (const std::optional<ProbeLeftover> left = putBackProbeLeftover(path, probeName))
            told << left->message(msg::AsideStep::Opening);
    if (!told.isEmpty()) msgOk(told.join(QStringLiteral("\n\n")), owner);
}

bool recoverTaskTree(QWidget* owner)
{
    return recoverProbeLeftover(plat::appPath(kTaskTreeFolder), plat::appPath(kTaskTreeProbeName), owner);
}

}  // namespace common
