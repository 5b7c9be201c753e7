// The hand-over routines: bytes on disk and line reading rules.
#include "platform/paths.h"
#include "platform/textfile.h"
#include "faults.h"
#include "platform_fixture.h"
#include "test_hooks.h"

#include <QStringDecoder>
#include <functional>
#include <optional>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>


using testing_support::gbk;

namespace {

// Line n of a hand-over file, or nothing when it cannot be had.
std::optional<QString> lineOf(const QString& rel, int n)
{
    const plat::Result<QString> line = uReadTextLine(rel, n);
    return line ? std::optional<QString>(*line) : std::nullopt;
}

class TextFileTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        QDir().mkpath(hostPath(QStringLiteral("素材/bk")));
    }
};

TEST_F(TextFileTest, WritesTextInCodePage936WithCrLfAndNoBom)
{
    ASSERT_TRUE(uWriteTextFile(QStringLiteral("\\素材\\bk\\studentnumber.txt"),
                               QStringLiteral("2024张三\r\n2024\r\n张三")));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/studentnumber.txt")),
              QByteArray("2024\xd5\xc5\xc8\xfd\r\n2024\r\n\xd5\xc5\xc8\xfd\r\n"));
}

TEST_F(TextFileTest, EmptyTextLeavesOneEmptyLine)
{
    ASSERT_TRUE(uWriteTextFile(QStringLiteral("\\素材\\bk\\model.txt"), QString()));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/model.txt")), QByteArray("\r\n"));
    EXPECT_EQ(uReadLastLine(QStringLiteral("\\素材\\bk\\model.txt")), QString());
    EXPECT_EQ(lineOf(QStringLiteral("\\素材\\bk\\model.txt"), 1), QString());
}

TEST_F(TextFileTest, SecondWriteReplacesTheWholeFile)
{
    const QString rel = QStringLiteral("\\素材\\bk\\r.txt");
    EXPECT_TRUE(uWriteTextFile(rel, QStringLiteral("word\r\ndocx")));
    EXPECT_TRUE(uWriteTextFile(rel, QStringLiteral("ppt\r\npptx")));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/r.txt")), QByteArray("ppt\r\npptx\r\n"));
}

TEST_F(TextFileTest, RefusesTextOutsideTheCodePageAndKeepsTheOldFile)
{
    const QString rel = QStringLiteral("\\素材\\bk\\r.txt");
    EXPECT_TRUE(uWriteTextFile(rel, QStringLiteral("old")));
    const plat::Result<> written = uWriteTextFile(rel, QStringLiteral("emoji \U0001F600"));
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error(), QStringLiteral("文件“素材\\bk\\r.txt”无法写入（文字中有 GBK 编码无法保存的字符）。"));
    const plat::Result<> plain = plat::writeText936(plat::appPath(rel), QStringLiteral("emoji \U0001F600"));
    EXPECT_EQ(plain.error(), QStringLiteral("文字中有 GBK 编码无法保存的字符"));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/r.txt")), QByteArray("old\r\n"));
}

// ---- why a write failed ---------------------------------------------------

