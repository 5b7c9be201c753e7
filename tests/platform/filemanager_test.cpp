// File-manager windows on a folder: the folders real file managers watch,
// the titles they give their windows, the windows found by the window
// manager's client list or, without one, in the X tree.
#include "platform/filemanager.h"
#include "process_support.h"
#include "test_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TitleCase {
    const char* what;
    const char* windowClass;
    const char* title;
    const char* folder;
    bool shows;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.what; }

class FileManagerTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(FileManagerTitle, ShowsTheFolderByItsBareNameOrWithItsOwnSuffix)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(plat::fileManagerTitleShows({QString::fromUtf8(c.windowClass).toLower(), QString::fromUtf8(c.windowClass)},
                                          QString::fromUtf8(c.title), QString::fromUtf8(c.folder)),
              c.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileManagerTitle,
    ::testing::Values(TitleCase{"bare name", "Nautilus", "WWW", "WWW", true},
                      TitleCase{"case aside", "Caja", "ksdoc", "KSDOC", true},
                      TitleCase{"Thunar", "Thunar", "WWW - Thunar", "WWW", true},
                      TitleCase{"Thunar in small letters", "Thunar", "www - thunar", "WWW", true},
                      TitleCase{"Dolphin", "Dolphin", "WWW \u2014 Dolphin", "WWW", true},
                      TitleCase{"Chinese name", "Thunar", "实训素材 - Thunar", "实训素材", true},
                      TitleCase{"another file manager's suffix", "Nautilus", "WWW - Thunar", "WWW", false},
                      TitleCase{"a longer name", "Thunar", "WWW2 - Thunar", "WWW", false},
                      TitleCase{"name inside another", "Thunar", "MyWWW - Thunar", "WWW", false},
                      TitleCase{"full path", "Dolphin", "/home/s/WWW \u2014 Dolphin", "WWW", false},
                      TitleCase{"suffix alone", "Thunar", " - Thunar", "", false},
                      TitleCase{"not a file manager", "XTerm", "WWW", "WWW", false},
                      TitleCase{"editor with the suffix", "Mousepad", "WWW - Thunar", "WWW", false}));

// Real Thunar on a folder "WWW" of a private X display.
class RealThunar : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
        if (!testing_support::FileManagerWindow::available()) GTEST_SKIP() << "thunar not installed";
        if (GetParam() && !testing_support::WindowManager::available()) GTEST_SKIP() << "openbox not installed";
        ASSERT_TRUE(dir_.isValid());
        for (const char* f : {"WWW", "WWW2"}) ASSERT_TRUE(QDir(dir_.path()).mkpath(QString::fromUtf8(f)));
    }
    QTemporaryDir dir_;
};

TEST_P(RealThunar, ItsWindowOnTheFolderIsFoundUntilItCloses)
{
    testing_support::XvfbDisplay x;
    ASSERT_TRUE(x.running());
    std::unique_ptr<testing_support::WindowManager> wm;
    if (GetParam()) {
        wm = std::make_unique<testing_support::WindowManager>(x.name());
        ASSERT_TRUE(wm->running());
    }
    EXPECT_FALSE(plat::fileManagerWindowTitled(QStringLiteral("WWW")));
    testing_support::FileManagerWindow thunar(x.name(), dir_.path() + QStringLiteral("/WWW"));
    ASSERT_TRUE(thunar.started());
    ASSERT_TRUE(testing_support::waitFor([] { return plat::fileManagerWindowTitled(QStringLiteral("WWW")); },
                                         testing_support::kDesktopProgramStartMs))
        << thunar.report().toStdString() << "\nwindows:\n" << testing_support::describeWindows(x.name()).toStdString();
    EXPECT_TRUE(plat::fileManagerWindowTitled(QStringLiteral("www")));
    EXPECT_FALSE(plat::fileManagerWindowTitled(QStringLiteral("WW")));
    EXPECT_FALSE(plat::fileManagerWindowTitled(QStringLiteral("WWW2")));
    if (GetParam()) {
        // A window manager that keeps no client list: the window is found
        // inside its frame.
        testing_support::removeClientList(x.name());
        EXPECT_TRUE(plat::fileManagerWindowTitled(QStringLiteral("WWW")));
    }
    thunar.close();
    EXPECT_TRUE(testing_support::waitFor([] { return !plat::fileManagerWindowTitled(QStringLiteral("WWW")); }));
}

