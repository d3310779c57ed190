// A robot plays a few hundred whole games through the window's own controls, menus and
// shortcuts: it rolls, holds, scores, takes scores back, gives games up with New Game and
// recolors the board, at random but from a fixed seed, so that a failure repeats. After every
// step the board must agree with itself and with what the robot did.
//
// QUINTARO_ROBOT_GAMES sets how many games to finish (200), QUINTARO_ROBOT_SEED the seed.

#include "testsupport.h"

#include "colors/frmcolor.h"

#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>

namespace {

using Dice = std::array<int, 5>;
using Rows = std::array<bool, 13>;

int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The categories the dice qualify for, worked out here on their own.
Rows qualifying(const Dice &dice)
{
    std::array<int, 7> count {};
    for (int face : dice)
        ++count[face];
    const auto all = [&](int from, int to) {
        return std::all_of(&count[from], &count[to] + 1, [](int n) { return n > 0; });
    };
    const int most = *std::max_element(count.begin() + 1, count.end());
    const bool pair = std::find(count.begin() + 1, count.end(), 2) != count.end();

    Rows rows {};
    for (int face = 1; face <= 6; ++face)
        rows[face - 1] = count[face] > 0;
    rows[6] = most >= 3;
    rows[7] = most >= 4;
    rows[8] = (most == 3 && pair) || most == 5;
    rows[9] = all(1, 4) || all(2, 5) || all(3, 6);
    rows[10] = all(1, 5) || all(2, 6);
    rows[11] = most == 5;
    rows[12] = true;
    return rows;
}

int expectedScore(int row, const Dice &dice)
{
    if (row <= 5)
        return int(std::count(dice.begin(), dice.end(), row + 1)) * (row + 1);
    if (!qualifying(dice)[row])
        return 0;
    switch (row) {
    case 8:
        return 25;
    case 9:
        return 30;
    case 10:
        return 40;
    case 11:
        return 50;
    default: // 3 and 4 of a kind, Chance
        return std::accumulate(dice.begin(), dice.end(), 0);
    }
}

// A score that the robot is content with: what a row usually brings.
constexpr int par[13] = {3, 6, 9, 12, 15, 18, 20, 15, 15, 20, 25, 25, 22};

int number(const ctl::Label *cell)
{
    return cell->caption().toInt();
}

class Robot
{
public:
    Robot(GameFixture &game, quint32 seed)
        : game(game)
        , w(game.start())
        , rng(seed)
        , seed(seed)
    {
        installColorWindow(w);
        scores.fill(-1);
    }

    void play(int games);

private:
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    void note(const QString &step) { trace += step + QLatin1Char(' '); }

    void nextStep();
    QString throwDice();
    void rolled();
    void roll();
    void toggle(int die);
    void holdForNextRoll();
    int chooseRow();
    int value(int row) const { return expectedScore(row, dice) - par[row]; }
    void score(int row);
    void undo();
    void newGame();
    void changeColors();

    void checkBoard();
    void checkDice();
    void checkSheet();
    void checkTopTen();
    void checkGameEnd();

    GameFixture &game;
    frmQuintaro &w;
    std::mt19937 rng;
    quint32 seed;

    // What the board should show, kept from the robot's own moves.
    Dice dice {};
    std::array<bool, 5> held {};
    std::array<bool, 5> grey {};
    // Loaded dice favour the face the robot is after, so that good games come often enough.
    bool loaded = false;
    int aim = 6;
    bool everRolled = false;
    bool rolledThisGame = false;
    int rollsLeft = 3;
    QString countShown;
    bool rollEnabled = true;
    bool cellsOpen = false;
    bool undoable = false;
    bool locked = false;
    bool totalsShown = false;
    std::array<int, 13> scores {}; // -1 while open
    int scored = 0;
    int lastScored = -1;
    QList<int> markedPlaces;
    int todaysBest = 0;

