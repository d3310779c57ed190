// The end of a game and what comes after it: today's high score, the top-ten table and its file,
// New Game and Undo, all driven through the window's own controls, menus and shortcuts.

#include "testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

using Places = QList<QPair<int, QString>>;

// One turn of the scripted game: the faces of each roll for the dice that roll, the dice clicked
// between rolls, the row scored and the sheet as it stands after the score.
struct Turn
{
    QList<QList<int>> rolls;
    QList<QList<int>> holds;
    int row;
    int score;
    const char *gauge; // sign and number as the two labels read together
    int subtotal, bonus, totalTop, totalBottom, grandTotal;
};

// A whole game worth 313: the upper section earns the bonus, every lower category scores, and
// two turns use holds, one of them all three rolls.
const Turn fullGame[] = {
    {{{1, 1, 1, 2, 3}}, {}, 0, 3, "+0", 3, 0, 3, 0, 3},
    {{{2, 2, 2, 4, 5}}, {}, 1, 6, "+0", 9, 0, 9, 0, 9},
    {{{3, 3, 3, 3, 1}}, {}, 2, 12, "+3", 21, 0, 21, 0, 21},
    {{{4, 4, 4, 6, 6}}, {}, 3, 12, "+3", 33, 0, 33, 0, 33},
    {{{5, 5, 5, 5, 2}}, {}, 4, 20, "+8", 53, 0, 53, 0, 53},
    {{{6, 6, 1, 2, 3}, {6, 4, 5}}, {{0, 1}}, 5, 18, "+8", 71, 35, 106, 0, 106},
    {{{2, 2, 1, 3, 4}, {2, 5, 6}, {6, 6}}, {{0, 1}, {2}}, 6, 18, "+8", 71, 35, 106, 18, 124},
    {{{5, 5, 5, 5, 3}}, {}, 7, 23, "+8", 71, 35, 106, 41, 147},
    {{{3, 3, 3, 5, 5}}, {}, 8, 25, "+8", 71, 35, 106, 66, 172},
    {{{1, 2, 3, 4, 6}}, {}, 9, 30, "+8", 71, 35, 106, 96, 202},
    {{{2, 3, 4, 5, 6}}, {}, 10, 40, "+8", 71, 35, 106, 136, 242},
    {{{4, 4, 4, 4, 4}}, {}, 11, 50, "+8", 71, 35, 106, 186, 292},
    {{{6, 5, 4, 3, 3}}, {}, 12, 21, "+8", 71, 35, 106, 207, 313},
};
constexpr int FullGameTotal = 313;

// A full top-ten file whose third place the game above ties, with an eleventh record that the
// start never reads; and the table once the game has entered above that tie.
const Places tiedAtThird
    = {{375, "Ann"}, {320, "Bo"},  {313, "Cy"}, {300, "Di"}, {250, "Ed"}, {200, "Fay"},
       {150, "Gus"}, {100, "Hal"}, {90, "Ivy"}, {80, "Jo"},  {70, "Kim"}};
const Places enteredThird
    = {{375, "Ann"}, {320, "Bo"},  {313, "Tester"}, {313, "Cy"}, {300, "Di"}, {250, "Ed"},
       {200, "Fay"}, {150, "Gus"}, {100, "Hal"},    {90, "Ivy"}, {80, "Jo"}};

QList<Color> categoryColors(const frmQuintaro &w)
{
    QList<Color> result;
    for (int i = 0; i <= 12; ++i)
        result << w.lblCat[i]->foreColor();
    return result;
}

QList<Color> redRows(const QSet<int> &red)
{
    QList<Color> result;
    for (int i = 0; i <= 12; ++i)
        result << (red.contains(i) ? colors::Red : colors::Black);
    return result;
}

QStringList totalCaptions(const frmQuintaro &w)
{
    QStringList result;
    for (int row = 13; row <= 18; ++row)
        result << w.lblScore[row]->caption();
    return result;
}

QString gaugeText(const frmQuintaro &w)
{
    return w.lblSign->caption() + w.lblTopGuage->caption();
}

Places table(const frmQuintaro &w)
{
    Places result;
    for (int p = 1; p <= 11; ++p)
        result << qMakePair(int(w.HiScore[p]), w.HiName[p]);
    return result;
}

QList<int16_t> faces(const frmQuintaro &w)
{
    return QList<int16_t>(w.DieValue.begin(), w.DieValue.begin() + 5);
}

} // namespace

