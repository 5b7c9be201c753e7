#pragma once
// How windows hand a choice on and how they return when they close.
#include "platform/result.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace common {

inline const QString kMainWindowName = QStringLiteral("Corvanth实训平台窗格");

// Return rule of the windows that depend on the launch mode: "more" (exactly)
// shows the main window again, any other value ends the program at once.
void returnToMainOrEnd(const QString& launchMode);

// Writes a request (the values joined by CR LF) as a whole, as uWriteTextFile
// does, without waiting for the disk: a request is written again before every
// window that reads it, so a power cut can lose nothing that is read later.
// A failure says why the file cannot be written ("磁盘空间不足").
[[nodiscard]] plat::Result<> writeRequestFile(const QString& rel, const QStringList& values);

// writeRequestFile; when the file cannot be written, tells the student why
// and returns false: the caller then opens nothing, so no window works on an
// earlier request.
[[nodiscard]] bool writeRequest(const QString& rel, const QStringList& values, QWidget* owner = nullptr);

// The message of a request file that could not be written, and why.
QString requestNotWrittenMessage(const QString& rel, const QString& why);

}  // namespace common
