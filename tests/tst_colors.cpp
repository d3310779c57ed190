// The color window: its layout, opening and closing, what each swatch and Default does to the
// board, and what lands in the colors file.

#include "testsupport.h"

#include "colors/frmcolor.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

namespace {

// Used as a text color no click would produce: it is no swatch of the palette below and differs
// from the white, black and red the tests expect. A control still showing it after a click was
// left alone.
constexpr Color Sentinel = 0x123456;

// The palette, row by row, as the player should find it.
const Color expectedPalette[48] = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
};

// Closed windows may linger until their deferred deletion, so hidden ones are not counted. The
// result is a separate list, which lets a caller delete the windows while walking it.
QList<frmColor *> openColorWindows()
{
    QList<frmColor *> found;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<frmColor *>(top); window && window->isVisible())
            found.append(window);
    return found;
}

// With no position given, the press and release land at the center of the widget, so they pass
// through its real mouse handling, unlike a call to its click() method.
void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The texts on the window background that the color window owns ("Rolls Left:" is not one).
QList<QObject *> windowTexts(frmQuintaro &w)
{
    return {w.lblTodayName, w.lblName, w.lblCount, w.lblGrandHi, w.lblTodayHi};
}

// The top-ten board's own text, its heading, the ten shown places and the two rules.
QList<QObject *> boardTexts(frmQuintaro &w)
{
    // The first entry is the frame itself, for its own foreColor. defaultAfterBlack takes it out
    // again, since Default does not recolor it.
    QList<QObject *> controls = {w.fraHighScores, w.lblCountFace, w.Line1, w.Line2};
    for (int place = 1; place <= 10; ++place)
        controls << w.lblNum[place] << w.lblHiScore[place] << w.lblHiName[place];
    return controls;
}

// Goes through the Qt property, as the lists mix control types that share no static type with a
// foreColor() method.
Color foreColor(const QObject *control)
{
    return control->property("foreColor").value<Color>();
}

// setProperty() returns true only for a declared property that accepted the value, so a wrong
// control or type fails here. QVERIFY leaves just this helper on failure; the calling test runs
// on, already marked as failed.
void setForeColor(const QList<QObject *> &controls, Color color)
{
    for (QObject *control : controls)
        QVERIFY(control->setProperty("foreColor", QVariant::fromValue(color)));
}

// The controls whose text color is not `expected`, to show which one went wrong.
QStringList notColored(const QList<QObject *> &controls, Color expected)
{
    // Callers compare the result with an empty list, so one check covers a whole group. A control
    // named X with color 0x80C0FF is reported as "X=80c0ff", since the value is printed in base
    // 16.
    QStringList wrong;
    for (const QObject *control : controls)
        if (foreColor(control) != expected)
            wrong << QStringLiteral("%1=%2")
                         .arg(control->objectName())
                         .arg(foreColor(control), 0, 16);
    return wrong;
}

// The game at start in a fresh folder, with its Options, Background Color item wired.
struct Board
{
    // The game is started in the initializer list, so the main window exists before
    // installColorWindow() gets it. That call has to come before open(), which relies on the menu
    // item being wired.
    Board()
        : w(game.start())
    {
        installColorWindow(w);
    }

    // Opens the window the way a player does, through the menu action. Null comes back for no
    // visible window and also for more than one, so a check for non-null proves that exactly one
    // is open.
    frmColor *open()
    {
        w.mnuOptionsBackground->trigger();
        const QList<frmColor *> windows = openColorWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // The search is by object name and goes through all levels of children; null means that no
    // radio button has that name.
    QRadioButton *option(frmColor *colors, const QString &name)
    {
        return colors->findChild<QRadioButton *>(name);
    }

    // Must stay declared before w: members are initialized in declaration order, and w is a
    // reference bound to what game.start() returns.
    GameFixture game;
    frmQuintaro &w;
};

} // namespace