class TestGameEnd : public QObject
{
    Q_OBJECT

private slots:
    void wholeGame();
    void topTenEntry_data();
    void topTenEntry();
    void markColor_data();
    void markColor();
    void todaysHighScore();
    void hiddenBoard();
    void failedWriteAtGameEnd();

    void endingTwiceEntersOnce_data();
    void endingTwiceEntersOnce();
    void renamedBetweenTheTwoEnds();
    void clearedBetweenTheTwoEnds();
    void twoGamesWithTheSameTotalBothEnter();

    void newGameMidTurnWithDiceHeld();
    void newGameRightAfterAScore();
    void newGameAfterTheEnd();
    void newGameKeepsTheGaugeHidden();
    void newGameWithoutAName();

    void undoTakesBackTheLastScore_data();
    void undoTakesBackTheLastScore();
    void undoOfTheBonus();

private:
    static void undo(GameFixture &game)
    {
        QTest::keyClick(game.window.get(), Qt::Key_U, Qt::ControlModifier);
    }
    static void newGame(GameFixture &game, const QList<int> &faces)
    {
        game.rnd.setFaces(faces);
        QTest::keyClick(game.window.get(), Qt::Key_F1);
    }
    static void playTurn(GameFixture &game, const Turn &turn)
    {
        for (int r = 0; r < turn.rolls.size(); ++r) {
            roll(game, turn.rolls[r]);
            if (r < turn.holds.size()) {
                for (int die : turn.holds[r])
                    hold(game, die);
            }
        }
        score(game, turn.row);
    }
    static void playGame(GameFixture &game)
    {
        for (const Turn &turn : fullGame)
            playTurn(game, turn);
    }
    // The table after the game end, each place checked against its labels too. Place 11's labels
    // hold a caption only once an entry has been pushed into it.
    static void checkTable(const frmQuintaro &w, const Places &expected, bool pushed)
    {
        QCOMPARE(table(w), expected);
        for (int p = 1; p <= 10; ++p) {
            QCOMPARE(w.lblHiScore[p]->caption(), QString::number(expected[p - 1].first));
            QCOMPARE(w.lblHiName[p]->caption(), expected[p - 1].second);
        }
        QCOMPARE(w.lblHiScore[11]->caption(),
                 pushed ? QString::number(expected[10].first) : QString());
        QCOMPARE(w.lblHiName[11]->caption(), pushed ? expected[10].second : QString());
    }
    // The new-entry mark on `place` alone (0: on none); the other rows in `plain`.
    static void checkMark(const frmQuintaro &w, int place, Color mark, Color plain)
    {
        for (int p = 1; p <= 10; ++p) {
            const Color expected = p == place ? mark : plain;
            QCOMPARE(w.lblNum[p]->foreColor(), expected);
            QCOMPARE(w.lblHiScore[p]->foreColor(), expected);
            QCOMPARE(w.lblHiName[p]->foreColor(), expected);
        }
    }
    static void topTenCases();
};

// Ten places of a top-ten file before the game, an eleventh record that is never read, and the
// table after the game of 313 by "Tester".
void TestGameEnd::topTenCases()
{
    QTest::addColumn<Places>("before");
    QTest::addColumn<int>("place");
    QTest::addColumn<Places>("after");

    QTest::newRow("tie at place 3") << tiedAtThird << 3 << enteredThird;
    QTest::newRow("place 1") << Places {{312, "Ann"}, {300, "Bo"},  {290, "Cy"},  {280, "Di"},
                                        {270, "Ed"},  {260, "Fay"}, {250, "Gus"}, {240, "Hal"},
                                        {230, "Ivy"}, {220, "Jo"},  {70, "Kim"}}
                             << 1
                             << Places {{313, "Tester"}, {312, "Ann"}, {300, "Bo"},  {290, "Cy"},
                                        {280, "Di"},     {270, "Ed"},  {260, "Fay"}, {250, "Gus"},
                                        {240, "Hal"},    {230, "Ivy"}, {220, "Jo"}};
    QTest::newRow("tie at place 10")
        << Places {{375, "Ann"}, {370, "Bo"},  {360, "Cy"},  {350, "Di"}, {340, "Ed"}, {330, "Fay"},
                   {325, "Gus"}, {320, "Hal"}, {315, "Ivy"}, {313, "Jo"}, {70, "Kim"}}
        << 10 << Places {{375, "Ann"}, {370, "Bo"},     {360, "Cy"},  {350, "Di"},
                         {340, "Ed"},  {330, "Fay"},    {325, "Gus"}, {320, "Hal"},
                         {315, "Ivy"}, {313, "Tester"}, {313, "Jo"}};
    QTest::newRow("below all ten")
        << Places {{375, "Ann"}, {370, "Bo"},  {360, "Cy"},  {350, "Di"}, {340, "Ed"}, {330, "Fay"},
                   {325, "Gus"}, {320, "Hal"}, {315, "Ivy"}, {314, "Jo"}, {70, "Kim"}}
        << 0
        << Places {{375, "Ann"}, {370, "Bo"},  {360, "Cy"},  {350, "Di"}, {340, "Ed"}, {330, "Fay"},
                   {325, "Gus"}, {320, "Hal"}, {315, "Ivy"}, {314, "Jo"}, {0, ""}};
    QTest::newRow("first empty place")
        << Places {{375, "Ann"}, {350, "Bo"}, {330, "Cy"}, {320, "Di"}, {315, "Ed"}} << 6
        << Places {{375, "Ann"}, {350, "Bo"},     {330, "Cy"}, {320, "Di"},
                   {315, "Ed"},  {313, "Tester"}, {0, ""},     {0, ""},
                   {0, ""},      {0, ""},         {0, ""}};
}

