// The settling's decision walked over every situation it can meet: each
// combination of what the note says, what the record reads as and what the
// folder at the chosen path holds under each name. Each plan is carried out
// on a model of that folder (the names hold kinds of bytes, and a step moves
// or removes them as the disk would), checked against the rules every
// settling keeps, and then cut after every step, with and without the
// folder's changes since its last flush lost (a stick pulled, the power
// off), and settled again from what that left, as the next start would,
// until nothing more is done: a settling cut short anywhere comes to what
// the whole one comes to, tells the same, and loses nothing.
#include "common/handinplan.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

using namespace common::handin;

const char* nameOf(Holds h)
{
    static const char* names[] = {"Nothing", "New", "Earlier", "Empty", "PartOfNew", "Other", "Unreadable"};
    return names[int(h)];
}

std::string describe(const Situation& s)
{
    static const char* readings[] = {"Recorded", "NotRecorded", "CannotTell"};
    static const char* stands[] = {"InPlace", "MayBeAside", "PuttingBack", "Replaced"};
    std::string out = std::string("record=") + readings[int(s.record)] + " earlier=" +
                      (s.earlierKnown ? (s.sameBytes ? "same-bytes" : "known") : "none") +
                      " stands=" + stands[int(s.earlierStands)] + (s.clearing ? " clearing" : "") +
                      (s.takenBack ? " taken-back" : "");
    if (!s.there) return out + " folder=away";
    out += std::string(" folder") + (s.writable ? "" : "(read-only)") + (s.sameNumbers ? " same-numbers" : "") +
           (s.clearingNumbers ? " clearing-numbers" : "") + " submission=" + nameOf(s.submission) +
           " copy=" + nameOf(s.copy) + " aside=" + nameOf(s.aside) + " kept=" + nameOf(s.kept) + (s.probe ? " probe" : "");
    return out;
}

Holds& at(Situation& s, Name n) { return n == Name::Submission ? s.submission : n == Name::Copy ? s.copy : s.aside; }
Holds at(const Situation& s, Name n) { return n == Name::Submission ? s.submission : n == Name::Copy ? s.copy : s.aside; }

// What the note says: the hand-in may have set the student's earlier
// submission aside, and the student has not been told where it stands.
bool earlierMayWait(const Situation& s) { return s.earlierKnown && s.earlierStands != Earlier::InPlace; }

// What the settle cannot see: which folder stands at the path. The one the
// hand-in wrote into, or another (another stick, the stick formatted) that
// may have the same numbers and holds the student's own files, under the
// submission's name anything, a copy of the recorded submission or of the
// earlier one among them. What such a folder cannot hold is the platform's
// own bytes under the platform's own names (the new archive whole under
// the copy's name, the earlier submission under the set-aside name while
// the note says it may stand there, a file under the free name a settling
// chose): those only ever stand in a folder the platform wrote them into (a start of the new archive is no
// such proof: every archive of its kind starts alike). Two more things hold by the way the
// numbers are taken: a hand-in taking itself back in the same run finds the
// folder it wrote into at its path, and so does a settling that noted the
// numbers of the folder it began to change, while they are the same (the
// one limit: another stick taking exactly those numbers between two
// starts).
bool anotherFolderFits(const Situation& s)
{
    if (!s.there || s.copy == Holds::New || (earlierMayWait(s) && s.aside == Holds::Earlier) || s.kept == Holds::New || s.kept == Holds::Earlier) return false;
    return !(s.takenBack && s.sameNumbers) && !(s.clearing && s.clearingNumbers);
}

// Where the earlier submission stands under its own name.
bool earlierUnderName(const Situation& s)
{
    return s.submission == Holds::Earlier || (s.sameBytes && s.submission == Holds::New);
}

// The model's disk: the situation as the next look would find it, plus
// what has not reached the folder's disk yet.
struct Disk {
    Situation s;
    Situation flushed;  // the folder as its disk holds it
    // Files kept under names of their own that the note no longer names
    // (a later keep named another): still there, by kind.
    Holds retired[4]{};
    int retiredCount = 0;
};

