#pragma once
// Texts the theory windows show to the student (基础理论 and
// 理论题随机练习窗格). Texts shown by more than one area are in
// common/messages.h.
#include <QString>
#include <QStringList>

namespace theory::msg {

// 基础理论: the working module folder and the module folders.
inline const QString kFolderResetFailed =
    QStringLiteral("基础理论的练习文件夹无法清空，请关闭其中打开的文件并检查素材文件夹");
inline QString moduleFolderMissing(const QString& module)
{
    return QStringLiteral("找不到模块“%1”的文件夹，请检查素材文件夹").arg(module);
}
// `file`: the entry that failed as the teacher finds it ("" when unknown);
// `inModule`: it is a file of the module itself, not of the practice folder.
inline QString moduleNotCopied(const QString& module, const QString& file, const QString& why, bool inModule)
{
    QString text = QStringLiteral("模块“%1”的文件无法复制到练习文件夹").arg(module);
    if (!file.isEmpty()) text += QStringLiteral("：\n“%1”").arg(file) + (why.isEmpty() ? QString() : QStringLiteral("（%1）").arg(why));
    if (inModule) return text + QStringLiteral("\n这是模块本身的文件，请联系老师检查素材文件夹。");
    if (why == QStringLiteral("磁盘空间不足") || why == QStringLiteral("文件太大")) return text + QStringLiteral("\n请清理磁盘空间后再选择模块。");
    return text + QStringLiteral("\n请关闭练习文件夹中打开的文件后再选择模块。");
}
// The end of a message about a module file that cannot be used.
inline const QString kCheckMaterials = QStringLiteral("请联系老师检查素材文件夹。");

// 基础理论: practising.
inline const QString kChooseModule = QStringLiteral("请选择模块");
inline const QString kAskLeaveModule = QStringLiteral("是否退出当前模块?");
inline const QString kNoPeeking = QStringLiteral("别偷看");
// `keyFile`: the module's key file as the teacher finds it.
inline QString keyFileMissing(const QString& keyFile)
{
    return QStringLiteral("找不到答案文件“%1”，请检查素材文件夹").arg(keyFile);
}
inline QString keyMissing(const QString& keyFile, int question)
{
    return QStringLiteral("答案文件“%1”中没有第%2题的答案").arg(keyFile).arg(question);
}
inline QString explanationMissing(const QString& file)
{
    return QStringLiteral("找不到解析文件“%1”，请检查素材文件夹").arg(file);
}

// 理论题随机练习窗格.
// `positions`: the questions' numbers in the batch.
inline QString batchNotCopied(const QStringList& positions)
{
    return QStringLiteral("第%1题无法复制到抽题文件夹，请检查素材文件夹").arg(positions.join(QStringLiteral("、")));
}
inline const QString kNoBatch = QStringLiteral("本批题目未能抽取，请检查题库后重新打开本窗口");
inline const QString kAnswerAll = QStringLiteral("请完成全部作答后再核对答案>_<");

}  // namespace theory::msg
