#pragma once
// The window check's questions to the file managers that say on the session
// bus which folders their windows show: Nautilus and Dolphin (see
// plat::fileManagerWindowShowsFirstOf). A part of filemanager.cpp, apart for
// its D-Bus.
#include "platform/filemanager.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace plat::detail {

// How a file manager says on the bus what its windows show.
enum class BusFileManager {
    // The property OpenWindowsWithLocations (a{sas}: every window's tab
    // locations as URIs) of org.freedesktop.FileManager1 at
    // /org/freedesktop/FileManager1, asked of the connection that owns
    // org.gnome.Nautilus or org.freedesktop.FileManager1.
    Nautilus,
    // The connection that owns org.kde.dolphin-<its own process number>:
    // one object a window (/dolphin/Dolphin_1, ...), whose method
    // org.kde.dolphin.MainWindow.isUrlOpen(url) says whether a view of one
    // of its tabs, the split view's second one included, is at that folder.
    Dolphin,
};

// A process whose file-manager windows are to be asked about.
struct BusProcess {
    qint64 pid = 0;        // the windows' owner, as the X server names it
    qint64 ownNumber = 0;  // its number in its own process numbering (a sandbox's); pid outside one
    BusFileManager kind = BusFileManager::Nautilus;
};

// A guarded folder: its identity, and what Dolphin is asked about: the host
// paths of the folder and of every folder inside it (none: too many to ask,
// and no Dolphin is asked).
struct BusFolder {
    bool exists = false;
    FileId id;
    QStringList within;
};

// What a series of checks (FileManagerWindowChecks) keeps: a bus that did
// not answer in time, and the processes that did not, are not asked again
// in it. A student waits for each of them once a series.
struct BusSilence {
    bool bus = false;
    std::set<qint64> processes;
};

// Each call waits this long at most, and all the calls of one check
// together this long.
inline constexpr int kBusCallMs = 300;
inline constexpr int kBusCheckMs = 800;

// For each process that answered on the session bus: for each folder,
// whether one of its windows or tabs shows it or a folder inside it. A
// process that did not answer is left out: no session bus, no name of the
// file manager's on it that this very process owns, an error, an answer of
// another shape or no answer in time. Its windows are not known not to show
// a folder; the caller judges them as it would without a bus.
std::map<qint64, std::vector<bool>> askFileManagersOnTheBus(const std::vector<BusProcess>& processes,
                                                            const std::vector<BusFolder>& folders,
                                                            BusSilence* silence);

}  // namespace plat::detail
