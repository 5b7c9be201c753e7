// The stand-in archiver: every file and folder, empty folders too, reaches
// the archive with its read-only state and modification time, as an archive
// made on Windows carries them (read back by libarchive and byte by byte).
#include "platform/archive.h"
#include "zip_records.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

qint64 standinTime(int day, int hour, int minute)
{
    return QDateTime(QDate(2021, 3, day), QTime(hour, minute, 30), Qt::UTC).toSecsSinceEpoch();
}

struct StandinItem {
    const char* path;  // below the packed folder; a folder ends with "/"
    mode_t mode;
    qint64 mtime;
    quint8 dos;  // the DOS attribute byte expected
};

class StandinArchiver : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    void TearDown() override
    {
        // Folders made read-only give their content back to the clean-up.
        QDirIterator it(dir_.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) ::chmod(QFile::encodeName(it.next()).constData(), 0755);
    }

    // Lays out a folder: files hold their own path; times and modes are set
    // deepest first, so that making an entry does not change its folder's time.
    void layOut(const QString& folder, const std::vector<StandinItem>& items)
    {
        for (const StandinItem& i : items) {
            const QString p = folder + '/' + QString::fromUtf8(i.path);
            if (p.endsWith('/')) {
                ASSERT_TRUE(QDir().mkpath(p));
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(p).absolutePath()));
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(i.path);
        }
        for (auto i = items.rbegin(); i != items.rend(); ++i) {
            const QByteArray p = QFile::encodeName(folder + '/' + QString::fromUtf8(i->path));
            const timespec times[2] = {{i->mtime, 0}, {i->mtime, 0}};
            ASSERT_EQ(::chmod(p.constData(), i->mode), 0);
            ASSERT_EQ(::utimensat(AT_FDCWD, p.constData(), times, 0), 0);
        }
    }
    int pack(const QString& archive, const QString& folder)
    {
        QProcess p;
        p.start(QStringLiteral(CORVANTH_BUILD_DIR "/Rar.exe"), {QStringLiteral("a"), archive, folder});
        if (!p.waitForFinished(60000)) return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Every item as libarchive and as the stored bytes show it.
    void expectStored(const QString& archive, const QString& root, const std::vector<StandinItem>& items)
    {
        const auto entries = plat::listArchive(archive);
        ASSERT_TRUE(entries) << entries.error().toStdString();
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto records = testing_support::zipCentralRecords(f.readAll());
        for (const StandinItem& i : items) {
            const QString name = root + '/' + QString::fromUtf8(i.path);
            SCOPED_TRACE(name.toStdString());
            const auto e = std::find_if(entries->begin(), entries->end(), [&](const auto& x) { return x.name == name; });
            ASSERT_NE(e, entries->end()) << "an entry of its own";
            EXPECT_EQ(e->folder, name.endsWith('/'));
            EXPECT_EQ(e->readOnly, !(i.mode & S_IWUSR));
            EXPECT_FALSE(e->attributesDisagree);
            EXPECT_EQ(e->mtime, std::optional<qint64>(i.mtime));
            ASSERT_TRUE(records.contains(name));
            const auto& r = records[name];
            EXPECT_EQ(r.host, 3) << "made by Unix: the mode is in the high half";
            EXPECT_EQ(r.unixMode() & 07777, i.mode);
            EXPECT_EQ(bool(S_ISDIR(r.unixMode())), name.endsWith('/'));
            EXPECT_EQ(r.dosAttributes(), i.dos);
            const auto [date, time] = testing_support::dosDateTime(i.mtime);
            EXPECT_EQ(r.dosDate, date);
            EXPECT_EQ(r.dosTime, time);
        }
    }

    QTemporaryDir dir_;
};

TEST_F(StandinArchiver, StoresEveryFolderAndEachEntrysReadOnlyStateAndTime)
{
    const std::vector<StandinItem> first = {
        {"只读.txt", 0444, standinTime(4, 10, 20), 0x01},
        {"可写.txt", 0644, standinTime(5, 11, 21), 0x00},
        {"空文件夹/", 0755, standinTime(6, 12, 22), 0x10},
        {"子/", 0755, standinTime(7, 13, 23), 0x10},
        {"子/深/", 0555, standinTime(8, 14, 24), 0x11},
        {"子/深/a.txt", 0600, standinTime(9, 15, 25), 0x00},
    };
    const QString one = dir_.path() + QStringLiteral("/作业");
    layOut(one, first);
    const QString archive = dir_.path() + QStringLiteral("/提交.rar");
    ASSERT_EQ(pack(archive, one), 0);
    expectStored(archive, QStringLiteral("作业"), first);
    const auto entries = plat::listArchive(archive);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), qsizetype(first.size()) + 1) << "the items and the folder itself";

    // Adding another folder keeps the entries already there as they were.
    const std::vector<StandinItem> second = {{"二.txt", 0444, standinTime(10, 16, 26), 0x01}};
    const QString two = dir_.path() + QStringLiteral("/第二");
    layOut(two, second);
    ASSERT_EQ(pack(archive, two), 0);
    const auto all = plat::listArchive(archive);
    ASSERT_TRUE(all) << all.error().toStdString();
    expectStored(archive, QStringLiteral("作业"), first);
    expectStored(archive, QStringLiteral("第二"), second);
    EXPECT_EQ(all->size(), qsizetype(first.size() + second.size()) + 2);
}

}  // namespace
