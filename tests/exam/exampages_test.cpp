// The operation pages (one routine over five kinds), the style panel with
// this window's frames, the restore of one question, and the choice page
// whose answers reach "answer.txt" on every change and survive a close.
#include "common/messages.h"
#include "exam/messages.h"
#include "exam_support.h"
#include "faults.h"
#include "forms/design.h"
#include "forms/twips.h"
#include "platform/filesystem.h"
#include "process_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <QPlainTextEdit>

using exam_support::ExamTest;
using exam_support::kKey;
using testing_support::ScriptedMessageBoxes;

namespace {

// ---- operation pages --------------------------------------------------------------

struct PageCase {
    // Name of the control clicked to open this kind's page; the title check later reads its
    // caption back to frame it.
    const char* button;
    const char* kind;
    const char* ext;
    const char* folder;
    bool office;      // 开始答题 and 考生文件夹 offered
    int pictures;     // ".jpg" sample pictures of paper 1
};
// Lets gtest print a case by its kind alone, so failures and test names read "word", "ppt" and so
// on.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.kind; }

class ExamPage : public ExamTest, public ::testing::WithParamInterface<PageCase> {};

// Opens one kind's page from the kind-selection area and checks the state, the title, the layout,
// the personalised question text and which buttons are offered.
TEST_P(ExamPage, ShowsItsKindPersonalisedWithItsButtons)
{
    const PageCase& c = GetParam();
    exam::ExamWindow* w = started();
    click(w, QString::fromUtf8(c.button));
    const QString kind = QString::fromUtf8(c.kind);
    EXPECT_EQ(w->state.操作题题型, kind);
    EXPECT_EQ(w->state.扩展名, QString::fromUtf8(c.ext));
    EXPECT_EQ(w->state.素材文件夹, QString::fromUtf8(c.folder));
    // The page heading is the clicked button's own caption framed by "====＞" and "＜====". The
    // expected text is built from that caption, so renaming a button needs no change here.
    EXPECT_EQ(forms::caption(w->ctl(QStringLiteral("操作题标题"))),
              QStringLiteral("====＞") + forms::caption(w->ctl(QString::fromUtf8(c.button))) + QStringLiteral("＜===="));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("【") + kKey + QStringLiteral("】正在答题"));
    EXPECT_TRUE(w->ctl(QStringLiteral("操作题区"))->isVisible());
    EXPECT_FALSE(w->ctl(QStringLiteral("题型选择区"))->isVisible());
    // The page height is 1200 + 2895 + 450 = 4545 twips. It is compared after passing through
    // forms::tw and forms::toTw, the same conversion the window's own height goes through.
    EXPECT_EQ(w->outerHeightTw(), forms::toTw(forms::tw(1200 + 2895 + 450)));

