// The file-system service: copy, delete, create, list and rename as the
// windows rely on them.
#include "faults.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform_fixture.h"
#include "test_hooks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>

namespace fs = plat::fs;
using fs::Status;

namespace {

class FileSystemTest : public testing_support::PlatformTest {
protected:
    // Host path of a "D:\..." path.
    QString d(const QString& rest) const { return drive_ + '/' + rest; }
    void put(const QString& rest, const QByteArray& data = "x") const
    {
        QDir().mkpath(QFileInfo(d(rest)).absolutePath());
        QFile f(d(rest));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    QByteArray get(const QString& rest) const
    {
        QFile f(d(rest));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool there(const QString& rest) const { return QFileInfo::exists(d(rest)); }
    // Every entry of a folder, hidden ones included (left-over temporary
    // files would show here).
    QStringList everything(const QString& rest) const
    {
        return QDir(d(rest)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
};

// Bytes that no two offsets share by accident (a shifted or repeated block
// shows in a comparison).
QByteArray pattern(qsizetype size)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(4711);
    gen.fillRange(reinterpret_cast<quint32*>(b.data()), size / 4);
    for (qsizetype i = size / 4 * 4; i < size; ++i) b[i] = char(i);
    return b;
}

// More than any buffer the copy uses (1 MiB), and not a multiple of a page.
constexpr qsizetype kLarge = (qsizetype(1) << 20) * 5 + 12345;

// A small memory filesystem mounted on a folder for the life of the object.
class Tmpfs {
public:
    Tmpfs(const QString& folder, const char* size) : folder_(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = QByteArray("size=") + size;
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~Tmpfs()
    {
        if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;
    bool mounted() const { return mounted_; }
    std::string why() const { return "cannot mount a tmpfs here (" + why_ + "); needs root"; }

private:
    QString folder_;
    bool mounted_ = false;
    std::string why_;
};

TEST_F(FileSystemTest, CopyFolderOverwritesAndMergesIntoAnExistingTarget)
{
    put(QStringLiteral("src/a.txt"), "new a");
    put(QStringLiteral("src/sub/b.txt"), "new b");
    put(QStringLiteral("dst/a.txt"), "old a");
    put(QStringLiteral("dst/keep.txt"), "kept");
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("dst/a.txt")), "new a");
    EXPECT_EQ(get(QStringLiteral("dst/sub/b.txt")), "new b");
    EXPECT_EQ(get(QStringLiteral("dst/keep.txt")), "kept");
    EXPECT_EQ(get(QStringLiteral("src/a.txt")), "new a");
}

TEST_F(FileSystemTest, CopyFolderWithTrailingBackslashCopiesIntoTheFolder)
{
    put(QStringLiteral("src/a.txt"), "a");
    QDir().mkpath(d(QStringLiteral("into")));
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\into\\")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("into/src/a.txt")), "a");
    EXPECT_FALSE(there(QStringLiteral("into/a.txt")));
    // Into a folder that is not there: nothing happens.
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\nowhere\\")), Status::NotFound);
    EXPECT_FALSE(there(QStringLiteral("nowhere")));
}

TEST_F(FileSystemTest, CopyFolderRefusesMissingSourceAndACopyIntoItself)
{
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\none"), QStringLiteral("D:\\dst")), Status::NotFound);
    EXPECT_FALSE(there(QStringLiteral("dst")));
    put(QStringLiteral("src/a.txt"));
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\src\\inner")), Status::Failed);
    EXPECT_FALSE(there(QStringLiteral("src/inner")));
}

TEST_F(FileSystemTest, CopyFileOverwritesAndCopiesIntoAFolder)
{
    put(QStringLiteral("a.txt"), "new");
    put(QStringLiteral("b.txt"), "old");
    QDir().mkpath(d(QStringLiteral("f")));
    EXPECT_EQ(fs::copyFile(QStringLiteral("D:\\a.txt"), QStringLiteral("D:\\b.txt")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("b.txt")), "new");
    EXPECT_EQ(fs::copyFile(QStringLiteral("D:\\a.txt"), QStringLiteral("D:\\f\\")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("f/a.txt")), "new");
    EXPECT_EQ(fs::copyFile(QStringLiteral("D:\\none.txt"), QStringLiteral("D:\\c.txt")), Status::NotFound);
    EXPECT_FALSE(there(QStringLiteral("c.txt")));
}

TEST_F(FileSystemTest, CopyFileDoesNotOverwriteAReadOnlyTarget)
{
    put(QStringLiteral("a.txt"), "new");
    put(QStringLiteral("ro.txt"), "old");
    ASSERT_TRUE(fs::setReadOnly(QStringLiteral("D:\\ro.txt"), true));
    const Status s = fs::copyFile(QStringLiteral("D:\\a.txt"), QStringLiteral("D:\\ro.txt"));
    EXPECT_EQ(s, Status::Failed);
    EXPECT_EQ(s.path(), QStringLiteral("D:\\ro.txt"));
    EXPECT_EQ(s.reason(), QStringLiteral("文件只读"));
    EXPECT_TRUE(s.describe().contains(QStringLiteral("ro.txt（文件只读）"))) << s.describe().toStdString();
    EXPECT_EQ(get(QStringLiteral("ro.txt")), "old");
}

TEST_F(FileSystemTest, ACopyIsWritableForItsOwnerAndKeepsTheOtherBits)
{
    put(QStringLiteral("src/ro.txt"), "ro");
    put(QStringLiteral("src/tool"), "#!/bin/sh\n");
    ASSERT_TRUE(fs::setReadOnly(QStringLiteral("D:\\src\\ro.txt"), true));
    ASSERT_TRUE(QFile::setPermissions(d(QStringLiteral("src/tool")), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")), Status::Ok);
    EXPECT_FALSE(fs::isReadOnly(QStringLiteral("D:\\dst\\ro.txt")));
    EXPECT_TRUE(QFileInfo(d(QStringLiteral("dst/tool"))).isExecutable());
    EXPECT_EQ(get(QStringLiteral("dst/ro.txt")), "ro");
    // And once more over the copy (overwrite).
    EXPECT_EQ(fs::copyFile(QStringLiteral("D:\\src\\ro.txt"), QStringLiteral("D:\\dst\\")), Status::Ok);
    EXPECT_FALSE(fs::isReadOnly(QStringLiteral("D:\\dst\\ro.txt")));
    EXPECT_EQ(everything(QStringLiteral("dst")), (QStringList{"ro.txt", "tool"}));
}

// The hand-in's staging copy: what the student made read-only stays so, and
// every file and folder keeps its time (a folder's set after its content),
// also over the read-only files and folders of an earlier copy.
TEST_F(FileSystemTest, AKeepingCopyKeepsReadOnlyStateAndTimesOfFilesAndFolders)
{
    struct Kept {
        const char* path;  // below src and dst; a folder ends with "/"
        bool readOnly;
        qint64 mtime;
    };
    const Kept kept[] = {
        {"ro.txt", true, 1614853230},     // 2021-03-04
        {"rw.txt", false, 1614939630},
        {"sub/a.txt", false, 1615026030},
        {"sub/", false, 1615112430},
        {"sub/deep/", true, 1615198830},  // a folder the student made read-only
        {"empty/", false, 1615285230},
        {"", false, 1615371630},          // the copied folder itself
    };
    put(QStringLiteral("src/ro.txt"), "ro");
    put(QStringLiteral("src/rw.txt"), "rw");
    put(QStringLiteral("src/sub/a.txt"), "a");
    put(QStringLiteral("src/sub/deep/b.txt"), "b");
    ASSERT_TRUE(QDir().mkpath(d(QStringLiteral("src/empty"))));
    // An earlier copy whose files and folders are read-only by now.
    put(QStringLiteral("dst/ro.txt"), "old");
    put(QStringLiteral("dst/sub/deep/b.txt"), "old");
    for (const char* p : {"dst/ro.txt", "dst/sub/deep/b.txt", "dst/sub/deep", "dst"})
        ASSERT_EQ(::chmod(QFile::encodeName(d(QString::fromUtf8(p))).constData(), 0555), 0);
    for (const Kept& k : kept) {
        const QByteArray p = QFile::encodeName(d(QStringLiteral("src/") + QString::fromUtf8(k.path)));
        const timespec times[2] = {{k.mtime, 0}, {k.mtime, 123456789}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.constData(), times, 0), 0);
        if (k.readOnly) {
            ASSERT_EQ(::chmod(p.constData(), 0555), 0);
        }
    }

    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst"), fs::CopyMode::KeepAttributes), Status::Ok);
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.path);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(d(QStringLiteral("dst/") + QString::fromUtf8(k.path))).constData(), &st), 0);
        EXPECT_EQ(!(st.st_mode & S_IWUSR), k.readOnly);
        EXPECT_EQ(st.st_mtim.tv_sec, k.mtime);
        EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    }
    EXPECT_EQ(get(QStringLiteral("dst/ro.txt")), "ro");
    EXPECT_EQ(get(QStringLiteral("dst/sub/deep/b.txt")), "b");
    EXPECT_EQ(everything(QStringLiteral("dst")), (QStringList{"empty", "ro.txt", "rw.txt", "sub"})) << "no temporary names";
    EXPECT_EQ(everything(QStringLiteral("dst/sub/deep")), QStringList{"b.txt"});

