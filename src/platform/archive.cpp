#include "platform/archive.h"

#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/uniquefd.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <archive.h>
#include <archive_entry.h>

#include <QSet>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <unistd.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace plat {

namespace fs = plat::fs;

ToolRun runToolAndWait(const QString& program, const QStringList& args, int timeoutMs)
{
    ToolRun run;
    const QString host = toHost(program);
    const QFileInfo fi(host);
    if (!fi.isFile() || !fi.isExecutable()) return run;

    QProcess p;
    p.setProgram(host);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    p.start();
    if (!p.waitForStarted(10000)) return run;
    if (timeoutMs >= 0) limit.start(timeoutMs);
    if (p.state() != QProcess::NotRunning) loop.exec();
    if (timedOut && p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
        run.status = ToolRun::Status::TimedOut;
        return run;
    }
    if (p.state() != QProcess::NotRunning) p.waitForFinished(-1);
    if (p.exitStatus() == QProcess::CrashExit) {
        run.status = ToolRun::Status::Crashed;
        return run;
    }
    run.status = ToolRun::Status::Ended;
    run.exitCode = p.exitCode();
    return run;
}

namespace {

// libarchive turns entry names into the character set of the calling
// thread's locale. Started without a UTF-8 locale (LANG unset, "C"), names
// such as "空.txt" would not convert and a sound archive would read as
// lacking them; the reading therefore runs under a UTF-8 character type.
class Utf8CharacterType {
public:
    Utf8CharacterType() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr))
    {
        if (utf8_) previous_ = uselocale(utf8_);
    }
    ~Utf8CharacterType()
    {
        if (!utf8_) return;
        uselocale(previous_);
        freelocale(utf8_);
    }
    Utf8CharacterType(const Utf8CharacterType&) = delete;
    Utf8CharacterType& operator=(const Utf8CharacterType&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = nullptr;
};

QString entryName(archive_entry* e)
{
    const char* n8 = archive_entry_pathname_utf8(e);
    QString name = n8 ? QString::fromUtf8(n8) : QString::fromLocal8Bit(archive_entry_pathname(e));
    // Archivers on Windows may separate with "\"; where "/" separates, a
    // "\" is part of a file name and stays.
    if (!name.contains('/')) name.replace('\\', '/');
    return name;
}

}  // namespace