// A desktop with several windows under a window manager: the classes of all
// of them are asked for at once, and each answer must stay with its window.
TEST(FileManagerWindows, AmongManyWindowsEachIsJudgedByItsOwnClassAndTitle)
{
    if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
    if (!testing_support::WindowManager::available()) GTEST_SKIP() << "openbox not installed";
    testing_support::XvfbDisplay x;
    ASSERT_TRUE(x.running());
    testing_support::WindowManager wm(x.name());
    ASSERT_TRUE(wm.running());
    testing_support::TestHooks hooks;
    hooks.display(x.name().toUtf8());
    using P = testing_support::ClassedWindow::ClassProperty;
    const struct {
        const char* windowClass;
        const char* title;
        P property;
    } windows[] = {
        {"XTerm", "KSDOC", P::NameAndClass},
        {"Thunar", "WWW", P::NameOnly},  // a file manager by its name alone
        {"Thunar", "实训素材 - Thunar", P::NameAndClass},
        {"Mousepad", "KSPPT - Thunar", P::NameAndClass},
        {"Nautilus", "KSXLS", P::NameAndClass},
    };
    std::vector<std::unique_ptr<testing_support::ClassedWindow>> shown;
    for (const auto& w : windows) {
        shown.push_back(std::make_unique<testing_support::ClassedWindow>(x.name(), w.windowClass,
                                                                         QString::fromUtf8(w.title), w.property));
        ASSERT_TRUE(shown.back()->ok());
    }
    // The window manager lists its clients once it has taken them on.
    ASSERT_TRUE(testing_support::waitFor([] { return plat::fileManagerWindowTitled(QStringLiteral("KSXLS")); }));
    const struct {
        const char* folder;
        bool shown;
    } cases[] = {{"KSDOC", false}, {"WWW", true},   {"实训素材", true},
                 {"KSPPT", false}, {"KSXLS", true}, {"KSWIN", false}};
    const plat::FileManagerWindowChecks series;
    for (const auto& c : cases)
        EXPECT_EQ(plat::fileManagerWindowTitled(QString::fromUtf8(c.folder)), c.shown) << c.folder;
    // Several folders on one reading: the first shown, in the folders'
    // order. These windows tell no process: their titles decide, for the
    // folders that exist.
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    const auto folder = [&](const char* name, QStringList titles = {}) {
        const QString path = folders.path() + '/' + QString::fromUtf8(name);
        if (titles.isEmpty()) titles << QString::fromUtf8(name);
        return plat::FolderToFind{path, titles};
    };
    for (const char* name : {"KSDOC", "KSXLS", "WWW", "实训素材"})
        ASSERT_TRUE(QDir(folders.path()).mkpath(QString::fromUtf8(name)));
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({folder("KSDOC"), folder("KSXLS"), folder("WWW")}), 1);
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf(
                  {folder("KSDOC", {QStringLiteral("KSDOC"), QStringLiteral("实训素材")}), folder("KSXLS")}),
              0)
        << "any of a folder's titles";
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({folder("KSDOC"), folder("KSPPT"), folder("KSWIN")}), -1);
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({folder("KSPPT", {QStringLiteral("KSXLS")}), folder("WWW")}), 1)
        << "a folder that does not exist is shown by no window";
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({}), -1);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, RealThunar, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Openbox" : "BareX"; });

}  // namespace

