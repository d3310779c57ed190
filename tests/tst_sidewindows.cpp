// What the color window and the About window share: one of each open at a time, placed on the
// screen, the game disabled while one is open, and gone with the game.

#include "testsupport.h"

#include "about/frmabout.h"
#include "colors/frmcolor.h"

#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

enum class Kind { Color, About };

// The game at start with both side windows wired, and the one a test row names.
struct SideGame
{
    explicit SideGame(Kind kind)
        : kind(kind)
        , w(game.start())
    {
        installColorWindow(w);
        installAboutWindow(w);
    }

    const QMetaObject &meta() const
    {
        return kind == Kind::Color ? frmColor::staticMetaObject : frmAbout::staticMetaObject;
    }

    QList<QWidget *> openWindows() const
    {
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

    QWidget *open()
    {
        request();
        const QList<QWidget *> windows = openWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    Kind kind;
    GameFixture game;
    frmQuintaro &w;
};

} // namespace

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
};

void TestSideWindows::cleanup()
{
    // A failed test may leave a side window open; it must not leak into the next one.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<frmColor *>(top) || qobject_cast<frmAbout *>(top))
            delete top;
}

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
    QPointer<QWidget> first = g.open();
    QVERIFY(first);
    QVERIFY(!g.w.isEnabled());

    // Asked again, the open one stays and no second one comes.
    g.request();
    QCOMPARE(g.openWindows(), QList<QWidget *>({first.data()}));
    QVERIFY(!g.w.isEnabled());

    // Once it is closed, the next request opens a new one.
    QVERIFY(first->close());
    QVERIFY(g.w.isEnabled());
    QTRY_VERIFY(first.isNull());
    QVERIFY(g.open());
    QVERIFY(!g.w.isEnabled());
}

void TestSideWindows::keptOnScreen_data()
{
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
    g.game.window.reset();
    QVERIFY(side.isNull());
    QVERIFY(g.openWindows().isEmpty());
}

QUINTARO_TEST_MAIN(TestSideWindows)
#include "tst_sidewindows.moc"
