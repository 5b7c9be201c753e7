#include "killed_start.h"

#include "forms/runtime.h"
#include "platform_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

namespace {
// Thrown by the change hook where the start is killed.
struct StartKilled {};
}  // namespace

int killStartAtEachStep(TestHooks& hooks, const QStringList& cut, const std::function<void()>& start,
                        const std::function<void(bool killed, const ScriptedMessageBoxes& boxes, qsizetype shownAtKill)>& check,
                        const std::function<void()>& comesBack)
{
    int killed = 0;
    for (int m = 1;; ++m) {
        SCOPED_TRACE("start killed at step " + std::to_string(m));
        // Laid again into the same folders: a folder the hand-in was given
        // stays the folder it wrote into.
        layAgain(cut, QStringLiteral(".cut"));
        if (::testing::Test::HasFatalFailure()) return killed;
        forms::resetForTests();
        ScriptedMessageBoxes boxes;
        boxes.allowAnyOk = true;
        int steps = 0;
        bool startKilled = false;
        qsizetype shownAtKill = 0;
        hooks.changes([&] {
            if (++steps != m) return;
            shownAtKill = boxes.shown.size();
            throw StartKilled{};
        });
        try {
            start();
        } catch (const StartKilled&) {
            startKilled = true;
            ++killed;
        }
        hooks.changes(nullptr);
        if (startKilled && comesBack) comesBack();
        if (::testing::Test::HasFatalFailure()) return killed;
        check(startKilled, boxes, shownAtKill);
        if (::testing::Test::HasFailure() || !startKilled) return killed;
    }
}

void expectToldUntilSeen(const QStringList& shown, const QStringList& told, qsizetype shownAtKill)
{
    // Killed once the box was dismissed: before the note said so (told once
    // more), or after (not again).
    if (!told.isEmpty() && shownAtKill == told.size() && shown.mid(0, shownAtKill) == told) {
        EXPECT_TRUE(shown == told || shown == told + told) << shown.join('\n').toStdString();
        return;
    }
    EXPECT_EQ(shown, told) << shown.join('\n').toStdString();
}

}  // namespace testing_support
