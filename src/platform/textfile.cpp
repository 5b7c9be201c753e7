#include "platform/textfile.h"

#include "platform/filesystem.h"
#include "platform/gbktable.h"
#include "platform/paths.h"
#include "platform/testhook.h"
#include "platform/uniquefd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

std::optional<QByteArray> encode936(const QString& text)
{
    QStringEncoder enc("GBK", QStringConverter::Flag::Stateless);
    if (!enc.isValid()) return std::nullopt;
    QByteArray out = enc.encode(text);
    if (enc.hasError()) return std::nullopt;
    // ICU substitutes unmappable characters instead of flagging them: the
    // round trip tells.
    QStringDecoder dec("GBK", QStringConverter::Flag::Stateless);
    if (QString(dec.decode(out)) != text) return std::nullopt;
    return out;
}

namespace {

// ASCII and the table's two-byte characters, decoded as the converter
// decodes them; nothing when the text holds anything else (the converter
// then decides, with its rules for broken sequences).
std::optional<QString> decodeCommon936(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out[n++] = QChar(c);
            continue;
        }
        if (i + 1 >= bytes.size()) return std::nullopt;
        const char16_t u = detail::gbkPair(c, static_cast<unsigned char>(bytes[i + 1]));
        if (!u) return std::nullopt;
        out[n++] = QChar(u);
        ++i;
    }
    out.truncate(n);
    return out;
}

}  // namespace

QString decode936(const QByteArray& bytes)
{
    if (auto common = decodeCommon936(bytes)) return *std::move(common);
    QStringDecoder dec("GBK", QStringConverter::Flag::Stateless);
    if (!dec.isValid()) return QString::fromLatin1(bytes);
    QByteArray body = bytes;
    bool truncated = false;
    // A lead byte (0x81..0xFE) at the very end has lost its trail byte.
    int lead = 0;
    for (int i = 0; i < body.size(); ++i) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c >= 0x81 && c <= 0xFE) {
            ++i;  // skip the trail byte
            if (i >= body.size()) lead = 1;
        }
    }
    if (lead) {
        body.chop(1);
        truncated = true;
    }
    QString s = dec.decode(body);
    if (truncated) s += QChar(QChar::ReplacementCharacter);
    return s;
}

bool fitsCodePage936(const QString& text) { return encode936(text).has_value(); }

QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    QByteArray cur;
    bool open = false;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            lines.append(cur);
            cur.clear();
            open = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            cur.append(c);
            open = true;
        }
    }
    if (open) lines.append(cur);
    return lines;
}

namespace detail {
namespace {
// The hooks of the tests (see textfile.h).
struct BeforeOpenHookSlot {
    using Hook = BeforeOpenHook;
};
struct FolderFlushFaultSlot {
    using Hook = FolderFlushFault;
};
}  // namespace
void setBeforeOpenHookForTests(BeforeOpenHook hook) { testHook<BeforeOpenHookSlot>() = hook; }
void setFolderFlushFaultForTests(FolderFlushFault fault) { testHook<FolderFlushFaultSlot>() = fault; }
}  // namespace detail

