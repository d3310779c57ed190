/*
 * Everything the start-up creates is owned by one function's locals, so once `run` returns the
 * window is destroyed first, then the platform services it was built on, and the application last.
 */
#include "game/rungame.h"

#include "about/frmabout.h"
#include "colors/frmcolor.h"
#include "game/appsetup.h"
#include "game/frmquintaro.h"
#include "platform/dialogs.h"
#include "platform/fontpreload.h"
#include "platform/launcher.h"
#include "platform/registry.h"
#include "platform/rnd.h"

#include <QApplication>

int runGame(int &argc, char **argv, int (*run)(frmQuintaro &window))
{
    // Must precede any widget; Qt keeps the reference to argc, which therefore has to outlive the
    // application.
    QApplication app(argc, argv);
    FontConfigPreload fonts;
    setupApplication(app);

    QtDialogs dialogs;
    ClockRnd rnd;
    const std::unique_ptr<Registry> registry = createSystemRegistry();
    const std::unique_ptr<Launcher> launcher = createSystemLauncher();
    Platform platform{dialogs, rnd, QDir::current(), *registry, *launcher};

    frmQuintaro window(platform);
    // Both side windows are installed before LoadBoard shows the board.
    installColorWindow(window);
    installAboutWindow(window);
    // Showing the board is the first thing that looks up a font.
    fonts.wait();
    window.LoadBoard();
    return run(window);
}
