// The tools run as a shell runs them, in an empty folder: options are
// answered, never taken for the folder to fill (nor by Qt), a wrong call
// writes nothing, a folder that cannot be made is named with its cause, and
// what they write goes only into the folder given, with no display needed.
#include "tool_run.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Tool {
    const char* name;
    QProcessEnvironment (*environment)();
    QString path() const { return QStringLiteral(CORVANTH_BUILD_DIR "/") + QString::fromUtf8(name); }
};
void PrintTo(const Tool& t, std::ostream* os) { *os << t.name; }

class ToolCommandLine : public ::testing::TestWithParam<Tool> {
protected:
    void SetUp() override { ASSERT_TRUE(QFileInfo(GetParam().path()).isExecutable()) << "build " << GetParam().name << " first"; }
};

TEST_P(ToolCommandLine, OptionsAndWrongCallsPrintTheUsageAndWriteNothing)
{
    const struct {
        QStringList args;
        int code;
        bool usageOnStdout;  // else on the error output
    } cases[] = {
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
        // Something is written only into a folder that is given, one folder.
        {{}, 2, false},
        {{QStringLiteral("a"), QStringLiteral("b")}, 2, false},
        {{QStringLiteral("--")}, 2, false},
    };
    const Tool& tool = GetParam();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QChar(' ')).toStdString());
        QTemporaryDir cwd;
        ASSERT_TRUE(cwd.isValid());
        const tool_run::ToolRun r = tool_run::run(tool.path(), cwd.path(), c.args, tool.environment());
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        const QString& usage = c.usageOnStdout ? r.out : r.err;
        EXPECT_TRUE(usage.contains(QStringLiteral("usage: ") + QString::fromUtf8(tool.name))) << usage.toStdString();
        EXPECT_EQ(tool_run::entries(cwd.path()), QStringList()) << r.err.toStdString();
    }
}

TEST_P(ToolCommandLine, AFolderThatCannotBeMadeIsNamedWithTheCause)
{
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    QFile occupied(cwd.filePath(QStringLiteral("occupied")));
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.close();
    const tool_run::ToolRun r =
        tool_run::run(GetParam().path(), cwd.path(), {QStringLiteral("occupied/inside")}, GetParam().environment());
    EXPECT_EQ(r.code, 1);
    // Named as the tool's own folder reads it (the real path, links resolved).
    const QString named = QFileInfo(cwd.path()).canonicalFilePath() + QStringLiteral("/occupied");
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot create ") + named)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("同名文件已存在"))) << r.err.toStdString();  // "a file of that name exists"
    EXPECT_EQ(tool_run::entries(cwd.path()), QStringList{QStringLiteral("occupied")});
    EXPECT_EQ(QFileInfo(cwd.filePath(QStringLiteral("occupied"))).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolCommandLine,
                         ::testing::Values(Tool{"corvanth-mkdemo", tool_run::withoutDisplay},
                                           Tool{"corvanth-widget-gallery", tool_run::offscreen}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

const QString kGalleryTool = QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-widget-gallery");
const QString kMkdemoTool = QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-mkdemo");

// One sheet per shape goes into the folder given (made when missing), and
// nothing else anywhere.
TEST(WidgetGallery, WritesOneSheetPerShapeIntoTheFolderGiven)
{
    ASSERT_TRUE(QFileInfo(kGalleryTool).isExecutable()) << "build corvanth-widget-gallery first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const tool_run::ToolRun r = tool_run::run(kGalleryTool, cwd.path(), {QStringLiteral("sheets/new")}, tool_run::offscreen());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(tool_run::entries(cwd.path()), QStringList{QStringLiteral("sheets")});
    const QString folder = cwd.filePath(QStringLiteral("sheets/new"));
    const QStringList sheets = {
        "gallery-shape0-rectangle.png",     "gallery-shape1-slant-left.png",    "gallery-shape2-slant-right.png",
        "gallery-shape3-parallelogram.png", "gallery-shape4-ellipse.png",       "gallery-shape5-ellipse-ring.png",
        "gallery-shape6-ellipse-frame.png", "gallery-shape7-picture-outline.png", "gallery-shape8-picture-gradient.png",
    };
    ASSERT_EQ(tool_run::entries(folder), sheets);
    for (const QString& sheet : sheets) {
        SCOPED_TRACE(sheet.toStdString());
        const QImage image(folder + '/' + sheet);
        ASSERT_FALSE(image.isNull());
        // Eight styles down, seven states across.
        EXPECT_GT(image.width(), 7 * 120);
        EXPECT_GT(image.height(), 8 * 40);
    }
}

// A folder whose name begins with "-" is still reachable, after "--"; the
// tree is laid out with its pictures drawn where there is no display.
TEST(Mkdemo, AFolderNamedLikeAnOptionIsFilledAfterTheDoubleDashWithoutADisplay)
{
    ASSERT_TRUE(QFileInfo(kMkdemoTool).isExecutable()) << "build corvanth-mkdemo first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const tool_run::ToolRun r =
        tool_run::run(kMkdemoTool, cwd.path(), {QStringLiteral("--"), QStringLiteral("--help")}, tool_run::withoutDisplay());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(tool_run::entries(cwd.path()), QStringList{QStringLiteral("--help")});
    EXPECT_TRUE(QFileInfo(cwd.path() + QStringLiteral("/--help/素材/bk")).isDir());
    const QImage picture(cwd.path() + QStringLiteral("/--help/素材/bk/高级应用/参考效果/ppt06/效果1.jpg"));
    EXPECT_FALSE(picture.isNull());
}

}  // namespace
