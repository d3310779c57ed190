// The board at start: the layout, the two files read at start, and the files written.

#include "testsupport.h"

#include "platform/fontpreload.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/twips.h"

#include <QFile>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

// Qt Test runs the slots in the order declared and calls a slot's _data function first to fill its
// table. Tests of the window start a GameFixture of their own, while the picture tests need only
// initGameResources().
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void firstStartWithNeitherFile();
    void restoredWindowHasTheDesignClientArea();
    void picturesAsQtReadsThem_data();
    void picturesAsQtReadsThem();
    void bitmapsDrawnInPlaceOnlyAsTheyStand_data();
    void bitmapsDrawnInPlaceOnlyAsTheyStand();
    void damagedBitmapsRefused_data();
    void damagedBitmapsRefused();
    void layoutPlacesAndNames_data();
    void layoutPlacesAndNames();
    void overWideCaptionStaysOnOneLine();
    void labelsKeepTheirOwnWeight();
    void fontConfigurationPreloaded();
    void menus();
    void topTenFile_data();
    void topTenFile();
    void colorsFile_data();
    void colorsFile();
    void colorsAppliedWithoutTopTenFile();
    void namesReadBackWhole();
    void caseInsensitiveNames();
    void writtenBytes();
    void failedWriteKeepsFormerFile_data();
    void failedWriteKeepsFormerFile();
    void fullDiskKeepsFormerFile();
};

void TestStartup::picturesAsQtReadsThem_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparentCorner");
    QTest::addColumn<bool>("bitmap"); // drawn from the resource's own bytes, not by Qt's readers

    QTest::newRow("score sheet") << ":/assets/scoresheet.bmp" << QSize(218, 474) << false << true;
    QTest::newRow("dice panel") << ":/assets/panel_dice.bmp" << QSize(82, 345) << false << true;
    QTest::newRow("board panel") << ":/assets/panel_board.bmp" << QSize(318, 310) << false
                                 << true;
    // Two rows for each of the six faces, so with the three large bitmaps and the PNG the table
    // has 16 rows.
    for (int face = 1; face <= 6; ++face) {
        QTest::addRow("white die %d", face)
            << QStringLiteral(":/assets/die_white_%1.bmp").arg(face) << QSize(39, 39) << true
            << true;
        QTest::addRow("grey die %d", face)
            << QStringLiteral(":/assets/die_grey_%1.bmp").arg(face) << QSize(39, 39) << true
            << true;
    }
    QTest::newRow("a PNG, read by Qt") << ":/assets/logo.png" << QSize(63, 64) << false << false;
}

void TestStartup::picturesAsQtReadsThem()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, transparentCorner);
    QFETCH(bool, bitmap);
    initGameResources();

    // Images in different formats don't compare equal, so both sides are brought to ARGB32 before
    // Qt's reading and the game's are compared.
    const QImage shown = loadPicture(path).toImage();
    const QImage read = shown.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(read.size(), size);
    QCOMPARE(read, QImage(path).convertToFormat(QImage::Format_ARGB32));
    // The corner tells a die with a clear surround from a solid panel, while the middle has to be
    // opaque in all rows; for the 39 x 39 dice that is pixel (19, 19).
    QCOMPARE(qAlpha(read.pixel(0, 0)) == 0, transparentCorner);
    QCOMPARE(qAlpha(read.pixel(size.width() / 2, size.height() / 2)), 255);

    // The game's bitmaps are laid out so that none of them is copied as the window starts (the
    // resource data itself starts aligned, as the x86-64 ABI aligns any array of 16 bytes or more).
    const QResource resource(path);
    const auto *begin = reinterpret_cast<const char *>(resource.data());
    // constBits() is needed here: bits() would detach a shared image and give the address of a
    // fresh copy. An address inside the resource's data shows that the pixels weren't copied; for
    // the PNG it must lie outside.
    const auto *pixels = reinterpret_cast<const char *>(shown.constBits());
    QCOMPARE(pixels > begin && pixels < begin + resource.size(), bitmap);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes passed are a temporary that is gone after this statement, so the image has to own
    // its pixels, which the default mode provides. For the PNG the reader must return a null
    // image.
    const QImage direct = readTopDownBitmap(file.readAll());
    QCOMPARE(!direct.isNull(), bitmap);
    if (bitmap)
        QCOMPARE(direct.convertToFormat(QImage::Format_ARGB32), read);
}