void TestGameEnd::wholeGame()
{
    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(tiedAtThird));
    frmQuintaro &w = game.start();
    game.dialogs.inputs.enqueue(QStringLiteral("Tester"));

    int scored = 0;
    for (const Turn &turn : fullGame) {
        for (int r = 0; r < turn.rolls.size(); ++r) {
            QVERIFY(w.cmdRoll->isEnabled());
            roll(game, turn.rolls[r]);
            QCOMPARE(w.lblCount->caption(), QString::number(2 - r));
            if (r < turn.holds.size()) {
                for (int die : turn.holds[r]) {
                    hold(game, die);
                    QCOMPARE(w.RollFlag[die], int16_t(0));
                }
            }
        }
        QCOMPARE(w.cmdRoll->isEnabled(), turn.rolls.size() < 3);
        QVERIFY(w.lblScore[turn.row]->isEnabled());
        score(game, turn.row);
        ++scored;

        QCOMPARE(w.lblScore[turn.row]->caption(), QString::number(turn.score));
        QCOMPARE(w.lblCat[turn.row]->foreColor(), colors::Green);
        QStringList totals;
        for (int total : {turn.subtotal, turn.bonus, turn.totalTop, turn.totalBottom, turn.totalTop,
                          turn.grandTotal})
            totals << QString::number(total);
        QCOMPARE(totalCaptions(w), totals);
        QCOMPARE(gaugeText(w), QLatin1String(turn.gauge));
        QCOMPARE(w.ScoredCount, int16_t(scored));
        QCOMPARE(w.GrandTotal, int16_t(turn.grandTotal));
        QVERIFY(w.mnuFileUndo->isEnabled());
        QCOMPARE(w.cmdRoll->isEnabled(), scored < 13);
        // Nothing reaches today's high score or the table before the thirteenth score.
        if (scored < 13) {
            QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("0"));
            QCOMPARE(w.HiName[3], QStringLiteral("Cy"));
        }
    }
    // The name was asked once, at the first roll.
    QCOMPARE(game.dialogs.shown.size(), 1);

    // The game is over: the dice are locked, the total is today's best and ranks third, tying
    // with an older 313 that it goes above.
    for (ctl::CommandButton *die : w.cmdDie)
        QVERIFY(!die->isEnabled());
    QVERIFY(!w.cmdRoll->isEnabled());
    QVERIFY(w.lblCount->isHidden());
    for (int row = 0; row <= 12; ++row)
        QVERIFY(!w.lblScore[row]->isEnabled());
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Tester"));
    checkTable(w, enteredThird, true);
    checkMark(w, 3, colors::Red, colors::Black);
    QCOMPARE(game.readFile("hiscores.txt"),
             QByteArray("375,\"Ann\"\r\n320,\"Bo\"\r\n313,\"Tester\"\r\n313,\"Cy\"\r\n"
                        "300,\"Di\"\r\n250,\"Ed\"\r\n200,\"Fay\"\r\n150,\"Gus\"\r\n"
                        "100,\"Hal\"\r\n90,\"Ivy\"\r\n80,\"Jo\"\r\n"));
    QCOMPARE(game.dialogs.shown.size(), 1);
}

void TestGameEnd::topTenEntry_data()
{
    topTenCases();
}

