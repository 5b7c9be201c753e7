#pragma once
// File-manager windows on the desktop.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {

// A folder the window checks look for: its platform path, and the bare
// names a window on it or on a folder inside it may be titled with.
struct FolderToFind {
    QString path;
    QStringList titles;
};
// The index of the first of these folders (in order) that a file-manager
// window shows, -1 when none; the windows are read once for all of them. A
// window shows a folder when a folder it shows, in any of its windows or
// tabs, is that folder or lies inside it. The windows of the known file
// managers (Nautilus, Thunar, PCManFM, Dolphin, Caja, Nemo, Xfe, ROX-Filer,
// ...) are found in the window manager's client list; without one, among the
// top-level windows of the X tree (the client inside a frame included).
// Without an X display none is found.
//
// A window's process is the one the X server names as the owner of the
// window (X-Resource). Nautilus and Dolphin say on the student's session
// bus what their windows show (every tab, Dolphin's split views too): the
// windows of a process that answered are judged by its answer alone
// (filemanagerbus.h), within a short time; a process that did not answer
// is judged as below, never taken for one that shows nothing. The file
// managers of the desktops watch each folder they show with inotify: the
// watches of that process say which folders these are. A folder a
// folder-tree pane only lists is not shown: Thunar's pane watches the
// folders of each node it has expanded, all of them along with the node, so
// a folder watched together with its parent and every other visible folder
// beside it counts only when a window of the process is titled with its name
// (the folder in front). Nautilus, Nemo and Caja watch no folder they only
// list: every folder they watch counts. Where the process cannot be
// told (no X-Resource answer, or a _NET_WM_PID that names another process:
// a sandboxed program's number in the sandbox's own numbering counts as its
// own), is the program's own, cannot be read whole, or watches nothing, the
// window's title decides: a file manager that titles its window
// with the folder's path (Xfe, ROX-Filer) shows that folder, one that titles
// it with the bare name shows a folder of `titles`. A folder that does not
// exist is shown by no window.
[[nodiscard]] int fileManagerWindowShowsFirstOf(const QList<FolderToFind>& folders);

// A file or folder as the kernel knows it: the device as stat() gives it,
// and the inode.
struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};
// The files and folders a process watches with inotify; nullopt when its
// open files cannot be read, or not all of them (no such process, another
// user's, a descriptor whose watches could not be read).
[[nodiscard]] std::optional<std::vector<FileId>> inotifyWatchesOf(qint64 pid);
// Tests: a fault in reading the watches of a process's inotify descriptor
// (true: the read of that descriptor fails); nullptr: none.
void setWatchReadFaultForTests(std::function<bool(qint64 pid, int fd)> fault);

// For a series of window checks that belong together (a guard list): while
// one of these lives, the window checks on this thread ask the X server
// through one connection, opened at the first check, instead of opening and
// closing one per check. Every check still reads the windows afresh. Nested
// scopes share the outermost one's connection.
class FileManagerWindowChecks {
public:
    FileManagerWindowChecks();
    ~FileManagerWindowChecks();
    FileManagerWindowChecks(const FileManagerWindowChecks&) = delete;
    FileManagerWindowChecks& operator=(const FileManagerWindowChecks&) = delete;

    struct Connection;

private:
    std::unique_ptr<Connection> connection_;  // null in a nested scope
};

// The folders the program itself asked the desktop to show. A file
// manager titles its window on a folder with the folder's bare name, which
// any folder of the student's may bear as well ("下载", "图片"): for a window
// judged by its title, such a title is taken for a folder inside a guarded
// one only when the program opened a folder of that name there.
//
// Notes that the program asked for a window on this folder (platform path).
void noteFolderShownByProgram(const QString& path);
// The bare names of the folders the program asked to show at this platform
// path or anywhere inside it, each once. A folder whose window the check
// found no more, once its file manager had had time to show it, is
// forgotten: a later window of that name is the student's own.
[[nodiscard]] QStringList foldersShownByProgramWithin(const QString& path);
// Tests: forget every folder noted; the clock the notes are taken with (a
// steady count of milliseconds; nullptr: the real one).
void forgetFoldersShownByProgramForTests();
void setFolderNoteClockForTests(std::function<qint64()> clock);
// How long a noted folder is kept without its window: the time a file
// manager may take to show it.
inline constexpr qint64 kFolderWindowGraceMs = 60'000;

// Whether a window of these classes with this title shows a folder of that
// bare name, letter case aside: a known file manager's window titled with
// the name alone, or with the name followed by that file manager's own
// suffix ("WWW - Thunar", "WWW — Dolphin"; TkDesk's "student@pc: WWW/"),
// or, for one that titles its windows with the folder's path ("Xfe -
// /srv/WWW", "Worker - /srv/WWW", "Tux Commander  [/srv/WWW/]", ROX-Filer's
// "~/WWW"), with a path that ends in that name. A title that merely contains the name
// ("WWW2", "/srv/WWW" for Thunar) does not count.
bool fileManagerTitleShows(const QStringList& windowClasses, const QString& title, const QString& folderName);

// The windows of every screen of an open X display (a Display*, untyped so
// that X11's headers stay out of this header) as the window check finds
// them: the window manager's client list, or where it keeps none, the
// windows at the top of the tree that have a class, looked for below
// frames that have none.
std::vector<unsigned long> clientWindows(void* xDisplay);

}  // namespace plat
