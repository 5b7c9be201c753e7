#pragma once
// The mock-test banks of the demo tree: the question documents (real Office
// files), style pictures and the pictures among the material, beside the
// text sources under 模拟测试 in tools/demodata.
#include "platform/result.h"

#include <QString>

namespace demotree {

[[nodiscard]] plat::Result<> generateMockBanks(const QString& materialsFolder);

}  // namespace demotree
