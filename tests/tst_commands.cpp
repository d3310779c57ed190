// The commands that leave the dice and the score sheet alone: category help, Clear High Scores,
// the two display modes, the player's name and Exit; and the real message and input boxes.

#include "testsupport.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using State = QMap<QString, QString>;

// Everything on the window a command could change by mistake: each named control's properties,
// every menu item, the game's variables and both files.
State snapshot(const GameFixture &game)
{
    const frmQuintaro &w = *game.window;
    State s;
    // The search goes down through nested frames, so controls inside them count too. The key is
    // built from the object name, which is why nameless widgets and the ones Qt names "qt_..." for
    // its own use are passed over.
    for (const QWidget *control : w.findChildren<QWidget *>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // property() gives an invalid value for a name the control does not have, so one loop
        // serves labels, frames and buttons alike, and a control gets entries only for what it
        // really has.
        for (const char *property : {"caption", "foreColor", "backColor"}) {
            const QVariant value = control->property(property);
            if (value.isValid())
                s[name + '.' + property] = value.toString();
        }
        const QVariant picture = control->property("picture");
        // The cache key identifies the pixmap, not its pixels: it stays the same while the control
        // keeps its picture and differs once another pixmap is set.
        if (picture.isValid())
            s[name + ".picture"] = QString::number(picture.value<QPixmap>().cacheKey());
        s[name + ".enabled"] = QString::number(control->isEnabled());
        // isHidden() tells whether this very control was hidden, unlike isVisible(), which also
        // depends on its parents. Hiding a frame therefore changes the frame's entry and not one
        // for every label in it.
        s[name + ".hidden"] = QString::number(control->isHidden());
    }
    for (const QAction *action : w.findChildren<QAction *>()) {
        if (!action->objectName().isEmpty())
            s[action->objectName() + ".enabled"] = QString::number(action->isEnabled());
    }
    s["window.backColor"] = QString::number(w.backColor());
    const auto number = [&s](const QString &name, int value) {
        s[name] = QString::number(value);
    };
    number("RollsLeft", w.RollsLeft);
    for (int i = 0; i < 5; ++i) {
        number(QStringLiteral("RollFlag(%1)").arg(i), w.RollFlag[i]);
        number(QStringLiteral("DieValue(%1)").arg(i), w.DieValue[i]);
    }
    for (int face = 1; face <= 6; ++face)
        number(QStringLiteral("FaceCount(%1)").arg(face), w.FaceCount[face]);
    number("ScoredCount", w.ScoredCount);
    number("LastScored", w.LastScored);
    number("LastClicked", w.LastClicked);
    number("CategoryScore", w.CategoryScore);
    number("GrandTotal", w.GrandTotal);
    // Place 11 lies below the ten shown and holds the entry last pushed off the board, so it is
    // recorded as well.
    for (int place = 1; place <= 11; ++place) {
        number(QStringLiteral("HiScore(%1)").arg(place), w.HiScore[place]);
        s[QStringLiteral("HiName(%1)").arg(place)] = w.HiName[place];
    }
    // Percent-encoding keeps line ends readable in a failure message, CR LF showing as %0D%0A, and
    // leaves plain ASCII, so fromLatin1 loses nothing.
    s["file.hiscores"] = QString::fromLatin1(game.readFile("hiscores.txt").toPercentEncoding());
    s["file.colors"] = QString::fromLatin1(game.readFile("colors.txt").toPercentEncoding());
    return s;
}

// The entries of `after` that differ from `before`, for a readable failure.
QStringList changes(const State &before, const State &after)
{
    // This only words the failure; the tests decide by comparing the whole maps with ==. An entry
    // that is new in `after` appears with nothing to the left of the arrow.
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            changed << it.key() + ": " + before.value(it.key()) + " -> " + it.value();
    }
    return changed;
}

// Leaves out the entries of the ten shown top-ten places that a clear empties.
State withoutClearedPlaces(State s)
{
    // What stays in the map is still compared: the colors, the enabled and hidden flags, the rank
    // labels and place 11. The score file goes as a whole, because its first ten records change;
    // the tests check its bytes themselves.
    for (int place = 1; place <= 10; ++place) {
        s.remove(QStringLiteral("lblHiScore(%1).caption").arg(place));
        s.remove(QStringLiteral("lblHiName(%1).caption").arg(place));
        s.remove(QStringLiteral("HiScore(%1)").arg(place));
        s.remove(QStringLiteral("HiName(%1)").arg(place));
    }
    s.remove("file.hiscores");
    return s;
}

// Ten places from 95 down to 50, so that a game of 100 takes the first and pushes 50 off.
const QList<QPair<int, QString>> fullBoard = {
    {95, "Ann"}, {90, "Bo"},  {85, "Cy"},  {80, "Di"},  {75, "Ed"},
    {70, "Flo"}, {65, "Gus"}, {60, "Hal"}, {55, "Ida"}, {50, "Jo"},
};

