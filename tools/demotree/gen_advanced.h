#pragma once
// The advanced (extended training) exercises of the demo tree: for word,
// excel and ppt 01 to 06, the question text, the pristine question document
// (a real Office file), the material folder and the reference-effect
// pictures under "bk\高级应用".
#include "platform/result.h"

#include <QString>

namespace demotree {

[[nodiscard]] plat::Result<> generateAdvancedExercises(const QString& materialsFolder);

}  // namespace demotree