void TestStartup::bitmapsDrawnInPlaceOnlyAsTheyStand_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("skip"); // bytes before the file, to move its rows off alignment
    QTest::addColumn<bool>("inPlace");

    initGameResources();
    // Gives an empty array when the resource can't be opened, which the QVERIFY below turns into a
    // failure instead of letting withPixel() read header fields from nothing.
    const auto resource = [](const char *path) {
        QFile file(QString::fromLatin1(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray sheet = resource(":/assets/scoresheet.bmp");
    // 82 x 345 is 28290 pixels, two more than a multiple of four. The last pixel therefore falls
    // in the remainder of any check that takes four at a time, and the row that alters it covers
    // that remainder.
    const QByteArray panel = resource(":/assets/panel_dice.bmp"); // 82 x 345: two words over
    const QByteArray die = resource(":/assets/die_white_1.bmp");
    QVERIFY(!sheet.isEmpty() && !panel.isEmpty() && !die.isEmpty());
    // The bitmap with one pixel set to another value: the middle one of the first row, or with
    // a negative place, that many from the end.
    const auto withPixel = [](const QByteArray &whole, qint64 place, quint32 value) {
        // The change is made in a copy, so the rows can share one original. The place of the
        // pixels and the width come from the file's own header. For a die 39 wide, place 0 is 39 /
        // 2 = 19 pixels or 76 bytes into the first row; place -1 is the last four bytes of the
        // file.
        QByteArray bytes = whole;
        const quint32 pixels = qFromLittleEndian<quint32>(bytes.constData() + 10);
        const qint32 width = qFromLittleEndian<qint32>(bytes.constData() + 18);
        const qint64 at = place < 0 ? bytes.size() + 4 * place : pixels + width / 2 * 4;
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };

    QTest::newRow("opaque") << sheet << 0 << true;
    QTest::newRow("opaque and clear") << die << 0 << true;
    // One byte in front puts the four-byte pixels at an address that isn't a multiple of four, so
    // the reader has to copy them although their values are fit for drawing in place.
    QTest::newRow("rows off alignment") << die << 1 << false;
    QTest::newRow("an unused byte not all ones") << withPixel(sheet, 0, 0x00123456) << 0 << false;
    QTest::newRow("the last unused byte not all ones")
        << withPixel(panel, -1, 0x00123456) << 0 << false;
    // The top byte is alpha. 0x80402010 has alpha 0x80, neither clear nor opaque, and 0x00ffffff
    // in the next row is clear yet has color left in it. Either one must make the reader convert
    // the picture instead of using the bytes as they are.
    QTest::newRow("a pixel partly clear") << withPixel(die, 0, 0x80402010) << 0 << false;
    QTest::newRow("a clear pixel not black") << withPixel(die, 0, 0x00ffffff) << 0 << false;
}

void TestStartup::bitmapsDrawnInPlaceOnlyAsTheyStand()
{
    QFETCH(QByteArray, file);
    QFETCH(int, skip);
    QFETCH(bool, inPlace);

    // An image made in place refers to these bytes without owning them, so the array has to
    // outlive it; declared first, it is destroyed last.
    const QByteArray bytes = QByteArray(skip, '\0') + file;
    const QByteArrayView view = QByteArrayView(bytes).sliced(skip);
    const QImage image = readTopDownBitmap(view, BitmapPixels::InPlace);
    // The pixels' offset comes from the header and counts from the start of the view, not of the
    // padded array, so the same sum holds for a skip of 0 or 1.
    const quint32 pixels = qFromLittleEndian<quint32>(view.data() + 10);
    QCOMPARE(reinterpret_cast<const char *>(image.constBits()) == view.data() + pixels, inPlace);
    // Drawn from the bytes or copied, the image is what Qt's own reader makes of the file.
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
             QImage::fromData(file, "BMP").convertToFormat(QImage::Format_ARGB32));
    // Asked for a copy, it never refers to the bytes.
    const QImage copy = readTopDownBitmap(view);
    QVERIFY(reinterpret_cast<const char *>(copy.constBits()) != view.data() + pixels);
}

void TestStartup::damagedBitmapsRefused_data()
{
    QTest::addColumn<QByteArray>("file");

    initGameResources();
    QFile die(QStringLiteral(":/assets/die_white_1.bmp"));
    QVERIFY(die.open(QIODevice::ReadOnly));
    const QByteArray whole = die.readAll();
    // The undamaged file has to be accepted first. Otherwise the rows below could pass because the
    // reader refuses this bitmap for some other reason.
    QVERIFY(!readTopDownBitmap(whole).isNull());
    // The bitmap with one header field, of four bytes (or two), set to another value.
    const auto patched = [&whole](int offset, auto value) {
        QByteArray bytes = whole;
        qToLittleEndian(value, bytes.data() + offset);
        return bytes;
    };

    QTest::newRow("not a bitmap") << QByteArray("PNG").append(whole.mid(3));
    // The file header of 14 bytes and the shortest information header used here, of 40, make 54,
    // so 53 bytes is one too few.
    QTest::newRow("cut in the header") << whole.left(53);
    QTest::newRow("cut in the pixels") << whole.left(whole.size() - 1);
    // An offset equal to the file's size is the first one past the end: it leaves no pixel to
    // read.
    QTest::newRow("pixels past the end") << patched(10, quint32(whole.size()));
    // A positive height means that rows are stored from the bottom up; the reader takes only
    // negative heights, so 39 is refused though the size itself is right.
    QTest::newRow("rows bottom-up") << patched(22, 39);
    QTest::newRow("no width") << patched(18, 0);
    // Stored as a signed number this is -4097, so the row order is right and only the size is
    // wrong. At 39 pixels of four bytes a row, it would need 639132 bytes.
    QTest::newRow("absurdly tall") << patched(22, quint32(-4097));
    QTest::newRow("24 bits a pixel") << patched(28, quint16(24));
    QTest::newRow("run-length coded") << patched(30, 1);
    QTest::newRow("another red mask") << patched(54, 0x000000ff);
    // Offset 14 holds the information header's own size. With 40 that header ends at 14 + 40 = 54,
    // just where the red mask of the row above lies, so the masks are no longer part of it.
    QTest::newRow("masks with a short header") << patched(14, 40);
}

void TestStartup::damagedBitmapsRefused()
{
    QFETCH(QByteArray, file);
    QVERIFY(readTopDownBitmap(file).isNull());
}

void TestStartup::firstStartWithNeitherFile()
{
    GameFixture game;
    frmQuintaro &w = game.start();

    // Missing files are normal at a first start and must not be reported to the player.
    QVERIFY(game.dialogs.shown.isEmpty());
    QVERIFY(w.isMaximized() || w.windowState() & Qt::WindowMaximized);
    QCOMPARE(w.windowTitle(), QStringLiteral("Quintaro"));
    QCOMPARE(w.backColor(), 0x808000);
    QCOMPARE(w.fraHighScores->backColor(), 0x80C0FF);
    QCOMPARE(w.fraHighlighter->backColor(), 0x80FF80);
    for (ctl::CommandButton *die : w.cmdDie) {
        QVERIFY(die->picture().isNull());
        QVERIFY(die->isEnabled());
    }
    QCOMPARE(w.lblCount->caption(), QString());
    QCOMPARE(w.Label1->caption(), QStringLiteral("Rolls Left:"));
    for (int i = 0; i < 19; ++i) {
        QCOMPARE(w.lblScore[i]->caption(), QString());
        QCOMPARE(w.lblCat[i]->foreColor(), colors::Black);
        // Indexes 0 to 12 are the cells to be scored, disabled until there is something to score;
        // 13 to 18 are the subtotal, totals and the like, and stay enabled.
        QCOMPARE(w.lblScore[i]->isEnabled(), i > 12);
    }
    QCOMPARE(w.lblSign->caption(), QStringLiteral("+"));
    QCOMPARE(w.lblTopGuage->caption(), QStringLiteral("0"));
    QCOMPARE(w.lblName->caption(), QString());
    QCOMPARE(w.lblTodayName->caption(), QString());
    QCOMPARE(w.lblTodayHi->caption(), QStringLiteral("0"));
    const char *ranks[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
    // The window's arrays for the top ten count from 1, while ranks counts from 0. An empty place
    // holds the number 0 but shows no text.
    for (int p = 1; p <= 10; ++p) {
        QCOMPARE(w.lblNum[p]->caption(), QLatin1String(ranks[p - 1]));
        QCOMPARE(w.lblHiScore[p]->caption(), QString());
        QCOMPARE(w.lblHiName[p]->caption(), QString());
        QCOMPARE(w.HiScore[p], int16_t(0));
    }
    // Place 11 has labels and array entries like the others, but it isn't shown.
    QVERIFY(w.lblHiScore[11]->isHidden());
    QVERIFY(w.lblHiName[11]->isHidden());
    QCOMPARE(w.RollsLeft, int16_t(3));
    QCOMPARE(w.LastScored, int16_t(99));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w.RollFlag[i], int16_t(-1));
    // The index is the face of the die. The hidden controls still have to carry their pictures,
    // which the check on picture() confirms.
    for (int k = 1; k <= 6; ++k) {
        QVERIFY(w.imgDie[k]->isHidden());
        QVERIFY(!w.imgDie[k]->picture().isNull());
        QVERIFY(!w.imgDisDie[k]->picture().isNull());
    }
    // Starting alone must not write a top-ten file.
    QVERIFY(!QFile::exists(game.path("HiScores.txt")));
}

// Un-maximised, the window shows the whole design below its menu bar.
void TestStartup::restoredWindowHasTheDesignClientArea()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    QVERIFY(w.isMaximized());
    w.showNormal();
    // The window system may carry out the change of state later, so the state and the size that
    // depends on it are both waited for.
    QTRY_VERIFY(!w.isMaximized());
    QTRY_COMPARE(w.centralWidget()->size(), twipsSize(11880, 8310));
    QVERIFY(w.menuBar()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so the first row below the menu bar is
    // one more.
    QCOMPARE(w.centralWidget()->y(), w.menuBar()->geometry().bottom() + 1);
}

void TestStartup::layoutPlacesAndNames_data()
{
    QTest::addColumn<QString>("name");
    // Positions are relative to the control's parent, so a label on a frame is given in that
    // frame's coordinates, not the window's.
    QTest::addColumn<QRect>("twipsGeometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("die 4") << "cmdDie(4)" << QRect(200, 3480, 700, 700) << "";
    QTest::newRow("roll") << "cmdRoll" << QRect(80, 4440, 975, 495) << "Roll Dice";
    QTest::newRow("ones label") << "lblCat(0)" << QRect(765, 570, 2355, 285) << "  Ones";
    QTest::newRow("fours cell") << "lblScore(3)" << QRect(165, 1465, 585, 290) << "";
    QTest::newRow("subtotal") << "lblCat(13)" << QRect(760, 2365, 2355, 320)
                              << "  Subtotal (Over 63)";
    QTest::newRow("grand total") << "lblCat(18)" << QRect(760, 6580, 2360, 320)
                                 << "  Grand Total";
    QTest::newRow("chance cell") << "lblScore(12)" << QRect(160, 5610, 590, 320) << "";
    QTest::newRow("tenth rank") << "lblNum(10)" << QRect(90, 3720, 400, 375) << "10th";
    QTest::newRow("heading") << "lblCountFace" << QRect(120, 0, 1935, 375)
                             << "All-time High Scores";
    QTest::newRow("place 11 name") << "lblHiName(11)" << QRect(1320, 4080, 3855, 255) << "";
    QTest::newRow("today") << "lblGrandHi" << QRect(5640, 720, 2415, 375)
                           << "Today's High Score:";
    QTest::newRow("player") << "lblName" << QRect(2040, 120, 6600, 345) << "";
}

void TestStartup::layoutPlacesAndNames()
{
    QFETCH(QString, name);
    QFETCH(QRect, twipsGeometry);
    QFETCH(QString, caption);

    GameFixture game;
    frmQuintaro &w = game.start();
    auto *control = w.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // Each of the four numbers is converted by itself. Converting the right or lower edge instead
    // and subtracting could round to a width or height one pixel different.
    const QRect expected(twips(twipsGeometry.x()), twips(twipsGeometry.y()),
                         twips(twipsGeometry.width()), twips(twipsGeometry.height()));
    QCOMPARE(control->geometry(), expected);
    // Reading the caption as a property lets one test serve labels and buttons without knowing the
    // control's class.
    QCOMPARE(control->property("caption").toString(), caption);
}

void TestStartup::overWideCaptionStaysOnOneLine()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    // The board's heading is a little wider than its label in the stand-in font: wrapped, its
    // last word would drop into a second line the label cannot show.
    const ctl::Label *label = w.lblCountFace;
    // The test means something only while the text is too wide for the label; with a narrower font
    // it would fit on one line whatever the label did.
    QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(label->caption()) > label->width());

    // The text is black on the light board: find the columns it inks.
    const QImage shot = w.fraHighScores->grab(label->geometry()).toImage();
    // These starting values make a shot without dark pixels fail, since last stays at -1. For a
    // shot 100 pixels wide, ink must reach column 96 or beyond and begin no later than column 3,
    // which a line that lost its last word would not do.
    int first = shot.width(), last = -1;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (qGray(shot.pixel(x, y)) < 96) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
    QVERIFY2(last >= shot.width() - 4, qPrintable(QString::number(last)));
    QVERIFY2(first <= 3, qPrintable(QString::number(first)));
}

