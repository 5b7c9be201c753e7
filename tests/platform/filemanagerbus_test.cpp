// File managers that say on the session bus what their windows show
// (Nautilus, Dolphin): asked, on a private session bus, of a stand-in that
// answers with their interfaces (tests/fakefm), whose windows are on a
// private X display. A window whose process answered is judged by the
// answer alone; one whose process did not answer (no bus, no name of its
// own, a call not answered in time, a name gone) or was not asked (too many
// folders to ask Dolphin about) as without a bus: by its watches, else its
// title.
#include "platform/filemanager.h"
#include "process_support.h"
#include "test_hooks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace filemanagerbus_test {
namespace {

// An environment variable set for a test and given back at its end.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A socket that takes connections and never answers one (none is even
// accepted), until destroyed.
class MuteSocket {
public:
    explicit MuteSocket(const QString& path) : path_(QFile::encodeName(path))
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || path_.size() >= qsizetype(sizeof address.sun_path)) return;
        std::memcpy(address.sun_path, path_.constData(), size_t(path_.size()));
        listening_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 8) == 0;
    }
    ~MuteSocket()
    {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(path_.constData());
    }
    MuteSocket(const MuteSocket&) = delete;
    MuteSocket& operator=(const MuteSocket&) = delete;
    bool listening() const { return listening_; }

private:
    QByteArray path_;
    int fd_ = -1;
    bool listening_ = false;
};

// A private session bus of the test's own (its own configuration: no
// service is started on demand), until destroyed.
class PrivateSessionBus {
public:
    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }
    PrivateSessionBus()
    {
        if (!available() || !dir_.isValid()) return;
        QFile config(dir_.filePath(QStringLiteral("session.conf")));
        if (!config.open(QIODevice::WriteOnly)) return;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig>\n  <type>session</type>\n  <listen>unix:tmpdir=" +
                     QFile::encodeName(dir_.path()) +
                     "</listen>\n  <auth>EXTERNAL</auth>\n"
                     "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                     "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n");
        config.close();
        p_.setProgram(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")));
        p_.setArguments({QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                         QStringLiteral("--print-address=1")});
        p_.setStandardErrorFile(QProcess::nullDevice());
        p_.start();
        if (!p_.waitForStarted(testing_support::kProgramStartMs)) return;
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.contains('\n') && t.elapsed() < testing_support::kProgramStartMs &&
               p_.state() == QProcess::Running) {
            p_.waitForReadyRead(500);
            out += p_.readAllStandardOutput();
        }
        address_ = QString::fromUtf8(out.trimmed());
    }
    ~PrivateSessionBus() { stop(); }
    void stop()
    {
        if (p_.state() == QProcess::NotRunning) return;
        p_.terminate();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
    QString address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess p_;
    QString address_;
};

