#pragma once
// Texts shown to the student by more than one area, written once. Each area
// keeps the texts only it shows in its own "messages.h" (namespace
// <area>::msg); code and tests use these names, never a copy of the text.
#include <QString>
#include <QStringList>

namespace common::msg {

// A question document (or its folder) is still open in another program.
inline const QString kCloseOpenDocuments = QStringLiteral("请关闭已经打开的题目文档 >_<");
inline const QString kCloseDocument = QStringLiteral("请关闭题目文档 >_<");
// Added to those when an office lock beside a document cannot be judged.
inline QString closeInOfficeProgram(const QStringList& documentNames)
{
    return QStringLiteral("在办公软件中关闭《") + documentNames.join(QStringLiteral("》《")) +
           QStringLiteral("》，或退出办公软件后再试");
}

// Restoring a question to its starting state.
inline const QString kAskRestore = QStringLiteral("是否恢复?");
inline const QString kRestored = QStringLiteral("题目已恢复");

// A preparation or a restore that did not do everything: the head, then a
// section per kind of failure (a list of entries follows each title), then
// what to do about them.
inline const QString kPreparedIncompletely = QStringLiteral("题目未能完全准备好。");
inline const QString kRestoredIncompletely = QStringLiteral("题目未能完全恢复。");
inline const QString kSourcesMissingTitle = QStringLiteral("题库中缺少以下文件：");
inline const QString kSourcesMissingAdvice = QStringLiteral("请联系老师检查题库。");
inline const QString kNotCopiedTitle = QStringLiteral("以下文件未能复制：");
inline const QString kNotDeletedTitle = QStringLiteral("以下文件未能删除：");
inline const QString kNotCopiedAdvice = QStringLiteral("请关闭占用它们的程序或联系老师，然后点击“恢复本题”。");
inline const QString kNotCopiedAdviceRestore = QStringLiteral("请关闭占用它们的程序或联系老师，然后再点击“恢复本题”。");

// A restore that would leave part of the question's files behind (a file
// the system keeps from being deleted, a link): nothing was deleted.
inline QString restoreWouldLeaveFiles(const QString& entry)
{
    return QStringLiteral("无法恢复本题，以下文件不能删除：\n") + entry +
           QStringLiteral("\n本题的文件都没有改动。请联系老师处理后再点击“恢复本题”。");
}

// A document or folder the desktop could not open: its path as the
// student sees it.
inline QString cannotOpenDocument(const QString& shown)
{
    return QStringLiteral("无法打开“") + shown + QStringLiteral("”，请检查是否安装了能打开它的程序，或联系老师。");
}
inline QString documentNotFound(const QString& shown)
{
    return QStringLiteral("找不到“") + shown + QStringLiteral("”，无法打开。请点击“恢复本题”或联系老师。");
}
inline QString cannotOpenFolder(const QString& shown)
{
    return QStringLiteral("无法打开文件夹“") + shown + QStringLiteral("”，请联系老师。");
}
// A folder whose listing could not be read whole (a disk taken out):
// `described` names it with the cause (plat::fs::Status::describe()).
// The step that would have gone by it (a copy, a clear-up, a draw) stopped.
inline QString folderNotListed(const QString& described)
{
    return QStringLiteral("文件夹的内容无法完整读取：") + described +
           QStringLiteral("\n操作已停止。请检查磁盘后再试一次；仍然出现这个提示时，请联系老师。");
}
inline QString folderNotFound(const QString& shown)
{
    return QStringLiteral("找不到文件夹“") + shown + QStringLiteral("”，无法打开。");
}

// Leaving a window.
inline const QString kAskExit = QStringLiteral("是否退出？");

// A request file that the next window reads back could not be written (the
// file as the desktop shows it, and why): the next window is not opened.
inline QString requestNotWritten(const QString& shownPath, const QString& why)
{
    return QStringLiteral("无法写入“") + shownPath + QStringLiteral("”（") + why + QStringLiteral("），请联系老师。");
}

// Files of a working folder held open by another program.
inline const QString kCloseOpenFiles = QStringLiteral("请关闭已经打开的文件 >_<");
inline const QString kCloseOpenFilesBeforeReset = QStringLiteral("请关闭已经打开的文件后再进行初始化操作 >_<");
// Why a folder could not be checked for open files: the system would not
// let the program read which files the running programs hold.
inline const QString kOpenFilesUnknown = QStringLiteral("无法读取正在运行的程序列表，无法确认文件是否已打开");

// Handing in.
inline const QString kHandInFolderWarning = QStringLiteral("为防止出错，请不要选择与任务相关的文件夹！！");
inline const QString kHandInPacked = QStringLiteral("打包成功，请把文件上传给教师！ ");

// Choosing the folder a hand-in goes to.
inline const QString kChooseSaveFolder = QStringLiteral("请选择保存路径");

// The end of a message about a practice server that could not be set up.
inline const QString kServerNotStarted = QStringLiteral("\n服务器没有启动，请联系老师检查素材文件夹。");

// A file of the working folder "D:\实训素材" or of "D:\winsys" is open.
inline const QString kCloseOpenWorkFiles = QStringLiteral("请关闭已经打开的实训素材文件 >_<");
inline const QString kCloseOpenWinsysFiles = QStringLiteral("请关闭已经打开的winsys文件 >_<");

// A restore while the mail client runs (it holds the mailboxes).
inline const QString kCloseMailClientFirst = QStringLiteral("请关闭邮件管理器后再进行恢复操作！");

// A hand-in while some of its documents are open in an office program.
inline QString handInWithOpenDocuments(const QStringList& open)
{
    return QStringLiteral("以下文档仍在办公软件中打开，没有保存的修改不会被提交：\n") + open.join(QChar('\n')) +
           QStringLiteral("\n请先保存并关闭这些文档。仍要现在提交吗？");
}

// A hand-in refused before anything is packed or written.
inline QString handInFolderChanged(const QString& folder)
{
    return QStringLiteral("所选的保存路径已不是选择时的文件夹（U盘等移动磁盘可能已被拔出）：") + folder +
           QStringLiteral("\n请插好磁盘后重新选择保存路径。");
}
inline QString linkInWork(const QString& shownPath)
{
    return QStringLiteral("作答中的“") + shownPath +
           QStringLiteral("”是指向其他文件夹的链接，无法提交。\n请删除这个链接（需要的文件请复制到作答文件夹中）后再提交。");
}
inline QString unreadableInWork(const QString& shownPath)
{
    return QStringLiteral("作答中的“") + shownPath + QStringLiteral("”无法读取（没有权限），无法提交。\n请联系老师处理后再提交。");
}
// The end of a message about a file of the materials tree the hand-in
// could not write, rename or delete: only the teacher can set it right.
inline const QString kTellTheTeacher = QStringLiteral("请告诉老师。");
// The cause when a file is there but its bytes cannot be read.
inline const QString kCannotBeRead = QStringLiteral("无法读取");
// A submission file that an interrupted hand-in set aside and that can be
// neither put back nor kept under a name of its own.
inline QString earlierSubmissionInTheWay(const QString& path, const QString& why)
{
    return QStringLiteral("保存路径中有上次提交时暂时改名的文件：") + path + QStringLiteral("（") + why +
           QStringLiteral("）\n请把它移到别处后再提交，或选择其他保存路径。");
}
// A submission file that an interrupted hand-in set aside, beside a file
// of the submission's name, that no note speaks for: kept under a name of
// its own (an earlier submission of the student's, nothing of the
// platform's the teacher needs to see).
inline QString earlierSubmissionKept(const QString& path, const QString& keptAs)
{
    return QStringLiteral("保存路径中有上次提交时暂时改名的文件：") + path + QStringLiteral("\n已原样保留为“") + keptAs +
           QStringLiteral("”（它是以前提交过的文件）。现在继续提交。");
}
// A hand-in that cannot keep what stood before it until it is recorded.
inline QString submissionNotWritten(const QString& path, const QString& why)
{
    return QStringLiteral("提交文件写入失败：") + path + QStringLiteral("（") + why + QStringLiteral("）");
}
// The chosen folder's disk has less room left than the submission file.
inline QString submissionDiskFull(const QString& folder, qint64 freeBytes, qint64 neededBytes)
{
    return QStringLiteral("保存路径所在的磁盘已满：%1 只剩 %2 KB，提交文件需要 %3 KB。\n请选择空间足够的保存路径后再提交。")
        .arg(folder)
        .arg(freeBytes / 1024)
        .arg((neededBytes + 1023) / 1024);
}
inline QString submissionNotNamed(const QString& path, const QString& why)
{
    return QStringLiteral("提交文件无法命名：") + path + QStringLiteral("（") + why + QStringLiteral("）");
}
inline QString earlierSubmissionNotSetAside(const QString& path, const QString& why)
{
    return QStringLiteral("原有的提交文件无法暂时改名：") + path + QStringLiteral("（") + why + QStringLiteral("）");
}
// Failures in the materials tree (the packed archive, its kept copy, what an
// interrupted hand-in left there): the real cause, and the teacher is told.
inline QString packedArchiveNotSaved(const QString& path, const QString& why)
{
    return QStringLiteral("无法保存压缩包：") + path + QStringLiteral("（") + why + QStringLiteral("）\n") + kTellTheTeacher;
}
inline QString earlierPackedNotKept(const QString& path, const QString& why)
{
    return QStringLiteral("无法保留原有的压缩包：") + path + QStringLiteral("（") + why + QStringLiteral("）\n") + kTellTheTeacher;
}
inline QString packedFolderNotMade(const QString& what)
{
    return QStringLiteral("无法建立文件夹：") + what + QStringLiteral("\n") + kTellTheTeacher;
}
inline QString earlierPackedNotCopied(const QString& path, const QString& why)
{
    return QStringLiteral("无法复制原有的压缩包：") + path + QStringLiteral("（") + why + QStringLiteral("）\n") + kTellTheTeacher;
}
// Said of a hand-in cut short whether or not it was recorded: it is
// "interrupted", never "unfinished" (it may have counted).
inline QString interruptedHandInNotSettled(const QString& path, const QString& why)
{
    return QStringLiteral("上次被中断的提交留下的文件无法整理：") + path + QStringLiteral("（") + why +
           QStringLiteral("）\n") + kTellTheTeacher;
}
// A note of a hand-in cut short that cannot be read: kept for the teacher.
inline const QString kHandInNoteUnrecognised = QStringLiteral("内容无法识别");
inline QString interruptedHandInNoteKept(const QString& path, const QString& why, const QString& keptAs)
{
    return QStringLiteral("上次被中断的提交留下的进度记录无法读取：") + path + QStringLiteral("（") + why +
           QStringLiteral("）\n已原样保留为“") + keptAs + QStringLiteral("”。") + kTellTheTeacher;
}
// A file in the chosen folder under the name the hand-in writes its copy
// under, that no hand-in of the platform speaks for: kept, never replaced.
// It may well be a copy a hand-in cut short left there: nothing the teacher
// needs to see.
inline QString unknownFileKept(const QString& path, const QString& keptAs)
{
    return QStringLiteral("保存路径中有与提交文件的临时名称相同的文件：") + path + QStringLiteral("\n已原样保留为“") + keptAs +
           QStringLiteral("”（可能是以前没有写完的提交文件副本，不需要时可以删除）。现在继续提交。");
}
// What the settling of a hand-in cut short did in the folder it wrote into,
// once that is on the folder's disk (one sentence; each part only where it
// happened): not recorded, the new submission withdrawn and the earlier one
// back under its name, or not found any more, or kept under a name of its
// own as another file now has its name; recorded, the whole copy kept under
// a name of its own as another file has the submission's name.
struct SettledInFolder {
    QString putBack = {};         // the submission file, with the earlier submission under its name again
    QString earlierMissing = {};  // the name the earlier submission was set aside under, gone since
    QString earlierKeptAs = {};   // where the earlier submission is kept
    QString newKeptAs = {};       // where the recorded submission is kept
    QString submission = {};      // the submission file (with the kept ones)
};
inline QString interruptedHandInSettled(const QString& folder, const SettledInFolder& t)
{
    QStringList parts;
    if (!t.putBack.isEmpty())
        parts << QStringLiteral("没有完成的提交已撤回，原来的提交文件“") + t.putBack + QStringLiteral("”已放回原名");
    if (!t.earlierMissing.isEmpty())
        parts << QStringLiteral("没有完成的提交已撤回；原来的提交文件曾暂时改名为“") + t.earlierMissing +
                     QStringLiteral("”，现在在该文件夹中已经找不到，无法放回原名");
    if (!t.earlierKeptAs.isEmpty())
        parts << QStringLiteral("没有完成的提交已撤回；“") + t.submission +
                     QStringLiteral("”现在是另一个文件，原来的提交文件已原样保留为“") + t.earlierKeptAs + QStringLiteral("”");
    if (!t.newKeptAs.isEmpty())
        parts << QStringLiteral("“") + t.submission + QStringLiteral("”现在是另一个文件，这次已完成的提交文件已保存为“") +
                     t.newKeptAs + QStringLiteral("”");
    return QStringLiteral("上次被中断的提交已在“") + folder + QStringLiteral("”中整理好") +
           (parts.isEmpty() ? QString() : QStringLiteral("：") + parts.join(QStringLiteral("；"))) + QStringLiteral("。");
}
// A hand-in that failed after it set the earlier submission aside, and
// could not put it back under its name: where it stands now.
inline QString earlierSubmissionStillAside(const QString& aside, const QString& submission)
{
    return QStringLiteral("原来的提交文件现在暂时改名为“") + aside + QStringLiteral("”，还没能放回原名“") + submission +
           QStringLiteral("”；平台会在之后启动或提交时放回，也可以自己把它改回原名。");
}
// The note that lets the next start settle a hand-in cut short cannot be
// written: the hand-in does not begin to write into the chosen folder.
inline QString handInNoteNotWritten(const QString& path, const QString& why)
{
    return QStringLiteral("无法记下本次提交的进度：") + path + QStringLiteral("（") + why + QStringLiteral("）\n") + kTellTheTeacher;
}
// The folder a hand-in cut short wrote into cannot be settled now: not
// there (a stick taken out), another folder at its path that holds nothing
// the hand-in wrote or set aside (another stick, or the stick formatted):
// not looked at yet; or it is there, needs a change and cannot be written
// (a write-protected stick): files are left there. It is settled at a later
// start or hand-in once the folder is back and writable; hand-ins into
// other folders go on meanwhile. Said at the platform's start too, where no
// window is open; a recorded hand-in is said to be complete, never
// unfinished.
// `what` is what waits ("它在保存路径“…”中留下的文件还没有整理"), `found`
// what was found and what the student can do.
inline QString interruptedHandInFolderWaits(const QString& what, const QString& found, bool recorded, bool lookedAt)
{
    return (recorded ? QStringLiteral("上次的提交已经完成，") : QStringLiteral("上次被中断的提交没有完成，")) + what +
           QStringLiteral("：") + found +
           (lookedAt ? QStringLiteral("，平台会在之后启动或提交时整理") : QStringLiteral("，平台会在之后启动或提交时检查并整理")) +
           (recorded ? QStringLiteral("。") : QStringLiteral("；在此之前可以提交到其他保存路径。"));
}
inline QString interruptedHandInFolderAbsent(const QString& folder, bool recorded)
{
    return interruptedHandInFolderWaits(QStringLiteral("它写入过的保存路径“") + folder + QStringLiteral("”还没有检查"),
                                        QStringLiteral("该路径现在找不到（U盘可能已拔出）。请把U盘插回"), recorded, false);
}
// Nothing in the folder at the path tells it for the one the hand-in wrote
// into, while the hand-in may have set the earlier submission aside there
// (`aside`, the name it gave it): its files may be gone, or another folder
// (another stick) stands there. Said as found; the note waits until that
// folder shows up, or a later hand-in under the same name into this path
// is recorded.
inline QString interruptedHandInNothingFound(const QString& folder, const QString& aside, bool recorded)
{
    return (recorded ? QStringLiteral("上次的提交已经完成。它提交时可能把原来的同名提交文件暂时改名为“") + aside +
                           QStringLiteral("”，这个文件要在它写入的文件夹中删除")
                     : QStringLiteral("上次被中断的提交没有完成。它可能已把原来的提交文件暂时改名为“") + aside +
                           QStringLiteral("”，要在它写入的文件夹中放回原名")) +
           QStringLiteral("；但保存路径“") + folder +
           QStringLiteral("”中没有找到这个文件，也没有别的能确认这就是它写入的文件夹的文件。如果换过U盘，请插回原来的U盘，"
                          "平台会在之后启动或提交时再检查") +
           (recorded ? QStringLiteral("；再次提交到这个保存路径后不再提示。")
                     : QStringLiteral("；在此之前可以提交到其他保存路径，再次提交到这个保存路径后不再提示。"));
}
// A file in the folder that may be the hand-in's own cannot be read now.
inline QString interruptedHandInFileUnreadable(const QString& path, bool recorded)
{
    return interruptedHandInFolderWaits(QStringLiteral("它留下的文件还没有整理"),
                                        QStringLiteral("“") + path + QStringLiteral("”现在无法读取，无法确认是不是它写入的文件"),
                                        recorded, true);
}
// The record of a hand-in cut short cannot be read now: whether it counted
// is not known, and nothing it wrote is withdrawn or put back until it is.
inline QString interruptedHandInRecordUnreadable(const QString& path, const QString& why)
{
    return QStringLiteral("无法确认上次被中断的提交是否已经完成：“") + path + QStringLiteral("”现在无法读取（") + why +
           QStringLiteral("）。能读取之后平台才会整理那次提交写入的文件，在此之前不会改动它们，这份作答也要等到那时才能提交。\n") +
           kTellTheTeacher;
}
inline QString interruptedHandInFolderNotWritable(const QString& folder, bool recorded)
{
    return interruptedHandInFolderWaits(QStringLiteral("它在保存路径“") + folder + QStringLiteral("”中留下的文件还没有整理"),
                                        QStringLiteral("该路径现在不能写入（U盘可能已写保护）。请去掉写保护"), recorded, true);
}
// A packing an earlier attempt left (the hand-in packs anew each time)
// cannot be removed.
inline QString earlierPackingNotRemoved(const QString& path, const QString& why)
{
    return QStringLiteral("上次未完成的打包文件无法删除：") + path + QStringLiteral("（") + why + QStringLiteral("）\n") +
           kTellTheTeacher;
}
// The hand-in is recorded, but its record is not known to be on the disk
// (the flush of its folder failed): the submission file stands in the
// chosen folder, and once the record is on the disk the hand-in counts (a
// later start finds it handed in). Only while the window stays open can
// the student hand in again, which replaces it. The hand-in ends the box
// with kWorkKeptNote: the last line here leads into it, so that it is read
// as holding while the window is open.
inline QString handInRecordNotOnDisk(const QString& submission, const QString& record, const QString& why)
{
    return QStringLiteral("提交文件已保存为“") + submission + QStringLiteral("”，但提交记录“") + record + QStringLiteral("”：") +
           why + QStringLiteral("\n提交记录保存到磁盘后，这次提交就算已经完成。请不要关机，把这条信息告诉老师。") +
           QStringLiteral("\n在本窗口关闭之前，再次提交会代替这次提交：");
}
// The archiver failed while the disk of the materials tree had less room
// left than the hand-in needs.
inline QString packingDiskFull(const QString& folder, qint64 freeBytes, qint64 neededBytes)
{
    return QStringLiteral("磁盘空间不足：%1 所在的磁盘只剩 %2 KB，打包需要约 %3 KB。\n请联系老师清理磁盘后再提交。")
        .arg(folder)
        .arg(freeBytes / 1024)
        .arg((neededBytes + 1023) / 1024);
}

// Why a student key (number and name) is refused: at login, and by the final
// exam for a key it cannot use.
inline const QString kStudentKeyEmpty = QStringLiteral("学号和姓名不能为空！！");
inline const QString kStudentKeyForbiddenCharacter =
    QStringLiteral("学号和姓名中不能含有 \\ / : * ? \" < > | 等字符，请重新输入！");
inline const QString kStudentKeyBadEdge =
    QStringLiteral("学号不能以空格或“.”开头，姓名不能以空格或“.”结尾，请重新输入！");
inline const QString kStudentKeyTooLong = QStringLiteral("学号和姓名太长，请重新输入！");
inline const QString kStudentKeyNotCodePage936 = QStringLiteral("学号或姓名中含有无法保存的字符，请重新输入！");

// What the check of a packed archive found, entry by entry (shown after the
// hand-in's "压缩包检查未通过"). Entry names as stored, folders with a "/".
inline QString archiveNotReadWhole(const QString& why) { return QStringLiteral("无法完整读取压缩包（") + why + QStringLiteral("）"); }
// A folder of the work that cannot be listed whole (`why` names it).
inline QString workNotListedWhole(const QString& why) { return QStringLiteral("作答文件夹无法完整读取：") + why; }
inline QString archiveNameUnreadable(const QString& name) { return QStringLiteral("文件名无法识别：“") + name + QStringLiteral("”"); }
inline QString archiveHasStray(const QString& name)
{
    return QStringLiteral("压缩包中有不该有的") + (name.endsWith('/') ? QStringLiteral("文件夹“") : QStringLiteral("文件“")) + name +
           QStringLiteral("”");
}
inline QString archiveHasTwice(const QString& name) { return QStringLiteral("压缩包中的“") + name + QStringLiteral("”出现了两次"); }
inline QString archiveLacks(const QString& name)
{
    return QStringLiteral("压缩包中缺少") + (name.endsWith('/') ? QStringLiteral("文件夹“") : QStringLiteral("文件“")) + name +
           QStringLiteral("”");
}
inline QString archiveSourceUnreadable(const QString& name) { return QStringLiteral("无法读取原文件“") + name + QStringLiteral("”来核对压缩包"); }
inline QString archiveContentDiffers(const QString& name, qint64 packed, qint64 source)
{
    return QStringLiteral("压缩包中的文件“%1”与原文件内容不同（%2 字节，原文件 %3 字节）").arg(name).arg(packed).arg(source);
}
inline QString archiveKindDiffers(const QString& name) { return QStringLiteral("压缩包中的“") + name + QStringLiteral("”与原来的不是同一类（文件或文件夹）"); }
inline QString archiveReadOnlyDiffers(const QString& name, bool sourceReadOnly)
{
    return QStringLiteral("压缩包中的“") + name + QStringLiteral("”没有保留原来的只读属性（原来") +
           (sourceReadOnly ? QStringLiteral("是只读的）") : QStringLiteral("不是只读的）"));
}
inline QString archiveReadOnlyContradicts(const QString& name)
{
    return QStringLiteral("压缩包中的“") + name + QStringLiteral("”的只读属性前后矛盾（Windows 和其他系统会看到不同的属性）");
}
inline QString archiveTimeDiffers(const QString& name)
{
    return QStringLiteral("压缩包中的“") + name + QStringLiteral("”没有保留原来的修改时间");
}
inline QString archiveLacksEarlier(const QString& name) { return QStringLiteral("压缩包中缺少上次提交的“") + name + QStringLiteral("”"); }
inline QString archiveEarlierDiffers(const QString& name)
{
    return QStringLiteral("压缩包中上次提交的“") + name + QStringLiteral("”与上次提交时不同");
}

}  // namespace common::msg