namespace {

// What reading the entry at a host path gave, before decoding.
struct RawRead {
    ReadProblem problem = ReadProblem::None;
    QByteArray bytes;
    int err = 0;
};

// Reads a regular file (or a link to one, unless links are refused) without
// ever waiting on it: the entry is looked at before the open, the open does
// not wait for a writer, and what was opened is looked at again. At most
// maxBytes are kept; one byte more tells a file that is too large, whatever
// its size claims.
RawRead readRegularFile(const QString& platformPath, qint64 maxBytes, Link link = Link::Followed)
{
    RawRead r;
    const QByteArray name = QFile::encodeName(toHost(platformPath));
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        r.err = errno;
        r.problem = (r.err == ENOENT || r.err == ENOTDIR) ? ReadProblem::Missing : ReadProblem::Unreadable;
        return r;
    }
    if (S_ISLNK(st.st_mode) && link == Link::Refused) {
        r.problem = ReadProblem::NotAFile;
        return r;
    }
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0) {
        // A dangling link, or one that leads to itself.
        r.err = errno;
        r.problem = ReadProblem::NotAFile;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.problem = ReadProblem::NotAFile;
        return r;
    }
    if (const detail::BeforeOpenHook hook = detail::testHook<detail::BeforeOpenHookSlot>()) hook(name);
    const int noFollow = link == Link::Refused ? O_NOFOLLOW : 0;
    const UniqueFd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow));
    if (!fd.valid()) {
        r.err = errno;
        if (r.err == ELOOP && noFollow) {
            r.err = 0;  // a link took the file's place after the look
            r.problem = ReadProblem::NotAFile;
            return r;
        }
        r.problem = r.err == ENOENT ? ReadProblem::Missing : ReadProblem::Unreadable;
        return r;
    }
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.problem = ReadProblem::NotAFile;
        return r;
    }
    const qint64 want = maxBytes + 1;
    QByteArray bytes(static_cast<qsizetype>(qMin<qint64>(want, qMax<qint64>(st.st_size + 1, 4096))), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        const qint64 n = readFully(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            r.err = errno;
            r.problem = ReadProblem::Unreadable;
            return r;
        }
        got += n;
        if (got < bytes.size() || got == want) break;  // the end, or one byte past the limit
        bytes.resize(static_cast<qsizetype>(qMin<qint64>(want, bytes.size() * 2)));
    }
    if (got > maxBytes) {
        r.problem = ReadProblem::TooLarge;
        return r;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    r.bytes = std::move(bytes);
    return r;
}

// Valid UTF-8, and how many of its characters take more than one byte.
std::optional<QString> decodeUtf8Strict(const QByteArray& bytes, int* multiByte = nullptr)
{
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString s = dec.decode(bytes);
    if (dec.hasError()) return std::nullopt;
    if (multiByte) {
        int n = 0;
        for (const char c : bytes)
            if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0) ++n;
        *multiByte = n;
    }
    return s;
}

// A text of many characters outside ASCII that reads as UTF-8: certain
// enough to be taken for UTF-8 (code page 936 text practically never is).
constexpr int kCertainUtf8Characters = 8;

QString sizeText(qint64 bytes)
{
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024))
                                : QStringLiteral("%1 KB").arg(bytes / 1024);
}

const QString kNotAFile = QStringLiteral("不是普通文件");
const QString kNotInCodePage = QStringLiteral("文字中有 GBK 编码无法保存的字符");
const QString kFolderMissing = QStringLiteral("所在的文件夹不存在");
// The new file is in place, but its folder could not be flushed to the disk.
const QString kNotOnDisk = QStringLiteral("无法确认已保存到磁盘：");

// Why a raw read failed, the cause alone.
QString causeOf(const RawRead& r, qint64 maxBytes)
{
    switch (r.problem) {
    case ReadProblem::NotAFile: return kNotAFile;
    case ReadProblem::TooLarge: return QStringLiteral("文件大于 ") + sizeText(maxBytes);
    default: return fs::reasonForError(r.err ? r.err : EIO);
    }
}

}  // namespace

QString shownFileName(const QString& platformPath)
{
    const QString root = programFolder();
    QString p = platformPath;
    if (p.startsWith(root + '\\') || p.startsWith(root + '/')) {
        p = p.mid(root.size() + 1);
        p.replace('/', '\\');
        return p;
    }
    return displayPath(platformPath);
}

std::optional<QString> decode936Strict(const QByteArray& bytes)
{
    if (auto common = decodeCommon936(bytes)) return common;
    // The code page's own shape: single bytes below 0x80, pairs of a lead
    // byte 0x81..0xFE and a trail byte 0x40..0x7E or 0x80..0xFE.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) continue;
        if (c == 0x80 || c == 0xFF || i + 1 >= bytes.size()) return std::nullopt;
        const auto t = static_cast<unsigned char>(bytes[++i]);
        if (t < 0x40 || t == 0x7F || t == 0xFF) return std::nullopt;
    }
    QStringDecoder dec("GBK", QStringConverter::Flag::Stateless);
    if (!dec.isValid()) return std::nullopt;
    QString s = dec.decode(bytes);
    if (dec.hasError() || s.contains(QChar(QChar::ReplacementCharacter))) return std::nullopt;
    return s;
}