// The stand-in Nautilus or Dolphin (tests/fakefm), on a display and a bus.
class FakeFileManager {
public:
    enum class Kind { Nautilus, Dolphin };
    enum class Name { Owned, None };
    static QString program() { return QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-test-fakefm"); }
    FakeFileManager(Kind kind, const QString& display, const QString& bus, Name name = Name::Owned,
                    const QByteArray& windowClass = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::SeparateChannels);
        p_.setStandardErrorFile(QProcess::nullDevice());
        QStringList args{kind == Kind::Nautilus ? QStringLiteral("nautilus") : QStringLiteral("dolphin")};
        if (name == Name::None) args << QStringLiteral("--no-name");
        if (!windowClass.isEmpty()) args << QStringLiteral("--class") << QString::fromUtf8(windowClass);
        p_.start(program(), args);
        ready_ = p_.waitForStarted(testing_support::kProgramStartMs) && line() == "ready";
    }
    ~FakeFileManager()
    {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
    bool ready() const { return ready_; }
    qint64 pid() const { return p_.processId(); }
    // Carries out one command (see fakefilemanager.cpp); false when it did not.
    bool command(const QStringList& fields)
    {
        p_.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
        return line() == "ok";
    }
    bool window(int n, const QString& title, const QStringList& shows)
    {
        return command(QStringList{QStringLiteral("window"), QString::number(n), title} + shows);
    }
    // The calls it has had so far; -1 when it did not say.
    int calls()
    {
        p_.write("calls\n");
        const QByteArray said = line();
        if (!said.startsWith("calls ") || line() != "ok") return -1;
        return said.mid(6).toInt();
    }

private:
    QByteArray line()
    {
        QElapsedTimer t;
        t.start();
        while (!p_.canReadLine() && t.elapsed() < testing_support::kProgramStartMs && p_.state() == QProcess::Running)
            p_.waitForReadyRead(100);
        return p_.readLine().trimmed();
    }

    QProcess p_;
    bool ready_ = false;
};

using Kind = FakeFileManager::Kind;

// A URI as Nautilus gives a location: file://, percent-encoded.
QString uri(const QString& hostPath) { return QUrl::fromLocalFile(hostPath).toString(QUrl::FullyEncoded); }

// The guarded folder D/KSWIN (with 01/深处 inside), the student's D/我的文件
// and D/实训素材, and a folder of the student's elsewhere named KSWIN; a
// private X display without a window manager and a private session bus.
class FileManagerOnTheBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
        if (!PrivateSessionBus::available()) GTEST_SKIP() << "dbus-daemon not installed";
        ASSERT_TRUE(QFileInfo(FakeFileManager::program()).isExecutable()) << FakeFileManager::program().toStdString();
        ASSERT_TRUE(dir_.isValid());
        for (const QString& f : {kswin() + QStringLiteral("/01/深处"), mine(), material(), own()})
            ASSERT_TRUE(QDir().mkpath(f));
        x_ = std::make_unique<testing_support::XvfbDisplay>();
        ASSERT_TRUE(x_->running());
        bus_ = std::make_unique<PrivateSessionBus>();
        ASSERT_FALSE(bus_->address().isEmpty());
        address_ = std::make_unique<EnvironmentVariable>("DBUS_SESSION_BUS_ADDRESS", bus_->address().toUtf8());
    }
    void TearDown() override
    {
        address_.reset();
        bus_.reset();
        x_.reset();
    }
    std::unique_ptr<FakeFileManager> start(Kind kind, FakeFileManager::Name name = FakeFileManager::Name::Owned,
                                           const QByteArray& windowClass = {})
    {
        auto fm = std::make_unique<FakeFileManager>(kind, x_->name(), bus_->address(), name, windowClass);
        return fm->ready() ? std::move(fm) : nullptr;
    }
    QString drive() const { return dir_.path() + QStringLiteral("/D"); }
    QString kswin() const { return drive() + QStringLiteral("/KSWIN"); }
    QString mine() const { return drive() + QStringLiteral("/我的文件"); }
    QString material() const { return drive() + QStringLiteral("/实训素材"); }
    QString own() const { return dir_.path() + QStringLiteral("/home/桌面/KSWIN"); }
    static plat::FolderToFind guarded(const QString& host)
    {
        return plat::FolderToFind{host, {QFileInfo(host).fileName()}};
    }
    bool kswinShown() const { return plat::fileManagerWindowShowsFirstOf({guarded(kswin())}) == 0; }
    bool shown(const QString& host) const { return plat::fileManagerWindowShowsFirstOf({guarded(host)}) == 0; }

    QTemporaryDir dir_;
    std::unique_ptr<testing_support::XvfbDisplay> x_;
    std::unique_ptr<PrivateSessionBus> bus_;
    std::unique_ptr<EnvironmentVariable> address_;
};

TEST_F(FileManagerOnTheBus, NautilusIsJudgedByItsTabsWhateverItsTitleAndWatches)
{
    const std::unique_ptr<FakeFileManager> fm = start(Kind::Nautilus);
    ASSERT_TRUE(fm);
    // A tab behind the front one on a folder inside KSWIN.
    ASSERT_TRUE(fm->window(1, QStringLiteral("我的文件"), {uri(mine()), uri(kswin() + QStringLiteral("/01/深处"))}));
    EXPECT_TRUE(kswinShown());
    EXPECT_TRUE(shown(mine()));
    EXPECT_FALSE(shown(material()));
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({guarded(material()), guarded(kswin()), guarded(mine())}), 1);
    // Titled KSWIN and watching it, but no tab on it; locations that are no
    // folder of this machine, and the drive with a slash at its end.
    ASSERT_TRUE(fm->command({QStringLiteral("watch"), kswin()}));
    ASSERT_TRUE(fm->window(1, QStringLiteral("KSWIN"), {uri(own()), QStringLiteral("trash:///"),
                                                        QStringLiteral("x-nautilus-search://0/")}));
    ASSERT_TRUE(fm->window(2, QStringLiteral("D"), {uri(drive()) + QLatin1Char('/')}));
    EXPECT_FALSE(kswinShown());
    EXPECT_TRUE(shown(drive()));
    // The tab on the drive goes to KSWIN itself.
    ASSERT_TRUE(fm->window(2, QStringLiteral("D"), {uri(drive()), uri(kswin())}));
    EXPECT_TRUE(kswinShown());
    ASSERT_TRUE(fm->command({QStringLiteral("close"), QStringLiteral("2")}));
    EXPECT_FALSE(kswinShown());
}

