#include "startup/cleanup.h"

#include "common/guards.h"
#include "common/ipv4.h"
#include "platform/filemanager.h"
#include "platform/filesystem.h"
#include "platform/proclist.h"
#include "startup/messages.h"

namespace startup {

namespace {
constexpr const char* kFolders[] = {
    "DocxNew",        "HTML",           "Internet",       "PptxNew",        "Website",        "win",
    "windows",        "winsys",         "WWW",            "xlsxNew",        "实训素材",       "邮件合并",
    "综合实训excel01", "综合实训excel02", "综合实训excel03", "综合实训excel04", "综合实训excel05", "综合实训excel06",
    "综合实训excel07", "综合实训excel08", "综合实训ppt01",   "综合实训ppt02",   "综合实训ppt03",   "综合实训ppt04",
    "综合实训ppt05",   "综合实训ppt06",   "综合实训ppt07",   "综合实训ppt08",   "综合实训ppt09",   "综合实训word01",
    "综合实训word02",  "综合实训word03",  "综合实训word04",  "综合实训word05",  "综合实训word06",
};
}  // namespace

const QStringList& cleanupFolders()
{
    static const QStringList list = [] {
        QStringList l;
        for (const char* f : kFolders) l << QString::fromUtf8(f);
        return l;
    }();
    return list;
}

CleanResult uCleanWorkspace(QWidget* owner)
{
    CleanResult result;
    {
        // The whole round shares one connection to the display for its
        // window checks and one reading of the open files of all processes
        // (read again after a message box).
        const plat::FileManagerWindowChecks windows;
        const plat::OpenFilesReading reading;
        for (const QString& name : cleanupFolders()) {
            const QString path = QStringLiteral("D:\\") + name;
            const QString probe = path + QStringLiteral("0000");
            // A folder at a time, guarded like every working folder: a
            // file-manager window on it or on a folder inside it, then a file
            // held open (the folder ends under its probe name). A leftover
            // under the probe name beside the folder is kept aside and named
            // for the teacher; one that cannot be renamed, or a folder that
            // cannot be moved for another reason than an open file, is named
            // and the round goes on: the student can always leave.
            const common::GuardList guards{
                common::GuardEntry::explorer(name, msg::cleanupFolderShown(name)),
                common::GuardEntry::probe(path, probe, false, msg::cleanupFolderInUse(name))};
            if (!common::uCheckFoldersFree(guards, owner, common::UncheckedProbe::GoOn)) {
                result.stoppedAt = name;
                return result;
            }
            // What lies under the probe name now is the folder (moved by the
            // probe) or, with the folder absent, what an earlier round could
            // not finish. The folders are the platform's: files and folders
            // the exercises had the student write-protect go with them.
            if (plat::fs::listedExists(path)) continue;
            plat::fs::ignoreFailure(plat::fs::deleteFolder(probe, true), "what stays is listed below");
            if (plat::fs::listedExists(probe)) result.leftBehind << probe;
        }
    }
    common::uStopPracticeServers(common::mockTestTools(QStringLiteral("入门")));
    if (plat::fs::listedExists(common::kIpTempFile) && plat::fs::fileExists(common::kIpTempFile))
        plat::fs::ignoreFailure(plat::fs::deleteFile(common::kIpTempFile, true),
                                "a leftover report is replaced by the next lookup");
    result.completed = true;
    return result;
}

}  // namespace startup