const QByteArray defaultColors = "8421376,8438015\r\n";

// Bytes no write of the game would produce, to tell whether a file was rewritten.
const QByteArray untouched = "untouched\r\n";

// Scores categories `from` to `to` in order, one roll of 1-2-3-4-5 each. A whole game so played
// makes 100: 15 in the upper section, both straights and 15 for Chance.
void playTurns(GameFixture &game, int from, int to)
{
    // Both ends count, so 0 to 12 plays all thirteen categories. With this roll the sum is 15 + 30
    // + 40 + 15 = 100, the other rows giving 0, and the order of the rows does not matter. That is
    // why tests can split a game at any row and still expect 100.
    for (int row = from; row <= to; ++row) {
        roll(game, {1, 2, 3, 4, 5});
        score(game, row);
    }
}

// A window over a full top-ten board and the default colors, with a player named.
frmQuintaro &startNamed(GameFixture &game, const QString &name = QStringLiteral("Tester"))
{
    // Both files must be in place before named() brings up the window, or the board would not
    // start with these ten entries.
    game.writeFile("hiscores.txt", topTenBytes(fullBoard));
    game.writeFile("colors.txt", defaultColors);
    return named(game, name);
}

void press(frmQuintaro &w, QKeyCombination key)
{
    // The key goes to the window itself, so the menu's shortcuts are exercised rather than the
    // actions called directly. A bare key such as F1 converts to a combination with no modifiers.
    QTest::keyClick(&w, key.key(), key.keyboardModifiers());
}

bool simpleMode(const frmQuintaro &w)
{
    // Not the plain opposite of fullMode(): a window that switched the frame but not the picture,
    // or the board but not the menu items, satisfies neither, so a half-done switch fails
    // whichever is asked.
    return w.fraHighScores->isHidden() && w.Image1->isHidden() && !w.mnuOptionsSimple->isEnabled()
        && w.mnuOptionsFullScreen->isEnabled();
}

bool fullMode(const frmQuintaro &w)
{
    // isVisible() needs every parent to be on screen too, so this holds only while the window
    // itself is shown.
    return w.fraHighScores->isVisible() && w.Image1->isVisible() && w.mnuOptionsSimple->isEnabled()
        && !w.mnuOptionsFullScreen->isEnabled();
}

// Runs `handle` on the next modal box once it is on screen, from inside the box's own event
// loop, and closes the box afterwards if `handle` left it open, so a failure cannot hang.
void onNextModal(std::function<void(QWidget *)> handle)
{
    // On the heap, since the box opens only after this function has returned. It must be called
    // before the blocking call that opens the box, because nothing after that call runs until the
    // box is closed.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        // The guarded pointer turns null if `handle` brings about the box's destruction, which
        // makes the check after it possible.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before `handle` runs: the handler clicks and types, and a further tick during
        // that work would run it a second time. The timer is inside its own signal here, hence
        // deleteLater() and not delete.
        poll->stop();
        poll->deleteLater();
        handle(modal);
        if (modal && modal->isVisible())
            modal->close();
    });
    // Every 5 ms it looks again, until a modal widget is both active and visible.
    poll->start(5);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for its namesake. The command tests work through a GameFixture, whose `dialogs` takes
// queued answers and records the boxes shown; the two qt... tests open real boxes through
// QtDialogs and drive them with onNextModal().
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void categoryHelp_data();
    void categoryHelp();
    void helpChangesNothing_data();
    void helpChangesNothing();

    void clearHighScores_data();
    void clearHighScores();
    void clearBeforeAnyEntryWasPushedOff();
    void clearWhileHiddenInTheMiddleOfAGame();
    void clearWithAFailingWrite();

    void displayModesAlternate();
    void hiddenBoardKeptUpToDate();

    void changePlayerName_data();
    void changePlayerName();
    void nameChangedMidGameRecordedAtItsEnd();

    void qtMessageBox_data();
    void qtMessageBox();
    void qtInputBox_data();
    void qtInputBox();

    // Last: it runs the application's event loop to its end.
    void exitEndsAtOnceWritingNothing();
};

