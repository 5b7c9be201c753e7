// Whether an outside program runs: the matching rule and the real list.
#include "common/processes.h"
#include "common/guards.h"
#include "common/messages.h"
#include "common/servers.h"
#include "platform/proclist.h"
#include "platform/procscan.h"
#include "process_support.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One row: what labels the row through PrintTo, descriptions are the names the hook reports as
// running, name is asked of uIsProcessRunning, and running is the answer it must give.
struct MatchCase {
    const char* what;
    QStringList descriptions;
    QString name;
    bool running;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what; }

// hooks_ replaces the real process list with the row's names for the length of one test.
class MatchingRule : public ::testing::TestWithParam<MatchCase> {
protected:
    testing_support::TestHooks hooks_;
};

TEST_P(MatchingRule, ComparesWholeNames)
{
    const MatchCase& c = GetParam();
    hooks_.processes([&] { return c.descriptions; });
    EXPECT_EQ(uIsProcessRunning(c.name), c.running);
}

// The rows pin the rule: names compare whole and without case, ".exe" may be left off either side,
// a folder in the asked name is dropped, a running name of two letters never matches while three
// letters can, and an empty name on either side matches nothing. The long-s row shows case is set
// aside through capitals, since ſ becomes S.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingRule,
    ::testing::Values(
        MatchCase{"same name", {"explorer.exe", "FTPServer.exe"}, "FTPServer.exe", true},
        MatchCase{"case aside", {"ftpserver.exe"}, "FTPServer.exe", true},
        MatchCase{"name in small letters", {"CMailServer.exe"}, "cmailserver.EXE", true},
        MatchCase{"running without .exe", {"FTPServer"}, "FTPServer.exe", true},
        MatchCase{"asked without .exe", {"Foxmail.exe"}, "foxmail", true},
        MatchCase{"name with a folder", {"FTPServer.exe"}, "C:\\soft\\FtpServer\\FTPServer.exe", true},
        MatchCase{"part of the name is another program", {"WebServer.exe"}, "MyWebServer.exe", false},
        MatchCase{"mail is not the mail server", {"mail", "ftp", "X"}, "CMailServer.exe", false},
        MatchCase{"ftp is not the FTP server", {"ftp"}, "FTPServer.exe", false},
        MatchCase{"a program named X", {"X"}, "X.exe", false},
        MatchCase{"two letters never match", {"sh"}, "sh", false},
        MatchCase{"three letters do", {"ftp"}, "FTP.exe", true},
        MatchCase{"longer description", {"MyWebServer0.exe"}, "MyWebServer.exe", false},
        MatchCase{"never the reverse search", {"MyWebServer.exe"}, "MyWebServer0.exe", false},
        MatchCase{"description longer than a bare name", {"XFTPServer.exe"}, "FTPServer.exe", false},
        MatchCase{"nothing runs", {}, "FTPServer.exe", false},
        MatchCase{"unreadable name matches nothing", {""}, "FTPServer.exe", false},
        MatchCase{"empty name", {"a.exe", ""}, "", false},
        MatchCase{"only .exe", {".exe", ""}, ".exe", false},
        MatchCase{"Chinese name", {"考试服务器.exe"}, "考试服务器.EXE", true},
        MatchCase{"Chinese name, another program", {"考试服务器2.exe"}, "考试服务器.exe", false},
        MatchCase{"accented letters case aside", {"ümailserver.exe"}, "ÜMAILSERVER.exe", true},
        MatchCase{"asked name whose capitals are plain letters", {"ftpserver.exe"}, "FTP\u017Ferver.exe", true},
        MatchCase{".exe in other letters", {"FTPServer.ExE"}, "ftpserver", true}));

// A stand-in server copied under a name no other process has.
class RealProcessList : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/MyWebServer.exe");
        if (!QFileInfo::exists(built)) GTEST_SKIP() << "stand-in servers not built";
        name_ = QStringLiteral("CvProbe%1.exe").arg(QCoreApplication::applicationPid());
        copy_ = dir_.path() + '/' + name_;
        ASSERT_TRUE(QFile::copy(built, copy_));
    }
    // The copy lives in the temporary folder and goes when the fixture does.
    QTemporaryDir dir_;
    QString name_, copy_;
};

