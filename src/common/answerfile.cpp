#include "common/answerfile.h"

#include "common/messages.h"
#include "platform/filesystem.h"
#include "platform/textfile.h"

#include <QDateTime>

namespace common {

AnswerFileLoad loadAnswerFile(const QString& path)
{
    AnswerFileLoad out;
    const plat::ReadResult r = plat::readTextFile(path, plat::TextKind::Content);
    if (r.ok()) {
        out.lines = r.lines();
        return out;
    }
    if (!r.exists()) return out;
    // Kept under a name that says what it is, beside the file; a second
    // failure in the same second gets a number.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".无法读取-") + stamp;
    for (int n = 2; plat::fs::listedExists(aside) && n < 100; ++n)
        aside = path + QStringLiteral(".无法读取-") + stamp + QStringLiteral("-%1").arg(n);
    const plat::fs::Status moved = plat::fs::rename(path, aside);
    if (!moved.ok()) {
        out.writable = false;
        out.notice = msg::answerFileNotKeptAside(r.reason(), moved.describe());
        return out;
    }
    out.notice = msg::answerFileKeptAside(r.reason(), plat::shownFileName(aside));
    return out;
}

}  // namespace common