// The answer of the process that owns Nautilus's name is that process's:
// a window of another process, of Nautilus's class or another file
// manager's, is judged as without a bus.
TEST_F(FileManagerOnTheBus, AnAnswerCountsOnlyForTheWindowsOfTheProcessThatGaveIt)
{
    const std::unique_ptr<FakeFileManager> fm = start(Kind::Nautilus);
    ASSERT_TRUE(fm);
    ASSERT_TRUE(fm->window(1, QStringLiteral("我的文件"), {uri(mine())}));
    EXPECT_FALSE(kswinShown());
    {
        // A Nautilus of its own without the name, titled KSWIN: its title
        // decides.
        const std::unique_ptr<FakeFileManager> other = start(Kind::Nautilus, FakeFileManager::Name::None);
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->window(1, QStringLiteral("KSWIN"), {uri(mine())}));
        EXPECT_TRUE(kswinShown());
    }
    EXPECT_FALSE(kswinShown());
    testing_support::ClassedWindow thunar(x_->name(), "Thunar", QStringLiteral("KSWIN - Thunar"));
    ASSERT_TRUE(thunar.ok());
    EXPECT_TRUE(kswinShown());
}

TEST_F(FileManagerOnTheBus, DolphinIsAskedAboutTheFolderAndEveryFolderInsideInEachWindow)
{
    const std::unique_ptr<FakeFileManager> fm = start(Kind::Dolphin);
    ASSERT_TRUE(fm);
    // The second view of a split window inside KSWIN; a path typed into
    // Dolphin keeps its slash.
    ASSERT_TRUE(fm->window(1, QStringLiteral("我的文件 — Dolphin"),
                           {mine() + QLatin1Char('/'), kswin() + QStringLiteral("/01/深处")}));
    ASSERT_TRUE(fm->window(2, QStringLiteral("KSWIN — Dolphin"), {own()}));
    EXPECT_TRUE(kswinShown());
    EXPECT_TRUE(shown(mine()));
    EXPECT_FALSE(shown(material()));
    // Gone elsewhere: Dolphin's watches stay on what it showed for minutes,
    // its answer does not.
    ASSERT_TRUE(fm->command({QStringLiteral("watch"), kswin()}));
    ASSERT_TRUE(fm->command({QStringLiteral("watch"), kswin() + QStringLiteral("/01")}));
    ASSERT_TRUE(fm->window(1, QStringLiteral("我的文件 — Dolphin"), {mine()}));
    EXPECT_FALSE(kswinShown());
    // KSWIN itself, given as a URL with a slash at its end, in a third
    // window.
    ASSERT_TRUE(fm->window(3, QStringLiteral("KSWIN — Dolphin"), {uri(kswin()) + QLatin1Char('/')}));
    EXPECT_TRUE(kswinShown());
    ASSERT_TRUE(fm->command({QStringLiteral("close"), QStringLiteral("3")}));
    EXPECT_FALSE(kswinShown());
}

// A call not answered in time is no answer: the windows of that process are
// judged as without a bus (here by its watches on a folder inside KSWIN),
// and the check ends. In a series of checks the process is not asked
// again.
class FileManagerThatDoesNotAnswer : public FileManagerOnTheBus, public ::testing::WithParamInterface<Kind> {};

