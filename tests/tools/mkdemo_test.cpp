// corvanth-mkdemo run as a shell runs it: no display is needed, whatever Qt
// is told to use (its command line: tool_cli_test.cpp).
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kMkdemo = QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-mkdemo");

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

}  // namespace