    const QString shown = w->ctl<QPlainTextEdit>(QStringLiteral("操作题题目内容"))->toPlainText();
    // The shown text comes from the 题目内容_改 copy, decoded from code page 936. The original under
    // 题目内容 is read next for comparison.
    const QString personal = plat::decode936(read(ex(QStringLiteral("试卷/") + kind + QStringLiteral("/题目内容_改/") + kind + QStringLiteral(".txt"))));
    // Neither placeholder may survive in the personalised copy, whatever the kind.
    EXPECT_FALSE(personal.contains(QStringLiteral("任务素材文件夹")));
    EXPECT_FALSE(personal.contains(QStringLiteral("strLocalIP")));
    const QString original = plat::decode936(read(ex(QStringLiteral("试卷/") + kind + QStringLiteral("/题目内容/") + kind + QStringLiteral(".txt"))));
    // The work folder under D:\KS appears in the personalised text exactly when the original held
    // the folder placeholder. Kinds whose text never names the folder pass with both sides false.
    EXPECT_EQ(personal.contains(plat::displayPath(QStringLiteral("D:\\KS\\") + QString::fromUtf8(c.folder))),
              original.contains(QStringLiteral("任务素材文件夹")))
        << personal.toStdString();
    if (kind == QStringLiteral("network")) {
        EXPECT_TRUE(personal.contains(QStringLiteral("ftp://10.1.2.3 "))) << personal.toStdString();
    }
    // The edit box holds LF line ends while the file keeps CRLF. Both sides are trimmed and
    // normalised before they are compared.
    EXPECT_EQ(shown.trimmed(), personal.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // Only word, excel and ppt offer 开始答题 and 考生文件夹; windows and network hide them (c.office).
    EXPECT_EQ(w->ctl(QStringLiteral("开始答题"))->isVisibleTo(w), c.office);
    EXPECT_EQ(w->ctl(QStringLiteral("考生文件夹"))->isVisibleTo(w), c.office);
    EXPECT_TRUE(w->ctl(QStringLiteral("恢复本题"))->isVisibleTo(w));
    EXPECT_TRUE(w->ctl(QStringLiteral("样式"))->isVisibleTo(w));
    EXPECT_FALSE(w->ctl(QStringLiteral("折叠"))->isVisibleTo(w));
    // The picture navigation buttons are visible only when paper 1 has at least two sample
    // pictures, which in the table is only ppt. They stay disabled until the style panel opens.
    for (const char* nav : {"样式上一张", "样式下一张"}) {
        EXPECT_EQ(w->ctl(QString::fromUtf8(nav))->isVisibleTo(w), c.pictures >= 2) << nav;
        EXPECT_FALSE(w->ctl(QString::fromUtf8(nav))->isEnabled()) << nav;
    }
    if (c.office) {
        // desktop records what the window asked the desktop to open. The last entry must be the
        // kind's question document under 试卷, named "<kind>考查题.<ext>".
        click(w, QStringLiteral("开始答题"));
        ASSERT_FALSE(desktop.isEmpty());
        EXPECT_TRUE(desktop.last().endsWith(kind + QStringLiteral("考查题.") + QString::fromUtf8(c.ext))) << desktop.last().toStdString();
        EXPECT_TRUE(desktop.last().contains(QStringLiteral("试卷"))) << "the paper copy, never the bank";
    }

    // Returning shows the kind selection again but leaves 操作题题型 set. The restore test relies on
    // this to act on the last page opened.
    click(w, QStringLiteral("c返回"));
    EXPECT_TRUE(w->ctl(QStringLiteral("题型选择区"))->isVisible());
    EXPECT_EQ(w->state.操作题题型, kind) << "the last page opened stays the current kind";
}

// Five kinds, each with its button, extension, D:\KS sub-folder, office flag and picture count.
// Only ppt has two pictures, so it alone shows the navigation buttons.
INSTANTIATE_TEST_SUITE_P(Kinds, ExamPage,
                         ::testing::Values(PageCase{"操作题word", "word", "docx", "KSDOC", true, 1},
                                           PageCase{"操作题excel", "excel", "xlsx", "KSXLS", true, 1},
                                           PageCase{"操作题ppt", "ppt", "pptx", "KSPPT", true, 2},
                                           PageCase{"操作题windows", "windows", "win", "KSWIN", false, 1},
                                           PageCase{"操作题network", "network", "net", "KSNET", false, 1}));

// Uses the ppt page because its two pictures make the wrap-around observable.
TEST_F(ExamTest, StylePanelOpensStepsWithWrapAroundAndFoldsBackToThePageHeight)
{
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("操作题ppt"));  // two pictures
    // Height and width are taken before the panel opens, so folding can be checked against the
    // exact page height and the width shown to stay fixed.
    const int pageHeight = w->outerHeightTw();
    const int width = w->outerWidthTw();
    click(w, QStringLiteral("样式"));
    EXPECT_TRUE(w->ctl(QStringLiteral("样式区"))->isVisible());
    EXPECT_TRUE(w->ctl(QStringLiteral("折叠"))->isVisible());
    EXPECT_FALSE(w->ctl(QStringLiteral("样式"))->isVisible());
    EXPECT_TRUE(w->ctl(QStringLiteral("样式上一张"))->isEnabled());
    // The panel frame is expected to be the picture's height plus 400 twips. The window then grows
    // by that frame plus 100, to about 4545 + frame + 100 twips.
    const int frame = forms::heightTw(w->ctl(QStringLiteral("样式区")));
    // Twips are placed on whole pixels (15 twips at 96 dpi).
    EXPECT_NEAR(frame, forms::heightTw(w->ctl(QStringLiteral("Picture1"))) + 400, 15);
    // A tolerance of 15 twips allows one pixel of rounding at 96 dpi.
    EXPECT_NEAR(w->outerHeightTw(), 1200 + 2895 + 450 + frame + 100, 15);
    EXPECT_NEAR(forms::heightTw(w->ctl(QStringLiteral("操作题区"))), 1200 + 2895 + 450 + frame + 100, 15);
    EXPECT_EQ(w->stylePanel().selected(), 0);
    // With two pictures at index 0, "previous" wraps to index 1, and "next" from index 1 wraps
    // back to 0.
    click(w, QStringLiteral("样式上一张"));
    EXPECT_EQ(w->stylePanel().selected(), 1) << "previous of the first is the last";
    click(w, QStringLiteral("样式下一张"));
    EXPECT_EQ(w->stylePanel().selected(), 0) << "next of the last is the first";
    EXPECT_EQ(w->outerWidthTw(), width);
    click(w, QStringLiteral("折叠"));
    EXPECT_FALSE(w->ctl(QStringLiteral("样式区"))->isVisible());
    EXPECT_TRUE(w->ctl(QStringLiteral("样式"))->isVisible());
    EXPECT_FALSE(w->ctl(QStringLiteral("样式下一张"))->isEnabled());
    // Folding gives back exactly the captured page height, and the navigation buttons are disabled
    // again.
    EXPECT_EQ(w->outerHeightTw(), pageHeight);
}