namespace {
// The code page's user-defined areas decode to private-use characters, which
// no text of the tree holds; text of another encoding often lands there.
bool holdsPrivateUse(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) return true;
    return false;
}
// Valid UTF-8 whose characters outside ASCII, one at least, are all
// Chinese (ideographs, CJK punctuation, full-width forms). Text of code page
// 936 practically never reads so: its byte pairs would have to line up into
// three-byte sequences of that range, pair after pair.
bool readsAsUtf8Chinese(const QByteArray& bytes)
{
    const std::optional<QString> u = decodeUtf8Strict(bytes);
    if (!u) return false;
    bool any = false;
    for (const QChar c : *u) {
        const char16_t v = c.unicode();
        if (v < 0x80) continue;
        const bool chinese = (v >= 0x3000 && v <= 0x303F) || (v >= 0x3400 && v <= 0x4DBF) ||
                             (v >= 0x4E00 && v <= 0x9FFF) || (v >= 0xF900 && v <= 0xFAFF) ||
                             (v >= 0xFF00 && v <= 0xFFEF);
        if (!chinese) return false;
        any = true;
    }
    return any;
}

// Decodes what a reader read (out.bytes) into out.text by the rules of
// readTextFile; NotText when it is not text.
void decodeText(ReadResult& out, TextKind kind)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (out.bytes.startsWith(bom)) {
        if (auto t = decodeUtf8Strict(out.bytes.mid(bom.size()))) out.text = *std::move(t);
        else {
            out.problem = ReadProblem::NotText;
            out.text = QString::fromUtf8(out.bytes.mid(bom.size()));
        }
        return;
    }
    // A hand-over file saved in UTF-8 (by hand, on another desktop): a short
    // one, a name of two characters, may pass for code page 936 as well and
    // would read as other, garbled characters.
    if (kind == TextKind::HandOver && readsAsUtf8Chinese(out.bytes)) {
        out.problem = ReadProblem::NotText;
        out.text = QString::fromUtf8(out.bytes);
        return;
    }
    int multiByte = 0;
    auto u = kind == TextKind::Content ? decodeUtf8Strict(out.bytes, &multiByte) : std::nullopt;
    if (u && multiByte >= kCertainUtf8Characters) {
        out.text = *std::move(u);
    } else if (auto t = decode936Strict(out.bytes); t && !holdsPrivateUse(*t)) {
        out.text = *std::move(t);
    } else {
        out.problem = ReadProblem::NotText;
        out.text = decode936(out.bytes);
    }
}

}  // namespace

QStringList ReadResult::lines() const
{
    QStringList out;
    QString cur;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out << cur;
            cur.clear();
            open = false;
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            cur += c;
            open = true;
        }
    }
    if (open) out << cur;
    return out;
}

QString ReadResult::reason() const
{
    const QString f = QStringLiteral("“") + file + QStringLiteral("”");
    switch (problem) {
    case ReadProblem::None: return QString();
    case ReadProblem::Missing: return QStringLiteral("找不到文件") + f + QStringLiteral("。");
    case ReadProblem::NotAFile:
        return f + QStringLiteral("不是普通文件（可能是文件夹、管道、设备或失效的快捷方式），无法读取。");
    case ReadProblem::Unreadable:
        return QStringLiteral("文件") + f + QStringLiteral("无法读取（") + why + QStringLiteral("）。");
    case ReadProblem::TooLarge:
        return QStringLiteral("文件") + f + QStringLiteral("过大（超过 ") + why + QStringLiteral("），不是应有的内容，没有读取。");
    case ReadProblem::NotText:
        return QStringLiteral("文件") + f +
               QStringLiteral("不是 GBK 编码的文本（可能已损坏，或以其他编码保存），无法正确读取。");
    case ReadProblem::Empty: return QStringLiteral("文件") + f + QStringLiteral("是空的。");
    }
    return QString();
}

