#include "platform/filemanager.h"

#include "platform/archive.h"
#include "platform/filemanagerbus.h"
#include "platform/paths.h"
#include "platform/testhook.h"

#include <QDir>
#include <QDirIterator>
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
#include <X11/extensions/XRes.h>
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

// The windows of one screen: the client list, else the classed windows at
// the top of the tree or below frames.
std::vector<Window> clientsOfScreen(Display* dpy, Window root)
{
    std::vector<Window> windows = clientList(dpy, root);
    if (windows.empty()) addClients(dpy, topLevelWindows(dpy, root), 2, windows);
    return windows;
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

std::vector<unsigned long> clientWindows(void* xDisplay)
{
    auto* dpy = static_cast<Display*>(xDisplay);
    std::vector<unsigned long> out;
    for (int s = 0; s < ScreenCount(dpy); ++s)
        for (const Window w : clientsOfScreen(dpy, RootWindow(dpy, s))) out.push_back(w);
    return out;
}

namespace {

struct KnownFileManager {
    const char* windowClass;  // lower case
    // Name: what follows the folder name and a dash (nullptr: the bare name
    // only); DashPath: the program's name, before the dash and the path.
    const char* titleSuffix;
    // How the title names the folder shown: its bare name (and the suffix),
    // TkDesk's "user@host: WWW/", or its path (see titledPath). A file
    // manager whose title names no folder (GNOME Commander, gentoo, 4Pane)
    // is known by its watches alone.
    enum class Title { Name, UserHostName, DashPath, RoxPath, BracketPath } title = Title::Name;
    // What its watches say (see showsWatchedFolder). TreeListsToo: a folder
    // tree pane may watch every folder it lists (Thunar's does), so a folder
    // watched together with its parent and every folder beside it counts
    // only when a window is titled with it. ShownAndAbove: it watches the
    // folders its windows and tabs show, the folders above them and the
    // nodes its tree has expanded, never a folder its tree only lists
    // (Nautilus, Nemo, Caja): every folder it watches counts.
    enum class Watches { TreeListsToo, ShownAndAbove } watches = Watches::TreeListsToo;
    // Whether, and how, it says on the session bus what its windows show
    // (see filemanagerbus.h).
    enum class Bus { NotAsked, Nautilus, Dolphin } bus = Bus::NotAsked;
};

using Title = KnownFileManager::Title;
using Watches = KnownFileManager::Watches;
using Bus = KnownFileManager::Bus;

constexpr KnownFileManager kFileManagers[] = {
    {"nautilus", nullptr, Title::Name, Watches::ShownAndAbove, Bus::Nautilus},
    {"org.gnome.nautilus", nullptr, Title::Name, Watches::ShownAndAbove, Bus::Nautilus},
    {"thunar", "Thunar"},
    {"pcmanfm", nullptr},
    {"pcmanfm-qt", nullptr},
    {"dolphin", "Dolphin", Title::Name, Watches::TreeListsToo, Bus::Dolphin},
    {"caja", nullptr, Title::Name, Watches::ShownAndAbove},
    {"nemo", nullptr, Title::Name, Watches::ShownAndAbove},
    {"konqueror", "Konqueror"},
    {"spacefm", nullptr},
    {"peony", nullptr},
    {"dde-file-manager", nullptr},
    {"doublecmd", nullptr},
    {"krusader", "Krusader"},
    {"cabinetwclass", nullptr},
    {"gnome-commander", nullptr},
    {"gentoo", nullptr},
    {"4pane", nullptr},
    {"xfe", "Xfe", Title::DashPath},
    {"worker", "Worker", Title::DashPath},
    {"rox", nullptr, Title::RoxPath},
    {"rox-filer", nullptr, Title::RoxPath},
    {"tuxcmd", nullptr, Title::BracketPath},
    {"dsk_fileviewer", nullptr, Title::UserHostName},
    {"dsk_filelist", nullptr, Title::UserHostName},
};

const KnownFileManager* knownFileManager(const QStringList& windowClasses)
{
    for (const KnownFileManager& f : kFileManagers)
        if (windowClasses.contains(QString::fromLatin1(f.windowClass), Qt::CaseInsensitive)) return &f;
    return nullptr;
}

// The host path a file manager that titles its windows with the folder's
// path gives in this title; nullopt for any other file manager, or a title
// that names no folder of this machine. Xfe writes "Xfe - /srv/WWW" ("Xfe
// (root) - ..." for the superuser), Worker "Worker - /srv/WWW" ("rootWorker
// - ..."); Tux Commander "Tux Commander  [/srv/WWW/]"; ROX-Filer writes the
// path, the home folder as "~", followed by its flags (" +SA", " (Scanning,
// All)").
std::optional<QString> titledPath(const QStringList& windowClasses, const QString& title)
{
    const KnownFileManager* f = knownFileManager(windowClasses);
    if (!f || f->title == KnownFileManager::Title::Name || f->title == KnownFileManager::Title::UserHostName)
        return std::nullopt;
    QString path;
    if (f->title == KnownFileManager::Title::DashPath) {
        const qsizetype dash = title.indexOf(QLatin1String(" - /"));
        if (dash < 0 || !title.left(dash).contains(QLatin1String(f->titleSuffix))) return std::nullopt;
        path = title.mid(dash + 3);
    } else if (f->title == KnownFileManager::Title::BracketPath) {
        const qsizetype open = title.lastIndexOf(QLatin1String(" ["));
        if (open < 0 || !title.endsWith(QLatin1Char(']'))) return std::nullopt;
        path = title.mid(open + 2, title.size() - open - 3);
    } else {
        path = title;
        if (path.endsWith(QLatin1Char(')')) && path.contains(QLatin1String(" (")))
            path.truncate(path.lastIndexOf(QLatin1String(" (")));
        else if (const qsizetype flags = path.lastIndexOf(QLatin1String(" +"));
                 flags > 0 && std::all_of(path.cbegin() + flags + 2, path.cend(), [](QChar c) { return c.isUpper(); }))
            path.truncate(flags);
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
            path = QDir::homePath() + path.mid(1);
    }
    if (!path.startsWith(QLatin1Char('/'))) return std::nullopt;
    return QDir::cleanPath(path);
}

}  // namespace

bool fileManagerTitleShows(const QStringList& windowClasses, const QString& title, const QString& folderName)
{
    const KnownFileManager* f = knownFileManager(windowClasses);
    if (!f || folderName.isEmpty()) return false;
    if (f->title == KnownFileManager::Title::UserHostName) {
        // TkDesk: "student@pc: WWW/", the folder in front of its browser.
        const qsizetype colon = title.indexOf(QLatin1String(": "));
        return colon > 0 && title.left(colon).contains(QLatin1Char('@')) &&
               title.mid(colon + 2).compare(folderName + QLatin1Char('/'), Qt::CaseInsensitive) == 0;
    }
    if (f->title != KnownFileManager::Title::Name) {
        const std::optional<QString> path = titledPath(windowClasses, title);
        return path && QFileInfo(*path).fileName().compare(folderName, Qt::CaseInsensitive) == 0;
    }
    if (title.compare(folderName, Qt::CaseInsensitive) == 0) return true;
    if (!f->titleSuffix || !title.startsWith(folderName, Qt::CaseInsensitive)) return false;
    // Thunar writes "WWW - Thunar", Dolphin "WWW — Dolphin".
    const QString rest = title.mid(folderName.size());
    for (const QString& dash : {QStringLiteral(" - "), QStringLiteral(" \u2014 "), QStringLiteral(" \u2013 ")})
        if (rest.compare(dash + QString::fromLatin1(f->titleSuffix), Qt::CaseInsensitive) == 0) return true;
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
    // The bus and the file managers on it that did not answer in time.
    detail::BusSilence busSilence;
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

namespace {

struct WatchReadFaultSlot {
    using Hook = std::function<bool(qint64, int)>;
};

// The whole of a small file of /proc; nullopt when it cannot be read, or
// is gone (`gone` then set).
std::optional<QByteArray> readProcFile(const QByteArray& path, bool& gone)
{
    gone = false;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        gone = errno == ENOENT;
        return std::nullopt;
    }
    QByteArray out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, n);
    const bool failed = n < 0;
    ::close(fd);
    if (failed) return std::nullopt;
    return out;
}

}  // namespace

