// The game's files against what a real machine does to them: damaged and foreign files that must
// not lose the places the game could not read, two copies of the game in one folder, a lock held
// by another copy, a pipe in a file's place, and what killed writes leave behind.

#include "filetools.h"
#include "testsupport.h"

#include "game/gamefiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Places = QList<QPair<int, QString>>;

// Thirteen turns of five ones, each scored in the next row: 95 points.
void playToTheEnd(frmQuintaro &w, FakeRnd &rnd)
{
    for (int row = 0; row <= 12; ++row) {
        rnd.setFaces({1, 1, 1, 1, 1});
        QTest::mouseClick(w.cmdRoll, Qt::LeftButton);
        QTest::mouseClick(w.lblScore[row], Qt::LeftButton);
    }
    QCOMPARE(w.ScoredCount, int16_t(13));
    QCOMPARE(w.lblScore[18]->caption(), QStringLiteral("95"));
}

Places placesIn(const QByteArray &bytes)
{
    Places places;
    for (const rules::TopTenPlace &place : gamefiles::readTopTen(bytes).places)
        places.append({place.score, place.name});
    return places;
}

// The first records of a top-ten file, as the game writes them.
QByteArray records(const Places &places)
{
    QByteArray bytes;
    for (const auto &[score, name] : places)
        bytes += QByteArray::number(score) + ",\"" + name.toUtf8() + "\"\r\n";
    return bytes;
}

const Places threeGood = {{300, "Ann"}, {200, "Bo"}, {100, "Cy"}};

enum class Writer { GameEnd, ClearScores, Colors };

// Runs one write of the game, as the player brings it about.
void write(GameFixture &game, Writer writer)
{
    frmQuintaro &w = *game.window;
    switch (writer) {
    case Writer::GameEnd:
        playToTheEnd(w, game.rnd);
        break;
    case Writer::ClearScores:
        game.dialogs.answers.enqueue(Dialogs::Yes);
        w.mnuClearScores->trigger();
        break;
    case Writer::Colors:
        w.WriteColorsFile(0x808000, 0x80C0FF);
        break;
    }
}

QString fileOf(Writer writer)
{
    return writer == Writer::Colors ? QStringLiteral("Colors.txt") : QStringLiteral("HiScores.txt");
}

void writers()
{
    QTest::addColumn<Writer>("writer");
    QTest::newRow("game end") << Writer::GameEnd;
    QTest::newRow("clear high scores") << Writer::ClearScores;
    QTest::newRow("colors") << Writer::Colors;
}

// Exactly one File error report, its prompt starting with `prompt`.
void checkOneReport(const GameFixture &game, const QString &prompt)
{
    QList<ShownBox> reports;
    for (const ShownBox &box : game.dialogs.shown) {
        if (box.title == QLatin1String("error in reading file"))
            reports.append(box);
    }
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.first().prompt.startsWith(prompt), qPrintable(reports.first().prompt));
    QCOMPARE(reports.first().buttons, Dialogs::Buttons::OkCancel);
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void unreadPlacesKept_data();
    void unreadPlacesKept();
    void keptCopiesNumbered();

    void twoCopiesKeepEachOthersEntries_data();
    void twoCopiesKeepEachOthersEntries();
    void undoFindsTheEntryAnotherCopyMoved();

    void heldLockFailsTheWrite_data();
    void heldLockFailsTheWrite();
    void lockOfADeadCopyTakenOver_data();
    void lockOfADeadCopyTakenOver();
    void pipeInTheLocksPlace();
    void pipeInTheFilesPlace_data();
    void pipeInTheFilesPlace();
    void leftoversRemoved_data();
    void leftoversRemoved();
};