// ---- restore ------------------------------------------------------------------------

struct RestoreCase {
    // Readable case name used by PrintTo for gtest output.
    const char* name;
    // Page button clicked last, which decides the kind the restore acts on.
    const char* button;
    const char* kind;
    const char* doc;       // the question document's file name
    const char* folder;    // D:\KS sub-folder
    const char* material;  // the bank's material folder of the kind
    // A material file deleted from the work folder before the restore. It must come back on
    // success and stay gone otherwise.
    const char* keep;      // a material file the student deleted
    const char* fault;     // "" none, "doc", "material", "no", "open", "readonly" (the student's file), "full" (disk),
                           // "immutable" (the student's file cannot be deleted)
    QString message;       // (a part of) the last message
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class ExamRestore : public ExamTest, public ::testing::WithParamInterface<RestoreCase> {};

// Damages the student's work (edits the document, adds 我加的.txt, deletes c.keep), sets up the
// case's fault and presses 恢复本题. The expected result is a full rebuild from bank paper 1 or no
// change at all.
TEST_P(ExamRestore, RebuildsFromTheBankOrChangesNothing)
{
    const RestoreCase& c = GetParam();
    exam::ExamWindow* w = started();
    const QString kind = QString::fromUtf8(c.kind);
    const QString fault = QString::fromUtf8(c.fault);
    // doc is the paper copy the student works in; pristine is its bank original under 题库/1, which
    // a successful restore must reproduce.
    const QString doc = ex(QStringLiteral("试卷/") + kind + QStringLiteral("/题目文档/") + QString::fromUtf8(c.doc));
    const QString pristine = ex(QStringLiteral("题库/1/") + kind + QStringLiteral("/题目文档/") + QString::fromUtf8(c.doc));
    const QString work = d(QStringLiteral("KS/") + QString::fromUtf8(c.folder));
    // Word is opened and left first, so the case's own page, clicked after it, is the current kind
    // when the restore runs.
    click(w, QStringLiteral("操作题word"));
    click(w, QStringLiteral("c返回"));
    click(w, QString::fromUtf8(c.button));  // the restore acts on the last page opened
    // All of these changes are made after the page opens, so any difference afterwards is the
    // restore's doing.
    write(doc, "edited");
    write(work + QStringLiteral("/我加的.txt"), "mine");
    ASSERT_TRUE(QFile::remove(work + '/' + QString::fromUtf8(c.keep)));
    // The "doc" and "material" faults remove the bank source before the restore, which must then
    // refuse without asking.
    if (fault == QStringLiteral("doc")) {
        ASSERT_TRUE(QFile::remove(pristine));
    }
    if (fault == QStringLiteral("material")) {
        ASSERT_TRUE(QDir(ex(QStringLiteral("题库/1/") + QString::fromUtf8(c.material))).removeRecursively());
    }
    std::unique_ptr<testing_support::FileHolder> holder;
    if (fault == QStringLiteral("open")) {
        // The holder keeps the question document open for the whole click, which should stop the
        // restore with kCloseDocument.
        holder = std::make_unique<testing_support::FileHolder>(doc);
        ASSERT_TRUE(holder->holding());
    }
    if (fault == QStringLiteral("readonly")) {
        // The read-only mark is set through the D:\KS path form. The file must still go on
        // success, as the comment further down states.
        ASSERT_TRUE(plat::fs::setReadOnly(QStringLiteral("D:\\KS\\") + QString::fromUtf8(c.folder) + QStringLiteral("\\我加的.txt"), true));
    }
    // A 64 KiB file in the bank material, copied under the 16 KiB size limit set below, makes the
    // copy fail partway.
    if (fault == QStringLiteral("full")) write(ex(QStringLiteral("题库/1/") + QString::fromUtf8(c.material) + QStringLiteral("/大文件.dat")), QByteArray(64 * 1024, 'x'));
    std::unique_ptr<testing_support::Immutable> stuck;
    if (fault == QStringLiteral("immutable")) {
        stuck = std::make_unique<testing_support::Immutable>(work + QStringLiteral("/我加的.txt"));
        // Platforms that cannot make a file undeletable skip this case instead of failing.
        if (!stuck->ok()) GTEST_SKIP() << "no immutable files here";
    }

    ScriptedMessageBoxes boxes;
    // The yes/no question is scripted only for the none, no, readonly and full cases. The doc,
    // material, open and immutable faults must refuse before it is asked. Every answer is yes
    // except in the "no" case.
    if (fault.isEmpty() || fault == QStringLiteral("no") || fault == QStringLiteral("readonly") || fault == QStringLiteral("full"))
        boxes.expectYesNo(common::msg::kAskRestore, fault != QStringLiteral("no"));
    // Every case except a declined one ends with exactly one OK message, whose text is checked
    // below.
    if (fault != QStringLiteral("no")) boxes.expectOk();
    {
        // The size limit lives only in this block, so it covers the click alone and is lifted
        // before the files are read back.
        std::unique_ptr<testing_support::FileSizeLimit> full;
        if (fault == QStringLiteral("full")) {
            full = std::make_unique<testing_support::FileSizeLimit>(16 * 1024);
            ASSERT_TRUE(full->ok());
        }
        click(w, QStringLiteral("恢复本题"));
    }
    if (fault != QStringLiteral("no")) {
        EXPECT_TRUE(boxes.shown.last().contains(c.message)) << boxes.shown.last().toStdString();
    }
    if (fault == QStringLiteral("immutable")) {
        // For an undeletable file, the single box shown is the refusal that names 我加的.txt. No
        // restore question comes before it.
        EXPECT_EQ(boxes.shown.size(), 1) << "refused before the question";
        EXPECT_TRUE(boxes.shown.last().contains(QStringLiteral("我加的.txt"))) << boxes.shown.last().toStdString();
    }

    if (fault.isEmpty() || fault == QStringLiteral("readonly")) {
        // A file the student made read-only goes like the others.
        EXPECT_EQ(read(doc), read(pristine));
        EXPECT_FALSE(exists(work + QStringLiteral("/我加的.txt")));
        // The work folder must list exactly the bank material's files: c.keep is back and the
        // added file is gone.
        EXPECT_EQ(files(work), files(ex(QStringLiteral("题库/1/") + QString::fromUtf8(c.material))));
    } else if (fault == QStringLiteral("full")) {
        // After a failed copy the disk state is not checked; only the absence of the success
        // message is.
        EXPECT_FALSE(boxes.shown.contains(common::msg::kRestored)) << "a failed restore is never shown as success";
    } else {
        // Every refusing fault leaves all three changes as the student made them.
        EXPECT_EQ(read(doc), "edited");
        EXPECT_EQ(read(work + QStringLiteral("/我加的.txt")), "mine");
        EXPECT_FALSE(exists(work + '/' + QString::fromUtf8(c.keep)));
        EXPECT_FALSE(boxes.shown.contains(common::msg::kRestored));
    }
}

// The message column holds the text, or a part of it, that the last box must contain. For the
// undeletable case this is the first line of restoreWouldLeaveFiles built with an empty name.
INSTANTIATE_TEST_SUITE_P(
    Table, ExamRestore,
    ::testing::Values(
        RestoreCase{"Excel", "操作题excel", "excel", "excel考查题.xlsx", "KSXLS", "excel/素材", "说明.txt", "", common::msg::kRestored},
        RestoreCase{"NetworkFromSecondMaterial", "操作题network", "network", "network考查题.net", "KSNET", "network/素材2", "学号.txt", "", common::msg::kRestored},
        RestoreCase{"WindowsDocumentToo", "操作题windows", "windows", "windows考查题.win", "KSWIN", "windows/素材", "资料/通知.txt", "", common::msg::kRestored},
        RestoreCase{"Declined", "操作题ppt", "ppt", "ppt考查题.pptx", "KSPPT", "ppt/素材", "锁.jpg", "no", ""},
        RestoreCase{"MissingPristineDocument", "操作题word", "word", "word考查题.docx", "KSDOC", "word/素材", "补充段落.txt", "doc", "word考查题.docx"},
        RestoreCase{"MissingMaterial", "操作题excel", "excel", "excel考查题.xlsx", "KSXLS", "excel/素材", "说明.txt", "material", "素材"},
        RestoreCase{"MissingSecondMaterial", "操作题network", "network", "network考查题.net", "KSNET", "network/素材2", "学号.txt", "material", "素材2"},
        RestoreCase{"DocumentOpen", "操作题word", "word", "word考查题.docx", "KSDOC", "word/素材", "补充段落.txt", "open", common::msg::kCloseDocument},
        RestoreCase{"ReadOnlyWorkGoesToo", "操作题word", "word", "word考查题.docx", "KSDOC", "word/素材", "补充段落.txt", "readonly", common::msg::kRestored},
        RestoreCase{"AnUndeletableFileKeepsTheFolderWhole", "操作题windows", "windows", "windows考查题.win", "KSWIN", "windows/素材",
                    "资料/通知.txt", "immutable", common::msg::restoreWouldLeaveFiles(QString()).section('\n', 0, 0)},
        RestoreCase{"AFailedCopyIsReported", "操作题word", "word", "word考查题.docx", "KSDOC", "word/素材", "补充段落.txt", "full", "本题没有完全恢复"}));

// "D:\KS" a link to a folder elsewhere: the restore never clears what the
// link leads to; it stops and names the link.
TEST_F(ExamTest, ARestoreThroughALinkForTheWorkTreeDeletesNothingElsewhereAndNamesTheLink)
{
    // Opens the word page so the restore targets KSDOC, then replaces D:\KS with a link to a
    // folder elsewhere.
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("操作题word"));
    write(d(QStringLiteral("KS/KSDOC/我加的.txt")), "mine");
    const QString elsewhere = dir_->path() + QStringLiteral("/elsewhere");
    // The real tree is moved aside and D:\KS becomes a link to it, so anything the restore deleted
    // through the link would be missing from elsewhere/KSDOC.
    ASSERT_TRUE(QDir().rename(d(QStringLiteral("KS")), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, d(QStringLiteral("KS"))));
    const QStringList before = files(elsewhere + QStringLiteral("/KSDOC"));
    ASSERT_TRUE(before.contains(QStringLiteral("我加的.txt")));
    ScriptedMessageBoxes boxes;
    // The refusal's exact wording is left open. Any OK box is accepted and the text is inspected
    // afterwards.
    boxes.allowAnyOk = true;
    click(w, QStringLiteral("恢复本题"));
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_FALSE(boxes.shown.contains(common::msg::kRestored));
    // The refusal must name the link D:\KS in display form.
    EXPECT_TRUE(boxes.shown.last().contains(plat::displayPath(QStringLiteral("D:\\KS")))) << boxes.shown.last().toStdString();
    // Both the listing and the added file's bytes under the link's target are unchanged.
    EXPECT_EQ(files(elsewhere + QStringLiteral("/KSDOC")), before);
    EXPECT_EQ(read(elsewhere + QStringLiteral("/KSDOC/我加的.txt")), "mine");
}

