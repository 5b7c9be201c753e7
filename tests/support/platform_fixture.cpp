/*
 * Builds and clears each test's world. SetUp makes a temporary folder holding the program folder
 * and D:, points the platform at both, may copy the demo tree or chosen parts of it, registers the
 * windows once per process, and resets the forms runtime with an end handler that only records the
 * end. TearDown drains events, resets the forms, then clears the paths before the folder goes.
 * Free helpers copy whole trees, so a test can keep folders aside and lay them again between
 * attempts.
 */
#include "platform_fixture.h"

#include "common/handover.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "windows/registry.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace testing_support {
namespace {

// The demo tree each test copies, laid out by the build (see
// tests/CMakeLists.txt); empty (with a reason) when it is not there.
QString demoTemplate(QString* error)
{
    // The folder is fixed at build time; a folder without its 素材 subfolder counts as missing and
    // gives the error.
    const QString folder = QStringLiteral(CORVANTH_TEST_DEMOTREE);
    if (QFileInfo(folder + QStringLiteral("/素材")).isDir()) return folder;
    *error = QStringLiteral("no demo tree at ") + folder +
             QStringLiteral(": the build lays it out (cmake --build with the target corvanth-test-demotree)");
    return {};
}

}  // namespace

void PlatformTest::SetUp()
{
    // Resetting dir_ in TearDown deletes this folder with everything the test wrote.
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    program_ = dir_->path() + QStringLiteral("/程序");
    drive_ = dir_->path() + QStringLiteral("/D");
    ASSERT_TRUE(QDir().mkpath(program_));
    ASSERT_TRUE(QDir().mkpath(drive_));
    plat::setProgramFolder(program_);
    plat::setDriveD(drive_);
    if (withDemoTree_) {
        QString error;
        const QString demo = demoTemplate(&error);
        ASSERT_FALSE(demo.isEmpty()) << error.toStdString();
        // A plain copy: the template is known whole, and the platform's
        // careful copy (each file aside, then renamed) costs several times more.
        namespace fs = std::filesystem;
        // An empty demoParts_ becomes one empty part, which copies the whole tree onto program_; a
        // part such as 素材/bk/xz.txt copies demo/素材/bk/xz.txt to program_/素材/bk/xz.txt.
        const QStringList parts = demoParts_.isEmpty() ? QStringList{QString()} : demoParts_;
        for (const QString& part : parts) {
            const QString from = part.isEmpty() ? demo : demo + '/' + part;
            const QString to = part.isEmpty() ? program_ : program_ + '/' + part;
            ASSERT_TRUE(QFileInfo::exists(from)) << "no such part of the demo tree: " << part.toStdString();
            std::error_code copyError;
            // fs::copy does not make missing parents of a nested part, so they are made first; an
            // error there skips the copy and fails the assert below.
            fs::create_directories(fs::path(QFile::encodeName(to).toStdString()).parent_path(), copyError);
            if (!copyError)
                fs::copy(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing, copyError);
            ASSERT_FALSE(copyError) << "cannot copy " << part.toStdString() << " of the demo tree: " << copyError.message();
        }
    }
    // The static survives from test to test, so windows are registered once per test program while
    // the forms runtime is reset for each test.
    static bool registered = false;
    if (!registered) {
        windows::registerAll();
        registered = true;
    }
    forms::resetForTests();
    ended_ = false;
    // ended_ is cleared first so each test starts as not ended; expectClosesTo compares it with
    // the window it expects.
    forms::setEndHandler([this] { ended_ = true; });
}

void PlatformTest::TearDown()
{
    // Events are drained before and after the reset, while the program folder is still set; the
    // paths are cleared before dir_ removes the folder.
    processEvents();
    forms::resetForTests();
    forms::setEndHandler(nullptr);
    processEvents();
    plat::setProgramFolder(QString());
    plat::setDriveD(QString());
    dir_.reset();
}

QString PlatformTest::hostPath(const QString& rel) const { return program_ + '/' + rel; }