    // What the run went through, for the summary and for a failure.
    int started = 1;
    bool ended = false;
    int finished = 0;
    int givenUp = 0;
    int bonusGames = 0;
    int undos = 0;
    int colorChanges = 0;
    QString trace;
};

void Robot::play(int games)
{
    checkBoard();
    while (finished < games && !QTest::currentTestFailed()) {
        nextStep();
        if (!QTest::currentTestFailed())
            checkBoard();
    }
    if (QTest::currentTestFailed())
        qWarning().noquote() << "seed" << seed << "game" << started << "steps:" << trace;
    else
        qInfo("%d games finished, %d given up, %d with the bonus; %d rolls, %d undos, %d color "
              "changes",
              finished, givenUp, bonusGames, game.rnd.reseeds / 50, undos, colorChanges);
}

void Robot::nextStep()
{
    // Now and then a move at any moment, also where the board must ignore it.
    const int r = pick(0, 999);
    if (r < 2)
        return newGame();
    if (r < 12)
        return changeColors();
    if (r < 52)
        return undo();
    if (r < 92)
        return toggle(pick(0, 4));
    if (r < 112)
        return roll();
    if (r < 142)
        return score(pick(0, 18));

    if (scored == 13)
        return chance(25) ? undo() : newGame();
    // Content soon: rolls are what takes the time.
    const int row = chooseRow();
    if (cellsOpen && (!rollEnabled || chance(60) || value(row) >= 0))
        return score(row);
    if (rollsLeft < 3)
        holdForNextRoll();
    if (!QTest::currentTestFailed())
        roll();
}

// Draws the faces of the dice that roll next and gives them, in die order, to the game's random
// numbers; returns them for the trace.
QString Robot::throwDice()
{
    if (rollsLeft == 3) {
        held.fill(false);
        aim = pick(1, 6);
        for (int row = 0; row <= 5; ++row)
            if (scores[row] < 0 && chance(50))
                aim = row + 1;
    }
    QList<int> faces;
    QString shown;
    for (int i = 0; i < 5; ++i) {
        if (held[i])
            continue;
        dice[i] = loaded && chance(50) ? aim : pick(1, 6);
        grey[i] = false;
        faces << dice[i];
        shown += QString::number(dice[i]);
    }
    game.rnd.setFaces(faces.isEmpty() ? QList<int> {1} : faces);
    return shown;
}

void Robot::rolled()
{
    everRolled = rolledThisGame = true;
    --rollsLeft;
    countShown = QString::number(rollsLeft);
    rollEnabled = rollsLeft > 0;
    cellsOpen = true;
    undoable = false;
    markedPlaces.clear();
}

void Robot::roll()
{
    if (!rollEnabled) {
        note(QStringLiteral("roll(disabled)"));
        QTest::mouseClick(w.cmdRoll, Qt::LeftButton);
        return;
    }
    note(QStringLiteral("roll[%1]").arg(throwDice()));
    QTest::mouseClick(w.cmdRoll, Qt::LeftButton);
    rolled();
}

void Robot::toggle(int die)
{
    note(QStringLiteral("die%1").arg(die));
    QTest::mouseClick(w.cmdDie[die], Qt::LeftButton);
    if (locked)
        return;
    held[die] = !held[die];
    // The face turns grey when held and white when freed, or stays as it is.
    grey[die] = held[die];
}

// Mostly keeps the dice of the face shown most, higher faces first; now and then any dice.
void Robot::holdForNextRoll()
{
    std::array<bool, 5> keep {};
    if (chance(70)) {
        aim = 6;
        for (int face = 5; face >= 1; --face)
            if (std::count(dice.begin(), dice.end(), face)
                > std::count(dice.begin(), dice.end(), aim))
                aim = face;
        for (int i = 0; i < 5; ++i)
            keep[i] = dice[i] == aim;
    } else {
        for (bool &k : keep)
            k = chance(50);
    }
    for (int i = 0; i < 5 && !QTest::currentTestFailed(); ++i) {
        if (keep[i] != held[i]) {
            toggle(i);
            checkBoard();
        }
    }
}

// The open row worth most against its usual score; now and then any open row.
int Robot::chooseRow()
{
    QList<int> open;
    for (int row = 0; row <= 12; ++row)
        if (scores[row] < 0)
            open << row;
    if (chance(25))
        return open[pick(0, open.size() - 1)];
    return *std::max_element(open.begin(), open.end(),
                             [this](int a, int b) { return value(a) < value(b); });
}

void Robot::score(int row)
{
    note(QStringLiteral("score%1").arg(row));
    QTest::mouseClick(w.lblScore[row], Qt::LeftButton);
    if (row > 12 || !cellsOpen || scores[row] >= 0)
        return;
    scores[row] = expectedScore(row, dice);
    ++scored;
    lastScored = row;
    cellsOpen = false;
    undoable = true;
    totalsShown = true;
    rollsLeft = 3;
    held.fill(false);
    rollEnabled = scored < 13;
    if (scored == 13) {
        locked = true;
        checkGameEnd();
    }
}

void Robot::undo()
{
    note(QStringLiteral("undo"));
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    if (!undoable)
        return;
    ++undos;
    undoable = false;
    scores[lastScored] = -1;
    --scored;
    cellsOpen = true;
    rollEnabled = false;
}

void Robot::newGame()
{
    if (!ended && rolledThisGame)
        ++givenUp;
    ++started;
    ended = false;
    trace.clear();
    loaded = chance(50);
    // Painting takes nearly all the time, 250 repaints a roll: one game in five is painted.
    w.setUpdatesEnabled(started % 5 == 1);

    const Color windowColor = w.backColor();
    const Color boardColor = w.fraHighScores->backColor();
    const std::array<int16_t, 12> table = w.HiScore;

    scores.fill(-1);
    scored = 0;
    rollsLeft = 3;
    rollEnabled = true;
    locked = false;
    totalsShown = false;
    note(QStringLiteral("newgame[%1]").arg(throwDice()));
    QTest::keyClick(&w, Qt::Key_F1);
    rolled();

    // The colors and the table are read back from the files, which hold what the board showed.
    QCOMPARE(w.backColor(), windowColor);
    QCOMPARE(w.fraHighScores->backColor(), boardColor);
    QCOMPARE(w.HiScore, table);
}

void Robot::changeColors()
{
    note(QStringLiteral("colors"));
    w.mnuOptionsBackground->trigger();
    frmColor *window = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<frmColor *>(top); found && found->isVisible())
            window = found;
    QVERIFY(window);
    QVERIFY(!w.isEnabled());
    ++colorChanges;

