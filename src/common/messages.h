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
// A submission file that an interrupted hand-in set aside and that can be
// neither put back nor kept under a name of its own.
inline QString earlierSubmissionInTheWay(const QString& path, const QString& why)
{
    return QStringLiteral("保存路径中有上次提交时暂时改名的文件：") + path + QStringLiteral("（") + why +
           QStringLiteral("）\n请把它移到别处后再提交，或选择其他保存路径。");
}
// A submission file that an interrupted hand-in set aside beside a newer one
// the record knows (or cannot tell apart): kept under a name of its own.
inline QString earlierSubmissionKept(const QString& path, const QString& keptAs)
{
    return QStringLiteral("保存路径中有上次提交时暂时改名的文件：") + path + QStringLiteral("\n已原样保留为“") + keptAs +
           QStringLiteral("”，请把它拿给老师查看。现在继续提交。");
}
// A hand-in that cannot keep what stood before it until it is recorded.
inline QString submissionNotWritten(const QString& path, const QString& why)
{
    return QStringLiteral("提交文件写入失败：") + path + QStringLiteral("（") + why + QStringLiteral("）");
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
inline QString interruptedHandInNotSettled(const QString& path, const QString& why)
{
    return QStringLiteral("上次没有完成的提交留下的文件无法还原：") + path + QStringLiteral("（") + why +
           QStringLiteral("）\n") + kTellTheTeacher;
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
