/*
 * Copies a source file's permission bits, access time and modification time onto a target through
 * one descriptor, adding owner read, and reports the first failing step's reason.
 */
#include "platform/keepattributes.h"

#include "platform/filesystem.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

Result<> keepReadOnlyAndTime(const QString& source, const QString& target)
{
    struct stat from {};
    if (::stat(QFile::encodeName(source).constData(), &from) != 0)
        return failure(source + QStringLiteral("：") + fs::reasonForError(errno));
    // With O_NOFOLLOW, a link at the target path fails to open rather than changing the file it
    // points to.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return failure(fs::reasonForError(errno));
    // The bits first: a change of them leaves the modification time alone.
    const timespec times[2] = {from.st_atim, from.st_mtim};
    int error = 0;
    if (::fchmod(fd, (from.st_mode & 0777) | S_IRUSR) != 0 || ::futimens(fd, times) != 0) error = errno;
    // A close error counts only when fchmod and futimens both succeeded, so the earlier reason is
    // kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return failure(fs::reasonForError(error));
    return Ok;
}

}  // namespace plat