class TestColors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its reserved name after each test function and after each data
    // row.
    void cleanup();

    void windowProperties();
    void layout_data();
    void layout();
    void palette();

    void openAndBack();
    void closedOtherwise_data();
    void closedOtherwise();
    void mainWindowNotClosedWhileOpen();
    void mainWindowLockedWhileOpen();

    void swatchOnTarget_data();
    void swatchOnTarget();
    void defaultAfterBlack_data();
    void defaultAfterBlack();
    void newEntryMark_data();
    void newEntryMark();
    void hiddenBoardRecolored();
    void failedWriteEachClick();

    void boardLooksAsItWasWhileOpen();
    void lockedDiceStillLookLocked();
};

// Several tests, palette() among them, also end with the window open when they pass. The window
// has no parent widget, so Qt's parent ownership does not remove it together with the main window.
void TestColors::cleanup()
{
    // A failed test may leave a color window open; it must not leak into the next one.
    for (frmColor *window : openColorWindows())
        delete window;
}

void TestColors::windowProperties()
{
    Board b;
    frmColor *colors = b.open();
    QVERIFY(colors);
    QCOMPARE(colors->objectName(), QStringLiteral("frmColor"));
    QCOMPARE(colors->windowTitle(), QStringLiteral("Change the board color"));
    QCOMPARE(colors->size(), twipsSize(3375, 5025));
    QVERIFY(colors->isWindow());
    QCOMPARE(colors->parentWidget(), nullptr);
    // Modal, so that on a desktop it stays above the disabled game whatever is clicked.
    QCOMPARE(colors->windowModality(), Qt::ApplicationModal);
    const Qt::WindowFlags flags = colors->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY2(!(flags & button), qPrintable(QString::number(button, 16)));

    QCOMPARE(colors->Label1->caption(),
             QStringLiteral("Customize the colors   of your game board."));
    QCOMPARE(colors->Label1->font(), layoutFont(QStringLiteral("Arial Black"), 12));
    QCOMPARE(colors->Label1->font().pixelSize(), 16);
    // The caption needs two lines in the label's width, and both fit its height.
    const QFontMetrics metrics(colors->Label1->font());
    const QRect wrapped = metrics.boundingRect(QRect(QPoint(), colors->Label1->size()),
                                               Qt::TextWordWrap, colors->Label1->caption());
    QVERIFY2(wrapped.height() > metrics.height() && wrapped.height() <= colors->Label1->height(),
             qPrintable(QString::number(wrapped.height())));
    QVERIFY(wrapped.width() <= colors->Label1->width());

    // One group of three, Background chosen.
    QVERIFY(colors->optBackground->isChecked());
    QVERIFY(!colors->optForm->isChecked());
    QVERIFY(!colors->optHighs->isChecked());
    for (QRadioButton *option : {colors->optForm, colors->optBackground, colors->optHighs})
        QCOMPARE(option->parentWidget(), colors);
}

void TestColors::layout_data()
{
    // Places are given in twips relative to the color window and converted to pixels by the same
    // helper for each row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label1") << "Label1" << twipsRect(240, 0, 2895, 735)
                            << "Customize the colors   of your game board.";
    QTest::newRow("Frame1") << "Frame1" << twipsRect(120, 720, 3135, 2535) << "";
    QTest::newRow("optForm") << "optForm" << twipsRect(120, 3240, 855, 495) << "Form";
    QTest::newRow("optBackground")
        << "optBackground" << twipsRect(120, 3600, 1215, 495) << "Background";
    QTest::newRow("optHighs") << "optHighs" << twipsRect(120, 3980, 1575, 495) << "High Scoreboard";
    QTest::newRow("cmdBoardDefault")
        << "cmdBoardDefault" << twipsRect(720, 4560, 1260, 345) << "Default";
    QTest::newRow("cmdBack") << "cmdBack" << twipsRect(2040, 4560, 1215, 345) << "&Back to Game";
}

