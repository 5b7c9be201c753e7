#pragma once
// Files of typed answers, one answer a line. What a student typed is never
// written over: a file that is there but cannot be read as answers (a folder
// in its place, a pipe, no permission, bytes that are not text) is kept aside
// in its folder before the answering goes on from empty boxes.
#include <QString>
#include <QStringList>

namespace common {

struct AnswerFileLoad {
    QStringList lines;  // the answers read (none for a missing or kept-aside file)
    // For the student when the file could not be read as answers: which file,
    // and where its earlier content was kept; "" otherwise.
    QString notice;
    // False when the file could not be read nor kept aside: writing the
    // answers would write over it, so they are not written.
    bool writable = true;
};

// Reads the answer file at a platform path; an unreadable one is renamed to
// "<name>.无法读取-<date>-<time>" in its folder.
[[nodiscard]] AnswerFileLoad loadAnswerFile(const QString& path);

}  // namespace common