void TestCommands::categoryHelp_data()
{
    // Found by the caption the player sees, so a label wired to the wrong row shows up.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");

    const QString allDice = "(POINTS = Value of ALL dice.)";
    const char *const faces[] = {"Ones", "Twos", "Threes", "Fours", "Fives", "Sixes"};
    const char *const faceWords[] = {"one", "two", "three", "four", "five", "six"};
    for (int i = 0; i < 6; ++i) {
        // For i = 0 this gives the caption "  Ones", the title "Ones Help" and the last line "that
        // display a one."
        const QString face = QLatin1String(faces[i]);
        QTest::newRow(faces[i])
            << "  " + face << face + " Help"
            << QStringList {"The '" + face + "' score is a total of all dice",
                            QStringLiteral("that display a %1.").arg(QLatin1String(faceWords[i]))};
    }
    QTest::newRow("3 of a kind") << "  3 of a kind"
                                 << "Three of a Kind Help"
                                 << QStringList {"For THREE OF A KIND, you must have at least",
                                                 "three of the same die faces.", "", allDice};
    QTest::newRow("4 of a kind") << "  4 of a kind"
                                 << "Four of a Kind Help"
                                 << QStringList {"For FOUR OF A KIND, you must have at least",
                                                 "four of the same die faces.", "", allDice};
    QTest::newRow("Full House: five lines, the fourth empty")
        << "  Full House"
        << "Full House Help"
        << QStringList {"For a FULL HOUSE, three dice must show",
                        "one value, while the other two dice show", "another value.", "",
                        "(POINTS = 25)"};
    QTest::newRow("Sm. Straight") << "  Sm. Straight"
                                  << "Small Straight Help"
                                  << QStringList {"A SMALL STRAIGHT is a sequence of 4",
                                                  "consecutive die faces.", "", "(POINTS = 30)"};
    QTest::newRow("Lg. Straight") << "  Lg. Straight"
                                  << "Large Straight Help"
                                  << QStringList {"A LARGE STRAIGHT is a sequence of 5",
                                                  "consecutive die faces.", "", "(POINTS = 40)"};
    QTest::newRow("Quintaro") << "  Quintaro"
                              << "Quintaro Help"
                              << QStringList {"A QUINTARO is when all 5 of the dice show",
                                              "the same value.", "", "(POINTS = 50)"};
    QTest::newRow("Chance: two blanks after roll.")
        << "  Chance"
        << "Chance Help"
        << QStringList {"CHANCE is the catch-all roll.  You can", "roll anything.", "", allDice};

    // The total rows share the handler and show nothing.
    for (const char *total : {"  Subtotal (Over 63)", "  Bonus (+35)", "  Total Top",
                              "  Total Bottom", "  Grand Total"})
        QTest::newRow(total) << QString::fromLatin1(total) << QString() << QStringList();
}

void TestCommands::categoryHelp()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);

    GameFixture game;
    frmQuintaro &w = game.start();
    // Every label with the caption is collected and clicked. For a category the single box
    // expected below then also proves that no second label carries the same caption and answers
    // too.
    QList<ctl::Label *> labels;
    for (ctl::Label *label : w.lblCat) {
        if (label->caption() == caption)
            labels << label;
    }
    // "  Total Top" stands twice, rows 15 and 17.
    QVERIFY(!labels.isEmpty());
    for (ctl::Label *label : labels)
        QTest::mouseClick(label, Qt::LeftButton);

    // An empty title marks the total rows, where no click may open a box.
    if (title.isEmpty()) {
        QVERIFY(game.dialogs.shown.isEmpty());
        return;
    }
    QCOMPARE(game.dialogs.shown.size(), 1);
    const ShownBox box = game.dialogs.shown.first();
    QCOMPARE(box.kind, ShownBox::Message);
    QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
    QCOMPARE(box.title, title);
    // Splitting at lone CRs also catches a CR LF pair or a CR at either end.
    QVERIFY(!box.prompt.contains(u'\n'));
    // For Full House the split must give exactly five entries with the fourth empty; a missing or
    // doubled CR changes the count and fails.
    QCOMPARE(box.prompt.split(u'\r'), lines);
}

void TestCommands::helpChangesNothing_data()
{
    // `phase` picks the set-up the test plays, `label` is the row clicked, and `labelColor` is
    // what that label must show beforehand, so a row cannot pass in the wrong state.
    QTest::addColumn<QString>("phase");
    QTest::addColumn<int>("label");
    QTest::addColumn<Color>("labelColor");

    QTest::newRow("before the first roll") << "start" << 0 << colors::Black;
    QTest::newRow("red, mid-turn with a die held") << "held" << 8 << colors::Red;
    QTest::newRow("red after a score, Undo on") << "scored" << 8 << colors::Red;
    QTest::newRow("green, used") << "used" << 8 << colors::Green;
    QTest::newRow("after the game's end") << "ended" << 12 << colors::Green;
}

