#pragma once
// Faults of an in-use check's rename back, for the check a test runs next:
// the check has renamed a folder to its probe name, and then
//   NameTaken      another program makes a folder at the folder's name (an
//                  FTP server making its root again, a file manager);
//   DiskError      every change on the disk fails with EIO;
//   DiskErrorOnce  only the first change fails with EIO.
// A fault lasts until a message box is shown after the `asked` questions the
// step asks before its check (the check's message, or what the step shows
// next), so that what the window does afterwards runs on a sound disk.
#include "platform/filesystem.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <memory>
#include <ostream>
#include <string>

namespace testing_support {

enum class RenameBackFault { NameTaken, DiskError, DiskErrorOnce };

// `folder`, `probe`: host paths of the checked folder and its probe name.
inline void armRenameBackFault(TestHooks& hooks, RenameBackFault fault, const QString& folder, const QString& probe,
                               const ScriptedMessageBoxes& boxes, qsizetype asked = 0)
{
    const auto between = [folder, probe, &boxes, asked] {
        return boxes.shown.size() <= asked && QFileInfo::exists(probe) && !QFileInfo::exists(folder);
    };
    if (fault == RenameBackFault::NameTaken) {
        hooks.changes([between, folder] {
            if (between()) QDir().mkpath(folder);
        });
        return;
    }
    const auto failures = std::make_shared<int>(0);
    const int most = fault == RenameBackFault::DiskErrorOnce ? 1 : 1 << 20;
    hooks.stepFault([between, failures, most](plat::fs::Step step) {
        if (step != plat::fs::Step::Change || !between() || *failures >= most) return 0;
        ++*failures;
        return EIO;
    });
}

inline void disarmRenameBackFault(TestHooks& hooks)
{
    hooks.changes(nullptr);
    hooks.stepFault(nullptr);
}

// A window's step is tried with a folder made at the name and with a disk
// error, as the parameter of its suite:
//   class MyNotBack : public MyTest, public ::testing::WithParamInterface<RenameBackFaultCase> {};
//   INSTANTIATE_TEST_SUITE_P(Table, MyNotBack, renameBackFaults(), renameBackFaultName);
struct RenameBackFaultCase {
    const char* name;
    RenameBackFault fault;
};
inline void PrintTo(const RenameBackFaultCase& c, std::ostream* os) { *os << c.name; }
inline auto renameBackFaults()
{
    return ::testing::Values(RenameBackFaultCase{"FolderMadeAtTheName", RenameBackFault::NameTaken},
                             RenameBackFaultCase{"DiskError", RenameBackFault::DiskError});
}
inline std::string renameBackFaultName(const ::testing::TestParamInfo<RenameBackFaultCase>& i) { return i.param.name; }

}  // namespace testing_support