// ---- choice page ----------------------------------------------------------------------

TEST_F(ExamTest, AnswersReachTheFileByteForByteOnEveryChange)
{
    // Checks that each change in an answer box rewrites answer.txt at once, one line per box.
    exam::ExamWindow* w = started();
    const QString file = ex(QStringLiteral("试卷/选择题/answer.txt"));
    const QByteArray shipped = read(file);
    // Before 理论题 loads the boxes from the file, editing a box must not write, so the shipped bytes
    // stay as they are.
    box(w, 3)->setText(QStringLiteral("B"));
    EXPECT_EQ(read(file), shipped) << "boxes not loaded from the file yet are not saved";
    box(w, 3)->clear();

    click(w, QStringLiteral("理论题"));
    // Opening the page writes the file as 11 empty CRLF lines: box n is line n, followed by one
    // trailing empty line.
    EXPECT_EQ(read(file), QByteArray("\r\n").repeated(11));
    const struct {
        int box;
        const char* text;
        QByteArray file;
    } steps[] = {
        {3, "B", "\r\n\r\nB\r\n" + QByteArray("\r\n").repeated(8)},
        {1, "ABCDE", "ABCD\r\n\r\nB\r\n" + QByteArray("\r\n").repeated(8)},
        {10, "DA", "ABCD\r\n\r\nB\r\n" + QByteArray("\r\n").repeated(6) + "D\r\n\r\n"},
        {3, "", "ABCD\r\n\r\n\r\n" + QByteArray("\r\n").repeated(6) + "D\r\n\r\n"},
        // Pasted lines: the box keeps its first line; no answer moves.
        {1, "C\r\nD", "C\r\n\r\n\r\n" + QByteArray("\r\n").repeated(6) + "D\r\n\r\n"},
        {1, "ABCD", "ABCD\r\n\r\n\r\n" + QByteArray("\r\n").repeated(6) + "D\r\n\r\n"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.box);
        // Each step writes one box and compares the whole file, so a stray write to any other line
        // fails the step.
        box(w, s.box)->setText(QString::fromUtf8(s.text));
        EXPECT_EQ(read(file), s.file);
    }
    // The file is written without leaving any other "answer" file in the folder.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files).filter(QStringLiteral("answer")), QStringList{QStringLiteral("answer.txt")})
        << "no temporary file is left beside it";

    // A character code page 936 cannot hold is taken back, with a message.
    ScriptedMessageBoxes boxes;
    boxes.expectOk();
    // An emoji has no code page 936 form. The box is emptied, one OK message is shown, and the
    // file keeps the last step's bytes.
    box(w, 2)->setText(QStringLiteral("😀"));
    EXPECT_TRUE(box(w, 2)->text().isEmpty());
    EXPECT_EQ(read(file), steps[5].file);

    // Leaving through x返回 rewrites nothing new: the file still equals steps[5].file.
    click(w, QStringLiteral("x返回"));
    EXPECT_EQ(read(file), steps[5].file);
    EXPECT_TRUE(w->ctl(QStringLiteral("题型选择区"))->isVisible());
}

