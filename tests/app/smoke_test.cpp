// The real program, started as a student would start it: offscreen, from its
// own folder beside a fresh demo materials tree.
#include "demotree/demotree.h"
#include "platform/instancelock.h"
#include "platform/paths.h"
#include "startup/messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class Smoke : public ::testing::Test {
protected:
    // The demo tree is laid out once for the suite (drawing its pictures and
    // writing its documents is most of the work); each test that runs on it
    // gets a fresh copy of its own.
    static void SetUpTestSuite()
    {
        built_ = new QTemporaryDir;
        const plat::Result<> built = built_->isValid() ? demotree::build(built_->path())
                                                       : plat::failure(QStringLiteral("no temporary folder for the demo tree"));
        builtOk_ = built.ok();
        buildError_ = built.error();
    }
    static void TearDownTestSuite()
    {
        delete built_;
        built_ = nullptr;
    }
    // Puts a copy of the freshly built demo tree beside the program.
    void placeDemoTree()
    {
        ASSERT_TRUE(builtOk_) << buildError_.toStdString();
        namespace fs = std::filesystem;
        std::error_code e;
        fs::copy(QFile::encodeName(built_->path() + QStringLiteral("/素材")).toStdString(),
                 QFile::encodeName(program + QStringLiteral("/素材")).toStdString(), fs::copy_options::recursive, e);
        ASSERT_FALSE(e) << "cannot copy the demo tree: " << e.message();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + QStringLiteral("/程序");
        ASSERT_TRUE(QDir().mkpath(program));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTH_BUILD_DIR "/corvanth"), program + "/corvanth"));
    }
    // Runs the program with `args` until it ends (at most 60 s); returns its
    // exit code. Without `offscreen` it has no display at all: a program that
    // opened one would end at once with an error.
    int run(const QStringList& args = {}, bool offscreen = true)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (offscreen) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        env.insert(QStringLiteral("CORVANTH_REPORT_SHOWN"), QStringLiteral("1"));
        env.insert(QStringLiteral("CORVANTH_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        env.insert(QStringLiteral("CORVANTH_DRIVE_D"), dir.path() + QStringLiteral("/D"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(program + "/corvanth", args);
        EXPECT_TRUE(p.waitForStarted(10000));
        const bool finished = p.waitForFinished(60000);
        if (!finished) {
            p.kill();
            p.waitForFinished(5000);
        }
        EXPECT_TRUE(finished) << "the program did not end";
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
        return finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static inline QTemporaryDir* built_ = nullptr;
    static inline bool builtOk_ = false;
    static inline QString buildError_;

    // Every file and folder below the test's folder, relative to it.
    QStringList entries() const
    {
        QStringList out;
        namespace fs = std::filesystem;
        for (const auto& e : fs::recursive_directory_iterator(QFile::encodeName(dir.path()).toStdString()))
            out << QDir(dir.path()).relativeFilePath(QFile::decodeName(e.path().c_str()));
        out.sort();
        return out;
    }

    QTemporaryDir dir;
    QString program;
    QString out, err;
};

TEST_F(Smoke, StartsOnTheMainWindowOfAFreshDemoTree)
{
    ASSERT_NO_FATAL_FAILURE(placeDemoTree());
    EXPECT_EQ(run(), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("SHOWN"))) << out.toStdString() << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("MESSAGE:"))) << err.toStdString();
}

TEST_F(Smoke, WithoutTheMaterialsTreeItNamesTheMissingFolderAndEnds)
{
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(out.contains(QStringLiteral("SHOWN")));
    EXPECT_TRUE(err.contains(QStringLiteral("MESSAGE: 找不到素材文件夹："))) << err.toStdString();
    EXPECT_TRUE(err.contains(QDir::toNativeSeparators(program + QStringLiteral("/素材/bk")))) << err.toStdString();
}

TEST_F(Smoke, ASecondCopyOnTheSameTreeSaysThePlatformRunsAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(placeDemoTree());
    {
        // The first copy's lock, held as that copy holds it.
        plat::setProgramFolder(program);
        const plat::InstanceLock first(plat::appPath(QStringLiteral("\\素材\\bk\\corvanth.lock")));
        plat::setProgramFolder(QString());
        ASSERT_EQ(first.state(), plat::InstanceLock::State::Held);
        EXPECT_EQ(run(), 1);
        EXPECT_FALSE(out.contains(QStringLiteral("SHOWN")));
        EXPECT_TRUE(err.contains(QStringLiteral("MESSAGE: ") + startup::msg::kAlreadyRunning)) << err.toStdString();
    }
    // Once the first copy has ended, the tree is free again.
    EXPECT_EQ(run(), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("SHOWN")));
}

struct CommandLineCase {
    QStringList args;
    const char* answer;  // what the standard output holds
};

// Asked for its usage or version, the program answers and ends with 0: no
// display opened, no window, nothing written beside it or on drive D:.
TEST_F(Smoke, HelpAndVersionAnswerWithoutStartingThePlatform)
{
    ASSERT_NO_FATAL_FAILURE(placeDemoTree());
    const QStringList before = entries();
    const CommandLineCase cases[] = {
        {{QStringLiteral("--help")}, "--version"},
        {{QStringLiteral("-h")}, "--version"},
        {{QStringLiteral("--help-all")}, "-platform"},
        {{QStringLiteral("--version")}, "Corvanth "},
        {{QStringLiteral("-v")}, "Corvanth "},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help")}, "--version"},
        {{QStringLiteral("--unknown"), QStringLiteral("--help")}, "--version"},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.args.join(QChar(' ')).toStdString());
        EXPECT_EQ(run(c.args, false), 0) << err.toStdString();
        EXPECT_TRUE(out.contains(QString::fromLatin1(c.answer))) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("SHOWN")));
        EXPECT_EQ(entries(), before);
    }
}

// Any other argument leaves the start as it was: Qt's options are Qt's, the
// rest is passed over.
TEST_F(Smoke, OtherArgumentsStillStartThePlatform)
{
    ASSERT_NO_FATAL_FAILURE(placeDemoTree());
    const QStringList argumentSets[] = {
        {QStringLiteral("--unknown")},
        {QStringLiteral("-reverse")},
        {QStringLiteral("-stylesheet"), QStringLiteral("none.qss")},
        {QStringLiteral("some-file")},
    };
    for (const QStringList& args : argumentSets) {
        SCOPED_TRACE(args.join(QChar(' ')).toStdString());
        EXPECT_EQ(run(args), 0) << err.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("SHOWN"))) << out.toStdString() << err.toStdString();
    }
}

}  // namespace
