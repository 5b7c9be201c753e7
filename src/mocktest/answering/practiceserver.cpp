/*
 * Sets up the practice server a mock network question needs, serving the bank's network\sever
 * folder for the drawn number. The question text decides between FTP and web. FTP replaces the FTP
 * folder's contents and starts its server. Web compares the root named in the server's ini with
 * this site and restarts the server only when they differ.
 */
#include "mocktest/answering/practiceserver.h"

#include "common/guards.h"
#include "common/processes.h"
#include "common/servers.h"
#include "forms/form.h"
#include "mocktest/messages.h"
#include "mocktest/paper/leveltable.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/profile.h"

namespace mocktest {

namespace fs = plat::fs;

QString configuredWebRoot()
{
    // A missing file or key reads as an empty root.
    return plat::readProfileString(QStringLiteral("option"), QStringLiteral("serverpath"), plat::appPath(common::kWebServerIni))
        .value_or(QString());
}

plat::Result<> setupMockServer(const QString& text, const QString& level, const QString& number,
                               const QString& address, forms::Form* owner)
{
    const QString sever = mockBank(level) + QStringLiteral("\\network\\sever");
    const QString site = sever + QStringLiteral("\\") + number;
    // A missing site fails before any folder or server is touched.
    if (!fs::folderExists(site))
        return plat::failure(msg::serverFolderMissing(site));

    if (common::serverKindOf(text) == common::ServerKind::Ftp) {
        // Only this question's files: nothing of an earlier question stays.
        const fs::Status emptied = fs::deleteFolder(common::kFtpFolder, true);
        // Only Failed stops the set-up; any other status, such as nothing to delete, goes on to
        // the copy.
        if (emptied == fs::Status::Failed)
            return plat::failure(msg::ftpFolderNotEmptied(common::kFtpFolder, emptied.describe()));
        const fs::Status copied = fs::copyFolder(site, common::kFtpFolder);
        if (!copied.ok()) return plat::failure(msg::ftpFilesNotCopied(copied.describe()));
        // A server that does not start tells the student itself.
        (void)common::startServerUnlessRunning(common::kFtpServerProcess, common::kFtpServerExe,
                                                plat::WindowStyle::Minimized, owner);
        return plat::Ok;
    }

    const QString root = plat::displayPath(site);
    if (uIsProcessRunning(common::kWebServerProcess)) {
        // The same root means the running server already serves this site and is left as it is.
        if (configuredWebRoot() == root) return plat::Ok;
        const common::WaitResult stopped =
            common::stopServerAndWait(common::mockTestTools(level), common::kWebServerProcess, owner);
        // Gone returns success without starting a server.
        if (stopped == common::WaitResult::Gone) return plat::Ok;
        // An Ended result with the process still listed fails as well.
        if (stopped != common::WaitResult::Ended || uIsProcessRunning(common::kWebServerProcess))
            return plat::failure(msg::kWebServerStillRunning);
    }
    // A server that cannot be set up tells the student itself.
    (void)common::uSetupWebServer(address, sever + QStringLiteral("\\server.ini"), site, owner);
    // A failed set-up has already told the student, so this always counts as done.
    return plat::Ok;
}

}  // namespace mocktest
