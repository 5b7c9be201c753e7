/*
 * Reads question texts through plat::readTextFile and shows them in a text box, or shows a notice
 * there when they cannot be read; it also writes personalised copies with placeholders replaced
 * line by line. readQuestionText rebuilds the text with CR LF after each line, and
 * showQuestionText turns those breaks into LF and the paths into the form the student sees. The
 * failure messages come from questionTextUnreadableMessage, which reads each path again to name
 * what is wrong.
 */
#include "common/questiontext.h"

#include "common/messages.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QPlainTextEdit>

namespace common {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

plat::Result<QString> readQuestionText(const QString& path)
{
    const plat::ReadResult r = plat::readTextFile(path, plat::TextKind::Content, plat::EmptyFile::Refused);
    if (!r.ok()) return plat::failure(questionTextUnreadableMessage(path));
    QString text;
    // Every line gets CR LF, the last one included, so the lines "a" and "b" give "a\r\nb\r\n".
    for (const QString& l : r.lines()) text += l + kCrLf;
    return text;
}

bool showQuestionText(QPlainTextEdit* box, const QString& path)
{
    const auto text = readQuestionText(path);
    // The box shows line breaks as LF; the text keeps them as CR LF.
    // Paths on drive D: as the student finds them in the file manager.
    box->setPlainText(text ? plat::displayPathsIn(*text).replace(kCrLf, QStringLiteral("\n")) : QString());
    return text.ok();
}

bool showQuestionTextOrNotice(QPlainTextEdit* box, const QString& path)
{
    if (showQuestionText(box, path)) return true;
    // On failure the file is read again only to learn whether it exists and, if so, the reason it
    // could not be read.
    const plat::ReadResult r = plat::readTextFile(path, plat::TextKind::Content, plat::EmptyFile::Refused);
    box->setPlainText(r.exists() ? msg::questionTextNotShown(r.reason()) : msg::questionTextNotFound(plat::displayPath(path)));
    return false;
}

bool uPersonaliseQuestionText(const QString& source, const QString& target, const Placeholders& placeholders)
{
    const plat::ReadResult r = plat::readTextFile(source, plat::TextKind::Content);
    if (!r.ok()) return false;
    QStringList out;
    for (QString line : r.lines()) {
        for (const auto& [from, to] : placeholders)
            if (!from.isEmpty()) line.replace(from, to, Qt::CaseSensitive);
        out << line;
    }
    // With no lines, the target becomes an empty file written as raw bytes rather than through
    // writeText936.
    if (out.isEmpty()) return plat::writeWholeFileAtomic(target, QByteArray()).ok();
    return plat::writeText936(target, out.join(kCrLf)).ok();
}

QString questionTextUnreadableMessage(const QString& path)
{
    QStringList shown;
    // Each line of path stands for a file of its own, so "a\nb" puts two entries into the message.
    for (const QString& p : path.split('\n')) {
        // A file that is there says what is wrong with it, naming itself.
        const plat::ReadResult r = plat::readTextFile(p, plat::TextKind::Content, plat::EmptyFile::Refused);
        shown << (r.exists() && !r.ok() ? r.reason() : plat::displayPath(p));
    }
    return msg::questionTextNotReadable(shown);
}

}  // namespace common
