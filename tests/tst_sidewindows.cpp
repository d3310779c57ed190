// What the color window and the About window share: one of each open at a time, placed on the
// screen, the game disabled while one is open, gone with the game, and the keys on their buttons.

#include "testsupport.h"

#include "about/frmabout.h"
#include "colors/frmcolor.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

// A data row carries this value through the "kind" column, and SideGame turns it into the class to
// look for and the menu action to trigger.
enum class Kind { Color, About };

// The game at start with both side windows wired, and the one a test row names.
struct SideGame
{
    explicit SideGame(Kind kind)
        : kind(kind)
        , w(game.start())
    {
        // Both commands are wired whichever kind is tested; request() then triggers just the one
        // that the row names.
        installColorWindow(w);
        installAboutWindow(w);
    }

    // The meta-object stands for the window's class at run time, so openWindows() can test for
    // either class with one cast, which gives null for any other widget.
    const QMetaObject &meta() const
    {
        return kind == Kind::Color ? frmColor::staticMetaObject : frmAbout::staticMetaObject;
    }

    QList<QWidget *> openWindows() const
    {
        // Only visible windows count. A closed window can remain among the top-level widgets until
        // it is deleted, and counting it would make the next open() see two.
        QList<QWidget *> found;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (meta().cast(top) && top->isVisible())
                found.append(top);
        return found;
    }

    // The menu command, as the player gives it.
    void request()
    {
        (kind == Kind::Color ? w.mnuOptionsBackground : w.mnuFileAboutGame)->trigger();
    }

    // Gives null when no window came and also when more than one did, so a caller's QVERIFY on the
    // result covers both failures.
    QWidget *open()
    {
        request();
        const QList<QWidget *> windows = openWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // Opened and active, so that its keys and Alt's access letters reach it.
    QWidget *openActive() { return activated(open()); }

    // Members are constructed in the order declared here, and w is bound to what game.start()
    // returns, so game must stay above w.
    Kind kind;
    GameFixture game;
    frmQuintaro &w;
};

} // namespace

// QTest::addColumn and QFETCH need Kind known to Qt's meta-type system. The macro specializes a
// template of Qt's, so it has to stand outside the unnamed namespace and ahead of the first
// addColumn<Kind>.
Q_DECLARE_METATYPE(Kind)

class TestSideWindows : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void oneAtATime_data();
    void oneAtATime();
    void keptOnScreen_data();
    void keptOnScreen();
    void goneWithTheGame_data();
    void goneWithTheGame();

    void buttonKeys_data();
    void buttonKeys();
};

// Qt Test calls this after each data row, including one that a failed QVERIFY left early.
void TestSideWindows::cleanup()
{
    // A failed test may leave a side window open; it must not leak into the next one.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<frmColor *>(top) || qobject_cast<frmAbout *>(top))
            delete top;
}

// Shared by the tests that need no column but the kind. QFETCH finds the column by its name, so
// "kind" here must match the variable fetched there.
static void bothKinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("color window") << Kind::Color;
    QTest::newRow("About window") << Kind::About;
}

void TestSideWindows::oneAtATime_data()
{
    bothKinds();
}

void TestSideWindows::oneAtATime()
{
    QFETCH(Kind, kind);
    SideGame g(kind);
    // QPointer becomes null when the window is destroyed, which is how the test later tells a
    // deleted window from one that is merely hidden.
    QPointer<QWidget> first = g.open();
    QVERIFY(first);
    QVERIFY(!g.w.isEnabled());

    // Asked again, the open one stays and no second one comes.
    g.request();
    // Comparing the pointer, not just the number of windows, also catches a first window that was
    // replaced by a second.
    QCOMPARE(g.openWindows(), QList<QWidget *>({first.data()}));
    QVERIFY(!g.w.isEnabled());

    // Once it is closed, the next request opens a new one.
    QVERIFY(first->close());
    // The game must be enabled as soon as close() returns, while the window object may be deleted
    // a little later, from the event loop; hence the waiting check that follows.
    QVERIFY(g.w.isEnabled());
    QTRY_VERIFY(first.isNull());
    QVERIFY(g.open());
    QVERIFY(!g.w.isEnabled());
}

void TestSideWindows::keptOnScreen_data()
{
    // A null offset leaves the game maximised; any other one restores it and moves it by that
    // much, so that a side window placed relative to the game could land beyond a screen edge.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QPoint>("gameMovedBy");
    QTest::newRow("color window, game maximised") << Kind::Color << QPoint();
    QTest::newRow("About window, game maximised") << Kind::About << QPoint();
    QTest::newRow("color window, game moved off to the lower right")
        << Kind::Color << QPoint(600, 500);
    QTest::newRow("About window, game moved off to the lower right")
        << Kind::About << QPoint(600, 500);
    QTest::newRow("About window, game moved off to the upper left")
        << Kind::About << QPoint(-700, -500);
}

void TestSideWindows::keptOnScreen()
{
    QFETCH(Kind, kind);
    QFETCH(QPoint, gameMovedBy);
    SideGame g(kind);
    if (!gameMovedBy.isNull()) {
        g.w.showNormal();
        g.w.move(g.w.pos() + gameMovedBy);
    }
    QWidget *side = g.open();
    QVERIFY(side);
    // The available area leaves out panels and docks, and frameGeometry() includes the title bar
    // and borders, so the whole window has to fit, not just its contents.
    const QRect room = g.w.screen()->availableGeometry();
    const QRect placed = side->frameGeometry();
    QVERIFY2(room.contains(placed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())));
}

