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
#include <functional>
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
                      TitleCase{"editor with the suffix", "Mousepad", "WWW - Thunar", "WWW", false},
                      TitleCase{"Xfe's path", "Xfe", "Xfe - /srv/WWW", "WWW", true},
                      TitleCase{"Xfe's path for the superuser", "Xfe", "Xfe (root) - /srv/实训素材", "实训素材", true},
                      TitleCase{"Xfe's path to another folder", "Xfe", "Xfe - /srv/WWW/01", "WWW", false},
                      TitleCase{"Xfe without a path", "Xfe", "WWW", "WWW", false},
                      TitleCase{"ROX-Filer's path", "Rox", "/srv/WWW", "WWW", true},
                      TitleCase{"ROX-Filer in the home folder, with flags", "Rox", "~/WWW +SA", "WWW", true},
                      TitleCase{"ROX-Filer's long flags", "ROX-Filer", "/srv/WWW (Scanning, All)", "WWW", true},
                      TitleCase{"ROX-Filer's longer name", "Rox", "/srv/WWW2", "WWW", false},
                      TitleCase{"Worker's path", "Worker", "Worker - /srv/WWW", "WWW", true},
                      TitleCase{"Worker's path for the superuser", "Worker", "rootWorker - /srv/WWW", "WWW", true},
                      TitleCase{"Worker's path to another folder", "Worker", "Worker - /srv/WWW/01", "WWW", false},
                      TitleCase{"Xfe's title on Worker", "Worker", "Xfe - /srv/WWW", "WWW", false},
                      TitleCase{"Tux Commander's path", "Tuxcmd", "Tux Commander  [/srv/实训素材/]", "实训素材", true},
                      TitleCase{"Tux Commander's path to another folder", "Tuxcmd", "Tux Commander  [/srv/WWW/01/]",
                                "WWW", false},
                      TitleCase{"Tux Commander at the root", "Tuxcmd", "Tux Commander  [/]", "WWW", false},
                      TitleCase{"TkDesk's folder", "dsk_FileViewer", "student@pc: WWW/", "WWW", true},
                      TitleCase{"TkDesk's longer name", "dsk_FileViewer", "student@pc: WWW2/", "WWW", false},
                      TitleCase{"TkDesk's title without its user", "dsk_FileViewer", "WWW/", "WWW", false},
                      TitleCase{"GNOME Commander names no folder", "Gnome-commander", "GNOME Commander", "WWW",
                                false}));