namespace {

// The window checks of one guard list share one connection to the display,
// opened at the first check; each check still reads the windows afresh.
TEST(FileManagerWindowChecks, OneConnectionServesEveryCheckOfTheSeries)
{
    if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
    testing_support::XvfbDisplay x;
    ASSERT_TRUE(x.running());
    testing_support::ClassedWindow www(x.name(), "Thunar", QStringLiteral("WWW - Thunar"));
    ASSERT_TRUE(www.ok());
    testing_support::TestHooks hooks;
    {
        const plat::FileManagerWindowChecks checks;
        EXPECT_TRUE(plat::fileManagerWindowTitled(QStringLiteral("WWW")));
        // No new connection could be made now: the checks go on through
        // the one they have.
        hooks.display(":9999");
        EXPECT_TRUE(plat::fileManagerWindowTitled(QStringLiteral("WWW")));
        EXPECT_FALSE(plat::fileManagerWindowTitled(QStringLiteral("KSDOC")));
        {
            const plat::FileManagerWindowChecks nested;
            EXPECT_TRUE(plat::fileManagerWindowTitled(QStringLiteral("www")));
        }
        // A window that appears meanwhile is seen by the next check.
        testing_support::ClassedWindow ksdoc(x.name(), "Nautilus", QStringLiteral("KSDOC"));
        ASSERT_TRUE(ksdoc.ok());
        EXPECT_TRUE(plat::fileManagerWindowTitled(QStringLiteral("KSDOC")));
    }
    // Without a series each check connects by itself.
    EXPECT_FALSE(plat::fileManagerWindowTitled(QStringLiteral("WWW")));
    hooks.display(x.name().toUtf8());
    EXPECT_TRUE(plat::fileManagerWindowTitled(QStringLiteral("WWW")));
}

}  // namespace