ReadResult readTextFile(const QString& platformPath, TextKind kind, EmptyFile empty, Link link)
{
    ReadResult out;
    out.file = shownFileName(platformPath);
    const qint64 limit = kind == TextKind::HandOver ? kHandOverMaxBytes : kContentMaxBytes;
    RawRead raw = readRegularFile(platformPath, limit, link);
    out.problem = raw.problem;
    if (raw.problem == ReadProblem::TooLarge) out.why = sizeText(limit);
    else if (raw.err) out.why = fs::reasonForError(raw.err);
    if (!out.ok()) return out;
    out.bytes = std::move(raw.bytes);
    if (out.bytes.isEmpty()) {
        if (empty == EmptyFile::Refused) out.problem = ReadProblem::Empty;
        return out;
    }
    decodeText(out, kind);
    if (out.ok() && empty == EmptyFile::Refused && out.text.trimmed().isEmpty()) out.problem = ReadProblem::Empty;
    return out;
}

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes)
{
    const qint64 limit = maxBytes < 0 ? kContentMaxBytes : maxBytes;
    RawRead raw = readRegularFile(path, limit);
    if (raw.problem != ReadProblem::None) return failure(causeOf(raw, limit));
    return std::move(raw.bytes);
}

namespace {

// Flushes a file or folder (host path) to the disk: 0, or the errno. A
// folder's flush fails as the tests' fault says. A file system that keeps no
// folder flush (EINVAL) has nothing to wait for.
int flushEntry(const QString& host, bool folder)
{
    int flush = 0;
    const int fd = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : O_NOFOLLOW));
    if (fd < 0) flush = errno;
    else if (const int e = fs::beforeFlush()) flush = e;
    else if (::fsync(fd) != 0) flush = errno;
    if (fd >= 0) ::close(fd);
    if (const detail::FolderFlushFault fault = detail::testHook<detail::FolderFlushFaultSlot>(); !flush && folder && fault)
        flush = fault();
    return flush == EINVAL ? 0 : flush;
}

}  // namespace

Result<> writeWholeFileAtomic(const QString& path, const QByteArray& bytes, Durability durability)
{
    // By hand rather than with QSaveFile, which can report a commit as done
    // after its last buffered write failed on a full volume. Every write, the
    // flush to the disk and the size are checked before the new file takes
    // the old one's place; on any failure the old file stays as it was.
    const QString host = toHost(path);
    const QFileInfo target(host);
    const QByteArray finalName = QFile::encodeName(host);
    QByteArray temp = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        return failure(e == ENOENT || e == ENOTDIR ? kFolderMissing : fs::reasonForError(e));
    }
    int err = 0;  // the first thing that failed
    struct stat old {};
    ::fchmod(fd, ::stat(finalName.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    for (qsizetype done = 0; !err && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) done += n;
        else if (n < 0 && errno == EINTR) continue;
        else err = n < 0 ? errno : ENOSPC;  // a write that takes nothing: no room
    }
    const bool durable = durability == Durability::Durable;
    struct stat written {};
    if (!err && durable) err = fs::beforeFlush();
    if (!err && durable && ::fsync(fd) != 0) err = errno;
    if (!err && ::fstat(fd, &written) != 0) err = errno;
    if (!err && written.st_size != bytes.size()) err = EIO;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err) err = fs::beforeChange();
    if (!err && ::rename(temp.constData(), finalName.constData()) != 0) err = errno;
    if (err) {
        ::unlink(temp.constData());
        return failure(fs::reasonForError(err));
    }
    if (!durable) return Ok;
    // The rename itself reaches the disk with its folder. A folder that
    // cannot be opened or flushed leaves the new file in place but not known
    // to be on the disk: that is a failure too, never told as saved.
    if (const int flush = flushEntry(target.absolutePath(), true)) return failure(kNotOnDisk + fs::reasonForError(flush));
    return Ok;
}

