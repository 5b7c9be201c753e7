// The IPv4 lookup: the parser, the served ipconfig line and the copy.
#include "common/ipv4.h"
#include "platform/paths.h"
#include "platform/shellwait.h"
#include "platform/textfile.h"
#include "platform_fixture.h"
#include "test_hooks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::gbk;

namespace {

struct ParseCase {
    const char* name;
    QStringList lines;
    const char* expected;
};

class ParseIPv4 : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIPv4, TakesTextAfterLastBlankOfLastCandidate)
{
    EXPECT_EQ(common::parseIPv4(GetParam().lines), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIPv4,
    ::testing::Values(
        ParseCase{"SecondAdapterWins", {"   IPv4 地址 . . : 192.168.1.5", "other", "   IPv4 地址 . . : 10.0.0.7"}, "10.0.0.7"},
        ParseCase{"TrailingBlankGivesEmpty", {"IPv4 地址 : 1.2.3.4 "}, ""},
        ParseCase{"NoBlankTakenWhole", {"IPv4:1.2.3.4"}, "IPv4:1.2.3.4"},
        ParseCase{"TextGluedToTheAddressStays", {"IPv4 地址 : 1.2.3.4(首选)"}, "1.2.3.4(首选)"},
        ParseCase{"TabIsNoBlank", {"IPv4 地址 :\t1.2.3.4"}, ":\t1.2.3.4"},
        ParseCase{"LowerCaseAndIPv6AreNoCandidates", {"ipv4 1.2.3.4", "IPv6 地址 : fe80::1"}, ""},
        ParseCase{"Empty", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class IpLookupTest : public testing_support::PlatformTest {
protected:
    void TearDown() override
    {
        hooks_.reset();
        PlatformTest::TearDown();
    }
    testing_support::TestHooks hooks_;
    QByteArray onD(const QString& name) const
    {
        QFile f(drive_ + '/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(IpLookupTest, IpconfigLineWritesTheReportInCodePage936AndAppends)
{
    hooks_.addresses([] { return QStringList{"192.168.3.4"}; });
    const auto started = plat::startCommandLine(QStringLiteral("cmd.exe /c ipconfig >D:\\IPtemp0000.txt"), plat::WindowStyle::Minimized);
    EXPECT_TRUE(started.ok);
    const QByteArray once = onD(QStringLiteral("IPtemp0000.txt"));
    EXPECT_TRUE(once.contains(gbk(QStringLiteral("   IPv4 地址 . . . . . . . . . . . . : 192.168.3.4\r\n"))));
    // The mock test's form of the line appends.
    EXPECT_TRUE(
        plat::startCommandLine(QStringLiteral("cmd.exe /C ipconfig >> D:\\IPtemp0000.txt"), plat::WindowStyle::Minimized).ok);
    EXPECT_EQ(onD(QStringLiteral("IPtemp0000.txt")), once + once);
}

// A pipe or a link to a device where the report goes is refused at once:
// the lookup finds no address instead of waiting for a reader for good.
TEST_F(IpLookupTest, APipeOrADeviceAtTheReportGivesNoAddressAtOnce)
{
    hooks_.addresses([] { return QStringList{"192.168.3.4"}; });
    const QString report = drive_ + QStringLiteral("/IPtemp0000.txt");
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "link to /dev/zero");
        QFile::remove(report);
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(report).constData(), 0644), 0);
        } else {
            ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(report).constData()), 0);
        }
        EXPECT_FALSE(plat::startCommandLine(QStringLiteral("cmd.exe /c ipconfig >D:\\IPtemp0000.txt"), plat::WindowStyle::Minimized).ok);
        EXPECT_FALSE(plat::readLines936(common::kIpTempFile).ok());
        const plat::Result<QString> lookup = common::uGetLocalIPv4(QStringLiteral("D:\\ipd.txt"), nullptr);
        ASSERT_FALSE(lookup.ok());
        const QString cause = fifo ? QStringLiteral("不是普通文件") : QStringLiteral("是一个链接");
        EXPECT_TRUE(lookup.error().contains(report) && lookup.error().contains(cause)) << lookup.error().toStdString();
    }
}