namespace {

std::optional<plat::FileId> fileIdOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return plat::FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

bool watches(qint64 pid, const QString& folder)
{
    const std::optional<plat::FileId> id = fileIdOf(folder);
    const std::optional<std::vector<plat::FileId>> watched = plat::inotifyWatchesOf(pid);
    return id && watched && std::find(watched->begin(), watched->end(), *id) != watched->end();
}

// The kernel names a watched folder's device in its own encoding, which
// differs from stat()'s: a folder on a memory file system (major 0) and one
// on a disk (a major of its own) are both known by what stat() says of them.
TEST(InotifyWatches, NameEachWatchedFolderAsStatDoes)
{
    QStringList places{QDir::tempPath(), QCoreApplication::applicationDirPath()};
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir() && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        places << QStringLiteral("/dev/shm");
    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    const int fd = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (const QString& place : places) {
        folders.push_back(std::make_unique<QTemporaryDir>(place + QStringLiteral("/watched-XXXXXX")));
        ASSERT_TRUE(folders.back()->isValid()) << place.toStdString();
        ASSERT_GE(::inotify_add_watch(fd, QFile::encodeName(folders.back()->path()).constData(), IN_CREATE), 0);
    }
    for (const auto& folder : folders) EXPECT_TRUE(watches(::getpid(), folder->path())) << folder->path().toStdString();
    ::close(fd);
    for (const auto& folder : folders)
        EXPECT_FALSE(watches(::getpid(), folder->path())) << folder->path().toStdString();
}

TEST(InotifyWatches, AProcessThatWatchesNothingOrIsGone)
{
    testing_support::RunningProgram sleeper(QStandardPaths::findExecutable(QStringLiteral("sleep")),
                                            {QStringLiteral("600")});
    ASSERT_TRUE(sleeper.started());
    const std::optional<std::vector<plat::FileId>> none = plat::inotifyWatchesOf(sleeper.pid());
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    const qint64 gone = sleeper.pid();
    sleeper.stop();
    EXPECT_FALSE(plat::inotifyWatchesOf(gone).has_value());
    EXPECT_FALSE(plat::inotifyWatchesOf(0).has_value());
}

using Program = testing_support::FileManagerWindow::Program;

// Real Thunar and PCManFM under a window manager on a private X display: a
// window counts for the folders it shows and those they lie in, whatever its
// title says. The guarded folder "KSWIN" of a drive, a folder of the
// student's bearing the same name, and the drive itself.
class RealFileManager : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override
    {
        if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
        if (!testing_support::WindowManager::available()) GTEST_SKIP() << "openbox not installed";
        if (!testing_support::FileManagerWindow::available(GetParam())) GTEST_SKIP() << "file manager not installed";
        ASSERT_TRUE(dir_.isValid());
        for (const QString& f : {drive(), kswin() + QStringLiteral("/01/深处"), own()}) ASSERT_TRUE(QDir().mkpath(f));
        x_ = std::make_unique<testing_support::XvfbDisplay>();
        ASSERT_TRUE(x_->running());
        wm_ = std::make_unique<testing_support::WindowManager>(x_->name());
        ASSERT_TRUE(wm_->running());
    }
    QString drive() const { return dir_.path() + QStringLiteral("/D"); }
    QString kswin() const { return drive() + QStringLiteral("/KSWIN"); }
    QString own() const { return dir_.path() + QStringLiteral("/home/桌面/KSWIN"); }
    // The first of the drive's folder, then KSWIN, that a window shows.
    int shown() const
    {
        return plat::fileManagerWindowShowsFirstOf({plat::FolderToFind{kswin(), {QStringLiteral("KSWIN")}},
                                                    plat::FolderToFind{drive(), {QStringLiteral("D")}}});
    }
    int kswinShown() const
    {
        return plat::fileManagerWindowShowsFirstOf({plat::FolderToFind{kswin(), {QStringLiteral("KSWIN")}}});
    }
    // Waits until the file manager watches the folder.
    ::testing::AssertionResult showing(testing_support::FileManagerWindow& fm, const QString& folder)
    {
        if (testing_support::waitFor([&] { return watches(fm.pid(), folder); },
                                     testing_support::kDesktopProgramStartMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << folder.toStdString() << " not watched: " << fm.report().toStdString() << "\nwindows:\n"
               << testing_support::describeWindows(x_->name()).toStdString();
    }
    QTemporaryDir dir_;
    std::unique_ptr<testing_support::XvfbDisplay> x_;
    std::unique_ptr<testing_support::WindowManager> wm_;
};

TEST_P(RealFileManager, AWindowOnTheDriveOrOnAFolderOfTheSameNameElsewhereDoesNotShowIt)
{
    testing_support::FileManagerWindow fm(x_->name(), drive(), GetParam());
    ASSERT_TRUE(fm.started());
    ASSERT_TRUE(showing(fm, drive()));
    EXPECT_EQ(shown(), 1) << "the drive itself is shown";
    EXPECT_EQ(kswinShown(), -1);
    // The student's own folder "KSWIN", in a window of the same process.
    if (GetParam() == Program::PCManFM) {
        ASSERT_TRUE(fm.openTab(own()));
    } else {
        fm.close();
        testing_support::FileManagerWindow again(x_->name(), own(), GetParam());
        ASSERT_TRUE(again.started());
        ASSERT_TRUE(showing(again, own()));
        ASSERT_TRUE(testing_support::waitFor([] { return plat::fileManagerWindowTitled(QStringLiteral("KSWIN")); },
                                             testing_support::kDesktopProgramStartMs));
        EXPECT_EQ(kswinShown(), -1) << "titled KSWIN, but shows another folder";
        return;
    }
    ASSERT_TRUE(showing(fm, own()));
    ASSERT_TRUE(testing_support::waitFor([] { return plat::fileManagerWindowTitled(QStringLiteral("KSWIN")); },
                                         testing_support::kDesktopProgramStartMs));
    EXPECT_EQ(kswinShown(), -1) << "titled KSWIN, but shows another folder";
}

TEST_P(RealFileManager, AWindowOrATabBehindOnAFolderInsideShowsIt)
{
    testing_support::FileManagerWindow fm(x_->name(), kswin() + QStringLiteral("/01"), GetParam());
    ASSERT_TRUE(fm.started());
    ASSERT_TRUE(showing(fm, kswin() + QStringLiteral("/01")));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(plat::fileManagerWindowTitled(QStringLiteral("KSWIN")));
    if (GetParam() != Program::PCManFM) return;
    // A tab on KSWIN itself, then one in front of it on the student's own
    // folder: the window's title is no longer that of either KSWIN folder.
    fm.close();
    testing_support::FileManagerWindow tabs(x_->name(), kswin(), GetParam());
    ASSERT_TRUE(tabs.started());
    ASSERT_TRUE(showing(tabs, kswin()));
    ASSERT_TRUE(tabs.openTab(QFileInfo(own()).path()));
    ASSERT_TRUE(testing_support::waitFor([] { return plat::fileManagerWindowTitled(QStringLiteral("桌面")); },
                                         testing_support::kDesktopProgramStartMs));
    EXPECT_FALSE(plat::fileManagerWindowTitled(QStringLiteral("KSWIN")));
    EXPECT_EQ(kswinShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, RealFileManager, ::testing::Values(Program::Thunar, Program::PCManFM),
                         [](const auto& info) { return info.param == Program::Thunar ? "Thunar" : "PCManFM"; });

}  // namespace
