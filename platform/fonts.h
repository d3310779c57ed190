#pragma once

#include <QFont>
#include <QHash>
#include <QtMath>

// The layouts give font sizes in points on a 96 dpi screen; pixel sizes keep the text in step
// with the twips of the layout whatever the screen's resolution. The families the layouts name
// are not installed here: each font asks for its stand-in alone. Looking for a face that is not
// there first, or naming a second family (which makes Qt gather the fallbacks of every font at
// once rather than when a character is missing), is the slowest part of showing the window.
inline QFont layoutFont(const QString &family, qreal points, bool bold = false,
                        bool underline = false)
{
    static const QHash<QString, QString> standIns = {
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
    };
    QFont font;
    font.setFamilies({standIns.value(family, family)});
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    // The stand-in for this heavy face is a plain sans serif; its bold face comes closest. Asking
    // for bold rather than black draws the same glyphs and shares the bold font of that size,
    // which is one font fewer to load at start-up.
    // Set either way: a control's font never takes the weight of the control it lies on.
    font.setBold(bold || family == QLatin1String("Arial Black"));
    font.setUnderline(underline);
    // Glyphs fitted to whole pixels, as the layouts were drawn: text stays sharp at these small
    // sizes, advances are whole pixels, and each glyph is made once per size rather than once
    // for every fraction of a pixel it may start at.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
