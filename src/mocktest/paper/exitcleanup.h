#pragma once
// Closing the mock test: the guard over the mock exam folders, the FTP
// folder and the working tree, the practice servers stopped and awaited,
// then the folders and the IP temp file deleted.
#include "common/guards.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace forms {
class Form;
}

namespace mocktest {

// The thirteen guard entries of the close: six file-manager checks, six
// in-use probes, the working tree last.
common::GuardList exitGuards();
// Runs them for the close. A leftover of an interrupted run under a probe
// name is kept aside and named; one that cannot be moved, or a folder that
// cannot be moved for another reason than an open file, is named and the
// close goes on (its delete keeps what does not go, and says so). A failure
// only for a file-manager window or a file held open (message shown).
// NotAllBack: a folder stays under its probe name (message shown); the close
// goes on but deletes nothing.
[[nodiscard]] plat::Result<common::ProbedPaths> exitGuardsPass(QWidget* owner);

// Stops the level's web and FTP practice servers and waits for their kill
// tools (with a time-out); then deletes the five mock exam folders,
// "D:\PracticalTraining" and the IP temp file. A folder that holds a
// read-only file is kept whole; the folders that could not be removed are
// returned (platform paths).
[[nodiscard]] QStringList cleanMockWorkspace(const QString& level, forms::Form* owner);

// What the student is told about folders that stayed.
QString foldersKeptMessage(const QStringList& folders);

}  // namespace mocktest