TEST_F(RealProcessList, SeesAProgramOnlyWhileItRuns)
{
    EXPECT_FALSE(uIsProcessRunning(name_));
    {
        // The inner scope ends the program before the final check; waitFor retries because a new
        // process may not be listed at once.
        testing_support::RunningProgram server(copy_);
        ASSERT_TRUE(server.started());
        EXPECT_TRUE(testing_support::waitFor([&] { return uIsProcessRunning(name_); }));
        EXPECT_TRUE(uIsProcessRunning(name_.toLower()));
        EXPECT_TRUE(uIsProcessRunning(QStringLiteral("C:\\soft\\") + name_));
        // mid(2) drops "Cv", leaving the tail of the real name, which must not match.
        EXPECT_FALSE(uIsProcessRunning(name_.mid(2)));  // a part of its name is not it

        bool listed = false;
        const auto running = plat::runningProcesses();
        ASSERT_TRUE(running);
        // The entry for the server's pid must give the bare file name and the canonical path of
        // the copy, not the path it was started by.
        for (const plat::RunningProcess& p : *running)
            if (p.pid == server.pid()) listed = p.name == name_ && p.exePath == QFileInfo(copy_).canonicalFilePath();
        EXPECT_TRUE(listed);
    }
    EXPECT_FALSE(uIsProcessRunning(name_));
}

TEST_F(RealProcessList, AProgramThatHasEndedButIsNotYetCollectedNoLongerRuns)
{
    // Started by hand, so that nothing collects it behind the test's back.
    const QByteArray program = QFile::encodeName(copy_);
    // Started by fork and exec so that nothing but this test reaps the child.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(program.constData(), program.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    EXPECT_TRUE(testing_support::waitFor([&] { return uIsProcessRunning(name_); }));
    ::kill(pid, SIGKILL);
    siginfo_t info{};
    // WNOWAIT waits for the end but leaves the child unreaped, so /proc still lists it; the lookup
    // must still say it does not run.
    ASSERT_EQ(::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);  // ended, still listed in /proc
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    EXPECT_FALSE(uIsProcessRunning(name_));
    ::waitpid(pid, nullptr, 0);
}

// Every listed process has a non-empty name without a slash, and this test binary is listed under
// its own file name.
TEST(ProcessList, NamesEveryListedProcessAndIncludesThisOne)
{
    const auto all = plat::runningProcesses();
    ASSERT_TRUE(all);
    bool self = false;
    for (const plat::RunningProcess& p : *all) {
        EXPECT_FALSE(p.name.isEmpty());
        EXPECT_FALSE(p.name.contains('/'));
        if (p.pid == QCoreApplication::applicationPid())
            self = p.name == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
    EXPECT_TRUE(self);
}

// A process list that cannot be read (a system that hides the processes
// of others, or all of them) is no list in which nothing runs: what runs is
// unknown, an open-file scan counts as held, and a server whose folder goes
// next is stopped all the same.
class UnreadableProcessList : public ::testing::Test {
protected:
    // Points the process scan at a folder that does not exist, making every process and open-file
    // lookup unreadable; TearDown puts the old root back even when a check fails.
    void SetUp() override
    {
        old_ = plat::procscan::detail::procRoot();
        plat::procscan::detail::procRoot() = QFile::encodeName(dir_.path() + QStringLiteral("/no-proc")).toStdString();
    }
    void TearDown() override { plat::procscan::detail::procRoot() = old_; }
    QTemporaryDir dir_;
    std::string old_;
    testing_support::TestHooks hooks_;
};

TEST_F(UnreadableProcessList, IsUnknownAndNeverTakenForNothingRunningOrNothingOpen)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(common::processRunningState(self), common::Running::Unknown);
    EXPECT_FALSE(plat::runningProcesses().has_value()) << "not an empty list: nothing is known";
    // uIsProcessRunning turns Unknown into false, so a caller that must tell the two apart asks
    // processRunningState instead.
    EXPECT_FALSE(uIsProcessRunning(self)) << "the routine itself answers false on any error";

    const QString folder = dir_.path() + QStringLiteral("/work");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    // An unknown open-file state is reported as Unknown, and hostPathHeldOpen counts it as held.
    EXPECT_EQ(plat::hostPathOpenState(folder), plat::OpenState::Unknown);
    EXPECT_TRUE(plat::hostPathHeldOpen(folder));
    {
        // While an OpenFilesReading object is alive, the answer for the sub-folder is still
        // Unknown.
        const plat::OpenFilesReading series;
        EXPECT_EQ(plat::hostPathOpenState(folder + QStringLiteral("/sub")), plat::OpenState::Unknown);
    }
    // A guard that would delete the folder next does not let it go, and
    // says why it cannot tell.
    const common::ProbeOutcome probe = common::probePath(folder, dir_.path() + QStringLiteral("/probe"), true);
    // The probe is left Unchecked, flagged as maybe in use, with kOpenFilesUnknown as its reason,
    // and the folder it guards is not removed.
    EXPECT_EQ(probe.result, common::ProbeOutcome::Unchecked);
    EXPECT_TRUE(probe.mayBeInUse);
    EXPECT_EQ(probe.reason, common::msg::kOpenFilesUnknown);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/sub")));

    // Restoring the root mid-test shows that the Unknown answers came from the unreadable root
    // alone.
    plat::procscan::detail::procRoot() = old_;
    EXPECT_EQ(common::processRunningState(self), common::Running::Yes);
    EXPECT_EQ(plat::hostPathOpenState(folder), plat::OpenState::Free);
}