Result<> flushToDisk(const QString& path)
{
    const QFileInfo entry(toHost(path));
    if (const int flush = flushEntry(entry.absoluteFilePath(), entry.isDir()))
        return failure(kNotOnDisk + fs::reasonForError(flush));
    if (const int flush = flushEntry(entry.absolutePath(), true)) return failure(kNotOnDisk + fs::reasonForError(flush));
    return Ok;
}

QString wholeFileTemporaryTarget(const QString& fileName)
{
    // mkostemp's six letters or digits after the writer's prefix.
    if (fileName.size() < 9 || !fileName.startsWith('.') || fileName.at(fileName.size() - 7) != '.') return {};
    for (const QChar c : fileName.right(6))
        if (c.unicode() > 0x7f || !c.isLetterOrNumber()) return {};
    return fileName.mid(1, fileName.size() - 8);
}

void dropWholeFileTemporaries(const QString& folder, const QStringList& names)
{
    for (const QString& name : QDir(toHost(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const QString target = wholeFileTemporaryTarget(name); !target.isEmpty() && names.contains(target))
            fs::ignoreFailure(fs::deleteFile(folder + '\\' + name, true),
                              "a half-written file is never read; the next start tries again");
}

Result<QStringList> readLines936(const QString& path, qint64 maxBytes)
{
    const Result<QByteArray> bytes = readWholeFile(path, maxBytes);
    if (!bytes) return failure(bytes.error());
    QStringList out;
    for (const QByteArray& l : splitLines(*bytes)) out << decode936(l);
    return out;
}

QString notInCodePage936Reason() { return kNotInCodePage; }

Result<> writeText936(const QString& path, const QString& text, Durability durability)
{
    auto bytes = encode936(text);
    if (!bytes) return failure(kNotInCodePage);
    bytes->append("\r\n");
    return writeWholeFileAtomic(path, *bytes, durability);
}

}  // namespace plat

plat::Result<> uWriteTextFile(const QString& rel, const QString& text)
{
    const QString path = plat::appPath(rel);
    if (const plat::Result<> written = plat::writeText936(path, text); !written)
        return plat::failure(QStringLiteral("文件“") + plat::shownFileName(path) + QStringLiteral("”无法写入（") +
                             written.error() + QStringLiteral("）。"));
    return plat::Ok;
}

plat::Result<QString> uReadTextLine(const QString& rel, int n)
{
    const QString path = plat::appPath(rel);
    const plat::RawRead raw = plat::readRegularFile(path, plat::kHandOverMaxBytes);
    const QString file = QStringLiteral("“") + plat::shownFileName(path) + QStringLiteral("”");
    if (raw.problem == plat::ReadProblem::Missing) return plat::failure(QStringLiteral("找不到文件") + file + QStringLiteral("。"));
    if (raw.problem != plat::ReadProblem::None)
        return plat::failure(QStringLiteral("文件") + file + QStringLiteral("无法读取（") +
                             plat::causeOf(raw, plat::kHandOverMaxBytes) + QStringLiteral("）。"));
    // Text of another encoding reads as nothing: shown, it would be garbled
    // characters in place of a name.
    plat::ReadResult read;
    read.file = plat::shownFileName(path);
    read.bytes = raw.bytes;
    plat::decodeText(read, plat::TextKind::HandOver);
    if (!read.ok()) return plat::failure(read.reason());
    const QStringList lines = read.lines();
    // A file shorter than asked lacks what its reader needs.
    if (n < 1 || n > lines.size())
        return plat::failure(QStringLiteral("文件") + file + QStringLiteral("中没有第 %1 行。").arg(n));
    return lines.at(n - 1);
}

QString uReadLastLine(const QString& rel)
{
    const auto lines = plat::readLines936(plat::appPath(rel), plat::kHandOverMaxBytes);
    if (!lines || lines->isEmpty()) return QString();
    return lines->last();
}
