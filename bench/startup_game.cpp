// The game's own start-up, as main() runs it, ending once the loaded board is on the screen.

#include "shown.h"

#include "game/frmquintaro.h"
#include "game/rungame.h"

#include <QTest>

int main(int argc, char *argv[])
{
    return runGame(argc, argv, [](frmQuintaro &window) {
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        announceShown();
        return 0;
    });
}
