// Waiting for a started program while the windows keep working.
#include "common/shell.h"
#include "forms/form.h"
#include "platform/process.h"
#include "platform_fixture.h"
#include "process_support.h"
#include "test_hooks.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const forms::WindowSpec kWaitSpec{"等待测试窗格", "等待", 3000, 2000};
const forms::Control kWaitDesign[] = {{.name = "按钮", .kind = forms::Kind::Button, .width = 900, .height = 400, .caption = "按钮"}};

class ShellWaitTest : public testing_support::PlatformTest {};

// The wait lasts until the program ends, and meanwhile events run while the
// window is busy: the program here ends only once an event of the wait has
// told it to, so the wait cannot have returned before.
TEST_F(ShellWaitTest, EventsRunWhileWaitingAndTheWindowIsBusy)
{
    forms::Form form(kWaitSpec, kWaitDesign);
    int clicks = 0;
    form.onClick(QStringLiteral("按钮"), [&] { ++clicks; });
    const QString go = hostPath(QStringLiteral("go"));
    writeBytes(QStringLiteral("wait.sh"), "while [ ! -e '" + go.toUtf8() + "' ]; do sleep 0.02; done\n");
    const QString script = hostPath(QStringLiteral("wait.sh"));
    ASSERT_FALSE(script.contains(' ')) << "the command line splits at blanks";
    QStringList events;
    bool busyMeanwhile = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        busyMeanwhile = form.isBusy();
        form.ctl<QPushButton>(QStringLiteral("按钮"))->click();  // must not re-enter
        events << QStringLiteral("program told to end");
        writeBytes(QStringLiteral("go"), "");
    });
    EXPECT_EQ(common::uShellAndWait(QStringLiteral("/bin/sh ") + script, plat::WindowStyle::Hidden, &form),
              common::WaitResult::Ended);
    events << QStringLiteral("wait returned");
    writeBytes(QStringLiteral("go"), "");  // whatever happened, the program ends
    EXPECT_EQ(events, (QStringList{QStringLiteral("program told to end"), QStringLiteral("wait returned")}))
        << events.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(form.isBusy());
    form.ctl<QPushButton>(QStringLiteral("按钮"))->click();
    EXPECT_EQ(clicks, 1);
}

// A program that cannot start is not waited for: both calls return before
// the event loop runs even once (an event posted before them is still
// pending afterwards).
TEST_F(ShellWaitTest, AProgramThatCannotStartEndsTheWaitAtOnce)
{
    bool eventRan = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { eventRan = true; });
    EXPECT_EQ(common::uShellAndWait(QStringLiteral("D:\\nothing.exe"), plat::WindowStyle::Hidden),
              common::WaitResult::NotStarted);
    EXPECT_EQ(common::startAndWait(QStringLiteral("D:\\nothing.exe"), {}, plat::WindowStyle::Hidden),
              common::WaitResult::NotStarted);
    EXPECT_FALSE(eventRan);
    processEvents();
    EXPECT_TRUE(eventRan);
}

// The time-out ends the wait while the program still runs. (The program
// outlasts the time-out by far; a wait that ignored it would end with the
// program, reported as such, instead of hanging the test.)
TEST_F(ShellWaitTest, TimeOutEndsTheWait)
{
    testing_support::RunningProgram program(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(program.started());
    testing_support::TestHooks hooks;
    hooks.starts([&](const QString&, const QStringList&, plat::WindowStyle) { return program.pid(); });
    EXPECT_EQ(common::startAndWait(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, plat::WindowStyle::Hidden,
                                   nullptr, 200),
              common::WaitResult::TimedOut);
    EXPECT_TRUE(plat::processRunning(program.pid()));
}

TEST_F(ShellWaitTest, AProgramThatEndsAtOnceStillCostsOnePollAndOneYield)
{
    // The served ipconfig line, and a started program that is gone at the
    // first poll: pending events run once either way.
    testing_support::TestHooks hooks;
    hooks.starts([](const QString&, const QStringList&, plat::WindowStyle) { return qint64(999999); });
    const struct {
        const char* line;
    } cases[] = {{"cmd.exe /c ipconfig >D:\\IPtemp0000.txt"}, {"D:\\gone.exe"}};
    for (const auto& c : cases) {
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        EXPECT_EQ(common::uShellAndWait(QString::fromUtf8(c.line), plat::WindowStyle::Minimized), common::WaitResult::Ended)
            << c.line;
        EXPECT_TRUE(ran) << c.line;
        processEvents();
    }
}

}  // namespace
