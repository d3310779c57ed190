// A turn as the player sees it: the name prompt, rolls, holds, the red marks, scoring, the
// totals and the gauge, and the locked end of a game.

#include "testsupport.h"

#include "platform/rnd.h"

#include <QSet>
#include <QTest>

namespace {

// Copies of a picture share one cache key until one of them is changed, so equal keys show that a
// die carries the very picture of an image holder, with no pixels compared.
qint64 key(const ctl::CommandButton *die)
{
    return die->picture().cacheKey();
}

// Covers rows 0 to 12, the categories a player scores in. Rows 13 to 18 hold totals and are left
// out.
QList<Color> categoryColors(const frmQuintaro &w)
{
    QList<Color> result;
    for (int i = 0; i <= 12; ++i)
        result << w.lblCat[i]->foreColor();
    return result;
}

// The category colors with the given rows red and the rest black.
QList<Color> marked(const QSet<int> &red, const QSet<int> &green = {})
{
    QList<Color> result;
    // Green is looked up first, so a row named in both sets comes out green.
    for (int i = 0; i <= 12; ++i)
        result << (green.contains(i) ? colors::Green : red.contains(i) ? colors::Red : colors::Black);
    return result;
}

} // namespace

// Nearly every slot builds its own GameFixture, so no test depends on the state or order of
// another. Faces and dialog answers are queued before the click that uses them. The last slot
// needs no window and runs the clock-seeded generator directly.
class TestPlay : public QObject
{
    Q_OBJECT

private slots:
    void namePrompt_data();
    void namePrompt();
    void rollsLeftShownByFrameAndCount();
    void heldDiceKeepTheirFaces();
    void firstRollOfATurnFreesEveryDie();
    void clickOnADieBeforeTheFirstRoll();
    void marksFollowTheDice();
    void scoringEndsTheTurn();
    void totalCellsIgnoreClicks();
    void gaugeQuestions_data();
    void gaugeQuestions();
    void gaugeRecomputedWhileHidden();
    void thirteenthScoreLocksTheDice();
    void clockReseedsDoNotRepeat();
};

void TestPlay::namePrompt_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("rolled");
    QTest::newRow("cancel") << QString() << false;
    QTest::newRow("the default") << QStringLiteral("Jorin Talvek") << true;
    QTest::newRow("blanks only") << QStringLiteral("   ") << true;
    // The answer is compared with the caption as it stands, so the blanks around the name must
    // survive.
    QTest::newRow("padded") << QStringLiteral(" Ann ") << true;
}

void TestPlay::namePrompt()
{
    QFETCH(QString, answer);
    QFETCH(bool, rolled);

    GameFixture game;
    frmQuintaro &w = game.start();
    // Row 3 is painted red by hand to show whether the click got as far as the roll: a roll turns
    // it black, a cancelled prompt leaves it red.
    w.lblHiScore[3]->setForeColor(colors::Red);
    game.dialogs.inputs.enqueue(answer);
    game.rnd.setFaces({2});
    QTest::mouseClick(w.cmdRoll, Qt::LeftButton);

    checkOnlyBox(game.dialogs, {ShownBox::Input, "Enter the name of a player...",
                                "Please Enter Your Name.", Dialogs::Buttons::Ok, "Jorin Talvek"});
    QCOMPARE(w.lblName->caption(), answer);
    QCOMPARE(w.RollsLeft, int16_t(rolled ? 2 : 3));
    QCOMPARE(w.cmdDie[0]->picture().isNull(), !rolled);
    // One roll reseeds the generator fifty times, so a count of 0 proves that a cancelled prompt
    // stops the click before any die is thrown.
    QCOMPARE(game.rnd.reseeds, rolled ? 50 : 0);
    QCOMPARE(w.lblHiScore[3]->foreColor(), rolled ? colors::Black : colors::Red);
    QCOMPARE(w.lblCount->caption(), rolled ? QStringLiteral("2") : QString());

    // Without a name the next click asks again; with one it asks nothing.
    QTest::mouseClick(w.cmdRoll, Qt::LeftButton);
    QCOMPARE(game.dialogs.shown.size(), rolled ? 1 : 2);
}

