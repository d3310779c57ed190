#pragma once

#include <cstdlib>
#include <unistd.h>

// Tells the start-up benchmark that the window is on the screen, with a byte on the descriptor it
// names in QUINTARO_SHOWN_FD: the time the program takes to tear itself down afterwards is no
// part of its start-up. Run by hand, without that variable, it writes nothing.
inline void announceShown()
{
    const char *descriptor = std::getenv("QUINTARO_SHOWN_FD");
    if (!descriptor)
        return;
    const char shown = 1;
    [[maybe_unused]] const ssize_t written = write(std::atoi(descriptor), &shown, 1);
}
