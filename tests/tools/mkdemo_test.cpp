// corvanth-mkdemo run as a shell runs it: options are answered, never taken
// for the folder to fill.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kMkdemo = QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-mkdemo");

struct MkdemoRun {
    int code = -1;
    QString out, err;
};

// Runs the tool in `cwd` until it ends (at most 120 s).
MkdemoRun runMkdemo(const QString& cwd, const QStringList& args)
{
    MkdemoRun r;
    QProcess p;
    p.setWorkingDirectory(cwd);
    p.start(kMkdemo, args);
    if (!p.waitForStarted(10000)) return r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    if (p.exitStatus() == QProcess::NormalExit) r.code = p.exitCode();
    return r;
}

struct MkdemoCase {
    QStringList args;
    int code;
    bool usageOnStdout;  // else on the error output
};

TEST(Mkdemo, OptionsAndWrongCallsPrintTheUsageAndWriteNothing)
{
    ASSERT_TRUE(QFileInfo(kMkdemo).isExecutable()) << "build corvanth-mkdemo first";
    const MkdemoCase cases[] = {
        {{QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("-h")}, 0, true},
        {{QStringLiteral("out"), QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("--bogus")}, 2, false},
        {{QStringLiteral("-x"), QStringLiteral("out")}, 2, false},
        {{QStringLiteral("out"), QStringLiteral("--bogus")}, 2, false},
        {{}, 2, false},
        {{QStringLiteral("a"), QStringLiteral("b")}, 2, false},
        {{QStringLiteral("--")}, 2, false},
    };
    for (const MkdemoCase& c : cases) {
        SCOPED_TRACE(c.args.join(QChar(' ')).toStdString());
        QTemporaryDir cwd;
        ASSERT_TRUE(cwd.isValid());
        const MkdemoRun r = runMkdemo(cwd.path(), c.args);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        const QString& usage = c.usageOnStdout ? r.out : r.err;
        EXPECT_TRUE(usage.contains(QStringLiteral("usage: corvanth-mkdemo"))) << usage.toStdString();
        EXPECT_TRUE(QDir(cwd.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();
    }
}

// A folder whose name begins with "-" is still reachable, after "--".
TEST(Mkdemo, AFolderNamedLikeAnOptionIsFilledAfterTheDoubleDash)
{
    ASSERT_TRUE(QFileInfo(kMkdemo).isExecutable()) << "build corvanth-mkdemo first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const MkdemoRun r = runMkdemo(cwd.path(), {QStringLiteral("--"), QStringLiteral("--help")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(cwd.path() + QStringLiteral("/--help/素材/bk")).isDir());
}

}  // namespace