    // One file alike, over its read-only copy.
    put(QStringLiteral("one.txt"), "one");
    const timespec times[2] = {{1614853230, 0}, {1614853230, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(d(QStringLiteral("one.txt"))).constData(), times, 0), 0);
    ASSERT_TRUE(fs::setReadOnly(QStringLiteral("D:\\one.txt"), true));
    EXPECT_EQ(fs::copyFile(QStringLiteral("D:\\one.txt"), QStringLiteral("D:\\dst\\ro.txt"), fs::CopyMode::KeepAttributes), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("dst/ro.txt")), "one");
    EXPECT_TRUE(fs::isReadOnly(QStringLiteral("D:\\dst\\ro.txt")));
    EXPECT_EQ(QFileInfo(d(QStringLiteral("dst/ro.txt"))).lastModified().toSecsSinceEpoch(), 1614853230);
    for (const char* p : {"src/sub/deep", "dst/sub/deep"}) ::chmod(QFile::encodeName(d(QString::fromUtf8(p))).constData(), 0755);
}

TEST_F(FileSystemTest, ALargeFileArrivesByteForByte)
{
    const QByteArray data = pattern(kLarge);
    put(QStringLiteral("src/big.bin"), data);
    put(QStringLiteral("src/sub/big.bin"), data);
    put(QStringLiteral("old/big.bin"), "shorter old content");
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")), Status::Ok);
    EXPECT_EQ(fs::copyFile(QStringLiteral("D:\\src\\big.bin"), QStringLiteral("D:\\old\\big.bin")), Status::Ok);
    for (const char* f : {"dst/big.bin", "dst/sub/big.bin", "old/big.bin"})
        EXPECT_TRUE(get(QString::fromUtf8(f)) == data) << f;
    EXPECT_EQ(everything(QStringLiteral("old")), QStringList{"big.bin"});
}

TEST_F(FileSystemTest, ACopyOntoAFullDiskLeavesNoPartialFileAndSaysSo)
{
    Tmpfs full(d(QStringLiteral("full")), "1m");
    if (!full.mounted()) GTEST_SKIP() << full.why();
    put(QStringLiteral("big.bin"), pattern(kLarge));
    put(QStringLiteral("src/a.txt"), "small");
    put(QStringLiteral("src/big.bin"), pattern(kLarge));
    put(QStringLiteral("full/kept.bin"), "old content");

    // A new file and an overwrite: neither leaves anything half-written.
    for (const QString& name : {QStringLiteral("big.bin"), QStringLiteral("kept.bin")}) {
        const Status s = fs::copyFile(QStringLiteral("D:\\big.bin"), QStringLiteral("D:\\full\\") + name);
        EXPECT_EQ(s, Status::Failed) << name.toStdString();
        EXPECT_EQ(s.path(), QStringLiteral("D:\\full\\") + name);
        EXPECT_EQ(s.reason(), QStringLiteral("磁盘空间不足"));
    }
    EXPECT_EQ(get(QStringLiteral("full/kept.bin")), "old content");
    EXPECT_EQ(everything(QStringLiteral("full")), QStringList{"kept.bin"});

    // A folder: what fits arrives, what does not is named and absent.
    const Status s = fs::copyFolder(QStringLiteral("D:\\src"), QStringLiteral("D:\\full\\"));
    EXPECT_EQ(s, Status::Failed);
    EXPECT_EQ(s.path(), QStringLiteral("D:\\full\\src\\big.bin"));
    EXPECT_EQ(s.failures(), 1);
    EXPECT_EQ(get(QStringLiteral("full/src/a.txt")), "small");
    EXPECT_EQ(everything(QStringLiteral("full/src")), QStringList{"a.txt"});

    // Within the full disk itself (the kernel's own copy runs out of room).
    put(QStringLiteral("full/half.bin"), pattern(600 * 1024));
    const Status inside = fs::copyFile(QStringLiteral("D:\\full\\half.bin"), QStringLiteral("D:\\full\\copy.bin"));
    EXPECT_EQ(inside, Status::Failed);
    EXPECT_EQ(inside.reason(), QStringLiteral("磁盘空间不足"));
    EXPECT_EQ(everything(QStringLiteral("full")), (QStringList{"half.bin", "kept.bin", "src"}));
}

