#include "platform/fontpreload.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace plat {

// Fontconfig keeps the configuration it reads as the current one for the
// whole process, and reading it is safe on any thread: when Qt asks for it
// later it gets this one. Should the thread not start, Qt reads it itself as
// it always does.
FontConfigPreload::FontConfigPreload()
{
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigPreload::~FontConfigPreload() { wait(); }

void FontConfigPreload::wait()
{
    if (reader_.joinable()) reader_.join();
}

}  // namespace plat
