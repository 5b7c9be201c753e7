#pragma once
// The first comma-separated field of a text file (code page 936), as the
// module summaries, module names and explanations are read.
#include "platform/result.h"

#include <QString>
#include <optional>

namespace common {

// Leading blanks are skipped. A field that begins with a double quote runs
// to the next double quote and is taken without the quotes (it may hold
// commas); any other field ends at the first single-byte comma or at the end
// of line 1. A full-width comma is ordinary text. An empty line 1 gives "".
// No field (nullopt) for a missing file: the caller's label keeps its
// caption. A file that is there but cannot be read, is not code page 936
// text or holds no text fails with a message naming the file (as `shownAs`,
// a platform path, when given: a working copy by its source).
plat::Result<std::optional<QString>> readFirstField(const QString& path, const QString& shownAs = {});

// The same rule applied to text already read (for tests and callers that
// hold the text).
QString firstFieldOf(const QString& text);

}  // namespace common
