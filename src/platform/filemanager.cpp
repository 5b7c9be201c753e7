#include "platform/filemanager.h"

#include "platform/archive.h"
#include "platform/paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace plat {
namespace {

// A window may go away while it is being read; its errors are not ours.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The program's own connection to the display named by DISPLAY, when its
// windows are on X and this is their thread; null otherwise. Opening a
// connection of our own costs more than all the checks of a guard list.
Display* programDisplay()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || app->thread() != QThread::currentThread()) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    Display* dpy = x11 ? x11->display() : nullptr;
    if (!dpy || qgetenv("DISPLAY") != DisplayString(dpy)) return nullptr;
    return dpy;
}

// A connection for window checks: the program's own when it has one, else
// one opened here and closed at the end. Only requests with replies are
// made, so no error of ours is left for the program's connection to meet.
class XSession {
public:
    XSession() : dpy_(programDisplay()), own_(!dpy_)
    {
        if (own_) dpy_ = XOpenDisplay(nullptr);
        if (dpy_) previous_ = XSetErrorHandler(ignoreXError);
    }
    ~XSession()
    {
        if (!dpy_) return;
        if (own_) XSync(dpy_, False);
        XSetErrorHandler(previous_);
        if (own_) XCloseDisplay(dpy_);
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    Display* display() const { return dpy_; }

private:
    Display* dpy_;
    bool own_;
    XErrorHandler previous_ = nullptr;
};

// The EWMH client list; empty when the window manager keeps none.
std::vector<Window> clientList(Display* dpy, Window root)
{
    std::vector<Window> out;
    const Atom prop = XInternAtom(dpy, "_NET_CLIENT_LIST", True);
    if (prop == None) return out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, root, prop, 0, 1L << 16, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
        const auto* w = reinterpret_cast<const unsigned long*>(data);
        out.assign(w, w + count);
    }
    if (data) XFree(data);
    return out;
}

std::vector<Window> topLevelWindows(Display* dpy, Window root)
{
    std::vector<Window> out;
    Window r = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dpy, root, &r, &parent, &children, &n) && children) out.assign(children, children + n);
    if (children) XFree(children);
    return out;
}

// The classes of several windows (res_name and res_class, lower case; none
// for a window without a class), asked for all at once: one round trip to
// the display whatever their number, where asking window by window waits
// for each answer in turn.
std::vector<QStringList> classesOfWindows(Display* dpy, const std::vector<Window>& windows)
{
    xcb_connection_t* const c = XGetXCBConnection(dpy);
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(windows.size());
    for (Window w : windows)
        asked.push_back(
            xcb_get_property(c, 0, static_cast<xcb_window_t>(w), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 2048));
    std::vector<QStringList> out;
    out.reserve(windows.size());
    for (const xcb_get_property_cookie_t& cookie : asked) {
        xcb_generic_error_t* error = nullptr;  // a window gone meanwhile
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, &error);
        std::free(error);
        QStringList classes;
        if (reply && reply->type == XCB_ATOM_STRING && reply->format == 8) {
            // "name\0class\0": either part may be missing.
            const char* data = static_cast<const char*>(xcb_get_property_value(reply));
            const int length = xcb_get_property_value_length(reply);
            const auto lengthFrom = [&](int from) { return int(qstrnlen(data + from, uint(length - from))); };
            const int nameLength = lengthFrom(0);
            const int classFrom = std::min(nameLength + 1, length);
            classes << QString::fromUtf8(data, nameLength).toLower()
                    << QString::fromUtf8(data + classFrom, lengthFrom(classFrom)).toLower();
        }
        std::free(reply);
        out.push_back(classes);
    }
    return out;
}

// A window manager that frames its clients but keeps no client list leaves
// frames at the top of the tree: their client is found below them.
void addClients(Display* dpy, const std::vector<Window>& windows, int depth, std::vector<Window>& out)
{
    const std::vector<QStringList> classes = classesOfWindows(dpy, windows);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!classes[i].isEmpty())
            out.push_back(windows[i]);
        else if (depth > 0)
            addClients(dpy, topLevelWindows(dpy, windows[i]), depth - 1, out);
    }
}

QString windowTitle(Display* dpy, Window w)
{
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(dpy, w, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8 && format == 8) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    }
    if (data) XFree(data);
    if (type == utf8) return title;
    XTextProperty text{};
    if (XGetWMName(dpy, w, &text) && text.value) {
        char** list = nullptr;
        int n = 0;
        if (Xutf8TextPropertyToTextList(dpy, &text, &list, &n) >= Success && list && n > 0)
            title = QString::fromUtf8(list[0]);
        if (list) XFreeStringList(list);
        XFree(text.value);
    }
    return title;
}

}  // namespace

