#include "common/answertext.h"

namespace common {

namespace {

bool answerTextIsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

}  // namespace

QString oneLineAnswer(const QString& typed, ExtraLines extra)
{
    QString out;
    out.reserve(typed.size());
    bool breakBefore = false;  // a line break since the last character kept
    for (const QChar c : typed) {
        if (answerTextIsLineBreak(c)) {
            breakBefore = true;
            continue;
        }
        // A control character between two line breaks leaves them one run.
        if (c != u'\t' && c.category() == QChar::Other_Control) continue;
        if (breakBefore && !out.isEmpty()) {
            if (extra == ExtraLines::Dropped) return out;
            out += u' ';
        }
        breakBefore = false;
        out += c == u'\t' ? QChar(u' ') : c;
    }
    return out;
}

}  // namespace common
