// Handing documents and folders to the desktop: the program's windows that
// stay on top make way for what the student has just opened.
#include "common/documents.h"
#include "common/messages.h"
#include "forms/design.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

const forms::Control kDocumentsDesign[] = {
    {.name = "Go", .kind = forms::Kind::Button, .left = 120, .top = 120, .width = 1200, .height = 450, .caption = "Go"},
};

class TopmostForm : public forms::Form {
public:
    TopmostForm() : forms::Form(forms::WindowSpec{"置顶窗", "置顶窗", 4800, 3600}, kDocumentsDesign) { setTopmost(true); }
};

struct OpenCase {
    const char* what;
    bool folder;
    bool desktopOpens;
    bool staysOnTop;
};

using OpenOnDesktopFixture = testing_support::PlatformTest;
class OpenOnDesktop : public OpenOnDesktopFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenOnDesktop, ATopmostWindowMakesWayOnlyForWhatWasOpened)
{
    const OpenCase c = GetParam();
    testing_support::TestHooks hooks;
    QStringList handed;
    hooks.desktop([&](plat::DesktopAction, const QString& target) {
        handed << target;
        return c.desktopOpens;
    });
    forms::registerForm(QStringLiteral("置顶窗"), [] { return new TopmostForm; });
    auto* w = forms::show(QStringLiteral("置顶窗"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->staysOnTopNow());
    write(drive_ + QStringLiteral("/KSDOC/题目.docx"), "doc");
    // What the desktop could not open is said, naming it.
    testing_support::ScriptedMessageBoxes boxes;
    const QString folder = plat::displayPath(QStringLiteral("D:\\KSDOC"));
    const QString document = plat::displayPath(QStringLiteral("D:\\KSDOC\\题目.docx"));
    if (!c.desktopOpens)
        boxes.expectOk(c.folder ? common::msg::cannotOpenFolder(folder) : common::msg::cannotOpenDocument(document));
    if (c.folder) common::uOpenFolder(QStringLiteral("D:\\KSDOC"));
    else common::uOpenDocument(QStringLiteral("D:\\KSDOC\\题目.docx"));
    EXPECT_EQ(handed.size(), 1);
    EXPECT_EQ(w->staysOnTopNow(), c.staysOnTop) << c.what;
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint) << "it stays a topmost window: " << c.what;
    ASSERT_TRUE(forms::unload(w));
}

// The office program opens windows of its own later (a question on saving,
// a recovery dialog): each time the student goes from the practice window to
// another program, the practice window makes way again; each time the
// student comes back, it is on top again.
TEST_F(OpenOnDesktopFixture, ATopmostWindowMakesWayWheneverAnotherProgramIsActive)
{
    testing_support::TestHooks hooks;
    hooks.desktop([](plat::DesktopAction, const QString&) { return true; });
    forms::registerForm(QStringLiteral("置顶窗"), [] { return new TopmostForm; });
    auto* w = forms::show(QStringLiteral("置顶窗"));
    ASSERT_TRUE(w);
    // The student clicks this window (the platform's activation is simulated
    // as the window system would report it, in both directions).
    const auto comeBack = [&] {
        QApplication::setActiveWindow(w);
        return w->isActiveWindow();
    };
    // Before anything was opened, the window stays on top of the others.
    ASSERT_TRUE(comeBack());
    QApplication::setActiveWindow(nullptr);  // another program's window is active
    EXPECT_FALSE(w->isActiveWindow());
    EXPECT_TRUE(w->staysOnTopNow()) << "topmost as long as it has made way for nothing";

    ASSERT_TRUE(comeBack());
    write(drive_ + QStringLiteral("/KSDOC/题目.docx"), "doc");
    common::uOpenDocument(QStringLiteral("D:\\KSDOC\\题目.docx"));
    EXPECT_FALSE(w->staysOnTopNow());
    for (int round = 1; round <= 3; ++round) {
        QApplication::setActiveWindow(nullptr);
        EXPECT_FALSE(w->staysOnTopNow()) << "round " << round;
        ASSERT_TRUE(comeBack()) << "round " << round;
        EXPECT_TRUE(w->staysOnTopNow()) << "round " << round;
    }
    // Being made topmost again starts over.
    w->setTopmost(true);
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(w->staysOnTopNow());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(forms::unload(w));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenOnDesktop,
                         ::testing::Values(OpenCase{"a document opened", false, true, false},
                                           OpenCase{"a folder opened", true, true, false},
                                           OpenCase{"a document the desktop could not open", false, false, true},
                                           OpenCase{"a folder the desktop could not open", true, false, true}));

