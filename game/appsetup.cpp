#include "game/appsetup.h"

#include "platform/fonts.h"

#include <QApplication>
#include <QFont>

// The pictures are linked in from a static library, which keeps no initializer of its own.
void initGameResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(assets);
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
    // The layouts name the fonts of the platform they were drawn on; these stand in with the
    // same metrics where there are such fonts, and close ones elsewhere.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    app.setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
}