void TestColors::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    Board b;
    frmColor *colors = b.open();
    QVERIFY(colors);
    // Only direct children count: geometry() is relative to the parent, so a control nested in
    // Frame1 could not be compared with a place given for the window.
    QWidget *control = colors->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    // Buttons keep their caption in Qt's "text" property, while the label and the frame have a
    // "caption" property instead.
    QCOMPARE(
        control->property(qobject_cast<QAbstractButton *>(control) ? "text" : "caption").toString(),
        caption);
}

void TestColors::palette()
{
    Board b;
    frmColor *colors = b.open();
    QVERIFY(colors);
    for (int i = 0; i < 48; ++i) {
        ctl::CommandButton *swatch = colors->cmdColor[i];
        // Indexes run along the rows, eight to a row. Swatch 12 is in row 1, column 4, so its
        // corner is at 120 + 4 * 360 = 1560 and 240 + 360 = 600 twips, and its color is 0x80FF80.
        const int row = i / 8, column = i % 8;
        QCOMPARE(swatch->objectName(), QStringLiteral("cmdColor(%1)").arg(i));
        QCOMPARE(swatch->index(), i);
        QCOMPARE(swatch->parentWidget(), colors->Frame1);
        // Rows are 360 twips apart but a swatch is 375 high, so each row reaches 15 twips into the
        // next one.
        QCOMPARE(swatch->geometry(), twipsRect(120 + 360 * column, 240 + 360 * row, 360, 375));
        QCOMPARE(swatch->backColor(), expectedPalette[i]);
        // The player sees the very color, not a shaded one.
        const QImage face = swatch->grab().toImage();
        // The center is taken from the image's own rectangle, which keeps it right on a scaled
        // screen, where the grabbed image has more pixels than the widget has units.
        QCOMPARE(fromQColor(face.pixelColor(face.rect().center())), expectedPalette[i]);
        QVERIFY(swatch->text().isEmpty());
    }
}

void TestColors::openAndBack()
{
    Board b;
    QVERIFY(b.w.isEnabled());
    frmColor *colors = b.open();
    QVERIFY(colors);
    QVERIFY(!b.w.isEnabled());
    QCOMPARE(&colors->mainWindow(), &b.w);

    // What the player changed in this window dies with it.
    click(b.option(colors, "optHighs"));
    QVERIFY(colors->optHighs->isChecked());
    colors->cmdColor[0]->setBackColor(0x123);
    // QPointer turns null by itself when the window is destroyed, whereas the plain pointer colors
    // would dangle. It must not be used again until open() gives it a new window.
    QPointer<frmColor> first = colors;
    click(colors->cmdBack);
    QVERIFY(b.w.isEnabled());
    // Straight after the click the window may be gone already or just hidden and waiting for
    // deletion; both are accepted. The next check runs the event loop until it is really
    // destroyed.
    QVERIFY(!first || !first->isVisible());
    QTRY_VERIFY(first.isNull());
    QVERIFY(openColorWindows().isEmpty());
    // Back to Game writes nothing.
    QCOMPARE(QDir(b.game.dir.path()).entryList(QDir::Files), QStringList());
    QVERIFY(b.game.dialogs.shown.isEmpty());

    // A second opening has to build a new window, with Background chosen and swatch 0 white again,
    // not bring back the one changed above.
    colors = b.open();
    QVERIFY(colors);
    QVERIFY(!b.w.isEnabled());
    QVERIFY(colors->optBackground->isChecked());
    QVERIFY(!colors->optHighs->isChecked());
    QCOMPARE(colors->cmdColor[0]->backColor(), 0xFFFFFF);
}

void TestColors::closedOtherwise_data()
{
    QTest::addColumn<bool>("byWindowSystem");
    QTest::newRow("window system's close (Alt+F4)") << true;
    QTest::newRow("close() of the widget") << false;
}

