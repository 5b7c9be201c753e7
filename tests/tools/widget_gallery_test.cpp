// corvanth-widget-gallery run as a shell runs it: the sheets go only into
// the folder given (its command line: tool_cli_test.cpp).
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kGallery = QStringLiteral(CORVANTH_BUILD_DIR "/corvanth-widget-gallery");

// One sheet per shape goes into the folder given (made when missing), and
// nothing else anywhere.
TEST(WidgetGallery, WritesOneSheetPerShapeIntoTheFolderGiven)
{
    ASSERT_TRUE(QFileInfo(kGallery).isExecutable()) << "build corvanth-widget-gallery first";
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const tool_run::ToolRun r = tool_run::run(kGallery, cwd.path(), {QStringLiteral("sheets/new")}, tool_run::offscreen());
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

}  // namespace
