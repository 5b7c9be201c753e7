#include "platform/filemanagerbus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QUrl>
#include <QWaitCondition>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

// The helpers' names are this file's own, also where a unity build
// compiles it together with other files of the platform.
namespace plat::detail::filemanagerbus {
namespace {

// An address's value as D-Bus writes it: every byte but [-0-9A-Za-z_/.\*]
// as %XX.
QString escapedAddressValue(const QByteArray& value)
{
    QString out;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '-' || c == '_' ||
            c == '/' || c == '.' || c == '\\' || c == '*')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// The student's session bus: DBUS_SESSION_BUS_ADDRESS, or where that is not
// set the user's bus in XDG_RUNTIME_DIR, as libdbus finds it; "" for none.
// An address that would start a bus (autolaunch:) is not taken: the check
// starts nothing.
QString sessionBusAddress()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        QStringList kept;
        for (const QString& a : qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!a.startsWith(QLatin1String("autolaunch:"))) kept << a;
        return kept.join(QLatin1Char(';'));
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QByteArray socket = runtime + "/bus";
    struct stat st {};
    if (::stat(socket.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) return {};
    return QStringLiteral("unix:path=") + escapedAddressValue(socket);
}

// The check's own connection to the session bus, made at the first check
// that needs it and kept for the next ones while it stays up and the
// address stays the same. The connection is made on a thread of its own: a
// bus that does not answer keeps that thread waiting, not the student.
struct BusLink {
    QMutex lock;
    QWaitCondition settled;
    QString address;  // of the connection made or being made
    QString name;     // its name among the program's connections
    enum class State { None, Connecting, Connected, Failed } state = State::None;
    int made = 0;
};

// Never destroyed: a connect still under way at the program's end may
// still reach it.
BusLink& busLink()
{
    static BusLink* const link = new BusLink;
    return *link;
}

std::optional<QDBusConnection> busConnection(const QString& address, const QDeadlineTimer& deadline)
{
    BusLink& link = busLink();
    QMutexLocker locked(&link.lock);
    const bool down = link.state == BusLink::State::Connected && !QDBusConnection(link.name).isConnected();
    if (link.address != address || link.state == BusLink::State::None || link.state == BusLink::State::Failed ||
        down) {
        // A connect under way to another address ends on its thread, which
        // then lets go of it (its name is no longer the link's).
        if (link.state == BusLink::State::Connected || link.state == BusLink::State::Failed)
            QDBusConnection::disconnectFromBus(link.name);
        link.address = address;
        link.name = QStringLiteral("corvanth-filemanagers-%1").arg(++link.made);
        link.state = BusLink::State::Connecting;
        std::thread([address, name = link.name] {
            const bool connected = QDBusConnection::connectToBus(address, name).isConnected();
            BusLink& l = busLink();
            const QMutexLocker lockedHere(&l.lock);
            if (l.name != name) {
                QDBusConnection::disconnectFromBus(name);
                return;
            }
            l.state = connected ? BusLink::State::Connected : BusLink::State::Failed;
            l.settled.wakeAll();
        }).detach();
    }
    while (link.state == BusLink::State::Connecting)
        if (!link.settled.wait(&link.lock, deadline)) break;
    if (link.state != BusLink::State::Connected) return std::nullopt;
    return QDBusConnection(link.name);
}

// Calls sent together and waited for together, none beyond the deadline.
class Calls {
public:
    Calls(const QDBusConnection& connection, const QDeadlineTimer& deadline)
        : connection_(connection), deadline_(deadline)
    {
    }
    // Sends the call; its number for answer().
    int send(QDBusMessage message)
    {
        message.setAutoStartService(false);  // asks only what runs
        const qint64 left = deadline_.remainingTime();
        if (left <= 0) {
            pending_.emplace_back(std::nullopt);
        } else {
            const int ms = int(std::min<qint64>(kBusCallMs, left));
            pending_.emplace_back(connection_.asyncCall(message, ms));
        }
        return int(pending_.size()) - 1;
    }
    // Waits for the answers of the calls sent; each call gives up at its
    // own time.
    void wait()
    {
        for (std::optional<QDBusPendingCall>& p : pending_)
            if (p) p->waitForFinished();
    }
    // The answer to a call, once waited for: a reply, or an error.
    QDBusMessage answer(int call) const
    {
        const std::optional<QDBusPendingCall>& p = pending_.at(size_t(call));
        return p ? p->reply() : QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.NoReply"), {});
    }
    // Whether the call was not answered in time (not one that was refused).
    bool unanswered(int call) const
    {
        const QDBusMessage a = answer(call);
        return a.type() != QDBusMessage::ReplyMessage &&
               (a.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
                a.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout") || a.errorName().isEmpty());
    }

private:
    QDBusConnection connection_;
    QDeadlineTimer deadline_;
    std::vector<std::optional<QDBusPendingCall>> pending_;
};

QDBusMessage busDaemonCall(const char* method, const QString& name)
{
    QDBusMessage m =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QString::fromLatin1(method));
    m << name;
    return m;
}

// The single value of a reply, when it is one of this type.
std::optional<QVariant> onlyValue(const QDBusMessage& reply, QMetaType type)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) return std::nullopt;
    const QVariant v = reply.arguments().constFirst();
    if (v.metaType() != type) return std::nullopt;
    return v;
}

