#pragma once
// Where things live on this system.
//
// The windows write their paths the way the platform always has: the program
// folder followed by "\素材\...", and working folders as "D:\...". Everything
// below converts such a path to a host path in exactly one place, toHost().
#include <QString>

#include <optional>

namespace plat {

// The separator of the parts of a platform path ("D:\\实训素材\\winsys"), as
// the windows write it; toHost() turns it into the host's.
inline constexpr QChar kPathSeparator = u'\\';

// The folder of the executable (no trailing separator). Tests set their own.
QString programFolder();
void setProgramFolder(const QString& hostFolder);

// App.Path & rel: the program folder followed by a relative path such as
// "\素材\bk\studentnumber.txt". The result is still in backslash form.
QString appPath(const QString& rel);

// The host folder that stands for drive D:. Taken from CORVANTH_DRIVE_D when
// set, otherwise the folder "D" beside the program. Tests set their own.
QString driveD();
void setDriveD(const QString& hostFolder);  // empty: back to the default rule

// The one mapping from a platform path to a host path: "D:\x\y" lies under
// driveD(); any other path has its backslashes turned into slashes.
QString toHost(const QString& path);

// The part of a path on drive D: below the drive's root, in slash form
// ("D:\\KS\\KSDOC" gives "KS/KSDOC", "D:\\" gives ""); nullopt for a path
// that is not on drive D:.
std::optional<QString> pathBelowDriveD(const QString& path);

// A platform path the way the desktop shows it to the student (the real host
// folder, with native separators), for texts that name a working folder.
QString displayPath(const QString& path);

// A text for the student with every path on drive D: in it ("D:\\实训素材",
// "D:\\KS\\KSWIN\\资料") shown as displayPath() shows it. A path ends at
// white space, a quotation mark or a Chinese punctuation mark.
QString displayPathsIn(const QString& text);

// The last component of a platform path ("D:\实训素材" gives "实训素材").
QString baseName(const QString& path);

}  // namespace plat