// Whether a file-manager window shows this host folder or a folder inside
// it, by the check the guards make; a window that names no process (these
// fake ones) is judged by its title: the folder's name.
bool shown(const QString& hostFolder)
{
    return plat::fileManagerWindowShowsFirstOf({plat::FolderToFind{hostFolder, {QFileInfo(hostFolder).fileName()}}}) ==
           0;
}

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
    QString folder(const char* name) const { return dir_.path() + '/' + QString::fromUtf8(name); }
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
    EXPECT_FALSE(shown(folder("WWW")));
    testing_support::FileManagerWindow thunar(x.name(), folder("WWW"));
    ASSERT_TRUE(thunar.started());
    ASSERT_TRUE(testing_support::waitFor([&] { return shown(folder("WWW")); }, testing_support::kDesktopProgramStartMs))
        << thunar.report().toStdString() << "\nwindows:\n" << testing_support::describeWindows(x.name()).toStdString();
    EXPECT_FALSE(shown(folder("WWW2")));
    if (GetParam()) {
        // A window manager that keeps no client list: the window is found
        // inside its frame.
        testing_support::removeClientList(x.name());
        EXPECT_TRUE(shown(folder("WWW")));
    }
    thunar.close();
    EXPECT_TRUE(testing_support::waitFor([&] { return !shown(folder("WWW")); }));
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
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    const auto path = [&](const char* name) { return folders.path() + '/' + QString::fromUtf8(name); };
    for (const char* name : {"KSDOC", "KSXLS", "KSPPT", "KSWIN", "WWW", "实训素材", "其他", "上传", "作答", "素材"})
        ASSERT_TRUE(QDir(folders.path()).mkpath(QString::fromUtf8(name)));
    using P = testing_support::ClassedWindow::ClassProperty;
    const struct {
        const char* windowClass;
        QString title;
        P property;
    } windows[] = {
        {"XTerm", QStringLiteral("KSDOC"), P::NameAndClass},
        {"Thunar", QStringLiteral("WWW"), P::NameOnly},  // a file manager by its name alone
        {"Thunar", QStringLiteral("实训素材 - Thunar"), P::NameAndClass},
        {"Mousepad", QStringLiteral("KSPPT - Thunar"), P::NameAndClass},
        {"Nautilus", QStringLiteral("KSXLS"), P::NameAndClass},
        {"Xfe", QStringLiteral("Xfe - ") + path("其他"), P::NameAndClass},  // by the path alone
        {"Xfe", QStringLiteral("KSWIN"), P::NameAndClass},
        // Debian's other file managers that name the folder in their titles.
        {"Worker", QStringLiteral("Worker - ") + path("上传"), P::NameAndClass},
        {"Tuxcmd", QStringLiteral("Tux Commander  [") + path("作答") + '/' + ']', P::NameAndClass},
        {"dsk_FileViewer", QStringLiteral("student@pc: 素材/"), P::NameAndClass},
    };
    std::vector<std::unique_ptr<testing_support::ClassedWindow>> open;
    for (const auto& w : windows) {
        open.push_back(std::make_unique<testing_support::ClassedWindow>(x.name(), w.windowClass, w.title, w.property));
        ASSERT_TRUE(open.back()->ok());
    }
    // The window manager lists its clients once it has taken them on, one
    // by one: nothing is judged before every window is listed.
    QStringList titles;
    for (const auto& w : windows) titles << w.title;
    ASSERT_TRUE(wm.waitUntilListed(titles)) << testing_support::describeWindows(x.name()).toStdString();
    const struct {
        const char* folder;
        bool shown;
    } cases[] = {{"KSDOC", false}, {"WWW", true},   {"实训素材", true}, {"KSPPT", false},
                 {"KSXLS", true},  {"KSWIN", false}, {"其他", true},     {"上传", true},
                 {"作答", true},   {"素材", true}};
    const plat::FileManagerWindowChecks series;
    for (const auto& c : cases) EXPECT_EQ(shown(path(c.folder)), c.shown) << c.folder;
    // Several folders on one reading: the first shown, in the folders'
    // order. These windows tell no process: their titles decide, for the
    // folders that exist.
    const auto folder = [&](const char* name, QStringList titles = {}) {
        if (titles.isEmpty()) titles << QString::fromUtf8(name);
        return plat::FolderToFind{path(name), titles};
    };
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({folder("KSDOC"), folder("KSXLS"), folder("WWW")}), 1);
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf(
                  {folder("KSDOC", {QStringLiteral("KSDOC"), QStringLiteral("实训素材")}), folder("KSXLS")}),
              0)
        << "any of a folder's titles";
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({folder("KSDOC"), folder("KSPPT"), folder("KSWIN")}), -1);
    EXPECT_EQ(plat::fileManagerWindowShowsFirstOf({folder("缺少", {QStringLiteral("KSXLS")}), folder("WWW")}), 1)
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
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    for (const char* name : {"WWW", "KSDOC"}) ASSERT_TRUE(QDir(folders.path()).mkpath(QString::fromUtf8(name)));
    const QString www = folders.path() + QStringLiteral("/WWW"), ksdoc = folders.path() + QStringLiteral("/KSDOC");
    testing_support::ClassedWindow wwwWindow(x.name(), "Thunar", QStringLiteral("WWW - Thunar"));
    ASSERT_TRUE(wwwWindow.ok());
    testing_support::TestHooks hooks;
    {
        const plat::FileManagerWindowChecks checks;
        EXPECT_TRUE(shown(www));
        // No new connection could be made now: the checks go on through
        // the one they have.
        hooks.display(":9999");
        EXPECT_TRUE(shown(www));
        EXPECT_FALSE(shown(ksdoc));
        {
            const plat::FileManagerWindowChecks nested;
            EXPECT_TRUE(shown(www));
        }
        // A window that appears meanwhile is seen by the next check.
        testing_support::ClassedWindow ksdocWindow(x.name(), "Nautilus", QStringLiteral("KSDOC"));
        ASSERT_TRUE(ksdocWindow.ok());
        EXPECT_TRUE(shown(ksdoc));
    }
    // Without a series each check connects by itself.
    EXPECT_FALSE(shown(www));
    hooks.display(x.name().toUtf8());
    EXPECT_TRUE(shown(www));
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
    // Whether a window's title contains this text.
    bool titled(const QString& text) const { return testing_support::hasWindowTitled(x_->name(), text); }
    // Waits until the file manager watches the folder, or until `givenUp`
    // holds (the wait has nothing left to wait for).
    ::testing::AssertionResult showing(testing_support::FileManagerWindow& fm, const QString& folder,
                                       const std::function<bool()>& givenUp = {})
    {
        if (testing_support::waitFor([&] { return watches(fm.pid(), folder) || (givenUp && givenUp()); },
                                     testing_support::kDesktopProgramStartMs) &&
            watches(fm.pid(), folder))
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
        ASSERT_TRUE(testing_support::waitFor([&] { return titled(QStringLiteral("KSWIN")); },
                                             testing_support::kDesktopProgramStartMs));
        EXPECT_EQ(kswinShown(), -1) << "titled KSWIN, but shows another folder";
        return;
    }
    ASSERT_TRUE(showing(fm, own()));
    ASSERT_TRUE(testing_support::waitFor([&] { return titled(QStringLiteral("KSWIN")); },
                                         testing_support::kDesktopProgramStartMs));
    EXPECT_EQ(kswinShown(), -1) << "titled KSWIN, but shows another folder";
}