// A guard list, of a step that deletes next or of a window being closed,
// refuses with the true cause (the open files could not be read), never
// with "close the files", and leaves the folder where it was.
TEST_F(UnreadableProcessList, AGuardListRefusesNamingTheUnreadableListAsTheCause)
{
    const QString folder = dir_.path() + QStringLiteral("/work");
    ASSERT_TRUE(QDir().mkpath(folder));
    const common::GuardList guards{common::GuardEntry::probe(folder, dir_.path() + QStringLiteral("/probe"), true,
                                                             common::msg::kCloseOpenFiles)};
    // Both modes refuse: even GoOn does not let a folder pass whose open files cannot be read.
    for (const common::UncheckedProbe mode : {common::UncheckedProbe::Refuse, common::UncheckedProbe::GoOn}) {
        SCOPED_TRACE(int(mode));
        testing_support::ScriptedMessageBoxes boxes;
        // The single expected box must carry the unreadable-list message, not the kCloseOpenFiles
        // text the guard was built with.
        boxes.expectOk(common::probeFailedMessage(folder, common::msg::kOpenFilesUnknown));
        const plat::Result<common::ProbedPaths> free = common::uCheckFoldersFree(guards, nullptr, mode);
        EXPECT_FALSE(free);
        EXPECT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(free.error(), common::probeFailedMessage(folder, common::msg::kOpenFilesUnknown));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // The probe path is never created, since the check stops before it.
        EXPECT_FALSE(QFileInfo::exists(dir_.path() + QStringLiteral("/probe")));
    }
}

TEST_F(UnreadableProcessList, AServerThatMayRunIsStoppedBeforeItsFolderGoes)
{
    QStringList started;
    // Records the file name of each program asked to start and returns 0 instead of starting it.
    hooks_.starts([&](const QString& program, const QStringList&, plat::WindowStyle) {
        started << QFileInfo(program).fileName();
        return qint64(0);
    });
    const common::ToolSet tools{{common::kFtpServerProcess, QStringLiteral("\\tools\\") + common::kFtpKillTool}};
    // With the list flagged unreadable, the server may still run, so its kill tool is started
    // once, yet stopServerAndWait cannot report Ended.
    common::setProcessListUnreadableForTests(true);
    EXPECT_NE(common::stopServerAndWait(tools, common::kFtpServerProcess, nullptr), common::WaitResult::Ended);
    common::setProcessListUnreadableForTests(false);
    EXPECT_EQ(started, QStringList{common::kFtpKillTool});
    // Once the hook reports an empty list the server is known not to run, so Ended comes back
    // without a second start.
    hooks_.processes([] { return QStringList(); });
    EXPECT_EQ(common::stopServerAndWait(tools, common::kFtpServerProcess, nullptr), common::WaitResult::Ended);
    EXPECT_EQ(started.size(), 1) << "a server known not to run needs no kill tool";
}

}  // namespace
