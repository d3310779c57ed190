#pragma once

#include <thread>

// Reads the system's font configuration on another processor while the program makes its
// application object and builds its window. On Linux, loading fontconfig's rules and its lists
// of fonts takes longer than both together, and the window's first text would otherwise wait
// for it. Where Qt does not use fontconfig, or there is one processor only, it does nothing and
// Qt loads the configuration itself when it first needs it.
class FontConfigPreload
{
public:
    FontConfigPreload();
    // Waits for the loading to end.
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload &) = delete;
    FontConfigPreload &operator=(const FontConfigPreload &) = delete;

    // Returns once the configuration is loaded. Call it before anything measures or draws text:
    // a font looked up meanwhile would have Qt load the whole configuration a second time.
    void wait();

private:
    std::thread loader;
};