void TestPlay::rollsLeftShownByFrameAndCount()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    // One entry for each roll of a turn. The counter starts at 3, so the first roll already shows
    // 2, and the frame color changes with it.
    const struct
    {
        Color frame;
        const char *count;
    } after[] = {{0x80FF80, "2"}, {0x80FFFF, "1"}, {0x8080FF, "0"}};
    for (const auto &expected : after) {
        roll(game, {4});
        QCOMPARE(w.fraHighlighter->backColor(), expected.frame);
        QCOMPARE(w.lblCount->caption(), QLatin1String(expected.count));
        QCOMPARE(w.mnuFileUndo->isEnabled(), false);
    }
    QVERIFY(!w.cmdRoll->isEnabled());

    // A score leaves the count of the last roll on show.
    score(game, 3);
    QVERIFY(w.cmdRoll->isEnabled());
    // The counter is back at 3 while the label still reads 0: the label and the frame change with
    // a roll, not with a score.
    QCOMPARE(w.RollsLeft, int16_t(3));
    QCOMPARE(w.lblCount->caption(), QStringLiteral("0"));
    QCOMPARE(w.fraHighlighter->backColor(), 0x8080FF);
}

void TestPlay::heldDiceKeepTheirFaces()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    roll(game, {1, 2, 3, 4, 5});
    // Dice count from 0 but pictures are indexed by face, 1 to 6. With the faces 1 to 5 in order,
    // die i shows picture i + 1.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(key(w.cmdDie[i]), w.imgDie[i + 1]->picture().cacheKey());

    QTest::mouseClick(w.cmdDie[0], Qt::LeftButton);
    QTest::mouseClick(w.cmdDie[2], Qt::LeftButton);
    // A flag of 0 means held and -1 means free to roll. Held dice take their picture from
    // imgDisDie, free ones from imgDie.
    QCOMPARE(w.RollFlag[0], int16_t(0));
    QCOMPARE(key(w.cmdDie[0]), w.imgDisDie[1]->picture().cacheKey());
    QCOMPARE(key(w.cmdDie[2]), w.imgDisDie[3]->picture().cacheKey());

    // Only the free dice draw a face, in die order: the three sixes go to dice 1, 3 and 4, and the
    // held dice keep 1 and 3.
    roll(game, {6, 6, 6});
    const QList<int16_t> faces(w.DieValue.begin(), w.DieValue.begin() + 5);
    QCOMPARE(faces, QList<int16_t>({1, 6, 3, 6, 6}));
    QCOMPARE(key(w.cmdDie[0]), w.imgDisDie[1]->picture().cacheKey());
    QCOMPARE(key(w.cmdDie[1]), w.imgDie[6]->picture().cacheKey());

    // Freed again before the third roll, die 0 rolls with the others.
    QTest::mouseClick(w.cmdDie[0], Qt::LeftButton);
    QCOMPARE(key(w.cmdDie[0]), w.imgDie[1]->picture().cacheKey());
    // Four faces for four free dice. Die 2 is still held from the first roll, so its 3 stays in
    // the middle.
    roll(game, {5, 5, 5, 5});
    const QList<int16_t> third(w.DieValue.begin(), w.DieValue.begin() + 5);
    QCOMPARE(third, QList<int16_t>({5, 5, 3, 5, 5}));

    // Everything held: the roll still counts but changes no face.
    GameFixture all;
    frmQuintaro &v = named(all);
    roll(all, {2, 2, 2, 2, 2});
    for (ctl::CommandButton *die : v.cmdDie)
        QTest::mouseClick(die, Qt::LeftButton);
    // The 6 is there to give a mistake away: a die that rolled although held would no longer show
    // 2.
    roll(all, {6});
    QCOMPARE(v.DieValue[4], int16_t(2));
    QCOMPARE(v.lblCount->caption(), QStringLiteral("1"));
}

