#include "platform/sidewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace side {
namespace {

// Enter presses the button that has the keyboard, as on the platform's windows; outside a dialog
// a QPushButton leaves Enter alone.
bool pressFocusedButton(QWidget &window, const QKeyEvent &key)
{
    auto *button = qobject_cast<QPushButton *>(window.focusWidget());
    if (!button || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        || (key.modifiers() & ~Qt::KeypadModifier))
        return false;
    button->click();
    return true;
}

// As on the platform's dialogs, a button's access letter alone presses it while the keyboard is
// at a button, which takes no letters; Alt with the letter works anywhere, through Qt.
bool pressAccessLetter(QWidget &window, const QKeyEvent &key)
{
    if (key.modifiers() != Qt::NoModifier || !qobject_cast<QAbstractButton *>(window.focusWidget()))
        return false;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (!letter.isEmpty() && letter[0].key() == key.key() && button->isEnabled()
            && button->isVisible()) {
            button->animateClick();
            return true;
        }
    }
    return false;
}

// Held by the side window: whose side window it is, and what its closing gives back.
class Link : public QObject
{
    Q_OBJECT

public:
    Link(QWidget &window, QWidget &owner)
        : QObject(&window)
        , owner(&owner)
        , window(window)
    {
        window.installEventFilter(this);
    }

    QPointer<QWidget> owner;
    QWidget &window;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key comes to the window itself when no control in it took it.
        if (event->type() == QEvent::KeyPress && watched == &window) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            return pressFocusedButton(window, key) || pressAccessLetter(window, key);
        }
        // Minimised, the window would leave the main window disabled with nothing to click (the
        // About window has no task-bar entry): it comes straight back instead.
        if (event->type() == QEvent::WindowStateChange && watched == &window
            && window.isMinimized()) {
            QTimer::singleShot(0, &window, [this] {
                window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
                window.show();
                window.raise();
                window.activateWindow();
            });
        }
        // Whatever closes the window, its button, a key or the window system, the main window
        // must not stay disabled behind it, nor minimised where the player cannot find it. Side
        // windows never refuse to close.
        if (event->type() == QEvent::Close && watched == &window && owner) {
            owner->setEnabled(true);
            if (owner->isMinimized())
                owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
            owner->activateWindow();
        }
        return false;
    }
};

Link *linkOf(const QWidget &window)
{
    return window.findChild<Link *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void attach(QWidget &window, QWidget &owner)
{
    new Link(window, owner);
    // Should the main window go first, there is nothing left to serve.
    QObject::connect(&owner, &QObject::destroyed, &window, [&window] { delete &window; });
}

bool raiseOpen(const QWidget &owner, const QMetaObject &kind)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        const Link *link = linkOf(*top);
        if (link && link->owner == &owner && kind.cast(top) && top->isVisible()) {
            top->raise();
            top->activateWindow();
            return true;
        }
    }
    return false;
}

void show(QWidget &window, QWidget &owner, QPoint at)
{
    owner.setEnabled(false);
    // A window is placed by its frame's corner. The frame is as wide as the window system says
    // once the window exists; one not yet framed by a window manager counts as none.
    window.winId();
    const QMargins frame = window.windowHandle()->frameMargins();
    QRect placed(at, window.size().grownBy(frame));
    if (const QScreen *screen = owner.screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(qMax(room.left(), qMin(placed.left(), room.right() + 1 - placed.width())));
        placed.moveTop(qMax(room.top(), qMin(placed.top(), room.bottom() + 1 - placed.height())));
    }
    window.move(placed.topLeft());
    // The window manager raises whatever is clicked, also the disabled main window, which would
    // then hide its side window. A modal window stays above the windows it blocks, and gets the
    // keyboard back when one of them is clicked; the main window is disabled all the same.
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace side

#include "sidewindow.moc"
