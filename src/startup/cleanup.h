#pragma once
// The workspace clean-up of the main window (change of user, leaving the
// platform): the working folders on D: that exercises leave behind, the
// practice web and FTP servers and the IP temp file.
#include <QString>
#include <QStringList>

class QWidget;

namespace startup {

// The 35 folders directly under D:, in the order they are cleaned.
const QStringList& cleanupFolders();

struct CleanResult {
    bool completed = false;  // false: stopped at a folder after its message
    QString stoppedAt;       // the folder's name when stopped
    // Folders (or plain files) of the list that remain on D: under their probe
    // name ("D:\HTML0000") because the delete left something behind (a file
    // the system does not let go). The next clean-up tries again.
    QStringList leftBehind;
};

// Deletes the listed folders in order, write-protected files and folders
// included, each first guarded as every working folder is (a file-manager
// window on it or on a folder inside it, a file held open; it is moved to
// its probe name), then stops the practice servers with the mock-test tools
// of level 入门 and deletes "D:\IPtemp0000.txt". Stops at the first folder
// that is shown or in use, after showing that folder's message; nothing done
// before it is undone. A leftover of an earlier round under a probe name
// beside its folder is kept aside under a name of its own and named for the
// teacher; one that cannot be moved, or a folder that cannot be moved for
// another reason than an open file, is named and the round goes on.
[[nodiscard]] CleanResult uCleanWorkspace(QWidget* owner = nullptr);

}  // namespace startup
