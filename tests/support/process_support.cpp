#include "process_support.h"

#include <csignal>
#include <cstring>
#include <vector>
#include <sys/types.h>
#include <unistd.h>

#include "platform/filemanager.h"
#include "platform/proclist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testing_support {

bool waitFor(const std::function<bool()>& pred, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

void startInUtf8Locale(QProcess& p, const QString& program, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
}

RunningProgram::RunningProgram(const QString& hostProgram, const QStringList& args, const QString& stdinFile)
{
    p_.setProgram(hostProgram);
    p_.setArguments(args);
    p_.setProcessChannelMode(QProcess::ForwardedChannels);
    // Opened here and handed over at the fork: the child has it open before
    // it runs a single instruction of its own (this side closes its copy).
    if (!stdinFile.isEmpty()) p_.setStandardInputFile(stdinFile);
    // Its own process group, so that stop() also ends what it started (a
    // launcher script such as soffice leaves its real program behind).
    p_.setChildProcessModifier([] { ::setpgid(0, 0); });
    p_.start();
    if (p_.waitForStarted(kProgramStartMs)) pid_ = p_.processId();
}

RunningProgram::~RunningProgram() { stop(); }

bool RunningProgram::waitEnded(int ms)
{
    if (p_.state() == QProcess::NotRunning) return true;
    return p_.waitForFinished(ms);
}

void RunningProgram::stop()
{
    if (pid_ > 0) ::kill(-pid_, SIGKILL);  // the group, whether the leader still runs or not
    if (p_.state() == QProcess::NotRunning) return;
    p_.kill();
    // Killed, it ends; what it held open is closed once it has been reaped,
    // however long a loaded machine takes to get there.
    p_.waitForFinished(kProgramStartMs);
}

namespace {

// Whether this process itself has a descriptor of the file open.
bool openHere(const QString& hostFile)
{
    const QString canonical = QFileInfo(hostFile).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == canonical) return true;
    return false;
}

// A connection of the test's own to a display. A window may go away while
// a test looks at it: the error that follows is an answer, never the end of
// the test program (Xlib's default handler exits it, in the middle of
// whatever the test had running). The handler is the program's for good.
Display* openDisplay(const QString& display)
{
    static const XErrorHandler quiet = [] {
        const XErrorHandler ignore = [](Display*, XErrorEvent*) { return 0; };
        XSetErrorHandler(ignore);
        return ignore;
    }();
    (void)quiet;
    return XOpenDisplay(display.toLatin1().constData());
}

// What a started program writes to its output up to its first line end,
// waited for at most `ms` and only while it runs.
QByteArray firstLineOf(QProcess& p, int ms)
{
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains('\n') && t.elapsed() < ms && p.state() == QProcess::Running) {
        p.waitForReadyRead(500);
        out += p.readAllStandardOutput();
    }
    return out;
}

}  // namespace

FileHolder::FileHolder(const QString& hostFile)
    : prog_(QStringLiteral("/bin/sleep"), {QStringLiteral("infinity")}, hostFile)
{
    // Held by the other process alone: the test's own copy was closed.
    holding_ = prog_.started() && plat::hostPathHeldOpen(hostFile) && !openHere(hostFile);
}

bool XvfbDisplay::available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

XvfbDisplay::XvfbDisplay()
{
    hadDisplay_ = qEnvironmentVariableIsSet("DISPLAY");
    oldDisplay_ = qgetenv("DISPLAY");
    if (!available()) return;
    // -displayfd picks a free display and writes its number to stdout.
    // -noreset: by default the server starts over whenever its last client
    // leaves, and refuses connections meanwhile; a test that looks at the
    // display while a program is still starting would make that program
    // fail with "cannot open display".
    p_.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    p_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    p_.setStandardErrorFile(QProcess::nullDevice());
    p_.start();
    if (!p_.waitForStarted(5000)) return;
    const QByteArray out = firstLineOf(p_, 15000);
    bool ok = false;
    const int n = out.trimmed().toInt(&ok);
    if (!ok) return;
    name_ = QStringLiteral(":%1").arg(n);
    qputenv("DISPLAY", name_.toLatin1());
}

XvfbDisplay::~XvfbDisplay()
{
    if (hadDisplay_) qputenv("DISPLAY", oldDisplay_);
    else qunsetenv("DISPLAY");
    if (p_.state() != QProcess::NotRunning) {
        p_.terminate();
        if (!p_.waitForFinished(5000)) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
}

ClassedWindow::ClassedWindow(const QString& display, const QByteArray& windowClass, const QString& title,
                             ClassProperty property)
{
    Display* dpy = openDisplay(display);
    if (!dpy) return;
    dpy_ = dpy;
    const Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 200, 100, 0, 0, 0);
    win_ = w;
    QByteArray res = windowClass.toLower();
    QByteArray cls = windowClass;
    XClassHint hint{res.data(), cls.data()};
    if (property == ClassProperty::NameAndClass)
        XSetClassHint(dpy, w, &hint);
    else
        XChangeProperty(dpy, w, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(res.constData()), int(res.size()));
    const QByteArray utf8 = title.toUtf8();
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False), XInternAtom(dpy, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    XMapWindow(dpy, w);
    XSync(dpy, False);
    ok_ = true;
}