// A link where the report goes is neither written nor read through: the
// file it leads to (anywhere) keeps its bytes, and the student reads that a
// link stands there, not the address in the file it leads to.
TEST_F(IpLookupTest, ALinkAtTheReportIsRefusedByNameAndWhatItLeadsToStays)
{
    hooks_.addresses([] { return QStringList{"192.168.3.4"}; });
    const QByteArray kept = gbk(QStringLiteral("   IPv4 地址 . . : 10.1.1.1\r\n"));
    const QString report = drive_ + QStringLiteral("/IPtemp0000.txt");
    for (const char* line : {"cmd.exe /c ipconfig >D:\\IPtemp0000.txt", "cmd.exe /c ipconfig >>D:\\IPtemp0000.txt"}) {
        SCOPED_TRACE(line);
        writeBytes(QStringLiteral("elsewhere.txt"), kept);
        QFile::remove(report);
        ASSERT_EQ(::symlink(QFile::encodeName(hostPath(QStringLiteral("elsewhere.txt"))).constData(),
                            QFile::encodeName(report).constData()),
                  0);
        EXPECT_FALSE(plat::startCommandLine(QString::fromUtf8(line), plat::WindowStyle::Minimized).ok);
        EXPECT_EQ(bytes(QStringLiteral("elsewhere.txt")), kept);
        const plat::Result<QString> lookup = common::uGetLocalIPv4(QStringLiteral("D:\\ipd.txt"), nullptr);
        ASSERT_FALSE(lookup.ok());
        EXPECT_TRUE(lookup.error().contains(report) && lookup.error().contains(QStringLiteral("是一个链接")))
            << lookup.error().toStdString();
        EXPECT_EQ(bytes(QStringLiteral("elsewhere.txt")), kept);
        EXPECT_EQ(onD(QStringLiteral("ipd.txt")), QByteArray("<missing>"));
    }
}

// A link that takes the report's place between the reader's look and its
// open is refused by name all the same: the address in the file it leads to
// is not taken for this machine's, and no copy of it is made.
TEST_F(IpLookupTest, ALinkPutInPlaceOfTheReportAfterTheLookIsRefusedByName)
{
    const QString report = drive_ + QStringLiteral("/IPtemp0000.txt");
    writeBytes(QStringLiteral("elsewhere.txt"), gbk(QStringLiteral("   IPv4 地址 . . : 10.1.1.1\r\n")));
    write(report, gbk(QStringLiteral("   IPv4 地址 . . : 192.168.3.4\r\n")));
    static QByteArray elsewhere;
    static int swaps = 0;
    elsewhere = QFile::encodeName(hostPath(QStringLiteral("elsewhere.txt")));
    swaps = 0;
    hooks_.beforeOpen([](const QByteArray& name) {
        if (swaps++) return;
        ASSERT_EQ(::unlink(name.constData()), 0);
        ASSERT_EQ(::symlink(elsewhere.constData(), name.constData()), 0);
    });
    const plat::Result<QString> lookup = common::readLocalIPv4(QStringLiteral("D:\\ipd.txt"));
    hooks_.beforeOpen(nullptr);
    EXPECT_EQ(swaps, 1);
    ASSERT_FALSE(lookup.ok()) << lookup->toStdString();
    EXPECT_EQ(lookup.error(), QStringLiteral("“") + report + QStringLiteral("”是一个链接，平台不会经由链接写入或读取网络信息。"));
    EXPECT_EQ(onD(QStringLiteral("ipd.txt")), QByteArray("<missing>"));
}

// What can stand where the report should be, and the words that say why it
// gives no address (beside its name, as the desktop shows it).
struct DamagedReport {
    const char* name;
    void (*make)(const QByteArray& host);
    const char* cause;
};
void PrintTo(const DamagedReport& c, std::ostream* os) { *os << c.name; }

class IpReportDamage : public IpLookupTest, public ::testing::WithParamInterface<DamagedReport> {};

