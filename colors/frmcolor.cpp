#include "colors/frmcolor.h"

#include "game/frmquintaro.h"
#include "platform/fonts.h"
#include "platform/sidewindow.h"
#include "platform/twips.h"

#include <QRadioButton>

namespace {

// The swatches, row by row: a grey ramp in the first column, then red, orange, yellow, green,
// cyan, blue and magenta from pale to dark.
constexpr std::array<Color, 48> swatchColors = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF, //
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF, //
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, //
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0, //
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, //
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040, //
};
constexpr int swatchColumns = 8;

QRadioButton *makeOption(QWidget *parent, const char *name, const char *caption, QRect place)
{
    auto *option = new QRadioButton(QString::fromLatin1(caption), parent);
    option->setObjectName(QLatin1String(name));
    option->setGeometry(place);
    return option;
}

} // namespace

frmColor::frmColor(frmQuintaro &window)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , main(window)
{
    setObjectName(QStringLiteral("frmColor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Change the board color"));
    setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    // A sizable border, but never smaller than the layout, so no control can be cut off.
    setMinimumSize(twipsSize(3375, 5025));
    resize(twipsSize(3375, 5025));
    buildLayout();

    for (ctl::CommandButton *swatch : cmdColor)
        connect(swatch, &ctl::CommandButton::indexClicked, this, &frmColor::ApplySwatchColor);
    connect(cmdBoardDefault, &QPushButton::clicked, this, &frmColor::RestoreDefaultColors);
    connect(cmdBack, &QPushButton::clicked, this, &frmColor::CloseColorWindow);
    side::attach(*this, window);
}

void frmColor::buildLayout()
{
    Label1 = new ctl::Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(240, 0, 2895, 735));
    Label1->setFont(layoutFont(QStringLiteral("Arial Black"), 12));
    Label1->setCaption(QStringLiteral("Customize the colors   of your game board."));

    Frame1 = new ctl::Frame(this, true);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 720, 3135, 2535));
    for (int16_t i = 0; i < int16_t(cmdColor.size()); ++i) {
        const int row = i / swatchColumns, column = i % swatchColumns;
        auto *swatch = new ctl::CommandButton(Frame1, i);
        ctl::setControlName(swatch, QStringLiteral("cmdColor"), i);
        swatch->setGeometry(twipsRect(120 + 360 * column, 240 + 360 * row, 360, 375));
        swatch->setGraphical(true);
        swatch->setBackColor(swatchColors[i]);
        swatch->setAutoDefault(false);
        cmdColor[i] = swatch;
    }

    // One group: the three sit directly on the window.
    optForm = makeOption(this, "optForm", "Form", twipsRect(120, 3240, 855, 495));
    optBackground
        = makeOption(this, "optBackground", "Background", twipsRect(120, 3600, 1215, 495));
    optHighs = makeOption(this, "optHighs", "High Scoreboard", twipsRect(120, 3980, 1575, 495));
    optBackground->setChecked(true);

    cmdBoardDefault
        = ctl::makeButton(this, "cmdBoardDefault", "Default", twipsRect(720, 4560, 1260, 345));
    cmdBack = ctl::makeButton(this, "cmdBack", "&Back to Game", twipsRect(2040, 4560, 1215, 345));
}

void frmColor::ApplySwatchColor(int16_t Index)
{
    if (Index < 0 || Index >= int16_t(cmdColor.size()))
        return;
    const Color back = cmdColor[Index]->backColor();
    const Color text = textOnColor(back);
    if (optForm->isChecked()) {
        recolorWindowBackground(back, text);
        recolorBoard(back, text);
    } else if (optBackground->isChecked()) {
        recolorWindowBackground(back, text);
    } else if (optHighs->isChecked()) {
        recolorBoard(back, text);
    }
    writeBoardColors();
}

// The window's background and the texts on it; "Rolls Left:" keeps its own color.
void frmColor::recolorWindowBackground(Color back, Color text)
{
    main.setBackColor(back);
    main.setWindowTextColor(text);
}

// The top-ten board, its own text color with it.
void frmColor::recolorBoard(Color back, Color text)
{
    main.fraHighScores->setBackColor(back);
    main.fraHighScores->setForeColor(text);
    main.setBoardTextColor(text);
}

void frmColor::RestoreDefaultColors()
{
    main.setBackColor(frmQuintaro::DefaultBackColor);
    main.fraHighScores->setBackColor(frmQuintaro::DefaultBoardColor);
    // Black on both, but the board's own text color stays as the last swatch left it.
    main.setWindowTextColor(colors::Black);
    main.setBoardTextColor(colors::Black);
    writeBoardColors();
}

// The file gets the pair as the board now shows it, also the color this change left alone.
void frmColor::writeBoardColors()
{
    FormColorValue = main.backColor();
    FrameColorValue = main.fraHighScores->backColor();
    main.WriteColorsFile(FormColorValue, FrameColorValue);
}

void frmColor::CloseColorWindow()
{
    main.setEnabled(true);
    close();
}

void ShowColorWindow(frmQuintaro &window)
{
    if (side::raiseOpen(window, frmColor::staticMetaObject))
        return;
    auto *colorWindow = new frmColor(window);
    // Beside the top-ten board, so that the player sees both colors change.
    side::show(*colorWindow, window, window.centralWidget()->mapToGlobal(twipsPoint(10440, 1440)));
}

void installColorWindow(frmQuintaro &window)
{
    QObject::connect(window.mnuOptionsBackground, &QAction::triggered, &window,
                     [&window] { ShowColorWindow(window); });
}
