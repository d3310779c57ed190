#pragma once

// The file test and the program start the About window uses to run the System Information tool,
// behind an interface so that tests can say which files exist and record what was started.

#include <QString>
#include <memory>

class Launcher
{
public:
    virtual ~Launcher() = default;

    // Looks `path` up in its folder as an ordinary file: hidden and system files, folders and
    // anything else that is not a plain file are not found. The name found, or the empty text.
    virtual QString findFile(const QString &path) = 0;
    // Starts the program at `path`, with no arguments, in a normal window that takes the focus,
    // and returns without waiting for it. False when it could not be started.
    virtual bool startProgram(const QString &path) = 0;
};

// The machine's own file system and processes.
std::unique_ptr<Launcher> createSystemLauncher();