void TestStartup::labelsKeepTheirOwnWeight()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    // The board's frame has a bold font; the heading on it does not take that weight.
    QVERIFY(w.fraHighScores->font().bold());
    // Qt passes a parent's font attributes on to children that haven't set their own, so the
    // heading has to set its normal weight explicitly to escape the frame's bold.
    QVERIFY(!w.lblCountFace->font().bold());
    QVERIFY(w.lblNum[1]->font().bold());
    QVERIFY(!w.Label1->font().bold());
}

void TestStartup::fontConfigurationPreloaded()
{
    // Dropped unwaited, it still waits for its thread rather than ending the program; waited for
    // twice, the second wait returns at once.
    cpu_set_t before;
    // Process id 0 means the calling thread, so this records where the test's own thread may run.
    // The comparison at the end fails if preloading narrowed that set.
    QCOMPARE(sched_getaffinity(0, sizeof before, &before), 0);
    {
        // The destructor runs at the closing brace, with no wait() before it.
        FontConfigPreload unwaited;
    }
    FontConfigPreload preload;
    preload.wait();
    preload.wait();
    // The loading thread is sent to another processor; the caller stays free to run anywhere.
    cpu_set_t after;
    QCOMPARE(sched_getaffinity(0, sizeof after, &after), 0);
    QVERIFY(CPU_EQUAL(&before, &after));
    // QFontInfo describes the font that was actually matched, not the one asked for, so this shows
    // that the font configuration is in force after the preload.
    QCOMPARE(QFontInfo(layoutFont(QStringLiteral("Times New Roman"), 12)).family(),
             QStringLiteral("Liberation Serif"));
}