TEST_P(FileManagerThatDoesNotAnswer, IsJudgedByItsWatchesAndNotAskedAgainInTheSeries)
{
    const std::unique_ptr<FakeFileManager> fm = start(GetParam());
    ASSERT_TRUE(fm);
    const QString title = GetParam() == Kind::Dolphin ? QStringLiteral("我的文件 — Dolphin") : QStringLiteral("我的文件");
    ASSERT_TRUE(fm->window(1, title, {uri(mine())}));
    ASSERT_TRUE(fm->command({QStringLiteral("watch"), kswin() + QStringLiteral("/01")}));
    EXPECT_FALSE(kswinShown());
    ASSERT_TRUE(fm->command({QStringLiteral("silent")}));
    EXPECT_TRUE(kswinShown()) << "unknown, never taken for \"not shown\"";
    {
        const plat::FileManagerWindowChecks series;
        EXPECT_TRUE(kswinShown());
        const int asked = fm->calls();
        ASSERT_GT(asked, 0);
        EXPECT_TRUE(kswinShown());
        EXPECT_FALSE(shown(mine())) << "its watches decide: it watches KSWIN\\01 alone";
        EXPECT_EQ(fm->calls(), asked) << "asked again in the same series";
    }
    EXPECT_TRUE(kswinShown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileManagerThatDoesNotAnswer, ::testing::Values(Kind::Nautilus, Kind::Dolphin),
                         [](const auto& info) { return info.param == Kind::Nautilus ? "Nautilus" : "Dolphin"; });

// A name that goes away, a bus that goes away, and no bus: the windows are
// judged as without a bus, here by their title (the stand-in watches
// nothing).
TEST_F(FileManagerOnTheBus, WithoutItsNameOrABusAWindowIsJudgedByItsTitle)
{
    for (const Kind kind : {Kind::Nautilus, Kind::Dolphin}) {
        SCOPED_TRACE(kind == Kind::Nautilus ? "Nautilus" : "Dolphin");
        const std::unique_ptr<FakeFileManager> fm = start(kind);
        ASSERT_TRUE(fm);
        ASSERT_TRUE(fm->window(1, kind == Kind::Nautilus ? QStringLiteral("KSWIN") : QStringLiteral("KSWIN — Dolphin"),
                               {uri(own())}));
        EXPECT_FALSE(kswinShown()) << "titled KSWIN, shows the student's own";
        {
            const EnvironmentVariable noBus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
            EXPECT_TRUE(kswinShown());
        }
        {
            const EnvironmentVariable noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
            const EnvironmentVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
            EXPECT_TRUE(kswinShown());
        }
        EXPECT_FALSE(kswinShown());
        ASSERT_TRUE(fm->command({QStringLiteral("release")}));
        EXPECT_TRUE(kswinShown());
    }
    const std::unique_ptr<FakeFileManager> fm = start(Kind::Dolphin);
    ASSERT_TRUE(fm);
    ASSERT_TRUE(fm->window(1, QStringLiteral("KSWIN — Dolphin"), {own()}));
    EXPECT_FALSE(kswinShown());
    bus_->stop();
    EXPECT_TRUE(kswinShown());
}

// Dolphin is asked about each guarded folder and every folder inside it, in
// both forms of a folder's address, in each of its windows. A check asks no
// Dolphin while a guarded folder holds 1000 folders or more, or 500 or more
// where its real path differs (each folder is asked about by both paths),
// and does not ask a Dolphin whose calls would pass 4000. With 我的文件 (no
// folder inside) guarded beside KSWIN, a window is asked
// (1 + (1 + inside) x paths) x 2 times. Either side of each bound: asked,
// the stand-in has isUrlOpen calls (thousands need not all be answered
// within the check's time on a loaded machine, so what decides is not
// looked at); not asked, it is only asked to name its windows, and they are
// judged by its watches (on KSWIN\01). With few folders again after one
// not asked, its answer decides (its views are on 我的文件). Each case has a
// Dolphin of its own, so that calls of a check that stopped waiting for them
// are not counted in the next.
TEST_F(FileManagerOnTheBus, DolphinIsAskedUpToEachBoundAndNotPastIt)
{
    const struct {
        const char* what;
        int inside;        // folders inside KSWIN, at any depth
        bool throughLink;  // KSWIN guarded by a path through a symbolic link
        int windows;       // of the Dolphin, each on 我的文件
        bool asked;
    } cases[] = {
        {"999 folders inside: 2002 calls", 999, false, 1, true},
        {"1000 folders inside", 1000, false, 1, false},
        {"499 folders inside, by two paths: 2002 calls", 499, true, 1, true},
        {"500 folders inside, by two paths", 500, true, 1, false},
        {"two windows, 998 folders inside: 4000 calls", 998, false, 2, true},
        {"two windows, 999 folders inside: 4004 calls", 999, false, 2, false},
    };
    // The real paths, so that only the link makes a second path.
    const QString mineReal = QFileInfo(mine()).canonicalFilePath();
    const QString kswinReal = QFileInfo(kswin()).canonicalFilePath();
    ASSERT_FALSE(mineReal.isEmpty());
    ASSERT_FALSE(kswinReal.isEmpty());
    const QString link = QFileInfo(dir_.path()).canonicalFilePath() + QStringLiteral("/KSWIN的链接");
    ASSERT_TRUE(QFile::link(kswinReal, link));
    std::unique_ptr<FakeFileManager> fm;
    QStringList added;  // beside 01 and 01/深处
    const auto holdInside = [&](int inside) {
        while (added.size() < inside - 2) {
            added << kswinReal + QStringLiteral("/%1").arg(added.size());
            ASSERT_TRUE(QDir().mkdir(added.last()));
        }
        while (added.size() > inside - 2) ASSERT_TRUE(QDir().rmdir(added.takeLast()));
    };
    const auto firstShown = [&](const QString& kswinGuarded) {
        return plat::fileManagerWindowShowsFirstOf({guarded(mineReal), guarded(kswinGuarded)});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(holdInside(c.inside));
        // A Dolphin of its own: calls of an earlier check it no longer waited
        // for may still be on their way to the one it asked.
        fm.reset();
        fm = start(Kind::Dolphin);
        ASSERT_TRUE(fm);
        ASSERT_TRUE(fm->command({QStringLiteral("watch"), kswinReal + QStringLiteral("/01")}));
        for (int n = 1; n <= c.windows; ++n) ASSERT_TRUE(fm->window(n, QStringLiteral("我的文件 — Dolphin"), {mineReal}));
        const int before = fm->calls();
        ASSERT_GE(before, 0);
        const int first = firstShown(c.throughLink ? link : kswinReal);
        const int calls = fm->calls() - before;
        if (c.asked) {
            EXPECT_GT(calls, 1) << "asked to name its windows alone";
        } else {
            EXPECT_EQ(calls, 1) << "asked about folders";
            EXPECT_EQ(first, 1) << "its watches: it watches KSWIN\\01 alone";
        }
    }
    ASSERT_NO_FATAL_FAILURE(holdInside(2));
    EXPECT_EQ(firstShown(kswinReal), 0) << "its answer: its views are on 我的文件";
}

// A bus that takes the connection and never speaks: the check does not wait
// for it (Qt's connect to it hangs for 25 s or more) and judges the windows
// as without a bus.
TEST_F(FileManagerOnTheBus, ABusThatNeverAnswersNeitherHoldsNorDecidesTheCheck)
{
    const std::unique_ptr<FakeFileManager> fm = start(Kind::Nautilus);
    ASSERT_TRUE(fm);
    ASSERT_TRUE(fm->window(1, QStringLiteral("KSWIN"), {uri(own())}));
    QTemporaryDir socketDir;
    ASSERT_TRUE(socketDir.isValid());
    {
        const MuteSocket mute(socketDir.filePath(QStringLiteral("bus")));
        ASSERT_TRUE(mute.listening());
        const EnvironmentVariable muteBus("DBUS_SESSION_BUS_ADDRESS",
                                          "unix:path=" + QFile::encodeName(socketDir.filePath(QStringLiteral("bus"))));
        QElapsedTimer check;
        check.start();
        EXPECT_TRUE(kswinShown());
        // A hang, not a speed: far above the check's own bound, far below
        // the connect's.
        EXPECT_LT(check.elapsed(), 15'000) << "the check waited for the bus's connect";
    }
    // The bus back, the check asks it again.
    EXPECT_TRUE(testing_support::waitFor([&] { return !kswinShown(); }, testing_support::kProgramStartMs));
}

}  // namespace
}  // namespace filemanagerbus_test

