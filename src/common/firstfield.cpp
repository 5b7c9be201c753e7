/*
 * Takes the first comma-separated field of a file's first line: readFirstField reads the file
 * through plat::readTextFile and hands the text to firstFieldOf, which does the splitting. A
 * missing file gives no field, while an unreadable one fails with a message.
 */
#include "common/firstfield.h"

#include "common/messages.h"
#include "platform/textfile.h"

namespace common {

QString firstFieldOf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const auto lineEnd = [&](qsizetype from) {
        qsizetype e = from;
        while (e < text.size() && text[e] != '\r' && text[e] != '\n') ++e;
        return e;
    };
    if (i < text.size() && text[i] == '"') {
        const qsizetype close = text.indexOf('"', i + 1);
        if (close >= 0) return text.mid(i + 1, close - i - 1);
        return text.mid(i + 1, lineEnd(i + 1) - i - 1);  // unclosed: the rest of the line
    }
    qsizetype e = i;
    while (e < text.size() && text[e] != ',' && text[e] != '\r' && text[e] != '\n') ++e;
    return text.mid(i, e - i);
}

plat::Result<std::optional<QString>> readFirstField(const QString& path, const QString& shownAs)
{
    plat::ReadResult r = plat::readTextFile(path, plat::TextKind::Content, plat::EmptyFile::Refused);
    // Checked before ok(), so a missing file counts as "no field" rather than as a failure.
    if (!r.exists()) return std::optional<QString>();
    if (!r.ok()) {
        // Renaming r.file before reason() makes the message name the source file, not the working
        // copy.
        if (!shownAs.isEmpty()) r.file = plat::shownFileName(shownAs);
        return plat::failure(msg::materialFileUnreadable(r.reason()));
    }
    return std::optional<QString>(firstFieldOf(r.text));
}

}  // namespace common
