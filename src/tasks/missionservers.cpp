#include "tasks/missionservers.h"

#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/textfile.h"
#include "tasks/messages.h"
#include "tasks/taskentry.h"

#include <QDir>

namespace tasks {

namespace {

QString inFtp(const char* name) { return plat::appPath(kMissionFtpFolder + '\\' + QString::fromUtf8(name)); }

}  // namespace

QString missionFtpHome(const QString& area, const QString& key)
{
    return plat::displayPath(projectArchive(area, key) + QStringLiteral("\\ftp")) + QDir::separator();
}

bool uSetupMissionFtpServer(const QString& area, const QString& key, QWidget* owner)
{
    namespace fs = plat::fs;
    // Names of an older build's intermediate steps go first.
    for (const char* name : {"ftpusers0.txt", "ftpusers0.xml", "ftpusers.txt"})
        fs::ignoreFailure(fs::deleteFile(inFtp(name), true), "an absent intermediate file");
    const QString templ = inFtp("BK\\ftpusers_模板.xml");
    // The template text as read, left beside the server for reference.
    fs::ignoreFailure(fs::copyFile(templ, inFtp("ftpusers0.txt")), "a copy for reference; the template itself is read");
    const plat::Result<QByteArray> raw = plat::readWholeFile(templ);
    if (!raw) {
        // Without its template the user file would lose every user: the
        // server keeps the file it has and is not started.
        const bool there = fs::fileExists(templ) || fs::folderExists(templ);
        msgOk(there ? msg::ftpTemplateUnreadable(plat::displayPath(templ), raw.error()) : missionFtpTemplateMissingMessage(),
              owner);
        return false;
    }
    const QString home = missionFtpHome(area, key);
    QString text = plat::decode936(*raw);
    text.replace(QStringLiteral("主目录"), home.toHtmlEscaped());
    const QString users = inFtp("ftpusers.xml");
    // A home folder that code page 936 cannot hold cannot be filled in, and
    // the template is not written unfilled: the server keeps the file it has.
    const std::optional<QByteArray> out = plat::encode936(text);
    if (!out) {
        msgOk(msg::ftpUsersNotFilled(plat::displayPath(users), home), owner);
        return false;
    }
    // Replaced whole: a shorter text never keeps the tail of an older file.
    if (const plat::Result<> written = plat::writeWholeFileAtomic(users, *out, plat::Durability::Regenerated); !written) {
        msgOk(msg::ftpUsersNotWritten(plat::displayPath(users), written.error()), owner);
        return false;
    }
    return common::startProgramOrSay(kMissionFtpExe, plat::WindowStyle::Hidden, owner);
}

QString missionFtpTemplateMissingMessage()
{
    return msg::ftpTemplateMissing(plat::displayPath(inFtp("BK\\ftpusers_模板.xml")));
}

bool uSetupMissionWebServer(const QString& ipv4, QWidget* owner)
{
    const QString site = plat::displayPath(plat::appPath(kMissionWebFolder + QStringLiteral("\\web")));
    const QString staging = plat::appPath(kMissionWebFolder + QStringLiteral("\\BK\\server.ini"));
    return common::uSetupWebServer(common::missionWebServer(), ipv4, staging, site, owner);
}

}  // namespace tasks
