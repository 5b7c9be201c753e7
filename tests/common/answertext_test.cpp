// A typed answer becomes one line of its answer file, without control
// characters, whatever was pasted into the box.
#include "common/answertext.h"

#include <gtest/gtest.h>

namespace {

using common::ExtraLines;

// One row of the table: the text as typed and the result `oneLineAnswer` must give in each of its
// two `ExtraLines` modes, with `what` naming the row.
struct AnswerTextCase {
    const char* what;
    QString typed;
    QString joined;   // ExtraLines::JoinedWithBlank
    QString dropped;  // ExtraLines::Dropped
};

// Lets GoogleTest name a failing row by its description instead of dumping the row's bytes.
void PrintTo(const AnswerTextCase& c, std::ostream* os) { *os << c.what; }

class AnswerText : public ::testing::TestWithParam<AnswerTextCase> {};

TEST_P(AnswerText, IsOneLineWithoutControlCharacters)
{
    const AnswerTextCase& c = GetParam();
    // The one-argument call is checked against `joined`, so the rows expect the default mode to
    // join lines with a blank.
    EXPECT_EQ(common::oneLineAnswer(c.typed), c.joined);
    EXPECT_EQ(common::oneLineAnswer(c.typed, ExtraLines::Dropped), c.dropped);
    // Besides the exact strings, both results are scanned character by character: no
    // `Other_Control` code point (tab, CR, NUL, DEL, C1) may survive in either mode.
    for (const QString& out : {common::oneLineAnswer(c.typed), common::oneLineAnswer(c.typed, ExtraLines::Dropped)})
        for (const QChar ch : out) EXPECT_NE(ch.category(), QChar::Other_Control) << int(ch.unicode());
}

// A one-character QString holding U+0000, built from a count so the NUL is not taken as the end of
// a C string.
const QString kAnswerTextNul(1, QChar(0));

// In "1\r\n2\r\n3\t四", each break run and the tab become one blank when joined ("1 2 3 四"), while
// Dropped keeps only the text before the first break ("1"); a control character between two breaks
// vanishes, and the breaks merge into one blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerText,
    ::testing::Values(
        AnswerTextCase{"plain text stays", QStringLiteral("1024 个 B"), QStringLiteral("1024 个 B"), QStringLiteral("1024 个 B")},
        AnswerTextCase{"empty", QString(), QString(), QString()},
        AnswerTextCase{"pasted lines and a tab", QStringLiteral("1\r\n2\r\n3\t四"), QStringLiteral("1 2 3 四"), QStringLiteral("1")},
        AnswerTextCase{"a run of breaks of every kind is one blank",
                       QStringLiteral("a\n\r\v\f") + QChar(0x85) + QChar(0x2028) + QChar(0x2029) + QStringLiteral("b"),
                       QStringLiteral("a b"), QStringLiteral("a")},
        AnswerTextCase{"breaks around the text go", QStringLiteral("\r\n\r\n8\r\n"), QStringLiteral("8"), QStringLiteral("8")},
        AnswerTextCase{"only breaks", QStringLiteral("\r\n\n\r"), QString(), QString()},
        AnswerTextCase{"control characters go", QStringLiteral("\x01\x1b"), QString(), QString()},
        AnswerTextCase{"NUL inside", QStringLiteral("A") + kAnswerTextNul + QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("AB")},
        AnswerTextCase{"DEL and C1 go", QStringLiteral("x\x7f") + QChar(0x9b) + QStringLiteral("y"), QStringLiteral("xy"), QStringLiteral("xy")},
        AnswerTextCase{"a control character between breaks keeps one blank", QStringLiteral("A\r\n\x01\r\nB"), QStringLiteral("A B"),
                       QStringLiteral("A")},
        AnswerTextCase{"blanks as typed", QStringLiteral("  C  D "), QStringLiteral("  C  D "), QStringLiteral("  C  D ")}));

}  // namespace
