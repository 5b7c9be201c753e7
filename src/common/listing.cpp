/*
 * Lists a folder's entries through the platform file service and cuts each name to the text before
 * its first "." (the file listing's result carries these names); when sub-folders are asked for,
 * those matching any ";"-separated pattern are added after the files.
 */
#include "common/listing.h"

#include "platform/filesystem.h"

#include <QDir>

namespace common {

namespace fs = plat::fs;

namespace {

// Chops every trailing backslash, so "C:\a\\" gives "C:\a".
QString withoutSlash(QString folder)
{
    while (folder.endsWith(QLatin1Char('\\'))) folder.chop(1);
    return folder;
}

}  // namespace

fs::Listing uListBaseNames(const QString& folder, const QString& pattern, ListAttr attr)
{
    const QString f = withoutSlash(folder);
    fs::Listing files = fs::listFiles(f, pattern);
    QStringList names = files.names;
    if (attr == ListAttr::FilesAndFolders) {
        const fs::Listing folders = fs::listSubFolders(f);
        // A file-listing failure wins; the sub-folder status is kept only when the files were
        // listed whole.
        if (files.complete() && !folders.complete()) files.status = folders.status;
        const QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& d : folders.names)
            for (const QString& p : patterns)
                if (QDir::match(p, d)) {
                    names << d;
                    break;
                }
    }
    files.names.clear();
    // "a.b.docx" gives "a".
    for (const QString& n : names) files.names << n.section(QLatin1Char('.'), 0, 0);
    return files;
}

fs::Listing uListSubfolders(const QString& folder) { return fs::listSubFolders(withoutSlash(folder)); }

}  // namespace common
