#pragma once

#include <memory>

// Reads the system's font configuration on another processor while the program builds its
// window. On Linux, loading fontconfig's rules and its lists of fonts takes longer than building
// the window, and the window's first text would otherwise wait for all of it. Where Qt does not
// use fontconfig, or there is one processor only, it does nothing and Qt loads the
// configuration itself when it first needs it.
//
// Start it once the application object is made: making that object changes the locale and the
// environment, which fontconfig reads as it loads. It does no work of the game, and the game's
// work starts only after wait().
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
    struct Loader;
    std::unique_ptr<Loader> loader;
};