void TestPlay::firstRollOfATurnFreesEveryDie()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    roll(game, {3, 3, 3, 3, 3});
    QTest::mouseClick(w.cmdDie[1], Qt::LeftButton);
    QTest::mouseClick(w.cmdDie[4], Qt::LeftButton);
    score(game, 2);

    // The held dice stay grey with a free flag; a first click holds, a second shows white.
    QCOMPARE(w.RollFlag[1], int16_t(-1));
    QCOMPARE(key(w.cmdDie[1]), w.imgDisDie[3]->picture().cacheKey());
    QTest::mouseClick(w.cmdDie[1], Qt::LeftButton);
    QCOMPARE(w.RollFlag[1], int16_t(0));
    QCOMPARE(key(w.cmdDie[1]), w.imgDisDie[3]->picture().cacheKey());

    // Die 1 was held between the turns and die 4 was left grey. The first roll of a turn overrides
    // both, so all five dice take new faces, free flags and white pictures.
    roll(game, {1, 2, 4, 5, 6});
    const QList<int16_t> faces(w.DieValue.begin(), w.DieValue.begin() + 5);
    QCOMPARE(faces, QList<int16_t>({1, 2, 4, 5, 6}));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.RollFlag[i], int16_t(-1));
        QCOMPARE(key(w.cmdDie[i]), w.imgDie[faces[i]]->picture().cacheKey());
    }
}

void TestPlay::clickOnADieBeforeTheFirstRoll()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    // The click flips the flag, but with no face rolled yet there is no picture to turn grey. The
    // first roll then clears the hold, so die 3 takes its 4 like the others.
    QTest::mouseClick(w.cmdDie[3], Qt::LeftButton);
    QCOMPARE(w.RollFlag[3], int16_t(0));
    QVERIFY(w.cmdDie[3]->picture().isNull());
    roll(game, {4, 4, 4, 4, 4});
    QCOMPARE(w.DieValue[3], int16_t(4));
    QCOMPARE(key(w.cmdDie[3]), w.imgDie[4]->picture().cacheKey());
}

void TestPlay::marksFollowTheDice()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    roll(game, {3, 3, 3, 5, 5});
    // Three 3s and two 5s fit Threes (2), Fives (4), 3 of a kind (6), the full house (8) and
    // Chance (12).
    QCOMPARE(categoryColors(w), marked({2, 4, 6, 8, 12}));
    for (int i = 0; i <= 12; ++i)
        QVERIFY(w.lblScore[i]->isEnabled());

    score(game, 4);
    QCOMPARE(w.lblScore[4]->caption(), QStringLiteral("10"));
    // The other marks stay until the next roll clears them.
    QCOMPARE(categoryColors(w), marked({2, 6, 8, 12}, {4}));

    roll(game, {1, 2, 3, 4, 6});
    // The run 1 to 4 marks the small straight (9), but the missing 5 keeps the large one (10)
    // black.
    QCOMPARE(categoryColors(w), marked({0, 1, 2, 3, 5, 9, 12}, {4}));
    QVERIFY(!w.lblScore[4]->isEnabled());
    QVERIFY(w.lblScore[3]->isEnabled());
    // A used category stays green however well the dice fit it.
    roll(game, {5, 5, 5, 5, 5});
    // Five equal dice also count as a full house, so row 8 is red beside rows 6, 7 and 11.
    QCOMPARE(categoryColors(w), marked({6, 7, 8, 11, 12}, {4}));
}

