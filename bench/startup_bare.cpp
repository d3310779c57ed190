// The least a Qt Widgets program does to put a window with a menu on the screen: the yardstick
// for the game's start-up.

#include "shown.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("File"));
    window.setCentralWidget(new QWidget);
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    announceShown();
    return 0;
}
