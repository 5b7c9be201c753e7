#include "common/documents.h"

#include "common/messages.h"
#include "forms/runtime.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace common {

// The program's windows that stay on top would cover the editor or the
// file manager the student has just asked for (a small dialog of the office
// program completely): they make way until the student comes back to them.
namespace {

// Hands a document or folder to the desktop; what cannot be opened (not
// there, no program for it, an opener that does not start) is said, over
// the window the student asked from.
void openOnDesktop(plat::DesktopAction action, const QString& path, bool exists, const QString& notFound,
                   const QString& cannotOpen)
{
    QWidget* owner = QApplication::activeWindow();
    if (!exists) {
        msgOk(notFound, owner);
        return;
    }
    QPointer<QWidget> from(owner);
    QObject* context = owner ? static_cast<QObject*>(owner) : QCoreApplication::instance();
    if (plat::openWatched(action, path, context, [from, cannotOpen] { msgOk(cannotOpen, from); }))
        forms::yieldTopmostWindows();
    else
        msgOk(cannotOpen, owner);
}

}  // namespace

void uOpenDocument(const QString& path)
{
    const QString shown = plat::displayPath(path);
    openOnDesktop(plat::DesktopAction::OpenDocument, path, plat::fs::fileExists(path), msg::documentNotFound(shown),
                  msg::cannotOpenDocument(shown));
}

void uOpenFolder(const QString& path)
{
    const QString shown = plat::displayPath(path);
    openOnDesktop(plat::DesktopAction::OpenFolder, path, plat::fs::folderExists(path), msg::folderNotFound(shown),
                  msg::cannotOpenFolder(shown));
}

plat::Result<> uRunVideoCommand(const QString& commandFile, QWidget* owner)
{
    const plat::ReadResult read = plat::readTextFile(commandFile, plat::TextKind::Content, plat::EmptyFile::Refused);
    if (!read.ok()) return plat::failure(msg::videoNotPlayed(read.reason()));
    const QStringList lines = read.lines();
    if (lines.isEmpty() || lines.first().trimmed().isEmpty()) return plat::failure(msg::videoNotPlayed(msg::videoCommandBlank(read.file)));
    QPointer<QWidget> from(owner);
    QObject* context = owner ? static_cast<QObject*>(owner) : QCoreApplication::instance();
    const QString noBrowser = msg::videoBrowserNotStarted(read.file);
    if (!plat::openWatched(plat::DesktopAction::RunCommand, lines.first(), context, [from, noBrowser] { msgOk(noBrowser, from); }))
        return plat::failure(msg::videoNotPlayed(msg::videoCommandNotStarted(read.file)));
    return plat::Ok;
}

}  // namespace common
