#pragma once
// A start of the platform after a kill, itself killed at each of its steps
// on the disk in turn, as the hand-in crash tests of the exam and of the
// task projects run it.
#include "scripted_msgbox.h"
#include "test_hooks.h"

#include <QStringList>
#include <functional>

namespace testing_support {

// Runs `start` killed at its first change on the disk (the file service's
// change hook stops it there, as a kill would), then at its second, and so
// on, until a run of it ends by itself. Before each run the windows of the
// run before are gone, as after a kill, and the folders `cut` are laid
// again as the kill that is being settled left them (from their ".cut"
// copies, see keepAside), into the same folders. After each run `check`
// judges what it left, told whether the start was killed; the message boxes
// shown from the start to the end of `check` are in `boxes` (every OK box
// is answered), of which the killed run had shown `shownAtKill` (see
// expectToldUntilSeen). `comesBack` (may be empty) runs after each killed run,
// before `check`: a stick mounted again, as after the kill of the hand-in.
// Stops at the first failure of the test. Returns how many runs were
// killed.
int killStartAtEachStep(TestHooks& hooks, const QStringList& cut, const std::function<void()>& start,
                        const std::function<void(bool killed, const ScriptedMessageBoxes& boxes, qsizetype shownAtKill)>& check,
                        const std::function<void()>& comesBack = {});

// What a start cut short, and the start after it, showed (`shown`), against
// what the start is to tell (`told`): a settling notes that it told
// something only once its box is dismissed, so a kill after the box (the
// killed run had shown all of `told`, `shownAtKill` boxes) and before the
// note says so has the next start show it once more; otherwise it is told
// exactly once.
void expectToldUntilSeen(const QStringList& shown, const QStringList& told, qsizetype shownAtKill);

}  // namespace testing_support
