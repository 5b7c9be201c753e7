#pragma once
// Handing a question document, a working folder or an operation video to the
// desktop. Nothing is awaited.
#include "platform/result.h"

#include <QString>

class QWidget;

namespace common {

// Opens the document (platform path) in the application the desktop
// associates with it. A document that is not there, or that the desktop
// cannot open, is said in a message over the active window.
void uOpenDocument(const QString& path);
// Shows a working folder in the file manager; one that is not there or
// cannot be shown is said likewise.
void uOpenFolder(const QString& path);
// Runs line 1 of a video command file unchanged. A file that cannot be read
// (missing, not a plain file, no permission, empty), a first line without a
// command and a command that does not start run nothing: the failure, in
// the student's words, names the file. A command that ends at once with a
// failure (the desktop's opener finds no browser for the video's page) is
// said afterwards, over `owner`.
[[nodiscard]] plat::Result<> uRunVideoCommand(const QString& commandFile, QWidget* owner);

}  // namespace common