void TestPlay::scoringEndsTheTurn()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    roll(game, {6, 5, 3, 2, 1});
    score(game, 12);

    QCOMPARE(w.lblScore[12]->caption(), QStringLiteral("17"));
    QCOMPARE(w.lblCat[12]->foreColor(), colors::Green);
    // Rows 13 to 18 in order: upper sum, bonus, upper with bonus, lower sum, upper with bonus
    // again, grand total. Chance belongs to the lower part, so its 17 shows in rows 16 and 18
    // only.
    const QStringList totals = {"0", "0", "0", "17", "0", "17"};
    for (int row = 13; row <= 18; ++row)
        QCOMPARE(w.lblScore[row]->caption(), totals[row - 13]);
    // The open rows close as well, so one roll cannot be scored twice.
    for (int i = 0; i <= 12; ++i)
        QVERIFY(!w.lblScore[i]->isEnabled());
    QVERIFY(w.mnuFileUndo->isEnabled());
    QCOMPARE(w.LastScored, int16_t(12));
    QCOMPARE(w.LastClicked, int16_t(12));
    QCOMPARE(w.ScoredCount, int16_t(1));
    QCOMPARE(w.GrandTotal, int16_t(17));

    // The next roll takes away the chance to undo.
    roll(game, {2, 2, 2, 5, 6});
    QVERIFY(!w.mnuFileUndo->isEnabled());
    // 99 is no row of the sheet, whose rows end at 18. Row 0 is a real category and could not
    // serve here.
    QCOMPARE(w.LastScored, int16_t(99));
    // Black 4 of a kind scores nothing and is used up.
    score(game, 7);
    QCOMPARE(w.lblScore[7]->caption(), QStringLiteral("0"));
    QCOMPARE(w.lblCat[7]->foreColor(), colors::Green);
    QCOMPARE(w.lblScore[16]->caption(), QStringLiteral("17"));
}

void TestPlay::totalCellsIgnoreClicks()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    roll(game, {1, 1, 1, 2, 3});
    score(game, 0);
    // Unlike the categories, the total cells stay enabled after a score, so these clicks do reach
    // them and must be ignored there.
    for (int row = 13; row <= 18; ++row) {
        QVERIFY(w.lblScore[row]->isEnabled());
        score(game, row);
        QTest::mouseClick(w.lblCat[row], Qt::LeftButton);
    }
    QCOMPARE(w.ScoredCount, int16_t(1));
    QCOMPARE(w.LastClicked, int16_t(0));
    QCOMPARE(w.LastScored, int16_t(0));
    QCOMPARE(w.lblScore[13]->caption(), QStringLiteral("3"));
    QVERIFY(game.dialogs.shown.isEmpty());
}

void TestPlay::gaugeQuestions_data()
{
    // Yes switches the gauge to the other state and No keeps it, whichever question was asked.
    QTest::addColumn<bool>("startHidden");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("remove: yes") << false << int(Dialogs::Yes) << false;
    QTest::newRow("remove: no") << false << int(Dialogs::No) << true;
    QTest::newRow("activate: yes") << true << int(Dialogs::Yes) << true;
    QTest::newRow("activate: no") << true << int(Dialogs::No) << false;
}

void TestPlay::gaugeQuestions()
{
    QFETCH(bool, startHidden);
    QFETCH(int, answer);
    QFETCH(bool, shownAfter);

    GameFixture game;
    frmQuintaro &w = game.start();
    if (startHidden) {
        // Hiding the labels directly avoids a first question, so the box checked below is the only
        // one.
        w.lblSign->hide();
        w.lblTopGuage->hide();
    }
    game.dialogs.answers.enqueue(answer);
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    const QString asked = startHidden ? QStringLiteral("Do you want to activate the gauge?")
                                      : QStringLiteral("Do you want to remove the gauge?");
    checkOnlyBox(game.dialogs, {ShownBox::Message, asked, "Gauge", Dialogs::Buttons::YesNo, {}});
    // isHidden tells whether the label itself was hidden, whatever the state of its window.
    QCOMPARE(!w.lblSign->isHidden(), shownAfter);
    QCOMPARE(!w.lblTopGuage->isHidden(), shownAfter);
    QCOMPARE(w.mnuOptionsGauge->text().trimmed(), QStringLiteral("&Gauge"));
}