namespace {

void claimWindowProcess(Display* dpy, Window w, qint64 pid)
{
    const unsigned long value = static_cast<unsigned long>(pid);
    XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        XChangeProperty(dpy, w, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host), int(std::strlen(host)));
}

}  // namespace

void ClassedWindow::claimProcess(qint64 pid)
{
    if (!dpy_) return;
    claimWindowProcess(static_cast<Display*>(dpy_), win_, pid);
    XSync(static_cast<Display*>(dpy_), False);
}

ClassedWindow::~ClassedWindow()
{
    if (!dpy_) return;
    auto* dpy = static_cast<Display*>(dpy_);
    XDestroyWindow(dpy, win_);
    XCloseDisplay(dpy);
}

namespace {

// Whether a window manager has announced itself on the display's root.
bool windowManagerAnnounced(const QString& display)
{
    Display* dpy = openDisplay(display);
    if (!dpy) return false;
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        found = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                   &after, &data) == Success &&
                count == 1;
        if (data) XFree(data);
    }
    XCloseDisplay(dpy);
    return found;
}

void stopProcess(QProcess& p)
{
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace

QString describeWindows(const QString& display)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!p.waitForFinished(5000)) return QStringLiteral("xwininfo did not answer");
    QStringList named;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.contains('"')) named << line;
    return named.isEmpty() ? QStringLiteral("no named windows") : named.join('\n');
}

namespace {

// The shown top-level windows (mapped children of the root) whose
// _NET_WM_NAME contains the text. Unmapped ones do not count: toolkits keep
// hidden helper windows named after the program (Qt's client leader).
QList<Window> windowsTitled(Display* dpy, const QString& titlePart)
{
    QList<Window> out;
    // The windows as the window check finds them.
    const std::vector<unsigned long> windows = plat::clientWindows(dpy);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(dpy, "_NET_WM_NAME", False);
    for (const Window w : windows) {
        data = nullptr;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy, w, &a) || a.map_state == IsUnmapped) continue;
        if (XGetWindowProperty(dpy, w, name, 0, 1024, False, AnyPropertyType, &type, &format, &items, &after,
                               &data) == Success &&
            data && QString::fromUtf8(reinterpret_cast<const char*>(data), int(items)).contains(titlePart))
            out << w;
        if (data) XFree(data);
    }
    return out;
}

}  // namespace

bool hasWindowTitled(const QString& display, const QString& titlePart)
{
    Display* dpy = openDisplay(display);
    if (!dpy) return false;
    const bool found = !windowsTitled(dpy, titlePart).isEmpty();
    XCloseDisplay(dpy);
    return found;
}

bool closeWindowTitled(const QString& display, const QString& titlePart)
{
    Display* dpy = openDisplay(display);
    if (!dpy) return false;
    const QList<Window> found = windowsTitled(dpy, titlePart);
    for (Window w : found) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, w, False, NoEventMask, &e);
    }
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return !found.isEmpty();
}

bool setWindowProcess(const QString& display, const QString& titlePart, qint64 pid)
{
    Display* dpy = openDisplay(display);
    if (!dpy) return false;
    const QList<Window> found = windowsTitled(dpy, titlePart);
    for (Window w : found) claimWindowProcess(dpy, w, pid);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return !found.isEmpty();
}