void TestGameEnd::topTenEntry()
{
    QFETCH(Places, before);
    QFETCH(int, place);
    QFETCH(Places, after);

    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(before));
    frmQuintaro &w = named(game);
    playGame(game);

    QCOMPARE(w.lblTodayHi->caption(), QString::number(FullGameTotal));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Tester"));
    checkTable(w, after, place > 0);
    checkMark(w, place, colors::Red, colors::Black);
    // All eleven places are written, whether the total ranked or not.
    QCOMPARE(game.readFile("hiscores.txt"), topTenBytes(after));
    QVERIFY(game.dialogs.shown.isEmpty());
}

void TestGameEnd::markColor_data()
{
    QTest::addColumn<Color>("board");
    QTest::addColumn<Color>("mark");
    QTest::newRow("red board") << Color(0xFF) << colors::White;
    QTest::newRow("nearly red board") << Color(0xFE) << colors::Red;
    QTest::newRow("black board") << Color(0) << colors::Red;
    QTest::newRow("default board") << Color(0x80C0FF) << colors::Red;
}

void TestGameEnd::markColor()
{
    QFETCH(Color, board);
    QFETCH(Color, mark);

    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes({}));
    game.writeFile("colors.txt", "8421376," + QByteArray::number(board) + "\r\n");
    frmQuintaro &w = named(game);
    QCOMPARE(w.fraHighScores->backColor(), board);
    playGame(game);
    checkMark(w, 1, mark, textOnColor(board));

    // The first roll of the next game takes the mark off.
    newGame(game, {1, 2, 3, 4, 5});
    checkMark(w, 0, colors::Black, textOnColor(board));
}

void TestGameEnd::todaysHighScore()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    // Without a top-ten file the first game takes place 1 and is today's best whatever it scores.
    playGame(game);
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Tester"));
    QCOMPARE(game.readFile("HiScores.txt"), topTenBytes({{313, "Tester"}}));

    // The same total under a name changed during the game ties and takes it over, and enters
    // above the older equal score.
    newGame(game, {1, 1, 1, 2, 3});
    score(game, 0);
    game.dialogs.inputs.enqueue(QStringLiteral("Uma"));
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    for (int t = 1; t < 13; ++t)
        playTurn(game, fullGame[t]);
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Uma"));
    QCOMPARE(w.HiName[1], QStringLiteral("Uma"));
    QCOMPARE(w.HiName[2], QStringLiteral("Tester"));

    // A lower total leaves today's high score alone but still ranks.
    newGame(game, {1, 1, 1, 2, 3});
    score(game, 0);
    game.dialogs.inputs.enqueue(QStringLiteral("Vic"));
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    for (int t = 1; t < 12; ++t)
        playTurn(game, fullGame[t]);
    roll(game, {1, 1, 1, 2, 2});
    score(game, 12);
    QCOMPARE(w.lblScore[18]->caption(), QStringLiteral("299"));
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Uma"));
    QCOMPARE(game.readFile("HiScores.txt"),
             topTenBytes({{313, "Uma"}, {313, "Tester"}, {299, "Vic"}}));
    checkMark(w, 3, colors::Red, colors::Black);
}

void TestGameEnd::hiddenBoard()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(w.fraHighScores->isHidden());
    playGame(game);

    // The hidden board is kept up to date and shows the entry in its mark once brought back.
    QCOMPARE(w.lblHiScore[1]->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Tester"));
    QCOMPARE(game.readFile("HiScores.txt"), topTenBytes({{313, "Tester"}}));
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!w.fraHighScores->isHidden());
    checkMark(w, 1, colors::Red, colors::Black);

    // New Game in Simple Screen keeps the board hidden.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    newGame(game, {2, 2, 3, 3, 3});
    QVERIFY(w.fraHighScores->isHidden());
    QVERIFY(w.Image1->isHidden());
    QVERIFY(!w.mnuOptionsSimple->isEnabled());
    QVERIFY(w.mnuOptionsFullScreen->isEnabled());
    QCOMPARE(w.RollsLeft, int16_t(2));
}

void TestGameEnd::failedWriteAtGameEnd()
{
    GameFixture game;
    // A folder in the file's place: the start reads nothing, the game end cannot write.
    QVERIFY(QDir(game.dir.path()).mkpath("hiscores.txt/inside"));
    frmQuintaro &w = named(game);
    playGame(game);

    checkOnlyFileErrorReport(game.dialogs);
    // What came before the write stays.
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblHiScore[1]->caption(), QStringLiteral("313"));
    QCOMPARE(w.HiName[1], QStringLiteral("Tester"));
    checkMark(w, 1, colors::Red, colors::Black);
    QVERIFY(QFileInfo(game.path("hiscores.txt")).isDir());

    // Once the cause is gone, ending the game again writes the file, the entry still once.
    QVERIFY(QDir(game.path("hiscores.txt")).removeRecursively());
    undo(game);
    score(game, 12);
    QCOMPARE(game.dialogs.shown.size(), 1);
    QCOMPARE(game.readFile("HiScores.txt"), topTenBytes({{313, "Tester"}}));
}

