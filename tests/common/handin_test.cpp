// The hand-in: every fault leaves the student's work where it was, with a
// message; the happy path's archive holds every file with its size.
#include "common/handin.h"
#include "common/handinsettle.h"
#include "common/messages.h"
#include "platform/archive.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "zip_records.h"
#include "faults.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString folderPath() { return plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\提交\\word\\2026001张三")); }
QString packedPath() { return plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\已提交\\word\\2026001张三.rar")); }

QByteArray noise(int n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b) c = char(g.bounded(256));
    return b;
}

class HandInTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        installArchiver(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"));
        // The student's work: Chinese names, a blank, a sub-folder, an empty
        // file, an empty folder and a file made read-only.
        put(QStringLiteral("文档 一.docx"), noise(3000, 1));
        put(QStringLiteral("Mission_One/素材/图片.jpg"), noise(70000, 2));
        put(QStringLiteral("Mission_One/空.txt"), QByteArray());
        ASSERT_TRUE(QDir().mkpath(plat::toHost(folderPath()) + QStringLiteral("/Mission_One/新建文件夹")));
        put(QStringLiteral("Mission_One/只读.txt"), "只读");
        ASSERT_TRUE(QFile::setPermissions(plat::toHost(folderPath()) + QStringLiteral("/Mission_One/只读.txt"),
                                          QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        target_ = dir_->path() + QStringLiteral("/提交 目录");
        ASSERT_TRUE(QDir().mkpath(target_));
        before_ = snapshot();
    }
    void TearDown() override
    {
        if (!mounted_.isEmpty()) ::umount(QFile::encodeName(mounted_).constData());
        QFile(target_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        PlatformTest::TearDown();
    }

    QString archiverHost() const { return plat::toHost(plat::appPath(common::kArchiverExe)); }
    void installArchiver(const QString& from)
    {
        QDir().mkpath(QFileInfo(archiverHost()).absolutePath());
        QFile::remove(archiverHost());
        ASSERT_TRUE(QFile::copy(from, archiverHost()));
        QFile::setPermissions(archiverHost(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void installScript(const QByteArray& body)
    {
        QFile f(archiverHost());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void put(const QString& rel, const QByteArray& data)
    {
        const QString p = plat::toHost(folderPath()) + '/' + rel;
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Every file of the work folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> out;
        const QString root = plat::toHost(folderPath());
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            f.open(QIODevice::ReadOnly);
            out.insert(QDir(root).relativeFilePath(f.fileName()), f.readAll());
        }
        return out;
    }
    common::HandInResult handIn(const QString& targetFolder)
    {
        common::HandIn h;
        h.folder = folderPath();
        h.packedArchive = packedPath();
        h.targetFolder = targetFolder;
        h.submissionName = QStringLiteral("word_1_2026001张三.vorqv");
        h.progress = [this](int p) { progress_ << p; };
        h.record = [this](const QString&) -> plat::Result<> {
            ++recorded_;
            return plat::Ok;
        };
        h.timeoutMs = 60000;
        h.replaces = replaces_;
        return common::handInFolder(h);
    }
    QByteArray packedBytes() const
    {
        QFile f(plat::toHost(packedPath()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString target_;
    QString mounted_;
    QMap<QString, QByteArray> before_;
    QList<int> progress_;
    QStringList replaces_;
    int recorded_ = 0;
};

// Started without a UTF-8 locale (LANG unset, as in a bare session), the
// archive's Chinese names still read back, so a sound hand-in goes through.
TEST_F(HandInTest, UnderTheCLocaleTheChineseNamesReadBackAndTheHandInGoesThrough)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const auto r = handIn(target_);
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(plat::toHost(folderPath())));
}

TEST_F(HandInTest, HappyPathArchiveHoldsEveryFileAndTheFolderGoesOnlyAfterwards)
{
    // A file of the student's whose name looks like another submission's
    // copy being written: not the platform's, so it stays.
    QFile left(target_ + QStringLiteral("/word_12_2026001张三.vorqv.part"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    const auto r = handIn(target_);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(recorded_, 1);
    EXPECT_FALSE(QFileInfo::exists(plat::toHost(folderPath())));
    const QString sub = target_ + QStringLiteral("/word_1_2026001张三.vorqv");
    EXPECT_EQ(r.submission, sub);
    QFile s(sub);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(s.readAll(), packedBytes());
    EXPECT_FALSE(QFileInfo::exists(sub + QStringLiteral(".part")));
    EXPECT_TRUE(left.exists());
    ASSERT_FALSE(progress_.isEmpty());
    EXPECT_EQ(progress_.first(), -1) << "while the archiver runs the bar shows that work goes on";
    EXPECT_EQ(progress_.last(), 100);

    // Read back file by file: the folder's own name, Chinese names, sizes.
    const auto entries = plat::listArchive(sub);
    ASSERT_TRUE(entries);
    QMap<QString, qint64> files;
    for (const auto& e : *entries)
        if (!e.folder) files.insert(e.name, e.size);
    QMap<QString, qint64> expected;
    for (auto it = before_.begin(); it != before_.end(); ++it)
        expected.insert(QStringLiteral("2026001张三/") + it.key(), it.value().size());
    EXPECT_EQ(files, expected);
    // Names are flagged as UTF-8 for ordinary archive tools.
    const QByteArray head = packedBytes().left(8);
    ASSERT_TRUE(head.startsWith("PK\x03\x04"));
    EXPECT_TRUE(quint8(head[7]) & 0x08) << "general purpose flag bit 11";
    if (!QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty()) {
        QProcess t;
        testing_support::startInUtf8Locale(t, QStringLiteral("bsdtar"), {QStringLiteral("-tf"), sub});
        ASSERT_TRUE(t.waitForFinished(20000));
        EXPECT_EQ(t.exitCode(), 0);
        EXPECT_TRUE(QString::fromUtf8(t.readAllStandardOutput()).contains(QStringLiteral("2026001张三/Mission_One/素材/图片.jpg")));
    }
}

// The check of the chosen folder makes a probe file and deletes it; the
// program killed in between leaves it on the student's disk. The next
// hand-in's check takes it away, and only such an empty probe: the
// student's own files of like names stay.
TEST_F(HandInTest, AProbeThatAKilledCheckLeftInTheChosenFolderGoesWithTheNextHandIn)
{
    const auto make = [this](const QString& name, const QByteArray& bytes) {
        QFile f(target_ + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    make(QStringLiteral(".corvanth-probe-Ab12Cd"), QByteArray());
    make(QStringLiteral(".corvanth-probe-Xy34Zw"), "the student's");
    make(QStringLiteral(".corvanth-probe-notes.txt"), QByteArray());
    ASSERT_TRUE(QFile::link(target_ + QStringLiteral("/.corvanth-probe-notes.txt"),
                            target_ + QStringLiteral("/.corvanth-probe-Ln56Kq")));
    const auto r = handIn(target_);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(QDir(target_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral(".corvanth-probe-Ln56Kq"), QStringLiteral(".corvanth-probe-Xy34Zw"),
                           QStringLiteral(".corvanth-probe-notes.txt"), QStringLiteral("word_1_2026001张三.vorqv")}));
}

TEST_F(HandInTest, ASecondHandInKeepsTheFirstOnesFilesInThePackedArchive)
{
    ASSERT_TRUE(handIn(target_).ok);
    put(QStringLiteral("Mission_Two/表.xlsx"), noise(500, 3));
    const auto r = handIn(target_);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const auto entries = plat::listArchive(plat::toHost(packedPath()));
    ASSERT_TRUE(entries);
    QStringList names;
    for (const auto& e : *entries) names << e.name;
    EXPECT_TRUE(names.contains(QStringLiteral("2026001张三/文档 一.docx")));
    EXPECT_TRUE(names.contains(QStringLiteral("2026001张三/Mission_Two/表.xlsx")));
}

// A Windows question's answer (a file made read-only, folders with their own
// times, a new empty folder), staged as the hand-in windows stage the
// student's folder and handed in: the submission carries all of it, for
// libarchive and in the attribute bytes that zipinfo and Windows read.
TEST_F(HandInTest, ReadOnlyMarksTimesAndEmptyFoldersReachTheSubmission)
{
    const qint64 saved = QDateTime(QDate(2021, 3, 4), QTime(10, 20, 30), Qt::UTC).toSecsSinceEpoch();
    struct Made {
        const char* path;  // below the student's folder; a folder ends with "/"
        bool readOnly;
        qint64 mtime;
    };
    const Made made[] = {
        {"资料/只读文件.txt", true, saved},
        {"资料/普通.txt", false, saved + 60},
        {"资料/", false, saved + 3600},
        {"新建文件夹/", false, saved + 7200},
        {"", false, saved + 10800},
    };
    const QString student = plat::driveD() + QStringLiteral("/SXWIN");
    ASSERT_TRUE(QDir().mkpath(student + QStringLiteral("/新建文件夹")));
    ASSERT_TRUE(QDir().mkpath(student + QStringLiteral("/资料")));
    for (const char* f : {"/资料/只读文件.txt", "/资料/普通.txt"}) {
        QFile file(student + QString::fromUtf8(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f);
    }
    for (const Made& m : made) {
        const QByteArray p = QFile::encodeName(student + '/' + QString::fromUtf8(m.path));
        const timespec times[2] = {{m.mtime, 0}, {m.mtime, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.constData(), times, 0), 0);
        if (m.readOnly) {
            ASSERT_EQ(::chmod(p.constData(), 0444), 0);
        }
    }
    ASSERT_EQ(plat::fs::copyFolder(QStringLiteral("D:\\SXWIN"), folderPath() + QStringLiteral("\\SXWIN"),
                                   plat::fs::CopyMode::KeepAttributes),
              plat::fs::Status::Ok);

    const auto r = handIn(target_);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const auto entries = plat::listArchive(r.submission);
    ASSERT_TRUE(entries) << entries.error().toStdString();
    QFile sub(r.submission);
    ASSERT_TRUE(sub.open(QIODevice::ReadOnly));
    const auto records = testing_support::zipCentralRecords(sub.readAll());
    for (const Made& m : made) {
        const QString name = QStringLiteral("2026001张三/SXWIN/") + QString::fromUtf8(m.path);
        SCOPED_TRACE(name.toStdString());
        const auto e = std::find_if(entries->begin(), entries->end(), [&](const auto& x) { return x.name == name; });
        ASSERT_NE(e, entries->end());
        EXPECT_EQ(e->readOnly, m.readOnly);
        EXPECT_FALSE(e->attributesDisagree);
        EXPECT_EQ(e->mtime, std::optional<qint64>(m.mtime));
        ASSERT_TRUE(records.contains(name));
        const auto& raw = records[name];
        EXPECT_EQ(raw.host, 3);
        EXPECT_EQ(bool(raw.dosAttributes() & 0x01), m.readOnly) << "read-only as Windows reads it";
        EXPECT_EQ(bool(raw.dosAttributes() & 0x10), name.endsWith('/'));
        EXPECT_EQ(!(raw.unixMode() & 0200), m.readOnly) << "read-only as zipinfo reads it";
        EXPECT_EQ(std::make_pair(raw.dosDate, raw.dosTime), testing_support::dosDateTime(m.mtime));
    }
}

// A name in GBK bytes (unpacked from a Windows archive) is named before
// anything is packed; once the student removes it the hand-in goes through.
// A "\" in a name and an office lock file do not stop it; the lock file is
// not handed in.
// A task handed in again (after a reset) replaces its folder in the packed
// archive: a file the student deleted since does not come back; the other
// tasks' files stay.
TEST_F(HandInTest, AFolderHandedInAgainReplacesItsEarlierEntries)
{
    ASSERT_TRUE(handIn(target_).ok);
    put(QStringLiteral("Mission_One/新.txt"), "new");
    replaces_ = {QStringLiteral("2026001张三/Mission_One/")};
    const auto r = handIn(target_);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const auto entries = plat::listArchive(r.submission);
    ASSERT_TRUE(entries);
    QStringList names;
    for (const auto& e : *entries)
        if (!e.folder) names << e.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("2026001张三/Mission_One/新.txt"), QStringLiteral("2026001张三/文档 一.docx")}));
}

// Every file of a folder (host path) with its bytes, hidden ones too.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return out;
}

struct TakeBackCase {
    const char* label;
    bool earlierPacked;      // an earlier hand-in's packed archive is there
    bool earlierSubmission;  // the chosen folder holds a file of the same name
};

class HandInTakeBackTest : public HandInTest, public ::testing::WithParamInterface<TakeBackCase> {};

// The record fails after the submission file and the packed archive are in
// place: both go back exactly as they were. The packed archive's presence
// records a hand-in, and an earlier submission of the same name in the
// chosen folder is the teacher's copy.
TEST_P(HandInTakeBackTest, ARecordThatFailsLeavesThePackedArchiveAndTheChosenFolderAsTheyWere)
{
    const TakeBackCase c = GetParam();
    if (c.earlierPacked) {
        ASSERT_TRUE(common::uPackFolder(packedPath(), folderPath(), nullptr, 60000).ok);
    }
    const QByteArray earlierPacked = packedBytes();
    if (c.earlierSubmission) {
        QFile f(target_ + QStringLiteral("/word_1_2026001张三.vorqv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(noise(5000, 9));
    }
    put(QStringLiteral("Mission_Two/新.txt"), "new work");
    before_ = snapshot();
    const auto folderBefore = filesIn(target_);
    const QStringList packedFolderBefore = QDir(QFileInfo(plat::toHost(packedPath())).absolutePath()).entryList(QDir::Files);

    common::HandIn h;
    h.folder = folderPath();
    h.packedArchive = packedPath();
    h.targetFolder = target_;
    h.submissionName = QStringLiteral("word_1_2026001张三.vorqv");
    h.record = [](const QString&) -> plat::Result<> { return plat::failure(QStringLiteral("record refused")); };
    h.timeoutMs = 60000;
    const auto r = common::handInFolder(h);

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("record refused"))) << r.message.toStdString();
    EXPECT_EQ(filesIn(target_), folderBefore) << "the chosen folder is exactly as it was";
    EXPECT_EQ(packedBytes(), earlierPacked) << "the earlier packed archive, or none";
    EXPECT_EQ(QFileInfo::exists(plat::toHost(packedPath())), c.earlierPacked);
    EXPECT_EQ(QDir(QFileInfo(plat::toHost(packedPath())).absolutePath()).entryList(QDir::Files), packedFolderBefore);
    EXPECT_EQ(snapshot(), before_) << "the work folder is unchanged";

    // The next attempt goes through and replaces the earlier submission.
    const auto again = handIn(target_);
    ASSERT_TRUE(again.ok) << again.message.toStdString();
    EXPECT_EQ(filesIn(target_).keys(), QStringList{QStringLiteral("word_1_2026001张三.vorqv")});
    EXPECT_EQ(filesIn(target_).first(), packedBytes());
}

INSTANTIATE_TEST_SUITE_P(Cases, HandInTakeBackTest,
                         ::testing::Values(TakeBackCase{"first hand-in", false, false},
                                           TakeBackCase{"earlier packed archive", true, false},
                                           TakeBackCase{"earlier submission", false, true},
                                           TakeBackCase{"both", true, true}),
                         [](const auto& info) {
                             std::string n = info.param.label;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A hand-in killed after it set an earlier submission aside and before it
// put the new one in its place: the next attempt puts it back under its
// name first, and a failed attempt leaves it there.
TEST_F(HandInTest, AnEarlierSubmissionLeftSetAsideComesBackUnderItsName)
{
    const QString name = target_ + QStringLiteral("/word_1_2026001张三.vorqv");
    {
        QFile f(name + QStringLiteral(".earlier"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier submission");
    }
    common::HandIn h;
    h.folder = folderPath();
    h.packedArchive = packedPath();
    h.targetFolder = target_;
    h.submissionName = QFileInfo(name).fileName();
    h.record = [](const QString&) -> plat::Result<> { return plat::failure(QString()); };
    h.timeoutMs = 60000;
    EXPECT_FALSE(common::handInFolder(h).ok);
    EXPECT_EQ(filesIn(target_), (QMap<QString, QByteArray>{{QFileInfo(name).fileName(), "earlier submission"}}));
}

// A hand-in cut short at each of its steps, as the files it leaves beside
// the packed archive show it (".rar" the packed archive, ".earlier.rar" the
// earlier one kept for a take-back, ".txt" the record, ".txt.part" the
// record pending, ".txt.first.part" pending where there was no packed
// archive before, ".packing.rar" a packing): the next start settles it from
// the record. Not recorded, the earlier packed archive (or none) is back;
// recorded, the new one stands. Nothing else is left.
struct CutShortCase {
    const char* label;
    bool withRecord;  // the packed archive is not the record itself
    QMap<QString, QByteArray> before;
    QMap<QString, QByteArray> after;
};
void PrintTo(const CutShortCase& c, std::ostream* os) { *os << c.label; }

class HandInCutShortTest : public HandInTest, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(HandInCutShortTest, TheNextStartSettlesItFromTheRecord)
{
    const CutShortCase& c = GetParam();
    const QString folder = QFileInfo(plat::toHost(packedPath())).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (auto it = c.before.begin(); it != c.before.end(); ++it) {
        QFile f(folder + QStringLiteral("/2026001张三") + it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
    const QString record = c.withRecord ? plat::appPath(QStringLiteral("\\素材\\bk\\任务项目\\已提交\\word\\2026001张三.txt")) : QString();
    ASSERT_TRUE(common::settleInterruptedHandIn(packedPath(), record));
    QMap<QString, QByteArray> after;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(folder + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        after.insert(name.mid(QStringLiteral("2026001张三").size()), f.readAll());
    }
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HandInCutShortTest,
    ::testing::Values(
        CutShortCase{"WhilePacking", true, {{".rar", "old"}, {".txt", "old marks"}, {".packing.rar", "half"}},
                     {{".rar", "old"}, {".txt", "old marks"}}},
        CutShortCase{"RecordPending", true, {{".rar", "old"}, {".txt", "old marks"}, {".txt.part", "new marks"}},
                     {{".rar", "old"}, {".txt", "old marks"}}},
        CutShortCase{"EarlierKept", true, {{".earlier.rar", "old"}, {".txt", "old marks"}, {".txt.part", "new marks"}},
                     {{".rar", "old"}, {".txt", "old marks"}}},
        CutShortCase{"NewInPlaceRecordPending", true,
                     {{".rar", "new"}, {".earlier.rar", "old"}, {".txt", "old marks"}, {".txt.part", "new marks"}},
                     {{".rar", "old"}, {".txt", "old marks"}}},
        CutShortCase{"RecordedEarlierNotYetGone", true, {{".rar", "new"}, {".earlier.rar", "old"}, {".txt", "new marks"}},
                     {{".rar", "new"}, {".txt", "new marks"}}},
        // A pending record alone (a hand-in under way keeps a note) never
        // takes a packed archive away: it may be a recorded one.
        CutShortCase{"FirstNewInPlaceRecordPending", true, {{".rar", "new"}, {".txt.first.part", "new marks"}}, {{".rar", "new"}}},
        CutShortCase{"FirstRecorded", true, {{".rar", "new"}, {".txt", "new marks"}}, {{".rar", "new"}, {".txt", "new marks"}}},
        CutShortCase{"ArchiveIsTheRecordEarlierKept", false, {{".earlier.rar", "old"}}, {{".rar", "old"}}},
        CutShortCase{"ArchiveIsTheRecordNewInPlace", false, {{".rar", "new"}, {".earlier.rar", "old"}}, {{".rar", "new"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// A set-aside submission beside one of the same name, with no note to tell
// which is which: whatever the packed archive holds, the file under the
// name stays and the set-aside one is kept under a name of its own, and the
// student hears it. The hand-in goes on; here its record fails, so the
// folder shows what the settling left.
TEST_F(HandInTest, AnEarlierSubmissionLeftBesideANewOneIsSettledFromTheRecord)
{
    ASSERT_TRUE(common::uPackFolder(packedPath(), folderPath(), nullptr, 60000).ok);
    const QByteArray recorded = packedBytes();
    const QString name = QStringLiteral("word_1_2026001张三.vorqv");
    const auto lay = [&](const QByteArray& submission, const QByteArray& setAside) {
        for (const QString& f : QDir(target_).entryList(QDir::Files | QDir::Hidden)) QFile::remove(QDir(target_).filePath(f));
        for (const auto& [file, bytes] : {std::pair{name, submission}, std::pair{name + QStringLiteral(".earlier"), setAside}}) {
            QFile f(target_ + '/' + file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
    };
    const auto failingHandIn = [&] {
        common::HandIn h;
        h.folder = folderPath();
        h.packedArchive = packedPath();
        h.targetFolder = target_;
        h.submissionName = name;
        h.record = [](const QString&) -> plat::Result<> { return plat::failure(QStringLiteral("record refused")); };
        h.timeoutMs = 60000;
        const auto r = common::handInFolder(h);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("record refused"))) << r.message.toStdString();
    };

    const struct {
        const char* label;
        QByteArray standing, setAside;
    } rows[] = {{"the set-aside one is the packed archive", "a submission the record does not know", recorded},
                {"the standing one is the packed archive", recorded, "an older submission of the same name"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        lay(row.standing, row.setAside);
        testing_support::ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        failingHandIn();
        const auto files = filesIn(target_);
        ASSERT_EQ(files.size(), 2) << files.keys().join(' ').toStdString();
        EXPECT_EQ(files.value(name), row.standing);
        const QString kept = files.lastKey() == name ? files.firstKey() : files.lastKey();
        EXPECT_TRUE(kept.startsWith(QStringLiteral("word_1_2026001张三_留存_")) && kept.endsWith(QStringLiteral(".vorqv")))
            << kept.toStdString();
        EXPECT_EQ(files.value(kept), row.setAside);
        EXPECT_EQ(boxes.shown, QStringList{common::msg::earlierSubmissionKept(target_ + '/' + name + QStringLiteral(".earlier"),
                                                                             target_ + '/' + kept)});
        for (const QString& f : files.keys()) QFile::remove(target_ + '/' + f);
    }
}

// Every cause reaches the student in Chinese, in the words stated here: a
// refused name only for a new file in the chosen folder, the plain cause
// everywhere else (a rename in the materials tree, a copy into it), and an
// error number the table does not know by its number. No English.
TEST(HandInCauses, SystemErrorsAreToldInTheStudentsWords)
{
    const QString refused = QStringLiteral("该磁盘不接受这个文件名，请换一个保存路径（例如本机磁盘上的文件夹）");
    struct Case {
        int err;
        bool newInChosenFolder;
        const char* expected;
    };
    const Case cases[] = {
        {ENOSPC, false, "磁盘空间不足"},
        {ENOSPC, true, "磁盘空间不足"},
        {EACCES, false, "没有权限"},
        {EPERM, false, "没有权限"},
        {EINVAL, false, "系统错误（错误号 22）"},
        {EROFS, false, "磁盘只读"},
        {ENOTCONN, false, "磁盘已断开（可能已被拔出）"},
        {EXDEV, false, "不能跨磁盘移动"},
        {ENAMETOOLONG, true, "名称太长"},
        {9999, false, "系统错误（错误号 9999）"},
        {EPERM, true, nullptr},
        {EINVAL, true, nullptr},
        {EILSEQ, true, nullptr},
    };
    for (const Case& c : cases) {
        const QString said = c.newInChosenFolder ? plat::fs::reasonForNewFile(c.err) : plat::fs::reasonForError(c.err);
        EXPECT_EQ(said, c.expected ? QString::fromUtf8(c.expected) : refused) << c.err << " " << c.newInChosenFolder;
        EXPECT_FALSE(said.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << said.toStdString();
    }
}

// The same through the renames themselves, with errors the kernel gives: a
// rename in a protected folder of the materials tree is no refused name,
// and neither is a copy into it.
TEST_F(HandInTest, RenamesAndCopiesInTheTreeTellThePlainCause)
{
    const QString tree = plat::toHost(plat::appPath(QStringLiteral("\\素材\\bk\\期末考查\\已提交")));
    ASSERT_TRUE(QDir().mkpath(tree));
    const QString file = tree + QStringLiteral("/2026001张三.rar");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("record");
    }
    testing_support::Immutable locked(tree);
    if (!locked.ok()) GTEST_SKIP() << "no immutable mark here";
    const plat::Result<> renamed = plat::renameOver(file, tree + QStringLiteral("/2026001张三.earlier.rar"));
    ASSERT_FALSE(renamed);
    EXPECT_EQ(renamed.error(), QStringLiteral("没有权限"));
    const plat::Result<> copied = plat::copyFileVerified(file, tree + QStringLiteral("/2026001张三.rar.part"));
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error(), QStringLiteral("没有权限"));
}

// A new name in the chosen folder that the file system refuses is told as
// such: a folder moved into itself, the kernel's EINVAL.
TEST_F(HandInTest, ANewNameTheChosenFolderRefusesIsToldAsSuch)
{
    const plat::Result<> intoItself =
        plat::renameOver(target_, target_ + QStringLiteral("/里面"), plat::TargetName::NewInChosenFolder);
    ASSERT_FALSE(intoItself);
    EXPECT_EQ(intoItself.error(), QStringLiteral("该磁盘不接受这个文件名，请换一个保存路径（例如本机磁盘上的文件夹）"));
}

// A submission file the chosen folder cannot take under its name: the cause
// is said in Chinese, not in the system's English.
TEST_F(HandInTest, ASubmissionNameTheFolderRefusesIsToldInChinese)
{
    common::HandIn h;
    h.folder = folderPath();
    h.packedArchive = packedPath();
    h.targetFolder = target_;
    h.submissionName = QString(100, QChar(0x5f20)) + QStringLiteral("_2026001张三.vorqv");  // more than 255 bytes
    h.record = [this](const QString&) -> plat::Result<> {
        ++recorded_;
        return plat::Ok;
    };
    h.timeoutMs = 60000;
    const auto r = common::handInFolder(h);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("名称太长"))) << r.message.toStdString();
    EXPECT_FALSE(r.message.contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)))) << r.message.toStdString();
    EXPECT_EQ(recorded_, 0);
    EXPECT_TRUE(QDir(target_).isEmpty());
    EXPECT_EQ(snapshot(), before_);
}

// A folder chosen in the picker that is another folder at 提交 (a stick
// taken out leaves its empty mount point; a folder deleted and made again)
// is refused by name, and nothing is written there.
TEST_F(HandInTest, AChosenFolderThatIsNoLongerTheSameIsRefusedByName)
{
    for (const char* how : {"made again", "unmounted"}) {
        SCOPED_TRACE(how);
        const QString folder = dir_->path() + QStringLiteral("/U盘 ") + QString::fromUtf8(how);
        ASSERT_TRUE(QDir().mkpath(folder));
        if (QByteArray(how) == "unmounted") {
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") != 0) continue;
            common::noteHandInFolder(folder);
            ASSERT_EQ(::umount(QFile::encodeName(folder).constData()), 0);
        } else {
            // Made again while the old one still exists: another entry for sure.
            common::noteHandInFolder(folder);
            ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".old")));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(QDir(folder + QStringLiteral(".old")).removeRecursively());
        }
        const auto r = handIn(folder);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(common::msg::handInFolderChanged(folder))) << r.message.toStdString();
        EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_EQ(recorded_, 0);
        EXPECT_EQ(snapshot(), before_);
    }
    // Chosen and unchanged: it takes the submission.
    common::noteHandInFolder(target_);
    const auto r = handIn(target_);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
}

// The disk of the materials tree full while the archiver packs: the
// student hears that the disk is full, not only the archiver's exit code.
TEST_F(HandInTest, APackingDiskThatIsFullIsNamedAsFull)
{
    const QString packedFolder = QFileInfo(plat::toHost(packedPath())).absolutePath();
    ASSERT_TRUE(QDir().mkpath(packedFolder));
    if (::mount("tmpfs", QFile::encodeName(packedFolder).constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    mounted_ = packedFolder;
    const auto r = handIn(target_);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("磁盘空间不足"))) << r.message.toStdString();
    EXPECT_EQ(recorded_, 0);
    EXPECT_EQ(snapshot(), before_);
    EXPECT_TRUE(QDir(target_).isEmpty());
}

// What cannot be packed is named with what to do, before anything is
// copied: a link to a folder elsewhere, a link to nothing, a file the
// student may not read.
TEST_F(HandInTest, ALinkOrAnUnreadableFileIsNamedWithWhatToDo)
{
    struct Case {
        const char* name;  // below the work folder
        std::function<bool(const QByteArray&)> make;
        bool link;
    };
    const QString outside = dir_->path() + QStringLiteral("/别处");
    ASSERT_TRUE(QDir().mkpath(outside));
    const Case cases[] = {
        {"Mission_One/外面的文件夹", [&](const QByteArray& at) { return ::symlink(QFile::encodeName(outside).constData(), at.constData()) == 0; }, true},
        {"断开的链接", [](const QByteArray& at) { return ::symlink("/nonexistent/x", at.constData()) == 0; }, true},
        {"Mission_One/锁住.txt",
         [](const QByteArray& at) {
             FILE* f = std::fopen(at.constData(), "w");
             if (!f) return false;
             std::fclose(f);
             return ::chmod(at.constData(), 0) == 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.link && ::geteuid() == 0) continue;  // root reads every file
        const QString rel = QString::fromUtf8(c.name);
        const QByteArray at = QFile::encodeName(plat::toHost(folderPath()) + '/' + rel);
        ASSERT_TRUE(c.make(at));
        const QString shown = plat::displayPath(folderPath() + '\\' + QString(rel).replace('/', '\\'));
        const QString expected = c.link ? common::msg::linkInWork(shown) : common::msg::unreadableInWork(shown);
        EXPECT_EQ(common::handInSourceProblem({folderPath()}), expected);
        ASSERT_EQ(::unlink(at.constData()), 0);
    }
    EXPECT_TRUE(common::handInSourceProblem({folderPath()}).isEmpty());
}

struct OddName {
    const char* label;
    QByteArray bytes;     // the name on disk, below Mission_One
    const char* packed;   // the entry name expected, "" when the file is named and refused
};

// Names as files arrive from elsewhere: GBK bytes unpacked from a Windows
// archive are packed as the name Windows shows (each part of a path on its
// own: the folder the student unpacked into keeps its name), a "\" stays
// part of the name, bytes of no character set are named before anything is
// packed and, once the student removes the file, the next attempt goes
// through. An office lock file is never handed in.
TEST_F(HandInTest, OddNamesArePackedOrNamedAndLockFilesStayOut)
{
    const OddName cases[] = {
        {"gbk", QByteArray("\xd6\xd0\xce\xc4.txt"), "中文.txt"},
        {"backslash", QByteArray("a\\b.txt"), "a\\b.txt"},
        {"gbk in a folder of a UTF-8 name", QByteArray("解压/\xd6\xd0\xce\xc4.txt"), "解压/中文.txt"},
        {"no character set", QByteArray("\xff\xfe.txt"), ""},
    };
    put(QStringLiteral(".~lock.文档 一.docx#"), "user,host,/home/user/.config;");
    const QByteArray dir = QFile::encodeName(plat::toHost(folderPath())) + "/Mission_One/";
    for (const OddName& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray path = dir + c.bytes;
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/')))));
        FILE* raw = std::fopen(path.constData(), "w");
        ASSERT_NE(raw, nullptr);
        std::fputs(c.label, raw);
        std::fclose(raw);
        auto r = handIn(target_);
        if (QByteArray(c.packed).isEmpty()) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.contains(QStringLiteral("文件名无法识别"))) << r.message.toStdString();
            EXPECT_EQ(::access(path.constData(), F_OK), 0) << "the student's file stays";
            ASSERT_EQ(std::remove(path.constData()), 0);
            r = handIn(target_);
        }
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const auto entries = plat::listArchive(r.submission);
        ASSERT_TRUE(entries);
        QStringList names;
        for (const auto& e : *entries) names << e.name;
        if (!QByteArray(c.packed).isEmpty()) {
            EXPECT_TRUE(names.contains(QStringLiteral("2026001张三/Mission_One/") + QString::fromUtf8(c.packed)))
                << names.join(' ').toStdString();
        }
        EXPECT_TRUE(names.filter(QStringLiteral(".~lock.")).isEmpty()) << names.join(' ').toStdString();
        // The hand-in removed the folder: lay the work out again.
        put(QStringLiteral("Mission_One/空.txt"), QByteArray());
        put(QStringLiteral(".~lock.文档 一.docx#"), "user,host,/home/user/.config;");
    }
}

struct Fault {
    const char* name;
    QString expectInMessage;
};

// Archivers that write a sound ZIP (right checksums) but not what was asked.
// "$0.real" is the stand-in; each script works on the packing ("$2") or on a
// copy of the folder ("$3").
const char* const kPackACopy =
    "t=$(mktemp -d) && cp -a \"$3\" \"$t/\" && %1 && \"$0.real\" \"$1\" \"$2\" \"$t/${3##*/}\"\n"
    "r=$?; rm -rf \"$t\"; exit $r\n";
// The earlier hand-in's entries, unpacked, changed and packed again as a
// sound ZIP before the stand-in adds the folder; folder times kept.
const char* const kRedoEarlier =
    "export LC_ALL=C.UTF-8\n"
    "t=$(mktemp -d) && bsdtar -xf \"$2\" -C \"$t\" && o=\"$t/2026001张三/旧任务\" && touch -r \"$o\" \"$t/stamp\" && %1 &&\n"
    "touch -r \"$t/stamp\" \"$o\" && (cd \"$t\" && bsdtar --format zip --options zip:hdrcharset=UTF-8 -cf \"$2\" "
    "2026001张三) || exit 9\n"
    "rm -rf \"$t\"; exec \"$0.real\" \"$@\"\n";
// A record of the central directory written once more at its end: the same
// record ("same"), or one whose name's last byte differs ("renamed"); both
// point at one local header.
const char* const kDoubleRecord = R"sh("$0.real" "$@" || exit $?
perl -e '
open(F, "+<", $ARGV[0]) or die; binmode F; local $/; my $d = <F>;
my $e = rindex($d, "PK\x05\x06");
my ($n, $size, $off) = unpack("v V V", substr($d, $e + 10, 10));
my $cd = substr($d, $off, $size); my ($at, $rec) = (0, "");
while ($at < length $cd) {
  my ($nl, $xl, $cl) = unpack("v v v", substr($cd, $at + 28, 6));
  my $r = substr($cd, $at, 46 + $nl + $xl + $cl);
  if (substr($r, 46 + $nl - 1, 1) ne "/") { $rec = $r; substr($rec, 46 + $nl - 1, 1) = "~" if $ARGV[1] eq "renamed"; last }
  $at += length $r;
}
my $end = substr($d, $e, 22);
substr($end, 8, 4) = pack("v v", $n + 1, $n + 1);
substr($end, 12, 4) = pack("V", $size + length $rec);
seek F, 0, 0; print F substr($d, 0, $off) . $cd . $rec . $end; truncate F, tell F; close F' "$2" %1
)sh";

class HandInFaultTest : public HandInTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HandInFaultTest, NothingIsLostAndTheStudentIsTold)
{
    const std::string fault = GetParam().name;
    QString target = target_;
    // An earlier hand-in's packed archive must survive as well; it holds
    // a task that is no longer in the folder and stays in the archive.
    QDir().mkpath(QFileInfo(plat::toHost(packedPath())).absolutePath());
    put(QStringLiteral("旧任务/旧.txt"), "task one");
    {
        ASSERT_TRUE(common::uPackFolder(packedPath(), folderPath(), nullptr, 60000).ok);
    }
    ASSERT_TRUE(QDir(plat::toHost(folderPath()) + QStringLiteral("/旧任务")).removeRecursively());
    const QByteArray earlier = packedBytes();
    ASSERT_FALSE(earlier.isEmpty());
    const auto wrapReal = [&](const QString& body) {
        QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), archiverHost() + QStringLiteral(".real"));
        installScript(body.toUtf8());
    };
    testing_support::TestHooks hooks;

    if (fault == "archiver missing") {
        QFile::remove(archiverHost());
    } else if (fault == "archiver failing") {
        installScript("echo broken >&2\nexit 3\n");
    } else if (fault == "archive truncated") {
        QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), archiverHost() + QStringLiteral(".real"));
        installScript("\"$0.real\" \"$@\" || exit $?\ntruncate -s 2000 \"$2\"\n");
    } else if (fault == "data bytes overwritten") {
        // Twelve bytes inside the picture's data, the archive otherwise whole.
        QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), archiverHost() + QStringLiteral(".real"));
        installScript("\"$0.real\" \"$@\" || exit $?\n"
                      "printf 'XXXXXXXXXXXX' | dd of=\"$2\" bs=1 seek=40000 count=12 conv=notrunc 2>/dev/null\n");
    } else if (fault == "central directory end cut") {
        QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), archiverHost() + QStringLiteral(".real"));
        installScript("\"$0.real\" \"$@\" || exit $?\ntruncate -s -22 \"$2\"\n");
    } else if (fault == "empty folder left out") {
        // Made since the earlier hand-in, so that no earlier entry stands in for it.
        ASSERT_TRUE(QDir().mkpath(plat::toHost(folderPath()) + QStringLiteral("/Mission_One/新的空文件夹")));
        wrapReal(QString::fromUtf8(kPackACopy).arg(QStringLiteral("find \"$t\" -mindepth 2 -type d -empty -delete")));
    } else if (fault == "read-only mark lost") {
        wrapReal(QString::fromUtf8(kPackACopy).arg(QStringLiteral("chmod -R u+w \"$t\"")));
    } else if (fault == "times of the packing") {
        // The work as saved long ago; the archiver stamps what it packs now.
        const timespec saved[2] = {{1614853230, 0}, {1614853230, 0}};
        QDirIterator it(plat::toHost(folderPath()), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(it.next()).constData(), saved, 0), 0);
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(plat::toHost(folderPath())).constData(), saved, 0), 0);
        wrapReal(QString::fromUtf8(kPackACopy).arg(QStringLiteral("find \"$t\" -exec touch {} +")));
    } else if (fault == "earlier entry altered" || fault == "earlier entry removed") {
        if (QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty()) GTEST_SKIP() << "no bsdtar here";
        wrapReal(QString::fromUtf8(kRedoEarlier)
                     .arg(fault == "earlier entry altered" ? QStringLiteral("printf X >> \"$o/旧.txt\"")
                                                           : QStringLiteral("rm \"$o/旧.txt\"")));
    } else if (fault == "central directory record doubled") {
        wrapReal(QString::fromUtf8(kDoubleRecord).arg(QStringLiteral("same")));
    } else if (fault == "two names at one local header") {
        wrapReal(QString::fromUtf8(kDoubleRecord).arg(QStringLiteral("renamed")));
    } else if (fault == "archiver crashes") {
        installScript("kill -SEGV $$\n");
    } else if (fault == "archiver hangs") {
        installScript("exec sleep 30\n");
    } else if (fault == "copy altered before its read-back") {
        // A byte of the submission's copy in the chosen folder differs on
        // the disk from what was written.
        hooks.readBack([target](const QString&, const QString& copy) {
            if (!copy.startsWith(target + '/')) return;
            QFile f(copy);
            char c = 0;
            ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(f.size() / 2) && f.getChar(&c));
            ASSERT_TRUE(f.seek(f.size() / 2) && f.putChar(char(c ^ 1)));
        });
    } else if (fault == "target read-only") {
        QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (fault == "target disk full") {
        target = dir_->path() + QStringLiteral("/小盘");
        QDir().mkpath(target);
        if (::mount("tmpfs", QFile::encodeName(target).constData(), "tmpfs", 0, "size=16k") != 0)
            GTEST_SKIP() << "no tmpfs mount here";
        mounted_ = target;
    } else if (fault == "target inside D:") {
        target = plat::driveD() + QStringLiteral("/Word_Mission");
        QDir().mkpath(target);
    } else if (fault == "target inside materials") {
        target = hostPath(QStringLiteral("素材/bk"));
    } else if (fault == "target missing") {
        target = dir_->path() + QStringLiteral("/不存在");
    } else if (fault == "target empty") {
        target.clear();
    }

    common::HandIn h;
    h.folder = folderPath();
    h.packedArchive = packedPath();
    h.targetFolder = target;
    h.submissionName = QStringLiteral("word_1_2026001张三.vorqv");
    h.record = [this](const QString&) -> plat::Result<> {
        ++recorded_;
        return plat::Ok;
    };
    h.timeoutMs = fault == "archiver hangs" ? 500 : 60000;
    const auto r = common::handInFolder(h);

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(GetParam().expectInMessage)) << r.message.toStdString();
    EXPECT_EQ(recorded_, 0);
    EXPECT_EQ(snapshot(), before_) << "the work folder is unchanged";
    EXPECT_EQ(packedBytes(), earlier) << "the earlier packed archive is unchanged";
    if (!target.isEmpty() && QFileInfo(target).isDir()) {
        EXPECT_TRUE(QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no half submission file";
    }
    QStringList strays = QDir(QFileInfo(plat::toHost(packedPath())).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(strays, QStringList{QStringLiteral("2026001张三.rar")});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HandInFaultTest,
    ::testing::Values(Fault{"archiver missing", "找不到打包程序"}, Fault{"archiver failing", "错误代码 3"},
                      Fault{"archive truncated", "压缩包检查未通过"},
                      Fault{"data bytes overwritten", "压缩包检查未通过"},
                      Fault{"central directory end cut", "压缩包检查未通过"},
                      Fault{"empty folder left out", common::msg::archiveLacks(QStringLiteral("2026001张三/Mission_One/新的空文件夹/"))},
                      Fault{"read-only mark lost",
                            common::msg::archiveReadOnlyDiffers(QStringLiteral("2026001张三/Mission_One/只读.txt"), true)},
                      Fault{"times of the packing", common::msg::archiveTimeDiffers(QStringLiteral("2026001张三/"))},
                      Fault{"earlier entry altered", common::msg::archiveEarlierDiffers(QStringLiteral("2026001张三/旧任务/旧.txt"))},
                      Fault{"earlier entry removed", common::msg::archiveLacksEarlier(QStringLiteral("2026001张三/旧任务/旧.txt"))},
                      Fault{"central directory record doubled", "在压缩包目录中出现了两次"},
                      Fault{"two names at one local header", "指向同一个文件头"},
                      Fault{"archiver crashes", "异常结束"}, Fault{"archiver hangs", "打包超时"},
                      Fault{"copy altered before its read-back", "复制后内容不一致"},
                      Fault{"target read-only", "不能写入"}, Fault{"target disk full", "保存路径所在的磁盘已满"},
                      Fault{"target inside D:", "D盘"}, Fault{"target inside materials", "素材文件夹"},
                      Fault{"target missing", "不存在"}, Fault{"target empty", common::msg::kChooseSaveFolder}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

}  // namespace
