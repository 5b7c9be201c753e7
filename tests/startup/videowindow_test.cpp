// The video window: caption, the page address handed to the browser, and a
// close that only closes it.
#include "forms/runtime.h"
#include "forms/twips.h"
#include "platform/desktop.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "scripted_msgbox.h"
#include "startup/messages.h"
#include "startup/videowindow.h"
#include "test_hooks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QUrlQuery>
#include <gtest/gtest.h>

using testing_support::gbk;

namespace {

// Form name of the video window, used for show, unload and isLoaded.
const QString kVideo = QStringLiteral("视频操作窗格");

class VideoWindowTest : public testing_support::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Stands in for the desktop. Every call must be OpenPage, each address is recorded in
        // opened_, and browserWorks_ decides whether the opening counts as started.
        hooks.desktop([this](plat::DesktopAction action, const QString& text) {
            EXPECT_EQ(action, plat::DesktopAction::OpenPage);
            opened_ << QUrl(text);
            return browserWorks_;
        });
        // The identity's first line is the label shown in the caption and kept as studentKey. The
        // request's first line names the question.
        writeBytes(QStringLiteral("素材/bk/studentnumber.txt"), gbk(QStringLiteral("2024001张三\r\n2024001\r\n张三\r\n")));
        writeBytes(QStringLiteral("素材/bk/题库/视频导向.txt"), gbk(QStringLiteral("word分栏\r\nword\r\n")));
    }
    // qobject_cast gives nullptr if the shown form is not a VideoWindow.
    startup::VideoWindow* open() { return qobject_cast<startup::VideoWindow*>(forms::show(kVideo)); }

    testing_support::TestHooks hooks;
    QList<QUrl> opened_;
    bool browserWorks_ = true;
    testing_support::ScriptedMessageBoxes boxes;
};

TEST_F(VideoWindowTest, LoadNamesQuestionAndStudentAndOpensTheFixedPageInTheBrowser)
{
    startup::VideoWindow* w = open();
    ASSERT_NE(w, nullptr);
    // The caption is 视频操作_, then the question line, then the identity line inside 【】.
    EXPECT_EQ(w->caption(), QStringLiteral("视频操作_word分栏【2024001张三】"));
    EXPECT_EQ(w->state.studentKey, QStringLiteral("2024001张三"));
    // Topmost and large, over the topmost practice window; its text fills it.
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    const QSize size = startup::videoWindowSizeTw(w->screen()->availableGeometry());
    // The outer size in twips must match videoWindowSizeTw for the screen's free area, to within
    // 15 twips.
    EXPECT_NEAR(w->outerWidthTw(), size.width(), 15);
    EXPECT_NEAR(w->outerHeightTw(), size.height(), 15);
    auto* label = w->ctl<QLabel>(QStringLiteral("浏览器"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), w->rect());
    ASSERT_EQ(opened_.size(), 1);
    const QUrl url = opened_.front();
    EXPECT_EQ(url.toString(), startup::videoPageAddress());
    EXPECT_EQ(url.path(), QStringLiteral("/skills/resource/play.do"));
    const QUrlQuery query(url);
    // The address carries a single query item, key, made of seven digits. The student label must
    // appear nowhere in the address.
    ASSERT_EQ(query.queryItems().size(), 1);
    const QString key = query.queryItemValue(QStringLiteral("key"));
    EXPECT_EQ(key.size(), 7);
    EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); }));
    EXPECT_FALSE(url.toString().contains(QStringLiteral("2024001张三"))) << "nothing of the student goes out";
    EXPECT_TRUE(forms::caption(w->ctl(QStringLiteral("浏览器"))).contains(url.toString()))
        << "the window shows the address it opened";
}

TEST_F(VideoWindowTest, SizeIsTheDesignSizeOrTheFreeScreenWhenSmaller)
{
    struct Case {
        QRect screen;  // free area in pixels
        QSize twips;
    };
    // For a 1920 by 1040 free area, the design size of 19200 by 10800 twips fits and is kept. At
    // 1024 by 700 both sides shrink to the screen, and at 1920 by 600 only the height shrinks. An
    // empty rect, meaning no known screen, keeps the design size.
    const Case cases[] = {
        {QRect(0, 0, 1920, 1040), QSize(19200, 10800)},
        {QRect(0, 0, 1024, 700), QSize(forms::toTw(1024), forms::toTw(700))},
        {QRect(0, 0, 1920, 600), QSize(19200, forms::toTw(600))},
        {QRect(), QSize(19200, 10800)},  // no screen known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        EXPECT_EQ(startup::videoWindowSizeTw(c.screen), c.twips);
    }
}

struct VideoCaptionCase {
    const char* name;
    QByteArray identity;
    QByteArray request;
    const char* caption;
    const char* label;
};
void PrintTo(const VideoCaptionCase& c, std::ostream* os) { *os << c.name; }

class VideoCaption : public VideoWindowTest, public ::testing::WithParamInterface<VideoCaptionCase> {};