void TestStartup::menus()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    // The twenty blanks are part of two captions, and text() is compared with them and with the &
    // that marks an access letter.
    const QString blanks(20, QLatin1Char(' '));
    struct Expected
    {
        QAction *action;
        QString caption;
        QKeySequence shortcut;
        bool enabled;
    } expected[] = {
        {w.mnuFileNewGame, "New Game" + blanks, QKeySequence(Qt::Key_F1), true},
        {w.mnuFileAboutGame, "About Game", QKeySequence(), true},
        {w.mnuFileUndo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_U), false},
        {w.mnuFileExit, "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X), true},
        {w.mnuOptionsBackground, "Background &Color", QKeySequence(Qt::CTRL | Qt::Key_C), true},
        {w.mnuOptionsGauge, "&Gauge" + blanks, QKeySequence(Qt::CTRL | Qt::Key_G), true},
        {w.mnuClearScores, "Clear &High Scores", QKeySequence(Qt::CTRL | Qt::Key_H), true},
        {w.mnuOptionsSimple, "&Simple Screen", QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {w.mnuOptionsFullScreen, "&Full Screen Effects", QKeySequence(Qt::CTRL | Qt::Key_F),
         false},
        {w.mnuPlayerName, "Change &Player Name", QKeySequence(Qt::CTRL | Qt::Key_P), true},
    };
    for (const Expected &e : expected) {
        QCOMPARE(e.action->text(), e.caption);
        QCOMPARE(e.action->shortcut(), e.shortcut);
        QCOMPARE(e.action->isEnabled(), e.enabled);
    }
    QStringList titles;
    for (QAction *menu : w.menuBar()->actions())
        titles << menu->text();
    // The whole list is compared, so an extra menu or another order fails too.
    QCOMPARE(titles, QStringList({"File", "Options", "Player"}));
}

