// corvanth-widget-gallery run as a shell runs it: options are answered, never
// taken for the folder to fill (nor by Qt), and the sheets go only into the
// folder given.
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kGallery = QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-widget-gallery");

QProcessEnvironment offscreen()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

struct GalleryCase {
    QStringList args;
    int code;
    bool usageOnStdout;  // else on the error output
};

TEST(WidgetGallery, OptionsAndWrongCallsPrintTheUsageAndWriteNothing)
{
    ASSERT_TRUE(QFileInfo(kGallery).isExecutable()) << "build corvanth-widget-gallery first";
    const GalleryCase cases[] = {
        {{QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("-h")}, 0, true},
        {{QStringLiteral("out"), QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("--bogus")}, 2, false},
        {{QStringLiteral("-x")}, 2, false},
        {{QStringLiteral("-x"), QStringLiteral("out")}, 2, false},
        {{QStringLiteral("out"), QStringLiteral("--bogus")}, 2, false},
        // Options Qt would take for itself are not the tool's.
        {{QStringLiteral("-reverse"), QStringLiteral("out")}, 2, false},
        // The sheets are saved only into a folder that is given.
        {{}, 2, false},
        {{QStringLiteral("a"), QStringLiteral("b")}, 2, false},
        {{QStringLiteral("--")}, 2, false},
    };
    for (const GalleryCase& c : cases) {
        SCOPED_TRACE(c.args.join(QChar(' ')).toStdString());
        QTemporaryDir cwd;
        ASSERT_TRUE(cwd.isValid());
        const tool_run::ToolRun r = tool_run::run(kGallery, cwd.path(), c.args, offscreen());
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        const QString& usage = c.usageOnStdout ? r.out : r.err;
        EXPECT_TRUE(usage.contains(QStringLiteral("usage: corvanth-widget-gallery"))) << usage.toStdString();
        EXPECT_EQ(tool_run::entries(cwd.path()), QStringList()) << r.out.toStdString();
    }
}

// One sheet per shape goes into the folder given (made when missing), and
// nothing else anywhere.
TEST(WidgetGallery, WritesOneSheetPerShapeIntoTheFolderGiven)
{
    ASSERT_TRUE(QFileInfo(kGallery).isExecutable()) << "build corvanth-widget-gallery first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const tool_run::ToolRun r = tool_run::run(kGallery, cwd.path(), {QStringLiteral("sheets/new")}, offscreen());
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

// A folder that cannot be made is named with the cause, and nothing is written.
TEST(WidgetGallery, AFolderThatCannotBeMadeIsNamedWithTheCause)
{
    ASSERT_TRUE(QFileInfo(kGallery).isExecutable()) << "build corvanth-widget-gallery first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    QFile occupied(cwd.filePath(QStringLiteral("occupied")));
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.close();
    const tool_run::ToolRun r = tool_run::run(kGallery, cwd.path(), {QStringLiteral("occupied/sheets")}, offscreen());
    EXPECT_EQ(r.code, 1);
    const QString named = QFileInfo(cwd.path()).canonicalFilePath() + QStringLiteral("/occupied");
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot create ") + named)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("同名文件已存在"))) << r.err.toStdString();  // "a file of that name exists"
    EXPECT_EQ(tool_run::entries(cwd.path()), QStringList{QStringLiteral("occupied")});
    EXPECT_EQ(QFileInfo(cwd.filePath(QStringLiteral("occupied"))).size(), 0);
}

}  // namespace