namespace common::msg {

// An answer file that could not be read as answers (the reason names it).
inline QString answerFileKeptAside(const QString& reason, const QString& keptAs)
{
    return reason + QStringLiteral("\n原来的答案文件已原样保留为“") + keptAs +
           QStringLiteral("”，请告诉老师。\n现在从空白的答案开始作答，新的答案照常保存和提交。");
}
inline QString answerFileNotKeptAside(const QString& reason, const QString& why)
{
    return reason + QStringLiteral("\n它也无法改名保留（") + why +
           QStringLiteral("）。为了不覆盖原来的答案，这次的答案不会写入该文件，请告诉老师。");
}

}  // namespace common::msg

namespace common::msg {

// The operation video of an exercise: its command file (the file as the
// teacher finds it) cannot be read, has no command in its first line, or its
// command does not start. `cause` is one of those, or the reader's reason.
inline QString videoNotPlayed(const QString& cause)
{
    return QStringLiteral("无法播放操作视频：") + cause + QStringLiteral("\n请联系老师检查操作视频的命令文件。");
}
inline QString videoCommandBlank(const QString& file)
{
    return QStringLiteral("文件“") + file + QStringLiteral("”的第一行没有播放命令。");
}
inline QString videoCommandNotStarted(const QString& file)
{
    return QStringLiteral("文件“") + file + QStringLiteral("”中的播放命令无法启动。");
}
// The video's command started but ended at once with a failure: the
// desktop found no browser for the video's page.
inline QString videoBrowserNotStarted(const QString& file)
{
    return QStringLiteral("无法打开网页浏览器，操作视频没有播放。\n请联系老师检查网页浏览器和操作视频的命令文件“") + file +
           QStringLiteral("”。");
}

// A restore of the home list while it cannot be told whether the practice
// mail client runs (the list of running programs could not be read).
inline const QString kMailClientUnknown =
    QStringLiteral("无法读取正在运行的程序列表，无法确认邮件管理器是否已关闭，本题没有恢复。\n"
                   "请确认邮件管理器已关闭后再点击“恢复本题”；仍不能恢复请联系老师。");

// A working folder on drive D: that is a link to a folder elsewhere: the
// platform copies and deletes nothing through it. The section of a
// preparation's report, what to do about it, and the close that left it.
inline const QString kLinkedFoldersTitle =
    QStringLiteral("以下文件夹是指向其他文件夹的链接，题目的文件没有复制进去（平台不会经由链接复制或删除文件）：");
inline const QString kLinkedFolderAdvice =
    QStringLiteral("请删除这个链接（它指向的文件夹不受影响）或联系老师，然后点击“恢复本题”。");
inline QString linkKeptAtClose(const QString& shownLink)
{
    return QStringLiteral("“") + shownLink +
           QStringLiteral("”是指向其他文件夹的链接，没有清理：它指向的文件夹中的文件都保持原样。\n"
                          "如果不再需要，请删除这个链接（它指向的文件夹不受影响）或联系老师。");
}

}  // namespace common::msg