// The student's own files in a folder that may be another than the one the
// hand-in wrote into, name by name: anything but an empty file, a start of
// the platform's own archive, or, under the platform's own names, the new
// archive that was never recorded (the student's work is still where it was
// packed from). Under the submission's name the new archive's bytes are the
// student's all the same: the student may have copied the submission to
// another stick.
std::array<Holds, 4> studentsFiles(const Situation& s)
{
    const auto own = [&](Holds h, bool platformsName) {
        const bool platforms = h == Holds::Empty || h == Holds::PartOfNew ||
                               (platformsName && h == Holds::New && s.record == Reading::NotRecorded && !s.sameBytes);
        return platforms ? Holds::Nothing : h;
    };
    return {own(s.submission, false), own(s.copy, true), own(s.aside, true), own(s.kept, true)};
}

// Carries one step out on the model, checking that it only touches what the
// rules let it touch. False (with a failure) when it must not be done.
bool apply(Disk& d, const Step& step)
{
    Situation& s = d.s;
    const bool recorded = s.record == Reading::Recorded;
    const auto file = [&](Name n) { return std::string(nameOf(at(s, n))) + " under name " + std::to_string(int(n)); };
    switch (step.kind) {
    case Step::Kind::NoteClearing:
        EXPECT_TRUE(s.there);
        s.clearing = true;
        s.clearingNumbers = true;
        d.flushed.clearing = d.flushed.clearingNumbers = true;  // the note is written durably
        return true;
    case Step::Kind::NotePuttingBack:
        s.earlierStands = d.flushed.earlierStands = Earlier::PuttingBack;
        return true;
    case Step::Kind::NoteNothingWaits:
        EXPECT_TRUE(earlierUnderName(s)) << "the note says the earlier submission stands under its name, and it does not";
        s.earlierStands = d.flushed.earlierStands = Earlier::InPlace;
        return true;
    case Step::Kind::NoteKeeping:
        if (s.kept != Holds::Nothing && d.retiredCount < 4) d.retired[d.retiredCount++] = s.kept;
        s.kept = d.flushed.kept = Holds::Nothing;  // a free name
        return true;
    case Step::Kind::Remove: {
        const Holds h = at(s, step.name);
        bool allowed = false;
        switch (h) {
        case Holds::Empty:
        case Holds::PartOfNew:
            allowed = step.name != Name::Submission;
            break;
        case Holds::New:
            allowed = step.name == Name::Copy || (step.name == Name::Submission && !recorded && !s.sameBytes);
            break;
        case Holds::Earlier:
            // The earlier submission goes only where the record replaced it,
            // or where it stands under its name all the same.
            allowed = step.name == Name::Aside && (recorded || earlierUnderName(s));
            break;
        default:
            break;
        }
        EXPECT_TRUE(allowed) << "removes " << file(step.name);
        if (!allowed) return false;
        at(s, step.name) = Holds::Nothing;
        return true;
    }
    case Step::Kind::RemoveProbes:
        EXPECT_TRUE(s.probe);
        s.probe = false;
        return true;
    case Step::Kind::Move:
    case Step::Kind::MoveOver: {
        const Holds from = at(s, step.name), to = at(s, step.to);
        // Into the name: the recorded copy, the earlier submission set aside.
        // Out of it: the unrecorded submission withdrawn under the copy's
        // name, over nothing but a copy of its own.
        const bool withdrawn = step.name == Name::Submission && step.to == Name::Copy && from == Holds::New && !recorded &&
                               !s.sameBytes && step.kind == Step::Kind::MoveOver &&
                               (to == Holds::Nothing || to == Holds::New || to == Holds::Empty || to == Holds::PartOfNew);
        const bool source = withdrawn || (step.name == Name::Copy && from == Holds::New && (recorded || s.sameBytes)) ||
                            (step.name == Name::Aside && from == Holds::Earlier && !recorded);
        const bool target = withdrawn || (step.to == Name::Submission &&
                            (to == Holds::Nothing || (step.kind == Step::Kind::MoveOver && to == Holds::Earlier && recorded)));
        EXPECT_TRUE(source && target) << "moves " << file(step.name) << " over " << file(step.to);
        if (!source || !target) return false;
        at(s, step.to) = from;
        at(s, step.name) = Holds::Nothing;
        return true;
    }
    case Step::Kind::Keep: {
        const Holds h = at(s, step.name);
        const bool allowed = (step.name == Name::Copy && h == Holds::New && recorded) ||
                             (step.name == Name::Aside && h == Holds::Earlier && !recorded);
        EXPECT_TRUE(allowed) << "keeps " << file(step.name);
        if (!allowed) return false;
        s.kept = h;
        at(s, step.name) = Holds::Nothing;
        return true;
    }
    case Step::Kind::Flush:
        d.flushed = s;
        return true;
    }
    return false;
}