// The names a process of this file manager answers by: names its owner
// could give to another connection too, so the process behind each is asked
// for.
QStringList busNamesOf(const BusProcess& p)
{
    if (p.kind == BusFileManager::Dolphin) return {QStringLiteral("org.kde.dolphin-%1").arg(p.ownNumber)};
    return {QStringLiteral("org.gnome.Nautilus"), QStringLiteral("org.freedesktop.FileManager1")};
}

// A file's identity by its raw host path, nullopt when it cannot be looked at.
std::optional<FileId> identityOf(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return std::nullopt;
    return FileId{quint64(st.st_dev), quint64(st.st_ino)};
}

// The folders a location lies in, itself first, by identity: a location
// that shows folder F or a folder inside it has F among these. Empty for a
// location that is not a folder of this machine (a search, the trash, a
// network share) or no longer there.
std::vector<FileId> foldersAround(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("file") ||
        !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
        return {};
    // The path's own bytes: a name need not be UTF-8.
    const QByteArray raw = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!raw.startsWith('/')) return {};
    char* real = ::realpath(raw.constData(), nullptr);
    if (!real) return {};
    QByteArray path(real);
    std::free(real);
    std::vector<FileId> out;
    for (;;) {
        if (const std::optional<FileId> id = identityOf(path)) out.push_back(*id);
        if (path == "/") break;
        const qsizetype slash = path.lastIndexOf('/');
        path.truncate(std::max<qsizetype>(slash, 1));
    }
    return out;
}

