// LibreOffice lock files: a lock beside a document counts while the office
// program of its owner holds the document open.
#include "platform/officelock.h"
#include "platform/procscan.h"
#include "process_support.h"
#include "test_hooks.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <pwd.h>
#include <vector>
#include <unistd.h>

namespace {

void put(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

QString userName()
{
    const passwd* pw = ::getpwuid(::getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

// A lock as LibreOffice writes it: name, user, host, time, profile.
QByteArray lockText(const QString& user, const QString& host, const QString& profile)
{
    return (QStringLiteral("Lehrer\\, A,") + user + ',' + host + QStringLiteral(",11.12.2026 06:00,") + profile + ';').toUtf8();
}

QByteArray myLock(const QString& profile = QStringLiteral("file:///home/s/.config/libreoffice/4"))
{
    return lockText(userName(), QSysInfo::machineHostName(), profile);
}

void putBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The document open in an office program of this user on the default
// profile: a child process holds it open, as LibreOffice does while it
// edits a document.
class OfficeHolding {
public:
    explicit OfficeHolding(const QStringList& documents)
    {
        QList<plat::OfficeProcess> running;
        for (const QString& d : documents) {
            holders_.push_back(std::make_unique<testing_support::FileHolder>(d));
            running << plat::OfficeProcess{::getuid(), QString(), holders_.back()->pid()};
        }
        hooks_.officeProcesses(running);
    }
    bool holding() const
    {
        for (const auto& h : holders_)
            if (!h->holding()) return false;
        return true;
    }

private:
    testing_support::TestHooks hooks_;
    std::vector<std::unique_ptr<testing_support::FileHolder>> holders_;
};

TEST(OfficeLock, ALockFileBesideTheDocumentOrUnderTheFolderCounts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    put(root + QStringLiteral("/实训素材/sub/报告.docx"));
    put(root + QStringLiteral("/实训素材/other.xlsx"));
    put(root + QStringLiteral("/winsys/a.txt"));
    const OfficeHolding office({root + QStringLiteral("/实训素材/sub/报告.docx")});
    ASSERT_TRUE(office.holding());
    EXPECT_EQ(plat::officeLockName(QStringLiteral("报告.docx")), QStringLiteral(".~lock.报告.docx#"));
    EXPECT_FALSE(plat::officeLockHeld(root + QStringLiteral("/实训素材")));

    putBytes(root + QStringLiteral("/实训素材/sub/.~lock.报告.docx#"), myLock());
    const struct {
        const char* path;
        bool locked;
    } cases[] = {{"/实训素材/sub/报告.docx", true}, {"/实训素材/sub", true},      {"/实训素材", true},
                 {"/实训素材/other.xlsx", false},   {"/winsys", false},           {"/winsys/a.txt", false},
                 {"/absent.docx", false},            {"/实训素材/absent", false}};
    for (const auto& c : cases) EXPECT_EQ(plat::officeLockHeld(root + QString::fromUtf8(c.path)), c.locked) << c.path;
}

TEST(OfficeLock, AFolderIsSearchedThroughHiddenFoldersButNotThroughLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    for (const char* doc : {"/outside/a.docx", "/深/.隐藏/层/表格.xlsx", "/浅/b.docx"}) put(root + QString::fromUtf8(doc));
    const OfficeHolding office({root + QStringLiteral("/outside/a.docx"), root + QStringLiteral("/深/.隐藏/层/表格.xlsx"),
                                root + QStringLiteral("/浅/b.docx")});
    ASSERT_TRUE(office.holding());
    putBytes(root + QStringLiteral("/outside/.~lock.a.docx#"), myLock());
    putBytes(root + QStringLiteral("/深/.隐藏/层/.~LOCK.表格.xlsx#"), myLock());
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/浅/.~lock.folder#")));  // a folder of that name is no lock
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/outside"), root + QStringLiteral("/浅/link")));
    putBytes(root + QStringLiteral("/浅/.~lock.b.docx"), myLock());  // no closing #
    EXPECT_TRUE(plat::officeLockHeld(root + QStringLiteral("/深")));
    EXPECT_FALSE(plat::officeLockHeld(root + QStringLiteral("/浅")));
    putBytes(root + QStringLiteral("/浅/.~lock.b.docx#"), myLock());
    EXPECT_TRUE(plat::officeLockHeld(root + QStringLiteral("/浅")));
}

// LibreOffice running with other documents: only a well-formed lock of this
// user and machine whose document the office program holds counts; the rest
// is stale, whatever else runs.
TEST(OfficeLock, ALockCountsOnlyWhileAnOfficeProgramOfItsOwnerHoldsTheDocument)
{
    testing_support::TestHooks hooks;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString me = userName();
    ASSERT_FALSE(me.isEmpty());
    const QString host = QSysInfo::machineHostName();
    const QString profile = QStringLiteral("file:///home/s/.config/libreoffice/4");
    const QString other = QStringLiteral("file:///tmp/其他/profile");
    const uint uid = ::getuid();
    const QString doc = dir.path() + QStringLiteral("/报告.docx");
    const QString elsewhere = dir.path() + QStringLiteral("/其他.docx");
    put(doc);
    put(elsewhere);
    testing_support::FileHolder holdsDoc(doc), holdsOther(elsewhere);
    ASSERT_TRUE(holdsDoc.holding() && holdsOther.holding());
    const qint64 docPid = holdsDoc.pid(), otherPid = holdsOther.pid();
    using S = plat::OfficeLockState;
    const struct {
        const char* what;
        QByteArray lock;
        QList<plat::OfficeProcess> running;
        S state;
    } cases[] = {
        {"no office program", lockText(me, host, profile), {}, S::Stale},
        {"holding the document", lockText(me, host, profile), {{uid, QString(), docPid}}, S::Live},
        {"its own profile, holding it", lockText(me, host, profile), {{uid, profile + '/', docPid}}, S::Live},
        {"a profile given by a path variable", lockText(me, host, profile), {{uid, QStringLiteral("$SYSUSERCONFIG/x"), docPid}}, S::Live},
        {"left by a crash, the program goes on with another document", lockText(me, host, profile),
         {{uid, QString(), otherPid}}, S::Stale},
        {"empty", "", {{uid, QString(), docPid}}, S::Stale},
        {"garbage", "\x01\xfe garbage", {{uid, QString(), docPid}}, S::Stale},
        {"half a line", lockText(me, host, profile).chopped(1), {{uid, QString(), docPid}}, S::Stale},
        {"written on another machine", lockText(me, QStringLiteral("other-pc-7"), profile), {{uid, QString(), docPid}}, S::Stale},
        {"another user's", lockText(QStringLiteral("nobody-else-here"), host, profile), {{uid, QString(), docPid}}, S::Stale},
        {"only another profile runs", lockText(me, host, profile), {{uid, other, docPid}}, S::Stale},
        {"only another user's program runs", lockText(me, host, profile), {{uid + 1, QString(), docPid}}, S::Stale},
        {"its open files cannot be read", lockText(me, host, profile), {{uid, QString(), 0}}, S::Undecided},
        {"one cannot be read, another holds it", lockText(me, host, profile), {{uid, QString(), 0}, {uid, QString(), docPid}}, S::Live},
    };
    const QString lock = dir.path() + '/' + plat::officeLockName(QStringLiteral("报告.docx"));
    for (const auto& c : cases) {
        putBytes(lock, c.lock);
        hooks.officeProcesses(c.running);
        EXPECT_EQ(plat::officeLockState(lock), c.state) << c.what;
        const bool counts = c.state != S::Stale;
        EXPECT_EQ(plat::officeLockLive(lock), counts) << c.what;
        EXPECT_EQ(plat::officeLockHeld(doc), counts) << c.what;
        EXPECT_EQ(plat::officeLockHeld(dir.path()), counts) << c.what;
        EXPECT_EQ(plat::staleOfficeLocks(dir.path()).size(), counts ? 0 : 1) << c.what;
    }
    putBytes(lock, lockText(me, host, profile));
    const std::optional<plat::OfficeLockOwner> owner = plat::readOfficeLock(lock);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->user, me);
    EXPECT_EQ(owner->profileUrl, profile);
}

TEST(OfficeLock, RemovingStaleLocksLeavesLiveAndUndecidedLocksAndDocuments)
{
    testing_support::TestHooks hooks;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString mine = QStringLiteral("file:///tmp/mine/profile");
    const QString gone = QStringLiteral("file:///tmp/crashed/profile");
    const QString unread = QStringLiteral("file:///tmp/unread/profile");
    for (const char* doc : {"/a/文档.docx", "/b/表格.xlsx", "/c/演示.pptx", "/d/空.docx"}) put(dir.path() + QString::fromUtf8(doc));
    putBytes(dir.path() + QStringLiteral("/a/.~lock.文档.docx#"), myLock(mine));
    putBytes(dir.path() + QStringLiteral("/b/.~lock.表格.xlsx#"), myLock(gone));
    putBytes(dir.path() + QStringLiteral("/c/.~lock.演示.pptx#"), myLock(unread));
    putBytes(dir.path() + QStringLiteral("/d/.~lock.空.docx#"), "");
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/d/.~lock.目录.docx#")));
    testing_support::FileHolder holder(dir.path() + QStringLiteral("/a/文档.docx"));
    ASSERT_TRUE(holder.holding());
    hooks.officeProcesses(QList<plat::OfficeProcess>{{::getuid(), mine, holder.pid()}, {::getuid(), unread, 0}});
    const plat::OfficeLockSweep sweep = plat::removeStaleOfficeLocks(dir.path());
    EXPECT_TRUE(sweep.kept.isEmpty());
    EXPECT_TRUE(sweep.held);
    EXPECT_EQ(sweep.undecided, QStringList{dir.path() + QStringLiteral("/c/演示.pptx")});
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/a/.~lock.文档.docx#")));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/b/.~lock.表格.xlsx#")));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/c/.~lock.演示.pptx#")));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/d/.~lock.空.docx#")));
    EXPECT_TRUE(QFileInfo(dir.path() + QStringLiteral("/d/.~lock.目录.docx#")).isDir()) << "no lock: left alone";
    for (const char* doc : {"/a/文档.docx", "/b/表格.xlsx", "/c/演示.pptx", "/d/空.docx"})
        EXPECT_TRUE(QFileInfo::exists(dir.path() + QString::fromUtf8(doc))) << doc;
    EXPECT_TRUE(plat::officeLockHeld(dir.path() + QStringLiteral("/a")));
    EXPECT_FALSE(plat::officeLockHeld(dir.path() + QStringLiteral("/d")));
}

// A process list that cannot be read says nothing of whether an office
// program still holds a lock of this user: it is undecided and stays, where
// it would be taken for stale (and removed) when no office program runs.
// Garbage and other users' locks are stale either way.
TEST(OfficeLock, AnUnreadableProcessListLeavesThisUsersLocksUndecided)
{
    testing_support::TestHooks hooks;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string realProc = plat::procscan::detail::procRoot();
    plat::procscan::detail::procRoot() = QFile::encodeName(dir.path() + QStringLiteral("/no-proc")).toStdString();
    const struct Restore {
        std::string root;
        ~Restore() { plat::procscan::detail::procRoot() = root; }
    } restore{realProc};
    for (const char* doc : {"/a/文档.docx", "/b/表格.xlsx"}) put(dir.path() + QString::fromUtf8(doc));
    const QString mine = dir.path() + QStringLiteral("/a/.~lock.文档.docx#");
    const QString garbage = dir.path() + QStringLiteral("/b/.~lock.表格.xlsx#");
    putBytes(mine, myLock());
    putBytes(garbage, "garbage");

    EXPECT_FALSE(plat::runningOfficeProcesses());
    EXPECT_EQ(plat::officeLockState(mine), plat::OfficeLockState::Undecided);
    EXPECT_EQ(plat::officeLockState(garbage), plat::OfficeLockState::Stale);
    const plat::OfficeLockSweep sweep = plat::removeStaleOfficeLocks(dir.path());
    EXPECT_TRUE(sweep.held);
    EXPECT_EQ(sweep.undecided, QStringList{dir.path() + QStringLiteral("/a/文档.docx")});
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_FALSE(QFileInfo::exists(garbage));
}

// An office program that saved the document over its old file still holds
// the old one, which the system names "<document> (deleted)": it is still
// the document it edits.
TEST(OfficeLock, ADocumentSavedOverItsOldFileIsStillHeld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = dir.path() + QStringLiteral("/报告.docx");
    put(doc);
    putBytes(dir.path() + '/' + plat::officeLockName(QStringLiteral("报告.docx")), myLock());
    const OfficeHolding office({doc});
    ASSERT_TRUE(office.holding());
    put(dir.path() + QStringLiteral("/new.tmp"));
    ASSERT_EQ(::rename(QFile::encodeName(dir.path() + QStringLiteral("/new.tmp")).constData(), QFile::encodeName(doc).constData()), 0);
    EXPECT_TRUE(plat::officeLockHeld(doc));
    EXPECT_TRUE(plat::staleOfficeLocks(dir.path()).isEmpty());
}

// A folder named like the lock of a document counts for nothing, whatever
// office program runs.
TEST(OfficeLock, AFolderNamedLikeALockBesideADocumentIsNoLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = dir.path() + QStringLiteral("/题目.docx");
    put(doc);
    ASSERT_TRUE(QDir().mkpath(dir.path() + '/' + plat::officeLockName(QStringLiteral("题目.docx"))));
    testing_support::TestHooks hooks;
    hooks.officeProcesses(QList<plat::OfficeProcess>{{::getuid(), QString(), 0}});
    EXPECT_FALSE(plat::officeLockHeld(doc));
    EXPECT_TRUE(plat::staleOfficeLocks(doc).isEmpty());
    EXPECT_FALSE(plat::removeStaleOfficeLocks(doc).held);
    EXPECT_TRUE(QFileInfo(dir.path() + '/' + plat::officeLockName(QStringLiteral("题目.docx"))).isDir());
}

// One real LibreOffice serves both halves: its first start (a new profile)
// is the slow part.
TEST(OfficeLock, ARealLibreOfficeLockCountsWhileItRunsAndNoLongerOnceItWasKilledHard)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) not installed: the lock-file tables cover the rule";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = dir.path() + QStringLiteral("/文档.txt");
    put(doc);
    const QString lock = dir.path() + '/' + plat::officeLockName(QStringLiteral("文档.txt"));
    EXPECT_FALSE(plat::officeLockHeld(doc));
    {
        testing_support::RunningProgram office(
            soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=file://") + dir.path() + QStringLiteral("/profile"), doc});
        ASSERT_TRUE(office.started());
        ASSERT_TRUE(testing_support::waitFor([&] { return plat::officeLockHeld(doc); }, 60000));
        EXPECT_TRUE(plat::officeLockHeld(dir.path()));
        EXPECT_TRUE(plat::staleOfficeLocks(dir.path()).isEmpty());
    }  // killed with SIGKILL, the whole group: the lock stays behind
    const auto runningNow = plat::runningOfficeProcesses();
    ASSERT_TRUE(runningNow) << "the process list reads";
    for (const plat::OfficeProcess& p : *runningNow)
        if (p.uid == ::getuid() && p.profileUrl.isEmpty())
            GTEST_SKIP() << "an office program of this user runs on the default profile: it may hold any lock";
    const QString profile = QStringLiteral("file://") + dir.path() + QStringLiteral("/profile");
    ASSERT_TRUE(testing_support::waitFor(
        [&] {
            for (const plat::OfficeProcess& p : plat::runningOfficeProcesses().value_or(QList<plat::OfficeProcess>{}))
                if (p.profileUrl == profile) return false;
            return true;
        },
        10000));
    ASSERT_TRUE(QFileInfo::exists(lock));
    EXPECT_FALSE(plat::officeLockHeld(doc));
    EXPECT_FALSE(plat::officeLockHeld(dir.path()));
    const plat::OfficeLockSweep sweep = plat::removeStaleOfficeLocks(dir.path());
    EXPECT_TRUE(sweep.kept.isEmpty());
    EXPECT_FALSE(sweep.held);
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_TRUE(QFileInfo::exists(doc));
}

}  // namespace