void TestFiles::unreadPlacesKept_data()
{
    QTest::addColumn<QByteArray>("former");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("kept");

    const QByteArray good = records(threeGood);
    QTest::newRow("refused at record 4, game end") << good + "50,\"Di\" junk\r\n40,\"Ed\"\r\n"
                                                   << Writer::GameEnd << true;
    QTest::newRow("refused at record 4, clear high scores")
        << good + "50,\"Di\" junk\r\n40,\"Ed\"\r\n"
        << Writer::ClearScores << true;
    QTest::newRow("cut short after record 3") << good + "50,\"D" << Writer::GameEnd << true;
    QTest::newRow("three records alone") << good << Writer::GameEnd << true;
    QTest::newRow("read in full") << topTenBytes(threeGood) << Writer::GameEnd << false;
    QTest::newRow("empty: nothing to keep") << QByteArray() << Writer::GameEnd << false;
    QTest::newRow("empty, clear high scores") << QByteArray() << Writer::ClearScores << false;
}

// A file the game read only in part is kept aside before it is replaced; the new file is what the
// game writes of its table all the same.
void TestFiles::unreadPlacesKept()
{
    QFETCH(QByteArray, former);
    QFETCH(Writer, writer);
    QFETCH(bool, kept);

    GameFixture game;
    game.writeFile("hiscores.txt", former);
    frmQuintaro &w = named(game, "Zed");
    write(game, writer);

    // What the start read of the file stays on the board and goes into the new file.
    Places written;
    if (writer == Writer::GameEnd)
        written = (former.isEmpty() ? Places {} : threeGood) + Places {{95, "Zed"}};
    QCOMPARE(game.readFile("hiscores.txt"), topTenBytes(written));
    for (int p = 1; p <= 10; ++p)
        QCOMPARE(w.HiName[p], p <= written.size() ? written[p - 1].second : QString());
    QStringList expected {"hiscores.txt"};
    if (kept)
        expected.prepend("HiScores.unread.txt");
    QCOMPARE(entries(game.dir.path()), expected);
    if (kept)
        QCOMPARE(game.readFile("HiScores.unread.txt"), former);
}

// Each different file the game could not read is kept under a number of its own; the same bytes
// are not kept twice.
void TestFiles::keptCopiesNumbered()
{
    const QByteArray first = records(threeGood) + "junk\r\n";
    const QByteArray second = records({{900, "Max"}}) + "\xff\xfe\r\n";
    GameFixture game;
    game.writeFile("HiScores.txt", first);
    frmQuintaro &w = named(game);
    for (const QByteArray &former : {first, second, first}) {
        game.writeFile("HiScores.txt", former);
        w.mnuFileNewGame->trigger();
        playToTheEnd(w, game.rnd);
    }
    QVERIFY(game.dialogs.shown.isEmpty());
    QCOMPARE(entries(game.dir.path()),
             QStringList({"HiScores.txt", "HiScores.unread.2.txt", "HiScores.unread.txt"}));
    QCOMPARE(game.readFile("HiScores.unread.txt"), first);
    QCOMPARE(game.readFile("HiScores.unread.2.txt"), second);
}

void TestFiles::twoCopiesKeepEachOthersEntries_data()
{
    QTest::addColumn<bool>("firstEndsFirst");
    QTest::newRow("the first copy ends first") << true;
    QTest::newRow("the second copy ends first") << false;
}

// Two windows over one folder, as two copies of the game started from one desktop entry: each
// game end writes what the other wrote before it.
void TestFiles::twoCopiesKeepEachOthersEntries()
{
    QFETCH(bool, firstEndsFirst);

    GameFixture game;
    game.writeFile("HiScores.txt", topTenBytes({{500, "Old"}}));
    frmQuintaro &first = named(game, "Ann");
    frmQuintaro second(game.platform);
    second.LoadBoard();
    second.lblName->setCaption("Bo");

    frmQuintaro &early = firstEndsFirst ? first : second;
    frmQuintaro &late = firstEndsFirst ? second : first;
    playToTheEnd(early, game.rnd);
    playToTheEnd(late, game.rnd);

    // A tie goes above the older entry.
    const QString lateName = late.lblName->caption();
    const QString earlyName = early.lblName->caption();
    const Places expected = {{500, "Old"}, {95, lateName}, {95, earlyName}};
    QCOMPARE(game.readFile("HiScores.txt"), topTenBytes(expected));
    // The later copy shows what the earlier one entered.
    QCOMPARE(late.lblHiName[3]->caption(), earlyName);
    QCOMPARE(late.lblNum[2]->foreColor(), colors::Red);
    QCOMPARE(late.lblNum[3]->foreColor(), colors::Black);
    QVERIFY(game.dialogs.shown.isEmpty());
}