void TestCommands::helpChangesNothing()
{
    QFETCH(QString, phase);
    QFETCH(int, label);
    QFETCH(Color, labelColor);

    GameFixture game;
    frmQuintaro &w = startNamed(game);
    // "start" matches none of these branches and leaves the window as it came up.
    if (phase == "held") {
        roll(game, {3, 3, 3, 5, 5});
        hold(game, 0);
    } else if (phase == "scored") {
        roll(game, {3, 3, 3, 5, 5});
        // The score goes to row 2, so label 8 is still unused and stays red while Undo is on.
        score(game, 2);
        QVERIFY(w.mnuFileUndo->isEnabled());
    } else if (phase == "used") {
        roll(game, {3, 3, 3, 5, 5});
        score(game, 8);
        // A fresh roll after scoring row 8, so the label is looked at in a later turn, when it is
        // green for being used.
        roll(game, {6, 6, 1, 2, 4});
    } else if (phase == "ended") {
        playTurns(game, 0, 12);
    }
    QCOMPARE(w.lblCat[label]->foreColor(), labelColor);

    const State before = snapshot(game);
    // Drops whatever the set-up had shown, so the count of 1 below is the help box alone.
    game.dialogs.shown.clear();
    QTest::mouseClick(w.lblCat[label], Qt::LeftButton);
    QCOMPARE(game.dialogs.shown.size(), 1);
    // Only the title is compared here, to show that the right row answered; the wording is covered
    // by categoryHelp().
    QCOMPARE(game.dialogs.shown.first().title, rules::categoryHelp(int16_t(label)).title);
    const State after = snapshot(game);
    QVERIFY2(before == after, qPrintable(changes(before, after).join("; ")));
}

void TestCommands::clearHighScores_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(Dialogs::Yes);
    QTest::newRow("no") << int(Dialogs::No);
}

void TestCommands::clearHighScores()
{
    QFETCH(int, answer);

    // A game of 100 takes place 1 with the new-entry mark and pushes "Jo" to place 11.
    GameFixture game;
    frmQuintaro &w = startNamed(game);
    playTurns(game, 0, 12);
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Tester"));
    QCOMPARE(w.lblNum[1]->foreColor(), colors::Red);
    QCOMPARE(w.HiName[11], QStringLiteral("Jo"));

    // Written before the snapshot, so both snapshots start from these bytes: after "no" they must
    // still be there, and after "yes" the exact new contents are compared at the end.
    game.writeFile("hiscores.txt", untouched);
    game.dialogs.shown.clear();
    const State before = snapshot(game);
    // Queued before the key press, because the box is asked and answered while press() is still
    // running.
    game.dialogs.answers.enqueue(answer);
    press(w, Qt::CTRL | Qt::Key_H);

    checkOnlyBox(game.dialogs, {ShownBox::Message, "Are you sure you want to clear the scores?",
                                "Clear Scores", Dialogs::Buttons::YesNo, {}});

    const State after = snapshot(game);
    // "No" must leave everything as it was. The snapshot already covers the file, and the second
    // check names it plainly if it was rewritten.
    if (answer == Dialogs::No) {
        QVERIFY2(before == after, qPrintable(changes(before, after).join("; ")));
        QCOMPARE(game.readFile("hiscores.txt"), untouched);
        return;
    }
    // Only the ten shown places change: not place 11, a rank, a color, the game or today's best.
    QVERIFY2(withoutClearedPlaces(before) == withoutClearedPlaces(after),
             qPrintable(changes(before, after).join("; ")));
    for (int place = 1; place <= 10; ++place) {
        // A cleared place shows an empty caption although its score variable is 0. The "0" appears
        // only once the file has been read again, as clearBeforeAnyEntryWasPushedOff() shows.
        QCOMPARE(w.lblHiScore[place]->caption(), QString());
        QCOMPARE(w.lblHiName[place]->caption(), QString());
        QCOMPARE(w.HiScore[place], int16_t(0));
        QCOMPARE(w.HiName[place], QString());
    }
    // The rank text and the red mark of the last new entry stay, though the entry they belonged to
    // is gone.
    QCOMPARE(w.lblNum[1]->caption(), QStringLiteral("1st"));
    QCOMPARE(w.lblNum[1]->foreColor(), colors::Red);
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("100"));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Tester"));
    // The file has eleven records, not ten: the cleared places come first, then place 11, which
    // still holds the 50 that the game of 100 pushed off.
    QCOMPARE(game.readFile("hiscores.txt"),
             QByteArray("0,\"\"\r\n").repeated(10) + QByteArray("50,\"Jo\"\r\n"));
}

