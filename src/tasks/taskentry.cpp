/*
 * Works out where each area keeps its hand-in records, its project archives and their template,
 * and runs the click of an area button. uEnterTaskArea checks the student key, recovers the task
 * tree, clears what interrupted hand-ins and copies left, writes the task mode and area files, and
 * switches to free-practice mode when the key already has a hand-in. Only after
 * uPrepareProjectArchive succeeds is the main window swapped for the task window.
 * uPrepareProjectArchive decides by the sub-folders of the area's archive folder: none means
 * create, the key's own means keep, another's means ask and then replace.
 */
#include "tasks/taskentry.h"

#include "common/handin.h"
#include "common/handinsettle.h"
#include "common/handover.h"
#include "common/listing.h"
#include "common/messages.h"
#include "common/navigation.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "tasks/messages.h"
#include "tasks/taskkey.h"

#include <QDir>

namespace tasks {

QString taskTreePath(const QString& rel) { return plat::appPath(kTaskTree + rel); }

namespace fs = plat::fs;

const QList<Area>& areas()
{
    // A function-local static, so the pointers findArea returns and the references the button
    // clicks capture stay valid for the rest of the program. Only "windows" counts rar files and
    // folders as hand-ins.
    static const QList<Area> list = {
        {"excel", "*.txt", false}, {"network", "*.txt", false}, {"ppt", "*.txt", false},
        {"windows", "*.rar", true}, {"word", "*.txt", false},
    };
    return list;
}

const Area* findArea(const QString& word)
{
    // Exact, case-sensitive match on the word; an unknown word gives nullptr.
    for (const Area& a : areas())
        if (word == QLatin1String(a.word)) return &a;
    return nullptr;
}

QString submittedFolder(const QString& area) { return plat::appPath(kTaskTree + QStringLiteral("\\已提交\\") + area); }
QString archiveAreaFolder(const QString& area) { return plat::appPath(kTaskTree + QStringLiteral("\\提交\\") + area); }
QString archiveTemplate(const QString& area)
{
    return plat::appPath(kTaskTree + QStringLiteral("\\题库\\提交初始化\\") + area);
}
QString projectArchive(const QString& area, const QString& key) { return archiveAreaFolder(area) + '\\' + key; }
QString setAsideFolder(const QString& area, const QString& key)
{
    // For key "1001" this is "<archive area>\.1001.未提交", a sibling of the archive "<archive
    // area>\1001".
    return archiveAreaFolder(area) + QStringLiteral("\\.") + key + QStringLiteral(".未提交");
}

QString stagingMark(const QString& area, const QString& key)
{
    return archiveAreaFolder(area) + QStringLiteral("\\.") + key + QStringLiteral(".提交中");
}

void dropStagingMarkLeftovers(const QString& area, const QString& key)
{
    if (key.isEmpty()) return;
    // section(-1) keeps only the last path part, the mark's own file name, so only temporaries of
    // that one file are dropped.
    plat::dropWholeFileTemporaries(archiveAreaFolder(area), {stagingMark(area, key).section(plat::kPathSeparator, -1)});
}

QString packedArchive(const QString& area, const QString& key)
{
    return submittedFolder(area) + '\\' + key + QStringLiteral(".rar");
}

QString marksFile(const QString& area, const QString& key) { return submittedFolder(area) + '\\' + key + QStringLiteral(".txt"); }

void removeInterruptedHandIn(const QString& area, const QString& key)
{
    // An empty key names no student's files, so nothing is settled.
    if (!key.isEmpty())
        plat::ignoreFailure(common::settleInterruptedHandIn(packedArchive(area, key), marksFile(area, key)),
                            "what stays is settled at the next hand-in, which stops until it is");
}

bool uIsSubmitted(const QString& folder, const QString& pattern, bool foldersToo, const QString& key)
{
    if (key.isEmpty()) return false;
    // "*.txt" gives ".txt", so key "1001" matches "1001.txt" or "1001.TXT" but not
    // "1001.packing.txt"; a pattern without a leading "*" leaves the extension empty, so the file
    // must be named exactly the key.
    const QString extension = pattern.startsWith('*') ? pattern.mid(1) : QString();
    // A look, not a change: a listing that broke off can miss a submission.
    for (const QString& name : fs::listFiles(folder, pattern).names)
        if (name.compare(key + extension, Qt::CaseInsensitive) == 0) return true;
    if (!foldersToo) return false;
    // A folder counts when the pattern matches its name and the text before its first "." equals
    // the key: "1001.rar" with "*.rar".
    for (const QString& name : fs::listSubFolders(folder).names)
        if (QDir::match(pattern, name) && name.section('.', 0, 0).compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {

// A fresh archive A from the template T (the parent folder made as needed).
// One that cannot be made whole (a full disk) is taken back and the student
// is told: the next entry makes it again instead of taking the part for the
// student's archive.
[[nodiscard]] bool makeArchive(const QString& area, const QString& key, QWidget* owner)
{
    const fs::Status s = fs::makeFolderFrom(archiveTemplate(area), projectArchive(area, key));
    if (!s.ok()) msgOk(msg::archiveNotMade(s.describe()), owner);
    return s.ok();
}

}  // namespace

bool uPrepareProjectArchive(const QString& area, const QString& key, QWidget* owner)
{
    const QString p = archiveAreaFolder(area);
    // Whether the archive is kept or replaced goes by this list.
    const fs::Listing listed = fs::listSubFolders(p);
    // An incomplete listing is refused, because a missing name could turn a keep into a create or
    // a replace.
    if (!listed.complete()) {
        msgOk(common::msg::folderNotListed(listed.status.describe()), owner);
        return false;
    }
    const QStringList& subs = listed.names;
    if (subs.isEmpty()) {
        if (!makeArchive(area, key, owner)) return false;
        msgOk(msg::kArchiveCreated, owner);
        return true;
    }
    // Only the first listed sub-folder is compared with the key, and letter case counts here.
    if (subs.first() == key) return true;
    if (!msgYesNo(msg::askReplaceArchive(subs.first()), owner)) return false;
    // The whole area folder goes, not just the other student's archive; whatever cannot be deleted
    // is left and the template is copied beside it.
    fs::ignoreFailure(fs::deleteFolder(p, true), "what cannot be deleted stays beside the new archive");
    if (!makeArchive(area, key, owner)) return false;
    msgOk(msg::kArchiveReplaced, owner);
    return true;
}

void uEnterTaskArea(const Area& area, forms::Form* mainWindow)
{
    const QString word = QString::fromUtf8(area.word);
    // A failed read gives an empty key, which goes to the same check.
    const QString key = uReadTextLine(common::kIdentityFile, 1).valueOr(QString());
    if (!keyNamesFolder(key)) {
        msgOk(badKeyMessage(key), mainWindow);
        return;
    }
    if (!recoverProbeLeftover(plat::appPath(kTaskTree), plat::appPath(kTaskTreeProbe), mainWindow)) return;
    common::settleInterruptedHandIns(submittedFolder(word), mainWindow);
    common::dropCopyLeftovers(archiveAreaFolder(word));
    dropStagingMarkLeftovers(word, key);
    removeInterruptedHandIn(word, key);
    // Written once the task tree is back in place. The task window reads
    // both back: a failed write would show it an earlier visit's area or
    // mode, so it is not opened then.
    if (!common::writeRequest(common::kTaskModeFile, {QString()}, mainWindow) ||
        !common::writeRequest(common::kTaskAreaFile, {word}, mainWindow))
        return;
    if (uIsSubmitted(submittedFolder(word), QString::fromUtf8(area.pattern), area.foldersToo, key)) {
        msgOk(msg::alreadyHandedIn(key), mainWindow);
        // A student who has handed in is told, but still enters, in free-practice mode.
        if (!common::writeRequest(common::kTaskModeFile, {kFreePractice}, mainWindow)) return;
    }
    if (!uPrepareProjectArchive(word, key, mainWindow)) return;
    forms::hide(mainWindow->formName());
    forms::show(QStringLiteral("任务项目窗格"));
}

void connectTaskAreaButtons(forms::Form* mainWindow)
{
    for (const Area& a : areas())
        mainWindow->onClick(QString::fromUtf8(a.word), [mainWindow, &a] { uEnterTaskArea(a, mainWindow); });
}

}  // namespace tasks