void TestGameEnd::endingTwiceEntersOnce_data()
{
    topTenCases();
}

// Undo of the thirteenth score and the same category again end the same game twice; it holds one
// place all the same, and the entry it pushed off place 10 is back.
void TestGameEnd::endingTwiceEntersOnce()
{
    QFETCH(Places, before);
    QFETCH(int, place);
    QFETCH(Places, after);

    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(before));
    frmQuintaro &w = named(game);
    playGame(game);
    const QByteArray firstFile = game.readFile("hiscores.txt");
    QCOMPARE(firstFile, topTenBytes(after));

    for (int round = 0; round < 2; ++round) {
        QVERIFY(w.mnuFileUndo->isEnabled());
        undo(game);
        // The undo reopens the last category alone and leaves the end of the game standing.
        QCOMPARE(w.ScoredCount, int16_t(12));
        for (int row = 0; row <= 12; ++row)
            QCOMPARE(w.lblScore[row]->isEnabled(), row == 12);
        QCOMPARE(w.lblCat[12]->foreColor(), colors::Red);
        for (ctl::CommandButton *die : w.cmdDie)
            QVERIFY(!die->isEnabled());
        QVERIFY(!w.cmdRoll->isEnabled());
        QVERIFY(w.lblCount->isHidden());
        QCOMPARE(w.lblScore[18]->caption(), QStringLiteral("292"));
        QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
        checkTable(w, after, place > 0);
        checkMark(w, place, colors::Red, colors::Black);
        QCOMPARE(game.readFile("hiscores.txt"), firstFile);

        score(game, 12);
        QCOMPARE(w.ScoredCount, int16_t(13));
        QCOMPARE(w.lblScore[18]->caption(), QStringLiteral("313"));
        QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
        checkTable(w, after, place > 0);
        checkMark(w, place, colors::Red, colors::Black);
        QCOMPARE(game.readFile("hiscores.txt"), firstFile);
    }
    QVERIFY(game.dialogs.shown.isEmpty());
}

void TestGameEnd::renamedBetweenTheTwoEnds()
{
    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(tiedAtThird));
    frmQuintaro &w = named(game);
    playGame(game);
    undo(game);
    game.dialogs.inputs.enqueue(QStringLiteral("Uma"));
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    score(game, 12);

    // The game's one entry now bears the new name, which also holds today's high score.
    const Places after
        = {{375, "Ann"}, {320, "Bo"},  {313, "Uma"}, {313, "Cy"}, {300, "Di"}, {250, "Ed"},
           {200, "Fay"}, {150, "Gus"}, {100, "Hal"}, {90, "Ivy"}, {80, "Jo"}};
    checkTable(w, after, true);
    checkMark(w, 3, colors::Red, colors::Black);
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Uma"));
    QCOMPARE(game.readFile("hiscores.txt"), topTenBytes(after));
}

void TestGameEnd::clearedBetweenTheTwoEnds()
{
    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(tiedAtThird));
    frmQuintaro &w = named(game);
    playGame(game);
    undo(game);
    game.dialogs.answers.enqueue(Dialogs::Yes);
    QTest::keyClick(&w, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(w.HiName[3], QString());
    QCOMPARE(w.HiName[11], QStringLiteral("Jo"));
    score(game, 12);

    // Nothing of the first end was left to take out: the total heads the cleared table, the
    // empty captions move down with their places, and the empty tenth pushes Jo out.
    QCOMPARE(table(w),
             Places({{313, "Tester"},
                     {0, ""},
                     {0, ""},
                     {0, ""},
                     {0, ""},
                     {0, ""},
                     {0, ""},
                     {0, ""},
                     {0, ""},
                     {0, ""},
                     {0, ""}}));
    QCOMPARE(w.lblHiScore[1]->caption(), QStringLiteral("313"));
    for (int p = 2; p <= 11; ++p) {
        QCOMPARE(w.lblHiScore[p]->caption(), QString());
        QCOMPARE(w.lblHiName[p]->caption(), QString());
    }
    // Row 3 keeps the mark of the cleared entry, as a clear leaves it, until the next roll.
    for (int p = 1; p <= 10; ++p)
        QCOMPARE(w.lblNum[p]->foreColor(), p == 1 || p == 3 ? colors::Red : colors::Black);
    QCOMPARE(w.lblHiScore[1]->foreColor(), colors::Red);
    QCOMPARE(w.lblHiScore[2]->foreColor(), colors::Black);
    QCOMPARE(game.readFile("hiscores.txt"), topTenBytes({{313, "Tester"}}));
}