void TestCommands::clearBeforeAnyEntryWasPushedOff()
{
    GameFixture game;
    frmQuintaro &w = startNamed(game);
    // No answer is queued, so this relies on the fixture's reply to an unanswered question being
    // one that lets the clear go ahead.
    w.mnuClearScores->trigger();
    // Place 11 is still empty, so all eleven records are.
    QCOMPARE(game.readFile("hiscores.txt"), topTenBytes({}));

    // A second clear asks again and writes again.
    game.writeFile("hiscores.txt", untouched);
    w.mnuClearScores->trigger();
    // One question for each clear. The count covers the whole test so far, so starting the window
    // must not have recorded a box.
    QCOMPARE(game.dialogs.shown.size(), 2);
    QCOMPARE(game.readFile("hiscores.txt"), topTenBytes({}));

    // Read back, the cleared places show 0 and no name: at New Game and at the next start.
    w.mnuFileNewGame->trigger();
    // The captions change from empty to "0" because the records are now read from the file, where
    // a cleared place is 0 with an empty name.
    for (int place = 1; place <= 10; ++place) {
        QCOMPARE(w.lblHiScore[place]->caption(), QStringLiteral("0"));
        QCOMPARE(w.lblHiName[place]->caption(), QString());
    }
    // A second start over the same folder: what it shows can come only from the files. `w` is not
    // used after this point.
    frmQuintaro &restarted = game.start();
    for (int place = 1; place <= 10; ++place) {
        QCOMPARE(restarted.lblHiScore[place]->caption(), QStringLiteral("0"));
        QCOMPARE(restarted.lblHiName[place]->caption(), QString());
    }
    QCOMPARE(restarted.lblName->caption(), QString());
}

// The write is the clear's last step: when it fails the report shows once and the board stays
// cleared.
void TestCommands::clearWithAFailingWrite()
{
    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(fullBoard));
    frmQuintaro &w = startNamed(game);
    // Makes sure the board was filled from the file before the file is taken away; otherwise the
    // empty captions below would prove nothing.
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Ann"));
    // A folder in the file's place, as the file went while the game ran.
    QVERIFY(QFile::remove(game.path("hiscores.txt")));
    // A folder cannot be opened as a file for writing, and with something inside it a plain remove
    // does not clear it out of the way either, so the write is bound to fail.
    QVERIFY(QDir(game.dir.path()).mkpath("hiscores.txt/inside"));

    w.mnuClearScores->trigger();
    // Checked first, because first() on an empty list is not allowed.
    QVERIFY(!game.dialogs.shown.isEmpty());
    QCOMPARE(game.dialogs.shown.first().title, QStringLiteral("Clear Scores"));
    // The question comes off the record, so what remains must be the one error report.
    game.dialogs.shown.removeFirst();
    checkOnlyFileErrorReport(game.dialogs);
    for (int place = 1; place <= 10; ++place) {
        QCOMPARE(w.lblHiScore[place]->caption(), QString());
        QCOMPARE(w.lblHiName[place]->caption(), QString());
        QCOMPARE(w.HiScore[place], int16_t(0));
    }
    // The failed write must not have replaced or emptied the folder standing in the file's place.
    QVERIFY(QFileInfo(game.path("hiscores.txt/inside")).isDir());
}

void TestCommands::clearWhileHiddenInTheMiddleOfAGame()
{
    GameFixture game;
    frmQuintaro &w = startNamed(game);
    press(w, Qt::CTRL | Qt::Key_S);
    QVERIFY(simpleMode(w));
    // Six turns are scored and the seventh is left open with one die held, so the snapshots also
    // cover rolls left, die values and roll flags in mid-turn.
    playTurns(game, 0, 5);
    roll(game, {1, 2, 3, 4, 5});
    hold(game, 2);

    const State before = snapshot(game);
    w.mnuClearScores->trigger();
    const State after = snapshot(game);
    QVERIFY2(withoutClearedPlaces(before) == withoutClearedPlaces(after),
             qPrintable(changes(before, after).join("; ")));
    // Bringing the board back must show the cleared places, not the captions from before it was
    // hidden.
    press(w, Qt::CTRL | Qt::Key_F);
    QVERIFY(fullMode(w));
    for (int place = 1; place <= 10; ++place) {
        QVERIFY(w.lblHiScore[place]->isVisible());
        QCOMPARE(w.lblHiScore[place]->caption(), QString());
    }

    // The game goes on and its end takes the first place; the empty places move down a row.
    score(game, 6);
    playTurns(game, 7, 12);
    QCOMPARE(w.lblHiScore[1]->caption(), QStringLiteral("100"));
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Tester"));
    for (int place = 2; place <= 10; ++place) {
        QCOMPARE(w.lblHiScore[place]->caption(), QString());
        QCOMPARE(w.lblHiName[place]->caption(), QString());
    }
    // Eleven records again: the new entry takes the first, and the ten empty places move down one,
    // the tenth into place 11.
    QCOMPARE(game.readFile("hiscores.txt"),
             QByteArray("100,\"Tester\"\r\n") + QByteArray("0,\"\"\r\n").repeated(10));
}