// What reaches the answer file is one line without control characters, and
// the box shows what the file keeps; pasting works as typing does.
TEST_F(ExamTest, ControlCharactersAndExtraLinesNeverReachTheAnswerFile)
{
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("理论题"));
    const QString file = ex(QStringLiteral("试卷/选择题/answer.txt"));
    const struct {
        QString typed;
        bool pasted;
        QString kept;
    } cases[] = {
        {QStringLiteral("\x01\x1b"), false, QString()},
        {QStringLiteral("A") + QChar(0) + QStringLiteral("B"), false, QStringLiteral("AB")},
        {QStringLiteral("\tC\x7f"), false, QStringLiteral(" C")},
        {QStringLiteral("\r\nD\nB"), true, QStringLiteral("D")},
        {QStringLiteral("A\x1b\r\n"), true, QStringLiteral("A")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept.toStdString());
        box(w, 1)->clear();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(c.typed);
            box(w, 1)->paste();
        } else {
            box(w, 1)->setText(c.typed);
        }
        EXPECT_EQ(box(w, 1)->text(), c.kept);
        const QByteArray bytes = read(file);
        EXPECT_EQ(bytes, testing_support::gbk(c.kept) + QByteArray("\r\n").repeated(11));
    }
}

// Fills all ten boxes, some left empty, then closes from the choice page without 返回. After
// reopening and resuming, every box must hold what was typed.
TEST_F(ExamTest, AnswersSurviveACloseFromTheChoicePageAndARestart)
{
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("理论题"));
    const QStringList typed{QStringLiteral("AB"), QString(), QStringLiteral("C"), QStringLiteral("D"), QString(),
                            QStringLiteral("A"), QString(), QString(), QStringLiteral("B"), QStringLiteral("C")};
    for (int n = 1; n <= 10; ++n) box(w, n)->setText(typed[n - 1]);
    // The close happens from the choice page itself, so the answers must already be on disk or be
    // saved by the close.
    closeRunning(w);  // from the choice page, without 返回

    w = open();
    {
        ScriptedMessageBoxes boxes;
        // Starting again for the same student resumes the exam, shown by kGoOn.
        boxes.expectOk(exam::msg::kGoOn);
        click(w, QStringLiteral("开始考试"));
    }
    click(w, QStringLiteral("理论题"));
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(box(w, n)->text(), typed[n - 1]) << n;
    // No question has been clicked since the restart, so the stem and the four option labels are
    // still empty.
    for (const char* l : {"选择题题目内容", "A", "B", "C", "D"}) EXPECT_TRUE(forms::caption(w->ctl(QString::fromUtf8(l))).isEmpty()) << l;
}

