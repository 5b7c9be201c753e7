/*
 * Implements the hand-over helpers: reading one line of a hand-over file into a label, turning a
 * failed read into a message that names the file, cutting caption text to a maximum length, and
 * mapping a kind to a file extension.
 */
#include "common/handover.h"

#include "common/messages.h"
#include "platform/paths.h"

#include <QStringList>

namespace common {

void readLineInto(QString& label, const QString& rel, int n)
{
    if (const auto line = uReadTextLine(rel, n)) label = *line;
}

QString handOverProblem(const QString& rel)
{
    const plat::ReadResult r = plat::readTextFile(plat::appPath(rel), plat::TextKind::HandOver);
    // A missing file and a sound read both give "", so a caller shows only a non-empty message.
    if (r.ok() || !r.exists()) return QString();
    if (r.problem != plat::ReadProblem::TooLarge) return r.reason();
    QString shown = rel;
    // Only the leading backslash of the program-relative path is dropped from the name shown.
    if (shown.startsWith('\\')) shown.remove(0, 1);
    return msg::handOverTooLarge(shown);
}

QString shownPart(const QString& text, int max)
{
    // For example, with max 64 a 70-character text becomes its first 64 characters plus "…", 65 in
    // all.
    return text.size() > max ? text.left(max) + QStringLiteral("…") : text;
}

QString joinLines(const QStringList& values) { return values.join(QStringLiteral("\r\n")); }

QString userInfoCaption(const QString& modeTitle, const QString& studentKey)
{
    return modeTitle + kUserInfoCaption + shownPart(studentKey) + QStringLiteral("】");
}

QString extensionOf(const QString& kind)
{
    if (kind == QStringLiteral("word")) return QStringLiteral("docx");
    if (kind == QStringLiteral("excel")) return QStringLiteral("xlsx");
    if (kind == QStringLiteral("ppt")) return QStringLiteral("pptx");
    if (kind == QStringLiteral("windows")) return QStringLiteral("win");
    if (kind == QStringLiteral("network")) return QStringLiteral("net");
    return QString();
}

}  // namespace common