void TestStartup::topTenFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<QStringList>("names");

    const QStringList blank(10, QString());
    // A place read from the file shows its score even when that is 0; a place that wasn't read
    // shows nothing. The two kinds of empty place are told apart here by "0" and "".
    QTest::newRow("ten empty places")
        << topTenBytes({}) << QStringList(10, "0") << blank ;
    // Equal scores keep the order of the file, negative scores are accepted, and places after the
    // last record stay blank.
    QTest::newRow("four records")
        << QByteArray("200,\"Ann\"\r\n150,\"Bo\"\r\n150,\"Cy\"\r\n-3,\"Di\"\r\n")
        << QStringList({"200", "150", "150", "-3", "", "", "", "", "", ""})
        << QStringList({"Ann", "Bo", "Cy", "Di", "", "", "", "", "", ""});
    QByteArray full = topTenBytes({{300, "A"}, {250, "B"}, {200, "C"}, {190, "D"}, {180, "E"},
                                   {170, "F"}, {160, "G"}, {150, "H"}, {140, "I"}, {130, "J"},
                                   {120, "K"}});
    QTest::newRow("eleven records, the eleventh ignored")
        << full << QStringList({"300", "250", "200", "190", "180", "170", "160", "150", "140", "130"})
        << QStringList({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
    // 32768 is one more than a 16-bit signed number can hold. Reading stops at that record, and
    // the one before it is kept.
    QTest::newRow("score out of range at place 2")
        << QByteArray("5,\"A\"\r\n32768,\"B\"\r\n") << QStringList({"5", "", "", "", "", "", "", "", "", ""})
        << QStringList({"A", "", "", "", "", "", "", "", "", ""});
    // The score 6 is valid by itself, but the record is taken whole or not at all, so place 2
    // shows neither score nor name.
    QTest::newRow("junk after the quote at place 2")
        << QByteArray("5,\"A\"\r\n6,\"B\"x\r\n") << QStringList({"5", "", "", "", "", "", "", "", "", ""})
        << QStringList({"A", "", "", "", "", "", "", "", "", ""});
    QTest::newRow("name missing from its line")
        << QByteArray("5\r\n\"A\"\r\n") << QStringList(10, QString()) << blank;
    // The length is given because the literal contains a zero byte, at which the array would
    // otherwise end.
    QTest::newRow("binary bytes")
        << QByteArray("\x01\x02\x00\xff,\"\"\r\n", 8) << QStringList(10, QString()) << blank;
}

void TestStartup::topTenFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, scores);
    QFETCH(QStringList, names);

    GameFixture game;
    // The name is in lower case on purpose: the file has to be found whatever the case of its
    // letters.
    game.writeFile("hiscores.txt", file);
    game.writeFile("colors.txt", "0,0\r\n");
    frmQuintaro &w = game.start();
    for (int p = 1; p <= 10; ++p) {
        QCOMPARE(w.lblHiScore[p]->caption(), scores[p - 1]);
        QCOMPARE(w.lblHiName[p]->caption(), names[p - 1]);
    }
    // However much of the top-ten file could be read, the colors file is read and applied.
    QCOMPARE(w.backColor(), 0);
    QCOMPARE(w.lblName->foreColor(), colors::White);
    QVERIFY(game.dialogs.shown.isEmpty());
}