void setWatchReadFaultForTests(std::function<bool(qint64 pid, int fd)> fault)
{
    detail::testHook<WatchReadFaultSlot>() = std::move(fault);
}

std::optional<std::vector<FileId>> inotifyWatchesOf(qint64 pid)
{
    if (pid <= 0) return std::nullopt;
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    DIR* fds = ::opendir((proc + "/fd").constData());
    if (!fds) return std::nullopt;
    // Every descriptor must be read: watches read in part would be taken for
    // all of them. One closed meanwhile is no part of the answer.
    std::vector<FileId> out;
    bool whole = true;
    while (whole) {
        errno = 0;
        const dirent* entry = ::readdir(fds);
        if (!entry) {
            whole = errno == 0;
            break;
        }
        if (entry->d_name[0] == '.') continue;
        char target[64];
        const ssize_t n = ::readlinkat(::dirfd(fds), entry->d_name, target, sizeof target);
        if (n < 0) {
            whole = errno == ENOENT;
            continue;
        }
        static constexpr char kInotify[] = "anon_inode:inotify";
        if (n != ssize_t(sizeof kInotify - 1) || std::memcmp(target, kInotify, sizeof kInotify - 1) != 0) continue;
        // "inotify wd:1 ino:1a2b sdev:800001 mask:... ", one line a watch.
        // The device is the kernel's own number: its major in the bits above
        // the 20 of the minor, not in stat()'s encoding.
        bool gone = false;
        std::optional<QByteArray> info;
        const WatchReadFaultSlot::Hook& fault = detail::testHook<WatchReadFaultSlot>();
        if (!(fault && fault(pid, std::atoi(entry->d_name))))
            info = readProcFile(proc + "/fdinfo/" + entry->d_name, gone);
        if (!info) {
            whole = gone;
            continue;
        }
        for (const QByteArray& line : info->split('\n')) {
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
            if (!inodeOk || !deviceOk) {
                whole = false;
                break;
            }
            out.push_back({quint64(makedev(unsigned(sdev >> 20), unsigned(sdev & 0xfffff))), inode});
        }
    }
    ::closedir(fds);
    if (!whole) return std::nullopt;
    return out;
}