// The bytes a folder holds, kind by kind, wherever they stand: what must
// never be lost.
struct Held {
    int earlier = 0, fresh = 0, others = 0;
};
Held held(const Disk& d)
{
    const Situation& s = d.s;
    Held h;
    QList<Holds> all{s.submission, s.copy, s.aside, s.kept};
    for (int i = 0; i < d.retiredCount; ++i) all << d.retired[i];
    for (const Holds x : all) {
        if (x == Holds::Earlier || (s.sameBytes && x == Holds::New)) ++h.earlier;
        if (x == Holds::New) ++h.fresh;
        if (x == Holds::Other || x == Holds::Unreadable) ++h.others;
    }
    return h;
}

// What a plan tells once its steps are done.
struct Told {
    bool putBack = false, earlierNotFound = false, earlierKept = false, newKept = false;
    friend bool operator==(const Told&, const Told&) = default;
};
Told toldBy(const Plan& p) { return {p.putBack, p.earlierNotFound, p.earlierKept, p.newKept}; }

// Checks one plan against the rules, on the model; the disk after its
// steps, or nullopt when a step broke a rule.
std::optional<Disk> checkPlan(const Disk& before, const Plan& p)
{
    const Situation& s = before.s;
    // Named once when a rule is broken (naming it for every plan costs more than the walk).
    struct Report {
        const Situation& s;
        const bool failedBefore = ::testing::Test::HasFailure();
        ~Report()
        {
            if (!failedBefore && ::testing::Test::HasFailure()) ADD_FAILURE() << "in the situation " << describe(s);
        }
    } named{s};
    if (s.record == Reading::CannotTell) {
        EXPECT_TRUE(p.steps.isEmpty()) << "nothing is judged from a record that cannot be read";
        EXPECT_EQ(p.waits, Waits::RecordUnreadable);
        EXPECT_FALSE(p.tells());
        return before;
    }
    if (!s.there) {
        EXPECT_TRUE(p.steps.isEmpty());
    }
    // Where another folder may stand at the path, it is the student's: the
    // plan leaves every file of the student's there as it is, says no word
    // of them, and lets the note go only where nothing of the student's
    // waits in the folder the hand-in wrote into (the record replaced the
    // earlier submission, or it was never set aside).
    const bool another = anotherFolderFits(s);
    bool changes = false;
    for (const Step& step : p.steps) {
        if (!s.writable && step.kind != Step::Kind::Flush && step.kind != Step::Kind::NoteClearing)
            ADD_FAILURE() << "a folder that takes no changes is changed: step " << int(step.kind);
        if (step.kind != Step::Kind::Flush) changes = true;
    }
    if (another) {
        EXPECT_FALSE(p.tells()) << "told of the student's files where another folder may stand";
        if (p.done()) {
            EXPECT_TRUE(s.record == Reading::Recorded || !earlierMayWait(s))
                << "a note let go while the folder holding the earlier submission aside may be elsewhere";
        }
    }
    // A note with only the platform's own copy at stake never waits with a
    // word; one whose earlier submission may wait aside says why it waits.
    if (!p.done() && s.record != Reading::CannotTell) {
        EXPECT_EQ(p.quiet, !earlierMayWait(s)) << "waits " << (p.quiet ? "without" : "with") << " a word";
    }
    // Nothing is told or let go before the flush that makes it true.
    if (changes) {
        EXPECT_EQ(p.steps.last().kind, Step::Kind::Flush) << "changes left unflushed";
    }
    if (p.tells()) {
        EXPECT_TRUE(p.done());
        EXPECT_FALSE(p.steps.isEmpty());
        if (!p.steps.isEmpty()) {
            EXPECT_EQ(p.steps.last().kind, Step::Kind::Flush) << "told before the flush";
        }
    }
    // A settling that changed the folder and was cut short flushes it before
    // the note goes.
    if (p.done() && s.clearing && s.clearingNumbers) {
        EXPECT_TRUE(p.steps.contains(Step{Step::Kind::Flush}));
    }

    Disk after = before;
    for (const Step& step : p.steps)
        if (!apply(after, step)) return std::nullopt;
    const Situation& a = after.s;
    if (another) {
        EXPECT_TRUE(studentsFiles(s) == studentsFiles(a))
            << "another folder may stand at the path, and the plan changes the student's files there";
    }
    // Nothing of the student's is lost: the earlier submission unless the
    // record replaced it, the recorded one, and any file the note cannot tell.
    const Held was = held(before), now = held(after);
    EXPECT_GE(now.others, was.others) << "a file the note cannot tell went";
    if (s.record == Reading::NotRecorded && was.earlier > 0) {
        EXPECT_GT(now.earlier, 0) << "the earlier submission went";
    }
    if (s.record == Reading::Recorded && was.fresh > 0) {
        EXPECT_GT(now.fresh, 0) << "the recorded submission went";
    }
    // The note is let go from the folder it wrote into with nothing of the
    // student's left aside untold, and, where the folder shows itself for
    // that one, with no unrecorded submission under the name; a note that
    // told the student where the earlier one stands looks again.
    if (p.done() && earlierMayWait(s)) {
        EXPECT_NE(a.aside, Holds::Earlier) << "the earlier submission left aside";
    }
    if (s.record == Reading::NotRecorded && !s.sameBytes && p.done() && !another && s.there) {
        EXPECT_NE(a.submission, Holds::New) << "an unrecorded submission stays under the name";
        if (!p.tells()) {
            EXPECT_NE(a.copy, Holds::New) << "the copy stays";
        }
    }
    // Every word is true of the folder as the steps left it.
    if (p.putBack) {
        EXPECT_EQ(s.record, Reading::NotRecorded);
        EXPECT_TRUE(earlierUnderName(a)) << "told put back, and it is not";
    }
    if (p.earlierNotFound) {
        EXPECT_TRUE(s.earlierKnown);
        EXPECT_FALSE(earlierUnderName(a) || a.aside == Holds::Earlier || a.kept == Holds::Earlier) << "told not found, and it is there";
    }
    if (p.earlierKept) {
        EXPECT_EQ(a.kept, Holds::Earlier);
    }
    if (p.newKept) {
        EXPECT_EQ(a.kept, Holds::New);
    }
    switch (p.waits) {
    case Waits::Away:
        EXPECT_FALSE(s.there);
        break;
    case Waits::NotWritable:
        EXPECT_TRUE(s.there && !s.writable);
        break;
    case Waits::NothingFound:
        EXPECT_TRUE(another) << "told nothing was found where the platform's own bytes stand under its names";
        break;
    case Waits::CannotRead:
        EXPECT_EQ(at(a, p.unreadable), Holds::Unreadable);
        break;
    case Waits::RecordUnreadable:
        ADD_FAILURE() << "the record was read";
        break;
    case Waits::No:
        break;
    }
    return after;
}

