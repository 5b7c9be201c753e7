// Gallery of the owner-drawn button: for each shape a sheet with the eight
// styles down and the states across (normal, hover, pressed, disabled,
// focused, with a picture, checked), saved as one PNG per shape into the
// folder given. With "--show-live" the same sheets "live", each look reached
// through a run of state changes, to be hovered and clicked by hand (or by
// xdotool); given a folder, they are saved as gallery-live-shape*.png too.
// QT_QPA_PLATFORM=offscreen works for the saved sheets; showing them needs a
// display.
#include "sheets.h"
#include "platform/filesystem.h"
#include "toolargs.h"

#include <QDir>
#include <cstdio>

using namespace gallery;

namespace {

const char kGalleryUsage[] =
    "usage: corvanth-widget-gallery [--show | --show-live] [--] FOLDER\n"
    "Draws every look of the owner-drawn button, one sheet per shape (styles down,\n"
    "states across), and saves the nine sheets as FOLDER/gallery-shapeN-NAME.png\n"
    "(FOLDER made when missing).\n"
    "  --show       keep the sheets open on screen (needs a display)\n"
    "  --show-live  keep the live sheets open instead, each look reached through a\n"
    "               run of state changes, to hover and click by hand; with FOLDER\n"
    "               they are saved as gallery-live-shapeN-NAME.png besides\n"
    "  -h, --help   print this text and end\n"
    "FOLDER may be left out with --show or --show-live (nothing is saved then).\n"
    "A folder whose name begins with \"-\" is given after \"--\" or as ./-name.\n";

}  // namespace

int main(int argc, char** argv)
{
    // The command line is the tool's own: read before Qt could take any of it.
    const toolargs::CommandLine cl = toolargs::read(argc, argv, {"--show", "--show-live"});
    if (cl.outcome == toolargs::CommandLine::Help) {
        std::fputs(kGalleryUsage, stdout);
        return 0;
    }
    if (cl.outcome == toolargs::CommandLine::Refused) {
        std::fprintf(stderr, "corvanth-widget-gallery: unknown option %s\n%s", cl.refused.c_str(), kGalleryUsage);
        return 2;
    }
    const bool showLive = cl.has("--show-live");
    const bool show = showLive || cl.has("--show");
    if (cl.operands.size() > 1 || (cl.operands.empty() && !show)) {
        std::fputs(kGalleryUsage, stderr);
        return 2;
    }
    int qtArgc = 1;  // Qt sees the program's name only
    QApplication app(qtArgc, argv);
    const QString outDir = cl.operands.empty() ? QString() : QString::fromLocal8Bit(cl.operands.front());
    if (!outDir.isEmpty()) {
        if (const plat::fs::Status made = plat::fs::makePath(outDir); !made.ok()) {
            std::fprintf(stderr, "corvanth-widget-gallery: cannot create %s\n", qPrintable(made.describe()));
            return 1;
        }
    }
    QList<QWidget*> sheets;
    for (const bool live : {false, true}) {
        if (live && !showLive) break;
        for (int shape = 0; shape <= 8; ++shape) {
            QWidget* sheet = sheetFor(shape, live);
            sheets << sheet;
            sheet->show();
            QApplication::processEvents();
            if (!outDir.isEmpty()) {
                const QString name = QString("gallery-%1shape%2-%3.png").arg(live ? "live-" : "").arg(shape).arg(kShapes[shape]);
                const QString file = QDir(outDir).filePath(name);
                if (!sheet->grab().save(file)) {
                    std::fprintf(stderr, "corvanth-widget-gallery: cannot write %s\n", qPrintable(file));
                    qDeleteAll(sheets);
                    return 1;
                }
                std::printf("%s\n", qPrintable(file));
            }
            if (!show || live != showLive) sheet->hide();
        }
    }
    if (show) return app.exec();
    qDeleteAll(sheets);
    return 0;
}
