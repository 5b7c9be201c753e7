#pragma once
// The task projects of the demo tree: task documents (real Office files) and
// sample pictures, beside the text sources under 任务项目 in tools/demodata.
#include "platform/result.h"

#include <QString>

namespace demotree {

[[nodiscard]] plat::Result<> generateTaskProjects(const QString& materialsFolder);

}  // namespace demotree
