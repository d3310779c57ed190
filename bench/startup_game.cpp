// The game as main() starts it, ending as soon as its loaded board is on the screen.

#include "about/frmabout.h"
#include "colors/frmcolor.h"
#include "game/appsetup.h"
#include "game/frmquintaro.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/registry.h"
#include "platform/rnd.h"

#include <QApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setupApplication(app);

    QtDialogs dialogs;
    ClockRnd rnd;
    const std::unique_ptr<Registry> registry = createSystemRegistry();
    const std::unique_ptr<Launcher> launcher = createSystemLauncher();
    Platform platform {dialogs, rnd, QDir::current(), registry.get(), launcher.get()};

    frmQuintaro window(platform);
    installColorWindow(window);
    installAboutWindow(window);
    window.LoadBoard();
    return QTest::qWaitForWindowExposed(&window) ? 0 : 1;
}