// What Nautilus said: for each folder, whether a tab of one of its windows
// is on it or on a folder inside it; nullopt for an answer of another shape.
std::optional<std::vector<bool>> nautilusShows(const QDBusMessage& reply, const std::vector<BusFolder>& folders)
{
    const std::optional<QVariant> value = onlyValue(reply, QMetaType::fromType<QDBusVariant>());
    if (!value) return std::nullopt;
    const QVariant inside = value->value<QDBusVariant>().variant();
    if (inside.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    const QDBusArgument argument = inside.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a{sas}")) return std::nullopt;
    QMap<QString, QStringList> windows;
    argument >> windows;
    std::vector<bool> shows(folders.size(), false);
    for (const QStringList& tabs : std::as_const(windows))
        for (const QString& location : tabs) {
            const std::vector<FileId> around = foldersAround(location);
            for (size_t i = 0; i < folders.size(); ++i)
                if (folders[i].exists && std::find(around.begin(), around.end(), folders[i].id) != around.end())
                    shows[i] = true;
        }
    return shows;
}

// The windows of a Dolphin process, by its introspection of /dolphin.
QStringList dolphinWindows(const QDBusMessage& reply)
{
    const std::optional<QVariant> xml = onlyValue(reply, QMetaType::fromType<QString>());
    if (!xml) return {};
    QStringList out;
    QXmlStreamReader r(xml->toString());
    int depth = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const QString name = r.attributes().value(QLatin1String("name")).toString();
            if (depth == 2 && r.name() == QLatin1String("node") && name.startsWith(QLatin1String("Dolphin_")))
                out << QStringLiteral("/dolphin/") + name;
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (r.hasError()) return {};
    return out;
}

// The forms of a folder's address a Dolphin view may be at: one it entered
// has none, one typed or given at its start ends in a slash.
QStringList dolphinUrls(const QString& hostPath)
{
    const QString url = QUrl::fromLocalFile(hostPath).toString(QUrl::FullyEncoded);
    if (url.endsWith(QLatin1Char('/'))) return {url};
    return {url, url + QLatin1Char('/')};
}

// Most isUrlOpen calls one check makes: past them, Dolphin is not asked.
constexpr qsizetype kMostDolphinCalls = 4000;

// What a check has been told so far: for each process that answered, for
// each folder, whether it shows it or a folder inside it.
using Told = std::map<qint64, std::vector<bool>>;

// The processes to ask: those not silent in the series so far.
std::vector<BusProcess> notSilent(const std::vector<BusProcess>& processes, const BusSilence* silence)
{
    std::vector<BusProcess> out;
    for (const BusProcess& p : processes)
        if (!(silence && silence->processes.count(p.pid))) out.push_back(p);
    return out;
}

// One round of questions to the bus itself: `method` asked once about each
// argument (the first time it comes), all at once. Each argument's answer,
// when it is a single value of type Answer (one without is left out);
// nullopt when the bus did not answer a call in time.
template <typename Answer>
std::optional<std::map<QString, Answer>> askTheBus(Calls& calls, const char* method, const QStringList& arguments)
{
    std::map<QString, int> sent;
    for (const QString& a : arguments)
        if (!sent.count(a)) sent[a] = calls.send(busDaemonCall(method, a));
    calls.wait();
    std::map<QString, Answer> out;
    for (const auto& [a, call] : sent) {
        if (calls.unanswered(call)) return std::nullopt;
        if (const std::optional<QVariant> v = onlyValue(calls.answer(call), QMetaType::fromType<Answer>()))
            out[a] = v->value<Answer>();
    }
    return out;
}

// Round one: which connection owns each name the processes answer by (a
// name nobody owns is left out); nullopt when the bus did not answer in
// time.
std::optional<std::map<QString, QString>> ownersOfNames(Calls& calls, const std::vector<BusProcess>& asked)
{
    QStringList names;
    for (const BusProcess& p : asked) names << busNamesOf(p);
    return askTheBus<QString>(calls, "GetNameOwner", names);
}

// Round two: which process each of these connections is, by the bus's
// word; nullopt when the bus did not answer in time.
std::optional<std::map<QString, qint64>> processesOfConnections(Calls& calls, const std::map<QString, QString>& ownerOf)
{
    QStringList owners;
    for (const auto& [name, owner] : ownerOf) owners << owner;
    const std::optional<std::map<QString, uint>> pids = askTheBus<uint>(calls, "GetConnectionUnixProcessID", owners);
    if (!pids) return std::nullopt;
    std::map<QString, qint64> pidOf;
    for (const auto& [owner, pid] : *pids) pidOf[owner] = qint64(pid);
    return pidOf;
}

// The connection that answers for a process: the owner of one of its file
// manager's names that is this very process; "" for none. An answer counts
// only for the windows of the process that gave it.
QString ownConnection(const BusProcess& p, const std::map<QString, QString>& ownerOf,
                      const std::map<QString, qint64>& pidOf)
{
    for (const QString& name : busNamesOf(p))
        if (const auto owner = ownerOf.find(name);
            owner != ownerOf.end() && pidOf.count(owner->second) && pidOf.at(owner->second) == p.pid)
            return owner->second;
    return {};
}

// A Dolphin process that answered, through its own connection, with the
// objects of its windows.
struct DolphinWindows {
    BusProcess process;
    QString connection;
    QStringList windows;
};

// Round three: each process through its own connection. Nautilus tells the
// tabs of all its windows at once (kept in `told`); Dolphin names its
// windows (returned, in the order of `asked`). A process that did not
// answer in time is silent for the series.
std::vector<DolphinWindows> askEachProcess(Calls& calls, const std::vector<BusProcess>& asked,
                                           const std::map<QString, QString>& ownerOf,
                                           const std::map<QString, qint64>& pidOf,
                                           const std::vector<BusFolder>& folders, BusSilence* silence, Told& told)
{
    struct Asking {
        BusProcess process;
        QString connection;
        int call = -1;
    };
    std::vector<Asking> asking;
    for (const BusProcess& p : asked) {
        const QString own = ownConnection(p, ownerOf, pidOf);
        if (own.isEmpty()) continue;
        QDBusMessage m;
        if (p.kind == BusFileManager::Nautilus) {
            m = QDBusMessage::createMethodCall(own, QStringLiteral("/org/freedesktop/FileManager1"),
                                               QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            m << QStringLiteral("org.freedesktop.FileManager1") << QStringLiteral("OpenWindowsWithLocations");
        } else {
            m = QDBusMessage::createMethodCall(own, QStringLiteral("/dolphin"),
                                               QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                               QStringLiteral("Introspect"));
        }
        asking.push_back({p, own, calls.send(m)});
    }
    calls.wait();
    std::vector<DolphinWindows> dolphins;
    for (const Asking& a : asking) {
        if (calls.unanswered(a.call)) {
            if (silence) silence->processes.insert(a.process.pid);
            continue;
        }
        if (a.process.kind == BusFileManager::Nautilus) {
            if (const std::optional<std::vector<bool>> shows = nautilusShows(calls.answer(a.call), folders))
                told[a.process.pid] = *shows;
            continue;
        }
        dolphins.push_back({a.process, a.connection, dolphinWindows(calls.answer(a.call))});
    }
    return dolphins;
}

// Round four: each window of each Dolphin is asked about each folder, and
// every folder inside it, at once (kept in `told`). None is asked when a
// folder had too many folders inside it to name; a Dolphin whose calls would
// pass kMostDolphinCalls is not asked. A Dolphin that did not answer every
// call is not told; one that let a call go unanswered is silent for the
// series.
void askDolphinWindows(Calls& calls, const std::vector<DolphinWindows>& dolphins, const std::vector<BusFolder>& folders,
                       BusSilence* silence, Told& told)
{
    const bool dolphinAskable =
        std::all_of(folders.begin(), folders.end(), [](const BusFolder& f) { return !f.exists || !f.within.isEmpty(); });
    struct UrlCall {
        size_t folder;
        int call;
    };
    std::map<qint64, std::vector<UrlCall>> urlCalls;
    qsizetype planned = 0;
    for (const DolphinWindows& d : dolphins) {
        if (d.windows.isEmpty() || !dolphinAskable) continue;
        qsizetype needed = 0;
        for (const BusFolder& f : folders) needed += f.within.size() * 2 * d.windows.size();
        if (planned + needed > kMostDolphinCalls) continue;
        planned += needed;
        std::vector<UrlCall>& mine = urlCalls[d.process.pid];
        for (const QString& window : d.windows)
            for (size_t i = 0; i < folders.size(); ++i)
                for (const QString& path : folders[i].within)
                    for (const QString& url : dolphinUrls(path)) {
                        QDBusMessage m = QDBusMessage::createMethodCall(
                            d.connection, window, QStringLiteral("org.kde.dolphin.MainWindow"), QStringLiteral("isUrlOpen"));
                        m << url;
                        mine.push_back({i, calls.send(m)});
                    }
    }
    calls.wait();
    for (const auto& [pid, mine] : urlCalls) {
        std::vector<bool> shows(folders.size(), false);
        bool whole = true;
        for (const UrlCall& c : mine) {
            const std::optional<QVariant> open = onlyValue(calls.answer(c.call), QMetaType::fromType<bool>());
            if (!open) {
                whole = false;
                if (calls.unanswered(c.call) && silence) silence->processes.insert(pid);
                break;
            }
            if (open->toBool()) shows[c.folder] = true;
        }
        if (whole) told[pid] = shows;
    }
}

}  // namespace

std::map<qint64, std::vector<bool>> ask(const std::vector<BusProcess>& processes, const std::vector<BusFolder>& folders,
                                        BusSilence* silence)
{
    Told told;
    const std::vector<BusProcess> asked = notSilent(processes, silence);
    if (asked.empty() || (silence && silence->bus) || !QCoreApplication::instance()) return told;
    const QString address = sessionBusAddress();
    if (address.isEmpty()) return told;
    const QDeadlineTimer deadline(kBusCheckMs);
    std::optional<Calls> calls;
    if (const std::optional<QDBusConnection> connection = busConnection(address, deadline))
        calls.emplace(*connection, deadline);
    const std::optional<std::map<QString, QString>> ownerOf = calls ? ownersOfNames(*calls, asked) : std::nullopt;
    const std::optional<std::map<QString, qint64>> pidOf =
        ownerOf ? processesOfConnections(*calls, *ownerOf) : std::nullopt;
    if (!pidOf) {
        // No connection, or the bus did not answer in time.
        if (silence) silence->bus = true;
        return told;
    }
    const std::vector<DolphinWindows> dolphins =
        askEachProcess(*calls, asked, *ownerOf, *pidOf, folders, silence, told);
    askDolphinWindows(*calls, dolphins, folders, silence, told);
    return told;
}

}  // namespace plat::detail::filemanagerbus

namespace plat::detail {

std::map<qint64, std::vector<bool>> askFileManagersOnTheBus(const std::vector<BusProcess>& processes,
                                                            const std::vector<BusFolder>& folders,
                                                            BusSilence* silence)
{
    return filemanagerbus::ask(processes, folders, silence);
}

}  // namespace plat::detail
