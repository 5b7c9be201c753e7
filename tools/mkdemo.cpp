// corvanth-mkdemo FOLDER: lays out the demo materials tree "素材" in FOLDER.
#include "demotree/demotree.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>

namespace {

const char kMkdemoUsage[] =
    "usage: corvanth-mkdemo [--] PROGRAM_FOLDER\n"
    "Lays out the demo materials tree \"素材\" in PROGRAM_FOLDER (made when missing).\n"
    "  -h, --help  print this text and end\n"
    "A folder whose name begins with \"-\" is given after \"--\" or as ./-name.\n";

}  // namespace

int main(int argc, char** argv)
{
    // Pictures are drawn with fonts, which need a GUI application; no window
    // is ever shown, so no display is needed either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every argument before "--" that begins with "-" is an option: the only
    // one is the help. An unknown option is refused before anything is written.
    const char* folder = nullptr;
    int folders = 0;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!optionsEnd && std::strcmp(a, "--") == 0) {
            optionsEnd = true;
        } else if (!optionsEnd && a[0] == '-' && a[1] != '\0') {
            if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
                std::fputs(kMkdemoUsage, stdout);
                return 0;
            }
            std::fprintf(stderr, "corvanth-mkdemo: unknown option %s\n%s", a, kMkdemoUsage);
            return 2;
        } else {
            folder = a;
            ++folders;
        }
    }
    if (folders != 1) {
        std::fputs(kMkdemoUsage, stderr);
        return 2;
    }
    if (const plat::Result<> built = demotree::build(QString::fromLocal8Bit(folder)); !built) {
        std::fprintf(stderr, "corvanth-mkdemo: %s\n", qPrintable(built.error()));
        return 1;
    }
    return 0;
}
