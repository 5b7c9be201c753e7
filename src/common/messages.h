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

// Files of a working folder held open by another program.
inline const QString kCloseOpenFiles = QStringLiteral("请关闭已经打开的文件 >_<");
inline const QString kCloseOpenFilesBeforeReset = QStringLiteral("请关闭已经打开的文件后再进行初始化操作 >_<");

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

// Why a student key (number and name) is refused: at login, and by the final
// exam for a key it cannot use.
inline const QString kStudentKeyEmpty = QStringLiteral("学号和姓名不能为空！！");
inline const QString kStudentKeyForbiddenCharacter =
    QStringLiteral("学号和姓名中不能含有 \\ / : * ? \" < > | 等字符，请重新输入！");
inline const QString kStudentKeyBadEdge =
    QStringLiteral("学号不能以空格或“.”开头，姓名不能以空格或“.”结尾，请重新输入！");
inline const QString kStudentKeyTooLong = QStringLiteral("学号和姓名太长，请重新输入！");
inline const QString kStudentKeyNotCodePage936 = QStringLiteral("学号或姓名中含有无法保存的字符，请重新输入！");

}  // namespace common::msg