void TestPlay::gaugeRecomputedWhileHidden()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    game.dialogs.answers.enqueue(Dialogs::Yes);
    w.mnuOptionsGauge->trigger();
    QVERIFY(w.lblSign->isHidden());

    // The gauge adds up, over the upper rows used, the score less three times the face: 9 - 9 = 0,
    // then 16 - 12 = 4, then 5 - 15 = -10, which makes -6.
    roll(game, {3, 3, 3, 1, 2});
    score(game, 2); // Threes 9: on pace
    QCOMPARE(w.lblSign->caption(), QStringLiteral("+"));
    QCOMPARE(w.lblTopGuage->caption(), QStringLiteral("0"));
    roll(game, {4, 4, 4, 4, 1});
    score(game, 3); // Fours 16: four ahead
    QCOMPARE(w.lblTopGuage->caption(), QStringLiteral("4"));
    roll(game, {5, 1, 1, 2, 3});
    score(game, 4); // Fives 5: ten behind, six in all
    // The sign label shows only the plus; a minus comes with the number itself.
    QCOMPARE(w.lblSign->caption(), QString());
    QCOMPARE(w.lblTopGuage->caption(), QStringLiteral("-6"));
    roll(game, {6, 6, 6, 6, 2});
    score(game, 6); // a lower score leaves the gauge alone
    QCOMPARE(w.lblTopGuage->caption(), QStringLiteral("-6"));

    game.dialogs.answers.enqueue(Dialogs::Yes);
    w.mnuOptionsGauge->trigger();
    QVERIFY(!w.lblSign->isHidden());
    // The value is right as soon as the gauge returns, with no new score to refresh it.
    QCOMPARE(w.lblTopGuage->caption(), QStringLiteral("-6"));
}

void TestPlay::thirteenthScoreLocksTheDice()
{
    GameFixture game;
    frmQuintaro &w = named(game);
    for (int row = 0; row <= 12; ++row) {
        roll(game, {1, 2, 3, 4, 5});
        // Holding die 0 just before the last score leaves one grey picture to check once the dice
        // are locked.
        if (row == 12)
            QTest::mouseClick(w.cmdDie[0], Qt::LeftButton);
        score(game, row);
        QCOMPARE(w.cmdRoll->isEnabled(), row < 12);
    }
    QCOMPARE(w.ScoredCount, int16_t(13));
    for (ctl::CommandButton *die : w.cmdDie)
        QVERIFY(!die->isEnabled());
    QVERIFY(w.lblCount->isHidden());
    // The dice keep their last pictures, grey where held.
    QCOMPARE(key(w.cmdDie[0]), w.imgDisDie[1]->picture().cacheKey());
    QCOMPARE(key(w.cmdDie[4]), w.imgDie[5]->picture().cacheKey());
    // Each turn used a single roll, so the frame still has the color for two rolls left.
    QCOMPARE(w.fraHighlighter->backColor(), 0x80FF80);
    // Die 4 is free but disabled, so the click must not change its flag.
    QTest::mouseClick(w.cmdDie[4], Qt::LeftButton);
    QCOMPARE(w.RollFlag[4], int16_t(-1));
    for (int i = 0; i <= 12; ++i)
        QVERIFY(!w.lblScore[i]->isEnabled());
}

void TestPlay::clockReseedsDoNotRepeat()
{
    // Fifty reseeds within one click come far faster than any clock tick of whole seconds.
    ClockRnd rnd;
    QSet<QString> rolls;
    QSet<int> faces;
    for (int pass = 0; pass < 50; ++pass) {
        rnd.randomize();
        QString dice;
        for (int i = 0; i < 5; ++i) {
            const float r = rnd.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            const int face = rules::faceFromRandom(r);
            faces.insert(face);
            dice += QString::number(face);
        }
        rolls.insert(dice);
    }
    // Five dice give 7776 different throws, so fifty passes seldom repeat one. Seeds that followed
    // the clock alone would leave only a few distinct throws, far below 40.
    QVERIFY2(rolls.size() > 40, qPrintable(QString::number(rolls.size())));
    // With 250 dice thrown, every face is all but certain to turn up, and a seventh value would
    // break the count.
    QCOMPARE(faces.size(), 6);
}

QUINTARO_TEST_MAIN(TestPlay)
#include "tst_play.moc"