void TestColors::closedOtherwise()
{
    QFETCH(bool, byWindowSystem);
    Board b;
    QPointer<frmColor> colors = b.open();
    QVERIFY(colors);
    QVERIFY(!b.w.isEnabled());
    // Closing the QWindow goes through the native window's close request, while close() on the
    // widget starts in the widget itself. Both routes must unlock the game, as neither passes
    // through the Back to Game button.
    if (byWindowSystem)
        QVERIFY(colors->windowHandle()->close());
    else
        QVERIFY(colors->close());
    // The game is never left disabled with no window to return from.
    QVERIFY(b.w.isEnabled());
    QTRY_VERIFY(colors.isNull());
    // A non-null result shows that the menu item works again and that no earlier window is still
    // visible beside the new one.
    QVERIFY(b.open());
}

void TestColors::mainWindowNotClosedWhileOpen()
{
    Board b;
    QPointer<frmColor> colors = b.open();
    QVERIFY(colors);
    // The window system may still offer the disabled game its close box: the game stays.
    QVERIFY(!b.w.windowHandle()->close());
    QVERIFY(b.w.isVisible());
    QTest::mouseClick(colors->cmdBack, Qt::LeftButton);
    QVERIFY(b.w.isEnabled());
    QVERIFY(b.w.isVisible());
}

void TestColors::mainWindowLockedWhileOpen()
{
    Board b;
    b.w.activateWindow();
    // Shortcuts reach only the active window, so without this wait the key presses could be lost
    // for reasons that have nothing to do with the lock.
    QVERIFY(QTest::qWaitForWindowActive(&b.w));
    frmColor *colors = b.open();
    QVERIFY(colors);
    // Even with the keyboard at the main window, its shortcuts and buttons do nothing.
    b.w.activateWindow();
    // Runs the event loop briefly so that a change of activation can be delivered. The outcome is
    // not checked, because the keys must do nothing either way.
    QTest::qWait(10);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F1, Qt::NoModifier},     {Qt::Key_G, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier}, {Qt::Key_H, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier},
    };
    {
        // The extra braces end this object's life right after the key loop, so it does not cover
        // the checks that follow.
        const UnheededKeysQuiet quiet;
        for (const auto &[key, modifiers] : keys)
            QTest::keyClick(&b.w, key, modifiers);
    }
    click(b.w.cmdRoll);
    QVERIFY(b.game.dialogs.shown.isEmpty());
    QVERIFY(!b.w.fraHighScores->isHidden());
    QVERIFY(!b.w.lblSign->isHidden());
    QCOMPARE(openColorWindows().size(), 1);
    // A roll would have changed the count, so 3 shows that the click on cmdRoll had no effect.
    // QCOMPARE wants both sides of the same type, hence the cast.
    QCOMPARE(b.w.RollsLeft, int16_t(3));

    // Once back in the game the same key works.
    click(colors->cmdBack);
    b.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&b.w));
    // This is the counterpart to the checks above: Ctrl+S does hide the board in a running game,
    // so its earlier silence came from the lock and not from a missing shortcut.
    QTest::keyClick(&b.w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(b.w.fraHighScores->isHidden());
}

// The rows cover the three targets: Form paints window and board, Background the window alone,
// High Scoreboard the board alone. Sentinel in a text column means that those texts must stay
// untouched.
void TestColors::swatchOnTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("swatch");
    QTest::addColumn<Color>("windowBack");
    QTest::addColumn<Color>("boardBack");
    QTest::addColumn<Color>("windowText");
    QTest::addColumn<Color>("boardText");
    // The file holds window color and board color as decimal numbers, joined by a comma and ended
    // by CR LF. The starting pair 0x808000 and 0x80C0FF reads "8421376,8438015".
    QTest::addColumn<QByteArray>("file");

    const Color white = colors::White, black = colors::Black;
    QTest::newRow("Form, swatch 40 black")
        << "optForm" << 40 << 0 << 0 << white << white << QByteArray("0,0\r\n");
    // Swatch 41 is 0x000040, as dark as a color gets here without being black, and still takes
    // black text. White text belongs to pure black, as in the row above.
    QTest::newRow("Form, swatch 41 nearly black")
        << "optForm" << 41 << 0x40 << 0x40 << black << black << QByteArray("64,64\r\n");
    QTest::newRow("Background, swatch 40 black") << "optBackground" << 40 << 0 << 0x80C0FF << white
                                                 << Sentinel << QByteArray("0,8438015\r\n");
    QTest::newRow("Background, swatch 0 white")
        << "optBackground" << 0 << 0xFFFFFF << 0x80C0FF << black << Sentinel
        << QByteArray("16777215,8438015\r\n");
    QTest::newRow("High Scoreboard, swatch 40 black")
        << "optHighs" << 40 << 0x808000 << 0 << Sentinel << white << QByteArray("8421376,0\r\n");
    // Red is the lowest byte of a Color, so 0x0000FF is pure red and is written as 255.
    QTest::newRow("High Scoreboard, swatch 17 red")
        << "optHighs" << 17 << 0x808000 << 0xFF << Sentinel << black
        << QByteArray("8421376,255\r\n");
    // The last index guards the end of the swatch array: 0x400040 is 4194304 + 64 = 4194368.
    QTest::newRow("High Scoreboard, swatch 47 last")
        << "optHighs" << 47 << 0x808000 << 0x400040 << Sentinel << black
        << QByteArray("8421376,4194368\r\n");
}