// Settles again and again from what the disk shows (as later starts do)
// until a plan changes nothing more; what was told along the way.
struct Outcome {
    Situation end;
    bool done = false;
    Told told;
    int tellings = 0;
};
// The situation as a number, for remembering where it ends.
quint32 keyOf(const Situation& s)
{
    quint32 k = 0;
    const auto put = [&](unsigned v, int bits) { k = (k << bits) | v; };
    put(unsigned(s.record), 2);
    put(s.earlierKnown, 1);
    put(s.sameBytes, 1);
    put(unsigned(s.earlierStands), 2);
    put(s.clearing, 1);
    put(s.takenBack, 1);
    put(s.there, 1);
    put(s.writable, 1);
    put(s.sameNumbers, 1);
    put(s.clearingNumbers, 1);
    for (const Holds h : {s.submission, s.copy, s.aside, s.kept}) put(unsigned(h), 3);
    put(s.probe, 1);
    return k;
}

std::optional<Outcome> settleFrom(Disk d);

// Where settling again from a disk ends depends on what the disk shows
// alone; cut states meet the same ones again and again.
std::optional<Outcome> settleToTheEnd(const Disk& d)
{
    static std::unordered_map<quint32, Outcome> ends;
    const quint32 key = keyOf(d.s);
    if (const auto found = ends.find(key); found != ends.end()) return found->second;
    const std::optional<Outcome> out = settleFrom(d);
    if (out) ends.emplace(key, *out);
    return out;
}