int darkPixelsOfWindowTitled(const QString& display, const QString& titlePart)
{
    Display* dpy = openDisplay(display);
    if (!dpy) return -1;
    // A window that goes away meanwhile is an answer (-1): see openDisplay.
    int dark = -1;
    const QList<Window> found = windowsTitled(dpy, titlePart);
    XWindowAttributes a{};
    if (!found.isEmpty() && XGetWindowAttributes(dpy, found.first(), &a)) {
        if (XImage* image = XGetImage(dpy, found.first(), 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap)) {
            dark = 0;
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    const unsigned long r = (p & image->red_mask) >> __builtin_ctzl(image->red_mask);
                    const unsigned long g = (p & image->green_mask) >> __builtin_ctzl(image->green_mask);
                    const unsigned long b = (p & image->blue_mask) >> __builtin_ctzl(image->blue_mask);
                    if (r + g + b < 3 * 100) ++dark;
                }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(dpy);
    return dark;
}

void removeClientList(const QString& display)
{
    Display* dpy = openDisplay(display);
    if (!dpy) return;
    XDeleteProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_CLIENT_LIST", False));
    XSync(dpy, False);
    XCloseDisplay(dpy);
}

bool WindowManager::available() { return !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty(); }

WindowManager::WindowManager(const QString& display) : display_(display)
{
    if (!available()) return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    p_.setProcessEnvironment(env);
    p_.setProgram(QStandardPaths::findExecutable(QStringLiteral("openbox")));
    p_.setArguments({QStringLiteral("--sm-disable")});
    p_.setStandardOutputFile(QProcess::nullDevice());
    p_.setStandardErrorFile(QProcess::nullDevice());
    // A loaded machine can be slow to bring it up, and a window manager that
    // gave up early (display not ready yet) gets one more start.
    for (int attempt = 0; attempt < 2 && !running_; ++attempt) {
        if (p_.state() != QProcess::NotRunning) stopProcess(p_);
        p_.start();
        running_ = p_.waitForStarted(5000) &&
                   waitFor([&] { return windowManagerAnnounced(display) || p_.state() == QProcess::NotRunning; }, 30000) &&
                   windowManagerAnnounced(display);
    }
}

WindowManager::~WindowManager() { stopProcess(p_); }

bool WindowManager::waitUntilListed(const QStringList& titles, int ms) const
{
    // openbox can fall asleep on its socket with map requests it has already
    // read into its queue, and take the windows on only when the next event
    // reaches it: each round touches a property of the root, which it
    // watches, to wake it.
    return waitFor(
        [&] {
            if (Display* dpy = openDisplay(display_)) {
                const Atom nudge = XInternAtom(dpy, "_CORVANTH_TEST_NUDGE", False);
                const unsigned char none = 0;
                XChangeProperty(dpy, DefaultRootWindow(dpy), nudge, XA_CARDINAL, 8, PropModeReplace, &none, 1);
                XCloseDisplay(dpy);
            }
            for (const QString& title : titles)
                if (!hasWindowTitled(display_, title)) return false;
            return true;
        },
        ms);
}

namespace {

// Thunar reads its settings through the session bus, from a settings
// daemon that the bus starts on demand.
bool thunarSettingsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() &&
           QFileInfo::exists(QStringLiteral("/usr/share/dbus-1/services/org.xfce.Xfconf.service"));
}

}  // namespace

namespace {

// Whether a program can be run in a process numbering of its own here (the
// superuser's right, which a container may withhold).
bool ownProcessNumbersAvailable()
{
    static const bool available = [] {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty()) return false;
        QProcess p;
        p.start(unshare, {QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc"),
                          QStringLiteral("true")});
        return p.waitForFinished(kProgramStartMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return available;
}

}  // namespace

bool FileManagerWindow::available(Program program, Pane pane, Sandbox sandbox)
{
    if (sandbox == Sandbox::OwnProcessNumbers && !ownProcessNumbersAvailable()) return false;
    if (program == Program::Thunar && pane == Pane::FolderTree && !thunarSettingsAvailable()) return false;
    if (program == Program::Xfe || program == Program::Rox) {
        if (pane == Pane::FolderTree) return false;
    }
    const QString name = program == Program::Thunar    ? QStringLiteral("thunar")
                         : program == Program::PCManFM ? QStringLiteral("pcmanfm")
                         : program == Program::Xfe     ? QStringLiteral("xfe")
                                                       : QStringLiteral("rox");
    return !QStandardPaths::findExecutable(name).isEmpty();
}

QString FileManagerWindow::programName() const
{
    switch (program_) {
    case Program::Thunar: return QStringLiteral("thunar");
    case Program::PCManFM: return QStringLiteral("pcmanfm");
    case Program::Xfe: return QStringLiteral("xfe");
    case Program::Rox: return QStringLiteral("rox");
    }
    return {};
}

QProcessEnvironment FileManagerWindow::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    // Alone: no session bus through which a running Thunar would take the
    // folder over (only a private one, when it needs its settings), and a
    // home of its own for whatever it saves (PCManFM's socket for its next
    // folders included).
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (!busAddress_.isEmpty()) env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    env.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
    return env;
}

