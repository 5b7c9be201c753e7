#include "platform/shellwait.h"

#include "platform/paths.h"
#include "platform/testhook.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

struct AddressListerSlot {
    using Hook = std::function<QStringList()>;
};

constexpr int kPollMs = 25;

}  // namespace

void setIPv4AddressesForTests(std::function<QStringList()> lister)
{
    detail::testHook<AddressListerSlot>() = std::move(lister);
}

QStringList localIPv4Addresses()
{
    if (const std::function<QStringList()>& lister = detail::testHook<AddressListerSlot>()) return lister();
    QStringList out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        if (a->ifa_flags & IFF_LOOPBACK) continue;
        char buf[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf)) out << QString::fromLatin1(buf);
    }
    ::freeifaddrs(list);
    return out;
}

QString ipconfigReport(const QStringList& addresses)
{
    const QString nl = QStringLiteral("\r\n");
    QString r = nl + QStringLiteral("Windows IP 配置") + nl + nl;
    int n = 0;
    for (const QString& a : addresses) {
        r += QStringLiteral("以太网适配器 本地连接 %1:").arg(++n) + nl + nl;
        r += QStringLiteral("   IPv4 地址 . . . . . . . . . . . . : ") + a + nl + nl;
    }
    return r;
}

Result<> ipconfigReportPlace(const QString& target)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(toHost(target)).constData(), &st) == 0 && S_ISLNK(st.st_mode))
        return failure(QStringLiteral("“") + shownFileName(target) +
                       QStringLiteral("”是一个链接，平台不会经由链接写入或读取网络信息。"));
    return Ok;
}

bool writeIpconfigReport(const QString& target, bool append)
{
    const auto bytes = encode936(ipconfigReport(localIPv4Addresses()));
    if (!bytes) return false;
    // Only into a regular file (or a new one), never through a link: a link
    // would have the report truncate and overwrite whatever file it leads
    // to. A pipe or a device at the report's place is refused at once, never
    // waited on.
    if (!ipconfigReportPlace(target)) return false;
    const QByteArray name = QFile::encodeName(toHost(target));
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    // O_NOFOLLOW: a link put there after the look is refused all the same.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW |
                                                (append ? O_APPEND : O_TRUNC),
                          0644);
    if (fd < 0) return false;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    for (qsizetype done = 0; ok && done < bytes->size();) {
        const ssize_t n = ::write(fd, bytes->constData() + done, static_cast<size_t>(bytes->size() - done));
        if (n > 0) done += n;
        else if (!(n < 0 && errno == EINTR)) ok = false;
    }
    return ::close(fd) == 0 && ok;
}

Started startCommandLine(const QString& commandLine, WindowStyle style)
{
    static const QRegularExpression ipconfig(
        QStringLiteral("^\\s*cmd(?:\\.exe)?\\s+/c\\s+ipconfig\\s*(>>?)\\s*(\\S.*?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = ipconfig.match(commandLine); m.hasMatch())
        return {writeIpconfigReport(m.captured(2), m.captured(1) == QStringLiteral(">>")), 0};

    const QString line = commandLine.trimmed();
    if (line.isEmpty()) return {};
    QString program = line;
    QStringList args;
    if (!QFileInfo(toHost(line)).isFile()) {
        args = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        program = args.takeFirst();
    }
    const qint64 pid = startProgram(program, args, style);
    return {pid > 0, pid};
}

bool waitForProcess(qint64 pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Poll on a timer inside a local event loop: the windows keep working and
    // the thread sleeps between polls.
    QEventLoop loop;
    QTimer timer;
    // Every wait polls once and lets pending events run once, even for a
    // program that has already ended.
    bool ended = !processRunning(pid);
    QCoreApplication::processEvents();
    if (ended) return true;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (!processRunning(pid)) {
            ended = true;
            loop.quit();
        } else if (timeoutMs >= 0 && clock.elapsed() >= timeoutMs) {
            loop.quit();
        }
    });
    timer.start(kPollMs);
    loop.exec();
    return ended;
}

}  // namespace plat
