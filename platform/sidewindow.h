#pragma once

// A side window serves a main window while the main window is disabled, as a tool's settings or
// About box does: one of each kind open at a time, shown beside or over the main window and kept
// on the screen, the main window enabled again however the side window closes, and gone with
// the main window. Enter presses the button that has the keyboard, and the buttons' access
// letters work alone, as on the platform's dialogs.
//
// A side window has no parent widget: a child window of the disabled main window would be
// disabled with it, and could take no input at all.

class QMetaObject;
class QPoint;
class QWidget;

namespace side {

// Makes `window`, a window without a parent, a side window of `owner`: closing it enables `owner`
// again and gives it back the keyboard, it is deleted when `owner` is, and while a button in it
// has the keyboard Enter presses that button and a letter alone the button it is the access
// letter of. Called once, as the side window is built.
void attach(QWidget &window, QWidget &owner);

// Brings forward the open side window of `owner` of the class `kind`, if there is one.
bool raiseOpen(const QWidget &owner, const QMetaObject &kind);

// Disables `owner` and shows its side window `window` with its top-left corner at `at` (global
// coordinates), moved as far as needed to lie wholly on the owner's screen, above the owner and
// with the keyboard. The window is application-modal, so that it stays so whatever the player
// clicks.
void show(QWidget &window, QWidget &owner, QPoint at);

} // namespace side