void TestStartup::colorsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Color>("window");
    QTest::addColumn<Color>("board");
    QTest::addColumn<bool>("windowTextWhite");
    QTest::addColumn<bool>("boardTextWhite");

    QTest::newRow("all black") << QByteArray("0,0\r\n") << 0 << 0 << true << true;
    // Board text turns white when either color is 0, window text only when the window's is. So a
    // black window alone gives white text in both places, and a black board alone only on the
    // board.
    QTest::newRow("black window") << QByteArray("0,8438015\r\n") << 0 << 0x80C0FF << true << true;
    QTest::newRow("black board") << QByteArray("8421376,0\r\n") << 0x808000 << 0 << false << true;
    QTest::newRow("defaults") << QByteArray("8421376,8438015\r\n") << 0x808000 << 0x80C0FF
                              << false << false;
    QTest::newRow("blanks around the fields") << QByteArray("  255 , 65280 \r\n") << 0xFF << 0xFF00
                                              << false << false;
    // With the second field missing, the valid 0 in the first isn't applied either; both defaults
    // stay.
    QTest::newRow("one field only") << QByteArray("0\r\n") << 0x808000 << 0x80C0FF << false
                                    << false;
    // 16777216 is 0xFFFFFF + 1, the first value beyond a 24-bit color. The valid board color after
    // it is dropped as well.
    QTest::newRow("window color out of range")
        << QByteArray("16777216,0\r\n") << 0x808000 << 0x80C0FF << false << false;
    // Unlike a bad window color, a bad board color comes after the window's has been applied, so
    // the window is black while the text keeps its former color.
    QTest::newRow("negative board color: window applied, no white text")
        << QByteArray("0,-1\r\n") << 0 << 0x80C0FF << false << false;
    QTest::newRow("not a number") << QByteArray("red,0\r\n") << 0x808000 << 0x80C0FF << false
                                  << false;
}