// A folder made from a template is whole or absent; a folder that was there
// before keeps what it had.
TEST_F(FileSystemTest, AFolderMadeFromATemplateThatDoesNotFitGoesAgain)
{
    put(QStringLiteral("template/a.txt"), "small");
    put(QStringLiteral("template/big.bin"), QByteArray(64 * 1024, 'x'));
    put(QStringLiteral("there/own.txt"), "mine");
    for (const char* target : {"new\\archive", "there"}) {
        SCOPED_TRACE(target);
        Status s;
        {
            testing_support::FileSizeLimit full(16 * 1024);
            ASSERT_TRUE(full.ok());
            s = fs::makeFolderFrom(QStringLiteral("D:\\template"), QStringLiteral("D:\\") + QString::fromUtf8(target));
        }
        EXPECT_EQ(s, Status::Failed);
        EXPECT_TRUE(s.path().endsWith(QStringLiteral("big.bin"))) << s.path().toStdString();
    }
    EXPECT_FALSE(there(QStringLiteral("new/archive")));
    EXPECT_EQ(get(QStringLiteral("there/own.txt")), "mine");
    EXPECT_EQ(fs::makeFolderFrom(QStringLiteral("D:\\template"), QStringLiteral("D:\\new\\archive")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("new/archive/big.bin")), QByteArray(64 * 1024, 'x'));
}

TEST_F(FileSystemTest, ACopyFromAnotherFilesystemArrivesWhole)
{
    // The kernel's own copy is refused between a memory filesystem and the
    // disk; the copy must still arrive, byte for byte.
    Tmpfs other(d(QStringLiteral("mem")), "32m");
    if (!other.mounted()) GTEST_SKIP() << other.why();
    const QByteArray data = pattern(kLarge);
    put(QStringLiteral("mem/tree/big.bin"), data);
    put(QStringLiteral("mem/tree/sub/a.txt"), "a");
    EXPECT_EQ(fs::copyFolder(QStringLiteral("D:\\mem\\tree"), QStringLiteral("D:\\disk")), Status::Ok);
    EXPECT_TRUE(get(QStringLiteral("disk/big.bin")) == data);
    EXPECT_EQ(get(QStringLiteral("disk/sub/a.txt")), "a");
    // And back onto the memory filesystem, over an existing file.
    EXPECT_EQ(fs::copyFile(QStringLiteral("D:\\disk\\big.bin"), QStringLiteral("D:\\mem\\tree\\sub\\a.txt")), Status::Ok);
    EXPECT_TRUE(get(QStringLiteral("mem/tree/sub/a.txt")) == data);
    EXPECT_EQ(everything(QStringLiteral("disk")), (QStringList{"big.bin", "sub"}));
}

TEST_F(FileSystemTest, DeleteFolderWithoutForceKeepsReadOnlyFilesAndTheirFolders)
{
    put(QStringLiteral("w/plain.txt"));
    put(QStringLiteral("w/sub/ro.txt"), "ro");
    put(QStringLiteral("w/other/x.txt"));
    ASSERT_TRUE(fs::setReadOnly(QStringLiteral("D:\\w\\sub\\ro.txt"), true));
    const Status s = fs::deleteFolder(QStringLiteral("D:\\w"));
    EXPECT_EQ(s, Status::Failed);
    EXPECT_EQ(s.path(), QStringLiteral("D:\\w\\sub\\ro.txt"));
    EXPECT_EQ(s.reason(), QStringLiteral("文件只读"));
    EXPECT_EQ(get(QStringLiteral("w/sub/ro.txt")), "ro");
    EXPECT_FALSE(there(QStringLiteral("w/plain.txt")));
    EXPECT_FALSE(there(QStringLiteral("w/other")));

    EXPECT_EQ(fs::deleteFolder(QStringLiteral("D:\\w"), true), Status::Ok);
    EXPECT_FALSE(there(QStringLiteral("w")));
    EXPECT_EQ(fs::deleteFolder(QStringLiteral("D:\\w")), Status::NotFound);
}

TEST_F(FileSystemTest, DeleteFileAndFilesByPattern)
{
    put(QStringLiteral("f/a.jpg"));
    put(QStringLiteral("f/B.JPG"));
    put(QStringLiteral("f/c.txt"));
    put(QStringLiteral("f/noext"));
    put(QStringLiteral("f/ro.jpg"));
    ASSERT_TRUE(fs::setReadOnly(QStringLiteral("D:\\f\\ro.jpg"), true));
    EXPECT_EQ(fs::deleteFile(QStringLiteral("D:\\f\\ro.jpg")), Status::Failed);
    EXPECT_TRUE(there(QStringLiteral("f/ro.jpg")));
    EXPECT_EQ(fs::deleteFiles(QStringLiteral("D:\\f"), QStringLiteral("*.jpg"), true), Status::Ok);
    EXPECT_EQ(fs::listFiles(QStringLiteral("D:\\f")).names, (QStringList{"c.txt", "noext"}));
    EXPECT_EQ(fs::deleteFiles(QStringLiteral("D:\\f"), QStringLiteral("*.*")), Status::Ok);
    EXPECT_TRUE(fs::listFiles(QStringLiteral("D:\\f")).names.isEmpty());
    EXPECT_EQ(fs::deleteFile(QStringLiteral("D:\\f\\a.jpg")), Status::NotFound);
}

