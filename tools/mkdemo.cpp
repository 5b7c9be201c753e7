// corvanth-mkdemo FOLDER: lays out the demo materials tree "素材" in FOLDER.
#include "demotree/demotree.h"
#include "toolargs.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

const char kMkdemoUsage[] =
    "usage: corvanth-mkdemo [--] PROGRAM_FOLDER\n"
    "Lays out the demo materials tree \"素材\" in PROGRAM_FOLDER (made when missing).\n"
    "  -h, --help  print this text and end\n"
    "A folder whose name begins with \"-\" is given after \"--\" or as ./-name.\n";

}  // namespace

int main(int argc, char** argv)
{
    // The command line is the tool's own: read before Qt could take any of it.
    const toolargs::CommandLine cl = toolargs::read(argc, argv);
    if (cl.outcome == toolargs::CommandLine::Help) {
        std::fputs(kMkdemoUsage, stdout);
        return 0;
    }
    if (cl.outcome == toolargs::CommandLine::Refused) {
        std::fprintf(stderr, "corvanth-mkdemo: unknown option %s\n%s", cl.refused.c_str(), kMkdemoUsage);
        return 2;
    }
    if (cl.operands.size() != 1) {
        std::fputs(kMkdemoUsage, stderr);
        return 2;
    }
    // Pictures are drawn with fonts, which need a GUI application; no window
    // is ever shown, so the tool draws off screen whatever the environment
    // names, and runs where there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;  // Qt sees the program's name only
    QGuiApplication app(qtArgc, argv);
    if (const plat::Result<> built = demotree::build(QString::fromLocal8Bit(cl.operands.front())); !built) {
        std::fprintf(stderr, "corvanth-mkdemo: %s\n", qPrintable(built.error()));
        return 1;
    }
    return 0;
}
