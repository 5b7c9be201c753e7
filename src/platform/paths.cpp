/*
 * Maps platform paths, where "D:\..." names a working folder and backslashes separate parts, to
 * host paths and to texts shown to the student. programFolder and driveD each prefer an override
 * held in a function-local static, then fall back to a rule. toHost resolves drive D: through
 * pathBelowDriveD and driveD, and displayPath and displayPathsIn build on toHost.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace plat {
namespace {
// Built on first call; an empty string means no override is set.
QString& programFolderOverride()
{
    static QString s;
    return s;
}
QString& driveDOverride()
{
    static QString s;
    return s;
}
// Drops trailing slashes and backslashes but keeps one character, so "/" stays "/", "C:\\" gives
// "C:" and "/opt/app//" gives "/opt/app".
QString stripTrailing(QString p)
{
    while (p.size() > 1 && (p.endsWith('/') || p.endsWith('\\'))) p.chop(1);
    return p;
}
}  // namespace

QString programFolder()
{
    if (!programFolderOverride().isEmpty()) return programFolderOverride();
    // Without a QCoreApplication instance there is no application folder to ask for, so the
    // current folder is used.
    if (QCoreApplication::instance()) return stripTrailing(QCoreApplication::applicationDirPath());
    return stripTrailing(QDir::currentPath());
}

void setProgramFolder(const QString& hostFolder) { programFolderOverride() = stripTrailing(hostFolder); }

// Plain concatenation: rel must bring its own leading separator.
QString appPath(const QString& rel) { return programFolder() + rel; }

QString driveD()
{
    QString folder;
    if (!driveDOverride().isEmpty()) folder = driveDOverride();
    else if (const QString env = qEnvironmentVariable("CORVANTH_DRIVE_D"); !env.isEmpty()) folder = stripTrailing(env);
    else folder = programFolder() + "/D";
    // The platform takes drive D: for granted: the folder standing for it is
    // made the first time it is needed.
    static QString made;
    // mkpath runs once for each new folder, so switching to another folder creates that one too.
    if (made != folder) {
        QDir().mkpath(folder);
        made = folder;
    }
    return folder;
}

void setDriveD(const QString& hostFolder) { driveDOverride() = stripTrailing(hostFolder); }

std::optional<QString> pathBelowDriveD(const QString& path)
{
    // "D:" alone, or followed by a separator (either kind), in either case.
    const bool onDriveD = path.size() >= 2 && (path[0] == u'D' || path[0] == u'd') && path[1] == u':' &&
                          (path.size() == 2 || path[2] == u'\\' || path[2] == u'/');
    if (!onDriveD) return std::nullopt;
    // "D:" alone leaves an empty rest; otherwise the separator at index 2 is skipped, so
    // "D:\\KS\\x" gives "KS/x".
    QString rest = path.mid(path.size() == 2 ? 2 : 3);
    rest.replace('\\', '/');
    while (rest.startsWith('/')) rest.remove(0, 1);
    return rest;
}

QString toHost(const QString& path)
{
    if (const std::optional<QString> rest = pathBelowDriveD(path))
        return rest->isEmpty() ? driveD() : driveD() + '/' + *rest;
    QString p = path;
    p.replace('\\', '/');
    return p;
}

QString displayPath(const QString& path) { return QDir::toNativeSeparators(toHost(path)); }

QString displayPathsIn(const QString& text)
{
    // The lookbehind keeps "D:" at the end of a longer word, as in "AD:\\x", from matching; only
    // backslash form after the colon is matched.
    static const QRegularExpression onDriveD(
        QStringLiteral("(?<![A-Za-z0-9])[Dd]:\\\\[^\\s\"'“”‘’，。、；：！？（）《》【】]*"));
    QString out;
    qsizetype from = 0;
    for (auto it = onDriveD.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from) + displayPath(m.captured());
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

QString baseName(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    // Trailing separators are removed before the last one is searched for, so "D:\\a\\" gives "a";
    // a path with no separator comes back whole.
    p = stripTrailing(p);
    const int i = p.lastIndexOf('/');
    return i < 0 ? p : p.mid(i + 1);
}

}  // namespace plat
