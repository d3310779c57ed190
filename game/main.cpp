/*
 * Hands runGame a callback that ignores the window and runs Qt's event loop.
 */
#include "game/rungame.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    return runGame(argc, argv, [](frmQuintaro &) { return QApplication::exec(); });
}