void TestColors::swatchOnTarget()
{
    QFETCH(QString, target);
    QFETCH(int, swatch);
    QFETCH(Color, windowBack);
    QFETCH(Color, boardBack);
    QFETCH(Color, windowText);
    QFETCH(Color, boardText);
    QFETCH(QByteArray, file);

    Board b;
    frmQuintaro &w = b.w;
    // Colors no click would give, so that whatever is left alone shows.
    setForeColor(windowTexts(w), Sentinel);
    setForeColor(boardTexts(w), Sentinel);
    setForeColor({w.Label1, w.lblHiScore[11], w.lblHiName[11]}, Sentinel);

    frmColor *colors = b.open();
    QVERIFY(colors);
    QRadioButton *option = b.option(colors, target);
    click(option);
    QVERIFY(option->isChecked());
    click(colors->cmdColor[swatch]);

    QCOMPARE(w.backColor(), windowBack);
    QCOMPARE(w.fraHighScores->backColor(), boardBack);
    QCOMPARE(notColored(windowTexts(w), windowText), QStringList());
    QCOMPARE(notColored(boardTexts(w), boardText), QStringList());
    // "Rolls Left:" and the hidden eleventh place are never the color window's.
    QCOMPARE(notColored({w.Label1, w.lblHiScore[11], w.lblHiName[11]}, Sentinel), QStringList());
    // The window's own two values must follow the board, including the one the click did not
    // change: with Background chosen, FrameColorValue still has to be 0x80C0FF.
    QCOMPARE(colors->FormColorValue, windowBack);
    QCOMPARE(colors->FrameColorValue, boardBack);
    QCOMPARE(b.game.readFile("Colors.txt"), file);
    QVERIFY(b.game.dialogs.shown.isEmpty());

    // The window stays, with its target, and the game stays locked.
    QCOMPARE(openColorWindows(), QList<frmColor *>({colors}));
    QVERIFY(option->isChecked());
    QVERIFY(!w.isEnabled());
}

// The column holds the color of the frame's own text at the end. Form and High Scoreboard paint
// the board black and so turn it white; Background does not touch the board, so the mark set
// beforehand remains.
void TestColors::defaultAfterBlack_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Color>("boardOwnText");
    QTest::newRow("Form") << "optForm" << colors::White;
    QTest::newRow("Background") << "optBackground" << Sentinel;
    QTest::newRow("High Scoreboard") << "optHighs" << colors::White;
}

