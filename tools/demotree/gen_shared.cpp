/*
 * Writes the demo tree's files. writeLines and writePictures both hand their bytes to writeBytes,
 * which makes any missing parent folders first. Each failure returns a plat::failure text that
 * names the path involved. officeDocument only dispatches to an Office builder by kind.
 */
#include "demotree/gen_shared.h"

#include "demotree/exercises.h"
#include "demotree/gen_office.h"
#include "demotree/gen_pictures.h"
#include "platform/filesystem.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace demotree::gen {

// Every literal in the tables is UTF-8. This turns one into a QString.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items) out << s(i);
    return out;
}

plat::Result<> writeBytes(const QString& path, const QByteArray& bytes)
{
    // The parent is made first, so callers can write deep paths in one call.
    if (const plat::Result<> parent = makeFolder(QFileInfo(path).absolutePath()); !parent) return parent;
    QFile f(path);
    // A short write counts as a failure, just like a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return plat::failure(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
    return plat::Ok;
}

plat::Result<> writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    // Every line, including the last, is followed by CR LF. An empty list writes an empty file.
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    const auto bytes = plat::encode936(text);
    // Text that code page 936 cannot hold stops here, before any file is touched.
    if (!bytes) return plat::failure(QStringLiteral("not code page 936: ") + path);
    return writeBytes(path, *bytes);
}

plat::Result<> makeFolder(const QString& path)
{
    if (const plat::fs::Status made = plat::fs::makePath(path); !made.ok())
        return plat::failure(QStringLiteral("cannot create ") + made.describe());
    return plat::Ok;
}

plat::Result<> writePictures(const QString& folder, const QList<DemoPicture>& pics)
{
    for (const DemoPicture& pic : pics) {
        const QByteArray jpg = pictures::jpeg(pic);
        // An empty result from jpeg means the picture could not be drawn. Nothing is written, and
        // the first such picture ends the loop.
        if (jpg.isEmpty()) return plat::failure(QStringLiteral("cannot draw ") + pic.file);
        if (plat::Result<> written = writeBytes(folder + '/' + pic.file, jpg); !written) return written;
    }
    return plat::Ok;
}

// Any kind other than "word" or "excel" falls through to the presentation builder. For word and
// excel, entry 0 is the title or sheet name and the rest are the body.
QByteArray officeDocument(const QString& kind, const QStringList& document, QString* ext)
{
    if (kind == QLatin1String("word")) {
        *ext = QStringLiteral("docx");
        return office::wordDocument(document.value(0), document.mid(1));
    }
    if (kind == QLatin1String("excel")) {
        *ext = QStringLiteral("xlsx");
        return office::workbook(document.value(0), document.mid(1));
    }
    *ext = QStringLiteral("pptx");
    return office::presentation(document);
}

}  // namespace demotree::gen