namespace filemanagerbus_test {
namespace {

// Nautilus, Nemo and Caja watch each tab's folder together with its parent,
// and the folders above the one in front; their folder trees watch only the
// nodes they have expanded. So a tab behind on D\实训素材, with every other
// folder of the drive watched as well, shows it; the same watches of
// Thunar, whose tree watches every folder it lists, are a tree's listing.
TEST_F(FileManagerOnTheBus, ATabBehindWithEveryFolderBesideItWatchedShowsItWhereNoTreeWatchesWhatItLists)
{
    const struct {
        const char* windowClass;
        bool shows;
    } cases[] = {{"Nemo", true}, {"Caja", true}, {"org.gnome.Nautilus", true}, {"Thunar", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        // Without a name of its own: judged by its watches.
        const std::unique_ptr<FakeFileManager> fm = start(Kind::Nautilus, FakeFileManager::Name::None, c.windowClass);
        ASSERT_TRUE(fm);
        ASSERT_TRUE(fm->window(1, QStringLiteral("我的文件"), {}));
        for (const QString& f : {drive(), material(), mine(), kswin()})
            ASSERT_TRUE(fm->command({QStringLiteral("watch"), f}));
        EXPECT_EQ(shown(material()), c.shows);
        EXPECT_TRUE(shown(mine())) << "the folder in front";
    }
}

}  // namespace
}  // namespace filemanagerbus_test