std::optional<Outcome> settleFrom(Disk d)
{
    Outcome out;
    for (int round = 0; round < 6; ++round) {
        const Plan p = decide(d.s);
        const std::optional<Disk> after = checkPlan(d, p);
        if (!after) return std::nullopt;
        d = *after;
        if (p.tells()) {
            out.told = toldBy(p);
            ++out.tellings;
        }
        const bool changed = std::any_of(p.steps.begin(), p.steps.end(), [](const Step& st) { return st.kind != Step::Kind::Flush; });
        if (p.tells() && d.s.record == Reading::NotRecorded) {
            // Told where the earlier submission stands: the note says so, and
            // the folder is looked at again for the platform's own copy.
            d.s.earlierStands = d.flushed.earlierStands = Earlier::InPlace;
            d.s.takenBack = false;
            continue;
        }
        if (p.done() || !changed) {
            out.end = d.s;
            out.done = p.done();
            return out;
        }
        d.s.takenBack = false;  // settled again at a later start
    }
    ADD_FAILURE() << "the settling does not come to an end: " << describe(d.s);
    return std::nullopt;
}

// Every situation a note can meet.
template <typename F>
void forEverySituation(F&& visit)
{
    const std::array<Holds, 7> all{Holds::Nothing, Holds::New,   Holds::Earlier,   Holds::Empty,
                                   Holds::PartOfNew, Holds::Other, Holds::Unreadable};
    for (const Reading record : {Reading::Recorded, Reading::NotRecorded, Reading::CannotTell})
        for (int earlier = 0; earlier < 3; ++earlier)
            for (const Earlier stands : {Earlier::InPlace, Earlier::MayBeAside, Earlier::PuttingBack, Earlier::Replaced})
                for (int clearing = 0; clearing < 3; ++clearing)
                    for (const bool takenBack : {false, true}) {
                        // A hand-in takes itself back before any settling, and never once recorded.
                        if (takenBack && (clearing || record != Reading::NotRecorded)) continue;
                        // Without an earlier submission nothing is put back or replaced.
                        if (earlier == 0 && (stands == Earlier::PuttingBack || stands == Earlier::Replaced)) continue;
                        for (int folder = 0; folder < 5; ++folder)
                            for (const Holds submission : all)
                                for (const Holds copy : all)
                                    for (const Holds aside : all)
                                        for (const Holds kept : {Holds::Nothing, Holds::New, Holds::Earlier, Holds::Other})
                                            for (const bool probe : {false, true}) {
                                                // Only a settling that began to change the folder keeps a file under a name of its own.
                                                if (kept != Holds::Nothing && !clearing) continue;
                                                Situation s;
                                                s.record = record;
                                                s.earlierKnown = earlier > 0;
                                                s.sameBytes = earlier == 2;
                                                s.earlierStands = stands;
                                                s.clearing = clearing > 0;
                                                s.takenBack = takenBack;
                                                s.there = folder > 0;
                                                s.writable = folder == 1 || folder == 2;
                                                s.sameNumbers = folder == 1 || folder == 3;
                                                s.clearingNumbers = s.there && clearing == 2;
                                                s.submission = submission;
                                                s.copy = copy;
                                                s.aside = aside;
                                                s.kept = kept;
                                                s.probe = probe;
                                                // The earlier submission's bytes are told apart only when known and not the new ones.
                                                const bool earlierSeen = submission == Holds::Earlier || copy == Holds::Earlier ||
                                                                         aside == Holds::Earlier || kept == Holds::Earlier;
                                                if (earlierSeen && (!s.earlierKnown || s.sameBytes)) continue;
                                                // A folder away shows nothing.
                                                if (!s.there && (submission != Holds::Nothing || copy != Holds::Nothing ||
                                                                 aside != Holds::Nothing || probe))
                                                    continue;
                                                visit(s);
                                            }
                    }
}

TEST(HandInPlan, EverySituationKeepsTheRules)
{
    int situations = 0;
    forEverySituation([&](const Situation& s) {
        ++situations;
        const Plan p = decide(s);
        Disk d{s, s};
        (void)checkPlan(d, p);
        // Pure: the same situation, the same plan.
        const Plan again = decide(s);
        EXPECT_EQ(again.steps, p.steps);
        if (::testing::Test::HasFailure()) throw std::runtime_error("first failing situation: " + describe(s));
    });
    EXPECT_GT(situations, 100000);
}

