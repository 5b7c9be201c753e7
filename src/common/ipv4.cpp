#include "common/ipv4.h"

#include "platform/filesystem.h"
#include "platform/result.h"
#include "platform/shellwait.h"
#include "platform/textfile.h"

namespace common {

QString parseIPv4(const QStringList& lines)
{
    QString address;
    for (const QString& line : lines) {
        if (!line.contains(QStringLiteral("IPv4"))) continue;
        address = line.mid(line.lastIndexOf(QLatin1Char(' ')) + 1);
    }
    return address;
}

bool runIpconfig(forms::Form* owner, bool append)
{
    const QString line = QStringLiteral("cmd.exe /c ipconfig ") + (append ? QStringLiteral(">>") : QStringLiteral(">")) +
                         kIpTempFile;
    return uShellAndWait(line, plat::WindowStyle::Minimized, owner) != WaitResult::NotStarted;
}

plat::Result<QString> readIPv4Report()
{
    // A link there is no report of this machine: the write refused it, and
    // what it leads to is not read either, nor a link put there after the
    // look. The student reads that a link stands there.
    const plat::ReadResult r =
        plat::readTextFile(kIpTempFile, plat::TextKind::HandOver, plat::EmptyFile::Refused, plat::Link::Refused);
    // The address is digits and dots: a report with a few bytes outside the
    // code page (an adapter's name) still gives it.
    if (!r.ok() && r.problem != plat::ReadProblem::NotText) {
        if (const plat::Result<> place = plat::ipconfigReportPlace(kIpTempFile); !place) return plat::failure(place.error());
        return plat::failure(r.reason());
    }
    return parseIPv4(r.lines());
}

plat::Result<QString> readLocalIPv4(const QString& copyPath)
{
    // A copy left from an earlier lookup must never stand in for this one.
    plat::fs::ignoreFailure(plat::fs::deleteFile(copyPath, true), "usually there is none");
    plat::Result<QString> address = readIPv4Report();
    if (address)
        plat::fs::ignoreFailure(plat::fs::copyFile(kIpTempFile, copyPath), "the address was read from the report itself");
    plat::fs::ignoreFailure(plat::fs::deleteFile(kIpTempFile), "the next lookup overwrites it");
    return address;
}

plat::Result<QString> uGetLocalIPv4(const QString& copyPath, forms::Form* owner)
{
    // A report that was not made says why when it is read.
    plat::ignoreFailure(runIpconfig(owner), "the report read next says what stands in its place");
    return readLocalIPv4(copyPath);
}

QString noAddressMessage(const plat::Result<QString>& lookup)
{
    if (!lookup) return ipReportUnreadableMessage(lookup.error());
    return lookup->isEmpty() ? kNoIPv4Message : QString();
}

}  // namespace common
