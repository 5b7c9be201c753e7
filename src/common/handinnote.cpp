#include "common/handinnote.h"
#include "common/messages.h"

#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace common::handin {

namespace {

// The ending of a file the platform writes under a temporary name before it
// takes its own: the submission's copy, the record's pending bytes, the
// archiver's own temporary beside a packing.
const QString kPartEnding = QStringLiteral(".part");

// Where the earlier submission stands, and the verdict, by name in the note.
// Notes of an earlier version kept them as numbers; those are read too.
const QStringList kEarlierNames{QStringLiteral("InPlace"), QStringLiteral("MayBeAside"), QStringLiteral("PuttingBack"),
                                QStringLiteral("Replaced")};
const QStringList kVerdictNames{QStringLiteral("Open"), QStringLiteral("Recorded"), QStringLiteral("NotRecorded")};

Earlier earlierFrom(const QJsonValue& v)
{
    if (v.isString()) {
        const qsizetype at = kEarlierNames.indexOf(v.toString());
        // A name this version does not know says nothing: the earlier
        // submission may stand aside, and the settling looks.
        return at < 0 ? Earlier::MayBeAside : Earlier(at);
    }
    // The numbers of the earlier form: in place, may be aside, putting back,
    // put back (not yet told), replaced.
    switch (v.toInt(1)) {
    case 0: return Earlier::InPlace;
    case 2:
    case 3: return Earlier::PuttingBack;
    case 4: return Earlier::Replaced;
    default: return Earlier::MayBeAside;
    }
}

Verdict verdictFrom(const QJsonValue& v)
{
    // Anything else is judged again from the files.
    if (v.isString()) return Verdict(std::max<qsizetype>(0, kVerdictNames.indexOf(v.toString())));
    const int n = v.toInt(0);
    return n == 1 ? Verdict::Recorded : n == 2 ? Verdict::NotRecorded : Verdict::Open;
}

void writeIdentity(QJsonObject& o, const QString& prefix, const plat::FolderIdentity& id)
{
    o.insert(prefix + QStringLiteral("device"), QString::number(id.device));
    o.insert(prefix + QStringLiteral("inode"), QString::number(id.inode));
    o.insert(prefix + QStringLiteral("identityKnown"), id.known);
}

plat::FolderIdentity readIdentity(const QJsonObject& o, const QString& prefix)
{
    plat::FolderIdentity id;
    id.device = o.value(prefix + QStringLiteral("device")).toString().toULongLong();
    id.inode = o.value(prefix + QStringLiteral("inode")).toString().toULongLong();
    id.known = o.value(prefix + QStringLiteral("identityKnown")).toBool();
    return id;
}

}  // namespace

QString setAsideName(const QString& submission) { return submission + QStringLiteral(".earlier"); }

QString copyName(const QString& submission) { return submission + kPartEnding; }

QString earlierPackedName(const QString& packedArchive)
{
    const QFileInfo fi(plat::toHost(packedArchive));
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".earlier.") + fi.suffix());
}

QString packingName(const QString& packedArchive)
{
    const QFileInfo fi(plat::toHost(packedArchive));
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".packing.") + fi.suffix());
}

QString pendingRecordName(const QString& recordFile, bool noEarlierPacked)
{
    return plat::toHost(recordFile) + (noEarlierPacked ? QStringLiteral(".first") : QString()) + kPartEnding;
}

QStringList pendingRecordNames(const QString& recordFile)
{
    return {pendingRecordName(recordFile, false), pendingRecordName(recordFile, true)};
}

void removePacking(const QString& packedArchive)
{
    // The archiver writes its own temporary beside the packing name.
    const QString fresh = packingName(packedArchive);
    for (const QString& f : {fresh, fresh + kPartEnding})
        if (QFileInfo(f).isFile())
            plat::fs::ignoreFailure(plat::fs::deleteFile(f, true), "an unverified packing never counts");
}

