#pragma once
// The machine's IPv4 address, as the system's network report gives it.
#include "common/messages.h"
#include "common/shell.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace common {

inline const QString kIpTempFile = QStringLiteral("D:\\IPtemp0000.txt");
// The copy of the report beside the knowledge-point exercise bank.
inline const QString kKnowledgeIpCopy = QStringLiteral("\\素材\\bk\\题库\\操作题\\network\\server\\ipd.txt");

// The address in a report: the text after the last blank of the last line
// that contains "IPv4" (exact case); "" when no line does.
QString parseIPv4(const QStringList& lines);

// First half: runs "cmd.exe /c ipconfig >D:\IPtemp0000.txt" minimised and
// waits (">>" when append). False when it could not be run.
[[nodiscard]] bool runIpconfig(forms::Form* owner, bool append = false);
// The address the report "D:\IPtemp0000.txt" names: "" when it names none.
// A report that cannot be read as one (a link, a folder, a pipe, a device,
// too large, empty, missing) fails with why, naming the file as the
// teacher finds it; it is never waited on, nor read past its size limit.
[[nodiscard]] plat::Result<QString> readIPv4Report();
// Second half: deletes a stale copy, copies the temp file to the copy path
// (platform path), deletes the temp file and gives the address of the
// report, or readIPv4Report's failure.
[[nodiscard]] plat::Result<QString> readLocalIPv4(const QString& copyPath);
// Both halves.
[[nodiscard]] plat::Result<QString> uGetLocalIPv4(const QString& copyPath, forms::Form* owner);

// What the student is told when no address was found.
inline const QString& kNoIPv4Message = msg::kNoIPv4Address;
// What the student is told when the report cannot be read (`why` names it).
inline QString ipReportUnreadableMessage(const QString& why)
{
    return msg::ipReportUnreadable(why);
}
// The message for a lookup that gave no address ("" when it gave one).
QString noAddressMessage(const plat::Result<QString>& lookup);

}  // namespace common