void TestStartup::colorsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(Color, window);
    QFETCH(Color, board);
    QFETCH(bool, windowTextWhite);
    QFETCH(bool, boardTextWhite);

    GameFixture game;
    game.writeFile("HiScores.txt", topTenBytes({{77, "Ann"}}));
    game.writeFile("Colors.txt", file);
    frmQuintaro &w = game.start();
    QCOMPARE(w.backColor(), window);
    QCOMPARE(w.fraHighScores->backColor(), board);

    const Color windowText = windowTextWhite ? colors::White : colors::Black;
    for (ctl::Label *label : {w.lblTodayName, w.lblName, w.lblCount, w.Label1, w.lblGrandHi,
                              w.lblTodayHi})
        QCOMPARE(label->foreColor(), windowText);
    const Color boardText = boardTextWhite ? colors::White : colors::Black;
    QCOMPARE(w.lblCountFace->foreColor(), boardText);
    QCOMPARE(w.fraHighScores->foreColor(), boardText);
    QCOMPARE(w.Line1->foreColor(), boardText);
    QCOMPARE(w.Line2->foreColor(), boardText);
    for (int p = 1; p <= 10; ++p) {
        QCOMPARE(w.lblNum[p]->foreColor(), boardText);
        QCOMPARE(w.lblHiScore[p]->foreColor(), boardText);
        QCOMPARE(w.lblHiName[p]->foreColor(), boardText);
    }
    // The hidden eleventh place takes no part in the recoloring and stays black even in the rows
    // with white board text.
    QCOMPARE(w.lblHiScore[11]->foreColor(), colors::Black);
    QVERIFY(game.dialogs.shown.isEmpty());
}

void TestStartup::colorsAppliedWithoutTopTenFile()
{
    // Colors changed before any game ended: there is no top-ten file yet.
    GameFixture game;
    game.writeFile("Colors.txt", "0,255\r\n");
    frmQuintaro &w = game.start();
    QCOMPARE(w.backColor(), 0);
    QCOMPARE(w.fraHighScores->backColor(), 0xFF);
    // The color is kept as text as well, in the form the file had it.
    QCOMPARE(w.FormColorText, QStringLiteral("0"));
    QCOMPARE(w.Label1->foreColor(), colors::White);
    for (int p = 1; p <= 10; ++p)
        QCOMPARE(w.lblHiScore[p]->caption(), QString());
}

void TestStartup::namesReadBackWhole()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    // Each name could be damaged in its own way: by splitting at the comma, by trimming at either
    // end, by an encoding too small for its letters, or by taking a single blank for an empty
    // name.
    const QStringList names = {"Smith, Jo", "  leading", "trailing  ", "Zoë Łukasz", " "};
    for (int p = 1; p <= names.size(); ++p) {
        w.HiScore[p] = int16_t(100 - p);
        w.HiName[p] = names[p - 1];
    }
    w.WriteTopTenFile();
    QVERIFY(game.dialogs.shown.isEmpty());

    // A second start in the same folder reads what was just written. From here on the test uses
    // only the new window.
    frmQuintaro &again = game.start();
    for (int p = 1; p <= names.size(); ++p) {
        QCOMPARE(again.HiName[p], names[p - 1]);
        QCOMPARE(again.lblHiName[p]->caption(), names[p - 1]);
        QCOMPARE(again.HiScore[p], int16_t(100 - p));
    }
}