void TestCommands::displayModesAlternate()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    QVERIFY(fullMode(w));
    // The second round starts from a window that has already been switched both ways, so a switch
    // that works only once fails.
    for (int round = 0; round < 2; ++round) {
        press(w, Qt::CTRL | Qt::Key_S);
        QVERIFY(simpleMode(w));
        // Today's best, the name, the dice and the sheet sit outside the board.
        for (QWidget *shown :
             std::initializer_list<QWidget *> {w.lblGrandHi, w.lblTodayHi, w.lblTodayName,
                                               w.lblName, w.cmdRoll, w.Picture1, w.lblSign})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        press(w, Qt::CTRL | Qt::Key_F);
        QVERIFY(fullMode(w));
    }

    // New Game leaves the mode alone.
    press(w, Qt::CTRL | Qt::Key_S);
    press(w, Qt::Key_F1);
    // Shows that F1 took effect before the mode is looked at; a key that did nothing would leave
    // the mode alone as well.
    QCOMPARE(w.lblCount->caption(), QStringLiteral("2"));
    QVERIFY(simpleMode(w));
}

void TestCommands::hiddenBoardKeptUpToDate()
{
    GameFixture game;
    frmQuintaro &w = startNamed(game);
    // Hidden before the first roll, so the whole game and its new entry happen while the board is
    // out of sight.
    w.mnuOptionsSimple->trigger();
    playTurns(game, 0, 12);
    QVERIFY(simpleMode(w));
    // The first record is 14 bytes long: 4 for the score and comma, 8 for the quoted name, 2 for
    // CR LF.
    QCOMPARE(game.readFile("hiscores.txt").left(14), QByteArray("100,\"Tester\"\r\n"));

    // Shown again before any roll, the new entry still bears its mark.
    w.mnuOptionsFullScreen->trigger();
    QVERIFY(fullMode(w));
    QCOMPARE(w.lblHiScore[1]->caption(), QStringLiteral("100"));
    QCOMPARE(w.lblHiScore[2]->caption(), QStringLiteral("95"));
    for (ctl::Label *marked : {w.lblNum[1], w.lblHiScore[1], w.lblHiName[1]})
        QCOMPARE(marked->foreColor(), colors::Red);
    // Only the new entry is marked; the old first place, now second, is black.
    QCOMPARE(w.lblNum[2]->foreColor(), colors::Black);
}

void TestCommands::changePlayerName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    // An empty answer stands for Cancel, since the real input box returns empty text for it, as
    // qtInputBox() shows. Empty text leaves the name alone, while "   " is not empty and replaces
    // it.
    const struct
    {
        const char *row, *name, *answer, *expected;
    } cases[] = {
        {"cancel with no name", "", "", ""},
        {"a name before the first roll", "", "Ann", "Ann"},
        {"cancel keeps a name", "Ann", "", "Ann"},
        {"the default replaces a name", "Ann", "Jorin Talvek", "Jorin Talvek"},
        {"blanks alone", "Ann", "   ", "   "},
        {"padded, not trimmed", "", " Bo ", " Bo "},
    };
    for (const auto &c : cases)
        QTest::newRow(c.row) << QString::fromLatin1(c.name) << QString::fromLatin1(c.answer)
                             << QString::fromLatin1(c.expected);
}

void TestCommands::changePlayerName()
{
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    GameFixture game;
    frmQuintaro &w = game.start();
    // Set straight on the label and not through a box, so the record of boxes is still empty when
    // the command runs.
    w.lblName->setCaption(name);
    game.dialogs.inputs.enqueue(answer);
    press(w, Qt::CTRL | Qt::Key_P);

    checkOnlyBox(game.dialogs, {ShownBox::Input, "Enter the name of a player...", "Player Name",
                                Dialogs::Buttons::Ok, "Jorin Talvek"});
    QCOMPARE(w.lblName->caption(), expected);

    // The next roll asks for a name only while there is none.
    game.dialogs.inputs.enqueue(QStringLiteral("Later"));
    roll(game, {2});
    // "Later" is used only in the row where no name was set: there the roll opens a second box and
    // the caption becomes "Later". With "   " the name counts as given, so there is one box and
    // the blanks stay.
    QCOMPARE(game.dialogs.shown.size(), expected.isEmpty() ? 2 : 1);
    QCOMPARE(w.lblName->caption(), expected.isEmpty() ? QStringLiteral("Later") : expected);
    // The roll itself must have gone through, whether or not a name was asked for first.
    QCOMPARE(w.RollsLeft, int16_t(2));

    // The box offers the default every time, never the current name.
    w.mnuPlayerName->trigger();
    // Only the default offered is checked, so it makes no difference whether "Later" is still
    // waiting in the queue.
    QCOMPARE(game.dialogs.shown.last().defaultAnswer, QStringLiteral("Jorin Talvek"));
}

