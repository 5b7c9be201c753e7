/*
 * Decides where a closing window goes by its launch mode, and writes request files under the
 * application path; writeRequest tells the student when one cannot be written, so the caller opens
 * nothing.
 */
#include "common/navigation.h"

#include "common/handover.h"
#include "common/messages.h"
#include "forms/runtime.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace common {

void returnToMainOrEnd(const QString& launchMode)
{
    if (launchMode == QStringLiteral("more")) forms::show(kMainWindowName);
    else forms::endProgram();
}

QString requestNotWrittenMessage(const QString& rel, const QString& why)
{
    return msg::requestNotWritten(plat::displayPath(plat::appPath(rel)), why);
}

plat::Result<> writeRequestFile(const QString& rel, const QStringList& values)
{
    return plat::writeText936(plat::appPath(rel), joinLines(values), plat::Durability::Regenerated);
}

bool writeRequest(const QString& rel, const QStringList& values, QWidget* owner)
{
    const plat::Result<> written = writeRequestFile(rel, values);
    // A success returns at once; only a failure shows a box, owned by owner.
    if (written) return true;
    msgOk(requestNotWrittenMessage(rel, written.error()), owner);
    return false;
}

}  // namespace common