// Sets every box to "A", then leaves a three-line answer file. Reopening fills boxes 1 to 3 from
// it (B, empty, C) and leaves boxes 4 to 10 at A.
TEST_F(ExamTest, AShortAnswerFileLeavesTheLaterBoxesAsTheyAre)
{
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("理论题"));
    for (int n = 1; n <= 10; ++n) box(w, n)->setText(QStringLiteral("A"));
    click(w, QStringLiteral("x返回"));
    write(ex(QStringLiteral("试卷/选择题/answer.txt")), "B\r\n\r\nC\r\n");
    click(w, QStringLiteral("理论题"));
    const QStringList expected{QStringLiteral("B"), QString(), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("A"),
                               QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(box(w, n)->text(), expected[n - 1]) << n;
}

// A question text of the paper's copy that cannot be used (cut in a
// character, bytes, a pipe, empty) shows nothing and names the copy with its
// cause and the bank's file it was copied from, both as the teacher finds
// them.
TEST_F(ExamTest, AQuestionTextThatIsNotTextNamesThePapersCopyAndTheBanksFile)
{
    // Each case breaks one kind's question text in the paper copy, opens that page and expects
    // exactly one message and an empty text box.
    exam::ExamWindow* w = started();
    const struct {
        const char* name;
        const char* kind;
        std::function<void(const QString& text)> make;
        const char* cause;
    } cases[] = {
        {"cut", "word", [](const QString& t) { write(t, testing_support::gbk(QStringLiteral("请打开文档")).chopped(1)); }, "不是 GBK 编码"},
        {"binary", "word", [](const QString& t) { write(t, QByteArray("\x80\xff\x00\x01", 4)); }, "不是 GBK 编码"},
        {"fifo", "word", [](const QString& t) { ASSERT_EQ(::mkfifo(QFile::encodeName(t).constData(), 0644), 0); }, "不是普通文件"},
        {"network fifo", "network", [](const QString& t) { ASSERT_EQ(::mkfifo(QFile::encodeName(t).constData(), 0644), 0); },
         "不是普通文件"},
        {"network empty", "network", [](const QString& t) { write(t, ""); }, "是空的"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kind = QString::fromUtf8(c.kind);
        // The %1 placeholders fill the kind in as both folder and file name, for example
        // 试卷/word/题目内容/word.txt.
        const QString text = ex(QStringLiteral("试卷/%1/题目内容/%1.txt").arg(kind));
        // The old file is removed first, because mkfifo fails on an existing path.
        QFile::remove(text);
        c.make(text);
        ScriptedMessageBoxes boxes;
        boxes.expectOk();
        click(w, QStringLiteral("操作题") + kind);
        ASSERT_EQ(boxes.shown.size(), 1);
        const QString shown = boxes.shown[0];
        // The message quotes the paper copy's path and its bank source under 题库/1, both relative
        // to the program folder with backslashes.
        EXPECT_TRUE(shown.contains(QStringLiteral("“素材\\bk\\期末考查\\试卷\\%1\\题目内容\\%1.txt”").arg(kind))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("“素材\\bk\\期末考查\\题库\\1\\%1\\题目内容\\%1.txt”").arg(kind))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.cause))) << shown.toStdString();
        EXPECT_TRUE(w->ctl<QPlainTextEdit>(QStringLiteral("操作题题目内容"))->toPlainText().isEmpty());
        // Going back to kind selection lets the next case open its page afresh.
        click(w, QStringLiteral("c返回"));
    }
}