    QRadioButton *const targets[] = {window->optForm, window->optBackground, window->optHighs};
    const int target = pick(0, 2);
    QTest::mouseClick(targets[target], Qt::LeftButton);
    QVERIFY(targets[target]->isChecked());
    // Black and pure red are the swatches with rules of their own.
    const int swatch = chance(30) ? (chance(50) ? 40 : 17) : pick(-1, 47);
    note(QStringLiteral("%1:%2").arg(target).arg(swatch));
    QTest::mouseClick(swatch < 0 ? window->cmdBoardDefault : window->cmdColor[swatch],
                      Qt::LeftButton);
    if (swatch < 0 || target != 1)
        markedPlaces.clear();

    const QPointer<frmColor> closed = window;
    QTest::mouseClick(window->cmdBack, Qt::LeftButton);
    QVERIFY(w.isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!closed);
    QCOMPARE(game.readFile("Colors.txt"),
             QByteArray::number(w.backColor()) + ','
                 + QByteArray::number(w.fraHighScores->backColor()) + "\r\n");
    // Shortcut keys reach only the active window.
    if (!w.isActiveWindow()) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
}

void Robot::checkBoard()
{
    for (auto check : {&Robot::checkDice, &Robot::checkSheet, &Robot::checkTopTen}) {
        (this->*check)();
        if (QTest::currentTestFailed())
            return;
    }
    // The name prompt of the first roll is the only box of the whole run.
    QCOMPARE(game.dialogs.shown.size(), everRolled ? 1 : 0);
}

void Robot::checkDice()
{
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.cmdDie[i]->isEnabled(), !locked);
        QCOMPARE(w.RollFlag[i], int16_t(held[i] ? 0 : -1));
        if (!everRolled) {
            QVERIFY(w.cmdDie[i]->picture().isNull());
            continue;
        }
        QCOMPARE(w.DieValue[i], int16_t(dice[i]));
        const auto &faces = grey[i] ? w.imgDisDie : w.imgDie;
        QCOMPARE(w.cmdDie[i]->picture().cacheKey(), faces[dice[i]]->picture().cacheKey());
    }
    QCOMPARE(w.RollsLeft, int16_t(rollsLeft));
    QCOMPARE(w.cmdRoll->isEnabled(), rollEnabled);
    QCOMPARE(w.lblCount->isHidden(), locked);
    QCOMPARE(w.lblCount->caption(), countShown);
}