namespace {

bool writeSettings(const QString& file, const QByteArray& text)
{
    if (!QDir().mkpath(QFileInfo(file).path())) return false;
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

}  // namespace

FileManagerWindow::FileManagerWindow(const QString& display, const QString& hostFolder, Program program, Pane pane,
                                     Sandbox sandbox)
        : program_(program), sandbox_(sandbox), display_(display)
{
    if (!available(program, pane, sandbox) || !home_.isValid()) return;
    const QString config = home_.path() + QStringLiteral("/config");
    // Xfe warns the superuser in a box of its own before its window.
    if (program == Program::Xfe && !writeSettings(config + QStringLiteral("/xfe/xferc"), "[OPTIONS]\nroot_warn=0\n"))
        return;
    if (pane == Pane::FolderTree) {
        if (program == Program::PCManFM &&
            !writeSettings(config + QStringLiteral("/pcmanfm/default/pcmanfm.conf"), "[ui]\nside_pane_mode=dirtree\n"))
            return;
        if (program == Program::Thunar) {
            if (!writeSettings(config + QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml/thunar.xml"),
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<channel name=\"thunar\" version=\"1.0\">\n"
                               "  <property name=\"last-side-pane\" type=\"string\" value=\"ThunarTreePane\"/>\n"
                               "</channel>\n"))
                return;
            // The bus starts the settings daemon with its own environment:
            // the private home's.
            bus_.setProcessEnvironment(environment());
            bus_.setProgram(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")));
            bus_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
            bus_.setStandardErrorFile(QProcess::nullDevice());
            bus_.start();
            if (!bus_.waitForStarted(5000)) return;
            const QByteArray address = firstLineOf(bus_, kProgramStartMs);
            busAddress_ = QString::fromUtf8(address.trimmed());
            if (busAddress_.isEmpty()) return;
        }
    }
    p_.setProcessEnvironment(environment());
    // ROX-Filer: a copy of its own (-n), in this process, not a child.
    QStringList arguments =
        program == Program::Rox ? QStringList{QStringLiteral("-n"), hostFolder} : QStringList{hostFolder};
    if (sandbox == Sandbox::OwnProcessNumbers) {
        arguments.prepend(QStandardPaths::findExecutable(programName()));
        // The program goes with unshare when unshare is stopped.
        arguments = QStringList{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc"),
                                QStringLiteral("--kill-child")} +
                    arguments;
        p_.setProgram(QStandardPaths::findExecutable(QStringLiteral("unshare")));
    } else {
        p_.setProgram(QStandardPaths::findExecutable(programName()));
    }
    p_.setArguments(arguments);
    p_.setProcessChannelMode(QProcess::MergedChannels);
    p_.setStandardOutputFile(home_.path() + QStringLiteral("/output.txt"));
    p_.start();
    started_ = p_.waitForStarted(5000);
}

bool FileManagerWindow::openTab(const QString& hostFolder)
{
    if (!started_ || !(program_ == Program::PCManFM || (program_ == Program::Thunar && !busAddress_.isEmpty())))
        return false;
    QProcess another;
    another.setProcessEnvironment(environment());
    another.setProgram(QStandardPaths::findExecutable(programName()));
    another.setArguments({hostFolder});
    another.setStandardOutputFile(QProcess::nullDevice());
    another.setStandardErrorFile(QProcess::nullDevice());
    another.start();
    // It hands the folder over and ends; a loaded machine may be slow. One
    // that found no running instance would stay as a second one.
    const bool handedOver = another.waitForStarted(5000) && another.waitForFinished(kDesktopProgramStartMs) &&
                            another.exitStatus() == QProcess::NormalExit && another.exitCode() == 0;
    if (!handedOver) stopProcess(another);
    return handedOver;
}

qint64 FileManagerWindow::pid() const
{
    const qint64 started = p_.processId();
    if (sandbox_ == Sandbox::Off || started <= 0) return started;
    // unshare forks the program and waits for it.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(started));
    if (!children.open(QIODevice::ReadOnly)) return 0;
    return children.readAll().trimmed().split(' ').value(0).toLongLong();
}

QByteArray FileManagerWindow::output() const
{
    QFile out(home_.path() + QStringLiteral("/output.txt"));
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

QString FileManagerWindow::report()
{
    const QString state = p_.state() == QProcess::NotRunning
                              ? programName() + QStringLiteral(" ended (exit %1)").arg(p_.exitCode())
                              : programName() + QStringLiteral(" runs");
    return state + QStringLiteral("; printed:\n") + QString::fromUtf8(output().right(4000));
}

int FileManagerWindow::printed(const QByteArray& text) const { return int(output().count(text)); }

void FileManagerWindow::close()
{
    // unshare waits for its program with the stopping signals held: the
    // program is asked to end, and unshare ends with it.
    if (const qint64 program = pid(); sandbox_ == Sandbox::OwnProcessNumbers && program > 0) {
        ::kill(pid_t(program), SIGTERM);
        p_.waitForFinished(5000);
    }
    stopProcess(p_);
    stopProcess(bus_);  // its settings daemon leaves with it
}

FileManagerWindow::~FileManagerWindow() { close(); }

}  // namespace testing_support
