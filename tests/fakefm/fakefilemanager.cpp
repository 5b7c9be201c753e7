// A stand-in for Nautilus or Dolphin for the window check's tests: top-level
// windows of its own on the display (DISPLAY) with the file manager's class,
// and the file manager's interface on the session bus
// (DBUS_SESSION_BUS_ADDRESS) answering what they show.
//
//     corvanth-test-fakefm nautilus|dolphin [--no-name] [--class CLASS]
//
// Nautilus: it owns org.freedesktop.FileManager1 and answers the property
// OpenWindowsWithLocations at /org/freedesktop/FileManager1 (window object
// path -> the locations of its tabs, as given). Dolphin: it owns
// org.kde.dolphin-<pid>, with one object a window (/dolphin/Dolphin_1, ...)
// answering org.kde.dolphin.MainWindow.isUrlOpen(url) as Dolphin does: true
// when one of the window's views is at that very URL (QUrl::fromUserInput of
// each, a trailing slash counting). With --no-name it owns no name; with
// --class its windows are of that class (any file manager's) instead.
//
// It prints "ready" once its name is owned, then takes one command a line
// on its standard input, fields apart by tabs, and prints "ok" once it has
// been carried out:
//     window N TITLE [LOCATION ...]  window N (from 1) titled TITLE, showing
//                                    these (Nautilus: URIs; Dolphin: what
//                                    Dolphin was given, a path or a URL);
//                                    made when new
//     close N                        window N goes away
//     watch FOLDER                   watches the folder with inotify
//     silent                         answers no call from now on
//     release                        lets go of its name
//     calls                          prints "calls N": the calls it has had
//                                    (answered or not), before the "ok"
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QUrl>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using Locations = QMap<QString, QStringList>;

struct FakeWindow {
    Window x = 0;
    QStringList shows;
};

