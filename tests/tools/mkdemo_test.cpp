// corvanth-mkdemo run as a shell runs it: options are answered, never taken
// for the folder to fill (nor by Qt), and no display is needed, whatever
// Qt is told to use.
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kMkdemo = QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-mkdemo");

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
        {{QStringLiteral("-x")}, 2, false},
        {{QStringLiteral("-x"), QStringLiteral("out")}, 2, false},
        {{QStringLiteral("out"), QStringLiteral("--bogus")}, 2, false},
        // Options Qt would take for itself are not the tool's.
        {{QStringLiteral("-reverse"), QStringLiteral("out")}, 2, false},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("out")}, 2, false},
        {{}, 2, false},
        {{QStringLiteral("a"), QStringLiteral("b")}, 2, false},
        {{QStringLiteral("--")}, 2, false},
    };
    for (const MkdemoCase& c : cases) {
        SCOPED_TRACE(c.args.join(QChar(' ')).toStdString());
        QTemporaryDir cwd;
        ASSERT_TRUE(cwd.isValid());
        const tool_run::ToolRun r = tool_run::run(kMkdemo, cwd.path(), c.args, tool_run::withoutDisplay());
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        const QString& usage = c.usageOnStdout ? r.out : r.err;
        EXPECT_TRUE(usage.contains(QStringLiteral("usage: corvanth-mkdemo"))) << usage.toStdString();
        EXPECT_EQ(tool_run::entries(cwd.path()), QStringList()) << r.err.toStdString();
    }
}

// A folder whose name begins with "-" is still reachable, after "--"; the
// tree is laid out with its pictures drawn where there is no display.
TEST(Mkdemo, AFolderNamedLikeAnOptionIsFilledAfterTheDoubleDashWithoutADisplay)
{
    ASSERT_TRUE(QFileInfo(kMkdemo).isExecutable()) << "build corvanth-mkdemo first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const tool_run::ToolRun r =
        tool_run::run(kMkdemo, cwd.path(), {QStringLiteral("--"), QStringLiteral("--help")}, tool_run::withoutDisplay());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(tool_run::entries(cwd.path()), QStringList{QStringLiteral("--help")});
    EXPECT_TRUE(QFileInfo(cwd.path() + QStringLiteral("/--help/素材/bk")).isDir());
    const QImage picture(cwd.path() + QStringLiteral("/--help/素材/bk/高级应用/参考效果/ppt06/效果1.jpg"));
    EXPECT_FALSE(picture.isNull());
}

// A folder that cannot be made is named with the cause, and nothing is written.
TEST(Mkdemo, AFolderThatCannotBeMadeIsNamedWithTheCause)
{
    ASSERT_TRUE(QFileInfo(kMkdemo).isExecutable()) << "build corvanth-mkdemo first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    QFile occupied(cwd.filePath(QStringLiteral("occupied")));
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.close();
    const tool_run::ToolRun r = tool_run::run(kMkdemo, cwd.path(), {QStringLiteral("occupied/tree")});
    EXPECT_EQ(r.code, 1);
    // Named as the tool's own folder reads it (the real path, links resolved).
    const QString named = QFileInfo(cwd.path()).canonicalFilePath() + QStringLiteral("/occupied");
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot create ") + named)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("同名文件已存在"))) << r.err.toStdString();  // "a file of that name exists"
    EXPECT_EQ(tool_run::entries(cwd.path()), QStringList{QStringLiteral("occupied")});
    EXPECT_EQ(QFileInfo(cwd.filePath(QStringLiteral("occupied"))).size(), 0);
}

}  // namespace
