#include "mocktest/paper/generation.h"

#include "common/draw.h"
#include "common/filler.h"
#include "common/listing.h"
#include "common/messages.h"
#include "common/probeleftover.h"
#include "mocktest/messages.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <vector>

namespace mocktest {

namespace fs = plat::fs;

namespace {

// A failed step as one line of the report; nothing when it went well.
void note(QStringList& failures, const fs::Status& s)
{
    if (!s.ok()) failures << s.describe();
}

QString bankCountFolder(const QString& bank, const LevelKind& k)
{
    return bank + plat::kPathSeparator + QString::fromUtf8(k.kind) + QStringLiteral("\\题目内容");
}

// A listing that is not whole, as the student is told of it: the draw or
// copy that goes by it stops there.
QString notListed(const fs::Listing& l) { return common::msg::folderNotListed(l.status.describe()); }

// Whether the numbered folder holds 1..n (with the extension) for its size n,
// at least `needed` of them: nothing when it does, the problem in words
// otherwise. A folder whose listing is not whole fails: the bank is not known
// to lack anything, the disk did not answer.
plat::Result<QString> checkNumbered(const QString& folder, const QString& ext, int needed)
{
    if (!fs::folderExists(folder)) return msg::missingFolder(folder);
    const fs::Listing files = fs::listFiles(folder);
    if (!files.complete()) return plat::failure(notListed(files));
    const int n = int(files.names.size());
    if (n < needed)
        return msg::tooFewQuestions(folder, n, needed);
    for (int i = 1; i <= n; ++i)
        if (!fs::fileExists(folder + plat::kPathSeparator + QString::number(i) + ext))
            return msg::numberMissing(folder, i);
    return QString();
}

}  // namespace

QString pristineDocument(const QString& kind, const QString& ext, const QString& nn)
{
    return mockTree() + plat::kPathSeparator + kind + QStringLiteral("\\bk\\") + kind + nn + '.' + ext;
}

QString workingDocument(const QString& kind, const QString& ext, const QString& nn)
{
    return mockTree() + plat::kPathSeparator + kind + QStringLiteral("\\题目文档\\") + kind + QStringLiteral("_题目_") + nn + '.' + ext;
}

QString shownQuestionText(const QString& kind, const QString& nn)
{
    return mockTree() + plat::kPathSeparator + kind + QStringLiteral("\\题目内容\\") + kind + nn + QStringLiteral(".txt");
}

QString pristineMaterial(const QString& kind, const QString& nn)
{
    return mockTree() + plat::kPathSeparator + kind + QStringLiteral("\\素材\\考试素材\\") + nn;
}

plat::Result<> checkPaperSources(const LevelSpec& level)
{
    const QString bank = mockBank(level.word());
    QStringList problems;
    const QString intro = bank + QStringLiteral("\\题型介绍.txt");
    // The introduction is shown as it is: it must be text, and not empty.
    const plat::ReadResult introText = plat::readTextFile(intro, plat::TextKind::Content, plat::EmptyFile::Refused);
    if (!introText.exists()) problems << msg::missingTypeIntroduction(intro);
    else if (!introText.ok()) problems << introText.reason();
    if (level.choiceCount > 0) {
        const plat::Result<QString> p = checkNumbered(bank + QStringLiteral("\\选择题"), QStringLiteral(".txt"), level.choiceCount);
        if (!p) return plat::failure(p.error());
        if (!p->isEmpty()) problems << *p;
    }
    for (const LevelKind& k : level.kinds) {
        const plat::Result<QString> p = checkNumbered(bankCountFolder(bank, k), QStringLiteral(".txt"), k.count);
        if (!p) return plat::failure(p.error());
        if (!p->isEmpty()) problems << *p;
        const KindSpec* ks = findKind(QString::fromUtf8(k.kind));
        const QString kindBank = bank + plat::kPathSeparator + QString::fromUtf8(k.kind);
        if (ks->documentsPerSlot && !fs::fileExists(kindBank + QStringLiteral("\\占位.txt")))
            problems << msg::missingFile(kindBank + QStringLiteral("\\占位.txt"));
        // The slots write the personalised texts there.
        if (ks->documentsPerSlot || !level.copiesText) {
            if (!fs::folderExists(kindBank + QStringLiteral("\\题目内容_改")))
                problems << msg::missingFolder(kindBank + QStringLiteral("\\题目内容_改"));
        }
    }
    for (const QString& k : level.resetKinds) {
        const QString t = mockTree() + QStringLiteral("\\初始化\\") + k;
        if (!fs::folderExists(t)) problems << msg::missingTemplate(t);
    }
    if (problems.isEmpty()) return plat::Ok;
    return plat::failure(msg::incompleteBank(level.word(), problems));
}

bool recoverProbeLeftovers(QWidget* owner)
{
    for (const KindSpec& k : mockKinds())
        if (!common::recoverProbeLeftover(k.examFolder(), QString::fromUtf8(k.probe), owner)) return false;
    return common::recoverProbeLeftover(mockTree(), plat::appPath(kMockTreeProbe), owner);
}

common::GuardList paperGuards()
{
    std::vector<common::WorkingFolder> folders;
    for (const KindSpec& k : mockKinds()) folders.push_back({k.folder, k.probe});
    common::GuardList g = common::workingFolderGuards(folders);
    g << common::GuardEntry::probe(mockTree(), plat::appPath(kMockTreeProbe), true,
                                   common::msg::kCloseOpenDocuments);
    return g;
}

QString typeIntroduction(const LevelSpec& level)
{
    QString text;
    const plat::ReadResult r = plat::readTextFile(mockBank(level.word()) + QStringLiteral("\\题型介绍.txt"), plat::TextKind::Content);
    if (!r.ok()) return text;
    for (const QString& line : r.lines()) text += line + QStringLiteral("\r\n");
    return text;
}

QStringList uDrawMockChoiceQuestions(const LevelSpec& level, MockState& state)
{
    QStringList failures;
    const QString bank = mockBank(level.word()) + QStringLiteral("\\选择题");
    const fs::Listing choices = fs::listFiles(bank);
    if (!choices.complete()) return {notListed(choices)};
    const common::Draw d = common::drawDistinctNumbers(int(choices.names.size()), level.choiceCount);
    if (!d.ok()) return {d.refusal};
    const QStringList numbers = common::numbersAsText(d.numbers);
    for (int i = 0; i < numbers.size(); ++i) state.drawn[i + 1] = numbers[i];
    const QString slotFolder = mockTree() + QStringLiteral("\\选择题");
    if (!fs::folderExists(slotFolder)) note(failures, fs::createFolder(slotFolder));
    // The previous paper's slot files are put aside rather than written
    // over: replacing a file that has reached the disk gives its blocks back
    // while the student waits. The copy goes in under a temporary name all
    // the same; a slot whose copy fails gets its earlier file back. What was
    // put aside goes during the progress steps (discardReplacedChoiceSlots).
    const QString aside = replacedChoiceSlots();
    discardReplacedChoiceSlots();  // what an interrupted run left there
    bool asideMade = false;
    for (int q = 1; q <= level.choiceCount; ++q) {
        const QString slot = slotFolder + plat::kPathSeparator + slotName(q) + QStringLiteral(".txt");
        const QString put = aside + plat::kPathSeparator + slotName(q) + QStringLiteral(".txt");
        // A read-only slot file stays where it is: the copy reports it.
        bool movedAside = false;
        if (fs::fileExists(slot) && !fs::isReadOnly(slot)) {
            if (!asideMade) asideMade = fs::createFolder(aside).ok();
            movedAside = asideMade && fs::rename(slot, put).ok();
        }
        const fs::Status copied = fs::copyFile(bank + plat::kPathSeparator + state.drawn[q] + QStringLiteral(".txt"), slot);
        if (!copied.ok() && movedAside)
            fs::ignoreFailure(fs::rename(put, slot), "the failed copy is reported; the slot then lacks its question");
        note(failures, copied);
    }
    return failures;
}

QString replacedChoiceSlots() { return mockTree() + QStringLiteral("\\.选择题-已替换"); }

void discardReplacedChoiceSlots()
{
    if (!fs::folderExists(replacedChoiceSlots())) return;
    fs::ignoreFailure(fs::deleteFolder(replacedChoiceSlots(), true), "the next paper deletes what is left");
}

QStringList uResetMockWorkspace(const LevelSpec& level)
{
    QStringList failures;
    // An absent folder is what the deletion wants. Of the mock exam folders
    // only D:\KSDOC goes: the others keep what they hold and the kind steps
    // copy the new material into them. Read-only files the questions had the
    // student make go as well: the folders are the platform's.
    const auto remove = [&failures](const QString& path) {
        const fs::Status s = fs::deleteFolder(path, true);
        if (s == fs::Status::Failed) failures << s.describe();
    };
    remove(QStringLiteral("D:\\KSDOC"));
    for (const QString& k : level.resetKinds) remove(mockTree() + plat::kPathSeparator + k);
    for (const QString& k : level.resetKinds)
        note(failures, fs::copyFolder(mockTree() + QStringLiteral("\\初始化\\") + k, mockTree() + plat::kPathSeparator + k));
    return failures;
}

QStringList uPrepareKindQuestions(const LevelSpec& level, const LevelKind& lk, MockState& state)
{
    QStringList failures;
    const KindSpec& ks = *findKind(QString::fromUtf8(lk.kind));
    const QString kind = QString::fromUtf8(ks.kind);
    const QString ext = QString::fromUtf8(ks.ext);
    const QString bank = mockBank(level.word()) + plat::kPathSeparator + kind;

    if (ks.documentsPerSlot &&
        !common::uResetFolderWithFiller(bank + QStringLiteral("\\题目内容_改"), bank + QStringLiteral("\\占位.txt")))
        failures << msg::notEmptied(bank + QStringLiteral("\\题目内容_改"));

    // Drawn from the whole list of questions, material copied by the whole
    // list of material folders; the style list is only offered.
    const fs::Listing texts = fs::listFiles(bank + QStringLiteral("\\题目内容"));
    const fs::Listing material = common::uListSubfolders(bank + QStringLiteral("\\素材\\"));
    for (const fs::Listing* l : {&texts, &material})
        if (!l->complete()) return failures << notListed(*l);
    const common::Draw d = common::drawDistinctNumbers(int(texts.names.size()), lk.count);
    if (!d.ok()) return failures << d.refusal;
    const QStringList numbers = common::numbersAsText(d.numbers);
    for (int i = 0; i < numbers.size(); ++i) state.drawn[lk.firstLabel + i] = numbers[i];

    state.combos[lk.styleList()] = common::uListSubfolders(bank + QStringLiteral("\\样式\\")).names;
    state.combos[lk.materialList()] = material.names;

    if (!ks.documentsPerSlot) {
        for (int slot = 1; slot <= lk.count; ++slot) {
            const QString nn = slotName(slot);
            const QString n = state.drawn[lk.labelOfSlot(slot)];
            if (level.copiesText)
                note(failures, fs::copyFile(bank + QStringLiteral("\\题目内容\\") + n + QStringLiteral(".txt"),
                                            shownQuestionText(kind, nn)));
            const QString doc = bank + QStringLiteral("\\题目文档\\") + n + '.' + ext;
            note(failures, fs::copyFile(doc, pristineDocument(kind, ext, nn)));
            note(failures, fs::copyFile(doc, workingDocument(kind, ext, nn)));
        }
    }

    const QString exam = ks.examFolder();
    if (level.perSlotFolders && !fs::folderExists(exam)) note(failures, fs::createFolder(exam));
    for (int slot = 1; slot <= lk.count; ++slot) {
        const QString nn = slotName(slot);
        const QString n = state.drawn[lk.labelOfSlot(slot)];
        if (!state.listed(lk.materialList(), n)) continue;
        const QString material = bank + QStringLiteral("\\素材\\") + n;
        note(failures, fs::copyFolder(material, level.perSlotFolders ? exam + plat::kPathSeparator + nn : exam));
        note(failures, fs::copyFolder(material, pristineMaterial(kind, nn)));
    }
    if (level.perSlotFolders && fs::folderExists(exam)) {
        // Only a folder known to be empty goes.
        const fs::Listing slotFolders = fs::listSubFolders(exam);
        if (!slotFolders.complete()) {
            failures << notListed(slotFolders);
        } else if (slotFolders.names.isEmpty()) {
            const fs::Status s = fs::deleteFolder(exam);
            if (s == fs::Status::Failed) failures << s.describe();
        }
    }
    return failures;
}

QString incompletePaperMessage(const QStringList& failures)
{
    // One missing source fails each of its copies: it is named once.
    QStringList distinct = failures;
    distinct.removeDuplicates();
    QStringList shown = distinct.mid(0, 8);
    if (distinct.size() > shown.size()) shown << msg::moreFailures(distinct.size());
    return msg::incompletePaper(shown);
}

}  // namespace mocktest