namespace {

// The process the window's own program says it is (_NET_WM_PID): 0 when it
// says none, -1 when it runs on another machine (WM_CLIENT_MACHINE).
qint64 claimedProcess(Display* dpy, Window w)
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
    XTextProperty machine{};
    if (XGetWMClientMachine(dpy, w, &machine) && machine.value) {
        char host[256] = {};
        const bool here = ::gethostname(host, sizeof host - 1) == 0 && machine.format == 8 &&
                          QByteArray(reinterpret_cast<const char*>(machine.value), int(machine.nitems)) == host;
        XFree(machine.value);
        if (!here) return -1;
    }
    return pid;
}

// Whether the display answers X-Resource's client-id query (version 1.2).
bool hasClientIds(Display* dpy)
{
    int event = 0, error = 0, major = 0, minor = 0;
    return XResQueryExtension(dpy, &event, &error) && XResQueryVersion(dpy, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 2));
}

// The local process that owns the window, as the X server knows it; 0 when
// it cannot tell (a client over the network, a window gone meanwhile).
qint64 owningProcess(Display* dpy, Window w)
{
    XResClientIdSpec spec{w, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(dpy, 1, &spec, &count, &ids) != Success) return 0;
    qint64 pid = 0;
    for (long i = 0; i < count; ++i)
        if (XResGetClientIdType(&ids[i]) == XRES_CLIENT_ID_PID) pid = std::max<qint64>(XResGetClientPid(&ids[i]), 0);
    XResClientIdsDestroy(count, ids);
    return pid;
}

// The process's number in the innermost process numbering it lives in (a
// sandbox's own; NSpid in its status): the number it names itself by.
qint64 ownProcessNumber(qint64 pid)
{
    bool gone = false;
    const std::optional<QByteArray> status = readProcFile("/proc/" + QByteArray::number(pid) + "/status", gone);
    if (status)
        for (const QByteArray& line : status->split('\n'))
            if (line.startsWith("NSpid:")) {
                const QList<QByteArray> numbers = line.mid(6).simplified().split(' ');
                if (const qint64 own = numbers.last().toLongLong(); own > 0) return own;
            }
    return pid;
}

