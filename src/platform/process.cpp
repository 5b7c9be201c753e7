/*
 * Starts outside programs named by platform paths and tells whether a process id still runs.
 * startProgram maps the path with toHost, then offers the start to a hook kept through
 * detail::testHook. Otherwise it starts a detached QProcess, but only for an existing executable
 * file. processRunning combines waitpid, a signal-0 probe and the state field of /proc.
 */
#include "platform/process.h"

#include "platform/paths.h"
#include "platform/testhook.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

namespace plat {
namespace {
// Tag type that gives the start hook its own slot in detail::testHook.
struct StartHookSlot {
    using Hook = StartHook;
};
}  // namespace

void setStartHookForTests(StartHook h) { detail::testHook<StartHookSlot>() = std::move(h); }

qint64 startProgram(const QString& program, const QStringList& args, WindowStyle style)
{
    const QString host = toHost(program);
    if (const StartHook& hook = detail::testHook<StartHookSlot>()) {
        const qint64 pid = hook(host, args, style);
        // A negative pid from the hook means the start was not taken over, so the real start
        // follows.
        if (pid >= 0) return pid;
    }
    const QFileInfo fi(host);
    if (!fi.exists() || !fi.isFile() || !fi.isExecutable()) return 0;
    qint64 pid = 0;
    QProcess p;
    p.setProgram(host);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    // Standard input is always the null device; only Normal keeps the parent's output and error
    // streams.
    if (style != WindowStyle::Normal) {
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
    }
    if (!p.startDetached(&pid)) return 0;
    return pid;
}

bool processRunning(qint64 pid)
{
    if (pid <= 0) return false;
    // Reap it first when it is our own child that has ended.
    int status = 0;
    // WNOHANG keeps this from blocking; for a pid that is not our child waitpid fails and the kill
    // probe decides.
    const pid_t r = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (r == static_cast<pid_t>(pid)) return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0) {
        // A zombie still answers the signal test; its state says it ended.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray s = stat.readAll();
            // The state follows the last ')' and one space, because the command name in
            // parentheses may itself hold ')' or blanks: in "42 (a) b) Z" the state is at close+2.
            const int close = s.lastIndexOf(')');
            if (close > 0 && close + 2 < s.size() && s[close + 2] == 'Z') return false;
        }
        return true;
    }
    // EPERM means the process exists but may not be signalled by us; any other error counts as not
    // running.
    return errno == EPERM;
}

}  // namespace plat