// Only an undo lets a game end twice: a new game with the same total and name is an entry of its
// own.
void TestGameEnd::twoGamesWithTheSameTotalBothEnter()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    playGame(game);
    undo(game);
    // New Game after the undo: the finished game's entry and today's high score remain.
    newGame(game, {1, 1, 1, 2, 3});
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Tester"));
    QCOMPARE(w.ScoredCount, int16_t(0));
    QCOMPARE(w.lblScore[12]->caption(), QString());

    score(game, 0);
    for (int t = 1; t < 13; ++t)
        playTurn(game, fullGame[t]);
    QCOMPARE(game.readFile("HiScores.txt"), topTenBytes({{313, "Tester"}, {313, "Tester"}}));
    checkMark(w, 1, colors::Red, colors::Black);
}

void TestGameEnd::newGameMidTurnWithDiceHeld()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    for (int t = 0; t < 3; ++t)
        playTurn(game, fullGame[t]);
    roll(game, {6, 6, 2, 3, 4});
    hold(game, 0);
    hold(game, 1);
    roll(game, {5, 5, 5});
    QCOMPARE(faces(w), QList<int16_t>({6, 6, 5, 5, 5}));

    newGame(game, {1, 3, 4, 5, 6});

    // All five dice rolled, white, in the first roll of a fresh game.
    QCOMPARE(faces(w), QList<int16_t>({1, 3, 4, 5, 6}));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.RollFlag[i], int16_t(-1));
        QCOMPARE(w.cmdDie[i]->picture().cacheKey(), w.imgDie[faces(w)[i]]->picture().cacheKey());
    }
    QCOMPARE(w.RollsLeft, int16_t(2));
    QCOMPARE(w.lblCount->caption(), QStringLiteral("2"));
    QCOMPARE(w.fraHighlighter->backColor(), 0x80FF80);
    QCOMPARE(w.ScoredCount, int16_t(0));
    QCOMPARE(w.GrandTotal, int16_t(0));
    QCOMPARE(w.UpperSubtotal, int16_t(0));
    for (int row = 0; row < 19; ++row)
        QCOMPARE(w.lblScore[row]->caption(), QString());
    for (int row = 13; row < 19; ++row)
        QCOMPARE(w.lblCat[row]->foreColor(), colors::Black);
    QCOMPARE(categoryColors(w), redRows({0, 2, 3, 4, 5, 9, 12}));
    for (int row = 0; row <= 12; ++row)
        QVERIFY(w.lblScore[row]->isEnabled());
    QCOMPARE(gaugeText(w), QStringLiteral("+0"));
    QVERIFY(!w.mnuFileUndo->isEnabled());
    // The abandoned game left no trace.
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("0"));
    QCOMPARE(w.HiScore[1], int16_t(0));
    QVERIFY(!QFileInfo::exists(game.path("hiscores.txt")));
}

void TestGameEnd::newGameRightAfterAScore()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    playTurn(game, fullGame[0]);
    QVERIFY(w.mnuFileUndo->isEnabled());
    newGame(game, {2, 2, 2, 4, 5});
    QVERIFY(!w.mnuFileUndo->isEnabled());
    undo(game);
    QCOMPARE(w.ScoredCount, int16_t(0));
    QCOMPARE(w.lblCat[0]->foreColor(), colors::Black);
    QVERIFY(w.lblScore[0]->isEnabled());
    QCOMPARE(w.lblScore[13]->caption(), QString());
}