void TestColors::defaultAfterBlack()
{
    QFETCH(QString, target);
    QFETCH(Color, boardOwnText);
    Board b;
    frmQuintaro &w = b.w;
    w.fraHighScores->setForeColor(Sentinel);
    w.Label1->setForeColor(Sentinel);
    frmColor *colors = b.open();
    QVERIFY(colors);
    QRadioButton *option = b.option(colors, target);
    click(option);
    // Swatch 40 is the black one and turns the texts of its target white, so Default has something
    // to set back to black.
    click(colors->cmdColor[40]);
    click(colors->cmdBoardDefault);

    QCOMPARE(w.backColor(), 0x808000);
    QCOMPARE(w.fraHighScores->backColor(), 0x80C0FF);
    QList<QObject *> blackened = windowTexts(w) + boardTexts(w);
    // The frame's own text is the one exception among these controls and is checked by itself
    // below.
    blackened.removeOne(w.fraHighScores);
    QCOMPARE(notColored(blackened, colors::Black), QStringList());
    // Default leaves the board's own text as the black swatch left it.
    QCOMPARE(w.fraHighScores->foreColor(), boardOwnText);
    QCOMPARE(w.Label1->foreColor(), Sentinel);
    // Default saves too: the file must hold the default pair and no longer what the black swatch
    // wrote a click earlier.
    QCOMPARE(b.game.readFile("Colors.txt"), QByteArray("8421376,8438015\r\n"));
    QCOMPARE(colors->FormColorValue, 0x808000);
    QCOMPARE(colors->FrameColorValue, 0x80C0FF);

    QCOMPARE(openColorWindows(), QList<frmColor *>({colors}));
    QVERIFY(option->isChecked());
    QVERIFY(!w.isEnabled());
    QVERIFY(b.game.dialogs.shown.isEmpty());
}

// Whether the red mark survives depends on whether the click recolors the board's texts. Default
// does so even with Background chosen, which is why its row uses that target.
void TestColors::newEntryMark_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<bool>("markKept");
    QTest::newRow("Form swatch") << "optForm" << false << false;
    QTest::newRow("High Scoreboard swatch") << "optHighs" << false << false;
    QTest::newRow("Background swatch") << "optBackground" << false << true;
    QTest::newRow("Default") << "optBackground" << true << false;
}

void TestColors::newEntryMark()
{
    QFETCH(QString, target);
    QFETCH(bool, useDefault);
    QFETCH(bool, markKept);
    Board b;
    frmQuintaro &w = b.w;
    // The mark a game end leaves on the place it filled.
    const QList<QObject *> marked = {w.lblNum[3], w.lblHiScore[3], w.lblHiName[3]};
    setForeColor(marked, colors::Red);

    frmColor *colors = b.open();
    QVERIFY(colors);
    click(b.option(colors, target));
    // Swatch 12 is a light green, not black, so a click that reaches the board turns its texts
    // black and wipes out the red.
    click(useDefault ? colors->cmdBoardDefault : colors->cmdColor[12]);
    QCOMPARE(notColored(marked, markKept ? colors::Red : colors::Black), QStringList());
}

void TestColors::hiddenBoardRecolored()
{
    Board b;
    frmQuintaro &w = b.w;
    // This menu item hides the high score board. Colors must still be applied to it while hidden,
    // and applying them must not make it visible.
    w.mnuOptionsSimple->trigger();
    QVERIFY(w.fraHighScores->isHidden());
    frmColor *colors = b.open();
    QVERIFY(colors);
    click(colors->optForm);
    click(colors->cmdColor[40]);
    QVERIFY(w.fraHighScores->isHidden());
    QCOMPARE(w.fraHighScores->backColor(), 0);
    QCOMPARE(notColored(boardTexts(w), colors::White), QStringList());
    QCOMPARE(b.game.readFile("Colors.txt"), QByteArray("0,0\r\n"));

    click(colors->cmdBack);
    w.mnuOptionsFullScreen->trigger();
    QVERIFY(!w.fraHighScores->isHidden());
    // The black chosen while the board was hidden has to be there when it is shown again.
    QCOMPARE(w.fraHighScores->backColor(), 0);
}

