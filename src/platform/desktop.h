#pragma once
// Handing things to the desktop: a document to its default application, a
// folder to the file manager, a web page to the browser, a command line to
// run on its own. None of them waits or blocks.
#include <QString>
#include <functional>

class QObject;

namespace plat {

enum class DesktopAction { OpenDocument, OpenFolder, OpenPage, RunCommand };

// Opens a document (platform path) with the desktop's default application;
// falls back to a detached xdg-open. False when neither could be asked.
[[nodiscard]] bool openDocument(const QString& path);
// Shows a folder (platform path) in the desktop's file manager.
[[nodiscard]] bool openFolder(const QString& path);

// Hands a document or a folder (platform paths) or a web address to the
// desktop as the calls above do, or runs a command line through the shell
// ("sh -c", unchanged, in the program's folder), and hears what became of
// it: `failed` runs on this thread, once, while `context` lives, when the
// desktop's opener (xdg-open) or the command could not be started or ends at
// once with a failure (no program for the file, no browser). Nothing waits
// for it. False when nothing could be handed over at all (an empty command
// line); `failed` is not called then.
[[nodiscard]] bool openWatched(DesktopAction action, const QString& text, QObject* context, std::function<void()> failed);
// How many openers started by openWatched have not ended yet (tests wait
// for them).
int openersRunning();

// Tests: every call goes to the hook instead of the desktop (the text is the
// host path, the address, or the command line unchanged); nullptr: the real
// desktop.
using DesktopHook = std::function<bool(DesktopAction action, const QString& text)>;
void setDesktopHookForTests(DesktopHook hook);

}  // namespace plat