// The process whose watches tell what a window shows, 0 when none does: the
// owner the X server names, unless the window's program names another (a
// proxy's client, another program's number) or it is the platform itself. A
// program in a sandbox names itself by the sandbox's own numbering.
qint64 windowProcess(Display* dpy, Window w, bool clientIds)
{
    const qint64 owner = clientIds ? owningProcess(dpy, w) : 0;
    if (owner <= 0 || owner == QCoreApplication::applicationPid()) return 0;
    const qint64 claimed = claimedProcess(dpy, w);
    return claimed == 0 || claimed == owner || (claimed > 0 && ownProcessNumber(owner) == claimed) ? owner : 0;
}

// A file manager's window: its classes, its title and its process (0 when
// its watches cannot tell, see windowProcess).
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
    std::optional<bool> clientIds;  // asked once, at the first file manager
    for (int s = 0; s < ScreenCount(dpy); ++s) {
        const Window root = RootWindow(dpy, s);
        const std::vector<Window> windows = clientsOfScreen(dpy, root);
        const std::vector<QStringList> classesOf = classesOfWindows(dpy, windows);
        for (size_t i = 0; i < windows.size(); ++i) {
            // Only a file manager's title is read: converting a legacy
            // title sets up Xlib's locale tables, which costs more than the
            // whole check.
            if (!knownFileManager(classesOf[i])) continue;
            if (!clientIds) clientIds = hasClientIds(dpy);
            shown.push_back({classesOf[i], windowTitle(dpy, windows[i]), windowProcess(dpy, windows[i], *clientIds)});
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

struct FileIdLess {
    bool operator()(const FileId& a, const FileId& b) const
    {
        return a.device != b.device ? a.device < b.device : a.inode < b.inode;
    }
};
using FileIdSet = std::set<FileId, FileIdLess>;

// A process with file-manager windows whose watches tell what they show.
struct WatchingProcess {
    FileIdSet watches;
    std::vector<const FileManagerWindow*> windows;
    // Its folder tree may watch the folders it only lists (see
    // KnownFileManager::Watches).
    bool treeListsWatched = true;

    bool watching(const FileId& id) const { return watches.count(id) != 0; }
    bool titled(const QByteArray& name) const
    {
        const QString folder = QFile::decodeName(name);
        return std::any_of(windows.begin(), windows.end(), [&](const FileManagerWindow* w) {
            return fileManagerTitleShows(w->classes, w->title, folder);
        });
    }
};

// A folder inside another: its name and its identity.
struct Subfolder {
    QByteArray name;
    FileId id;
};

// The folders inside the folder open as `dir` (the descriptor stays open),
// symbolic links not followed.
std::vector<Subfolder> subfoldersOf(int dir)
{
    std::vector<Subfolder> out;
    const int own = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!d) {
        if (own >= 0) ::close(own);
        return out;
    }
    while (const dirent* entry = ::readdir(d)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
        struct stat st {};
        if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
        out.push_back({QByteArray(entry->d_name), {quint64(st.st_dev), quint64(st.st_ino)}});
    }
    ::closedir(d);
    return out;
}

// Whether a folder the process watches is one of its windows shows, not one
// that a folder-tree pane only lists. Thunar's tree pane watches the folders
// of each node it has expanded, every one of them along with the node (for
// their expanders), and the folder in front among them is named by its
// window's title. A file manager's window or tab watches the folder it shows
// alone. The file managers whose trees watch only the nodes they have
// expanded watch no folder they only list.
bool showsWatchedFolder(const WatchingProcess& p, const Subfolder& folder, const FileId& parent,
                        const std::vector<Subfolder>& besideIt)
{
    if (!p.treeListsWatched || p.titled(folder.name) || !p.watching(parent)) return true;
    // A pane lists the folders that are not hidden.
    return !std::all_of(besideIt.begin(), besideIt.end(),
                        [&](const Subfolder& s) { return s.name.startsWith('.') || p.watching(s.id); });
}

// Calls found(folder, its parent's id, the parent's folders) for each folder
// beneath the folder open as `dir` (the descriptor is taken over), level by
// level, symbolic links not followed, until found returns true; true then.
bool anyFolderWithin(int dir, const FileId& dirId, int depth,
                     const std::function<bool(const Subfolder&, const FileId&, const std::vector<Subfolder>&)>& found)
{
    const std::vector<Subfolder> inside = subfoldersOf(dir);
    bool hit = std::any_of(inside.begin(), inside.end(), [&](const Subfolder& s) { return found(s, dirId, inside); });
    for (auto s = inside.begin(); !hit && depth > 0 && s != inside.end(); ++s) {
        const int sub = ::openat(dir, s->name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) hit = anyFolderWithin(sub, s->id, depth - 1, found);
    }
    ::close(dir);
    return hit;
}

// The processes that show this folder or a folder inside it (see
// showsWatchedFolder); the folder is walked only while some process that
// watches a folder on its device is left to find.
std::set<qint64> processesShowingWithin(const QString& host, const FileId& folder,
                                        const std::map<qint64, WatchingProcess>& watching)
{
    std::set<qint64> found, left;
    for (const auto& [pid, p] : watching)
        if (std::any_of(p.watches.begin(), p.watches.end(),
                        [&](const FileId& w) { return w.device == folder.device; }))
            left.insert(pid);
    if (left.empty()) return found;
    const auto look = [&](const Subfolder& f, const FileId& parent, const std::vector<Subfolder>& besideIt) {
        for (auto it = left.begin(); it != left.end();) {
            const WatchingProcess& p = watching.at(*it);
            if (p.watching(f.id) && showsWatchedFolder(p, f, parent, besideIt)) {
                found.insert(*it);
                it = left.erase(it);
            } else {
                ++it;
            }
        }
        return left.empty();
    };
    // The folder itself, judged among the folders beside it.
    if (std::any_of(left.begin(), left.end(), [&](qint64 pid) { return watching.at(pid).watching(folder); })) {
        const QByteArray name = QFile::encodeName(QFileInfo(host).fileName());
        const int above =
            ::open(QFile::encodeName(QFileInfo(host).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        if (above >= 0 && ::fstat(above, &st) == 0) {
            std::vector<Subfolder> besideIt = subfoldersOf(above);
            if (std::none_of(besideIt.begin(), besideIt.end(), [&](const Subfolder& s) { return s.id == folder; }))
                besideIt.push_back({name, folder});  // reached through a link
            look({name, folder}, {quint64(st.st_dev), quint64(st.st_ino)}, besideIt);
        } else {
            look({name, folder}, {}, {});
        }
        if (above >= 0) ::close(above);
        if (left.empty()) return found;
    }
    const int dir = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return found;
    // Deep enough for any working folder, and a bound for a loop of bind mounts.
    constexpr int kDepth = 64;
    anyFolderWithin(dir, folder, kDepth, look);
    return found;
}

// Whether a window judged by its title shows this folder (host path) or a
// folder inside it.
bool titleShows(const FileManagerWindow& w, const FolderToFind& folder, const QString& host)
{
    if (const std::optional<QString> path = titledPath(w.classes, w.title)) {
        if (shownFolderWithin(*path, host)) return true;
        const QString real = QFileInfo(host).canonicalFilePath();
        const QString realShown = QFileInfo(*path).canonicalFilePath();
        return !real.isEmpty() && !realShown.isEmpty() && shownFolderWithin(realShown, real);
    }
    return std::any_of(folder.titles.begin(), folder.titles.end(),
                       [&](const QString& name) { return fileManagerTitleShows(w.classes, w.title, name); });
}

}  // namespace

namespace {

// Most folders Dolphin is asked about at one check (a guarded folder and
// the folders inside it): past them it is not asked.
constexpr int kMostFoldersAskedOfDolphin = 1000;

// The host paths of the folder and of every folder inside it, symbolic
// links not followed, and where the folder's real path differs the same
// through that one; empty past kMostFoldersAskedOfDolphin.
QStringList foldersWithin(const QString& host)
{
    QStringList out{host};
    QDirIterator it(host, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        out << it.next();
        if (out.size() > kMostFoldersAskedOfDolphin) return {};
    }
    const QString real = QFileInfo(host).canonicalFilePath();
    if (!real.isEmpty() && real != host) {
        const qsizetype n = out.size();
        if (2 * n > kMostFoldersAskedOfDolphin) return {};
        for (qsizetype i = 0; i < n; ++i) out << real + out[i].mid(host.size());
    }
    return out;
}

// What the file managers that say it on the session bus say their windows
// show (see filemanagerbus.h): for each process that answered, for each
// folder, whether it shows it or a folder inside it.
std::map<qint64, std::vector<bool>> toldOnTheBus(const std::vector<FileManagerWindow>& shown,
                                                 const std::vector<QString>& hosts,
                                                 const std::vector<FolderIdentity>& identities)
{
    std::vector<detail::BusProcess> processes;
    bool dolphin = false;
    for (const FileManagerWindow& w : shown) {
        const KnownFileManager* f = knownFileManager(w.classes);
        if (w.pid <= 0 || !f || f->bus == Bus::NotAsked) continue;
        const auto kind = f->bus == Bus::Nautilus ? detail::BusFileManager::Nautilus : detail::BusFileManager::Dolphin;
        if (std::any_of(processes.begin(), processes.end(),
                        [&](const detail::BusProcess& p) { return p.pid == w.pid && p.kind == kind; }))
            continue;
        processes.push_back({w.pid, kind == detail::BusFileManager::Dolphin ? ownProcessNumber(w.pid) : w.pid, kind});
        dolphin = dolphin || kind == detail::BusFileManager::Dolphin;
    }
    if (processes.empty()) return {};
    std::vector<detail::BusFolder> folders;
    for (size_t i = 0; i < hosts.size(); ++i) {
        detail::BusFolder f;
        f.exists = identities[i].known;
        f.id = {identities[i].device, identities[i].inode};
        if (f.exists && dolphin) f.within = foldersWithin(hosts[i]);
        folders.push_back(f);
    }
    return detail::askFileManagersOnTheBus(processes, folders, currentChecks ? &currentChecks->busSilence : nullptr);
}

}  // namespace

int fileManagerWindowShowsFirstOf(const QList<FolderToFind>& folders)
{
    if (folders.isEmpty()) return -1;
    const std::vector<FileManagerWindow> shown = fileManagerWindows();
    if (shown.empty()) return -1;
    std::vector<QString> hosts;
    std::vector<FolderIdentity> identities;
    for (const FolderToFind& f : folders) {
        hosts.push_back(QDir::cleanPath(toHost(f.path)));
        identities.push_back(folderIdentity(hosts.back()));
    }
    // The windows of a file manager that said on the bus what they show are
    // judged by that alone.
    const std::map<qint64, std::vector<bool>> told = toldOnTheBus(shown, hosts, identities);
    // What each other window's process watches, read once per process. A
    // window whose process is unknown, cannot be read whole or watches
    // nothing is judged by its title.
    std::map<qint64, WatchingProcess> watching;
    std::set<qint64> unread;
    for (const FileManagerWindow& w : shown) {
        if (w.pid <= 0 || unread.count(w.pid) || told.count(w.pid)) continue;
        if (const auto known = watching.find(w.pid); known != watching.end()) {
            known->second.windows.push_back(&w);
            continue;
        }
        const std::optional<std::vector<FileId>> watches = inotifyWatchesOf(w.pid);
        if (!watches || watches->empty()) {
            unread.insert(w.pid);
            continue;
        }
        WatchingProcess& p = watching[w.pid];
        p.watches.insert(watches->begin(), watches->end());
        p.windows.push_back(&w);
        const KnownFileManager* f = knownFileManager(w.classes);
        p.treeListsWatched = !f || f->watches == Watches::TreeListsToo;
    }
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& host = hosts[size_t(i)];
        const FolderIdentity& folder = identities[size_t(i)];
        if (!folder.known) continue;
        const std::set<qint64> within = processesShowingWithin(host, {folder.device, folder.inode}, watching);
        for (const FileManagerWindow& w : shown) {
            if (const auto t = told.find(w.pid); t != told.end()) {
                if (t->second[size_t(i)]) return int(i);
                continue;
            }
            if (watching.count(w.pid)) {
                if (within.count(w.pid)) return int(i);
                continue;
            }
            if (titleShows(w, folders[i], host)) return int(i);
        }
    }
    return -1;
}

}  // namespace plat