// Names as unpacked from an archive made on Windows (code page 936 bytes)
// are no UTF-8: the files are deleted by their own bytes all the same.
TEST_F(FileSystemTest, DeleteFilesByPatternTakesNamesInWindowsBytes)
{
    put(QStringLiteral("f/keep.txt"));
    const QByteArray raw = QFile::encodeName(d(QStringLiteral("f"))) + '/' + testing_support::gbk(QStringLiteral("成绩.jpg"));
    FILE* f = std::fopen(raw.constData(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(fs::deleteFiles(QStringLiteral("D:\\f"), QStringLiteral("*.jpg")), Status::Ok);
    EXPECT_NE(::access(raw.constData(), F_OK), 0) << "the file in code page 936 bytes stays";
    EXPECT_TRUE(there(QStringLiteral("f/keep.txt")));
}

TEST_F(FileSystemTest, CreateFolderNeedsItsParentAndFailsWhenPresent)
{
    EXPECT_EQ(fs::createFolder(QStringLiteral("D:\\实训素材")), Status::Ok);
    EXPECT_TRUE(fs::folderExists(QStringLiteral("D:\\实训素材")));
    EXPECT_EQ(fs::createFolder(QStringLiteral("D:\\实训素材")), Status::Failed);
    EXPECT_EQ(fs::createFolder(QStringLiteral("D:\\a\\b")), Status::Failed);
    EXPECT_FALSE(there(QStringLiteral("a")));
}

TEST_F(FileSystemTest, MakePathCreatesEveryMissingFolderAndNamesWhatStandsInTheWay)
{
    EXPECT_EQ(fs::makePath(QStringLiteral("D:\\a\\b\\c")), Status::Ok);
    EXPECT_TRUE(fs::folderExists(QStringLiteral("D:\\a\\b\\c")));
    EXPECT_EQ(fs::makePath(QStringLiteral("D:\\a\\b\\")), Status::Ok) << "already there";
    put(QStringLiteral("a/file"));
    const Status blocked = fs::makePath(QStringLiteral("D:\\a\\file\\x"));
    EXPECT_EQ(blocked, Status::Failed);
    EXPECT_EQ(blocked.path(), QStringLiteral("D:\\a\\file")) << "a platform path, as every status names";
    EXPECT_FALSE(blocked.reason().isEmpty());
    EXPECT_TRUE(there(QStringLiteral("a/file")));
}

struct ListCase {
    const char* name;
    QString pattern;
    QStringList files;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class Listing : public FileSystemTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(Listing, ByPatternInAStableOrderWithoutHiddenEntries)
{
    for (const char* f : {"b.jpg", "A.JPG", "c.jpg", "d.png", "readme", ".hidden.jpg", "sub/x.jpg"})
        put(QStringLiteral("p/") + QString::fromUtf8(f));
    EXPECT_EQ(fs::listFiles(QStringLiteral("D:\\p"), GetParam().pattern).names, GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(ListCase{"jpg_any_case", QStringLiteral("*.jpg"), {"A.JPG", "b.jpg", "c.jpg"}},
                      ListCase{"star_dot_star", QStringLiteral("*.*"), {"A.JPG", "b.jpg", "c.jpg", "d.png", "readme"}},
                      ListCase{"two_patterns", QStringLiteral("*.png;*.JPG"), {"A.JPG", "b.jpg", "c.jpg", "d.png"}},
                      ListCase{"one_name", QStringLiteral("readme"), {"readme"}},
                      ListCase{"none", QStringLiteral("*.docx"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSystemTest, SubFoldersAreListedByNameWithoutHiddenOnes)
{
    for (const char* f : {"3/x", "1/x", "10/x", "2/x", ".probe/x", "file.txt"}) put(QStringLiteral("b/") + QString::fromUtf8(f));
    EXPECT_EQ(fs::listSubFolders(QStringLiteral("D:\\b")).names, (QStringList{"1", "10", "2", "3"}));
    // A folder that is not there holds nothing, and says so.
    for (const fs::Listing& none : {fs::listSubFolders(QStringLiteral("D:\\none")), fs::listFiles(QStringLiteral("D:\\none"))}) {
        EXPECT_TRUE(none.names.isEmpty());
        EXPECT_EQ(none.status, Status::NotFound);
        EXPECT_TRUE(none.complete());
    }
}

TEST_F(FileSystemTest, RenameMovesAndFailsOverAnExistingTarget)
{
    put(QStringLiteral("KSDOC/a.txt"), "a");
    put(QStringLiteral("other/b.txt"));
    EXPECT_EQ(fs::rename(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\KSDOC0000")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("KSDOC0000/a.txt")), "a");
    EXPECT_FALSE(there(QStringLiteral("KSDOC")));
    EXPECT_EQ(fs::rename(QStringLiteral("D:\\other"), QStringLiteral("D:\\KSDOC0000")), Status::Failed);
    EXPECT_TRUE(there(QStringLiteral("other/b.txt")));
    EXPECT_EQ(fs::rename(QStringLiteral("D:\\KSDOC"), QStringLiteral("D:\\x")), Status::NotFound);
}

// Off drive D: (the materials tree) a rename refuses a target that is there
// alike, a file or a folder, and names it.
TEST_F(FileSystemTest, RenameInTheMaterialsTreeNeverReplacesAnything)
{
    writeBytes(QStringLiteral("素材/a.txt"), "a");
    writeBytes(QStringLiteral("素材/b.txt"), "b");
    writeBytes(QStringLiteral("素材/sub/c.txt"), "c");
    for (const char* target : {"b.txt", "sub"}) {
        SCOPED_TRACE(target);
        const QString to = plat::appPath(QStringLiteral("\\素材\\") + QString::fromUtf8(target));
        const Status s = fs::rename(plat::appPath(QStringLiteral("\\素材\\a.txt")), to);
        EXPECT_EQ(s, Status::Failed);
        EXPECT_EQ(s.path(), to);
        EXPECT_EQ(s.reason(), QStringLiteral("已存在"));
    }
    EXPECT_EQ(bytes(QStringLiteral("素材/a.txt")), "a");
    EXPECT_EQ(bytes(QStringLiteral("素材/b.txt")), "b");
    EXPECT_EQ(fs::rename(plat::appPath(QStringLiteral("\\素材\\a.txt")), plat::appPath(QStringLiteral("\\素材\\d.txt"))),
              Status::Ok);
    EXPECT_EQ(bytes(QStringLiteral("素材/d.txt")), "a");
}

// A listing that breaks off midway (a disk taken out) fails the call that
// reads it, naming the folder and the cause: what came after the break was
// not copied, deleted or looked at, and the call does not say it is done.
class BrokenListing : public FileSystemTest {
protected:
    void TearDown() override
    {
        fs::setListingFaultForTests(nullptr);
        FileSystemTest::TearDown();
    }
    // Every listing read after the first `reads` fails as a removed disk does.
    static void breakAfter(int reads)
    {
        fs::setListingFaultForTests([n = 0, reads]() mutable { return ++n > reads ? EIO : 0; });
    }
};

TEST_F(BrokenListing, FailsTheCallThatReadsItNamingTheFolder)
{
    const struct {
        const char* what;
        std::function<Status()> call;
    } cases[] = {
        {"copy", [] { return fs::copyFolder(QStringLiteral("D:\\w"), QStringLiteral("D:\\copy")); }},
        {"forced delete", [] { return fs::deleteFolder(QStringLiteral("D:\\w"), true); }},
        {"delete by pattern", [] { return fs::deleteFiles(QStringLiteral("D:\\w"), QStringLiteral("*.*")); }},
        {"deletable check", [] { return fs::checkFolderDeletable(QStringLiteral("D:\\w")); }},
        {"file listing", [] { return fs::listFiles(QStringLiteral("D:\\w")).status; }},
        {"folder listing", [] { return fs::listSubFolders(QStringLiteral("D:\\w")).status; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"})
            put(QStringLiteral("w/") + QString::fromUtf8(name));
        breakAfter(4);  // ".", ".." and the files come in no set order: a few entries are read
        const Status s = c.call();
        fs::setListingFaultForTests(nullptr);
        EXPECT_EQ(s, Status::Failed);
        EXPECT_EQ(s.path(), QStringLiteral("D:\\w"));
        EXPECT_EQ(s.reason(), QStringLiteral("读写错误（磁盘可能已被拔出或已损坏）"));
        EXPECT_FALSE(everything(QStringLiteral("w")).isEmpty()) << "entries after the break are still there";
        ASSERT_TRUE(QDir(d(QStringLiteral("w"))).removeRecursively());
        ASSERT_TRUE(QDir(d(QStringLiteral("copy"))).removeRecursively());
    }
}

// A listing that broke off holds what was read before the break, and says
// it is not all: a caller that only shows it may show that much.
TEST_F(BrokenListing, AListingHoldsWhatWasReadBeforeTheBreak)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"}) put(QStringLiteral("w/") + QString::fromUtf8(name));
    breakAfter(5);
    const fs::Listing part = fs::listFiles(QStringLiteral("D:\\w"));
    fs::setListingFaultForTests(nullptr);
    EXPECT_FALSE(part.complete());
    EXPECT_LT(part.names.size(), 6);
    const fs::Listing whole = fs::listFiles(QStringLiteral("D:\\w"));
    EXPECT_TRUE(whole.complete());
    EXPECT_EQ(whole.names.size(), 6);
    for (const QString& n : part.names) EXPECT_TRUE(whole.names.contains(n)) << n.toStdString();
}

// An entry that a listing of names cannot look at (a read error as a disk
// is taken out, no permission) may be a file or a folder: the listing says
// it is not whole and names that entry with the cause, and holds the rest.
// A link that leads nowhere, and an entry that does not match the pattern,
// leave it whole.
TEST_F(FileSystemTest, AnEntryThatCannotBeLookedAtLeavesTheListingBroken)
{
    for (const char* f : {"a.txt", "b.txt", "c.doc", "sub1/x", "sub2/x"}) put(QStringLiteral("w/") + QString::fromUtf8(f));
    ASSERT_TRUE(QFile::link(d(QStringLiteral("gone")), d(QStringLiteral("w/dangling"))));
    const struct {
        const char* what;
        const char* unseen;
        int err;
        const char* cause;
        std::function<fs::Listing()> list;
        QStringList rest;
    } cases[] = {
        {"file, read error", "b.txt", EIO, "读写错误（磁盘可能已被拔出或已损坏）",
         [] { return fs::listFiles(QStringLiteral("D:\\w"), QStringLiteral("*.txt")); }, {"a.txt"}},
        {"folder, no permission", "sub2", EACCES, "没有权限", [] { return fs::listSubFolders(QStringLiteral("D:\\w")); }, {"sub1"}},
        {"any entry for folders", "c.doc", EIO, "读写错误（磁盘可能已被拔出或已损坏）",
         [] { return fs::listSubFolders(QStringLiteral("D:\\w")); }, {"sub1", "sub2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestHooks hooks;
        const QString unseen = QString::fromUtf8(c.unseen);
        hooks.entryLookFault([&unseen, err = c.err](const QString& name) { return name == unseen ? err : 0; });
        const fs::Listing l = c.list();
        EXPECT_FALSE(l.complete());
        EXPECT_EQ(l.status.path(), QStringLiteral("D:\\w\\") + unseen);
        EXPECT_EQ(l.status.reason(), QString::fromUtf8(c.cause));
        EXPECT_EQ(l.names, c.rest);
    }
    testing_support::TestHooks hooks;
    hooks.entryLookFault([](const QString& name) { return name == QStringLiteral("c.doc") ? EIO : 0; });
    const fs::Listing unmatched = fs::listFiles(QStringLiteral("D:\\w"), QStringLiteral("*.txt"));
    EXPECT_TRUE(unmatched.complete());
    EXPECT_EQ(unmatched.names, (QStringList{"a.txt", "b.txt"}));
    hooks.entryLookFault(nullptr);
    for (const fs::Listing& whole : {fs::listFiles(QStringLiteral("D:\\w")), fs::listSubFolders(QStringLiteral("D:\\w"))}) {
        EXPECT_EQ(whole.status, Status::Ok);
        EXPECT_FALSE(whole.names.contains(QStringLiteral("dangling")));
    }
}

// The other rename: a finished file takes the place of another in one step.
TEST_F(FileSystemTest, RenameOverPutsAFinishedFileInPlaceOfAnother)
{
    put(QStringLiteral("part"), "new");
    put(QStringLiteral("target"), "old");
    EXPECT_TRUE(plat::renameOver(d(QStringLiteral("part")), d(QStringLiteral("target"))));
    EXPECT_EQ(get(QStringLiteral("target")), "new");
    EXPECT_FALSE(there(QStringLiteral("part")));
    const plat::Result<> gone = plat::renameOver(d(QStringLiteral("part")), d(QStringLiteral("target")));
    EXPECT_FALSE(gone);
    EXPECT_EQ(gone.error(), QStringLiteral("找不到"));
    EXPECT_EQ(get(QStringLiteral("target")), "new");
}

TEST_F(FileSystemTest, HiddenEntriesExistButAreNotListed)
{
    put(QStringLiteral(".probe/a.txt"));
    put(QStringLiteral(".h.txt"));
    put(QStringLiteral("v.txt"));
    EXPECT_TRUE(fs::folderExists(QStringLiteral("D:\\.probe")));
    EXPECT_TRUE(fs::fileExists(QStringLiteral("D:\\.h.txt")));
    EXPECT_FALSE(fs::listedExists(QStringLiteral("D:\\.probe")));
    EXPECT_FALSE(fs::listedExists(QStringLiteral("D:\\.h.txt")));
    EXPECT_TRUE(fs::listedExists(QStringLiteral("D:\\v.txt")));
    EXPECT_FALSE(fs::listedExists(QStringLiteral("D:\\none.txt")));
    EXPECT_FALSE(fs::fileExists(QStringLiteral("D:\\.probe")));
    EXPECT_FALSE(fs::folderExists(QStringLiteral("D:\\v.txt")));
}

// A link is not a folder of its own (a delete through it would reach what
// it leads to); as a file it counts as what it leads to.
TEST_F(FileSystemTest, LinksCountAsFilesByWhatTheyLeadToAndNeverAsFolders)
{
    put(QStringLiteral("dir/a.txt"));
    put(QStringLiteral("f.txt"));
    ASSERT_TRUE(QFile::link(d(QStringLiteral("dir")), d(QStringLiteral("toDir"))));
    ASSERT_TRUE(QFile::link(d(QStringLiteral("f.txt")), d(QStringLiteral("toFile"))));
    ASSERT_TRUE(QFile::link(d(QStringLiteral("gone")), d(QStringLiteral("dangling"))));
    const struct {
        const char* name;
        bool folder, file;
    } cases[] = {{"dir", true, false},    {"f.txt", false, true},     {"toDir", false, false},
                 {"toFile", false, true}, {"dangling", false, false}, {"none", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("D:\\") + QString::fromUtf8(c.name);
        EXPECT_EQ(fs::folderExists(path), c.folder);
        EXPECT_EQ(fs::fileExists(path), c.file);
    }
}

}  // namespace

// The hand-in's verified copy goes through the same byte copier: a file
// larger than the pieces it reports progress by arrives whole, across
// filesystems too, and a full disk leaves nothing under the target's name.
namespace {

class VerifiedCopy : public FileSystemTest {};

TEST_F(VerifiedCopy, LargeFileArrivesWholeWithProgressToTheEnd)
{
    Tmpfs mem(d(QStringLiteral("mem")), "64m");
    const QByteArray data = pattern((qsizetype(1) << 20) * 19 + 777);
    put(QStringLiteral("src/big.bin"), data);
    QStringList targets{QStringLiteral("dst/big.bin")};
    if (mem.mounted()) targets << QStringLiteral("mem/big.bin");
    QDir().mkpath(d(QStringLiteral("dst")));
    for (const QString& t : targets) {
        QList<int> seen;
        EXPECT_TRUE(plat::copyFileVerified(d(QStringLiteral("src/big.bin")), d(t), [&](int p) { seen << p; }));
        EXPECT_TRUE(get(t) == data) << t.toStdString();
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_GT(seen.size(), 1) << "progress moves during the copy";
        EXPECT_EQ(seen.last(), 100);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    }
}

TEST_F(VerifiedCopy, AMissingSourceFailsNamingItAndLeavesNoTarget)
{
    const plat::Result<> missing = plat::copyFileVerified(d(QStringLiteral("none.bin")), d(QStringLiteral("t.bin")));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), d(QStringLiteral("none.bin")) + QStringLiteral("：找不到"));
    EXPECT_FALSE(there(QStringLiteral("t.bin")));
}

TEST_F(VerifiedCopy, AFullDiskFailsAndLeavesNoTarget)
{
    Tmpfs full(d(QStringLiteral("full")), "1m");
    if (!full.mounted()) GTEST_SKIP() << full.why();
    put(QStringLiteral("big.bin"), pattern(kLarge));
    const plat::Result<> noRoom = plat::copyFileVerified(d(QStringLiteral("big.bin")), d(QStringLiteral("full/big.bin")));
    ASSERT_FALSE(noRoom);
    EXPECT_EQ(noRoom.error(), QStringLiteral("磁盘空间不足"));
    EXPECT_EQ(everything(QStringLiteral("full")), QStringList{});
}

// What changes between the write and the read-back is refused with its
// cause and leaves nothing under the target's name: a byte of the target
// (in its last piece: every piece is compared), the target's size, or the
// source itself while it was copied. Left alone, the same copy arrives.
TEST_F(VerifiedCopy, AMismatchAtTheReadBackIsRefusedAndLeavesNoTarget)
{
    const auto changeByte = [](const QString& file, qint64 at) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(at));
        char c = 0;
        ASSERT_TRUE(f.getChar(&c));
        ASSERT_TRUE(f.seek(at));
        ASSERT_TRUE(f.putChar(char(c ^ 0x5a)));
    };
    const auto append = [](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write("more"), 4);
    };
    const auto shorten = [](const QString& file) { ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() - 1)); };
    const QByteArray data = pattern(kLarge);
    struct Case {
        const char* name;
        plat::fs::ReadBackFault change;
        const char* cause;  // nullptr: the copy arrives
    };
    const Case cases[] = {
        {"nothing changed", [](const QString&, const QString&) {}, nullptr},
        {"a byte of the target differs", [&](const QString&, const QString& t) { changeByte(t, kLarge - 2); },
         "复制后内容不一致"},
        {"the target is a byte short", [&](const QString&, const QString& t) { shorten(t); }, "复制后大小不一致"},
        {"the target is longer", [&](const QString&, const QString& t) { append(t); }, "复制后大小不一致"},
        {"the source grew while copied", [&](const QString& s, const QString&) { append(s); }, "复制时原文件发生了变化"},
        {"the source shrank while copied", [&](const QString& s, const QString&) { shorten(s); },
         "复制时原文件发生了变化"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(QStringLiteral("src/c.bin"), data);
        QDir().mkpath(d(QStringLiteral("dst")));
        testing_support::TestHooks hooks;
        int changes = 0;
        hooks.readBack([&](const QString& source, const QString& target) {
            ++changes;
            c.change(source, target);
        });
        const plat::Result<> copied = plat::copyFileVerified(d(QStringLiteral("src/c.bin")), d(QStringLiteral("dst/c.bin")));
        EXPECT_EQ(changes, 1);
        if (!c.cause) {
            EXPECT_TRUE(copied) << copied.error().toStdString();
            EXPECT_TRUE(get(QStringLiteral("dst/c.bin")) == data);
            ASSERT_TRUE(QFile::remove(d(QStringLiteral("dst/c.bin"))));
            continue;
        }
        EXPECT_FALSE(copied);
        EXPECT_EQ(copied.error(), QString::fromUtf8(c.cause));
        EXPECT_EQ(everything(QStringLiteral("dst")), QStringList{});
        ASSERT_TRUE(QDir(d(QStringLiteral("dst"))).removeRecursively());
    }
}

}  // namespace

// Drive D: is walked from its root without following a link: whatever a
// link on the way leads to is never deleted, made or written by a call on
// drive D:, and the status names the link.
namespace {

class DriveLinkTest : public FileSystemTest {
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        elsewhere_ = dir_->path() + QStringLiteral("/elsewhere");
        for (const char* f : {"KSDOC/a.txt", "KSDOC/sub/b.txt", "f.txt", "x/keep.txt"}) {
            const QString path = elsewhere_ + '/' + QString::fromUtf8(f);
            QDir().mkpath(QFileInfo(path).absolutePath());
            write(path, "theirs");
        }
        put(QStringLiteral("real/x.txt"), "mine");
        writeBytes(QStringLiteral("素材/src/new.txt"), "new");
        before_ = snapshot();
    }
    // Every entry below the folder the link leads to, with its bytes.
    QStringList snapshot() const
    {
        QStringList out;
        QDirIterator it(elsewhere_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            out << p.mid(elsewhere_.size()) + ':' + (QFileInfo(p).isDir() ? QByteArray("<dir>") : read(p));
        }
        out.sort();
        return out;
    }
    QString elsewhere_;
    QStringList before_;
};

TEST_F(DriveLinkTest, NoCallOnDriveDReachesThroughALinkAndTheStatusNamesIt)
{
    const QString src = plat::appPath(QStringLiteral("\\素材\\src"));
    const QString srcFile = plat::appPath(QStringLiteral("\\素材\\src\\new.txt"));
    const struct {
        const char* name;
        const char* link;  // below D:, a link to the folder elsewhere
        std::function<Status()> call;
    } cases[] = {
        {"delete a folder through it", "KS", [] { return fs::deleteFolder(QStringLiteral("D:\\KS\\KSDOC"), true); }},
        {"delete a folder deeper", "KS", [] { return fs::deleteFolder(QStringLiteral("D:\\KS\\KSDOC\\sub"), true); }},
        {"delete the link as a folder", "KS", [] { return fs::deleteFolder(QStringLiteral("D:\\KS"), true); }},
        {"link below a real folder", "real\\KS", [] { return fs::deleteFolder(QStringLiteral("D:\\real\\KS\\KSDOC"), true); }},
        {"delete a file", "KS", [] { return fs::deleteFile(QStringLiteral("D:\\KS\\f.txt"), true); }},
        {"delete files", "KS", [] { return fs::deleteFiles(QStringLiteral("D:\\KS\\KSDOC"), QStringLiteral("*.*"), true); }},
        {"create a folder", "KS", [] { return fs::createFolder(QStringLiteral("D:\\KS\\new")); }},
        {"make a path", "KS", [] { return fs::makePath(QStringLiteral("D:\\KS\\KSDOC\\new\\deeper")); }},
        {"copy a folder onto", "KS", [&] { return fs::copyFolder(src, QStringLiteral("D:\\KS\\KSDOC")); }},
        {"copy a folder into", "KS", [&] { return fs::copyFolder(src, QStringLiteral("D:\\KS\\")); }},
        {"make a folder from", "KS", [&] { return fs::makeFolderFrom(src, QStringLiteral("D:\\KS\\x")); }},
        {"copy a file onto", "KS", [&] { return fs::copyFile(srcFile, QStringLiteral("D:\\KS\\f.txt")); }},
        {"copy a file into", "KS", [&] { return fs::copyFile(srcFile, QStringLiteral("D:\\KS\\KSDOC\\")); }},
        {"rename from", "KS", [] { return fs::rename(QStringLiteral("D:\\KS\\KSDOC"), QStringLiteral("D:\\moved")); }},
        {"rename to", "KS", [] { return fs::rename(QStringLiteral("D:\\real\\x.txt"), QStringLiteral("D:\\KS\\x.txt")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString link = QString::fromUtf8(c.link);
        ASSERT_TRUE(QFile::link(elsewhere_, d(QString(link).replace('\\', '/'))));
        const Status s = c.call();
        EXPECT_EQ(s, Status::Failed);
        EXPECT_EQ(s.path(), QStringLiteral("D:\\") + link);
        EXPECT_TRUE(s.describe().contains(QDir::toNativeSeparators(d(QString(link).replace('\\', '/')))));
        EXPECT_EQ(snapshot(), before_);
        EXPECT_EQ(get(QStringLiteral("real/x.txt")), "mine");
        ASSERT_TRUE(QFile::remove(d(QString(link).replace('\\', '/'))));
    }
}

// The materials tree is not drive D:: a link there leads as it always did.
TEST_F(DriveLinkTest, PathsOffDriveDStillFollowTheirLinks)
{
    ASSERT_TRUE(QFile::link(elsewhere_, hostPath(QStringLiteral("素材/via"))));
    EXPECT_EQ(fs::copyFolder(plat::appPath(QStringLiteral("\\素材\\via\\KSDOC")), QStringLiteral("D:\\copy")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("copy/sub/b.txt")), "theirs");
    EXPECT_EQ(fs::copyFile(plat::appPath(QStringLiteral("\\素材\\src\\new.txt")), plat::appPath(QStringLiteral("\\素材\\via\\x\\"))),
              Status::Ok);
    EXPECT_EQ(read(elsewhere_ + QStringLiteral("/x/new.txt")), "new");
    EXPECT_EQ(fs::deleteFolder(plat::appPath(QStringLiteral("\\素材\\via\\x")), true), Status::Ok);
    EXPECT_FALSE(exists(elsewhere_ + QStringLiteral("/x")));
}

// What the calls do on drive D: without links is what they always did: the
// walk makes, copies, renames and deletes as before, and names a missing
// folder on the way as missing.
TEST_F(DriveLinkTest, RealFoldersOnDriveDWorkAsBefore)
{
    EXPECT_EQ(fs::makePath(QStringLiteral("D:\\a\\b\\c")), Status::Ok);
    EXPECT_EQ(fs::createFolder(QStringLiteral("D:\\a\\b\\c\\d")), Status::Ok);
    EXPECT_EQ(fs::copyFolder(plat::appPath(QStringLiteral("\\素材\\src")), QStringLiteral("D:\\a\\b\\c\\d\\")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("a/b/c/d/src/new.txt")), "new");
    EXPECT_EQ(fs::rename(QStringLiteral("D:\\a\\b\\c\\d\\src"), QStringLiteral("D:\\a\\moved")), Status::Ok);
    EXPECT_EQ(get(QStringLiteral("a/moved/new.txt")), "new");
    EXPECT_EQ(fs::deleteFile(QStringLiteral("D:\\a\\moved\\new.txt")), Status::Ok);
    EXPECT_EQ(fs::deleteFolder(QStringLiteral("D:\\a\\b\\c\\d\\missing\\x")), Status::NotFound);
    EXPECT_EQ(fs::deleteFile(QStringLiteral("D:\\a\\none\\x.txt")), Status::NotFound);
    EXPECT_EQ(fs::deleteFolder(QStringLiteral("D:\\a"), true), Status::Ok);
    EXPECT_FALSE(there(QStringLiteral("a")));
    const Status out = fs::makePath(QStringLiteral("D:\\..\\escaped"));
    EXPECT_EQ(out, Status::Failed);
    EXPECT_FALSE(exists(dir_->path() + QStringLiteral("/escaped")));
    // A link inside a folder that is deleted goes itself; what it leads to stays.
    put(QStringLiteral("w/own.txt"));
    ASSERT_TRUE(QFile::link(elsewhere_, d(QStringLiteral("w/toElsewhere"))));
    EXPECT_EQ(fs::deleteFolder(QStringLiteral("D:\\w"), true), Status::Ok);
    EXPECT_FALSE(there(QStringLiteral("w")));
    EXPECT_EQ(snapshot(), before_);
}

// Before a restore deletes a folder it asks whether all of it can go: what
// a forced delete removes (a read-only file) is no obstacle, a folder that
// is not there is named as missing, and one reached through a link is named
// at the link.
TEST_F(DriveLinkTest, AFolderThatCanGoWholeOrIsReachedThroughALinkIsToldSo)
{
    put(QStringLiteral("slot/a.txt"), "a");
    put(QStringLiteral("slot/z.txt"), "z");
    ASSERT_TRUE(fs::setReadOnly(QStringLiteral("D:\\slot\\z.txt"), true));
    EXPECT_EQ(fs::checkFolderDeletable(QStringLiteral("D:\\slot")), Status::Ok) << "read-only goes with force";
    EXPECT_EQ(fs::checkFolderDeletable(QStringLiteral("D:\\none")), Status::NotFound);
    ASSERT_TRUE(QFile::link(elsewhere_, d(QStringLiteral("KS"))));
    EXPECT_EQ(fs::checkFolderDeletable(QStringLiteral("D:\\KS\\KSDOC")).path(), QStringLiteral("D:\\KS"));
    EXPECT_EQ(everything(QStringLiteral("slot")), (QStringList{"a.txt", "z.txt"}));
}

// A file the system keeps from being deleted (immutable) is named, and the
// question changes nothing; so is the folder itself when it is kept.
TEST_F(DriveLinkTest, AFolderThatCannotGoWholeIsNamedBeforeAnythingIsDeleted)
{
    put(QStringLiteral("slot/a.txt"), "a");
    put(QStringLiteral("slot/sub/kept.txt"), "kept");
    put(QStringLiteral("slot/z.txt"), "z");
    {
        testing_support::Immutable stuck(QFile::encodeName(d(QStringLiteral("slot/sub/kept.txt"))).constData());
        if (!stuck.ok()) GTEST_SKIP() << "no immutable files here";
        const Status s = fs::checkFolderDeletable(QStringLiteral("D:\\slot"));
        EXPECT_EQ(s, Status::Failed);
        EXPECT_EQ(s.path(), QStringLiteral("D:\\slot\\sub\\kept.txt"));
        EXPECT_EQ(s.reason(), QStringLiteral("没有权限"));
        EXPECT_EQ(everything(QStringLiteral("slot")), (QStringList{"a.txt", "sub", "z.txt"}));
        // A forced delete indeed leaves it (and empties the rest): what the
        // question above spares a restore.
        EXPECT_EQ(fs::deleteFolder(QStringLiteral("D:\\slot"), true), Status::Failed);
        EXPECT_EQ(get(QStringLiteral("slot/sub/kept.txt")), "kept");
    }
    {
        testing_support::Immutable stuck(QFile::encodeName(d(QStringLiteral("slot"))).constData());
        ASSERT_TRUE(stuck.ok());
        EXPECT_EQ(fs::checkFolderDeletable(QStringLiteral("D:\\slot")).path(), QStringLiteral("D:\\slot"));
    }
    EXPECT_EQ(fs::checkFolderDeletable(QStringLiteral("D:\\slot")), Status::Ok);
}

}  // namespace
