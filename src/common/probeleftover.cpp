#include "common/probeleftover.h"

#include "common/messages.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QDateTime>

namespace common {

namespace fs = plat::fs;

namespace {

// The working folders of drive D: and the probe names the steps of all
// windows give them (preparation, restore, close, paper, exam).
struct KnownProbes {
    const char* path;
    const char* names[2];
};
constexpr KnownProbes kKnownProbes[] = {
    {"D:\\实训素材", {"D:\\改名", nullptr}},
    {"D:\\winsys", {"D:\\改名winsys", nullptr}},
    {"D:\\PracticalTraining", {"D:\\改名0", "D:\\n改名"}},
    {"D:\\考生文件夹", {"D:\\改名", "D:\\改名0"}},
    {"D:\\KSDOC", {"D:\\w改名", "D:\\改名w"}},
    {"D:\\KSXLS", {"D:\\e改名", "D:\\改名e"}},
    {"D:\\KSPPT", {"D:\\p改名", "D:\\改名p"}},
    {"D:\\KSWIN", {"D:\\win改名", "D:\\改名win"}},
    {"D:\\KSNET", {"D:\\n改名", "D:\\改名n"}},
    {"D:\\SXWIN", {"D:\\win改名", "D:\\改名win"}},
    {"D:\\SXNET", {"D:\\n改名", nullptr}},
    {"D:\\Word_Mission", {"D:\\w改名", nullptr}},
    {"D:\\Excel_Mission", {"D:\\e改名", nullptr}},
    {"D:\\Ppt_Mission", {"D:\\p改名", nullptr}},
    {"D:\\KS", {"D:\\KS改名", nullptr}},
};

bool present(const QString& path) { return fs::folderExists(path) || fs::fileExists(path); }

// Whether steps of more than one working folder probe with this name: a
// leftover under it may be any of them, so it is never taken for one.
bool sharedProbeName(const QString& name)
{
    QString first;
    for (const KnownProbes& k : kKnownProbes)
        for (const char* n : k.names) {
            if (!n || name.compare(QString::fromUtf8(n), Qt::CaseInsensitive) != 0) continue;
            const QString path = QString::fromUtf8(k.path);
            if (first.isEmpty())
                first = path;
            else if (first.compare(path, Qt::CaseInsensitive) != 0)
                return true;
        }
    return false;
}

// A free name on drive D: that no step probes with or clears. Beside the
// other working folders for a folder; a file left in a folder the next step
// empties is brought out of it.
QString keptName(const QString& leftover, bool folder)
{
    return keptLeftoverName(QStringLiteral("D:"), leftover.section(QLatin1Char('\\'), -1), folder);
}

}  // namespace

QString keptLeftoverName(const QString& folder, const QString& leaf, bool isFolder)
{
    const qsizetype dot = isFolder ? -1 : leaf.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? leaf.left(dot) : leaf;
    const QString ext = dot > 0 ? leaf.mid(dot) : QString();
    const QString base = folder + QLatin1Char('\\') + stem + QStringLiteral("_留存_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString name = base + ext;
    for (int n = 2; present(name); ++n) name = base + QStringLiteral("_%1").arg(n) + ext;
    return name;
}

QStringList knownProbeNames(const QString& path, const QString& probeName)
{
    QStringList out{probeName};
    for (const KnownProbes& k : kKnownProbes) {
        if (path.compare(QString::fromUtf8(k.path), Qt::CaseInsensitive) != 0) continue;
        for (const char* n : k.names)
            if (n && !out.contains(QString::fromUtf8(n), Qt::CaseInsensitive)) out << QString::fromUtf8(n);
    }
    return out;
}

std::optional<ProbeLeftover> putBackProbeLeftover(const QString& path, const QString& probeName)
{
    QStringList kept;
    QStringList inTheWay;
    for (const QString& name : knownProbeNames(path, probeName)) {
        const bool folder = fs::folderExists(name);
        if (!folder && !fs::fileExists(name)) continue;
        // Under the step's own probe name, while the path is absent and no
        // other working folder is probed under that name, it is the path
        // itself, renamed by the interrupted probe.
        if (name == probeName && !present(path) && !sharedProbeName(name) && fs::ok(fs::rename(name, path))) continue;
        const QString aside = keptName(name, folder);
        const fs::Status moved = fs::rename(name, aside);
        if (moved.ok())
            kept << msg::leftoverKept(folder, plat::displayPath(name), plat::displayPath(aside));
        else
            inTheWay << msg::leftoverInTheWay(folder, plat::displayPath(name), moved.describe());
    }
    if (kept.isEmpty() && inTheWay.isEmpty()) return std::nullopt;
    return ProbeLeftover{msg::leftoversFound(kept, inTheWay, plat::displayPath(path)), !inTheWay.isEmpty()};
}

bool recoverProbeLeftover(const QString& path, const QString& probeName, QWidget* owner)
{
    const std::optional<ProbeLeftover> left = putBackProbeLeftover(path, probeName);
    if (left) msgOk(left->message, owner);
    return !left || !left->inTheWay;
}

bool recoverTaskTree(QWidget* owner)
{
    return recoverProbeLeftover(plat::appPath(kTaskTreeFolder), plat::appPath(kTaskTreeProbeName), owner);
}

}  // namespace common
