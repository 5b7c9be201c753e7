// Question texts: personalised copies and the text shown.
#include "common/questiontext.h"
#include "platform_fixture.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using testing_support::gbk;

namespace {

class QuestionTextTest : public testing_support::PlatformTest {
protected:
    // The code under test names files by D: path, while put and out reach the same two files
    // through drive_; the test can therefore write the template and read the result directly.
    const QString src = QStringLiteral("D:\\t.txt");
    const QString dst = QStringLiteral("D:\\p.txt");
    // ASSERT_TRUE inside this void helper only returns from put on failure, so the calling test
    // goes on and fails later at its comparison.
    void put(const QByteArray& b) const
    {
        QFile f(drive_ + QStringLiteral("/t.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    // The "<missing>" marker keeps an absent output file from matching an expected empty result,
    // as in the EmptyTemplateGivesEmptyFile case.
    QByteArray out() const
    {
        QFile f(drive_ + QStringLiteral("/p.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// In every case the placeholder 学号 is also replaced, always by 2024001; only the strLocalIP value
// comes from the case.
struct PersonaliseCase {
    const char* name;
    const char* source;  // UTF-8, written in code page 936
    const char* ip;
    const char* expected;
};

class Personalise : public QuestionTextTest, public ::testing::WithParamInterface<PersonaliseCase> {};

TEST_P(Personalise, ReplacesEveryPlaceholderInOrder)
{
    const auto& c = GetParam();
    // The template goes to disk as code page 936 bytes, so the function under test has to decode
    // and re-encode it.
    put(gbk(QString::fromUtf8(c.source)));
    ASSERT_TRUE(common::uPersonaliseQuestionText(
        src, dst, {{QStringLiteral("strLocalIP"), QString::fromUtf8(c.ip)}, {QStringLiteral("学号"), QStringLiteral("2024001")}}));
    // Bytes are compared, not text, so line endings and the encoding of the written file are both
    // checked.
    EXPECT_EQ(out(), gbk(QString::fromUtf8(c.expected)));
}

// The case name becomes the test name, so each name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Personalise,
    ::testing::Values(
        PersonaliseCase{"BothOnOneLine", "访问http://strLocalIP:8080，用户名为学号。\r\n", "10.1.2.3",
                        "访问http://10.1.2.3:8080，用户名为2024001。\r\n"},
        PersonaliseCase{"EveryOccurrenceExactCaseOnly", "strLocalIP strLocalIP STRLOCALIP strlocalip\r\n", "1.2.3.4",
                        "1.2.3.4 1.2.3.4 STRLOCALIP strlocalip\r\n"},
        PersonaliseCase{"NoAddressGivesEmptyText", "地址：strLocalIP。\r\n", "", "地址：。\r\n"},
        PersonaliseCase{"LastLineWithoutEndGetsCrLf", "一\r\n二", "1.1.1.1", "一\r\n二\r\n"},
        PersonaliseCase{"LoneLfStaysInsideTheLine", "a\nb\r\n", "x", "a\nb\r\n"},
        PersonaliseCase{"EmptyTemplateGivesEmptyFile", "", "1.1.1.1", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestionTextTest, ValueIsNotSearchedForLaterPlaceholders)
{
    // Each replacement works on the result of the previous one, in list order.
    put(gbk(QStringLiteral("[strLocalIP]\r\n")));
    EXPECT_TRUE(common::uPersonaliseQuestionText(src, dst, {{QStringLiteral("strLocalIP"), QStringLiteral("学号")}, {QStringLiteral("学号"), QStringLiteral("7")}}));
    // The line first reads [学号] after the strLocalIP entry, then [7] after the 学号 entry; the
    // result is pure ASCII, so no conversion is needed.
    EXPECT_EQ(out(), QByteArray("[7]\r\n"));
}

// The empty replacement list shows that the false result comes from the missing template alone,
// and dst keeps its earlier bytes.
TEST_F(QuestionTextTest, MissingTemplateKeepsTheOldTarget)
{
    QFile f(drive_ + QStringLiteral("/p.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old\r\n");
    f.close();
    EXPECT_FALSE(common::uPersonaliseQuestionText(src, dst, {}));
    EXPECT_EQ(out(), QByteArray("old\r\n"));
}

TEST_F(QuestionTextTest, ShownTextEndsWithALineBreakAndReadsWholeWithCrLf)
{
    // The source mixes a CRLF break, a lone CR and a final line with no break. Showing turns each
    // into a \n and adds one at the end, while reading returns \r\n breaks.
    put(gbk(QStringLiteral("第一行\r\n第二行\r第三行")));
    QPlainTextEdit box;
    box.setPlainText(QStringLiteral("题目内容"));
    EXPECT_TRUE(common::showQuestionText(&box, src));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("第一行\n第二行\n第三行\n"));
    EXPECT_EQ(common::readQuestionText(src).valueOr(QString()), QStringLiteral("第一行\r\n第二行\r\n第三行\r\n"));
    // The box already holds text, so the isEmpty check proves a failed show clears it.
    EXPECT_FALSE(common::showQuestionText(&box, QStringLiteral("D:\\none.txt")));
    EXPECT_TRUE(box.toPlainText().isEmpty());
}

}  // namespace