void TestCommands::nameChangedMidGameRecordedAtItsEnd()
{
    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(fullBoard));
    frmQuintaro &w = game.start();
    // Taken by the first roll inside playTurns(), which asks because the window started without a
    // name.
    game.dialogs.inputs.enqueue(QStringLiteral("First"));
    playTurns(game, 0, 5);
    QCOMPARE(w.lblName->caption(), QStringLiteral("First"));

    // The blank at the end shows that the name reaches the label, today's best, the board and the
    // file without being trimmed.
    game.dialogs.inputs.enqueue(QStringLiteral("Second "));
    press(w, Qt::CTRL | Qt::Key_P);
    playTurns(game, 6, 12);
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("100"));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Second "));
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Second "));
    QCOMPARE(w.HiName[1], QStringLiteral("Second "));
    // 15 bytes: 4 for the score and comma, 9 for the name of seven characters in its quotes, 2 for
    // CR LF.
    QCOMPARE(game.readFile("hiscores.txt").left(15), QByteArray("100,\"Second \"\r\n"));

    // A name given after the thirteenth score counts from the next game on.
    game.dialogs.inputs.enqueue(QStringLiteral("Third"));
    w.mnuPlayerName->trigger();
    QCOMPARE(w.lblName->caption(), QStringLiteral("Third"));
    // Today's best and the board keep the name the game ended under; only the player's label
    // follows the change.
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Second "));
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Second "));
}

void TestCommands::qtMessageBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("action"); // the button's text to click, or a key
    QTest::addColumn<int>("answer");

    // The game's own help texts serve as prompts, so the layout is tested on real ones: five lines
    // with an empty one for Full House, two blanks in a row for Chance.
    const QString fullHouse = rules::categoryHelp(rules::row::FullHouse).prompt;
    const QString chance = rules::categoryHelp(rules::row::Chance).prompt;
    const int ok = int(Dialogs::Buttons::Ok);
    const int okCancel = int(Dialogs::Buttons::OkCancel);
    const int yesNo = int(Dialogs::Buttons::YesNo);
    const QString error = "error: 5 Input/output error";
    const QString sure = "Are you sure you want to clear the scores?";
    QTest::newRow("help: OK") << ok << "Full House Help" << fullHouse << "OK" << int(Dialogs::Ok);
    QTest::newRow("help: two blanks kept")
        << ok << "Chance Help" << chance << "Return" << int(Dialogs::Ok);
    QTest::newRow("OK Cancel: Cancel")
        << okCancel << "error in reading file" << error << "Cancel" << int(Dialogs::Cancel);
    QTest::newRow("OK Cancel: Return is OK")
        << okCancel << "error in reading file" << error << "Return" << int(Dialogs::Ok);
    // Button texts are matched as Qt returns them, with the & that marks the shortcut letter.
    // "Return" is no button's text, so the test presses that key instead, which sets off the
    // default button.
    QTest::newRow("Yes No: Yes") << yesNo << "Clear Scores" << sure << "&Yes" << int(Dialogs::Yes);
    QTest::newRow("Yes No: No") << yesNo << "Clear Scores" << sure << "&No" << int(Dialogs::No);
    QTest::newRow("Yes No: Return is Yes")
        << yesNo << "Clear Scores" << sure << "Return" << int(Dialogs::Yes);
    // A null title must come out as the application's name, which the test expects to be
    // "Quintaro".
    QTest::newRow("no title: the application's")
        << ok << QString() << fullHouse << "OK" << int(Dialogs::Ok);
}

void TestCommands::qtMessageBox()
{
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, action);
    QFETCH(int, answer);

    // The box is gone once messageBox() returns, so the handler copies what it needs and the
    // checks come afterwards; a failing check inside the handler would leave only the handler, not
    // the test. The icon starts as Warning so that a value never read cannot pass for NoIcon.
    struct Seen
    {
        bool found = false;
        QString title;
        QMessageBox::Icon icon = QMessageBox::Warning;
        QStringList buttons;
        QString defaultButton;
        QString text;
        int textHeight = 0;
        int lineSpacing = 1;
    } seen;
    // Set up before messageBox(), which blocks until the box closes. `seen` may be captured by
    // reference because this function is still waiting in that call while the handler runs.
    onNextModal([&seen, action](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        seen.found = true;
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        // The order of the buttons depends on the platform, so both sides are compared sorted:
        // "Cancel" before "OK", "&No" before "&Yes".
        seen.buttons.sort();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        // The name Qt gives the label with the box's text. Without such a label `text` stays empty
        // and the line comparison below fails.
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            seen.text = label->text();
            seen.textHeight = label->height();
            seen.lineSpacing = label->fontMetrics().lineSpacing();
        }
        if (action == QLatin1String("Return")) {
            QTest::keyClick(box, Qt::Key_Return);
            return;
        }
        // If no button has this text the box stays open, and onNextModal() closes it.
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == action)
                button->click();
        }
    });
    QtDialogs dialogs;
    const int result = dialogs.messageBox(prompt, Dialogs::Buttons(buttons), title);

    // Comes first, because without a message box the other fields hold only their starting values.
    QVERIFY(seen.found);
    QCOMPARE(result, answer);
    QCOMPARE(seen.title, title.isEmpty() ? QStringLiteral("Quintaro") : title);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    const QStringList expected = buttons == int(Dialogs::Buttons::Ok) ? QStringList {"OK"}
        : buttons == int(Dialogs::Buttons::OkCancel)                  ? QStringList {"Cancel", "OK"}
                                                                      : QStringList {"&No", "&Yes"};
    QCOMPARE(seen.buttons, expected);
    QCOMPARE(seen.defaultButton, buttons == int(Dialogs::Buttons::YesNo) ? "&Yes" : "OK");

    // Each lone CR is a line of its own on screen, the empty one included.
    const QStringList lines = prompt.split(u'\r');
    // The prompt parts its lines with CR and the label with LF, so the two lists agree only if
    // each CR became exactly one line break.
    QCOMPARE(seen.text.split(u'\n'), lines);
    // Having the breaks in the text is not enough: the label must also be tall enough. Five lines
    // need at least five times the line spacing, which text run together on one line would not
    // reach.
    QVERIFY2(
        seen.textHeight >= lines.size() * seen.lineSpacing,
        qPrintable(QStringLiteral("%1 px for %2 lines").arg(seen.textHeight).arg(lines.size())));
}

