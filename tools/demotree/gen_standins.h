#pragma once
// The stand-in outside programs of the demo tree.
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace demotree {

// Where each stand-in goes, relative to "素材" ("bk/soft/WebServer/MyWebServer.exe").
QStringList standInPlacements();

// Copies the built stand-ins into the tree; does nothing when they are not built.
[[nodiscard]] plat::Result<> generateStandIns(const QString& materialsFolder);

}  // namespace demotree
