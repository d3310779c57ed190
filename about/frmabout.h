#pragma once

// The About window: the game's title, version, logo, makers and terms, a button back to the game
// and one that starts the operating system's System Information tool. It is built afresh at every
// opening and deleted when it closes, so it keeps nothing between openings.

#include "platform/controls.h"
#include "platform/registry.h"

#include <QDialog>
#include <array>

class Launcher;
class frmQuintaro;

class frmAbout : public QDialog
{
    Q_OBJECT

public:
    // A side window of `window` (platform/sidewindow.h). It enables `window` again when it goes.
    explicit frmAbout(frmQuintaro &window);

    frmQuintaro &mainWindow() const { return main; }

    // The Load handler: the caption and the two texts. Runs once, when the window is built.
    void LoadAbout();
    // Handlers of Back to Game and System Info.
    void CloseAbout();
    void ShowSystemInfo();

    // Finds the System Information tool through the registry and starts it, or says that it is
    // unavailable. Never fails towards its caller.
    void StartSysInfo();
    // Reads the value `SubKeyRef` of the key `KeyName` below `KeyRoot` as text into `KeyVal`.
    // True when the key opened and the value was read; a value of a type it cannot turn into
    // text leaves `KeyVal` as it was. Refusals clear `KeyVal` and give false; errors thrown by
    // the registry pass on to the caller. No key stays open.
    bool GetKeyValue(Registry::Handle KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                     QString &KeyVal);

    ctl::Frame *Frame1;
    ctl::PictureBox *picCompany;
    ctl::Label *lblTitle;
    ctl::Label *lblVersion;
    ctl::Label *Label1;
    ctl::Line *Line2;
    ctl::Line *Line3;
    ctl::Line *Line4;
    ctl::Label *lblDescription;
    std::array<ctl::Line *, 2> Line1 {};
    ctl::Label *lblDisclaimer;
    ctl::CommandButton *cmdOK;
    ctl::CommandButton *cmdSysInfo;

public slots:
    // Esc presses Back to Game, the window's cancel button.
    void reject() override;

protected:
    // Closes however it is asked to, without QDialog's pressing of the cancel button.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    bool startTool();

    frmQuintaro &main;
};

// The File, About Game handler: disables the main window and shows a new About window over it,
// which stays above it; an open one is only brought forward.
void ShowAbout(frmQuintaro &window);

// Connects the main window's File, About Game item to ShowAbout.
void installAboutWindow(frmQuintaro &window);