void TestStartup::caseInsensitiveNames()
{
    GameFixture game;
    game.writeFile("HISCORES.TXT", topTenBytes({{42, "Upper"}}));
    game.writeFile("COLORS.TXT", "255,0\r\n");
    frmQuintaro &w = game.start();
    QCOMPARE(w.lblHiName[1]->caption(), QStringLiteral("Upper"));
    QCOMPARE(w.backColor(), 0xFF);

    w.HiName[1] = QStringLiteral("Rewritten");
    w.WriteTopTenFile();
    w.WriteColorsFile(1, 2);
    // The existing files were replaced, not joined by a second one under the other case.
    QCOMPARE(QDir(game.dir.path()).entryList(QDir::Files),
             QStringList({"COLORS.TXT", "HISCORES.TXT"}));
    // Only the start is compared, since the records of the other places follow it.
    QVERIFY(game.readFile("HISCORES.TXT").startsWith("42,\"Rewritten\"\r\n"));
    QCOMPARE(game.readFile("COLORS.TXT"), QByteArray("1,2\r\n"));
}

void TestStartup::writtenBytes()
{
    GameFixture game;
    frmQuintaro &w = game.start();
    w.HiScore[1] = 250;
    // Names are written between double quotes, so a quote inside one becomes a single quote. In
    // the next name the carriage return and the line feed each become a blank, which gives two
    // blanks and keeps the record on one line.
    w.HiName[1] = QStringLiteral("Jorin \"JT\" Talvek");
    w.HiScore[2] = -7;
    w.HiName[2] = QStringLiteral("two\r\nlines");
    w.HiScore[11] = 12;
    w.HiName[11] = QStringLiteral("Pushed");
    w.WriteTopTenFile();
    QByteArray expected = "250,\"Jorin 'JT' Talvek\"\r\n-7,\"two  lines\"\r\n";
    for (int p = 3; p <= 10; ++p)
        expected += "0,\"\"\r\n";
    // The eleventh place is written too, although reading ignores it, so the file has eleven
    // records: two filled, eight empty and this one.
    expected += "12,\"Pushed\"\r\n";
    QCOMPARE(game.readFile("HiScores.txt"), expected);

    w.WriteColorsFile(0x808000, 0x80C0FF);
    // Colors are written in decimal: 0x808000 is 8421376 and 0x80C0FF is 8438015.
    QCOMPARE(game.readFile("Colors.txt"), QByteArray("8421376,8438015\r\n"));
    QVERIFY(game.dialogs.shown.isEmpty());
}

void TestStartup::failedWriteKeepsFormerFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("top-ten file") << "HiScores.txt";
    QTest::newRow("colors file") << "Colors.txt";
}

void TestStartup::failedWriteKeepsFormerFile()
{
    QFETCH(QString, fileName);
    GameFixture game;
    frmQuintaro &w = game.start();
    // A folder in the file's place cannot be replaced by a file.
    QVERIFY(QDir(game.dir.path()).mkpath(fileName.toLower() + "/inside"));
    if (fileName == "HiScores.txt")
        w.WriteTopTenFile();
    else
        w.WriteColorsFile(0, 0);
    checkOnlyFileErrorReport(game.dialogs);
    QVERIFY(QFileInfo(game.path(fileName.toLower())).isDir());
    // Hidden files are listed too, so a temporary file left behind by the failed write would be
    // found even under a name that starts with a dot.
    QCOMPARE(QDir(game.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestStartup::fullDiskKeepsFormerFile()
{
    GameFixture game;
    const QByteArray former = topTenBytes({{99, "Former"}});
    game.writeFile("HiScores.txt", former);
    frmQuintaro &w = game.start();
    // Eleven names of 40 characters make the new file longer than 440 bytes, far over the limit of
    // 64 set below, so the write can't succeed by being short.
    for (int p = 1; p <= 11; ++p)
        w.HiName[p] = QString(40, QLatin1Char('x'));

    // A full disk, stood in for by a file-size limit in a child process.
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal ends a process that exceeds its file-size limit. Ignored, it lets
        // the write fail with an error, which is what the program would see on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit {64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        w.WriteTopTenFile();
        // _exit() runs no destructors or exit handlers, which would otherwise act a second time on
        // the folder and test state shared with the parent. Status 0 means that exactly one dialog
        // was reported.
        _exit(game.dialogs.shown.size() == 1 ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this must hold before the status is
    // taken.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // The parent reads the folder after the child has ended: the former file must be the same byte
    // for byte, with no partial file beside it.
    QCOMPARE(game.readFile("HiScores.txt"), former);
    QCOMPARE(QDir(game.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"HiScores.txt"}));
}

QUINTARO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
