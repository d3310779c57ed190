#pragma once

#include <QDir>

class Dialogs;
class Rnd;
class Registry;
class Launcher;

// What the windows need of the machine they run on. main() builds the real one; tests build one
// of fakes. The windows keep a reference and own none of it.
struct Platform
{
    Dialogs &dialogs;
    Rnd &rnd;
    // Where the game keeps its two files: the current directory in the real game.
    QDir workDir;
    Registry &registry;
    Launcher &launcher;
};
