// The practice servers: configuration files byte for byte, folders reset,
// the right program started.
#include "common/processes.h"
#include "common/servers.h"
#include "forms/form.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform_fixture.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using testing_support::gbk;

namespace {

// One entry per program that actually starts, in start order, with the file name only, so tests
// can compare the order of starts.
struct Start {
    QString program;
    plat::WindowStyle style;
};

// The servers' folders and the exercise kill tools of the demo tree.
class ServersTest : public testing_support::DemoTreeTest {
protected:
    ServersTest()
        : DemoTreeTest({QStringLiteral("素材/bk/soft/WebServer"), QStringLiteral("素材/bk/soft/FtpServer"),
                        QStringLiteral("素材/bk/soft/Mailserver"), QStringLiteral("素材/bk/题库/操作题/network/server")})
    {
    }
    // The start hook never launches anything: it decides from the file's existence whether a start
    // succeeds and mimics the kill tools by editing the running list.
    void SetUp() override
    {
        PlatformTest::SetUp();
        hooks_.starts([this](const QString& host, const QStringList&, plat::WindowStyle style) {
            const QString name = QFileInfo(host).fileName();
            // Because missing programs are not recorded, a renamed or deleted executable leaves no
            // trace in starts.
            if (!QFileInfo::exists(host)) return qint64(0);  // a missing program does not start
            starts.push_back({name, style});
            // A kill tool that works stops its server.
            if (killToolsWork && name == QStringLiteral("f-kill_app.exe")) running.removeAll(QStringLiteral("FTPServer.exe"));
            if (killToolsWork && name == QStringLiteral("mail-kill_app.exe")) running.removeAll(QStringLiteral("CMailServer.exe"));
            // whileKillToolRuns runs for every recorded start, not only kill tools, so a test
            // using it should expect it on each start.
            if (whileKillToolRuns) whileKillToolRuns();
            return qint64(999999);  // no such process: ends at once
        });
        // Every process query sees the running list as it is at that moment, so a kill tool's edit
        // is visible to the check that follows it.
        hooks_.processes([this] { return running; });
    }
    // The hooks capture this fixture, so they are reset before the platform teardown and before
    // the fixture itself goes.
    void TearDown() override
    {
        hooks_.reset();
        PlatformTest::TearDown();
    }
    QByteArray golden(const QString& name, const QString& ip) const
    {
        QFile f(QStringLiteral(CORVANTH_SOURCE_DIR "/tests/common/golden/") + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString t = QString::fromUtf8(f.readAll());
        t.replace(QStringLiteral("@IP@"), ip);
        t.replace(QStringLiteral("@ROOT@"), QDir::toNativeSeparators(hostPath(QStringLiteral("素材/bk/soft/WebServer/internet"))));
        t.replace(QStringLiteral("@MAIL@"), QDir::toNativeSeparators(hostPath(QStringLiteral("素材/bk/soft/Mailserver/cmail"))));
        t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return gbk(t);
    }
    // The staging path is the exercise server folder's server.ini, which is the
    // 素材/bk/题库/操作题/network/server/server.ini file that the tests read and write.
    QString staging() const { return plat::appPath(common::kExerciseServerFolder + QStringLiteral("\\server.ini")); }
    QStringList startedNames() const
    {
        QStringList out;
        for (const auto& s : starts) out << s.program;
        return out;
    }
    testing_support::TestHooks hooks_;
    std::vector<Start> starts;
    QStringList running;
    // Each test starts with tools that stop their server; the tests that need a server to outlive
    // its tool set this to false.
    bool killToolsWork = true;
    // A test that sets this hook can act during the wait, for instance by deleting the window that
    // waits.
    std::function<void()> whileKillToolRuns;  // called when a program starts, before the wait
};

TEST_F(ServersTest, WebSetupWritesServerIniByteForByteAndStartsTheServerHidden)
{
    EXPECT_TRUE(common::uSetupWebServer(QStringLiteral("192.168.1.20"), staging()));
    const QByteArray expected = golden(QStringLiteral("server.ini"), QStringLiteral("192.168.1.20"));
    // The same golden bytes are expected in both the staging file and the server's own server.ini,
    // so both copies must match.
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/题库/操作题/network/server/server.ini")), expected);
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/soft/WebServer/server.ini")), expected);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, QStringLiteral("MyWebServer.exe"));
    EXPECT_EQ(starts[0].style, plat::WindowStyle::Hidden);
}

// The count from profileFileWrites must rise by exactly one, so the whole web table is written to
// the file in a single pass and not once per key.
TEST_F(ServersTest, ALargeServerIniIsWrittenOnceForTheWholeTable)
{
    // A staging file grown large (a section of many entries in the middle),
    // as a crashed tool may leave it.
    QByteArray big("[option]\r\nServerIP=1.1.1.1\r\n[junk]\r\n");
    // Entries such as "k9999=v\r\n" are added until the file reaches 2 MiB; with about ten bytes
    // an entry this runs well past k9999, which the test later finds kept.
    for (int i = 0; big.size() < 2 * 1024 * 1024; ++i) big += "k" + QByteArray::number(i) + "=v\r\n";
    big += "[mime]\r\n.htm=text/html\r\n";
    writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/server.ini"), big);
    const int before = plat::profileFileWrites();
    EXPECT_TRUE(common::uSetupWebServer(QStringLiteral("10.0.0.7"), staging()));
    EXPECT_EQ(plat::profileFileWrites() - before, 1);
    const QByteArray ini = bytes(QStringLiteral("素材/bk/soft/WebServer/server.ini"));
    // The [option] section is rewritten with the new address; the junk entries survive, the [mime]
    // section gains .html and a [vpath] section is present.
    EXPECT_TRUE(ini.startsWith("[option]\r\nServerIP=10.0.0.7\r\npagesize=65536\r\n"));
    EXPECT_TRUE(ini.contains("\r\nk9999=v\r\n"));
    EXPECT_TRUE(ini.contains("[mime]\r\n.htm=text/html\r\n.html=text/html\r\n"));
    EXPECT_TRUE(ini.contains("\r\n[vpath]\r\n/internet/="));
}

TEST_F(ServersTest, NoAddressAndNoWebRootGiveEmptyValues)
{
    // Without a web root folder, serverpath and the /internet/ entry come out empty, and the empty
    // address gives an empty ServerIP, yet setup still succeeds.
    QDir(hostPath(QStringLiteral("素材/bk/soft/WebServer/internet"))).removeRecursively();
    EXPECT_TRUE(common::uSetupWebServer(QString(), staging()));
    const QByteArray ini = bytes(QStringLiteral("素材/bk/soft/WebServer/server.ini"));
    EXPECT_TRUE(ini.contains("\r\nServerIP=\r\n"));
    EXPECT_TRUE(ini.contains("\r\nserverpath=\r\n"));
    EXPECT_TRUE(ini.contains("\r\n/internet/=\r\n"));
}

TEST_F(ServersTest, MailSetupConfiguresResetsAndStartsInOrder)
{
    // The old mail, Foxmail state files and a stale index are planted, together with a fresh index
    // in the 0bk backup. After setup, the stale index is gone and fresh.idx is in IndexLib2.
    writeBytes(QStringLiteral("素材/bk/soft/Mailserver/cmail/mail/2024001/old.eml"), "old");
    writeBytes(QStringLiteral("素材/bk/soft/Mailserver/Foxmail/FoxInfo.dat"), "x");
    writeBytes(QStringLiteral("素材/bk/soft/Mailserver/Foxmail/IndexLib2/stale.idx"), "x");
    writeBytes(QStringLiteral("素材/bk/soft/Mailserver/Foxmail/0bk/IndexLib2/fresh.idx"), "y");
    common::uSetupMailServer(QStringLiteral("10.0.0.9"), QStringLiteral("2024001"));

    const QByteArray expected = golden(QStringLiteral("CMailCOM.ini"), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/soft/Mailserver/cmail/BK/CMailCOM.ini")), expected);
    EXPECT_EQ(bytes(QStringLiteral("素材/bk/soft/Mailserver/cmail/CMailCOM.ini")), expected);
    const QString mail = hostPath(QStringLiteral("素材/bk/soft/Mailserver/cmail/mail/"));
    // The student's mail folder exists again but is empty, and no test folder is left.
    EXPECT_TRUE(QFileInfo(mail + QStringLiteral("2024001")).isDir());
    EXPECT_FALSE(QFileInfo::exists(mail + QStringLiteral("test")));
    EXPECT_FALSE(QFileInfo::exists(mail + QStringLiteral("2024001/old.eml")));
    const QString fox = hostPath(QStringLiteral("素材/bk/soft/Mailserver/Foxmail/"));
    EXPECT_FALSE(QFileInfo::exists(fox + QStringLiteral("accounts.cfg")));
    EXPECT_FALSE(QFileInfo::exists(fox + QStringLiteral("FoxInfo.dat")));
    EXPECT_FALSE(QFileInfo::exists(fox + QStringLiteral("Alarm")));
    EXPECT_FALSE(QFileInfo::exists(fox + QStringLiteral("IndexLib2/stale.idx")));
    EXPECT_TRUE(QFileInfo::exists(fox + QStringLiteral("IndexLib2/fresh.idx")));
    // Mail setup starts the mail server alone, with no kill tool.
    EXPECT_EQ(startedNames(), QStringList{QStringLiteral("CMailServer.exe")});
}

TEST_F(ServersTest, FtpSetupStopsTheRunningServerEmptiesAndFillsTheFolder)
{
    // FTPServer.exe is listed as running, so setup runs f-kill_app.exe first; the tool removes the
    // server from the list, and then the server starts minimised.
    running = {QStringLiteral("FTPServer.exe")};
    writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/network测试/a.txt"), "a");
    QDir().mkpath(drive_ + QStringLiteral("/PracticalTraining"));
    QFile old(drive_ + QStringLiteral("/PracticalTraining/earlier.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();

    common::uSetupFtpServer(plat::appPath(common::kExerciseServerFolder + QStringLiteral("\\network测试")), nullptr);
    EXPECT_TRUE(QFileInfo::exists(drive_ + QStringLiteral("/PracticalTraining/a.txt")));
    // The earlier file is gone and the file from the content folder is there, so the folder was
    // emptied before it was filled.
    EXPECT_FALSE(QFileInfo::exists(drive_ + QStringLiteral("/PracticalTraining/earlier.txt")));
    EXPECT_EQ(startedNames(), (QStringList{QStringLiteral("f-kill_app.exe"), QStringLiteral("FTPServer.exe")}));
    EXPECT_EQ(starts.back().style, plat::WindowStyle::Minimized);
}

TEST_F(ServersTest, AWindowClosedWhileTheFtpServerStopsGetsNoServerAndNoMessage)
{
    writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/network测试/a.txt"), "a");
    running = {QStringLiteral("FTPServer.exe")};
    // With the server still listed after the tool, the only thing that ends the run early is the
    // window's deletion.
    killToolsWork = false;  // a server still running would be named to the window
    // The window is heap-allocated and deleted by the queued timer, not by the test; the timer
    // takes owner as its context.
    auto* owner = new forms::Form(forms::WindowSpec{"服务器测试窗", "服务器测试窗", 4800, 3600});
    // The window goes away during the wait for the kill tool.
    whileKillToolRuns = [owner] { QTimer::singleShot(0, owner, [owner] { delete owner; }); };
    common::uSetupFtpServer(plat::appPath(common::kExerciseServerFolder + QStringLiteral("\\network测试")), owner);
    // Only the kill tool started, and no file was copied, so nothing went on after the window was
    // gone.
    EXPECT_EQ(startedNames(), QStringList{QStringLiteral("f-kill_app.exe")});
    EXPECT_FALSE(QFileInfo::exists(drive_ + QStringLiteral("/PracticalTraining/a.txt")));
}

// There are three rounds. First the tool ends while the server runs on, so there is a message and
// no second start. Next the tool is missing, so the hook records nothing and the same message
// appears. Last, once nothing runs, the server starts; two messages in all.
TEST_F(ServersTest, AServerItsKillToolDidNotStopIsNotStartedASecondTimeAndTheStudentIsTold)
{
    writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/network测试/a.txt"), "a");
    const QString content = plat::appPath(common::kExerciseServerFolder + QStringLiteral("\\network测试"));
    running = {QStringLiteral("FTPServer.exe")};
    killToolsWork = false;  // the tool ends, the server runs on
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::serverStillRunningMessage(QStringLiteral("FTPServer.exe")));
    common::uSetupFtpServer(content, nullptr);
    EXPECT_EQ(startedNames(), QStringList{QStringLiteral("f-kill_app.exe")});

    // A kill tool that is missing: the same.
    starts.clear();
    // With the tool file deleted, the start hook returns 0 and records nothing, so starts stays
    // empty.
    QFile::remove(hostPath(QStringLiteral("素材/bk/题库/操作题/network/server/f-kill_app.exe")));
    boxes.expectOk(common::serverStillRunningMessage(QStringLiteral("FTPServer.exe")));
    common::uSetupFtpServer(content, nullptr);
    EXPECT_TRUE(starts.empty());
    // uIsProcessRunning reads the hooked list, which still names the server.
    EXPECT_TRUE(uIsProcessRunning(QStringLiteral("FTPServer.exe")));

    // Once it is gone, it is started.
    running.clear();
    common::uSetupFtpServer(content, nullptr);
    EXPECT_EQ(startedNames(), QStringList{QStringLiteral("FTPServer.exe")});
    EXPECT_EQ(boxes.shown.size(), 2);
}

// Each case breaks one thing: a program renamed away, a folder in place of the staging file, or a
// folder in place of the server's own file. Each must give false, no start and exactly one
// message; the tree is then restored so the next case starts from the same state.
TEST_F(ServersTest, AServerThatCannotBeSetUpIsReportedNotTakenForStarted)
{
    const QString webIni = QStringLiteral("素材/bk/soft/WebServer/server.ini");
    const struct {
        const char* name;
        const char* missingProgram;  // removed from the tree
        bool stagingUnwritable;      // a folder stands where the staging file goes
        std::function<bool()> setUp;
        std::function<QString()> message;
        bool ownUnwritable = false;  // a folder stands where the server's own file goes
    } cases[] = {
        {"ftp program missing", "素材/bk/soft/FtpServer/FTPServer.exe", false,
         [&] { return common::startServerIfStopped(common::kFtpServerProcess, common::kFtpServerExe, plat::WindowStyle::Minimized, nullptr); },
         [] { return common::programNotStartedMessage(common::kFtpServerExe); }},
        {"web program missing", "素材/bk/soft/WebServer/MyWebServer.exe", false,
         [&] { return common::uSetupWebServer(QStringLiteral("10.0.0.1"), staging()); },
         [] { return common::programNotStartedMessage(common::kWebServerExe); }},
        {"web staging unwritable", nullptr, true,
         [&] { return common::uSetupWebServer(QStringLiteral("10.0.0.1"), staging()); },
         [&] {
             return QStringLiteral("练习服务器的配置文件无法写入：") + plat::displayPath(staging()) +
                    QStringLiteral("（不是普通文件）\n服务器没有启动，请联系老师检查素材文件夹。");
         }},
        {"web configuration not put in place", nullptr, false,
         [&] { return common::uSetupWebServer(QStringLiteral("10.0.0.1"), staging()); },
         [&] {
             return QStringLiteral("练习服务器的配置文件无法写入：") + plat::displayPath(plat::appPath(common::kWebServerIni)) +
                    QStringLiteral("（同名文件夹已存在）\n服务器没有启动，请联系老师检查素材文件夹。");
         },
         true},
        {"mail configuration not put in place", nullptr, false, [] { return common::configureMailServer(QString()); },
         [&] {
             return QStringLiteral("练习服务器的配置文件无法写入：") +
                    plat::displayPath(plat::appPath(QStringLiteral("\\素材\\bk\\soft\\Mailserver\\cmail\\CMailCOM.ini"))) +
                    QStringLiteral("（同名文件夹已存在）\n服务器没有启动，请联系老师检查素材文件夹。");
         },
         true},
        {"mail program missing", "素材/bk/soft/Mailserver/cmail/CMailServer.exe", false,
         [] { return common::startMailServer(nullptr); },
         [] { return common::programNotStartedMessage(common::kMailServerExe); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The web server's file is set to a known text each round so a case can check it was not
        // rewritten.
        writeBytes(webIni, "earlier exercise");
        const QString program = c.missingProgram ? hostPath(QString::fromUtf8(c.missingProgram)) : QString();
        if (c.missingProgram) {
            // The program is renamed rather than deleted so that it can be renamed back at the end
            // of the round.
            ASSERT_TRUE(QFile::rename(program, program + QStringLiteral(".away")));
        }
        // The staging bytes are saved before a case may replace the file with a folder, so they
        // can be written back afterwards.
        const QByteArray stagingBefore = bytes(QStringLiteral("素材/bk/题库/操作题/network/server/server.ini"));
        if (c.stagingUnwritable) {
            QFile::remove(plat::toHost(staging()));
            // A directory at the staging path makes the file impossible to write as a plain file.
            ASSERT_TRUE(QDir().mkpath(plat::toHost(staging())));
        }
        // What the server's own file would be, a folder that holds a file
        // (the web server's stands for its earlier configuration).
        const QString ownIni = QString(c.name).startsWith(QStringLiteral("mail"))
                                   ? QStringLiteral("素材/bk/soft/Mailserver/cmail/CMailCOM.ini")
                                   : webIni;
        if (c.ownUnwritable) {
            QFile::remove(hostPath(ownIni));
            // A folder holding one file replaces the server's own configuration; its content is
            // checked afterwards to show that setup left it alone.
            writeBytes(ownIni + QStringLiteral("/earlier"), "earlier exercise");
        }
        starts.clear();
        testing_support::ScriptedMessageBoxes boxes;
        // The message is built before setUp runs, and the scripted boxes accept only that exact
        // text.
        boxes.expectOk(c.message());
        EXPECT_FALSE(c.setUp());
        EXPECT_TRUE(starts.empty());
        EXPECT_EQ(boxes.shown.size(), 1);
        if (c.stagingUnwritable) {
            EXPECT_EQ(bytes(webIni), "earlier exercise");  // the server is not re-pointed
            ASSERT_TRUE(QDir(plat::toHost(staging())).removeRecursively());
            writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/server.ini"), stagingBefore);
        }
        if (c.ownUnwritable) {
            EXPECT_EQ(bytes(ownIni + QStringLiteral("/earlier")), "earlier exercise");
            ASSERT_TRUE(QDir(hostPath(ownIni)).removeRecursively());
        }
        if (c.missingProgram) {
            ASSERT_TRUE(QFile::rename(program + QStringLiteral(".away"), program));
        }
    }
}

struct KindCase {
    const char* text;
    common::ServerKind kind;
};

class ServerChoice : public ::testing::TestWithParam<KindCase> {};

TEST_P(ServerChoice, FollowsTheQuestionText)
{
    // The FTP phrase wins even when the mail phrase is present, the mail phrase beats the web
    // default, and empty text gives Web.
    EXPECT_EQ(common::serverKindOf(QString::fromUtf8(GetParam().text)), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerChoice,
                         ::testing::Values(KindCase{"用文件传输协议下载", common::ServerKind::Ftp},
                                           KindCase{"用邮件管理器也用文件传输协议", common::ServerKind::Ftp},
                                           KindCase{"打开邮件管理器收信", common::ServerKind::Mail},
                                           KindCase{"浏览网页并保存", common::ServerKind::Web},
                                           KindCase{"", common::ServerKind::Web}));

TEST(ServerTables, HaveTheirSizesAndSections)
{
    // The web table has 62 entries and the mail table 9; entry 46 of the web table has section
    // httprz and an empty key.
    EXPECT_EQ(common::webServerTable().size(), 62u);
    EXPECT_EQ(common::mailServerTable().size(), 9u);
    EXPECT_STREQ(common::webServerTable()[46].section, "httprz");
    EXPECT_STREQ(common::webServerTable()[46].key, "");
}

TEST_F(ServersTest, NoAddressGivesTheMailServerEmptyAddresses)
{
    // With an empty address, the three address keys are written empty while shipped keys such as
    // MaxMailSize stay, and configuring starts no server.
    EXPECT_TRUE(common::configureMailServer(QString()));
    const QByteArray ini = bytes(QStringLiteral("素材/bk/soft/Mailserver/cmail/CMailCOM.ini"));
    for (const char* key : {"SMTPServerAddr", "POP3ServerAddr", "AdminServerAddr"})
        EXPECT_TRUE(ini.contains(QByteArray("\r\n") + key + "=\r\n")) << key;
    EXPECT_TRUE(ini.contains("\r\nMaxMailSize=10240\r\n"));  // shipped keys stay
    EXPECT_TRUE(starts.empty());
}

TEST_F(ServersTest, SetupStartsOnlyTheServerTheTextAsksFor)
{
    writeBytes(QStringLiteral("素材/bk/题库/操作题/network/server/network测试/a.txt"), "a");
    const QString content = plat::appPath(common::kExerciseServerFolder + QStringLiteral("\\network测试"));
    const struct {
        const char* text;
        const char* started;
    } cases[] = {{"用邮件管理器也用文件传输协议\r\n", "FTPServer.exe"},
                 {"打开邮件管理器\r\n", "CMailServer.exe"},
                 {"浏览网页\r\n", "MyWebServer.exe"}};
    for (const auto& c : cases) {
        starts.clear();
        // Setup for each text starts exactly one server; the first text names both mail and FTP
        // and gets FTP.
        common::uSetupPracticeServer(QString::fromUtf8(c.text), content, staging(), QStringLiteral("10.0.0.1"),
                                     QStringLiteral("2024001"), nullptr);
        EXPECT_EQ(startedNames(), QStringList{QString::fromUtf8(c.started)}) << c.text;
    }
}

}  // namespace