namespace {

// Every format libarchive reads, except the streaming ZIP reader: it takes
// a ZIP without its central directory (cut short at its end), which
// ordinary ZIP tools cannot open. The seekable reader works from the
// central directory and refuses such an archive.
void supportWholeArchives(archive* a)
{
    archive_read_support_format_zip_seekable(a);
    archive_read_support_format_7zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_tar(a);
    archive_read_support_format_cpio(a);
    archive_read_support_format_cab(a);
    archive_read_support_format_lha(a);
    archive_read_support_format_iso9660(a);
    archive_read_support_format_xar(a);
    archive_read_support_filter_all(a);
}

quint32 crc32Update(quint32 crc, const void* data, size_t len)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    const auto* p = static_cast<const unsigned char*>(data);
    crc = ~crc;
    for (size_t i = 0; i < len; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reads one entry's data to its end; compares it with `source` when that is
// open. Returns the libarchive status of the last read.
int readEntryData(archive* a, QFile* source, qint64* total, bool* same, quint32* crc)
{
    static thread_local QByteArray theirs;
    const void* buf = nullptr;
    size_t len = 0;
    la_int64_t off = 0;
    int d;
    *same = true;
    while ((d = archive_read_data_block(a, &buf, &len, &off)) == ARCHIVE_OK) {
        if (source && *same) {
            // Sparse entries leave holes: the offsets must follow on.
            if (off != *total) *same = false;
            if (theirs.size() < qsizetype(len)) theirs.resize(qsizetype(len));
            if (*same && source->read(theirs.data(), qint64(len)) != qint64(len)) *same = false;
            if (*same && std::memcmp(theirs.constData(), buf, len) != 0) *same = false;
        }
        *crc = crc32Update(*crc, buf, len);
        *total = qMax<qint64>(*total, off + qint64(len));
    }
    if (source && *same && !source->atEnd()) *same = false;
    return d;
}

// One record of a ZIP archive's central directory, as stored.
struct ZipRecord {
    QByteArray name;
    quint64 offset = 0;      // of its local header
    quint64 compressed = 0;  // size of its data in the archive
    quint16 madeBy = 0;      // high byte: the system it was made on
    quint32 external = 0;    // external attributes
    quint64 at = 0;          // where the record itself lies in the file
};

constexpr quint8 kZipHostUnix = 3;
constexpr quint8 kZipHostMac = 19;
constexpr quint8 kDosReadOnly = 0x01;
constexpr quint8 kDosFolder = 0x10;

quint16 zipU16(const char* p) { return quint16(uchar(p[0]) | uchar(p[1]) << 8); }
quint32 zipU32(const char* p) { return quint32(zipU16(p)) | quint32(zipU16(p + 2)) << 16; }
quint64 zipU64(const char* p) { return quint64(zipU32(p)) | quint64(zipU32(p + 4)) << 32; }

QByteArray zipReadAt(QFile& f, quint64 at, quint64 n)
{
    if (!f.seek(qint64(at))) return {};
    const QByteArray b = f.read(qint64(n));
    return quint64(b.size()) == n ? b : QByteArray();
}

// Whether an open file begins as a ZIP archive does.
bool beginsAsZip(QFile& f)
{
    const QByteArray head = f.read(4);
    return head == QByteArrayLiteral("PK\x03\x04") || head == QByteArrayLiteral("PK\x05\x06");
}

QString zipShownName(const QByteArray& raw) { return QString::fromUtf8(raw); }

// The central directory of a ZIP archive, records in the order of their
// local headers, checked as ZIP tools check it: every record points at a
// local header of its own that carries the same name, no two records share
// a name, and no entry's data runs into the next local header or the
// central directory. nullopt with a reason otherwise.
std::optional<QList<ZipRecord>> zipDirectory(QFile& f, QString* why)
{
    auto fail = [&](const QString& text) -> std::optional<QList<ZipRecord>> {
        *why = text;
        return std::nullopt;
    };
    const quint64 size = quint64(f.size());
    const quint64 tailLength = qMin<quint64>(size, 22 + 0xFFFF);
    const QByteArray tail = zipReadAt(f, size - tailLength, tailLength);
    const qsizetype end = tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (end < 0 || end + 22 > tail.size()) return fail(QStringLiteral("压缩包目录的结尾缺失"));
    const char* eocd = tail.constData() + end;
    const quint64 endAt = size - tailLength + quint64(end);
    quint64 count = zipU16(eocd + 10);
    quint64 cdSize = zipU32(eocd + 12);
    quint64 cdOffset = zipU32(eocd + 16);
    if (count == 0xFFFF || cdSize == 0xFFFFFFFF || cdOffset == 0xFFFFFFFF) {
        const QByteArray locator = endAt >= 20 ? zipReadAt(f, endAt - 20, 20) : QByteArray();
        const QByteArray record = locator.startsWith("PK\x06\x07") ? zipReadAt(f, zipU64(locator.constData() + 8), 56) : QByteArray();
        if (!record.startsWith("PK\x06\x06")) return fail(QStringLiteral("压缩包目录（ZIP64）的结尾缺失"));
        count = zipU64(record.constData() + 32);
        cdSize = zipU64(record.constData() + 40);
        cdOffset = zipU64(record.constData() + 48);
    }
    if (cdOffset > endAt || cdSize > endAt - cdOffset || cdSize > (quint64(1) << 30))
        return fail(QStringLiteral("压缩包目录超出文件范围"));
    const QByteArray cd = zipReadAt(f, cdOffset, cdSize);
    if (quint64(cd.size()) != cdSize) return fail(QStringLiteral("压缩包目录无法读取"));

    QList<ZipRecord> records;
    QSet<QByteArray> names;
    qsizetype at = 0;
    for (quint64 i = 0; i < count; ++i) {
        if (at + 46 > cd.size() || !cd.mid(at, 4).startsWith("PK\x01\x02"))
            return fail(QStringLiteral("压缩包目录的第%1项已损坏").arg(i + 1));
        const char* r = cd.constData() + at;
        const qsizetype nameLength = zipU16(r + 28), extraLength = zipU16(r + 30), commentLength = zipU16(r + 32);
        if (at + 46 + nameLength + extraLength + commentLength > cd.size())
            return fail(QStringLiteral("压缩包目录的第%1项已损坏").arg(i + 1));
        ZipRecord z;
        z.madeBy = zipU16(r + 4);
        z.compressed = zipU32(r + 20);
        quint64 uncompressed = zipU32(r + 24);
        z.external = zipU32(r + 38);
        z.offset = zipU32(r + 42);
        z.name = QByteArray(r + 46, nameLength);
        z.at = cdOffset + quint64(at);
        // ZIP64 sizes and offset, each present only where its field is full.
        for (qsizetype x = 46 + nameLength; x + 4 <= 46 + nameLength + extraLength;) {
            const quint16 id = zipU16(r + x), length = zipU16(r + x + 2);
            const char* p = r + x + 4;
            const char* stop = p + qMin<qsizetype>(length, 46 + nameLength + extraLength - x - 4);
            if (id == 0x0001) {
                for (quint64* field : {&uncompressed, &z.compressed, &z.offset})
                    if (*field == 0xFFFFFFFF && p + 8 <= stop) {
                        *field = zipU64(p);
                        p += 8;
                    }
            }
            x += 4 + length;
        }
        if (names.contains(z.name)) return fail(QStringLiteral("“%1”在压缩包目录中出现了两次").arg(zipShownName(z.name)));
        names.insert(z.name);
        records << z;
        at += 46 + nameLength + extraLength + commentLength;
    }
    if (quint64(at) != cdSize) return fail(QStringLiteral("压缩包目录的大小与其记录不符"));

    std::sort(records.begin(), records.end(), [](const ZipRecord& a, const ZipRecord& b) { return a.offset < b.offset; });
    for (qsizetype i = 1; i < records.size(); ++i)
        if (records[i - 1].offset == records[i].offset)
            return fail(QStringLiteral("“%1”和“%2”指向同一个文件头")
                            .arg(zipShownName(records[i - 1].name), zipShownName(records[i].name)));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ZipRecord& z = records[i];
        const QByteArray local = zipReadAt(f, z.offset, 30);
        if (!local.startsWith("PK\x03\x04")) return fail(QStringLiteral("“%1”的文件头缺失").arg(zipShownName(z.name)));
        const quint64 localName = zipU16(local.constData() + 26), localExtra = zipU16(local.constData() + 28);
        if (zipReadAt(f, z.offset + 30, localName) != z.name)
            return fail(QStringLiteral("“%1”的文件头记着另一个名字").arg(zipShownName(z.name)));
        const quint64 limit = i + 1 < records.size() ? records[i + 1].offset : cdOffset;
        const quint64 dataEnd = z.offset + 30 + localName + localExtra + z.compressed;
        if (dataEnd > limit || dataEnd < z.offset)
            return fail(QStringLiteral("“%1”的数据与其后的内容重叠").arg(zipShownName(z.name)));
    }
    return records;
}

// The DOS attribute byte an entry made on Unix carries for its mode.
quint8 dosAttributesFor(quint32 mode)
{
    quint8 dos = 0;
    if (S_ISDIR(mode)) dos |= kDosFolder;
    if (!(mode & S_IWUSR)) dos |= kDosReadOnly;
    return dos;
}

// Why a file of the archive could not be opened, read or written, in the
// student's words (the system's error number is what QFile leaves behind).
QString fileReason() { return fs::reasonForError(errno != 0 ? errno : EIO); }

// Why libarchive failed, in the student's words: the system's cause when
// its error number is one of the disk's, else `otherwise`. Its own text is
// English and goes to the log only.
QString archiveReason(archive* a, const QString& otherwise)
{
    const char* text = archive_error_string(a);
    qWarning("archive: %s", text ? text : "(no text)");
    switch (const int e = archive_errno(a)) {
    case ENOSPC:
    case EDQUOT:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case EIO:
    case ENOTCONN:
    case ENODEV:
    case ENXIO:
    case ESTALE:
    case EFBIG: return fs::reasonForError(e);
    default: return otherwise;
    }
}
const QString kArchiveDamaged = QStringLiteral("压缩包已损坏");
const QString kArchiveNotWritten = QStringLiteral("压缩包无法写入");

// libarchive writes the Unix mode of every entry into the high half of its
// external attributes and leaves the DOS byte 0: sets the byte from the
// mode, as archivers on Windows and Info-ZIP carry it.
bool setDosAttributes(const QString& host, QString* why)
{
    QFile f(host);
    if (!f.open(QIODevice::ReadWrite)) {
        *why = fileReason();
        return false;
    }
    const auto records = zipDirectory(f, why);
    if (!records) return false;
    for (const ZipRecord& z : *records) {
        const quint32 mode = z.external >> 16;
        if ((z.madeBy >> 8) != kZipHostUnix || mode == 0) continue;
        const char dos = char(dosAttributesFor(mode));
        if (!f.seek(qint64(z.at + 38)) || f.write(&dos, 1) != 1) {
            *why = fileReason();
            return false;
        }
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        *why = fileReason();
        return false;
    }
    return true;
}

// Read-only as a ZIP record carries it: the DOS byte, and the Unix mode of
// an entry made on Unix; whether the two disagree.
void zipAttributes(const ZipRecord& z, ArchiveEntry& entry)
{
    const quint8 host = quint8(z.madeBy >> 8);
    const quint32 mode = z.external >> 16;
    const bool dosReadOnly = z.external & kDosReadOnly;
    const bool unixKnown = (host == kZipHostUnix || host == kZipHostMac) && mode != 0;
    const bool unixReadOnly = unixKnown && !(mode & S_IWUSR);
    entry.readOnly = dosReadOnly || unixReadOnly;
    entry.attributesDisagree = unixKnown && dosReadOnly != unixReadOnly;
}

}  // namespace

