#pragma once

// The color window: 48 swatches that recolor the main window's board (the whole board, the
// window background or the top-ten board alone), a Default button, and the way back to the game.
// Every change is written to the colors file at once; the main window reads that file only when
// it loads.

#include "platform/color.h"
#include "platform/controls.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QRadioButton;
class frmQuintaro;

class frmColor : public QWidget
{
    Q_OBJECT

public:
    // A side window of `window` (platform/sidewindow.h): it deletes itself when closed. It
    // recolors `window` and enables it again when it goes.
    explicit frmColor(frmQuintaro &window);

    frmQuintaro &mainWindow() const { return main; }

    // Handlers of the swatches, of Default and of Back to Game.
    void ApplySwatchColor(int16_t Index);
    void RestoreDefaultColors();
    void CloseColorWindow();

    ctl::Label *Label1;
    ctl::Frame *Frame1;
    std::array<ctl::CommandButton *, 48> cmdColor {};
    QRadioButton *optForm;
    QRadioButton *optBackground;
    QRadioButton *optHighs;
    ctl::CommandButton *cmdBoardDefault;
    ctl::CommandButton *cmdBack;

    // The two board colors as read back just before they are written.
    Color FormColorValue = 0;
    Color FrameColorValue = 0;

private:
    void buildLayout();
    void recolorWindowBackground(Color back, Color text);
    void recolorBoard(Color back, Color text);
    void writeBoardColors();

    frmQuintaro &main;
};

// The Options, Background Color handler: disables the main window and shows a new color window
// beside it, which stays above it; an open one is only brought forward.
void ShowColorWindow(frmQuintaro &window);

// Connects the main window's Options, Background Color item to ShowColorWindow.
void installColorWindow(frmQuintaro &window);