// A missing or unreadable file gives an empty array, so the result cannot tell a missing file from
// an empty one.
QByteArray PlatformTest::bytes(const QString& rel) const
{
    QFile f(hostPath(rel));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void PlatformTest::writeBytes(const QString& rel, const QByteArray& data) const
{
    const QString p = hostPath(rel);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // A failed ASSERT returns from this helper only; the calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QByteArray PlatformTest::read(const QString& host)
{
    QFile f(host);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PlatformTest::write(const QString& host, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << host.toStdString();
    f.write(data);
}

bool PlatformTest::exists(const QString& host) { return QFileInfo::exists(host); }

void PlatformTest::signIn(const QString& key, const QString& number, const QString& name)
{
    // Three lines joined with CR LF, with no line end after the name.
    EXPECT_TRUE(uWriteTextFile(common::kIdentityFile, key + QStringLiteral("\r\n") + number + QStringLiteral("\r\n") + name));
}

void PlatformTest::expectClosesTo(const QString& window, const char* shown)
{
    EXPECT_TRUE(forms::unload(window));
    processEvents();
    EXPECT_FALSE(forms::isLoaded(window));
    // ended_ must be true exactly when no next window is named.
    EXPECT_EQ(ended_, shown == nullptr);
    if (shown) {
        ASSERT_TRUE(forms::isLoaded(QString::fromUtf8(shown)));
        EXPECT_TRUE(forms::loaded(QString::fromUtf8(shown))->isVisible());
    }
}

void PlatformTest::processEvents()
{
    // Three rounds, each running queued events then deferred deletes, let events that post
    // deletes, or deletes that post events, settle; the count is a fixed bound, not a wait until
    // idle.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Text that code page 936 cannot encode gives an empty array rather than a failure.
QByteArray gbk(const QString& text) { return plat::encode936(text).value_or(QByteArray()); }

void writeHostFile(const QString& host, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile f(host);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << host.toStdString();
    f.write(data);
}

void copyTree(const QString& from, const QString& to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString into = to + '/' + QDir(from).relativeFilePath(path);
        // Folders are made even when empty, and each file's folder is made too, whatever order the
        // iterator gives.
        if (it.fileInfo().isDir()) {
            ASSERT_TRUE(QDir().mkpath(into));
        } else {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(into).path()));
            ASSERT_TRUE(QFile::copy(path, into)) << into.toStdString();
        }
    }
}

void keepAside(const QStringList& folders, const QString& suffix)
{
    for (const QString& f : folders) {
        // The old copy goes first because QFile::copy refuses to overwrite an existing file.
        QDir(f + suffix).removeRecursively();
        copyTree(f, f + suffix);
    }
}

void layAgain(const QStringList& folders, const QString& suffix)
{
    for (const QString& f : folders) {
        // Only the folder's entries go, hidden and system ones included, so the folder itself
        // stays; a symlink to a folder is removed as a link, not followed.
        for (const QFileInfo& e : QDir(f).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            ASSERT_TRUE(e.isDir() && !e.isSymLink() ? QDir(e.filePath()).removeRecursively() : QFile::remove(e.filePath()))
                << e.filePath().toStdString();
        copyTree(f + suffix, f);
    }
}

void OpenerOnPathTest::SetUp()
{
    PlatformTest::SetUp();
    bin_ = dir_->path() + QStringLiteral("/bin");
    // bin_ goes first on PATH so an xdg-open written there is found before any other; TearDown
    // restores the old PATH before the base class tears down.
    oldPath_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_) + ':' + oldPath_);
}

void OpenerOnPathTest::TearDown()
{
    qputenv("PATH", oldPath_);
    PlatformTest::TearDown();
}

void OpenerOnPathTest::writeOpener(const QByteArray& script) const
{
    const QString opener = bin_ + QStringLiteral("/xdg-open");
    write(opener, script);
    // Owner-only read, write and execute, so the script runs when looked up on PATH.
    QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace testing_support