Result<QList<ArchiveEntry>> listArchive(const QString& path,
                                        const std::function<QByteArray(const QString& name)>& sourceOf)
{
    const Utf8CharacterType utf8;
    const QString host = path.contains('\\') ? toHost(path) : path;
    auto failWith = [](const QString& why) -> Result<QList<ArchiveEntry>> { return failure(why); };
    if (!QFileInfo(host).isFile()) return failWith(QStringLiteral("压缩包不存在"));
    // A ZIP's central directory as ZIP tools read it (libarchive passes over
    // some of what they refuse).
    // (A file that cannot be opened is left to the reader below to report.)
    std::optional<QList<ZipRecord>> records;
    if (QFile f(host); f.open(QIODevice::ReadOnly) && beginsAsZip(f)) {
        QString why;
        records = zipDirectory(f, &why);
        if (!records) return failWith(why);
    }

    archive* a = archive_read_new();
    supportWholeArchives(a);
    archive_read_set_options(a, "hdrcharset=UTF-8");
    const QByteArray local = QFile::encodeName(host);
    if (archive_read_open_filename(a, local.constData(), 1 << 16) != ARCHIVE_OK) {
        const QString why = archiveReason(a, kArchiveDamaged);
        archive_read_free(a);
        return failWith(why);
    }
    QList<ArchiveEntry> out;
    archive_entry* e = nullptr;
    int r;
    QString why;
    while ((r = archive_read_next_header(a, &e)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        ArchiveEntry entry;
        entry.name = entryName(e);
        entry.folder = archive_entry_filetype(e) == AE_IFDIR || entry.name.endsWith('/');
        const qint64 declared = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
        const QByteArray sourcePath = entry.folder || !sourceOf ? QByteArray() : sourceOf(entry.name);
        const bool compare = !sourcePath.isEmpty();
        QFile source;
        const int fd = compare ? ::open(sourcePath.constData(), O_RDONLY | O_CLOEXEC) : -1;
        const bool opened = fd >= 0 && source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        if (fd >= 0 && !opened) ::close(fd);
        qint64 total = 0;
        bool same = true;
        const mode_t mode = archive_entry_mode(e);
        entry.readOnly = mode != 0 && !(mode & S_IWUSR);
        if (archive_entry_mtime_is_set(e)) entry.mtime = qint64(archive_entry_mtime(e));
        // Every entry's data is read: the reader checks it against the
        // checksum the archive holds for it.
        const int d = readEntryData(a, opened ? &source : nullptr, &total, &same, &entry.crc);
        if (d != ARCHIVE_EOF) {
            why = entry.name + QStringLiteral("：") + archiveReason(a, kArchiveDamaged);
            r = ARCHIVE_FATAL;
            break;
        }
        if (declared >= 0 && declared != total && !entry.folder) {
            why = entry.name + QStringLiteral("：记录的大小与数据不符");
            r = ARCHIVE_FATAL;
            break;
        }
        entry.size = total;
        if (compare)
            entry.content = !opened ? ArchiveEntry::Content::SourceUnreadable
                            : same  ? ArchiveEntry::Content::Same
                                    : ArchiveEntry::Content::Differs;
        out << entry;
    }
    if (r != ARCHIVE_EOF && why.isEmpty()) why = archiveReason(a, kArchiveDamaged);
    archive_read_free(a);
    if (r != ARCHIVE_EOF) return failWith(why.isEmpty() ? QStringLiteral("压缩包已损坏") : why);
    if (records) {
        // libarchive gives a ZIP's entries in the order of their local headers.
        if (records->size() != out.size())
            return failWith(QStringLiteral("压缩包目录记有%1项，实际读出%2项").arg(records->size()).arg(out.size()));
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (records->at(i).name.endsWith('/') && !out[i].folder)
                return failWith(QStringLiteral("压缩包目录与“%1”不符").arg(out[i].name));
            zipAttributes(records->at(i), out[i]);
        }
    }
    return out;
}