void Robot::checkSheet()
{
    // Exactly the rows the robot scored are green, each with its score: one more per score, one
    // less per undo. The red marks are the open rows that the dice on the table qualify for.
    const Rows fits = qualifying(dice);
    for (int row = 0; row <= 12; ++row) {
        const bool used = scores[row] >= 0;
        Color mark = colors::Black;
        if (used)
            mark = colors::Green;
        else if (rolledThisGame && fits[row])
            mark = colors::Red;
        QCOMPARE(w.lblCat[row]->foreColor(), mark);
        QCOMPARE(w.lblScore[row]->caption(), used ? QString::number(scores[row]) : QString());
        QCOMPARE(w.lblScore[row]->isEnabled(), cellsOpen && !used);
    }
    QCOMPARE(int(w.ScoredCount), scored);
    QCOMPARE(w.mnuFileUndo->isEnabled(), undoable);

    // The totals, from the cells as they read.
    int upper = 0, lower = 0, gauge = 0;
    for (int row = 0; row <= 12; ++row)
        (row <= 5 ? upper : lower) += number(w.lblScore[row]);
    for (int row = 0; row <= 5; ++row)
        if (w.lblCat[row]->foreColor() == colors::Green)
            gauge += number(w.lblScore[row]) - 3 * (row + 1);
    const int bonus = upper >= 63 ? 35 : 0;
    const QList<int> totals
        = {upper, bonus, upper + bonus, lower, upper + bonus, upper + bonus + lower};
    for (int row = 13; row <= 18; ++row) {
        QCOMPARE(w.lblScore[row]->caption(),
                 totalsShown ? QString::number(totals[row - 13]) : QString());
        QVERIFY(w.lblScore[row]->isEnabled());
    }
    QCOMPARE(w.lblSign->caption(), gauge >= 0 ? QStringLiteral("+") : QString());
    QCOMPARE(w.lblTopGuage->caption(), QString::number(gauge));
}

void Robot::checkTopTen()
{
    for (int place = 1; place <= 11; ++place) {
        if (place > 1)
            QVERIFY2(w.HiScore[place] <= w.HiScore[place - 1], qPrintable(QString::number(place)));
        const QString shown = w.lblHiScore[place]->caption();
        QVERIFY(shown == QString::number(w.HiScore[place])
                || (shown.isEmpty() && w.HiScore[place] == 0));
        QCOMPARE(w.lblHiName[place]->caption(), w.HiName[place]);
    }

    // The rows read black or white by the board's color, but for the entry just made.
    const Color board = w.fraHighScores->backColor();
    for (int place = 1; place <= 10; ++place) {
        Color text = textOnColor(board);
        if (markedPlaces.contains(place))
            text = board == colors::Red ? colors::White : colors::Red;
        QCOMPARE(w.lblNum[place]->foreColor(), text);
        QCOMPARE(w.lblHiScore[place]->foreColor(), text);
        QCOMPARE(w.lblHiName[place]->foreColor(), text);
    }
    QCOMPARE(w.lblName->foreColor(), textOnColor(w.backColor()));
}

// Right after the thirteenth score: today's high score, the game's entry, the file.
void Robot::checkGameEnd()
{
    const int total = number(w.lblScore[18]);
    const QString name = w.lblName->caption();
    if (!ended) {
        ended = true;
        ++finished;
        bonusGames += number(w.lblScore[14]) == 35;
    }
    todaysBest = std::max(todaysBest, total);
    QCOMPARE(w.lblTodayHi->caption(), QString::number(todaysBest));
    if (todaysBest == total)
        QCOMPARE(w.lblTodayName->caption(), name);

    // A new entry goes above older equal ones, so the first place with this total is the game's.
    int place = 1;
    while (place <= 10 && !(w.HiScore[place] == total && w.HiName[place] == name))
        ++place;
    if (place <= 10)
        markedPlaces << place;
    else
        QVERIFY2(total < w.HiScore[10], qPrintable(QString::number(total)));

    QList<QPair<int, QString>> table;
    for (int p = 1; p <= 11; ++p)
        table << qMakePair(int(w.HiScore[p]), w.HiName[p]);
    const QByteArray file = game.readFile("HiScores.txt");
    QCOMPARE(file.count("\r\n"), 11);
    QCOMPARE(file, topTenBytes(table));
}

} // namespace

class TestRobot : public QObject
{
    Q_OBJECT

private slots:
    void manyGames();
};

void TestRobot::manyGames()
{
    const int games = fromEnvironment("QUINTARO_ROBOT_GAMES", 200);
    const auto seed = quint32(fromEnvironment("QUINTARO_ROBOT_SEED", 20240611));
    GameFixture game;
    UnheededKeysQuiet quiet;
    Robot(game, seed).play(games);
}

QUINTARO_TEST_MAIN(TestRobot)
#include "tst_robot.moc"
