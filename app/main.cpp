// Corvanth: start-up of the platform.
#include "common/handin.h"
#include "common/handinsettle.h"
#include "common/navigation.h"
#include "exam/examwindow.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "platform/fontpreload.h"
#include "platform/instancelock.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "startup/messages.h"
#include "tasks/taskentry.h"
#include "windows/registry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace {

// Held while the program runs (see plat::InstanceLock).
const QString kInstanceLockFile = QStringLiteral("\\素材\\bk\\corvanth.lock");

// With CORVANTH_EXIT_WHEN_SHOWN (benchmarks and smoke tests, nobody at the
// screen) a message box would wait for ever: its text goes to the error
// output instead and counts as answered with OK (or No).
class ReportedMessageBoxes final : public plat::MessageBoxes {
public:
    void ok(QWidget*, const QString& text) override { report(text); }
    bool yesNo(QWidget*, const QString& text) override
    {
        report(text);
        return false;
    }

private:
    static void report(const QString& text)
    {
        std::fprintf(stderr, "MESSAGE: %s\n", text.toUtf8().constData());
        std::fflush(stderr);
    }
};

// Calls `done` once the first paint of `window` has been drawn and handed to
// the screen: the paint event comes first, the flush follows in the same
// pass, and a zero timer set during the paint runs after both.
void whenFirstPainted(QWidget* window, std::function<void()> done)
{
    struct Watcher final : QObject {
        std::function<void()> done;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] {
                    done();
                    deleteLater();
                });
            }
            return false;
        }
    };
    auto* w = new Watcher;
    w->setParent(window);
    w->done = std::move(done);
    window->installEventFilter(w);
}

const char kVersion[] = "1.0";

// --help, --help-all and --version are answered as Qt programs answer them:
// the text goes to the standard output and the program ends with 0, before
// any display is opened or any file is touched. Every other argument is
// left to Qt, as before (-platform, -style, ...; the rest is ignored).
void answerHelpOrVersion(int argc, char** argv)
{
    if (argc < 1) return;
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Corvanth实训平台: training and examination platform.\n"
                       "Reads the materials tree \"素材\" beside the program; drive D: is the folder named by\n"
                       "CORVANTH_DRIVE_D, or the folder \"D\" beside the program."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // One dash or two name one option each: Qt's own options (-reverse,
    // -stylesheet, ...) are not read as bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Unknown options and other arguments are not refused here: they are Qt's.
    parser.parse(args);
    const QString helpAll = QStringLiteral("help-all");
    if (!parser.isSet(help) && !parser.isSet(version) && !parser.isSet(helpAll)) return;
    // The application object names the program in the usage line; it is
    // given no other argument. It opens no display: a core application, or
    // for Qt's own options (listed by the GUI application) the offscreen
    // platform.
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    if (parser.isSet(version)) {
        const QCoreApplication core(appArgc, appArgv);
        parser.showVersion();
    }
    if (parser.isSet(helpAll)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QApplication gui(appArgc, appArgv);
        parser.process(QStringList{args.first(), QStringLiteral("--") + helpAll});
    }
    const QCoreApplication core(appArgc, appArgv);
    parser.showHelp(0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Corvanth"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    answerHelpOrVersion(argc, argv);
    // Read while the display is opened (see plat::FontConfigPreload).
    plat::FontConfigPreload fontConfig;
    QApplication app(argc, argv);
    // The window runtime ends the program, once no window is loaded: a
    // hidden window still counts, and a handler may close its own window
    // before it shows the next one, so the last visible window closing is no
    // end. (No display name is set either: Qt would append it to every
    // window's caption, and the windows show their own captions exactly.)
    QApplication::setQuitOnLastWindowClosed(false);

    const bool unattended = qEnvironmentVariableIsSet("CORVANTH_EXIT_WHEN_SHOWN");
    ReportedMessageBoxes reported;
    if (unattended) plat::setMessageBoxes(&reported);

    // Message-box buttons and standard dialogs speak Simplified Chinese.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);

    // The designs name 微软雅黑; on this system the Noto CJK faces stand in.
    QFont::insertSubstitutions(QStringLiteral("微软雅黑"),
                               {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    QFont font(QStringLiteral("微软雅黑"), 9);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    // Nothing above has drawn text; everything below may.
    fontConfig.wait();

    const QString bk = plat::appPath(QStringLiteral("\\素材\\bk"));
    if (!QDir(plat::toHost(bk)).exists()) {
        msgOk(startup::msg::materialsMissing(plat::displayPath(bk)));
        return 1;
    }

    // Two copies on one tree would delete each other's working folders.
    const plat::InstanceLock lock(plat::appPath(kInstanceLockFile));
    if (lock.state() == plat::InstanceLock::State::HeldElsewhere) {
        msgOk(startup::msg::kAlreadyRunning);
        return 1;
    }

    windows::registerAll();
    // A hand-in cut short (the platform killed, the machine off) is settled
    // before anything else, wherever the student goes next.
    common::settleInterruptedHandIns(plat::appPath(exam::kPacking), nullptr);
    common::dropCopyLeftovers(plat::appPath(exam::kArchiveRoot));
    for (const tasks::Area& area : tasks::areas()) {
        const QString word = QString::fromUtf8(area.word);
        common::settleInterruptedHandIns(tasks::submittedFolder(word), nullptr);
        common::dropCopyLeftovers(tasks::archiveAreaFolder(word));
    }
    QWidget* const main = forms::show(common::kMainWindowName);
    if (forms::programEnded()) return 0;
    if (main && qEnvironmentVariableIsSet("CORVANTH_REPORT_SHOWN")) {
        // Benchmarks and smoke tests: say when the main window is on the
        // screen with its contents, i.e. once its first paint has gone out.
        whenFirstPainted(main, [unattended] {
            std::fputs("SHOWN\n", stdout);
            std::fflush(stdout);
            if (unattended) forms::endProgram();
        });
    }
    return app.exec();
}