Result<> copyArchiveWithout(const QString& from, const QString& to, const QStringList& dropped)
{
    if (const int e = fs::beforeChange()) return failure(to + QStringLiteral("：") + fs::reasonForError(e));
    const Utf8CharacterType utf8;
    archive* in = archive_read_new();
    supportWholeArchives(in);
    archive_read_set_options(in, "hdrcharset=UTF-8");
    archive* out = archive_write_new();
    archive_write_set_format_zip(out);
    archive_write_set_options(out, "zip:hdrcharset=UTF-8");
    QString why;
    if (archive_read_open_filename(in, QFile::encodeName(from).constData(), 1 << 16) != ARCHIVE_OK)
        why = from + QStringLiteral("：") + archiveReason(in, kArchiveDamaged);
    else if (archive_write_open_filename(out, QFile::encodeName(to).constData()) != ARCHIVE_OK)
        why = to + QStringLiteral("：") + archiveReason(out, kArchiveNotWritten);
    QByteArray buf(1 << 16, Qt::Uninitialized);
    archive_entry* e = nullptr;
    int r = ARCHIVE_FATAL;
    while (why.isEmpty() && (r = archive_read_next_header(in, &e)) == ARCHIVE_OK) {
        const QString name = entryName(e);
        if (std::any_of(dropped.begin(), dropped.end(), [&](const QString& d) { return name.startsWith(d); })) continue;
        if (archive_write_header(out, e) != ARCHIVE_OK) {
            why = name + QStringLiteral("：") + archiveReason(out, kArchiveNotWritten);
            break;
        }
        la_ssize_t n;
        while ((n = archive_read_data(in, buf.data(), size_t(buf.size()))) > 0)
            if (archive_write_data(out, buf.constData(), size_t(n)) != n) {
                why = name + QStringLiteral("：") + archiveReason(out, kArchiveNotWritten);
                break;
            }
        if (why.isEmpty() && n < 0) why = name + QStringLiteral("：") + archiveReason(in, kArchiveDamaged);
    }
    if (why.isEmpty() && r != ARCHIVE_EOF) why = from + QStringLiteral("：") + archiveReason(in, kArchiveDamaged);
    if (archive_write_close(out) != ARCHIVE_OK && why.isEmpty())
        why = to + QStringLiteral("：") + archiveReason(out, kArchiveNotWritten);
    archive_write_free(out);
    archive_read_free(in);
    if (why.isEmpty() && !setDosAttributes(to, &why)) why = to + QStringLiteral("：") + why;
    if (why.isEmpty()) return Ok;
    if (::unlink(QFile::encodeName(to).constData()) != 0 && errno != ENOENT)
        ignoreFailure(false, fs::reasonForError(errno), "the copy has failed and says so; the half archive stays behind");
    return failure(why);
}