void TestGameEnd::newGameAfterTheEnd()
{
    GameFixture game;
    game.writeFile("hiscores.txt", topTenBytes(tiedAtThird));
    frmQuintaro &w = named(game);
    playGame(game);
    QCOMPARE(w.HiName[11], QStringLiteral("Jo"));

    // New Game reads both files again; place 11 is not in what it reads.
    game.writeFile("hiscores.txt", topTenBytes({{111, "Zoe"}}));
    game.writeFile("colors.txt", "32768,16711680\r\n");
    newGame(game, {2, 3, 4, 5, 6});

    QCOMPARE(w.backColor(), 32768);
    QCOMPARE(w.fraHighScores->backColor(), 16711680);
    QCOMPARE(w.lblHiScore[1]->caption(), QStringLiteral("111"));
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Zoe"));
    QCOMPARE(w.lblHiScore[3]->caption(), QStringLiteral("0"));
    QCOMPARE(w.HiScore[11], int16_t(80));
    QCOMPARE(w.HiName[11], QStringLiteral("Jo"));
    checkMark(w, 0, colors::Black, colors::Black);

    for (ctl::CommandButton *die : w.cmdDie)
        QVERIFY(die->isEnabled());
    QVERIFY(w.cmdRoll->isEnabled());
    QVERIFY(!w.lblCount->isHidden());
    QCOMPARE(w.lblCount->caption(), QStringLiteral("2"));
    for (int row = 0; row < 19; ++row)
        QCOMPARE(w.lblScore[row]->caption(), QString());
    QCOMPARE(categoryColors(w), redRows({1, 2, 3, 4, 5, 9, 10, 12}));
    for (int row = 0; row <= 12; ++row)
        QVERIFY(w.lblScore[row]->isEnabled());
    QCOMPARE(gaugeText(w), QStringLiteral("+0"));
    QVERIFY(!w.mnuFileUndo->isEnabled());
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("313"));
    QCOMPARE(w.lblTodayName->caption(), QStringLiteral("Tester"));

    // And the new game plays on as usual.
    score(game, 10);
    QCOMPARE(w.lblScore[10]->caption(), QStringLiteral("40"));
    QVERIFY(w.cmdRoll->isEnabled());
}

void TestGameEnd::newGameKeepsTheGaugeHidden()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    game.dialogs.answers.enqueue(Dialogs::Yes);
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    roll(game, {1, 2, 3, 4, 6});
    score(game, 0);
    QCOMPARE(gaugeText(w), QStringLiteral("-2"));

    newGame(game, {1, 2, 3, 4, 6});
    QVERIFY(w.lblSign->isHidden());
    QVERIFY(w.lblTopGuage->isHidden());
    game.dialogs.answers.enqueue(Dialogs::Yes);
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(!w.lblSign->isHidden());
    QVERIFY(!w.lblTopGuage->isHidden());
    QCOMPARE(gaugeText(w), QStringLiteral("+0"));
}

void TestGameEnd::newGameWithoutAName()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    game.dialogs.inputs.enqueue(QString());
    newGame(game, {3, 3, 3, 3, 3});

    // The sheet stands ready, but no roll was made.
    QCOMPARE(game.dialogs.shown.size(), 1);
    QCOMPARE(game.dialogs.shown.first().title, QStringLiteral("Please Enter Your Name."));
    QCOMPARE(game.rnd.reseeds, 0);
    QCOMPARE(w.RollsLeft, int16_t(3));
    for (int row = 0; row <= 12; ++row)
        QVERIFY(!w.lblScore[row]->isEnabled());
    for (ctl::CommandButton *die : w.cmdDie)
        QVERIFY(die->isEnabled());
    QVERIFY(w.cmdRoll->isEnabled());
    QCOMPARE(gaugeText(w), QStringLiteral("+0"));

    // The next Roll Dice asks again.
    game.dialogs.inputs.enqueue(QStringLiteral("Ann"));
    roll(game, {3, 3, 3, 3, 3});
    QCOMPARE(game.dialogs.shown.size(), 2);
    QCOMPARE(w.RollsLeft, int16_t(2));
}

void TestGameEnd::undoTakesBackTheLastScore_data()
{
    QTest::addColumn<QList<int>>("dice");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("scored");
    QTest::addColumn<Color>("label");
    QTest::newRow("Twos 4") << QList<int> {2, 2, 1, 3, 5} << 1 << "4" << colors::Red;
    QTest::newRow("Sixes 0") << QList<int> {1, 2, 3, 4, 5} << 5 << "0" << colors::Black;
    QTest::newRow("4 of a kind 0") << QList<int> {2, 2, 2, 5, 6} << 7 << "0" << colors::Black;
    QTest::newRow("Full House 25") << QList<int> {3, 3, 3, 5, 5} << 8 << "25" << colors::Red;
    QTest::newRow("Lg. Straight 0") << QList<int> {1, 1, 2, 3, 4} << 10 << "0" << colors::Black;
    QTest::newRow("Chance 17") << QList<int> {6, 5, 1, 2, 3} << 12 << "17" << colors::Red;
}

