// What a hand-in's check compares the archive with: every file and folder
// below the work, or a failure that names the folder it could not list.
#include "platform/archive.h"
#include "platform_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::writeHostFile;

TEST(FolderItems, ListsEveryFileAndFolderAndPassesOverLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeHostFile(dir.path() + QStringLiteral("/作业/a.txt"), "x");
    writeHostFile(dir.path() + QStringLiteral("/作业/空/.keep"), "x");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(dir.path() + QStringLiteral("/作业/零")).constData()), 0);
    const auto items = plat::itemsBelow(dir.path() + QStringLiteral("/作业"));
    ASSERT_TRUE(items) << items.error().toStdString();
    QStringList names;
    for (const plat::FolderItem& i : *items) names << QString::fromUtf8(i.relative) + (i.folder ? QStringLiteral("/") : QString());
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("空/"), QStringLiteral("空/.keep")}));
    const auto files = plat::filesBelow(dir.path() + QStringLiteral("/作业"));
    ASSERT_TRUE(files);
    EXPECT_EQ(files->size(), 2);
}

// A folder the program may not list is not an empty folder: the list would
// lack its files, and a check against it would pass an archive without them.
TEST(FolderItems, AFolderThatCannotBeListedFailsTheCallNamingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString work = dir.path() + QStringLiteral("/作业");
    writeHostFile(work + QStringLiteral("/a.txt"), "x");
    writeHostFile(work + QStringLiteral("/锁住/b.txt"), "x");
    // Open to other users down to the work, where the folders above allow.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(work + QStringLiteral("/锁住")).constData(), 0), 0);
    // As another user: the owner of the test (root) lists every folder.
    const int before = ::setfsuid(65534);
    const auto items = plat::itemsBelow(work);
    const auto files = plat::filesBelow(work);
    ::setfsuid(before);
    ASSERT_EQ(::chmod(QFile::encodeName(work + QStringLiteral("/锁住")).constData(), 0755), 0);
    ASSERT_FALSE(items);
    EXPECT_FALSE(files);
    // The folder named is the locked one, or one above it where the test's
    // temporary folder is closed to other users.
    const QString why = items.error();
    ASSERT_TRUE(why.endsWith(QStringLiteral("：没有权限"))) << why.toStdString();
    const QString named = why.chopped(QStringLiteral("：没有权限").size());
    EXPECT_TRUE(named == work + QStringLiteral("/锁住") || (work + '/').startsWith(named + '/')) << why.toStdString();
}

}  // namespace
