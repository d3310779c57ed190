// How long the player waits: one click on Roll Dice (fifty passes, each repainting every rolling
// die), a whole game of thirteen turns from New Game to the written top-ten file, and finding
// the top-ten file in a crowded folder. A roll should stay within one frame of a 60 Hz screen
// (16.7 ms), a game's handlers within 100 ms, a look-up within 20 ms.

#include "tests/testsupport.h"

#include "game/gamefiles.h"
#include "platform/rnd.h"

#include <QFile>
#include <QTest>

class BenchGame : public QObject
{
    Q_OBJECT

private slots:
    void rollDice();
    void thirteenTurns_data();
    void thirteenTurns();
    void lookUpInABigFolder_data();
    void lookUpInABigFolder();
};

void BenchGame::rollDice()
{
    // The game's own generator: its reseeds are part of the roll.
    GameFixture game;
    ClockRnd rnd;
    Platform platform {game.dialogs, rnd, QDir(game.dir.path()), game.emptyRegistry,
                       game.noLauncher};
    frmQuintaro w(platform);
    w.LoadBoard();
    w.lblName->setCaption(QStringLiteral("Bench"));
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QBENCHMARK
    {
        // Each click the first of a turn, so all five dice roll: 250 repaints.
        w.RollsLeft = 3;
        w.cmdRoll->setEnabled(true);
        QTest::mouseClick(w.cmdRoll, Qt::LeftButton);
    }
    QCOMPARE(w.RollsLeft, int16_t(2));
    QVERIFY(game.dialogs.shown.isEmpty());
}

void BenchGame::thirteenTurns_data()
{
    QTest::addColumn<int>("rolls");
    QTest::newRow("one roll a turn") << 1;
    QTest::newRow("three rolls a turn, two dice held") << 3;
}

void BenchGame::thirteenTurns()
{
    QFETCH(int, rolls);

    GameFixture game;
    frmQuintaro &w = game.start();
    w.lblName->setCaption(QStringLiteral("Bench"));
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QBENCHMARK
    {
        // New Game makes the first roll of the first turn.
        game.rnd.setFaces({1, 2, 3, 4, 5});
        w.mnuFileNewGame->trigger();
        for (int row = 0; row <= 12; ++row) {
            for (int roll = 0; roll < rolls; ++roll) {
                if (row == 0 && roll == 0)
                    continue;
                // Dice 0 and 1 held after the first roll; the others roll 3, 4 and 5 again.
                if (roll == 1) {
                    QTest::mouseClick(w.cmdDie[0], Qt::LeftButton);
                    QTest::mouseClick(w.cmdDie[1], Qt::LeftButton);
                }
                game.rnd.setFaces(roll == 0 ? QList<int> {1, 2, 3, 4, 5} : QList<int> {3, 4, 5});
                QTest::mouseClick(w.cmdRoll, Qt::LeftButton);
            }
            QTest::mouseClick(w.lblScore[row], Qt::LeftButton);
        }
    }
    QCOMPARE(w.ScoredCount, int16_t(13));
    QCOMPARE(w.lblScore[18]->caption(), QStringLiteral("100"));
}

void BenchGame::lookUpInABigFolder_data()
{
    QTest::addColumn<QString>("names");
    QTest::newRow("names unlike the file's") << QStringLiteral("file-%1.txt");
    // Names that begin like the file's and are as long: each is compared, none decoded.
    QTest::newRow("names of the file's length and first letter") << QStringLiteral("h%1.txt");
}

void BenchGame::lookUpInABigFolder()
{
    QFETCH(QString, names);

    // A home folder of 100,000 entries, the file itself among them under another spelling.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < 100000; ++i) {
        QFile file(dir.filePath(names.arg(i, 7, 10, QLatin1Char('0'))));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile file(dir.filePath(QStringLiteral("HISCORES.TXT")));
    QVERIFY(file.open(QIODevice::WriteOnly));

    seqfile::Found found;
    QBENCHMARK
    {
        found = seqfile::find(QDir(dir.path()), gamefiles::TopTen);
    }
    QCOMPARE(found.path, dir.filePath(QStringLiteral("HISCORES.TXT")));
}

QUINTARO_TEST_MAIN(BenchGame)
#include "bench.moc"