namespace {
// Lists the folder `relative` below `root` into `out`, its sub-folders too:
// 0, or the errno of the first folder that could not be listed whole, with
// that folder in `failed`.
int walk(const QByteArray& root, const QByteArray& relative, QList<FolderItem>& out, QByteArray& failed)
{
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    DIR* d = ::opendir(folder.constData());
    if (!d) {
        failed = folder;
        return errno;
    }
    int err = 0;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) {
            // The end of the folder, or a listing that broke off.
            if (errno != 0) {
                err = errno;
                failed = folder;
            }
            break;
        }
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        const QByteArray rel = relative.isEmpty() ? name : relative + '/' + name;
        struct stat st{};
        if (::lstat((root + '/' + rel).constData(), &st) != 0) {
            err = errno;
            failed = root + '/' + rel;
            break;
        }
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
        out << FolderItem{rel, S_ISDIR(st.st_mode), !(st.st_mode & S_IWUSR), qint64(st.st_mtim.tv_sec)};
        if (S_ISDIR(st.st_mode) && (err = walk(root, rel, out, failed)) != 0) break;
    }
    ::closedir(d);
    return err;
}
}  // namespace

Result<QList<FolderItem>> itemsBelow(const QString& hostFolder)
{
    QList<FolderItem> out;
    QByteArray failed;
    if (const int err = walk(QFile::encodeName(hostFolder), QByteArray(), out, failed); err != 0)
        return failure(QFile::decodeName(failed) + QStringLiteral("：") + fs::reasonForError(err));
    return out;
}