class FakeFileManager : public QDBusVirtualObject {
public:
    FakeFileManager(bool dolphin, Display* dpy, const QByteArray& windowClass)
        : dolphin_(dolphin), dpy_(dpy), class_(windowClass)
    {
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        ++calls_;
        if (silent_) return true;  // no answer, ever
        if (dolphin_) return dolphinCall(message, connection);
        if (message.path() == QLatin1String("/org/freedesktop/FileManager1") &&
            message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            message.member() == QLatin1String("Get") && message.arguments().size() == 2 &&
            message.arguments().at(0).toString() == QLatin1String("org.freedesktop.FileManager1") &&
            message.arguments().at(1).toString() == QLatin1String("OpenWindowsWithLocations")) {
            Locations open;
            for (const auto& [n, w] : windows_) open[QStringLiteral("/org/gnome/Nautilus/window/%1").arg(n)] = w.shows;
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(open)))));
        }
        return connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such call")));
    }

    void setWindow(int n, const QString& title, const QStringList& shows)
    {
        FakeWindow& w = windows_[n];
        w.shows = shows;
        if (!w.x) {
            w.x = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 200, 100, 0, 0, 0);
            QByteArray name = class_.toLower();
            QByteArray cls = class_;
            XClassHint hint{name.data(), cls.data()};
            XSetClassHint(dpy_, w.x, &hint);
            const unsigned long pid = static_cast<unsigned long>(::getpid());
            XChangeProperty(dpy_, w.x, XInternAtom(dpy_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
            char host[256] = {};
            if (::gethostname(host, sizeof host - 1) == 0)
                XChangeProperty(dpy_, w.x, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(host), int(qstrlen(host)));
            XMapWindow(dpy_, w.x);
        }
        const QByteArray utf8 = title.toUtf8();
        XChangeProperty(dpy_, w.x, XInternAtom(dpy_, "_NET_WM_NAME", False), XInternAtom(dpy_, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
        XSync(dpy_, False);
    }

    void closeWindow(int n)
    {
        const auto w = windows_.find(n);
        if (w == windows_.end()) return;
        XDestroyWindow(dpy_, w->second.x);
        XSync(dpy_, False);
        windows_.erase(w);
    }

    void beSilent() { silent_ = true; }
    int calls() const { return calls_; }

private:
    bool dolphinCall(const QDBusMessage& message, const QDBusConnection& connection)
    {
        if (message.path() == QLatin1String("/dolphin") &&
            message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") &&
            message.member() == QLatin1String("Introspect")) {
            QString xml = QStringLiteral("<node>");
            for (const auto& [n, w] : windows_) xml += QStringLiteral("<node name=\"Dolphin_%1\"/>").arg(n);
            xml += QStringLiteral("</node>");
            return connection.send(message.createReply(xml));
        }
        const QString prefix = QStringLiteral("/dolphin/Dolphin_");
        bool numbered = false;
        const int n = message.path().startsWith(prefix) ? message.path().mid(prefix.size()).toInt(&numbered) : 0;
        const auto w = windows_.find(n);
        if (numbered && w != windows_.end() && message.interface() == QLatin1String("org.kde.dolphin.MainWindow") &&
            message.member() == QLatin1String("isUrlOpen") && message.arguments().size() == 1) {
            const QUrl asked = QUrl::fromUserInput(message.arguments().at(0).toString());
            bool open = false;
            for (const QString& view : w->second.shows) open = open || QUrl::fromUserInput(view) == asked;
            return connection.send(message.createReply(open));
        }
        return connection.send(message.createErrorReply(QDBusError::UnknownObject, QStringLiteral("no such object")));
    }

    bool dolphin_;
    Display* dpy_;
    QByteArray class_;
    bool silent_ = false;
    int calls_ = 0;
    std::map<int, FakeWindow> windows_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || (args[0] != QLatin1String("nautilus") && args[0] != QLatin1String("dolphin"))) {
        std::fprintf(stderr, "usage: corvanth-test-fakefm nautilus|dolphin [--no-name] [--class CLASS]\n");
        return 2;
    }
    const bool dolphin = args[0] == QLatin1String("dolphin");
    const bool named = !args.contains(QStringLiteral("--no-name"));
    qDBusRegisterMetaType<Locations>();
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    const qsizetype classAt = args.indexOf(QStringLiteral("--class"));
    const QByteArray windowClass = classAt > 0 && classAt + 1 < args.size() ? args[classAt + 1].toUtf8()
                                   : dolphin                             ? QByteArray("dolphin")
                                                                         : QByteArray("org.gnome.Nautilus");
    FakeFileManager fm(dolphin, dpy, windowClass);
    const QString path = dolphin ? QStringLiteral("/dolphin") : QStringLiteral("/org/freedesktop/FileManager1");
    const QString name = dolphin ? QStringLiteral("org.kde.dolphin-%1").arg(::getpid())
                                 : QStringLiteral("org.freedesktop.FileManager1");
    if (!bus.isConnected() || !bus.registerVirtualObject(path, &fm, QDBusConnection::SubPath) ||
        (named && !bus.registerService(name))) {
        std::fprintf(stderr, "no bus, or the name is taken\n");
        return 1;
    }
    const int inotify = ::inotify_init1(IN_CLOEXEC);
    std::cout << "ready" << std::endl;

    // Commands are read on a thread of their own and carried out in order
    // on the main one, which answers the bus meanwhile.
    std::thread([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QStringList f = QString::fromStdString(line).split(QLatin1Char('\t'));
            QMetaObject::invokeMethod(
                &app,
                [&, f] {
                    if (f.value(0) == QLatin1String("window") && f.size() >= 3)
                        fm.setWindow(f[1].toInt(), f[2], f.mid(3));
                    else if (f.value(0) == QLatin1String("close"))
                        fm.closeWindow(f.value(1).toInt());
                    else if (f.value(0) == QLatin1String("watch"))
                        (void)::inotify_add_watch(inotify, f.value(1).toLocal8Bit().constData(), IN_CREATE);
                    else if (f.value(0) == QLatin1String("silent"))
                        fm.beSilent();
                    else if (f.value(0) == QLatin1String("release"))
                        (void)bus.unregisterService(name);
                    else if (f.value(0) == QLatin1String("calls"))
                        std::cout << "calls " << fm.calls() << std::endl;
                    std::cout << "ok" << std::endl;
                },
                Qt::BlockingQueuedConnection);
        }
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }).detach();
    return app.exec();
}
