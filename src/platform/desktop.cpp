#include "platform/desktop.h"

#include "platform/filemanager.h"
#include "platform/paths.h"
#include "platform/testhook.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include <memory>

namespace plat {
namespace {

int& openerCount()
{
    static int count = 0;
    return count;
}

struct DesktopHookSlot {
    using Hook = DesktopHook;
};

bool openLocal(DesktopAction action, const QString& path)
{
    const QString host = toHost(path);
    if (const DesktopHook& hook = detail::testHook<DesktopHookSlot>()) return hook(action, host);
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(host))) return true;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {host});
}

}  // namespace

void setDesktopHookForTests(DesktopHook h) { detail::testHook<DesktopHookSlot>() = std::move(h); }

bool openDocument(const QString& path) { return openLocal(DesktopAction::OpenDocument, path); }
bool openFolder(const QString& path)
{
    const bool asked = openLocal(DesktopAction::OpenFolder, path);
    if (asked) noteFolderShownByProgram(path);
    return asked;
}

bool openWatched(DesktopAction action, const QString& text, QObject* context, std::function<void()> failed)
{
    const QString target = action == DesktopAction::OpenPage || action == DesktopAction::RunCommand ? text : toHost(text);
    // A folder's window is titled with its bare name: the guards know it by
    // that name only because the program opened it.
    if (action == DesktopAction::OpenFolder) noteFolderShownByProgram(text);
    if (const DesktopHook& hook = detail::testHook<DesktopHookSlot>()) return hook(action, target);
    const bool command = action == DesktopAction::RunCommand;
    if (command && target.trimmed().isEmpty()) return false;
    // An opener that cannot open a thing says so at once; one that goes on
    // running has started the program, which may end with any code much
    // later (xdg-open waits for it on some desktops): no failure then.
    constexpr qint64 kVerdictMs = 10000;
    // It lives until the opener ends; it is never stopped from here (the
    // program it started would go with it).
    auto* opener = new QProcess;
    if (command) {
        // Like the classic scripting shell, the command runs in the
        // program's folder, so that a command may name files of the
        // materials tree.
        opener->setProgram(QStringLiteral("/bin/sh"));
        opener->setArguments({QStringLiteral("-c"), target});
        opener->setWorkingDirectory(programFolder());
    } else {
        opener->setProgram(QStringLiteral("xdg-open"));
        opener->setArguments({target});
    }
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QPointer<QObject> alive(context);
    auto report = std::make_shared<std::function<void()>>(std::move(failed));
    auto since = std::make_shared<QElapsedTimer>();
    QObject::connect(opener, &QProcess::finished, opener, [opener, alive, report, since](int code, QProcess::ExitStatus how) {
        --openerCount();
        if ((how != QProcess::NormalExit || code != 0) && since->elapsed() < kVerdictMs && alive && *report) (*report)();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, alive, report](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        --openerCount();
        if (alive && *report) (*report)();
        opener->deleteLater();
    });
    since->start();
    ++openerCount();
    opener->start();
    return true;
}

int openersRunning() { return openerCount(); }

}  // namespace plat