void TestColors::failedWriteEachClick()
{
    Board b;
    frmQuintaro &w = b.w;
    // A folder where the file should be: every write fails.
    QVERIFY(QDir(b.game.dir.path()).mkpath("colors.txt/inside"));
    frmColor *colors = b.open();
    QVERIFY(colors);
    click(colors->optForm);

    const struct
    {
        QWidget *button;
        Color windowBack;
    } clicks[] = {
        {colors->cmdColor[40], 0},
        {colors->cmdColor[26], 0x0040C0},
        {colors->cmdBoardDefault, 0x808000},
    };
    for (int n = 0; n < int(std::size(clicks)); ++n) {
        b.game.dialogs.shown.clear();
        click(clicks[n].button);
        checkOnlyFileErrorReport(b.game.dialogs);
        // The board keeps the new colors; the window stays, with its target.
        QCOMPARE(w.backColor(), clicks[n].windowBack);
        QCOMPARE(openColorWindows(), QList<frmColor *>({colors}));
        QVERIFY(colors->optForm->isChecked());
        QVERIFY(QFileInfo(b.game.path("colors.txt")).isDir());
    }
    QCOMPARE(w.lblName->foreColor(), colors::Black);

    // Once the way is clear the next click writes.
    QVERIFY(QDir(b.game.path("colors.txt")).removeRecursively());
    b.game.dialogs.shown.clear();
    click(colors->cmdColor[0]);
    QVERIFY(b.game.dialogs.shown.isEmpty());
    QCOMPARE(b.game.readFile("Colors.txt"), QByteArray("16777215,16777215\r\n"));
}

// A disabled window only stops taking input: the board being recolored must not look locked.
void TestColors::boardLooksAsItWasWhileOpen()
{
    Board b;
    frmQuintaro &w = b.w;
    b.game.writeFile("hiscores.txt", topTenBytes({{250, "Jorin Talvek"}, {180, "Mara"}}));
    w.LoadBoard();
    w.lblName->setCaption(QStringLiteral("Tester"));
    // Dice on their faces, one of them held, a score entered, categories marked and their
    // cells open, Roll Dice ready, and two places on the top-ten board.
    roll(b.game, {6, 6, 6, 2, 3});
    score(b.game, 5);
    roll(b.game, {1, 2, 3, 4, 6});
    hold(b.game, 4);
    QVERIFY(w.cmdRoll->isEnabled());
    QVERIFY(w.lblScore[0]->isEnabled());
    const QImage before = w.centralWidget()->grab().toImage();

    frmColor *colors = b.open();
    QVERIFY(colors);
    QVERIFY(!w.isEnabled());
    QCOMPARE(w.centralWidget()->grab().toImage(), before);
    click(colors->cmdBack);
    QCOMPARE(w.centralWidget()->grab().toImage(), before);
}

// Dice and Roll Dice that a game end disabled look so, also while the color window is open.
void TestColors::lockedDiceStillLookLocked()
{
    Board b;
    frmQuintaro &w = b.w;
    w.lblName->setCaption(QStringLiteral("Tester"));
    for (int row = 0; row < rules::row::Chance; ++row) {
        roll(b.game, {1, 2, 3, 4, 5});
        score(b.game, row);
    }
    roll(b.game, {1, 2, 3, 4, 5});
    const QImage free = w.cmdDie[0]->grab().toImage();
    const QImage ready = w.cmdRoll->grab().toImage();
    score(b.game, rules::row::Chance);
    QVERIFY(!w.cmdDie[0]->isEnabled());
    QVERIFY(!w.cmdRoll->isEnabled());
    // The die keeps its face, faded.
    const QImage locked = w.cmdDie[0]->grab().toImage();
    const QImage lockedRoll = w.cmdRoll->grab().toImage();
    QVERIFY(locked != free);
    QVERIFY(lockedRoll != ready);
    const QImage column = w.fraHighlighter->grab().toImage();

    frmColor *colors = b.open();
    QVERIFY(colors);
    QCOMPARE(w.cmdDie[0]->grab().toImage(), locked);
    QCOMPARE(w.cmdRoll->grab().toImage(), lockedRoll);
    QCOMPARE(w.fraHighlighter->grab().toImage(), column);
}

QUINTARO_TEST_MAIN(TestColors)
#include "tst_colors.moc"