// After an undo of its last score a game ends again and holds one place, though another copy's
// entry has moved its first one down since.
void TestFiles::undoFindsTheEntryAnotherCopyMoved()
{
    GameFixture game;
    frmQuintaro &first = named(game, "Ann");
    frmQuintaro second(game.platform);
    second.LoadBoard();
    second.lblName->setCaption("Bo");

    playToTheEnd(first, game.rnd);
    playToTheEnd(second, game.rnd);
    QCOMPARE(placesIn(game.readFile("HiScores.txt")).mid(0, 3),
             Places({{95, "Bo"}, {95, "Ann"}, {0, ""}}));

    first.mnuFileUndo->trigger();
    QTest::mouseClick(first.lblScore[12], Qt::LeftButton);
    QCOMPARE(first.ScoredCount, int16_t(13));
    QCOMPARE(placesIn(game.readFile("HiScores.txt")).mid(0, 3),
             Places({{95, "Ann"}, {95, "Bo"}, {0, ""}}));
    QVERIFY(game.dialogs.shown.isEmpty());
}

void TestFiles::heldLockFailsTheWrite_data()
{
    writers();
}

// While another copy of the game writes a file, a write waits a little, then reports the file as
// busy and leaves it as it was.
void TestFiles::heldLockFailsTheWrite()
{
    QFETCH(Writer, writer);

    GameFixture game;
    const QByteArray former = writer == Writer::Colors ? "255,0\r\n" : topTenBytes(threeGood);
    game.writeFile(fileOf(writer), former);
    frmQuintaro &w = named(game);
    QLockFile other(game.path(fileOf(writer) + ".lock"));
    QVERIFY(other.tryLock(0));

    write(game, writer);
    checkOneReport(game, "error: 5 " + fileOf(writer) + " is being written by another program");
    QCOMPARE(game.readFile(fileOf(writer)), former);
    QCOMPARE(entries(game.dir.path()), QStringList({fileOf(writer), fileOf(writer) + ".lock"}));
    if (writer == Writer::GameEnd) {
        // The board keeps the entry, as after any failed write.
        QCOMPARE(w.lblHiName[4]->caption(), QStringLiteral("Tester"));
    }

    // Once the other copy is done, the next write goes through.
    other.unlock();
    game.dialogs.shown.clear();
    w.WriteTopTenFile();
    w.WriteColorsFile(1, 2);
    QVERIFY(game.dialogs.shown.isEmpty());
    QCOMPARE(game.readFile("Colors.txt"), QByteArray("1,2\r\n"));
}

void TestFiles::lockOfADeadCopyTakenOver_data()
{
    QTest::addColumn<bool>("ownerWritten");
    QTest::newRow("the dead copy's number in it") << true;
    QTest::newRow("killed before it wrote its number") << false;
}

