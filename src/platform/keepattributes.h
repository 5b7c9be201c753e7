#pragma once
// A copy made outside the file service's copies (a verified copy) given the
// attributes of the file it came from, as a copy of the student's work that
// keeps them has (fs::CopyMode::KeepAttributes).
#include "platform/result.h"

#include <QString>

namespace plat {

// Gives the file `target` (host path) the permission bits (its read-only
// state; readable for its owner all the same) and the modification time of
// the file `source` (host path). The reason says what failed.
[[nodiscard]] Result<> keepReadOnlyAndTime(const QString& source, const QString& target);

}  // namespace plat
