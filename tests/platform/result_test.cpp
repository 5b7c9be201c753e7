// plat::Result: a value or the reason it could not be had, never both, and
// never read as a plain bool by accident.
#include "platform/result.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace {

// A result is tested with `if (r)` / `ok()`; it never turns into a bool or
// an int silently (a dropped `!` would then compile), and a failure cannot be
// made from a bare text (it would read as a value of Result<QString>).
static_assert(!std::is_convertible_v<plat::Result<int>, bool>);
static_assert(!std::is_convertible_v<plat::Result<>, bool>);
static_assert(std::is_constructible_v<bool, plat::Result<>>);
static_assert(!std::is_convertible_v<plat::OkTag, plat::Result<int>>);
static_assert(!std::is_convertible_v<QString, plat::Result<>>);

plat::Result<int> resultParseCount(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) return plat::failure(QStringLiteral("不是数字：") + text);
    if (n < 0) return plat::failure(QString());  // a failure without words is still a failure
    return n;
}

plat::Result<> resultRefuseEmpty(const QString& text)
{
    if (text.isEmpty()) return plat::failure(QStringLiteral("内容为空"));
    return plat::Ok;
}

TEST(Result, HoldsTheValueOrTheReasonNeverBoth)
{
    const struct {
        const char* text;
        bool ok;
        int value;
        const char* reason;
    } cases[] = {
        {"12", true, 12, ""},
        {"0", true, 0, ""},  // a zero value is a success
        {"x", false, 0, "不是数字：x"},
        {"-1", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const plat::Result<int> r = resultParseCount(QString::fromUtf8(c.text));
        EXPECT_EQ(r.ok(), c.ok);
        EXPECT_EQ(bool(r), c.ok);
        EXPECT_EQ(r.error(), QString::fromUtf8(c.reason));
        if (c.ok) {
            EXPECT_EQ(*r, c.value);
        }
        EXPECT_EQ(r.valueOr(-7), c.ok ? c.value : -7);
    }
}

TEST(Result, WithoutAValueSaysOnlyWhetherAndWhy)
{
    const struct {
        QString text;
        bool ok;
        QString reason;
    } cases[] = {
        {QStringLiteral("内容"), true, QString()},
        {QString(), false, QStringLiteral("内容为空")},
    };
    for (const auto& c : cases) {
        const plat::Result<> r = resultRefuseEmpty(c.text);
        EXPECT_EQ(r.ok(), c.ok) << qPrintable(c.text);
        EXPECT_EQ(bool(r), c.ok);
        EXPECT_EQ(r.error(), c.reason);
    }
}

TEST(Result, GivesItsValueByReferenceAndMovesItOut)
{
    plat::Result<QStringList> lines = QStringList{QStringLiteral("甲")};
    lines->append(QStringLiteral("乙"));
    lines.value() << QStringLiteral("丙");
    EXPECT_EQ(lines->size(), 3);
    const QStringList taken = *std::move(lines);
    EXPECT_EQ(taken, (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));

    // A value that can only be moved is held and handed on.
    plat::Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    ASSERT_TRUE(owned);
    const std::unique_ptr<int> p = std::move(owned).value();
    EXPECT_EQ(*p, 5);
}

// A value asked of a failed result stops the test build at once, naming
// the mistake, rather than handing out whatever the memory holds.
TEST(ResultDeathTest, AValueAskedOfAFailureStopsTheDebugBuild)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const said = "failed result asked for without testing it";
    const plat::Result<QString> failed = plat::failure(QStringLiteral("读不出"));
    EXPECT_DEATH((void)failed.value(), said);
    EXPECT_DEATH((void)failed->size(), said);
    plat::Result<QString> movable = plat::failure(QStringLiteral("读不出"));
    EXPECT_DEATH((void)*std::move(movable), said);
#endif
}

// What a failing test prints for a result (gtest's own printer finds the
// PrintTo of the result's namespace): a failure shows its reason in readable
// characters, a success does not read as a failure.
TEST(Result, AFailingTestShowsTheReason)
{
    const std::string failed = testing::PrintToString(resultParseCount(QStringLiteral("x")));
    EXPECT_NE(failed.find(QStringLiteral("不是数字：x").toStdString()), std::string::npos) << failed;
    const std::string succeeded = testing::PrintToString(resultRefuseEmpty(QStringLiteral("a")));
    EXPECT_EQ(succeeded.find("fail"), std::string::npos) << succeeded;
    EXPECT_NE(testing::PrintToString(resultRefuseEmpty(QString())).find(QStringLiteral("内容为空").toStdString()),
              std::string::npos);
}

}  // namespace
