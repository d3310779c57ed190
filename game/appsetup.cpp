#include "game/appsetup.h"

#include "platform/fonts.h"

#include <QApplication>

// The pictures are linked in from a static library, which keeps no initializer of its own.
void initGameResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(assets);
        Q_INIT_RESOURCE(logo);
        return true;
    }();
    Q_UNUSED(done);
}

void setupApplication(QApplication &app)
{
    initGameResources();
    app.setApplicationName(QStringLiteral("Quintaro"));
    // Desktops find the icon through the installed desktop entry of this name.
    app.setDesktopFileName(QStringLiteral("quintaro"));
    // The layout fonts name their installed stand-ins themselves (platform/fonts.h).
    app.setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
}