void TestGameEnd::undoTakesBackTheLastScore()
{
    QFETCH(QList<int>, dice);
    QFETCH(int, row);
    QFETCH(QString, scored);
    QFETCH(Color, label);

    GameFixture game;
    frmQuintaro &w = named(game);
    playTurn(game, fullGame[0]); // Ones 3
    roll(game, dice);
    const QList<Color> marks = categoryColors(w);
    QCOMPARE(marks[row], label);
    score(game, row);
    QCOMPARE(w.lblScore[row]->caption(), scored);

    undo(game);
    // The label goes back to the mark these dice give it; the sheet is as before the score.
    QCOMPARE(categoryColors(w), marks);
    QCOMPARE(w.lblScore[row]->caption(), QString());
    for (int r = 0; r <= 12; ++r)
        QCOMPARE(w.lblScore[r]->isEnabled(), r != 0);
    QCOMPARE(totalCaptions(w), QStringList({"3", "0", "3", "0", "3", "3"}));
    QCOMPARE(w.GrandTotal, int16_t(3));
    QCOMPARE(gaugeText(w), QStringLiteral("+0"));
    QCOMPARE(w.ScoredCount, int16_t(1));
    QVERIFY(!w.cmdRoll->isEnabled());
    QVERIFY(!w.mnuFileUndo->isEnabled());
    // Dice, rolls and their display stay as the score left them.
    QCOMPARE(faces(w), QList<int16_t>(dice.begin(), dice.end()));
    QCOMPARE(w.RollsLeft, int16_t(3));
    QCOMPARE(w.lblCount->caption(), QStringLiteral("2"));

    // A second undo is not on offer.
    undo(game);
    QCOMPARE(w.ScoredCount, int16_t(1));
    QCOMPARE(w.lblCat[0]->foreColor(), colors::Green);
    QCOMPARE(categoryColors(w), marks);

    // The same dice score the same again, and the turn ends as usual.
    score(game, row);
    QCOMPARE(w.lblScore[row]->caption(), scored);
    QCOMPARE(w.ScoredCount, int16_t(2));
    QVERIFY(w.cmdRoll->isEnabled());
    QVERIFY(w.mnuFileUndo->isEnabled());
}

void TestGameEnd::undoOfTheBonus()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    const QList<QList<int>> upper
        = {{1, 1, 1, 1, 2}, {2, 2, 2, 2, 1}, {3, 3, 3, 3, 1}, {4, 4, 4, 4, 1}, {5, 5, 5, 5, 1}};
    for (int row = 0; row < 5; ++row) {
        roll(game, upper[row]);
        score(game, row);
    }
    QCOMPARE(w.lblScore[13]->caption(), QStringLiteral("60"));
    roll(game, {6, 1, 2, 3, 4});
    score(game, 5);
    QCOMPARE(totalCaptions(w), QStringList({"66", "35", "101", "0", "101", "101"}));
    QCOMPARE(gaugeText(w), QStringLiteral("+3"));

    // Entered after one roll and taken back: Roll Dice stays off with two rolls unused.
    undo(game);
    QCOMPARE(totalCaptions(w), QStringList({"60", "0", "60", "0", "60", "60"}));
    QCOMPARE(w.UpperBonus, int16_t(0));
    QCOMPARE(w.GrandTotal, int16_t(60));
    QCOMPARE(gaugeText(w), QStringLiteral("+15"));
    QVERIFY(!w.cmdRoll->isEnabled());

    // The same dice go into another open category, which scores from their marks.
    QCOMPARE(w.lblCat[9]->foreColor(), colors::Red);
    score(game, 9);
    QCOMPARE(w.lblScore[9]->caption(), QStringLiteral("30"));
    QCOMPARE(w.lblScore[5]->caption(), QString());
    QCOMPARE(w.lblCat[5]->foreColor(), colors::Red);
    QCOMPARE(totalCaptions(w), QStringList({"60", "0", "60", "30", "60", "90"}));
    QVERIFY(w.mnuFileUndo->isEnabled());
    QVERIFY(w.cmdRoll->isEnabled());
    // The next turn has all three rolls.
    roll(game, {6, 6, 6, 1, 2});
    QCOMPARE(w.lblCount->caption(), QStringLiteral("2"));
    QVERIFY(w.lblScore[5]->isEnabled());
}

QUINTARO_TEST_MAIN(TestGameEnd)
#include "tst_gameend.moc"