TEST_P(IpReportDamage, IsNamedWithItsCauseAtOnceAndNoStaleCopyAnswers)
{
    const QString report = drive_ + QStringLiteral("/IPtemp0000.txt");
    write(drive_ + QStringLiteral("/srv/ipd.txt"), "IPv4 1.1.1.1\r\n");
    GetParam().make(QFile::encodeName(report));

    const plat::Result<QString> lookup = common::readLocalIPv4(QStringLiteral("D:\\srv\\ipd.txt"));
    ASSERT_FALSE(lookup.ok());
    EXPECT_TRUE(lookup.error().contains(report)) << lookup.error().toStdString();
    EXPECT_TRUE(lookup.error().contains(QString::fromUtf8(GetParam().cause))) << lookup.error().toStdString();
    // The student reads that, not a word about the network.
    const QString told = common::noAddressMessage(lookup);
    EXPECT_TRUE(told.contains(report) && told.contains(QString::fromUtf8(GetParam().cause))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("网络连接"))) << told.toStdString();
    EXPECT_FALSE(exists(drive_ + QStringLiteral("/srv/ipd.txt"))) << "the copy of an earlier lookup";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IpReportDamage,
    ::testing::Values(
        DamagedReport{"Pipe", [](const QByteArray& p) { ASSERT_EQ(::mkfifo(p.constData(), 0644), 0); }, "不是普通文件"},
        DamagedReport{"LinkToADevice", [](const QByteArray& p) { ASSERT_EQ(::symlink("/dev/zero", p.constData()), 0); }, "是一个链接"},
        DamagedReport{"Folder", [](const QByteArray& p) { ASSERT_EQ(::mkdir(p.constData(), 0755), 0); }, "不是普通文件"},
        DamagedReport{"TooLarge",
                      [](const QByteArray& p) { testing_support::writeHostFile(QFile::decodeName(p), QByteArray(65 * 1024, '1')); },
                      "过大"},
        DamagedReport{"Empty", [](const QByteArray& p) { testing_support::writeHostFile(QFile::decodeName(p), QByteArray()); }, "是空的"},
        DamagedReport{"Missing", [](const QByteArray&) {}, "找不到文件"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IpLookupTest, LookupReplacesAStaleCopyAndRemovesTheTempFile)
{
    QDir().mkpath(drive_ + QStringLiteral("/srv"));
    QFile stale(drive_ + QStringLiteral("/srv/ipd.txt"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("IPv4 1.1.1.1\r\n");
    stale.close();

    hooks_.addresses([] { return QStringList{"172.16.0.2", "10.9.8.7"}; });
    EXPECT_EQ(common::uGetLocalIPv4(QStringLiteral("D:\\srv\\ipd.txt"), nullptr).valueOr(QStringLiteral("<failed>")),
              QStringLiteral("10.9.8.7"));
    EXPECT_EQ(onD(QStringLiteral("IPtemp0000.txt")), QByteArray("<missing>"));
    EXPECT_TRUE(onD(QStringLiteral("srv/ipd.txt")).contains("10.9.8.7"));

    // No address at all: the old copy must not answer for this machine, and
    // the student hears about the network.
    hooks_.addresses([] { return QStringList{}; });
    const plat::Result<QString> none = common::uGetLocalIPv4(QStringLiteral("D:\\srv\\ipd.txt"), nullptr);
    EXPECT_EQ(none.valueOr(QStringLiteral("<failed>")), QString());
    EXPECT_EQ(common::noAddressMessage(none), common::kNoIPv4Message);
    // And when the report cannot be made, neither.
    plat::setDriveD(drive_ + QStringLiteral("/nowhere"));
    EXPECT_EQ(common::readLocalIPv4(QStringLiteral("D:\\ipd.txt")).valueOr(QString()), QString());
}

TEST_F(IpLookupTest, RealAddressesAreDottedQuadsWithoutLoopback)
{
    for (const QString& a : plat::localIPv4Addresses()) {
        EXPECT_EQ(a.count('.'), 3) << a.toStdString();
        EXPECT_FALSE(a.startsWith(QStringLiteral("127."))) << a.toStdString();
    }
}

}  // namespace
