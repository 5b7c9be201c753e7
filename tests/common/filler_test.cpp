// Folders reset to their filler file, and the first field of a file.
#include "common/filler.h"
#include "common/firstfield.h"
#include "platform/filesystem.h"
#include "platform_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testing_support::gbk;

namespace {

// The tests address D:\... paths; each one maps to drive_ plus the rest of the path, as with
// D:\work at drive_/work.
class FillerTest : public testing_support::PlatformTest {
protected:
    // The parent folders are created first, so nested paths like work/sub/x.txt can be written in
    // one call; an existing file is truncated.
    void put(const QString& rel, const QByteArray& b) const
    {
        QDir().mkpath(QFileInfo(drive_ + '/' + rel).absolutePath());
        QFile f(drive_ + '/' + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    // Only files are listed, sorted by name, so a subfolder such as sub never shows up in the
    // expected lists.
    QStringList files(const QString& rel) const { return QDir(drive_ + '/' + rel).entryList(QDir::Files, QDir::Name); }
};

TEST_F(FillerTest, ReplacesEveryFileByTheFillerAndKeepsSubFolders)
{
    put(QStringLiteral("work/1.txt"), "one");
    put(QStringLiteral("work/答案.txt"), "key");
    put(QStringLiteral("work/sub/x.txt"), "x");
    put(QStringLiteral("占位.txt"), "filler");
    // The filler lies outside the folder being reset. Afterwards the folder holds only temp.txt,
    // with the filler's bytes, and the files in sub are untouched.
    EXPECT_TRUE(common::uResetFolderWithFiller(QStringLiteral("D:\\work"), QStringLiteral("D:\\占位.txt")));
    EXPECT_EQ(files(QStringLiteral("work")), QStringList{QStringLiteral("temp.txt")});
    EXPECT_TRUE(QFile::exists(drive_ + QStringLiteral("/work/sub/x.txt")));
    QFile f(drive_ + QStringLiteral("/work/temp.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("filler"));
}

TEST_F(FillerTest, WithoutItsFillerDeletesNothing)
{
    put(QStringLiteral("work/1.txt"), "one");
    // With the filler missing the call fails before deleting anything, so 1.txt is still there. A
    // missing target folder also fails.
    EXPECT_FALSE(common::uResetFolderWithFiller(QStringLiteral("D:\\work"), QStringLiteral("D:\\占位.txt")));
    EXPECT_EQ(files(QStringLiteral("work")), QStringList{QStringLiteral("1.txt")});
    put(QStringLiteral("占位.txt"), "filler");
    EXPECT_FALSE(common::uResetFolderWithFiller(QStringLiteral("D:\\无此文件夹"), QStringLiteral("D:\\占位.txt")));
}

TEST_F(FillerTest, ReportsAFileThatCannotBeDeleted)
{
    put(QStringLiteral("work/1.txt"), "one");
    put(QStringLiteral("占位.txt"), "filler");
    // A read-only file cannot be deleted, so the reset reports failure.
    ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\work\\1.txt"), true));
    EXPECT_FALSE(common::uResetFolderWithFiller(QStringLiteral("D:\\work"), QStringLiteral("D:\\占位.txt")));
    EXPECT_TRUE(files(QStringLiteral("work")).contains(QStringLiteral("temp.txt")));  // never left without filler
}

struct FieldCase {
    const char* name;
    const char* text;  // UTF-8
    const char* field;
};
// Gives gtest the case name to print instead of a raw dump of the struct's pointers.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FirstField : public FillerTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FirstField, FollowsTheListRules)
{
    const FieldCase& c = GetParam();
    // The text is converted with gbk before it is written, so the reader is tested on that
    // encoding and not on UTF-8.
    put(QStringLiteral("f.txt"), gbk(QString::fromUtf8(c.text)));
    const auto f = common::readFirstField(QStringLiteral("D:\\f.txt"));
    // The result has two layers: ok() is false on a read failure, and the optional inside is empty
    // when there is no field.
    ASSERT_TRUE(f.ok()) << f.error().toStdString();
    ASSERT_TRUE(f->has_value());
    EXPECT_EQ(**f, QString::fromUtf8(c.field));
}

// An empty line one gives an empty string, which is not the same as no field. An unclosed quote
// runs only to the end of line one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstField,
    ::testing::Values(FieldCase{"AsciiCommaEnds", "甲,乙\r\n", "甲"},
                      FieldCase{"FullWidthCommaIsText", "甲，乙\r\n", "甲，乙"},
                      FieldCase{"QuotedHoldsCommas", "\"甲,乙\",丙\r\n", "甲,乙"},
                      FieldCase{"LeadingBlanksSkipped", "   标准与编码\r\n第二行\r\n", "标准与编码"},
                      FieldCase{"OnlyLineOne", "第一行\r\n第二行,x\r\n", "第一行"},
                      FieldCase{"LineOneWithoutEnd", "只有一行", "只有一行"},
                      FieldCase{"EmptyLineOne", "\r\n第二行\r\n", ""},
                      FieldCase{"UnclosedQuoteTakesTheLine", "\"甲,乙\r\n丙\r\n", "甲,乙"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FillerTest, EmptyOrMissingFileGivesNoField)
{
    // An empty file is there but holds no text: a failure that names it; a
    // missing one is no field, for the label to keep its caption.
    put(QStringLiteral("f.txt"), "");
    const auto empty = common::readFirstField(QStringLiteral("D:\\f.txt"));
    // An empty file is an error, and its message must name the file.
    EXPECT_FALSE(empty.ok());
    EXPECT_TRUE(empty.error().contains(QStringLiteral("f.txt"))) << empty.error().toStdString();
    const auto missing = common::readFirstField(QStringLiteral("D:\\none.txt"));
    // A missing file is a success that holds no value.
    ASSERT_TRUE(missing.ok()) << missing.error().toStdString();
    EXPECT_FALSE(missing->has_value());
}

}  // namespace