Result<QList<QByteArray>> filesBelow(const QString& hostFolder)
{
    Result<QList<FolderItem>> items = itemsBelow(hostFolder);
    if (!items) return failure(items.error());
    QList<QByteArray> out;
    for (const FolderItem& i : *items)
        if (!i.folder) out << i.relative;
    return out;
}

namespace {
constexpr qint64 kPiece = 1 << 20;

// Reasons of a verified copy that no system error gives.
const QString kSourceChanged = QStringLiteral("复制时原文件发生了变化");
const QString kSizeDiffers = QStringLiteral("复制后大小不一致");
const QString kContentDiffers = QStringLiteral("复制后内容不一致");
}  // namespace

Result<> copyFileVerified(const QString& source, const QString& target, const std::function<void(int)>& progress)
{
    return copyFileVerified(source, target, TargetName::Plain, progress);
}

Result<> copyFileVerified(const QString& source, const QString& target, TargetName name,
                          const std::function<void(int)>& progress)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    auto failWith = [&](const QString& text) -> Result<> {
        if (::unlink(to.constData()) != 0 && errno != ENOENT)
            ignoreFailure(false, fs::reasonForError(errno), "the copy has failed and says so; its target stays behind");
        return failure(text);
    };
    // Every cause is said in the student's words: the source's named with
    // its path, the target's alone (the caller names the target).
    const auto sourceReason = [&](int e) { return source + QStringLiteral("：") + fs::reasonForError(e); };
    UniqueFd in(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!in.valid() || ::fstat(in.get(), &st) != 0) return failure(sourceReason(errno));  // the target was never touched
    const qint64 total = st.st_size;
    // An earlier target (read-only, say) gives way to a new file; whether it
    // went shows in the open that follows.
    (void)::unlink(to.constData());
    UniqueFd out(::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!out.valid()) {  // nothing was made
        const int err = errno;
        return failure(name == TargetName::NewInChosenFolder ? fs::reasonForNewFile(err) : fs::reasonForError(err));
    }
    if (const int e = fs::beforeChange()) return failWith(fs::reasonForError(e));

    // The bytes go through the file service's own copy (the kernel's copy
    // where it can), then they are flushed and read back from the disk.
    auto percent = [&](qint64 done) {
        if (progress) progress(total > 0 ? int(100 - ((total - done) * 100) / total) : 100);
    };
    bool sourceFailed = false;
    if (const int e = fs::copyOpenFile(in.get(), out.get(), total, &sourceFailed, percent); e != 0)
        return failWith(sourceFailed ? sourceReason(e) : fs::reasonForError(e));
    if (total == 0 && progress) progress(100);
    if (const int e = fs::beforeFlush()) return failWith(fs::reasonForError(e));
    if (::fsync(out.get()) != 0) return failWith(fs::reasonForError(errno));
    if (const int e = out.close(); e != 0) return failWith(fs::reasonForError(e));
    in.reset();
    fs::beforeReadBack(source, target);

    // Read back piece by piece beside the source: every byte compared. The
    // flush left the target's pages in the system's cache clean; they are
    // dropped first, so the target is read from the disk, not from the memory
    // it was written from: a disk that lost writes it had taken fails the
    // compare. The compare cannot see past the disk's own cache (a disk that
    // claims a flush it did not do may still pass), nor where the pages stay
    // (a memory file system, a file another program has mapped).
    UniqueFd again(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    if (!again.valid()) return failWith(sourceReason(errno));
    UniqueFd back(::open(to.constData(), O_RDONLY | O_CLOEXEC));
    if (!back.valid()) return failWith(fs::reasonForError(errno));
    if (const int e = ::posix_fadvise(back.get(), 0, 0, POSIX_FADV_DONTNEED); e != 0)
        ignoreFailure(false, fs::reasonForError(e), "the target was flushed; the compare reads it from the cache");
    struct stat a {}, b {};
    if (::fstat(again.get(), &a) != 0) return failWith(sourceReason(errno));
    if (::fstat(back.get(), &b) != 0) return failWith(fs::reasonForError(errno));
    if (a.st_size != total) return failWith(kSourceChanged);
    if (b.st_size != total) return failWith(kSizeDiffers);
    // A small file needs no piece larger than itself.
    const qint64 piece = qBound<qint64>(1, total, kPiece);
    QByteArray sent(piece, Qt::Uninitialized);
    QByteArray got(piece, Qt::Uninitialized);
    for (qint64 done = 0; done < total;) {
        const qint64 want = qMin(piece, total - done);
        const qint64 x = readFully(again.get(), sent.data(), want);
        if (x < 0) return failWith(sourceReason(errno));
        if (x != want) return failWith(kSourceChanged);
        const qint64 y = readFully(back.get(), got.data(), want);
        if (y < 0) return failWith(fs::reasonForError(errno));
        if (y != want) return failWith(kSizeDiffers);
        if (std::memcmp(sent.constData(), got.constData(), size_t(want)) != 0) return failWith(kContentDiffers);
        done += want;
    }
    return Ok;
}

