// Base names and sub-folders of a folder as the windows list them.
#include "common/listing.h"
#include "platform_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using common::ListAttr;

// Fixture that fills bk on the D: drive folder with files whose extensions differ in case, a name
// with two dots, a hidden file, a file with no extension, and folders that are hidden or named
// like a file, so one folder serves every listing case.
class ListingTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        for (const char* f : {"bk/b.docx", "bk/a.1.docx", "bk/c.DOCX", "bk/d.txt", "bk/.hidden.docx", "bk/noext"}) touch(f);
        for (const char* d : {"bk/x.docx", "bk/sub", "bk/.git"}) QDir().mkpath(drive_ + "/" + QString::fromUtf8(d));
    }
    // The parent folder is made first so nested paths work, and opening write-only leaves an empty
    // file; ASSERT_TRUE here only ends touch itself, not the test that called it.
    void touch(const char* rel) const
    {
        QFile f(drive_ + '/' + QString::fromUtf8(rel));
        QDir().mkpath(QFileInfo(f).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

TEST_F(ListingTest, BaseNamesPerAttribute)
{
    struct Case {
        const char* pattern;
        ListAttr attr;
        QStringList expected;
    };
    // Each row is compared as a whole list, order included: c.DOCX matches "*.docx" as "c",
    // a.1.docx yields "a", .hidden.docx never appears, and folder x.docx counts only with
    // FilesAndFolders.
    const Case cases[] = {
        {"*.docx", ListAttr::FilesOnly, {"a", "b", "c"}},
        {"*.docx", ListAttr::FilesAndFolders, {"a", "b", "c", "x"}},
        {"*.txt", ListAttr::FilesOnly, {"d"}},
        {"*.pptx", ListAttr::FilesAndFolders, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::uListBaseNames(QStringLiteral("D:\\bk\\"), QString::fromUtf8(c.pattern), c.attr).names, c.expected)
            << c.pattern;
}

TEST_F(ListingTest, SubfoldersLeaveOutFilesAndHiddenOnes)
{
    const QStringList expected{QStringLiteral("sub"), QStringLiteral("x.docx")};
    EXPECT_EQ(common::uListSubfolders(QStringLiteral("D:\\bk\\")).names, expected);
    // The folder is found with or without its trailing backslash.
    EXPECT_EQ(common::uListSubfolders(QStringLiteral("D:\\bk")).names, expected);
}

TEST_F(ListingTest, MissingFolderGivesAnEmptyList)
{
    // A folder that does not exist gives no names, not a failure, for both listings.
    EXPECT_TRUE(common::uListSubfolders(QStringLiteral("D:\\none\\")).names.isEmpty());
    EXPECT_TRUE(common::uListBaseNames(QStringLiteral("D:\\none\\"), QStringLiteral("*.docx"), ListAttr::FilesAndFolders).names.isEmpty());
}

}  // namespace