// A copy of the game that died while writing leaves its lock file; the next write takes it over:
// at once where the lock names the dead copy, once it is older than any write where it names none.
void TestFiles::lockOfADeadCopyTakenOver()
{
    QFETCH(bool, ownerWritten);

    GameFixture game;
    const QString lockName = game.path("HiScores.txt.lock");
    if (ownerWritten) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QLockFile lock(lockName);
            ::_exit(lock.tryLock(0) ? 0 : 1); // without unlocking
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        game.writeFile("HiScores.txt.lock", QByteArray());
        const QDateTime before = QDateTime::currentDateTime().addSecs(-3);
        QFile lock(lockName);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(before, QFileDevice::FileModificationTime));
    }
    QVERIFY(QFileInfo::exists(lockName));

    frmQuintaro &w = named(game);
    playToTheEnd(w, game.rnd);
    QVERIFY(game.dialogs.shown.isEmpty());
    QCOMPARE(game.readFile("HiScores.txt"), topTenBytes({{95, "Tester"}}));
    QCOMPARE(entries(game.dir.path()), QStringList {"HiScores.txt"});
}

// A pipe in the lock's place is reported, not waited on.
void TestFiles::pipeInTheLocksPlace()
{
    GameFixture game;
    const QByteArray lock = QFile::encodeName(game.path("HiScores.txt.lock"));
    QCOMPARE(::mkfifo(lock.constData(), 0600), 0);
    frmQuintaro &w = named(game);
    playToTheEnd(w, game.rnd);
    checkOneReport(game, "error: 5 HiScores.txt.lock is not a regular file");
    QCOMPARE(entries(game.dir.path()), QStringList {"HiScores.txt.lock"});
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Tester"));
}

void TestFiles::pipeInTheFilesPlace_data()
{
    writers();
}

// A pipe in a file's place is neither waited on nor replaced by a file.
void TestFiles::pipeInTheFilesPlace()
{
    QFETCH(Writer, writer);

    GameFixture game;
    const QString pipe = game.path(fileOf(writer));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    named(game);
    // The report may stay on the screen for long: the other copies must not wait for it.
    QStringList whileReported;
    game.dialogs.whileShown = [&](const ShownBox &) {
        whileReported = entries(game.dir.path());
    };
    write(game, writer);
    QCOMPARE(whileReported, QStringList {fileOf(writer)});

    checkOneReport(game, "error: 5 " + fileOf(writer) + " is not a regular file");
    struct stat info
    {
    };
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
    QCOMPARE(entries(game.dir.path()), QStringList {fileOf(writer)});
}

void TestFiles::leftoversRemoved_data()
{
    writers();
}

// Under the lock nothing of ours is being written, so what looks like the temporary file of a
// write of this file was left by a write that was killed; nothing else is touched.
void TestFiles::leftoversRemoved()
{
    QFETCH(Writer, writer);

    GameFixture game;
    // Qt names a temporary file with six letters of both cases.
    const QStringList leftovers
        = {"HiScores.txt.AbxyCd", "hiscores.txt.qWeRty", "Colors.txt.XkyLZm"};
    // A player's own copies, and names of other lengths, other letters, or another user's file.
    QStringList others = {"HiScores.txt.backup", "HiScores.txt.BEFORE", "HiScores.txt.saved2",
                          "HiScores.txt.Ab12Cd", "HiScores.txt.bak",    "HiScores.txt.1234567",
                          "Colors.txt.ab-def",   "Colors.txt.orig01"};
    for (const QString &name : leftovers + others)
        game.writeFile(name, "x");
    if (::geteuid() == 0) {
        game.writeFile("HiScores.txt.ZzOther", "x");
        QCOMPARE(
            ::chown(QFile::encodeName(game.path("HiScores.txt.ZzOther")).constData(), 65534, 65534),
            0);
        others.append("HiScores.txt.ZzOther");
    }
    QVERIFY(QDir(game.dir.path()).mkdir("HiScores.txt.Folder"));
    named(game);
    write(game, writer);

    QStringList expected = others + QStringList {"HiScores.txt.Folder", fileOf(writer)};
    if (writer == Writer::Colors)
        expected += leftovers.mid(0, 2);
    else
        expected += leftovers.mid(2);
    expected.sort();
    QCOMPARE(entries(game.dir.path()), expected);
}

QUINTARO_TEST_MAIN(TestFiles)
#include "tst_files.moc"