TEST_P(RealFileManager, AWindowOrATabBehindOnAFolderInsideShowsIt)
{
    testing_support::FileManagerWindow fm(x_->name(), kswin() + QStringLiteral("/01"), GetParam());
    ASSERT_TRUE(fm.started());
    ASSERT_TRUE(showing(fm, kswin() + QStringLiteral("/01")));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(titled(QStringLiteral("KSWIN")));
    if (GetParam() != Program::PCManFM) return;
    // A tab on KSWIN itself, then one in front of it on the student's own
    // folder: the window's title is no longer that of either KSWIN folder.
    fm.close();
    testing_support::FileManagerWindow tabs(x_->name(), kswin(), GetParam());
    ASSERT_TRUE(tabs.started());
    ASSERT_TRUE(showing(tabs, kswin()));
    ASSERT_TRUE(tabs.openTab(QFileInfo(own()).path()));
    ASSERT_TRUE(testing_support::waitFor([&] { return titled(QStringLiteral("桌面")); },
                                         testing_support::kDesktopProgramStartMs));
    EXPECT_FALSE(titled(QStringLiteral("KSWIN")));
    EXPECT_EQ(kswinShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, RealFileManager, ::testing::Values(Program::Thunar, Program::PCManFM),
                         [](const auto& info) { return info.param == Program::Thunar ? "Thunar" : "PCManFM"; });

// A folder-tree pane beside the folder: Thunar's watches the folders of
// every node it has expanded (all of them, along with the node), and it
// expands the shown folder's parents by itself; PCManFM's watches the nodes
// it has expanded. A folder the tree only lists is not shown; one that a
// window or a tab shows is, in front or behind.
class RealFolderTree : public RealFileManager {
protected:
    void SetUp() override
    {
        if (!testing_support::FileManagerWindow::available(GetParam(), testing_support::FileManagerWindow::Pane::FolderTree))
            GTEST_SKIP() << "file manager or its settings service not installed";
        RealFileManager::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* f : {"win/a", "KSDOC/05", "我的文件/x", "KSWIN/02"})
            ASSERT_TRUE(QDir().mkpath(onDrive(f)));
        ASSERT_TRUE(QDir().mkpath(downloads()));
    }
    QString onDrive(const char* rel) const { return drive() + '/' + QString::fromUtf8(rel); }
    QString downloads() const { return dir_.path() + QStringLiteral("/home/下载"); }
    bool showsOnDrive(const char* name) const
    {
        const QString n = QString::fromUtf8(name);
        return plat::fileManagerWindowShowsFirstOf({plat::FolderToFind{onDrive(name), {n}}}) == 0;
    }
    // Waits until the tree pane has expanded the drive: Thunar's watches
    // every folder of the drive, PCManFM's the drive.
    ::testing::AssertionResult treeOnTheDrive(testing_support::FileManagerWindow& fm)
    {
        if (GetParam() != Program::Thunar) return showing(fm, drive());
        for (const char* f : {"win", "KSWIN", "KSDOC", "我的文件"})
            if (::testing::AssertionResult r = showing(fm, onDrive(f), treeGivenUp(fm)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Thunar says when it gives up laying its tree: a wait for the tree
    // ends once it has said so again since the wait began.
    static std::function<bool()> treeGivenUp(testing_support::FileManagerWindow& fm)
    {
        static const QByteArray kGivenUp = "Failed to set the tree-view cursor";
        return [&fm, before = fm.printed(kGivenUp)] { return fm.printed(kGivenUp) > before; };
    }
};

TEST_P(RealFolderTree, OnlyTheFolderAWindowOrTabShowsCounts)
{
    using testing_support::FileManagerWindow;
    // Thunar gives up laying its tree when it takes longer than it allows
    // ("Failed to set the tree-view cursor", as on a loaded machine), at its
    // start or when a new window expands it: it is started again then (up
    // to three times), the scene set anew before anything is judged. A wait
    // for its tree ends as soon as it has said so.
    std::optional<FileManagerWindow> started;
    for (int attempt = 1;; ++attempt) {
        const auto again = [&](const ::testing::AssertionResult& r) { return !r && attempt < 3; };
        started.reset();
        started.emplace(x_->name(), onDrive("我的文件"), GetParam(), FileManagerWindow::Pane::FolderTree);
        ASSERT_TRUE(started->started());
        ASSERT_TRUE(showing(*started, onDrive("我的文件")));
        const ::testing::AssertionResult tree = treeOnTheDrive(*started);
        if (again(tree)) continue;
        ASSERT_TRUE(tree);
        for (const char* listed : {"win", "KSWIN", "KSDOC"}) EXPECT_FALSE(showsOnDrive(listed)) << listed;
        EXPECT_TRUE(showsOnDrive("我的文件"));
        // A folder inside KSWIN in front (Thunar: in a window of its own, the
        // first one kept), the tree expanded down to it.
        ASSERT_TRUE(started->openTab(onDrive("KSWIN/01")));
        ASSERT_TRUE(showing(*started, onDrive("KSWIN/01")));
        ASSERT_TRUE(testing_support::waitFor([&] { return titled(QStringLiteral("01")); },
                                             testing_support::kDesktopProgramStartMs));
        if (GetParam() == Program::Thunar) {
            const ::testing::AssertionResult down =
                showing(*started, onDrive("KSWIN/02"), treeGivenUp(*started));  // the tree down to it
            if (again(down)) continue;
            ASSERT_TRUE(down);
        }
        break;
    }
    FileManagerWindow& fm = *started;
    EXPECT_TRUE(showsOnDrive("KSWIN"));
    for (const char* listed : {"win", "KSDOC"}) EXPECT_FALSE(showsOnDrive(listed)) << listed;
    // A folder of the student's in front of it: KSWIN\01 is still shown,
    // behind (PCManFM: a tab) or beside it (Thunar: the other window).
    ASSERT_TRUE(fm.openTab(downloads()));
    ASSERT_TRUE(showing(fm, downloads()));
    ASSERT_TRUE(testing_support::waitFor([&] { return titled(QStringLiteral("下载")); },
                                         testing_support::kDesktopProgramStartMs));
    EXPECT_TRUE(showsOnDrive("KSWIN"));
    EXPECT_FALSE(showsOnDrive("KSDOC"));
}

INSTANTIATE_TEST_SUITE_P(Programs, RealFolderTree, ::testing::Values(Program::Thunar, Program::PCManFM),
                         [](const auto& info) { return info.param == Program::Thunar ? "Thunar" : "PCManFM"; });

// File managers of other toolkits that title their windows with the path:
// ROX-Filer watches the folder it shows with inotify, Xfe watches nothing
// (its title decides).
class RealPathTitledFileManager : public RealFileManager {};

TEST_P(RealPathTitledFileManager, AWindowOnAFolderInsideShowsItOneOnAFolderOfTheSameNameElsewhereDoesNot)
{
    {
        testing_support::FileManagerWindow fm(x_->name(), kswin() + QStringLiteral("/01"), GetParam());
        ASSERT_TRUE(fm.started());
        ASSERT_TRUE(testing_support::waitFor([&] { return titled(QStringLiteral("KSWIN/01")); },
                                             testing_support::kDesktopProgramStartMs))
            << fm.report().toStdString() << "\nwindows:\n" << testing_support::describeWindows(x_->name()).toStdString();
        if (GetParam() == Program::Rox) {
            ASSERT_TRUE(showing(fm, kswin() + QStringLiteral("/01")));
        }
        EXPECT_EQ(shown(), 0);
    }
    testing_support::FileManagerWindow fm(x_->name(), own(), GetParam());
    ASSERT_TRUE(fm.started());
    ASSERT_TRUE(testing_support::waitFor([&] { return titled(QStringLiteral("桌面/KSWIN")); },
                                         testing_support::kDesktopProgramStartMs))
        << fm.report().toStdString();
    ASSERT_TRUE(testing_support::waitFor([&] { return !titled(QStringLiteral("KSWIN/01")); }));
    if (GetParam() == Program::Rox) {
        ASSERT_TRUE(showing(fm, own()));
    }
    EXPECT_EQ(kswinShown(), -1) << "its title ends in KSWIN, but it shows another folder";
}

INSTANTIATE_TEST_SUITE_P(Programs, RealPathTitledFileManager, ::testing::Values(Program::Xfe, Program::Rox),
                         [](const auto& info) { return info.param == Program::Xfe ? "Xfe" : "Rox"; });

// A window's process is the one the X server names as its owner. A window
// whose own program names another (a file manager in a sandbox names itself
// by the sandbox's own numbering), or that is the platform's own, is judged
// by its title.
TEST(FileManagerWindowProcess, ANumberThatNamesAnotherProcessOrThePlatformItselfLeavesItToTheTitle)
{
    using testing_support::FileManagerWindow;
    if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
    if (!testing_support::WindowManager::available()) GTEST_SKIP() << "openbox not installed";
    if (!FileManagerWindow::available(FileManagerWindow::Program::PCManFM)) GTEST_SKIP() << "pcmanfm not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kswin = dir.path() + QStringLiteral("/D/KSWIN"), own = dir.path() + QStringLiteral("/桌面/实训素材");
    for (const QString& f : {kswin + QStringLiteral("/01"), own}) ASSERT_TRUE(QDir().mkpath(f));
    for (const QString& f : {kswin + QStringLiteral("/01/a.txt"), own + QStringLiteral("/b.txt")}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Processes that watch a folder and show no window: tail following a
    // file by its name watches the folder it lies in.
    const QString tail = QStandardPaths::findExecutable(QStringLiteral("tail"));
    testing_support::RunningProgram inKswin(tail, {QStringLiteral("-F"), kswin + QStringLiteral("/01/a.txt")});
    testing_support::RunningProgram inOwn(tail, {QStringLiteral("-F"), own + QStringLiteral("/b.txt")});
    ASSERT_TRUE(inKswin.started() && inOwn.started());
    ASSERT_TRUE(testing_support::waitFor([&] { return watches(inKswin.pid(), kswin + QStringLiteral("/01")); }));
    ASSERT_TRUE(testing_support::waitFor([&] { return watches(inOwn.pid(), own); }));
    // Under a window manager: its list of clients holds the windows a
    // student sees, not the hidden ones a toolkit keeps beside them.
    testing_support::XvfbDisplay x;
    ASSERT_TRUE(x.running());
    testing_support::WindowManager wm(x.name());
    ASSERT_TRUE(wm.running());
    const auto kswinShown = [&] {
        return plat::fileManagerWindowShowsFirstOf({plat::FolderToFind{kswin, {QStringLiteral("KSWIN")}}}) == 0;
    };
    const struct {
        const char* what;
        QString folder;
        qint64 claimed;
        bool shown;
    } cases[] = {
        {"a window on the student's folder that names a process watching KSWIN", own, inKswin.pid(), false},
        {"a window on KSWIN that names a process watching another folder", kswin, inOwn.pid(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileManagerWindow fm(x.name(), c.folder, FileManagerWindow::Program::PCManFM);
        ASSERT_TRUE(fm.started());
        const QString title = QFileInfo(c.folder).fileName();
        ASSERT_TRUE(testing_support::waitFor([&] { return watches(fm.pid(), c.folder); },
                                             testing_support::kDesktopProgramStartMs) &&
                    wm.waitUntilListed({title}))
            << fm.report().toStdString();
        ASSERT_TRUE(testing_support::setWindowProcess(x.name(), title, c.claimed));
        EXPECT_EQ(kswinShown(), c.shown);
    }
    // The platform's own window, which the platform's own watches do not
    // judge: it watches KSWIN, the window's title names another folder.
    const int fd = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_GE(::inotify_add_watch(fd, QFile::encodeName(kswin).constData(), IN_CREATE), 0);
    testing_support::ClassedWindow w(x.name(), "Pcmanfm", QStringLiteral("实训素材"));
    ASSERT_TRUE(w.ok());
    w.claimProcess(::getpid());
    ASSERT_TRUE(wm.waitUntilListed({QStringLiteral("实训素材")}));
    EXPECT_FALSE(kswinShown());
    ::close(fd);
}

// A file manager in a sandbox of its own process numbering names itself in
// its window by that numbering's number: that is still its own number, and
// its watches tell what it shows. A window on a folder inside KSWIN shows
// it, whatever its title; one on a folder of the student's named KSWIN does
// not.
TEST(FileManagerWindowProcess, AFileManagerInASandboxIsJudgedByItsOwnWatches)
{
    using testing_support::FileManagerWindow;
    using Sandbox = FileManagerWindow::Sandbox;
    if (!testing_support::XvfbDisplay::available()) GTEST_SKIP() << "Xvfb not installed";
    if (!FileManagerWindow::available(FileManagerWindow::Program::PCManFM, FileManagerWindow::Pane::Default,
                                      Sandbox::OwnProcessNumbers))
        GTEST_SKIP() << "pcmanfm not installed, or no process numbering of its own can be made here";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kswin = dir.path() + QStringLiteral("/D/KSWIN"), own = dir.path() + QStringLiteral("/桌面/KSWIN");
    for (const QString& f : {kswin + QStringLiteral("/01"), own}) ASSERT_TRUE(QDir().mkpath(f));
    testing_support::XvfbDisplay x;
    ASSERT_TRUE(x.running());
    const auto kswinShown = [&] {
        return plat::fileManagerWindowShowsFirstOf({plat::FolderToFind{kswin, {QStringLiteral("KSWIN")}}}) == 0;
    };
    {
        FileManagerWindow fm(x.name(), kswin + QStringLiteral("/01"), FileManagerWindow::Program::PCManFM,
                             FileManagerWindow::Pane::Default, Sandbox::OwnProcessNumbers);
        ASSERT_TRUE(fm.started());
        EXPECT_TRUE(testing_support::waitFor(kswinShown, testing_support::kDesktopProgramStartMs))
            << fm.report().toStdString() << "\nwindows:\n" << testing_support::describeWindows(x.name()).toStdString();
    }
    FileManagerWindow fm(x.name(), own, FileManagerWindow::Program::PCManFM, FileManagerWindow::Pane::Default,
                         Sandbox::OwnProcessNumbers);
    ASSERT_TRUE(fm.started());
    ASSERT_TRUE(testing_support::waitFor(
        [&] { return watches(fm.pid(), own) && testing_support::hasWindowTitled(x.name(), QStringLiteral("KSWIN")); },
        testing_support::kDesktopProgramStartMs))
        << fm.report().toStdString();
    EXPECT_FALSE(kswinShown()) << "titled KSWIN, but shows the student's own folder";
}

// A process's watches are read from each of its inotify descriptors: when
// one of them cannot be read, the others are not the answer.
TEST(InotifyWatches, APartlyReadProcessGivesNoAnswer)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const int a = ::inotify_init1(IN_CLOEXEC), b = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(::inotify_add_watch(a, QFile::encodeName(first.path()).constData(), IN_CREATE), 0);
    ASSERT_GE(::inotify_add_watch(b, QFile::encodeName(second.path()).constData(), IN_CREATE), 0);
    EXPECT_TRUE(watches(::getpid(), first.path()));
    EXPECT_TRUE(watches(::getpid(), second.path()));
    {
        testing_support::TestHooks hooks;
        hooks.watchReadFault([b](qint64 pid, int fd) { return pid == ::getpid() && fd == b; });
        EXPECT_FALSE(plat::inotifyWatchesOf(::getpid()).has_value());
    }
    EXPECT_TRUE(watches(::getpid(), first.path()));
    ::close(a);
    ::close(b);
}

}  // namespace
