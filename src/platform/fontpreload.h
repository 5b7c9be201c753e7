#pragma once
// The first text a window draws waits for the system's font configuration to
// be read: a few hundred small XML files and the font caches, about as long
// as opening the display and loading Qt's plugins takes. Neither needs the
// other, so the program reads the configuration on a thread of its own while
// it opens the display.
#include <thread>

namespace plat {

class FontConfigPreload {
public:
    // Starts reading the font configuration (before QApplication is made).
    FontConfigPreload();
    // Waits for the reading to end (also what the destructor does).
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

    // Waits until the configuration has been read; call before the first
    // window is built, so that Qt finds it ready instead of reading it again.
    void wait();

private:
    std::thread reader_;
};

}  // namespace plat
