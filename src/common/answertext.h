#pragma once
// A typed answer as it is written into an answer file, where line N is the
// answer of box N: one line, no control characters.
#include <QString>

namespace common {

// What becomes of the lines after the first one that holds text.
enum class ExtraLines {
    JoinedWithBlank,  // each run of line breaks between two lines is one blank
    Dropped,          // the answer is the first line
};

// The answer of a box as the file keeps it: line breaks (CR, LF, vertical
// tab, form feed, U+0085, U+2028, U+2029) before the first and after the
// last text go; those between are treated as `extra` says; a tab is a
// blank; every other control character (NUL, C0, DEL, C1) goes. Nothing else
// changes.
QString oneLineAnswer(const QString& typed, ExtraLines extra = ExtraLines::JoinedWithBlank);

}  // namespace common