TEST_P(VideoCaption, FollowsTheLinesFound)
{
    // The files are written as raw bytes, so a case can give an empty file or an empty first line.
    writeBytes(QStringLiteral("素材/bk/studentnumber.txt"), GetParam().identity);
    writeBytes(QStringLiteral("素材/bk/题库/视频导向.txt"), GetParam().request);
    startup::VideoWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(w->state.studentKey, QString::fromUtf8(GetParam().label));
}

// An empty question line still gives the caption frame. A missing identity line leaves the
// brackets empty, while studentKey falls back to 学号. A missing request line leaves the design
// caption Form1.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoCaption,
    ::testing::Values(VideoCaptionCase{"EmptyQuestion", "k1\r\n", "\r\nword\r\n", "视频操作_【k1】", "k1"},
                      VideoCaptionCase{"NoIdentityLine", "", "q\r\n", "视频操作_q【】", "学号"},
                      VideoCaptionCase{"NoRequestLine", "k1\r\n", "", "Form1", "k1"}));

TEST_F(VideoWindowTest, SecondShowOnlyBringsItForward)
{
    startup::VideoWindow* w = open();
    // The request changes before the second show, so an unchanged caption and a single opened
    // address show that the Load did not run again.
    writeBytes(QStringLiteral("素材/bk/题库/视频导向.txt"), gbk(QStringLiteral("excel排序\r\nexcel\r\n")));
    EXPECT_EQ(open(), w);
    EXPECT_EQ(opened_.size(), 1);
    EXPECT_EQ(w->caption(), QStringLiteral("视频操作_word分栏【2024001张三】"));
}

TEST_F(VideoWindowTest, ClosingOnlyClosesItAndLeavesThePracticeWindowAsItWas)
{
    writeBytes(QStringLiteral("素材/bk/one_or_more.txt"), "more\r\n");
    QWidget* practice = forms::show(QStringLiteral("操作题随机练习窗格"));
    ASSERT_NE(practice, nullptr);
    // The student's work on the current question in the shared working folder.
    const QString work = drive_ + QStringLiteral("/实训素材");
    ASSERT_TRUE(QDir().mkpath(work));
    QFile doc(work + QStringLiteral("/word分栏.docx"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("edited");
    doc.close();
    open();
    EXPECT_TRUE(forms::unload(kVideo));
    processEvents();
    EXPECT_FALSE(forms::isLoaded(kVideo));
    EXPECT_TRUE(practice->isVisible());
    // Closing the video window must not bring up 知识点与课本实训窗格.
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("知识点与课本实训窗格")));
    // The work folder must still hold only the edited file, with its bytes unchanged.
    EXPECT_EQ(QDir(work).entryList(QDir::Files), QStringList{QStringLiteral("word分栏.docx")});
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    EXPECT_EQ(doc.readAll(), QByteArray("edited"));
    EXPECT_FALSE(ended_);
}

TEST_F(VideoWindowTest, BrowserThatCannotStartIsReported)
{
    // The desktop hook reports failure, so the Load shows kBrowserNotStarted, yet the window is
    // still returned.
    browserWorks_ = false;
    boxes.expectOk(startup::msg::kBrowserNotStarted);
    EXPECT_NE(open(), nullptr);
}

// The desktop's opener can fail after the window is up (no browser set up:
// xdg-open ends with an error): the window says so then, and does not give
// way to a browser that never comes. A stand-in opener on the search path
// answers with the exit code the case gives.
class VideoWindowOpener : public testing_support::OpenerOnPathTest {};

TEST_F(VideoWindowOpener, ABrowserThatFailsAfterTheLoadIsSaidOneThatStartsIsNot)
{
    for (const char* code : {"0", "4"}) {
        SCOPED_TRACE(code);
        // The script writes its first argument to a file named opened beside itself, then exits
        // with the case's code.
        writeOpener(QByteArray("#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/opened\"\nexit ") + code + '\n');
        // Removes the previous pass's record, so the check below reads only this pass's address.
        QFile::remove(bin_ + QStringLiteral("/opened"));
        // Scoped to the pass, so one pass's expected box does not carry into the next.
        testing_support::ScriptedMessageBoxes boxes;
        const bool fails = QByteArray(code) != "0";
        if (fails) boxes.expectOk(startup::msg::kBrowserNotStarted);
        auto* w = qobject_cast<startup::VideoWindow*>(forms::show(kVideo));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(boxes.shown.isEmpty()) << "the Load does not wait for the browser";
        // A failure shows only once the opener process ends. The test waits until openersRunning
        // reaches zero, then runs events before counting boxes.
        ASSERT_TRUE(testing_support::waitFor([] { return plat::openersRunning() == 0; }));
        processEvents();
        EXPECT_EQ(boxes.shown.size(), fails ? 1 : 0);
        if (fails) { EXPECT_FALSE(w->state.browserStarted) << "a browser that never comes is not made way for"; }
        EXPECT_EQ(read(bin_ + QStringLiteral("/opened")).trimmed(), startup::videoPageAddress().toUtf8());
        // A second show would only bring the old window forward, so every form is reset and the
        // next pass gets a fresh Load.
        forms::resetForTests();
        processEvents();
    }
}

}  // namespace