namespace {

constexpr char kProbePrefix[] = ".corvanth-probe-";

// The empty probe files that a look cut short (the program killed between
// making and deleting its probe), or whose removal failed, left in a folder
// (file-system path): they are the platform's own, never the student's.
QList<QByteArray> probesLeftIn(const QByteArray& at)
{
    QList<QByteArray> left;
    DIR* dir = ::opendir(at.constData());
    if (!dir) return left;
    const size_t prefix = sizeof(kProbePrefix) - 1;
    while (const dirent* e = ::readdir(dir)) {
        const size_t length = std::strlen(e->d_name);
        if (length != prefix + 6 || std::strncmp(e->d_name, kProbePrefix, prefix) != 0) continue;
        struct stat st {};
        const QByteArray path = at + '/' + e->d_name;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0) left << path;
    }
    ::closedir(dir);
    return left;
}

// They go: 0, or the errno of the first that stays.
int dropProbes(const QByteArray& at)
{
    int first = 0;
    for (const QByteArray& path : probesLeftIn(at)) {
        int e = fs::beforeHarmlessChange();
        if (!e && ::unlink(path.constData()) != 0 && errno != ENOENT) e = errno;
        if (!first) first = e;
    }
    return first;
}

}  // namespace

bool hasWriteCheckLeftovers(const QString& folder) { return !probesLeftIn(QFile::encodeName(folder)).isEmpty(); }

Result<> dropWriteCheckLeftovers(const QString& folder)
{
    if (const int e = dropProbes(QFile::encodeName(folder))) return failure(fs::reasonForError(e));
    return Ok;
}

Result<> folderTakesNewFiles(const QString& folder)
{
    const QByteArray at = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(at.constData(), &st) != 0) return failure(fs::reasonForError(errno));
    if (!S_ISDIR(st.st_mode)) return failure(fs::reasonForError(ENOTDIR));
    if (!(st.st_mode & S_IWUSR)) return failure(fs::reasonForError(EACCES));
    // One that stays goes with a later look.
    (void)dropProbes(at);
    // The system's own answer: a read-only disk, a folder the system keeps
    // from being changed, no room for one more entry.
    if (const int e = fs::beforeHarmlessChange()) return failure(fs::reasonForError(e));
    QByteArray probe = at + '/' + kProbePrefix + "XXXXXX";
    const UniqueFd made(::mkostemp(probe.data(), O_CLOEXEC));
    if (!made.valid()) return failure(fs::reasonForError(errno));
    // A probe that a kill leaves here, or whose removal fails, goes with the
    // next look (or the hand-in's clean-up: dropWriteCheckLeftovers).
    if (fs::beforeHarmlessChange() == 0) (void)::unlink(probe.constData());
    return Ok;
}

bool folderWritable(const QString& folder) { return folderTakesNewFiles(folder).ok(); }

qint64 freeBytes(const QString& path)
{
    struct statvfs v {};
    if (::statvfs(QFile::encodeName(path).constData(), &v) != 0) return -1;
    return qint64(v.f_bavail) * qint64(v.f_frsize);
}

}  // namespace plat