QByteArray fileHash(const QString& hostPath)
{
    QFile f(hostPath);
    if (!QFileInfo(hostPath).isFile() || !f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return {};
    return hash.result().toHex();
}

QString noteName(const QString& packedArchive) { return plat::toHost(packedArchive) + QStringLiteral(".handin"); }

plat::Result<> writeNote(const HandInNote& n)
{
    QJsonObject o;
    o.insert(QStringLiteral("packed"), n.packedArchive);
    o.insert(QStringLiteral("record"), n.recordFile);
    o.insert(QStringLiteral("folder"), n.folder);
    o.insert(QStringLiteral("target"), n.targetFolder);
    o.insert(QStringLiteral("name"), n.submissionName);
    writeIdentity(o, QString(), n.identity);
    o.insert(QStringLiteral("hadPacked"), n.hadPacked);
    o.insert(QStringLiteral("dropPacked"), n.dropPacked);
    o.insert(QStringLiteral("dropWhenRecorded"), QJsonArray::fromStringList(n.dropWhenRecorded));
    o.insert(QStringLiteral("fresh"), QString::fromLatin1(n.fresh));
    o.insert(QStringLiteral("earlier"), QString::fromLatin1(n.earlier));
    o.insert(QStringLiteral("earlierStands"), kEarlierNames.at(int(n.earlierStands)));
    o.insert(QStringLiteral("verdict"), kVerdictNames.at(int(n.verdict)));
    o.insert(QStringLiteral("packedSettled"), n.packedSettled);
    writeIdentity(o, QStringLiteral("clearing"), n.clearing);
    o.insert(QStringLiteral("folderSettled"), n.folderSettled);
    o.insert(QStringLiteral("keptAs"), n.keptAs);
    o.insert(QStringLiteral("told"), n.told);
    o.insert(QStringLiteral("signedIn"), n.signedIn);
    return plat::writeWholeFileAtomic(n.file, QJsonDocument(o).toJson());
}

namespace {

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

}  // namespace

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
    n.identity = readIdentity(o, QString());
    n.hadPacked = o.value(QStringLiteral("hadPacked")).toBool();
    n.dropPacked = o.value(QStringLiteral("dropPacked")).toBool();
    for (const QJsonValue& v : o.value(QStringLiteral("dropWhenRecorded")).toArray()) n.dropWhenRecorded << v.toString();
    n.fresh = o.value(QStringLiteral("fresh")).toString().toLatin1();
    n.earlier = o.value(QStringLiteral("earlier")).toString().toLatin1();
    n.earlierStands = earlierFrom(o.value(QStringLiteral("earlierStands")));
    n.verdict = verdictFrom(o.value(QStringLiteral("verdict")));
    n.packedSettled = o.value(QStringLiteral("packedSettled")).toBool();
    n.clearing = readIdentity(o, QStringLiteral("clearing"));
    n.folderSettled = o.value(QStringLiteral("folderSettled")).toBool();
    n.keptAs = o.value(QStringLiteral("keptAs")).toString();
    n.told = o.value(QStringLiteral("told")).toString();
    n.signedIn = o.value(QStringLiteral("signedIn")).toString();
    // A note lies beside the packed archive it tells of, under its name.
    const QFileInfo packed(plat::toHost(n.packedArchive));
    if (n.packedArchive.isEmpty() || n.targetFolder.isEmpty() || n.submissionName.isEmpty() ||
        packed.absolutePath() != QFileInfo(file).absolutePath() ||
        !noteNames(packed.fileName() + QStringLiteral(".handin")).match(QFileInfo(file).fileName()).hasMatch())
        return plat::failure(msg::kHandInNoteUnrecognised);
    return n;
}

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

QString noteStudent(const HandInNote& n) { return QFileInfo(plat::toHost(n.packedArchive)).completeBaseName(); }

namespace {

// Whether a student key begins with a student number, as every login writes
// them: the number whole, not the start of a longer one.
bool keyOfNumber(const QString& key, const QString& number)
{
    if (number.isEmpty() || key.size() <= number.size() || !key.startsWith(number)) return false;
    return !(number.back().isDigit() && key.at(number.size()).isDigit());
}

}  // namespace

bool ownStudent(const HandInNote& n, const QString& key, const QString& number)
{
    if (key.isEmpty()) return true;
    for (const QString& own : {noteStudent(n), n.signedIn})
        if (!own.isEmpty() && own.compare(key, Qt::CaseInsensitive) == 0) return true;
    return keyOfNumber(key, number) && keyOfNumber(noteStudent(n), number);
}

QString keptPackingName(const HandInNote& n)
{
    if (n.fresh.isEmpty()) return {};
    const QFileInfo fi(plat::toHost(n.packedArchive));
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".kept-") + QString::fromLatin1(n.fresh.left(16)) +
                             '.' + fi.suffix());
}

void dropNote(const HandInNote& n)
{
    // Its packing first: cut short between the two, the next start lets
    // the note go again.
    dropKeptPackingsOfNoNote(n.packedArchive, n.file);
    plat::fs::ignoreFailure(plat::fs::deleteFile(n.file, true), "settled: the next start lets it go");
}

namespace {

// The name keptPackingName gives: the packed archive's base name and its
// extension around ".kept-" and the start of the hash.
const QRegularExpression& keptPackingNames()
{
    static const QRegularExpression names(QStringLiteral(R"(^(.+)\.kept-[0-9a-f]{16}(\.[^.]+)$)"));
    return names;
}

}  // namespace

void dropKeptPackingsOfNoNote(const QString& packedArchive, const QString& goingNote)
{
    const QFileInfo packed(plat::toHost(packedArchive));
    const QFileInfo note(noteName(packedArchive));
    // Only a note that was not recorded keeps one.
    QSet<QString> kept;
    for (const QString& file : notesIn(note.absolutePath(), note.fileName())) {
        if (file == goingNote) continue;
        const plat::Result<HandInNote> n = readNote(file);
        if (!n) return;  // a note that cannot be read may keep one
        if (n->verdict == Verdict::NotRecorded) kept.insert(QFileInfo(keptPackingName(*n)).fileName());
    }
    for (const QString& name : packed.dir().entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = keptPackingNames().match(name);
        if (m.hasMatch() && m.captured(1) == packed.completeBaseName() && m.captured(2) == '.' + packed.suffix() && !kept.contains(name))
            plat::fs::ignoreFailure(plat::fs::deleteFile(packed.dir().filePath(name), true), "tried again at the next let-go or hand-in");
    }
}

void dropKeptPackingsOfNoNoteIn(const QString& folder)
{
    QSet<QString> packed;
    for (const QString& name : QDir(plat::toHost(folder)).entryList(QDir::Files | QDir::Hidden))
        if (const QRegularExpressionMatch m = keptPackingNames().match(name); m.hasMatch())
            packed.insert(folder + plat::kPathSeparator + m.captured(1) + m.captured(2));
    for (const QString& archive : packed) dropKeptPackingsOfNoNote(archive);
}

}  // namespace common::handin