// A settling cut after any of its steps (or a step failing there), with the
// folder's changes since its last flush kept or lost, and settled again:
// it comes to what the whole settling comes to, tells the student the same
// things once, and loses nothing on the way.
TEST(HandInPlan, ASettlingCutAfterAnyStepIsSettledByTheNextToTheSameEnd)
{
    int cuts = 0;
    forEverySituation([&](const Situation& s) {
        if (s.record == Reading::CannotTell || !s.there) return;
        const Plan p = decide(s);
        const std::optional<Outcome> uncut = settleToTheEnd(Disk{s, s});
        if (!uncut) throw std::runtime_error("uncut: " + describe(s));
        // Cut before its first step, a hand-in's own take-back never ran:
        // the next start settles the hand-in as it was cut.
        Situation later = s;
        later.takenBack = false;
        const std::optional<Outcome> notTakenBack = s.takenBack ? settleToTheEnd(Disk{later, later}) : uncut;
        if (!notTakenBack) throw std::runtime_error("not taken back: " + describe(s));
        for (qsizetype k = 0; k < p.steps.size(); ++k)
            for (const bool lost : {false, true}) {
                ++cuts;
                Disk d{s, s};
                for (qsizetype i = 0; i < k; ++i) ASSERT_TRUE(apply(d, p.steps[i]));
                if (lost) {
                    // The note is on its own disk; the folder is as its last flush left it.
                    Situation back = d.flushed;
                    back.clearing = d.s.clearing;
                    back.clearingNumbers = d.s.clearingNumbers;
                    back.earlierStands = d.s.earlierStands;
                    d.s = back;
                }
                d.s.takenBack = false;
                const std::optional<Outcome> cut = settleToTheEnd(d);
                ASSERT_TRUE(cut);
                const std::optional<Outcome>& whole = k == 0 ? notTakenBack : uncut;
                EXPECT_EQ(cut->done, whole->done) << "cut short, the note waits where the whole settling let it go";
                if (whole->done) {
                    EXPECT_EQ(cut->end.submission, whole->end.submission);
                    EXPECT_EQ(cut->end.copy, whole->end.copy);
                    EXPECT_EQ(cut->end.aside, whole->end.aside);
                    // The student hears of the put-back and of what was kept, cut
                    // or not; a put-back a hand-in's failure message covered is
                    // told by the next start when the hand-in was cut before it.
                    if (!s.takenBack) {
                        EXPECT_EQ(cut->told.putBack, whole->told.putBack);
                    }
                    EXPECT_EQ(cut->told.earlierKept || cut->told.newKept, whole->told.earlierKept || whole->told.newKept);
                    EXPECT_LE(cut->tellings, 1);
                }
                if (::testing::Test::HasFailure())
                    throw std::runtime_error(describe(s) + " cut after step " + std::to_string(k) +
                                             (lost ? ", the unflushed changes lost" : ""));
            }
    });
    EXPECT_GT(cuts, 100000);
}

