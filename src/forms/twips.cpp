#include "forms/twips.h"
#include "platform/testhook.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace forms {
namespace {
// The screen's dots per inch as a test or tool sets them; 0: the screen's.
struct ScreenDpiSlot {
    using Hook = double;
};
double& dpiOverride() { return plat::detail::testHook<ScreenDpiSlot>(); }
}  // namespace

double screenDpi()
{
    if (dpiOverride() > 0) return dpiOverride();
    if (auto* s = QGuiApplication::primaryScreen()) {
        const double d = s->logicalDotsPerInchX();
        if (d > 0) return d;
    }
    return 96.0;
}

void setScreenDpi(double dpi) { dpiOverride() = dpi; }

int tw(int twips) { return static_cast<int>(std::lround(twips * screenDpi() / 1440.0)); }

int toTw(int pixels) { return static_cast<int>(std::lround(pixels * 1440.0 / screenDpi())); }

}  // namespace forms
