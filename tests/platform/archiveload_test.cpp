// libarchive is opened when an archive is first read, not when the program
// starts.
#include "platform/archive.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool libarchiveMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libarchive.so");
}

TEST(ArchiveLibrary, IsLoadedOnlyWhenAnArchiveIsFirstRead)
{
    EXPECT_FALSE(libarchiveMapped());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile notAnArchive(dir.path() + QStringLiteral("/作业.zip"));
    ASSERT_TRUE(notAnArchive.open(QIODevice::WriteOnly));
    notAnArchive.write("not an archive at all");
    notAnArchive.close();
    const auto read = plat::listArchive(notAnArchive.fileName());
    EXPECT_FALSE(read);
    EXPECT_FALSE(read.error().isEmpty());
    EXPECT_TRUE(libarchiveMapped());
}

}  // namespace

// What the archive library says for itself is English: the student reads
// the cause in Chinese, and never a word of it.
TEST(ArchiveReasons, AreToldInTheStudentsWords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile garbage(dir.path() + QStringLiteral("/作业.zip"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    const struct {
        const char* what;
        QString path;
        QString readCause, copyCause;
    } cases[] = {
        {"not an archive", garbage.fileName(), QStringLiteral("压缩包已损坏"), QStringLiteral("压缩包已损坏")},
        {"missing", dir.path() + QStringLiteral("/不存在.zip"), QStringLiteral("压缩包不存在"), QStringLiteral("找不到")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = plat::listArchive(c.path);
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().contains(c.readCause)) << read.error().toStdString();
        const auto copied = plat::copyArchiveWithout(c.path, dir.path() + QStringLiteral("/副本.zip"), {});
        ASSERT_FALSE(copied);
        EXPECT_TRUE(copied.error().contains(c.copyCause)) << copied.error().toStdString();
        EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/副本.zip")));
        for (const QString& reason : {read.error(), copied.error()}) {
            // Letters of the Latin alphabet only in the file's own name.
            QString rest = reason;
            rest.remove(c.path);
            EXPECT_FALSE(rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << reason.toStdString();
        }
    }
}