// An answer file that is there but cannot be read as answers is never
// written over: it is kept aside in its folder, the student is told which
// file and where the earlier answers are, and answering goes on from empty
// boxes into a new answer file.
struct DamagedAnswers {
    const char* name;
    std::function<void(const QString& host)> make;
    // A folder at the answer file's place is kept aside as a folder; the other cases keep a file.
    bool keptAsFile;  // a file (else a folder) is kept aside
    // Left empty when the kept file's bytes are not checked, as for a pipe or a link to /dev/zero.
    QByteArray kept;  // its bytes, for a file
};
void PrintTo(const DamagedAnswers& c, std::ostream* os) { *os << c.name; }

class ExamDamagedAnswers : public ExamTest, public ::testing::WithParamInterface<DamagedAnswers> {};

// Puts something unreadable at answer.txt, opens the choice page, and checks the message, the
// aside entry, the empty boxes and a fresh answer file.
TEST_P(ExamDamagedAnswers, AreKeptAsideAndAnsweringGoesOn)
{
    const DamagedAnswers& c = GetParam();
    exam::ExamWindow* w = started();
    const QString file = ex(QStringLiteral("试卷/选择题/answer.txt"));
    QFile::remove(file);
    c.make(file);
    {
        ScriptedMessageBoxes boxes;
        boxes.expectOk();
        click(w, QStringLiteral("理论题"));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("“素材\\bk\\期末考查\\试卷\\选择题\\answer.txt”"))) << boxes.shown[0].toStdString();
        // The aside name begins with "answer.txt.无法读取-", and the message tells the student that
        // name.
        EXPECT_TRUE(boxes.shown[0].contains(QStringLiteral("answer.txt.无法读取-")));
    }
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(box(w, n)->text().isEmpty()) << n;
    // System entries are included so a FIFO or a dangling-type entry kept aside is counted.
    // Exactly one entry may match.
    const QStringList aside =
        QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot).filter(QStringLiteral("无法读取"));
    ASSERT_EQ(aside.size(), 1);
    const QFileInfo kept(QFileInfo(file).path() + '/' + aside[0]);
    EXPECT_EQ(kept.isDir(), !c.keptAsFile);
    if (c.keptAsFile && !c.kept.isEmpty()) {
        EXPECT_EQ(read(kept.filePath()), c.kept);
    }

    box(w, 2)->setText(QStringLiteral("B"));
    EXPECT_EQ(read(file), "\r\nB\r\n" + QByteArray("\r\n").repeated(9));
    // Closing from the choice page rewrites the same bytes, and the window really closes.
    closeRunning(w);
    EXPECT_FALSE(windowOpen());
    EXPECT_EQ(read(file), "\r\nB\r\n" + QByteArray("\r\n").repeated(9));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExamDamagedAnswers,
    ::testing::Values(
        DamagedAnswers{"Folder", [](const QString& h) { QDir().mkpath(h + QStringLiteral("/x")); }, false, {}},
        DamagedAnswers{"Fifo", [](const QString& h) { ASSERT_EQ(::mkfifo(QFile::encodeName(h).constData(), 0644), 0); }, true, {}},
        DamagedAnswers{"Binary", [](const QString& h) { testing_support::writeHostFile(h, QByteArray("A\r\nB\r\n\x80\xff\x00\x01", 10)); },
                       true, QByteArray("A\r\nB\r\n\x80\xff\x00\x01", 10)},
        DamagedAnswers{"LinkToDevZero", [](const QString& h) { ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(h).constData()), 0); }, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers that cannot be written when the window closes keep it open, with