namespace common::msg {

// ---- the guards (common/guards.h) --------------------------------------------

// A file-manager window shows a working folder, or files of it are held open.
inline QString explorerOpen(const QString& folderName)
{
    return QStringLiteral("请关闭") + folderName + QStringLiteral("文件夹及其子文件夹 >_<");
}
inline QString filesOpen(const QString& folderName)
{
    return QStringLiteral("请关闭已经打开的") + folderName + QStringLiteral("文件夹中的文件 >_<");
}
// A probe could not check its path (as the student sees it), and why.
inline QString probeFailed(const QString& shownPath, const QString& reason)
{
    return QStringLiteral("无法检查“") + shownPath + QStringLiteral("”是否正在使用：") + reason +
           QStringLiteral("\n请联系老师处理。");
}

// ---- what an interrupted probe left on drive D: (common/probeleftover.h) -----

// One line each: a leftover kept under a name of its own, or one that could
// not be renamed (`why`); `folder`: it is a folder. Paths as the student sees
// them.
inline QString leftoverKept(bool folder, const QString& shownName, const QString& shownAside)
{
    return (folder ? QStringLiteral("文件夹“") : QStringLiteral("文件“")) + shownName + QStringLiteral("”已原样保留为“") +
           shownAside + QStringLiteral("”");
}
// A leftover of another working folder (`shownOwner`), kept with the note that
// brings it back once that folder's name is free.
inline QString leftoverKeptFor(bool folder, const QString& shownName, const QString& shownOwner, const QString& shownAside)
{
    return (folder ? QStringLiteral("文件夹“") : QStringLiteral("文件“")) + shownName + QStringLiteral("”（原来是“") + shownOwner +
           QStringLiteral("”）已原样保留为“") + shownAside + QStringLiteral("”，等“") + shownOwner +
           QStringLiteral("”这个名字空出来后会自动放回原处");
}
inline QString leftoverInTheWay(bool folder, const QString& shownName, const QString& why)
{
    return (folder ? QStringLiteral("文件夹“") : QStringLiteral("文件“")) + shownName + QStringLiteral("”（") + why +
           QStringLiteral("）");
}
// A leftover, or one kept under a name of its own, whose note of which
// working folder it is (`shownNote`) tells nothing (`why`).
inline const QString kKeptNoteNamesNoFolder = QStringLiteral("没有写明是哪个文件夹");
inline QString keptOwnerUnknown(bool folder, const QString& shownName, const QString& shownNote, const QString& why)
{
    return (folder ? QStringLiteral("文件夹“") : QStringLiteral("文件“")) + shownName + QStringLiteral("”（它旁边的说明“") +
           shownNote + QStringLiteral("”无法使用：") + why + QStringLiteral("）");
}
// The whole message: those lines, and the working folder (as the student
// sees it) the ones in the way, or whose folder cannot be told, keep from
// being checked.
struct LeftoversFound {
    QStringList kept;     // kept under a name of their own, whose cannot be told
    QStringList keptFor;  // kept for the working folder they are, with the note that brings them back
    QStringList inTheWay;
    QStringList untold;   // whose cannot be told, and may be the checked folder's own
};
inline QString leftoversFound(const LeftoversFound& f, const QString& shownPath)
{
    QStringList parts;
    if (!f.kept.isEmpty()) parts << f.kept.join(QChar('\n')) + QStringLiteral("\n请告诉老师核对其中的内容，本窗口的操作可以继续。");
    if (!f.keptFor.isEmpty()) parts << f.keptFor.join(QChar('\n')) + QStringLiteral("\n里面的文件没有丢失，本窗口的操作可以继续。");
    if (!f.inTheWay.isEmpty())
        parts << f.inTheWay.join(QChar('\n')) + QStringLiteral("\n它无法改名，会妨碍检查“") + shownPath +
                     QStringLiteral("”，已原样保留。请告诉老师处理。");
    if (!f.untold.isEmpty())
        parts << f.untold.join(QChar('\n')) + QStringLiteral("\n无法判断它原来是哪个文件夹，可能就是“") + shownPath +
                     QStringLiteral("”，所以它原样保留，也不检查“") + shownPath +
                     QStringLiteral("”。请告诉老师核对其中的内容，把它改回原来的名字后再试一次。");
    return QStringLiteral("发现上次未正常结束时留下的内容，其中可能有作业：\n") + parts.join(QChar('\n'));
}

// What becomes of a step while the path's own folder lies aside under a
// name of its own: it is not done (Stopped), the window closes but clears
// nothing (Closing), or the window opens, and what would use the folder at
// the path waits (Opening).
enum class AsideStep { Stopped, Closing, Opening };
inline QString asideStepWords(AsideStep step, const QString& shownPath, const QString& teacherDoes)
{
    switch (step) {
    case AsideStep::Closing: return QStringLiteral("窗口照常关闭，但不清除任何工作文件夹。");
    case AsideStep::Opening:
        return QStringLiteral("窗口照常打开；在它改回原名之前，用到“") + shownPath + QStringLiteral("”的操作都不会进行。\n请告诉老师") +
               teacherDoes + QStringLiteral("。");
    case AsideStep::Stopped: break;
    }
    return QStringLiteral("本次操作没有进行。\n请告诉老师") + teacherDoes + QStringLiteral("，然后再试一次。");
}

// An in-use check cut short or refused its rename back earlier: the folder
// of the path lies under a name of its own, and another folder stands at
// its path now (made by another program meanwhile). No step goes on with
// that one.
inline QString ownFolderKeptAside(const QString& shownPath, const QString& shownKept, AsideStep step)
{
    return QStringLiteral("“") + shownPath + QStringLiteral("”上次检查时被暂时改名，没能改回原名；它现在原样保留为“") + shownKept +
           QStringLiteral("”，里面的文件没有丢失。现在的“") + shownPath + QStringLiteral("”是别的程序新建的另一个文件夹，") +
           asideStepWords(step, shownPath,
                          QStringLiteral("移走现在的“") + shownPath + QStringLiteral("”，把“") + shownKept + QStringLiteral("”改回原名"));
}
// Such a folder of the path, kept under a name of its own, could not be
// renamed back (`why`) though its name is free now.
inline QString ownFolderNotPutBack(const QString& shownPath, const QString& shownKept, const QString& why, AsideStep step)
{
    return QStringLiteral("“") + shownPath + QStringLiteral("”上次检查时被暂时改名，现在原样保留为“") + shownKept +
           QStringLiteral("”，里面的文件没有丢失；把它改回原名时出错（") + why + QStringLiteral("），") +
           asideStepWords(step, shownPath, QStringLiteral("把“") + shownKept + QStringLiteral("”改回原名“") + shownPath + QStringLiteral("”"));
}

// ---- exercises: preparing and restoring (common/workspace.h) -----------------

// The question's document folder is not there (the reason of its status).
inline const QString kNoSuchFolder = QStringLiteral("文件夹不存在");
// The last line of a shortened list of entries: of the whole report, or of
// one of its sections.
inline QString moreNotCopied(int more) { return QStringLiteral("另有 %1 项未能复制").arg(more); }
inline QString moreEntries(int more) { return QStringLiteral("另有 %1 项").arg(more); }
// A restore refused for want of sources (one path a line, as the student sees it).
inline QString restoreSourcesMissing(const QStringList& shownPaths)
{
    return QStringLiteral("本题的以下原始文件缺失，无法恢复本题！请联系老师检查题库：\n") + shownPaths.join('\n');
}

// ---- practice servers and programs (common/servers.h) -------------------------

// A program of the materials tree that does not start: its file name and
// its path as the student sees it.
inline QString programNotStarted(const QString& fileName, const QString& shownPath)
{
    return QStringLiteral("程序“") + fileName + QStringLiteral("”无法启动（") + shownPath +
           QStringLiteral("）。\n请联系老师检查素材文件夹。");
}
inline QString serverConfigNotWritten(const QString& shownPath, const QString& why)
{
    return QStringLiteral("练习服务器的配置文件无法写入：") + shownPath + QStringLiteral("（") + why + QStringLiteral("）") +
           kServerNotStarted;
}
inline QString serverStillRunning(const QString& process)
{
    return QStringLiteral("练习服务器“") + process +
           QStringLiteral("”未能停止，仍在运行，因此没有再启动一个。\n请关闭它（或请老师帮助）后重新打开本题。");
}

// ---- drawing questions from a bank (common/draw.h) ----------------------------

inline const QString kEmptyBank = QStringLiteral("题库中没有题目，无法抽题，请检查素材文件夹");
inline QString smallBank(int bankSize, int count)
{
    return QStringLiteral("题库中只有%1道题，不足%2道，无法抽题，请检查素材文件夹").arg(bankSize).arg(count);
}

// ---- question texts and choice files -------------------------------------------

// In the question box instead of a text that cannot be read: the reader's
// reason (which names the file), or the path as the student sees it.
inline QString questionTextNotShown(const QString& reason) { return reason + QStringLiteral("请联系老师。"); }
inline QString questionTextNotFound(const QString& shownPath)
{
    return QStringLiteral("找不到本题的题目内容“") + shownPath + QStringLiteral("”，请联系老师。");
}
// A question text that cannot be read: one line per file (its reason, or
// its path as the student sees it).
inline QString questionTextNotReadable(const QStringList& shown)
{
    return QStringLiteral("本题的题目内容无法读取：") + shown.join('\n') + QStringLiteral("\n请联系老师检查题库。");
}
// A choice question's file (its name as the teacher finds it).
inline QString choiceFileMissing(const QString& name)
{
    return QStringLiteral("找不到题目文件“%1”，请检查素材文件夹").arg(name);
}
inline QString choiceFileUnreadable(const QString& reason) { return reason + QStringLiteral("请检查题库。"); }
inline QString choiceFileShort(const QString& name, int wanted, int lines)
{
    return QStringLiteral("题目文件“%1”不完整：应有%2行，只有%3行").arg(name).arg(wanted).arg(lines);
}
// A file of the materials tree read for its first field cannot be read
// (the reader's reason names it).
inline QString materialFileUnreadable(const QString& reason) { return reason + QStringLiteral("请联系老师检查素材文件夹。"); }

// ---- hand-over files (common/handover.h) ---------------------------------------

// A hand-over file far larger than its content can be (its path below the
// program folder, as the student sees it).
inline QString handOverTooLarge(const QString& shownRel)
{
    return QStringLiteral("“") + shownRel + QStringLiteral("”不是应有的内容（大于 64 KB），已忽略。");
}

// ---- the machine's address (common/ipv4.h) -------------------------------------

inline const QString kNoIPv4Address =
    QStringLiteral("没有找到本机的IPv4地址，题目中的地址将为空。请检查网络连接后重新打开本题。");
// The report cannot be read (`why` names it).
inline QString ipReportUnreadable(const QString& why)
{
    return QStringLiteral("本机的网络信息无法读取：") + why +
           QStringLiteral("\n题目中的地址将为空。请重新打开本题；仍然出现这个提示时，请联系老师。");
}

// ---- the hand-in (common/handin.h) ---------------------------------------------

// The end of every message about a hand-in that failed.
inline const QString kWorkKeptNote = QStringLiteral("作答没有丢失，可以重新提交。");
// The chosen folder cannot take the submission (the folder as chosen).
inline QString handInFolderMissing(const QString& folder)
{
    return QStringLiteral("所选的保存路径不存在：") + folder + QStringLiteral("\n请重新选择保存路径。");
}
inline QString handInFolderOnDriveD(const QString& folder)
{
    return QStringLiteral("不能把作答保存在D盘（D盘的实训文件夹会被清理）：") + folder + QStringLiteral("\n请选择其他保存路径。");
}
inline QString handInFolderInMaterials(const QString& folder)
{
    return QStringLiteral("不能把作答保存在素材文件夹中：") + folder + QStringLiteral("\n请选择其他保存路径。");
}
inline QString handInFolderNotWritable(const QString& folder)
{
    return QStringLiteral("所选的保存路径不能写入：") + folder + QStringLiteral("\n请选择其他保存路径。");
}
// Packing (the archiver and the folder as the student sees them; the
// archives by their host paths).
inline QString archiverMissing(const QString& shownArchiver) { return QStringLiteral("找不到打包程序：") + shownArchiver; }
inline QString packedFolderMissing(const QString& shownFolder) { return QStringLiteral("找不到要打包的文件夹：") + shownFolder; }
inline QString unpackableName(const QString& name)
{
    return QStringLiteral("文件名无法识别，不能打包：“") + name +
           QStringLiteral("”\n（可能是从其他电脑的压缩包中解压出来的）请在作答文件夹中把它改名或删除后再提交。");
}
inline QString earlierPackedDamaged(const QString& archive, const QString& why)
{
    return QStringLiteral("原有的压缩包已损坏，无法读取：") + archive + QStringLiteral("（") + why + QStringLiteral("）\n请联系老师。");
}
inline QString archiverNotStarted(const QString& shownArchiver) { return QStringLiteral("打包程序无法启动：") + shownArchiver; }
inline QString packingTimedOut(const QString& shownArchiver) { return QStringLiteral("打包超时，已停止打包程序：") + shownArchiver; }
inline QString archiverCrashed(const QString& shownArchiver) { return QStringLiteral("打包程序异常结束：") + shownArchiver; }
inline QString packingFailed(int exitCode, const QString& archive)
{
    return QStringLiteral("打包失败（打包程序返回错误代码 %1）：").arg(exitCode) + archive;
}
inline QString packedArchiveMissing(const QString& archive) { return QStringLiteral("打包后找不到压缩包：") + archive; }
// `found`: what the check found, entry by entry (the archive* texts above).
inline QString packedArchiveRefused(const QString& archive, const QString& found)
{
    return QStringLiteral("压缩包检查未通过：") + archive + '\n' + found;
}

// ---- an in-use check that could not rename its path back (common/guards.h) ----

// The check renamed a working folder (or a document, `folder` false) to its
// probe name and, tried again, could not give it its name back: another
// program made an entry at that name meanwhile (`nameTaken`), or the rename
// failed for `why`. Paths as the student sees them. `closing`: the window
// closes all the same and clears nothing; otherwise the step was not done.
inline QString probedPathNotBack(const QString& shownPath, const QString& shownProbe, bool folder, const QString& why,
                                 bool nameTaken, bool closing)
{
    QString m = QStringLiteral("检查“") + shownPath + QStringLiteral("”是否正在使用时，它被暂时改名为“") + shownProbe +
                QStringLiteral("”，之后没能改回原名");
    m += nameTaken ? QStringLiteral("：在这期间有别的程序（例如FTP服务器或文件管理器）在原处新建了“") + shownPath +
                         QStringLiteral("”。\n")
                   : QStringLiteral("（") + why + QStringLiteral("）。\n");
    m += (folder ? QStringLiteral("这个文件夹现在在“") : QStringLiteral("这个文件现在在“")) + shownProbe +
         (folder ? QStringLiteral("”，里面的文件没有丢失。") : QStringLiteral("”，内容没有丢失。"));
    m += closing ? QStringLiteral("窗口照常关闭，但不清除任何工作文件夹。\n") : QStringLiteral("本次操作没有进行。\n");
    m += nameTaken ? QStringLiteral("请关闭那个程序，并告诉老师把“") : QStringLiteral("请告诉老师检查磁盘，并把“");
    m += shownProbe + (closing ? QStringLiteral("”改回原名。") : QStringLiteral("”改回原名，然后再试一次。"));
    return m;
}

}  // namespace common::msg