// The cases that brought this decision about, each as one situation: what
// the plan must do, tell and leave waiting.
TEST(HandInPlan, TheCasesThatMatter)
{
    Situation base;
    base.earlierKnown = true;
    base.earlierStands = Earlier::MayBeAside;
    base.there = base.writable = base.sameNumbers = true;
    base.record = Reading::NotRecorded;
    const struct {
        const char* label;
        std::function<void(Situation&)> situation;
        Waits waits;
        QList<Step> steps;  // exactly these
        bool putBack;
    } rows[] = {
        {"a record that cannot be read withdraws nothing",
         [](Situation& s) {
             s.record = Reading::CannotTell;
             s.submission = Holds::New;
             s.aside = Holds::Earlier;
         },
         Waits::RecordUnreadable, {}, false},
        {"another stick with the same numbers and the student's files under the platform's names",
         [](Situation& s) { s.submission = s.copy = s.aside = Holds::Other; }, Waits::NothingFound, {}, false},
        {"a folder at the path with the unrecorded submission under its name and nothing of the platform's: it may be the "
         "student's copy on another stick, and stays; nothing was set aside, so the note goes without a word",
         [](Situation& s) {
             s.earlierKnown = false;
             s.earlierStands = Earlier::InPlace;
             s.submission = Holds::New;
         },
         Waits::No, {}, false},
        {"the same with an empty write check left there: only that goes",
         [](Situation& s) {
             s.earlierKnown = false;
             s.earlierStands = Earlier::InPlace;
             s.submission = Holds::New;
             s.probe = true;
         },
         Waits::No, {Step{Step::Kind::RemoveProbes}, Step{Step::Kind::Flush}}, false},
        {"an empty folder at the path after a hand-in cut short before the set-aside: only the platform's copy was at stake",
         [](Situation& s) {
             s.earlierKnown = s.sameNumbers = false;
             s.earlierStands = Earlier::InPlace;
         },
         Waits::No, {}, false},
        {"the same stick after a hand-in cut in its copy, the earlier submission untouched: the cut copy goes",
         [](Situation& s) {
             s.earlierStands = Earlier::InPlace;
             s.submission = Holds::Earlier;
             s.copy = Holds::PartOfNew;
         },
         Waits::No, {Step{Step::Kind::Remove, Name::Copy, Name::Copy}, Step{Step::Kind::Flush}}, false},
        {"the same with the platform's copy no longer known (its packing gone): nothing else is touched",
         [](Situation& s) {
             s.earlierStands = Earlier::InPlace;
             s.submission = Holds::Earlier;
             s.copy = Holds::Other;
         },
         Waits::No, {}, false},
        {"another stick with the same numbers while the earlier submission may stand aside on the first",
         [](Situation& s) { s.submission = Holds::Earlier; }, Waits::NothingFound, {}, false},
        {"the earlier submission an empty file the hand-in set aside: put back like any other",
         [](Situation& s) {
             s.copy = Holds::New;
             s.aside = Holds::Earlier;
         },
         Waits::No,
         {Step{Step::Kind::NoteClearing}, Step{Step::Kind::NotePuttingBack}, Step{Step::Kind::Move, Name::Aside, Name::Submission},
          Step{Step::Kind::Flush}},
         true},
        {"told where it stands, the copy that kept telling the folder goes",
         [](Situation& s) {
             s.earlierStands = Earlier::InPlace;
             s.clearing = s.clearingNumbers = true;
             s.submission = Holds::Earlier;
             s.copy = Holds::New;
         },
         Waits::No, {Step{Step::Kind::Remove, Name::Copy, Name::Copy}, Step{Step::Kind::Flush}}, false},
        {"recorded with nothing set aside: nothing of the platform's can be left there",
         [](Situation& s) {
             s.record = Reading::Recorded;
             s.earlierKnown = s.sameNumbers = false;
             s.earlierStands = Earlier::InPlace;
         },
         Waits::No, {}, false},
        {"a recorded hand-in whose earlier submission the student deleted",
         [](Situation& s) {
             s.record = Reading::Recorded;
             s.submission = Holds::New;
         },
         Waits::No, {Step{Step::Kind::NoteClearing}, Step{Step::Kind::Flush}}, false},
        {"a probe left after a success goes",
         [](Situation& s) {
             s.record = Reading::Recorded;
             s.earlierKnown = s.sameNumbers = false;
             s.earlierStands = Earlier::InPlace;
             s.probe = true;
         },
         Waits::No, {Step{Step::Kind::RemoveProbes}, Step{Step::Kind::Flush}}, false},
        {"a put-back whose flush failed is flushed again before it is told",
         [](Situation& s) {
             s.earlierStands = Earlier::PuttingBack;
             s.clearing = s.clearingNumbers = true;
             s.sameNumbers = false;
             s.submission = Holds::Earlier;
         },
         Waits::No, {Step{Step::Kind::Flush}}, true},
        {"a whole copy tells a stick mounted again; the unrecorded submission leaves the name under the copy's",
         [](Situation& s) {
             s.sameNumbers = false;
             s.submission = Holds::New;
             s.aside = Holds::Earlier;
         },
         Waits::No,
         {Step{Step::Kind::NoteClearing}, Step{Step::Kind::MoveOver, Name::Submission, Name::Copy},
          Step{Step::Kind::NotePuttingBack}, Step{Step::Kind::Move, Name::Aside, Name::Submission},
          Step{Step::Kind::Flush}},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Situation s = base;
        row.situation(s);
        const Plan p = decide(s);
        EXPECT_EQ(p.waits, row.waits);
        EXPECT_EQ(p.steps, row.steps);
        EXPECT_EQ(p.putBack, row.putBack);
    }
    // The stick taken out: a note with only the platform's copy at stake
    // waits without a word; one whose earlier submission may stand aside
    // there says why it waits.
    for (const Earlier stands : {Earlier::InPlace, Earlier::MayBeAside}) {
        Situation s = base;
        s.there = s.writable = s.sameNumbers = false;
        s.earlierStands = stands;
        const Plan p = decide(s);
        EXPECT_EQ(p.waits, Waits::Away);
        EXPECT_EQ(p.quiet, stands == Earlier::InPlace);
    }
}

}  // namespace