// the answers in their boxes: the message never asks not to close a window
// that closes anyway.
TEST_F(ExamTest, ACloseWhoseAnswersCannotBeSavedIsRefused)
{
    // With every write limited to 0 bytes, closing after the student agrees to leave must save
    // nothing and report the refusal.
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("理论题"));
    box(w, 1)->setText(QStringLiteral("A"));
    const QString file = ex(QStringLiteral("试卷/选择题/answer.txt"));
    const QByteArray saved = read(file);
    {
        ScriptedMessageBoxes boxes;
        // The leave question is answered yes, so the refusal comes from the failed save alone.
        boxes.expectYesNo(exam::msg::kAskLeaveUnfinished, true);
        boxes.expectOk(exam::msg::answersNotSavedCloseRefused(plat::displayPath(plat::appPath(exam::kAnswerFile))));
        bool closed = true;
        // withFileSizeLimit runs the unload with a 0-byte limit; forms::unload returns false when
        // the window stays open.
        ASSERT_TRUE(testing_support::withFileSizeLimit(0, [&] { closed = forms::unload(w); }));
        EXPECT_FALSE(closed);
    }
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(box(w, 1)->text(), QStringLiteral("A"));
    // The file keeps the bytes it had before the failed close, and box 1 still shows A.
    EXPECT_EQ(read(file), saved);
    // Once the limit is lifted, an ordinary close succeeds.
    closeRunning(w);
    EXPECT_FALSE(windowOpen());
}

// A choice question of the paper's copy that gives nothing is named as the
// copy with its cause and with the bank's file it was copied from, both as
// the teacher finds them, so that a teacher who opens the sound bank file is
// not left wondering.
TEST_F(ExamTest, ABrokenChoiceQuestionNamesThePapersCopyAndTheBanksFile)
{
    // Breaks 试卷/选择题/3.txt in five ways and clicks 第03题. Each time exactly one message names the
    // copy, the bank file and the cause.
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("理论题"));
    const QString copy = ex(QStringLiteral("试卷/选择题/3.txt"));
    const struct {
        const char* name;
        std::function<void()> make;
        const char* cause;
    } cases[] = {
        {"cut in a character",
         [&] { write(copy, testing_support::gbk(QStringLiteral("题干\r\nA．甲\r\nB．乙\r\nC．丙\r\nD．丁")).chopped(1)); },
         "不是 GBK 编码"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(copy).constData(), 0644), 0); }, "不是普通文件"},
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(copy)); }, "不是普通文件"},
        {"empty", [&] { write(copy, ""); }, "是空的"},
        {"missing", [] {}, "找不到"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both a file and a folder are cleared, since the earlier "folder" case leaves a directory
        // at the path.
        QFile::remove(copy);
        QDir(copy).removeRecursively();
        c.make();
        ScriptedMessageBoxes boxes;
        boxes.expectOk();
        click(w, QStringLiteral("第03题"));
        ASSERT_EQ(boxes.shown.size(), 1);
        const QString shown = boxes.shown[0];
        EXPECT_TRUE(shown.contains(QStringLiteral("“素材\\bk\\期末考查\\试卷\\选择题\\3.txt”"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("“素材\\bk\\期末考查\\题库\\1\\选择题\\3.txt”"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.cause))) << shown.toStdString();
        // Whatever was shown, the stem never contains U+FFFD, so undecodable bytes are not
        // displayed as replacement characters.
        EXPECT_FALSE(forms::caption(w->ctl(QStringLiteral("选择题题目内容"))).contains(QChar(QChar::ReplacementCharacter)));
    }
}

// Checks questions 1 and 10, whose buttons are named 第01题 and 第10题 with zero padding.
TEST_F(ExamTest, AQuestionButtonShowsItsFileStackedBelowTheStem)
{
    exam::ExamWindow* w = started();
    click(w, QStringLiteral("理论题"));
    for (int n : {1, 10}) {
        SCOPED_TRACE(n);
        click(w, QStringLiteral("第%1题").arg(n, 2, 10, QChar('0')));
        // Lines are split on CRLF; value() gives an empty string if the file has fewer than five
        // lines.
        const QStringList lines = plat::decode936(read(ex(QStringLiteral("试卷/选择题/%1.txt").arg(n)))).split(QStringLiteral("\r\n"));
        QWidget* stem = w->ctl(QStringLiteral("选择题题目内容"));
        EXPECT_EQ(forms::caption(stem), lines.value(0));
        EXPECT_EQ(forms::caption(w->ctl(QStringLiteral("D"))), lines.value(4));
        // Twips are placed on whole pixels (15 twips at 96 dpi).
        EXPECT_NEAR(forms::topTw(w->ctl(QStringLiteral("A"))), forms::topTw(stem) + forms::heightTw(stem) + 100, 15);
        EXPECT_NEAR(forms::topTw(w->ctl(QStringLiteral("C"))), forms::topTw(w->ctl(QStringLiteral("B"))) + 400, 15);
    }
}

}  // namespace