void TestSideWindows::goneWithTheGame_data()
{
    bothKinds();
}

void TestSideWindows::goneWithTheGame()
{
    QFETCH(Kind, kind);
    SideGame g(kind);
    QPointer<QWidget> side = g.open();
    QVERIFY(side);
    // No event loop runs between this line and the checks, so the side window has to be destroyed
    // together with the game; a deferred deletion would fail here. The reference g.w must not be
    // used from here on.
    g.game.window.reset();
    QVERIFY(side.isNull());
    QVERIFY(g.openWindows().isEmpty());
}

void TestSideWindows::buttonKeys_data()
{
    // "focus" and "pressed" are object names, and an empty "pressed" means that no button may be
    // clicked. Key and modifiers travel as int and are cast back in buttonKeys().
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed");
    const int none = Qt::NoModifier;

    QTest::newRow("color: B alone on a swatch")
        << Kind::Color << "cmdColor(9)" << int(Qt::Key_B) << none << "cmdBack";
    QTest::newRow("color: B alone on an option")
        << Kind::Color << "optForm" << int(Qt::Key_B) << none << "cmdBack";
    QTest::newRow("color: B alone on Default")
        << Kind::Color << "cmdBoardDefault" << int(Qt::Key_B) << none << "cmdBack";
    QTest::newRow("color: Alt+B") << Kind::Color << "cmdColor(9)" << int(Qt::Key_B)
                                  << int(Qt::AltModifier) << "cmdBack";
    QTest::newRow("color: Ctrl+B")
        << Kind::Color << "cmdColor(9)" << int(Qt::Key_B) << int(Qt::ControlModifier) << "";
    QTest::newRow("color: Shift+B")
        << Kind::Color << "cmdColor(9)" << int(Qt::Key_B) << int(Qt::ShiftModifier) << "";
    QTest::newRow("color: D, no button's letter")
        << Kind::Color << "cmdColor(9)" << int(Qt::Key_D) << none << "";
    QTest::newRow("color: Enter on a swatch")
        << Kind::Color << "cmdColor(9)" << int(Qt::Key_Return) << none << "cmdColor(9)";
    // Keypad Enter differs from Return in both key code and modifier, so code that accepts only
    // Key_Return without modifiers would fail this row.
    QTest::newRow("color: keypad Enter on Default")
        << Kind::Color << "cmdBoardDefault" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
        << "cmdBoardDefault";
    QTest::newRow("color: Enter on Back to Game")
        << Kind::Color << "cmdBack" << int(Qt::Key_Return) << none << "cmdBack";
    QTest::newRow("color: Space on a swatch")
        << Kind::Color << "cmdColor(9)" << int(Qt::Key_Space) << none << "cmdColor(9)";
    QTest::newRow("color: Enter on an option")
        << Kind::Color << "optHighs" << int(Qt::Key_Return) << none << "";
    QTest::newRow("color: Ctrl+Enter on a swatch")
        << Kind::Color << "cmdColor(9)" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "";

    QTest::newRow("About: S alone on Back to Game")
        << Kind::About << "cmdOK" << int(Qt::Key_S) << none << "cmdSysInfo";
    QTest::newRow("About: S alone on System Info")
        << Kind::About << "cmdSysInfo" << int(Qt::Key_S) << none << "cmdSysInfo";
    QTest::newRow("About: Alt+S") << Kind::About << "cmdOK" << int(Qt::Key_S)
                                  << int(Qt::AltModifier) << "cmdSysInfo";
    QTest::newRow("About: Ctrl+S")
        << Kind::About << "cmdOK" << int(Qt::Key_S) << int(Qt::ControlModifier) << "";
    QTest::newRow("About: B, no button's letter here")
        << Kind::About << "cmdOK" << int(Qt::Key_B) << none << "";
    QTest::newRow("About: Enter on System Info")
        << Kind::About << "cmdSysInfo" << int(Qt::Key_Return) << none << "cmdSysInfo";
}

void TestSideWindows::buttonKeys()
{
    QFETCH(Kind, kind);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    SideGame g(kind);
    QWidget *side = g.openActive();
    QVERIFY(side);
    // Every button in the window reports here, not just the expected one, so a click on a wrong
    // button or on two buttons shows up in the list.
    QStringList clicks;
    for (QAbstractButton *button : side->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, this,
                [&clicks, button] { clicks << button->objectName(); });
    auto *focused = side->findChild<QWidget *>(focus);
    QVERIFY(focused);
    focused->setFocus(Qt::TabFocusReason);
    // Focus can settle only in the active window, which is why the test uses openActive(). Without
    // this check a row could run with another control focused and prove nothing.
    QCOMPARE(QApplication::focusWidget(), focused);

    {
        // The game, disabled behind the window, heeds no key that the window leaves.
        const UnheededKeysQuiet quiet;
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    // The absence of a click can't be awaited, so the test lets 200 ms pass, time enough for a
    // delayed access key to show. With Ctrl+B on a swatch the list must still be empty then.
    if (pressed.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(clicks, QStringList());
    } else {
        // Pressed once; an access key with the short visible delay Alt's has.
        QTRY_COMPARE(clicks, QStringList({pressed}));
        // The comparison above succeeds at the first click; this further wait gives a second,
        // unwanted one time to arrive.
        QTest::qWait(150);
        QCOMPARE(clicks, QStringList({pressed}));
    }
}

QUINTARO_TEST_MAIN(TestSideWindows)
#include "tst_sidewindows.moc"