void TestCommands::qtInputBox_data()
{
    QTest::addColumn<QString>("typed"); // a null text keeps the default
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result");

    QTest::newRow("the default") << QString() << true << "Jorin Talvek";
    QTest::newRow("typed, blanks kept") << " Ann " << true << " Ann ";
    // "" is empty but not null, so the handler clears the field and accepts. The result is the
    // same empty text as for Cancel.
    QTest::newRow("emptied") << "" << true << QString();
    QTest::newRow("cancel") << "Bo" << false << QString();
}

void TestCommands::qtInputBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, result);

    QString title, label, offered;
    // The three strings are filled through references for the checks after the call; `typed` and
    // `accept` are copied.
    onNextModal([&, typed, accept](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        auto *edit = modal->findChild<QLineEdit *>();
        auto *buttons = modal->findChild<QDialogButtonBox *>();
        // On any other kind of box the strings stay empty, onNextModal() closes the box, and the
        // comparisons below fail.
        if (!dialog || !edit || !buttons)
            return;
        title = dialog->windowTitle();
        label = dialog->labelText();
        offered = edit->text();
        // isNull() and not isEmpty(): the "emptied" row has to clear the field, while the null
        // text of "the default" leaves it untouched.
        if (!typed.isNull()) {
            edit->selectAll();
            edit->clear();
            QTest::keyClicks(edit, typed);
        }
        // In the cancel row "Bo" has already been typed, so this also shows that Cancel throws the
        // typed text away.
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    QtDialogs dialogs;
    const QString answer
        = dialogs.inputBox(QStringLiteral("Enter the name of a player..."),
                           QStringLiteral("Player Name"), QStringLiteral("Jorin Talvek"));
    QCOMPARE(title, QStringLiteral("Player Name"));
    QCOMPARE(label, QStringLiteral("Enter the name of a player..."));
    QCOMPARE(offered, QStringLiteral("Jorin Talvek"));
    QCOMPARE(answer, result);
}

void TestCommands::exitEndsAtOnceWritingNothing()
{
    GameFixture game;
    frmQuintaro &w = startNamed(game);
    // Three scored turns, then an open roll with a die held: Exit is tried in the middle of a
    // turn, where it must still ask nothing and save nothing.
    playTurns(game, 0, 2);
    roll(game, {6, 6, 2, 3, 1});
    hold(game, 0);
    QVERIFY(!w.mnuFileUndo->isEnabled());

    // Contents the game would never write, so any rewrite shows.
    game.writeFile("hiscores.txt", untouched);
    game.writeFile("colors.txt", "255,65280\r\n");
    // The list of file names is kept as well, so a file newly created or removed on exit shows up,
    // not only a changed one.
    const QStringList entries = QDir(game.dir.path()).entryList(QDir::Files);
    game.dialogs.shown.clear();

    // Ctrl+X from within the running event loop; the guard ends a loop that does not stop.
    QTimer::singleShot(0, &w, [&w] { press(w, Qt::CTRL | Qt::Key_X); });
    // If Exit fails to stop the loop, the guard ends it after five seconds with code 99, so the
    // test fails on the code instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    // The key press waits in the zero timer until this loop is running, because a request to quit
    // made before exec() has no loop to end.
    const int code = QApplication::exec();
    guard.stop();

    // 0 means the command itself ended the loop; 99 would mean the guard did.
    QCOMPARE(code, 0);
    QVERIFY(game.dialogs.shown.isEmpty());
    QCOMPARE(game.readFile("hiscores.txt"), untouched);
    QCOMPARE(game.readFile("colors.txt"), QByteArray("255,65280\r\n"));
    QCOMPARE(QDir(game.dir.path()).entryList(QDir::Files), entries);
}

QUINTARO_TEST_MAIN(TestCommands)
#include "tst_commands.moc"
