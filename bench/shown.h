#pragma once

#include <unistd.h>

// Tells the start-up benchmark, listening on descriptor 3, that the window is on the screen:
// the time it takes the program to tear itself down afterwards is no part of its start-up.
inline void announceShown()
{
    const char shown = 1;
    [[maybe_unused]] const ssize_t written = write(3, &shown, 1);
}
