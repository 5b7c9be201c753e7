#pragma once
// Small helpers the table-driven generators of the demo tree share: UTF-8
// literals as texts and lists, files written whole (bytes, or lines in code
// page 936 with CR LF), folders, drawn pictures and the Office documents
// built from their table form. Each that can fail returns the reason when
// it does.
#include "platform/result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace demotree {

struct DemoPicture;

namespace gen {

QString s(const char* utf8);
QStringList L(std::initializer_list<const char*> items);

// The file replaced by the bytes; missing parent folders are made.
[[nodiscard]] plat::Result<> writeBytes(const QString& path, const QByteArray& bytes);
// The lines in code page 936, each ended by CR LF.
[[nodiscard]] plat::Result<> writeLines(const QString& path, const QStringList& lines);
// The folder and every missing folder above it; a failure names the entry
// that could not be made and why ("cannot create /x/y（没有权限）").
[[nodiscard]] plat::Result<> makeFolder(const QString& path);
// Each picture drawn and saved as folder/<its file>.
[[nodiscard]] plat::Result<> writePictures(const QString& folder, const QList<DemoPicture>& pictures);

// An Office document from its table form by kind: "word" (title, then
// paragraphs) gives a .docx, "excel" (sheet name, then rows of ","
// separated cells) a .xlsx, "ppt" (one "title|line|..." entry per slide) a
// .pptx. *ext gets the extension without the point.
QByteArray officeDocument(const QString& kind, const QStringList& document, QString* ext);

}  // namespace gen
}  // namespace demotree