namespace {

struct KnownFileManager {
    const char* windowClass;  // lower case
    const char* titleSuffix;  // after the folder name and a dash; nullptr: the bare name only
};

constexpr KnownFileManager kFileManagers[] = {
    {"nautilus", nullptr},   {"org.gnome.nautilus", nullptr}, {"thunar", "Thunar"},
    {"pcmanfm", nullptr},    {"pcmanfm-qt", nullptr},         {"dolphin", "Dolphin"},
    {"caja", nullptr},       {"nemo", nullptr},               {"konqueror", "Konqueror"},
    {"spacefm", nullptr},    {"peony", nullptr},              {"dde-file-manager", nullptr},
    {"doublecmd", nullptr},  {"krusader", "Krusader"},        {"cabinetwclass", nullptr},
};

}  // namespace

namespace {
bool isFileManagerClass(const QStringList& windowClasses)
{
    for (const KnownFileManager& f : kFileManagers)
        if (windowClasses.contains(QString::fromLatin1(f.windowClass), Qt::CaseInsensitive)) return true;
    return false;
}
}  // namespace

bool fileManagerTitleShows(const QStringList& windowClasses, const QString& title, const QString& folderName)
{
    if (folderName.isEmpty()) return false;
    for (const KnownFileManager& f : kFileManagers) {
        if (!windowClasses.contains(QString::fromLatin1(f.windowClass), Qt::CaseInsensitive)) continue;
        if (title.compare(folderName, Qt::CaseInsensitive) == 0) return true;
        if (!f.titleSuffix || !title.startsWith(folderName, Qt::CaseInsensitive)) continue;
        // Thunar writes "WWW - Thunar", Dolphin "WWW — Dolphin".
        const QString rest = title.mid(folderName.size());
        for (const QString& dash : {QStringLiteral(" - "), QStringLiteral(" \u2014 "), QStringLiteral(" \u2013 ")})
            if (rest.compare(dash + QString::fromLatin1(f.titleSuffix), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

namespace {

// A folder the program asked the desktop to show.
struct ShownFolder {
    QString host;  // its host path, cleaned
    QString name;  // its bare name: its window's title
    qint64 at = 0;  // when it was asked for (folderNoteClock)
};

struct FolderNotes {
    QMutex lock;
    std::vector<ShownFolder> folders;
    std::function<qint64()> clock;
};

FolderNotes& folderNotes()
{
    static FolderNotes notes;
    return notes;
}

// Called with the lock held.
qint64 folderNoteNow(FolderNotes& notes)
{
    if (notes.clock) return notes.clock();
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return sinceStart.elapsed();
}

QString shownFolderHost(const QString& path) { return QDir::cleanPath(toHost(path)); }

bool shownFolderWithin(const QString& host, const QString& folderHost)
{
    return host == folderHost || folderHost == QLatin1String("/") ||
           (host.startsWith(folderHost) && host.at(folderHost.size()) == QLatin1Char('/'));
}

}  // namespace

void noteFolderShownByProgram(const QString& path)
{
    const QString host = shownFolderHost(path);
    const QString name = QFileInfo(host).fileName();
    if (name.isEmpty()) return;
    FolderNotes& notes = folderNotes();
    const QMutexLocker locked(&notes.lock);
    const qint64 now = folderNoteNow(notes);
    for (ShownFolder& f : notes.folders)
        if (f.host == host) {
            f.at = now;
            return;
        }
    notes.folders.push_back({host, name, now});
}

QStringList foldersShownByProgramWithin(const QString& path)
{
    const QString within = shownFolderHost(path);
    FolderNotes& notes = folderNotes();
    const QMutexLocker locked(&notes.lock);
    QStringList names;
    for (const ShownFolder& f : notes.folders)
        if (shownFolderWithin(f.host, within) && !names.contains(f.name, Qt::CaseInsensitive)) names << f.name;
    return names;
}

void forgetFoldersShownByProgramForTests()
{
    FolderNotes& notes = folderNotes();
    const QMutexLocker locked(&notes.lock);
    notes.folders.clear();
}

void setFolderNoteClockForTests(std::function<qint64()> clock)
{
    FolderNotes& notes = folderNotes();
    const QMutexLocker locked(&notes.lock);
    notes.clock = std::move(clock);
}

// The connection of the checks in progress, opened at the first check.
struct FileManagerWindowChecks::Connection {
    std::unique_ptr<XSession> session;
};

namespace {
thread_local FileManagerWindowChecks::Connection* currentChecks = nullptr;
}

FileManagerWindowChecks::FileManagerWindowChecks()
{
    if (currentChecks) return;
    connection_ = std::make_unique<Connection>();
    currentChecks = connection_.get();
}

FileManagerWindowChecks::~FileManagerWindowChecks()
{
    if (connection_) currentChecks = nullptr;
}

std::optional<std::vector<FileId>> inotifyWatchesOf(qint64 pid)
{
    if (pid <= 0) return std::nullopt;
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    DIR* fds = ::opendir((proc + "/fd").constData());
    if (!fds) return std::nullopt;
    std::vector<FileId> out;
    bool readable = true;
    while (const dirent* entry = ::readdir(fds)) {
        if (entry->d_name[0] == '.') continue;
        char target[64];
        const ssize_t n = ::readlinkat(::dirfd(fds), entry->d_name, target, sizeof target);
        if (n < 0 && errno == EACCES) readable = false;
        static constexpr char kInotify[] = "anon_inode:inotify";
        if (n != ssize_t(sizeof kInotify - 1) || std::memcmp(target, kInotify, sizeof kInotify - 1) != 0) continue;
        // "inotify wd:1 ino:1a2b sdev:800001 mask:... ", one line a watch.
        // The device is the kernel's own number: its major in the bits above
        // the 20 of the minor, not in stat()'s encoding.
        QFile info(QString::fromLatin1(proc + "/fdinfo/" + entry->d_name));
        if (!info.open(QIODevice::ReadOnly)) continue;  // closed meanwhile
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (!line.startsWith("inotify ")) continue;
            const auto field = [&line](const char* name, bool& ok) {
                const qsizetype at = line.indexOf(name);
                if (at < 0) return (ok = false), quint64(0);
                const qsizetype from = at + qsizetype(std::strlen(name));
                const qsizetype end = line.indexOf(' ', from);
                return line.mid(from, end < 0 ? -1 : end - from).toULongLong(&ok, 16);
            };
            bool inodeOk = false, deviceOk = false;
            const quint64 inode = field(" ino:", inodeOk);
            const quint64 sdev = field(" sdev:", deviceOk);
            if (inodeOk && deviceOk)
                out.push_back({quint64(makedev(unsigned(sdev >> 20), unsigned(sdev & 0xfffff))), inode});
        }
    }
    ::closedir(fds);
    if (!readable) return std::nullopt;
    return out;
}

namespace {

// The process that made a window (_NET_WM_PID), when it runs on this
// machine; 0 when unknown.
qint64 windowProcess(Display* dpy, Window w)
{
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    qint64 pid = 0;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = qint64(*reinterpret_cast<const unsigned long*>(data));
    if (data) XFree(data);
    if (pid <= 0) return 0;
    // A client of another machine names a process there.
    XTextProperty machine{};
    if (XGetWMClientMachine(dpy, w, &machine) && machine.value) {
        char host[256] = {};
        const bool here = ::gethostname(host, sizeof host - 1) == 0 && machine.format == 8 &&
                          QByteArray(reinterpret_cast<const char*>(machine.value), int(machine.nitems)) == host;
        XFree(machine.value);
        if (!here) return 0;
    }
    return pid;
}

// Calls found(id) for each folder beneath the folder open as `dir` (the
// descriptor is taken over), symbolic links not followed, until found
// returns true; true then.
bool anyFolderWithin(int dir, int depth, const std::function<bool(const FileId&)>& found)
{
    DIR* d = ::fdopendir(dir);
    if (!d) {
        ::close(dir);
        return false;
    }
    bool hit = false;
    while (!hit) {
        const dirent* entry = ::readdir(d);
        if (!entry) break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
        struct stat st {};
        if (::fstatat(::dirfd(d), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
        if (found({quint64(st.st_dev), quint64(st.st_ino)})) {
            hit = true;
            break;
        }
        if (depth <= 0) continue;
        const int sub = ::openat(::dirfd(d), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) hit = anyFolderWithin(sub, depth - 1, found);
    }
    ::closedir(d);
    return hit;
}

// A file manager's window: its classes, its title and its process (0 when
// unknown).
struct FileManagerWindow {
    QStringList classes;
    QString title;
    qint64 pid = 0;
};

// The file managers' windows of the display, read afresh; empty without a
// display. A folder the program opened is forgotten here once no window is
// titled with its name any more (see noteFolderShownByProgram).
std::vector<FileManagerWindow> fileManagerWindows()
{
    std::vector<FileManagerWindow> shown;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return shown;
    std::unique_ptr<XSession> own;
    XSession* x = nullptr;
    if (currentChecks) {
        if (!currentChecks->session) currentChecks->session = std::make_unique<XSession>();
        x = currentChecks->session.get();
    } else {
        own = std::make_unique<XSession>();
        x = own.get();
    }
    Display* dpy = x->display();
    if (!dpy) return shown;
    for (int s = 0; s < ScreenCount(dpy); ++s) {
        const Window root = RootWindow(dpy, s);
        std::vector<Window> windows = clientList(dpy, root);
        if (windows.empty()) addClients(dpy, topLevelWindows(dpy, root), 2, windows);
        const std::vector<QStringList> classesOf = classesOfWindows(dpy, windows);
        for (size_t i = 0; i < windows.size(); ++i) {
            // Only a file manager's title is read: converting a legacy
            // title sets up Xlib's locale tables, which costs more than the
            // whole check.
            if (isFileManagerClass(classesOf[i]))
                shown.push_back({classesOf[i], windowTitle(dpy, windows[i]), windowProcess(dpy, windows[i])});
        }
    }
    // A folder the program opened long enough ago that its window would
    // show by now, but that no window shows: its window was closed (or has
    // gone on to another folder); the name is the student's again.
    FolderNotes& notes = folderNotes();
    const QMutexLocker locked(&notes.lock);
    const qint64 now = folderNoteNow(notes);
    std::erase_if(notes.folders, [&](const ShownFolder& f) {
        return now - f.at >= kFolderWindowGraceMs &&
               std::none_of(shown.begin(), shown.end(), [&](const FileManagerWindow& w) {
                   return fileManagerTitleShows(w.classes, w.title, f.name);
               });
    });
    return shown;
}

// The processes among `watching` that watch this folder or a folder inside
// it; the folder is walked only while some process on its device is left
// to find.
std::set<qint64> processesWatchingWithin(const QString& host, const FileId& folder,
                                         const std::map<qint64, std::vector<FileId>>& watching)
{
    std::set<qint64> found, onItsDevice;
    for (const auto& [pid, watches] : watching)
        for (const FileId& w : watches) {
            if (w == folder)
                found.insert(pid);
            else if (w.device == folder.device)
                onItsDevice.insert(pid);
        }
    for (qint64 pid : found) onItsDevice.erase(pid);
    if (onItsDevice.empty()) return found;
    const int dir = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return found;
    // Deep enough for any working folder, and a bound for a loop of bind mounts.
    constexpr int kDepth = 64;
    anyFolderWithin(dir, kDepth, [&](const FileId& id) {
        for (auto it = onItsDevice.begin(); it != onItsDevice.end();) {
            const std::vector<FileId>& watches = watching.at(*it);
            if (std::find(watches.begin(), watches.end(), id) != watches.end()) {
                found.insert(*it);
                it = onItsDevice.erase(it);
            } else {
                ++it;
            }
        }
        return onItsDevice.empty();
    });
    return found;
}

}  // namespace

bool fileManagerWindowTitled(const QString& title)
{
    const std::vector<FileManagerWindow> shown = fileManagerWindows();
    return std::any_of(shown.begin(), shown.end(),
                       [&](const FileManagerWindow& w) { return fileManagerTitleShows(w.classes, w.title, title); });
}

int fileManagerWindowShowsFirstOf(const QList<FolderToFind>& folders)
{
    if (folders.isEmpty()) return -1;
    const std::vector<FileManagerWindow> shown = fileManagerWindows();
    if (shown.empty()) return -1;
    // What each window's process watches, read once per process. A window
    // whose process is unknown, cannot be read or watches nothing is judged
    // by its title.
    std::map<qint64, std::vector<FileId>> watching;
    for (const FileManagerWindow& w : shown) {
        if (w.pid <= 0 || watching.count(w.pid)) continue;
        if (std::optional<std::vector<FileId>> watches = inotifyWatchesOf(w.pid); watches && !watches->empty())
            watching.emplace(w.pid, std::move(*watches));
    }
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString host = QDir::cleanPath(toHost(folders[i].path));
        const FolderIdentity folder = folderIdentity(host);
        if (!folder.known) continue;
        const std::set<qint64> within = processesWatchingWithin(host, {folder.device, folder.inode}, watching);
        for (const FileManagerWindow& w : shown) {
            if (watching.count(w.pid)) {
                if (within.count(w.pid)) return int(i);
                continue;
            }
            for (const QString& name : folders[i].titles)
                if (fileManagerTitleShows(w.classes, w.title, name)) return int(i);
        }
    }
    return -1;
}

}  // namespace plat