// A small volume mounted on a folder for the life of the object (the
// superuser only): what does not fit is refused as on a full disk.
class SmallVolume {
public:
    SmallVolume(const QString& host, const char* size)
        : host_(QFile::encodeName(host)),
          ok_(::mount("tmpfs", host_.constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()) == 0)
    {
    }
    ~SmallVolume()
    {
        if (ok_) ::umount2(host_.constData(), MNT_DETACH);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;
    bool ok() const { return ok_; }

private:
    QByteArray host_;
    bool ok_ = false;
};

enum class WriteFault { ReadOnlyFolder, FullDisk, MissingFolder, FolderInTheWay };

struct WriteFaultCase {
    const char* name;
    WriteFault fault;
    QString cause;  // in the student's words
};

void PrintTo(const WriteFaultCase& c, std::ostream* os) { *os << c.name; }

class WriteFailure : public TextFileTest, public ::testing::WithParamInterface<WriteFaultCase> {};

// Every writer says why, the same way, and the file stays as it was; the
// hand-over writer names the file as the teacher finds it.
TEST_P(WriteFailure, EachWriterSaysWhyAndKeepsTheOldFile)
{
    const WriteFaultCase& c = GetParam();
    const QString folder = c.fault == WriteFault::MissingFolder ? QStringLiteral("素材/bk/无此文件夹") : QStringLiteral("素材/bk/题库");
    const QString file = folder + QStringLiteral("/视频导向.txt");
    if (c.fault != WriteFault::MissingFolder) QDir().mkpath(hostPath(folder));
    std::optional<testing_support::Immutable> pinned;
    std::optional<SmallVolume> small;
    switch (c.fault) {
    case WriteFault::ReadOnlyFolder:
        writeBytes(file, "old\r\n");
        pinned.emplace(hostPath(folder));
        if (!pinned->ok()) GTEST_SKIP() << "no immutable folders here";
        break;
    case WriteFault::FullDisk:
        small.emplace(hostPath(folder), "4k");
        if (!small->ok()) GTEST_SKIP() << "no small volume here";
        writeBytes(file, QByteArray(4096 - 2, 'o') + "\r\n");  // all the room there is
        break;
    case WriteFault::FolderInTheWay: QDir().mkpath(hostPath(file)); break;
    case WriteFault::MissingFolder: break;
    }
    const QByteArray before = QFileInfo(hostPath(file)).isFile() ? bytes(file) : QByteArray();
    const QString path = plat::appPath('\\' + QString(file).replace('/', '\\'));
    const QString rel = path.mid(plat::programFolder().size());
    const QString shown = QString(file).replace('/', '\\');
    struct Writer {
        const char* name;
        std::function<plat::Result<>()> write;
        QString reason;
    };
    const Writer writers[] = {
        {"whole file", [&] { return plat::writeWholeFileAtomic(path, "new\r\n"); }, c.cause},
        {"whole file, not waited for",
         [&] { return plat::writeWholeFileAtomic(path, "new\r\n", plat::Durability::Regenerated); }, c.cause},
        {"text", [&] { return plat::writeText936(path, QStringLiteral("新")); }, c.cause},
        {"hand-over file", [&] { return uWriteTextFile(rel, QStringLiteral("新")); },
         QStringLiteral("文件“") + shown + QStringLiteral("”无法写入（") + c.cause + QStringLiteral("）。")},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        const plat::Result<> written = w.write();
        EXPECT_FALSE(written);
        EXPECT_EQ(written.error(), w.reason);
        if (!before.isEmpty()) {
            EXPECT_EQ(bytes(file), before);
        }
    }
    if (c.fault != WriteFault::MissingFolder) {
        // No temporary file is left behind.
        EXPECT_EQ(QDir(hostPath(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("视频导向.txt")});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFailure,
                         ::testing::Values(WriteFaultCase{"read_only_folder", WriteFault::ReadOnlyFolder, QStringLiteral("没有权限")},
                                           WriteFaultCase{"full_disk", WriteFault::FullDisk, QStringLiteral("磁盘空间不足")},
                                           WriteFaultCase{"missing_folder", WriteFault::MissingFolder,
                                                          QStringLiteral("所在的文件夹不存在")},
                                           WriteFaultCase{"folder_in_the_way", WriteFault::FolderInTheWay,
                                                          QStringLiteral("同名文件夹已存在")}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- why a read failed ----------------------------------------------------

struct ReadFaultCase {
    const char* name;
    std::function<void(const QString& host)> make;
    bool asAnotherUser;  // the file may be read by its owner only
    QString cause;       // of the byte and line readers; "" when they read it
    QString lineTwo;     // why line 2 cannot be had
};

void PrintTo(const ReadFaultCase& c, std::ostream* os) { *os << c.name; }

class ReadFailure : public TextFileTest, public ::testing::WithParamInterface<ReadFaultCase> {};

TEST_P(ReadFailure, EachReaderSaysWhy)
{
    const ReadFaultCase& c = GetParam();
    const QString host = hostPath(QStringLiteral("素材/bk/f.txt"));
    c.make(host);
    const QString path = plat::appPath(QStringLiteral("\\素材\\bk\\f.txt"));
    const int before = c.asAnotherUser ? ::setfsuid(65534) : -1;
    const plat::Result<QByteArray> whole = plat::readWholeFile(path, plat::kHandOverMaxBytes);
    const plat::Result<QStringList> lines = plat::readLines936(path, plat::kHandOverMaxBytes);
    const plat::Result<QString> line = uReadTextLine(QStringLiteral("\\素材\\bk\\f.txt"), 2);
    if (c.asAnotherUser) ::setfsuid(before);
    EXPECT_EQ(whole.ok(), c.cause.isEmpty());
    EXPECT_EQ(whole.error(), c.cause);
    EXPECT_EQ(lines.ok(), c.cause.isEmpty());
    EXPECT_EQ(lines.error(), c.cause);
    EXPECT_FALSE(line);
    EXPECT_EQ(line.error(), c.lineTwo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailure,
    ::testing::Values(
        ReadFaultCase{"missing", [](const QString&) {}, false, QStringLiteral("找不到"),
                      QStringLiteral("找不到文件“素材\\bk\\f.txt”。")},
        ReadFaultCase{"folder", [](const QString& h) { QDir().mkpath(h); }, false, QStringLiteral("不是普通文件"),
                      QStringLiteral("文件“素材\\bk\\f.txt”无法读取（不是普通文件）。")},
        ReadFaultCase{"larger_than_a_hand_over_file",
                      [](const QString& h) { testing_support::writeHostFile(h, QByteArray(plat::kHandOverMaxBytes + 1, 'A')); }, false,
                      QStringLiteral("文件大于 64 KB"), QStringLiteral("文件“素材\\bk\\f.txt”无法读取（文件大于 64 KB）。")},
        ReadFaultCase{"not_for_this_user",
                      [](const QString& h) {
                          testing_support::writeHostFile(h, "a\r\nb\r\n");
                          ::chmod(QFile::encodeName(h).constData(), 0600);
                      },
                      true, QStringLiteral("没有权限"), QStringLiteral("文件“素材\\bk\\f.txt”无法读取（没有权限）。")},
        ReadFaultCase{"one_line_only", [](const QString& h) { testing_support::writeHostFile(h, "a\r\n"); }, false, QString(),
                      QStringLiteral("文件“素材\\bk\\f.txt”中没有第 2 行。")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, WriteIntoMissingFolderFails)
{
    EXPECT_FALSE(uWriteTextFile(QStringLiteral("\\素材\\nowhere\\r.txt"), QStringLiteral("x")));
}

// A durable write whose folder cannot be flushed after the rename is not
// told as saved: the new file is there, the call fails with the cause. A
// write that does not wait for the disk never flushes the folder.
TEST_F(TextFileTest, ADurableWriteWhoseFolderCannotBeFlushedFails)
{
    testing_support::TestHooks hooks;
    hooks.folderFlushFault([] { return EIO; });
    const QString path = plat::appPath(QStringLiteral("\\素材\\bk\\answer.txt"));
    const plat::Result<> durable = plat::writeWholeFileAtomic(path, "new\r\n");
    ASSERT_FALSE(durable);
    EXPECT_EQ(durable.error(), QStringLiteral("无法确认已保存到磁盘：读写错误（磁盘可能已被拔出或已损坏）"));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/answer.txt")), "new\r\n");
    EXPECT_TRUE(plat::writeWholeFileAtomic(path, "again\r\n", plat::Durability::Regenerated));
}

// Hand-over files are a few short lines: anything larger than 64 KB is not
// one and is never read whole (a 17 MB line once went into a caption).
struct SizeCase {
    const char* what;
    qint64 size;  // bytes of line 1, CR LF and line 2 together
    bool read;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.what; }

class HandOverSize : public TextFileTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HandOverSize, ALargerFileReadsAsUnreadable)
{
    const qint64 first = GetParam().size - 3;
    writeBytes(QStringLiteral("素材/bk/r.txt"), QByteArray(first, 'A') + "\r\nB");
    const QString rel = QStringLiteral("\\素材\\bk\\r.txt");
    const auto line1 = uReadTextLine(rel, 1);
    EXPECT_EQ(line1.ok(), GetParam().read);
    if (line1) {
        EXPECT_EQ(line1->size(), first);
    }
    EXPECT_EQ(uReadLastLine(rel), GetParam().read ? QStringLiteral("B") : QString());
    EXPECT_EQ(plat::readTextFile(plat::appPath(rel), plat::TextKind::HandOver).problem == plat::ReadProblem::TooLarge,
              !GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandOverSize,
                         ::testing::Values(SizeCase{"exactly 64 KB", 64 * 1024, true},
                                           SizeCase{"one byte more", 64 * 1024 + 1, false},
                                           SizeCase{"a 17 MB line", 17 * 1024 * 1024, false}));

struct FullCase {
    const char* what;
    rlim_t room;   // bytes a file may take
    int length;    // bytes of the new text
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.what; }

class FullVolume : public TextFileTest, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullVolume, AFailedWriteKeepsTheOldFileWhole)
{
    const QString rel = QStringLiteral("\\素材\\bk\\studentnumber.txt");
    const QByteArray old = gbk(QStringLiteral("1张三\r\n1\r\n张三\r\n"));
    writeBytes(QStringLiteral("素材/bk/studentnumber.txt"), old);
    bool written = true;
    {
        testing_support::FileSizeLimit full(GetParam().room);
        ASSERT_TRUE(full.ok());
        written = uWriteTextFile(rel, QString(GetParam().length, QChar('7'))).ok();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/studentnumber.txt")), old);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(hostPath(QStringLiteral("素材/bk"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("studentnumber.txt")});
}

// A configuration that is made again at each use, and the exam's paper
// number, do not wait for the disk, and still fail as whole.
TEST_P(FullVolume, AFileThatDoesNotWaitForTheDiskFailsTheSameWay)
{
    for (const plat::Durability d : {plat::Durability::Regenerated, plat::Durability::AfterItsFiles}) {
        SCOPED_TRACE(int(d));
        const QByteArray old = "[Server]\r\nPort=80\r\n";
        writeBytes(QStringLiteral("素材/bk/server.ini"), old);
        bool written = true;
        {
            testing_support::FileSizeLimit full(GetParam().room);
            ASSERT_TRUE(full.ok());
            written = plat::writeWholeFileAtomic(plat::appPath(QStringLiteral("\\素材\\bk\\server.ini")),
                                                 QByteArray(GetParam().length, '7') + "\r\n", d)
                          .ok();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(bytes(QStringLiteral("素材/bk/server.ini")), old);
        EXPECT_EQ(QDir(hostPath(QStringLiteral("素材/bk"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("server.ini")});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FullVolume,
                         ::testing::Values(FullCase{"nothing fits", 0, 20}, FullCase{"half fits", 10, 20},
                                           FullCase{"all but the line end fits", 20, 20},
                                           FullCase{"a large text", 4096, 100000}));

struct LineCase {
    const char* name;
    QByteArray content;
    int n;
    std::optional<QString> line;
    QString last;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineReading : public TextFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineReading, FollowsTheLineRules)
{
    const LineCase& c = GetParam();
    writeBytes(QStringLiteral("素材/bk/f.txt"), c.content);
    EXPECT_EQ(lineOf(QStringLiteral("\\素材\\bk\\f.txt"), c.n), c.line);
    EXPECT_EQ(uReadLastLine(QStringLiteral("\\素材\\bk\\f.txt")), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReading,
    ::testing::Values(
        LineCase{"third_of_two", "a\r\nb\r\n", 3, std::nullopt, "b"},
        LineCase{"second_of_two", "a\r\nb\r\n", 2, QStringLiteral("b"), "b"},
        LineCase{"no_final_crlf", "a\r\nb", 2, QStringLiteral("b"), "b"},
        LineCase{"lone_cr_ends_line", "a\rb\r", 2, QStringLiteral("b"), "b"},
        LineCase{"lone_lf_does_not", "a\nb\r\n", 1, QStringLiteral("a\nb"), "a\nb"},
        LineCase{"empty_file", "", 1, std::nullopt, ""},
        LineCase{"several_markers", gbk(QStringLiteral("知识点\r\n强化训练\r\n")), 1, QStringLiteral("知识点"), QStringLiteral("强化训练")},
        LineCase{"empty_last_line", "a\r\n\r\n", 2, QString(), QString()},
        // Not code page 936 text: no line of it is given out (it would be
        // shown garbled).
        LineCase{"truncated_lead_byte", "ab\xd5", 1, std::nullopt, QStringLiteral("ab\uFFFD")},
        LineCase{"utf8_name", QStringLiteral("1张三丰\r\n1\r\n").toUtf8(), 2, std::nullopt, QStringLiteral("1")},
        // Its bytes are code page 936 as well ("鏉庡洓"): still not given out.
        LineCase{"utf8_two_character_name", QStringLiteral("1李四\r\n1\r\n").toUtf8(), 2, std::nullopt, QStringLiteral("1")},
        // Code page 936 whose bytes are UTF-8 of other scripts is read as it is.
        LineCase{"gbk_that_is_also_utf8", gbk(QStringLiteral("1知识\r\n")), 1, QStringLiteral("1知识"), QStringLiteral("1知识")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFileTest, MissingFileReadsAsNotFoundAndEmpty)
{
    EXPECT_EQ(lineOf(QStringLiteral("\\素材\\bk\\none.txt"), 1), std::nullopt);
    EXPECT_EQ(uReadLastLine(QStringLiteral("\\素材\\bk\\none.txt")), QString());
}

TEST_F(TextFileTest, ComparisonsStayExact)
{
    writeBytes(QStringLiteral("素材/bk/one_or_more.txt"), "More\r\n");
    EXPECT_NE(lineOf(QStringLiteral("\\素材\\bk\\one_or_more.txt"), 1), QStringLiteral("more"));
}

// Short texts are decoded without the ICU converter where they can be: every
// byte pair, between plain letters, must read exactly as the converter
// reads it (characters, unassigned pairs and broken sequences alike).
TEST(CodePage936, EveryBytePairDecodesAsTheConverterDecodesIt)
{
    int differing = 0;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x00; trail <= 0xFF; ++trail) {
            QByteArray b("a");
            b.append(static_cast<char>(lead)).append(static_cast<char>(trail)).append('z');
            QStringDecoder icu("GBK", QStringConverter::Flag::Stateless);
            const QString expected = icu.decode(b);
            if (plat::decode936(b) != expected && ++differing <= 5)
                ADD_FAILURE() << std::hex << lead << " " << trail;
        }
    }
    EXPECT_EQ(differing, 0);
    for (int c = 0; c < 0x80; ++c)
        EXPECT_EQ(plat::decode936(QByteArray(1, static_cast<char>(c))), QString(QChar(c))) << c;
    EXPECT_EQ(plat::decode936(gbk(QStringLiteral("2024010101张三"))), QStringLiteral("2024010101张三"));
    // A lead byte without its trail byte at the end still reads as lost.
    EXPECT_EQ(plat::decode936(QByteArray("\xd5\xc5\xc8")), QStringLiteral("张") + QChar(QChar::ReplacementCharacter));
}

// Every file of the tree and of drive D: is read one way: whatever stands at
// the path, the reader ends at once, keeps within the limit of its kind and
// says what is wrong, naming the file as the teacher finds it.
struct DamageCase {
    const char* name;
    plat::TextKind kind;
    // Puts the damaged entry at the host path.
    std::function<void(const QString& host)> make;
    plat::ReadProblem problem;
    QString text;  // what a file that reads gives
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void writeHost(const QString& host, const QByteArray& b) { testing_support::writeHostFile(host, b); }

const QByteArray kUtf8Question = QStringLiteral("请在“D:\\实训素材”中新建文件夹，并把它命名为练习。\r\n").toUtf8();

class DamagedFile : public TextFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsReadOrRefusedWithTheFileNamed)
{
    const DamageCase& c = GetParam();
    const QString rel = QStringLiteral("素材/bk/期末考查/试卷/选择题/answer.txt");
    QDir().mkpath(hostPath(QStringLiteral("素材/bk/期末考查/试卷/选择题")));
    c.make(hostPath(rel));
    const plat::ReadResult r =
        plat::readTextFile(plat::appPath(QStringLiteral("\\素材\\bk\\期末考查\\试卷\\选择题\\answer.txt")), c.kind);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.file, QStringLiteral("素材\\bk\\期末考查\\试卷\\选择题\\answer.txt"));
    if (r.ok()) {
        EXPECT_EQ(r.text, c.text);
        EXPECT_TRUE(r.reason().isEmpty());
    } else {
        EXPECT_TRUE(r.reason().contains(QStringLiteral("“素材\\bk\\期末考查\\试卷\\选择题\\answer.txt”"))) << r.reason().toStdString();
        EXPECT_LE(r.bytes.size(), plat::kContentMaxBytes);
    }
    // The byte-level reader refuses the same entries and never waits either
    // (its own limit is that of the content files).
    const bool bytesRead = c.problem == plat::ReadProblem::None || c.problem == plat::ReadProblem::NotText ||
                           (c.problem == plat::ReadProblem::TooLarge && c.kind == plat::TextKind::HandOver);
    EXPECT_EQ(plat::readWholeFile(plat::appPath(QStringLiteral("\\素材\\bk\\期末考查\\试卷\\选择题\\answer.txt"))).ok(),
              bytesRead);
}

using plat::ReadProblem;
using plat::TextKind;

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamageCase{"sound", TextKind::Content, [](const QString& h) { writeHost(h, gbk(QStringLiteral("A\r\n张三\r\n"))); },
                   ReadProblem::None, QStringLiteral("A\r\n张三\r\n")},
        DamageCase{"missing", TextKind::Content, [](const QString&) {}, ReadProblem::Missing, {}},
        DamageCase{"empty", TextKind::Content, [](const QString& h) { writeHost(h, {}); }, ReadProblem::None, {}},
        DamageCase{"folder", TextKind::Content, [](const QString& h) { QDir().mkpath(h); }, ReadProblem::NotAFile, {}},
        DamageCase{"fifo", TextKind::Content,
                   [](const QString& h) { ASSERT_EQ(::mkfifo(QFile::encodeName(h).constData(), 0644), 0); },
                   ReadProblem::NotAFile, {}},
        DamageCase{"link_to_dev_zero", TextKind::Content,
                   [](const QString& h) { ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(h).constData()), 0); },
                   ReadProblem::NotAFile, {}},
        DamageCase{"link_to_itself", TextKind::Content,
                   [](const QString& h) {
                       ASSERT_EQ(::symlink(QFile::encodeName(h).constData(), QFile::encodeName(h).constData()), 0);
                   },
                   ReadProblem::NotAFile, {}},
        DamageCase{"link_to_a_sound_file", TextKind::Content,
                   [](const QString& h) {
                       writeHost(h + QStringLiteral(".real"), "B\r\n");
                       ASSERT_EQ(::symlink(QFile::encodeName(h + QStringLiteral(".real")).constData(),
                                           QFile::encodeName(h).constData()),
                                 0);
                   },
                   ReadProblem::None, QStringLiteral("B\r\n")},
        DamageCase{"over_the_content_limit", TextKind::Content,
                   [](const QString& h) { writeHost(h, QByteArray(plat::kContentMaxBytes + 1, 'A')); },
                   ReadProblem::TooLarge, {}},
        DamageCase{"a_hand_over_file_over_64_KB", TextKind::HandOver,
                   [](const QString& h) { writeHost(h, QByteArray(plat::kHandOverMaxBytes + 1, 'A')); },
                   ReadProblem::TooLarge, {}},
        DamageCase{"binary", TextKind::Content,
                   [](const QString& h) { writeHost(h, QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\xff\xfe\x80\x81\x30", 14)); },
                   ReadProblem::NotText, {}},
        DamageCase{"cut_in_a_character", TextKind::Content,
                   [](const QString& h) { writeHost(h, gbk(QStringLiteral("第一题：")).chopped(1)); },
                   ReadProblem::NotText, {}},
        DamageCase{"long_utf8_text", TextKind::Content, [](const QString& h) { writeHost(h, kUtf8Question); },
                   ReadProblem::None, QString::fromUtf8(kUtf8Question)},
        DamageCase{"utf8_with_a_byte_order_mark", TextKind::HandOver,
                   [](const QString& h) { writeHost(h, QByteArray("\xEF\xBB\xBF") + QStringLiteral("张三\r\n").toUtf8()); },
                   ReadProblem::None, QStringLiteral("张三\r\n")},
        DamageCase{"short_utf8_identity_is_not_taken_for_utf8", TextKind::HandOver,
                   [](const QString& h) { writeHost(h, QStringLiteral("2024010101张三丰\r\n").toUtf8()); },
                   ReadProblem::NotText, {}},
        DamageCase{"long_utf8_in_a_hand_over_file_stays_code_page_936", TextKind::HandOver,
                   [](const QString& h) { writeHost(h, kUtf8Question); }, ReadProblem::NotText, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that the student's user may not read (tests run as the superuser,
// who reads everything: the file-system user is changed for the read).
TEST_F(TextFileTest, AFileThatMayNotBeReadSaysSo)
{
    writeBytes(QStringLiteral("素材/bk/xz.txt"), "word\r\n");
    ::chmod(QFile::encodeName(hostPath(QStringLiteral("素材/bk/xz.txt"))).constData(), 0);
    const int before = ::setfsuid(65534);
    const plat::ReadResult r = plat::readTextFile(plat::appPath(QStringLiteral("\\素材\\bk\\xz.txt")), TextKind::HandOver);
    ::setfsuid(before);
    EXPECT_NE(r.problem, ReadProblem::None);
    EXPECT_TRUE(r.reason().contains(QStringLiteral("素材\\bk\\xz.txt"))) << r.reason().toStdString();
}

// A pipe that takes the place of a file between the reader's look at it and
// its open: the open does not wait for a writer, and what was opened is
// looked at again and refused.
TEST_F(TextFileTest, APipeThatAppearsAfterTheLookIsRefusedWithoutWaiting)
{
    writeBytes(QStringLiteral("素材/bk/xz.txt"), "word\r\n");
    const QString path = plat::appPath(QStringLiteral("\\素材\\bk\\xz.txt"));
    static int swaps = 0;
    swaps = 0;
    testing_support::TestHooks hooks;  // the hook goes with the test, a failed assertion included
    hooks.beforeOpen([](const QByteArray& name) {
        ++swaps;
        ::unlink(name.constData());
        ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
    });
    const plat::ReadResult r = plat::readTextFile(path, TextKind::HandOver);
    writeHost(hostPath(QStringLiteral("素材/bk/xz.txt.new")), "word\r\n");
    ASSERT_EQ(::rename(QFile::encodeName(hostPath(QStringLiteral("素材/bk/xz.txt.new"))).constData(),
                       QFile::encodeName(hostPath(QStringLiteral("素材/bk/xz.txt"))).constData()),
              0);
    const plat::Result<QByteArray> whole = plat::readWholeFile(path);
    testing_support::TestHooks::reset();
    EXPECT_EQ(swaps, 2);
    EXPECT_EQ(r.problem, ReadProblem::NotAFile);
    EXPECT_TRUE(r.reason().contains(QStringLiteral("“素材\\bk\\xz.txt”"))) << r.reason().toStdString();
    EXPECT_FALSE(whole);
    EXPECT_EQ(whole.error(), QStringLiteral("不是普通文件"));
}

TEST_F(TextFileTest, EmptyWhereTextIsNeededIsAProblem)
{
    writeBytes(QStringLiteral("素材/bk/a.txt"), "\r\n  \r\n");
    const QString path = plat::appPath(QStringLiteral("\\素材\\bk\\a.txt"));
    EXPECT_TRUE(plat::readTextFile(path, TextKind::Content).ok());
    const plat::ReadResult r = plat::readTextFile(path, TextKind::Content, plat::EmptyFile::Refused);
    EXPECT_EQ(r.problem, ReadProblem::Empty);
    EXPECT_TRUE(r.reason().contains(QStringLiteral("“素材\\bk\\a.txt”")));
}

TEST(CodePage936, StrictDecodingRefusesWhatIsNotACharacter)
{
    EXPECT_EQ(plat::decode936Strict(gbk(QStringLiteral("张三 ab"))), QStringLiteral("张三 ab"));
    for (const QByteArray& bad : {QByteArray("\xd5\xc5\xc8"), QByteArray("a\x80z"), QByteArray("a\xffz"),
                                  QByteArray("\xd5\x0d\x0a"), QByteArray("\x81\x30\x81\x30")})
        EXPECT_EQ(plat::decode936Strict(bad), std::nullopt) << bad.toHex().toStdString();
}

TEST(Paths, DriveDMapsToItsOwnFolder)
{
    plat::setDriveD(QStringLiteral("/tmp/dd"));
    EXPECT_EQ(plat::toHost(QStringLiteral("D:\\实训素材\\a.txt")), QStringLiteral("/tmp/dd/实训素材/a.txt"));
    EXPECT_EQ(plat::toHost(QStringLiteral("D:\\")), QStringLiteral("/tmp/dd"));
    EXPECT_EQ(plat::toHost(QStringLiteral("d:/a\\b")), QStringLiteral("/tmp/dd/a/b"));
    EXPECT_EQ(plat::toHost(QStringLiteral("D:")), QStringLiteral("/tmp/dd"));
    EXPECT_EQ(plat::toHost(QStringLiteral("D:a\\b")), QStringLiteral("D:a/b"));  // not the drive's root
    EXPECT_EQ(plat::toHost(QStringLiteral("E:\\a")), QStringLiteral("E:/a"));
    EXPECT_EQ(plat::toHost(QStringLiteral("/prog\\素材\\bk")), QStringLiteral("/prog/素材/bk"));
    EXPECT_EQ(plat::baseName(QStringLiteral("D:\\实训素材")), QStringLiteral("实训素材"));
    plat::setDriveD(QString());
}

TEST(Paths, TextsShowPathsOnDriveDWhereTheFileManagerFindsThem)
{
    plat::setDriveD(QStringLiteral("/tmp/dd"));
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"将 D:\\实训素材 文件夹中的文件", "将 /tmp/dd/实训素材 文件夹中的文件"},
        {"打开“D:\\KS\\KSWIN\\资料”，新建", "打开“/tmp/dd/KS/KSWIN/资料”，新建"},
        {"d:\\winsys\\a.txt。", "/tmp/dd/winsys/a.txt。"},
        {"(D:\\SXWIN)\r\n第二行 D:\\KSDOC\\03", "(/tmp/dd/SXWIN)\r\n第二行 /tmp/dd/KSDOC/03"},
        {"盘符D:不是路径，C:\\kaoshi 也不在D盘", "盘符D:不是路径，C:\\kaoshi 也不在D盘"},
        {"ABCD:\\x 不是D盘的路径", "ABCD:\\x 不是D盘的路径"},
        {"/tmp/dd/实训素材 已是本机路径", "/tmp/dd/实训素材 已是本机路径"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::displayPathsIn(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    plat::setDriveD(QString());
}

}  // namespace