// A document or folder that is not there is said as missing, and nothing is
// handed to the desktop.
TEST_F(OpenOnDesktop, WhatIsNotThereIsNamedAsMissing)
{
    testing_support::TestHooks hooks;
    QStringList handed;
    hooks.desktop([&](plat::DesktopAction, const QString& target) {
        handed << target;
        return true;
    });
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::documentNotFound(plat::displayPath(QStringLiteral("D:\\KSDOC\\题目.docx"))));
    boxes.expectOk(common::msg::folderNotFound(plat::displayPath(QStringLiteral("D:\\KSDOC"))));
    common::uOpenDocument(QStringLiteral("D:\\KSDOC\\题目.docx"));
    common::uOpenFolder(QStringLiteral("D:\\KSDOC"));
    EXPECT_TRUE(handed.isEmpty());
}

// The desktop's own opener (xdg-open) that ends with a failure, found out
// after the call has returned, is said all the same; one that succeeds is
// not. A stand-in opener on the search path fails for documents named
// "坏…" and opens the others.
class DesktopOpener : public testing_support::OpenerOnPathTest {
protected:
    void SetUp() override
    {
        OpenerOnPathTest::SetUp();
        writeOpener("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\ncase \"$1\" in *坏*) exit 3;; esac\nexit 0\n");
    }
};

TEST_F(DesktopOpener, AnOpenerThatFailsIsSaidOneThatWorksIsNot)
{
    write(drive_ + QStringLiteral("/KSDOC/题目.docx"), "doc");
    write(drive_ + QStringLiteral("/KSDOC/坏.docx"), "doc");
    testing_support::ScriptedMessageBoxes boxes;
    boxes.expectOk(common::msg::cannotOpenDocument(plat::displayPath(QStringLiteral("D:\\KSDOC\\坏.docx"))));
    common::uOpenDocument(QStringLiteral("D:\\KSDOC\\题目.docx"));
    common::uOpenDocument(QStringLiteral("D:\\KSDOC\\坏.docx"));
    EXPECT_TRUE(boxes.shown.isEmpty()) << "nothing is awaited";
    ASSERT_TRUE(testing_support::waitFor([] { return plat::openersRunning() == 0; }));
    processEvents();
    EXPECT_EQ(boxes.shown.size(), 1);
    QList<QByteArray> opened = read(bin_ + QStringLiteral("/opened")).trimmed().split('\n');
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (QList<QByteArray>{QFile::encodeName(drive_ + QStringLiteral("/KSDOC/坏.docx")),
                                         QFile::encodeName(drive_ + QStringLiteral("/KSDOC/题目.docx"))}));
}

// An operation video's command that hands its page to the desktop's opener:
// one that ends at once with a failure (no browser) is said afterwards,
// naming the command file; one that works is not.
TEST_F(DesktopOpener, AVideoCommandWhoseOpenerFailsIsSaid)
{
    const QString file = QStringLiteral("素材/video/word/word分栏.txt");
    const struct {
        const char* page;
        bool fails;
    } cases[] = {{"http://example.invalid/v1", false}, {"http://example.invalid/坏", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        writeBytes(file, testing_support::gbk(QStringLiteral("xdg-open ") + QString::fromUtf8(c.page) + QStringLiteral("\r\n")));
        QFile::remove(bin_ + QStringLiteral("/opened"));
        testing_support::ScriptedMessageBoxes boxes;
        if (c.fails) boxes.expectOk(common::msg::videoBrowserNotStarted(QStringLiteral("素材\\video\\word\\word分栏.txt")));
        EXPECT_TRUE(common::uRunVideoCommand(plat::appPath(QStringLiteral("\\素材\\video\\word\\word分栏.txt")), nullptr));
        EXPECT_TRUE(boxes.shown.isEmpty()) << "nothing is awaited";
        ASSERT_TRUE(testing_support::waitFor([] { return plat::openersRunning() == 0; }));
        processEvents();
        EXPECT_EQ(boxes.shown.size(), c.fails ? 1 : 0);
        EXPECT_EQ(read(bin_ + QStringLiteral("/opened")).trimmed(), QByteArray(c.page));
    }
}

}  // namespace
