// The About window: its layout and texts, opening and closing, its keys; and the System
// Information launcher behind System Info: the two registry look-ups, the file test and the
// start, against an in-memory registry and a launcher that records what it is asked to do. Also
// the machine's own launcher and, off Windows, the registry stand-in.

#include "testsupport.h"

#include "about/frmabout.h"
#include "platform/fonts.h"
#include "platform/launcher.h"
#include "platform/registry.h"
#include "platform/twips.h"

#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <cstring>
#include <stdexcept>

namespace {

// The two places the tests put the tool's location: toolKey with a value PATH, the program's full
// path, and folderKey with a value MSINFO, a folder to which \MSINFO32.EXE is added.
const QString toolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString folderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");

// One value of the in-memory registry.
struct StoredValue
{
    QString key;
    QString name;
    std::uint32_t type = Registry::RegSz;
    QByteArray data;
    // Reading it raises an error instead of answering.
    bool fails = false;
};
using StoredValues = QList<StoredValue>;

// A text value as the registry stores it, with its final NUL.
QByteArray sz(const QByteArray &text)
{
    return text + '\0';
}

// Takes raw bytes as numbers, zeros and values above 127 included, which a plain string literal
// would cut short or garble. A DWORD is given lowest byte first: 0x78, 0x56, 0x34, 0x12 is
// 0x12345678.
QByteArray bytes(std::initializer_list<unsigned char> list)
{
    QByteArray data;
    for (unsigned char byte : list)
        data += char(byte);
    return data;
}

// Keys are matched without regard to case, as the registry does. It grants reading only, as to
// a user who may not change HKEY_LOCAL_MACHINE.
class FakeRegistry : public Registry
{
public:
    // Values gather under the lower-case key, so that several values of one key, or several calls,
    // add up. A key exists here only through a value stored in it, so a test for a key that lacks
    // a value stores some other value there.
    void store(const StoredValues &list)
    {
        for (const StoredValue &value : list)
            values[value.key.toLower()].append(value);
    }

    Status openKey(Handle root, const std::string &subKey, std::uint32_t options,
                   std::uint32_t access, Handle &key) override
    {
        const QString path = QString::fromStdString(subKey);
        // Noted before the request is judged, so a refused opening counts as an attempt too;
        // opened() relies on this.
        calls << QStringLiteral("open ") + path;
        // Wrong arguments are noted as well as answered, and checkKeysClosed fails on the list
        // afterwards. The access is written in hexadecimal.
        if (options != 0 || access != KeyRead)
            badOpens << QStringLiteral("%1 options %2 access %3")
                            .arg(path)
                            .arg(options)
                            .arg(access, 0, 16);
        if (root != HkeyLocalMachine)
            return InvalidHandle;
        if ((access & ~KeyRead) != 0)
            return AccessDenied;
        if (!values.contains(path.toLower()))
            return FileNotFound;
        // Handles count upwards and are not used again, so a closed handle stays invalid and a key
        // opened twice has two handles to close.
        key = nextKey++;
        openKeys.insert(key, path);
        return Success;
    }

    // On entry size is the room in data, on return the length of the value, whether it was copied
    // or not. A caller that queries twice with one variable has to set it again.
    Status queryValue(Handle key, const std::string &valueName, std::uint32_t &type,
                      unsigned char *data, std::uint32_t &size) override
    {
        const QString name = QString::fromStdString(valueName);
        calls << QStringLiteral("query ") + name;
        if (!openKeys.contains(key))
            return InvalidHandle;
        // Copied before anything is written into it, so that getKeyValue can check the state in
        // which the caller handed it over.
        buffers << QByteArray(reinterpret_cast<const char *>(data), size);
        for (const StoredValue &value : values.value(openKeys.value(key).toLower())) {
            if (value.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // Thrown while the key is open: the caller still has to close it, which
            // checkKeysClosed then confirms.
            if (value.fails)
                throw std::runtime_error("the registry failed");
            type = value.type;
            const std::uint32_t room = size;
            size = std::uint32_t(value.data.size());
            // A value that does not fit leaves the buffer untouched but still reports its type and
            // full length. A value of exactly the buffer's size fits.
            if (size > room)
                return MoreData;
            std::memcpy(data, value.data.constData(), size);
            return Success;
        }
        return FileNotFound;
    }

    Status closeKey(Handle key) override
    {
        calls << QStringLiteral("close");
        // remove gives 1 for an open handle and 0 for one never given out or already closed, so a
        // double close is answered with InvalidHandle.
        return openKeys.remove(key) == 1 ? Success : InvalidHandle;
    }

    bool opened(const QString &path) const
    {
        // Looks for the path exactly as it was asked for, case included, unlike the look-up of the
        // key itself.
        return calls.contains(QStringLiteral("open ") + path);
    }

    QMap<QString, StoredValues> values;
    QMap<Handle, QString> openKeys;
    QStringList calls;
    QStringList badOpens;
    // Each data buffer as handed over for a query.
    QList<QByteArray> buffers;
    Handle nextKey = 0x1000;
};

// Knows which files exist, and records every file test and every start asked for. A start
// works for a program that exists, hidden or not.
class FakeLauncher : public Launcher
{
public:
    // Answers with the name alone, the part after the last backslash:
    // C:\Windows\System32\MSINFO32.EXE gives MSINFO32.EXE. A hidden file counts as not found,
    // although startProgram would start it, so a test can tell whether the caller heeds this
    // answer.
    QString findFile(const QString &path) override
    {
        tested << path;
        return files.contains(path) ? path.section(QLatin1Char('\\'), -1) : QString();
    }

    bool startProgram(const QString &path) override
    {
        // Attempts that fail are recorded as well, with an empty path kept as an empty entry.
        started << path;
        return files.contains(path) || hiddenFiles.contains(path);
    }

    QStringList files;
    QStringList hiddenFiles;
    QStringList tested;
    QStringList started;
};

// Only visible windows count. A closed window is deleted later from the event loop and is still
// among the top-level widgets until then, so without this test it would pass for an open one.
QList<frmAbout *> openAboutWindows()
{
    QList<frmAbout *> found;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<frmAbout *>(top); window && window->isVisible())
            found.append(window);
    return found;
}

// The game at start, with its File, About Game item wired to a registry and a launcher of ours.
struct AboutGame
{
    // Only a reference to registry is passed on here, before the member is constructed. registry
    // and launcher stand before game in the struct, so they are built before the fixture takes
    // them and destroyed after it; that order has to stay.
    AboutGame()
        : AboutGame(registry)
    {
    }
    // With another registry in place of the fake one.
    explicit AboutGame(Registry &otherRegistry)
        : game(otherRegistry, launcher)
    {
        w = &game.start();
        installAboutWindow(*w);
    }

    // Null unless exactly one About window shows after the click on the item, so a second window
    // fails a test's QVERIFY just as a missing one does.
    frmAbout *open()
    {
        w->mnuFileAboutGame->trigger();
        const QList<frmAbout *> windows = openAboutWindows();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // Opened and active, so that its keys and access key reach it.
    frmAbout *openActive() { return activated(open()); }

    // The prompts of the boxes shown so far, oldest first, for tests that press System Info more
    // than once.
    QStringList messages() const
    {
        QStringList prompts;
        for (const ShownBox &box : game.dialogs.shown)
            prompts << box.prompt;
        return prompts;
    }

    FakeRegistry registry;
    FakeLauncher launcher;
    GameFixture game;
    frmQuintaro *w = nullptr;
};

// Every key that opened is closed again, and every opening asked for reading alone.
void checkKeysClosed(const FakeRegistry &registry)
{
    QVERIFY2(registry.openKeys.isEmpty(), qPrintable(registry.openKeys.values().join(", ")));
    QCOMPARE(registry.badOpens, QStringList());
}

} // namespace

// Lets the data tables carry StoredValues through addColumn and QFETCH. It must stand outside the
// unnamed namespace, since the macro specialises a Qt template and is to be used at global scope.
Q_DECLARE_METATYPE(StoredValues)

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void windowProperties();
    void layout_data();
    void layout();
    void looks();
    void texts();

    void backToGame_data();
    void backToGame();
    void closedOtherwise();
    void focusAndTabOrder();
    void systemInfoKeys_data();
    void systemInfoKeys();
    void reopenLoadsAgain();
    void mainWindowLockedWhileOpen();

    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
    void pressedAgainAndAgain();
    void noRegistryOrLauncher();

    void systemLauncherFindFile_data();
    void systemLauncherFindFile();
    void systemLauncherStart();
    void localRegistry();
};

// Qt Test runs this after every test function and, where there is a data table, after every row.
// The windows are deleted at once rather than closed, so nothing is left to the event loop.
void TestAbout::cleanup()
{
    // A failed test may leave an About window open; it must not leak into the next one.
    for (frmAbout *window : openAboutWindows())
        delete window;
}

void TestAbout::windowProperties()
{
    AboutGame g;
    frmAbout *about = g.open();
    QVERIFY(about);
    QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Quintaro"));
    QCOMPARE(&about->mainWindow(), g.w);
    QVERIFY(about->isWindow());
    QCOMPARE(about->parentWidget(), nullptr);
    // Modal, so that on a desktop it stays above the disabled game whatever is clicked.
    QCOMPARE(about->windowModality(), Qt::ApplicationModal);
    QVERIFY(about->testAttribute(Qt::WA_DeleteOnClose));

    // A fixed border around the given inner area.
    QCOMPARE(about->size(), twipsSize(4680, 3570));
    // 4680 by 3570 twips are 312 by 238 pixels. A minimum and maximum equal to the size leave
    // nothing to resize.
    QCOMPARE(about->minimumSize(), about->size());
    QCOMPARE(about->maximumSize(), about->size());

    // A title alone: no close, minimise or maximise box, no window menu; a tool window stays
    // out of the task bar.
    const Qt::WindowFlags flags = about->windowFlags();
    // Compared through the mask because Qt::Tool is made of several bits that it shares with other
    // window types; testing single bits would let a plain dialog through.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY2(!(flags & button), qPrintable(QString::number(button, 16)));
}

// Each row names a control, the object name of its parent, its place within that parent and its
// caption. An empty literal asks for an empty caption, while a null QString tells layout() to skip
// the caption.
void TestAbout::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Frame1") << "Frame1"
                            << "frmAbout" << twipsRect(120, 0, 4455, 1335) << "";
    // 945 by 960 twips round to 63 by 64 pixels, the size of the logo that looks() compares, so
    // the picture is neither cut nor stretched.
    QTest::newRow("picCompany") << "picCompany"
                                << "Frame1" << twipsRect(120, 120, 945, 960) << "";
    QTest::newRow("lblTitle") << "lblTitle"
                              << "Frame1" << twipsRect(1200, 600, 3045, 600) << "My Quintaro";
    QTest::newRow("lblVersion") << "lblVersion"
                                << "Frame1" << twipsRect(3720, 1080, 645, 225) << "Ver. 1.0";
    QTest::newRow("Label1") << "Label1"
                            << "frmAbout" << twipsRect(120, 1440, 4455, 101) << "";
    QTest::newRow("lblDescription") << "lblDescription"
                                    << "frmAbout" << twipsRect(240, 1680, 4245, 690) << QString();
    QTest::newRow("lblDisclaimer") << "lblDisclaimer"
                                   << "frmAbout" << twipsRect(240, 2640, 3015, 825) << QString();
    QTest::newRow("cmdOK") << "cmdOK"
                           << "frmAbout" << twipsRect(3360, 2640, 1260, 345) << "Back to Game";
    QTest::newRow("cmdSysInfo") << "cmdSysInfo"
                                << "frmAbout" << twipsRect(3360, 3120, 1245, 345)
                                << "&System Info...";
}

// Every row opens a game and a window of its own and finds the control by its object name. Buttons
// are read through Qt's text property, other controls through caption; a control without the
// property reads as an empty text, which equals an empty expected caption.
void TestAbout::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, in);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    AboutGame g;
    frmAbout *about = g.open();
    QVERIFY(about);
    auto *control = about->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), in);
    // geometry() counts from the parent's corner, so the rows inside Frame1 are relative to the
    // frame and not to the window.
    QCOMPARE(control->geometry(), place);
    // The two texts LoadAbout sets are checked on their own.
    if (!caption.isNull())
        QCOMPARE(control->property(qobject_cast<QAbstractButton *>(control) ? "text" : "caption")
                     .toString(),
                 caption);
}

// Checks colours, fonts, the logo and the lines first as properties and then, at the end, as
// pixels of the drawn window, since a line can have the right ends and still be covered or
// clipped.
void TestAbout::looks()
{
    AboutGame g;
    frmAbout *about = g.open();
    QVERIFY(about);

    QCOMPARE(about->Frame1->backColor(), 0xC0C0C0);
    QVERIFY(about->Frame1->caption().isEmpty());
    for (ctl::Label *label :
         {about->lblTitle, about->lblVersion, about->lblDescription, about->lblDisclaimer}) {
        QCOMPARE(label->backColor(), 0xC0C0C0);
        QCOMPARE(label->foreColor(), colors::Black);
    }
    QCOMPARE(about->Label1->backColor(), 0x808000);
    QCOMPARE(about->lblTitle->font(), layoutFont(QStringLiteral("MS Sans Serif"), 24, true));
    // 24 points at 96 dpi are 24 * 96 / 72 = 32 pixels. pixelSize() gives -1 for a font set in
    // points, so this also requires a size that does not vary with the screen's resolution.
    QCOMPARE(about->lblTitle->font().pixelSize(), 32);
    QVERIFY(about->lblTitle->font().bold());
    // The title fits its label on one line.
    const QFontMetrics title(about->lblTitle->font());
    // The label is 3045 twips, 203 pixels, wide. On failure the measured width of the title is
    // printed, as fonts differ between machines.
    QVERIFY2(title.horizontalAdvance(about->lblTitle->caption()) <= about->lblTitle->width(),
             qPrintable(QString::number(title.horizontalAdvance(about->lblTitle->caption()))));

    // The logo, at its own size.
    const QPixmap logo(QStringLiteral(":/assets/logo.png"));
    // Checked before the comparison below: a resource that failed to load gives a null pixmap, and
    // two null pictures would compare equal.
    QCOMPARE(logo.size(), QSize(63, 64));
    QCOMPARE(about->picCompany->picture().size(), QSize(63, 64));
    // Compared as images, because QPixmap offers no comparison of its pixels.
    QCOMPARE(about->picCompany->picture().toImage(), logo.toImage());
    QCOMPARE(about->picCompany->size(), QSize(63, 64));

    // The lines along the bar and the etched rule.
    struct LineRow
    {
        ctl::Line *line;
        const char *name;
        QPoint from, to;
        Color color;
    };
    // The ends are rounded to pixels like the controls: 119 and 120 twips both give column 8, so
    // Line2, Line3 and Line4 start at one corner. 1440, 1449 and 1529 twips give rows 96, 97 and
    // 102.
    const LineRow lines[] = {
        {about->Line2, "Line2", twipsPoint(119, 1440), twipsPoint(4560, 1440), colors::Black},
        {about->Line3, "Line3", twipsPoint(120, 1440), twipsPoint(120, 1449), colors::Black},
        {about->Line4, "Line4", twipsPoint(120, 1440), twipsPoint(120, 1529), colors::Black},
        {about->Line1[1], "Line1(1)", twipsPoint(90, 2445), twipsPoint(5654, 2445), 0x808080},
        {about->Line1[0], "Line1(0)", twipsPoint(105, 2460), twipsPoint(5654, 2460), 0xFFFFFF},
    };
    for (const LineRow &row : lines) {
        QCOMPARE(row.line->objectName(), QLatin1String(row.name));
        QCOMPARE(row.line->parentWidget(), about);
        QCOMPARE(row.line->from(), row.from);
        QCOMPARE(row.line->to(), row.to);
        QCOMPARE(row.line->foreColor(), row.color);
    }

    // Drawn: grey over white, both reaching the right edge.
    const QImage shot = about->grab().toImage();
    // The rule's lines end at 5654 twips, pixel 377, well past the window's width of 312, so its
    // last column, 311, has to be painted. 2445 and 2460 twips are rows 163 and 164, directly one
    // above the other.
    const int right = about->width() - 1;
    QCOMPARE(fromQColor(shot.pixelColor(right, twips(2445))), 0x808080);
    QCOMPARE(fromQColor(shot.pixelColor(right, twips(2460))), 0xFFFFFF);
    // The bar covers rows 96 to 102, so three pixels below its top is its middle row, clear of the
    // black line along the upper edge.
    QCOMPARE(fromQColor(shot.pixelColor(about->width() / 2, twips(1440) + 3)), 0x808000);
}

// The wording is left open apart from one phrase in each text. What has to hold is the form: two
// parts that are not empty, with a carriage return between them, and small enough for their
// labels.
void TestAbout::texts()
{
    AboutGame g;
    frmAbout *about = g.open();
    QVERIFY(about);
    for (ctl::Label *label : {about->lblDescription, about->lblDisclaimer}) {
        const QString caption = label->caption();
        // Two lines joined by a lone carriage return.
        QVERIFY(!caption.contains(QLatin1Char('\n')));
        const QStringList lines = caption.split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 2);
        QVERIFY(!lines[0].isEmpty() && !lines[1].isEmpty());
        // Drawn in two or more lines, all within the label.
        const QFontMetrics metrics(label->font());
        // Measured with word wrap at the label's width, so a long part adds height, and a word too
        // long to wrap shows as excess width. The message gives the measured size.
        const QRect drawn = metrics.boundingRect(QRect(QPoint(), label->size()), Qt::TextWordWrap,
                                                 ctl::displayText(caption));
        QVERIFY2(drawn.height() <= label->height() && drawn.width() <= label->width(),
                 qPrintable(QStringLiteral("%1: %2 x %3")
                                .arg(label->objectName())
                                .arg(drawn.width())
                                .arg(drawn.height())));
    }
    QVERIFY(about->lblDescription->caption().contains(QLatin1String("Quintaro developers")));
    QVERIFY(about->lblDisclaimer->caption().contains(QLatin1String("MIT License")));
}

// Key 0 stands for a mouse click on the button; the other rows are keys sent to the widget with
// the keyboard.
void TestAbout::backToGame_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestAbout::backToGame()
{
    QFETCH(int, key);
    AboutGame g;
    QVERIFY(g.w->isEnabled());
    // The window deletes itself after closing, so a plain pointer would dangle in the checks
    // below; QPointer turns null instead.
    QPointer<frmAbout> about = g.openActive();
    QVERIFY(about);
    QVERIFY(!g.w->isEnabled());

    if (key == 0)
        QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Checked without running the event loop: the game has to be usable as soon as the window
    // closes, not only once it is deleted.
    QVERIFY(g.w->isEnabled());
    // At this point the window may be hidden and awaiting deletion, or already gone; both will do.
    // The next line waits for the deletion itself.
    QVERIFY(!about || !about->isVisible());
    QTRY_VERIFY(about.isNull());
    QVERIFY(openAboutWindows().isEmpty());
    // Closing starts nothing and reads nothing.
    QVERIFY(g.launcher.started.isEmpty());
    // The calls are empty since the game started, so this also shows that opening the window reads
    // nothing: the look-up belongs to the press of System Info.
    QVERIFY(g.registry.calls.isEmpty());
    QVERIFY(g.game.dialogs.shown.isEmpty());
}

void TestAbout::closedOtherwise()
{
    AboutGame g;
    QPointer<frmAbout> about = g.open();
    QVERIFY(about);
    QVERIFY(!g.w->isEnabled());
    // As Alt+F4 does through the window system.
    QVERIFY(about->windowHandle()->close());
    QVERIFY(g.w->isEnabled());
    QTRY_VERIFY(about.isNull());
    // The item works again afterwards. open() would give null if the closed window still showed.
    QVERIFY(g.open());
}

// The second Tab comes back to cmdOK, which shows that the two buttons are the whole tab order;
// Shift+Tab then goes round the other way.
void TestAbout::focusAndTabOrder()
{
    AboutGame g;
    frmAbout *about = g.openActive();
    QVERIFY(about);
    QCOMPARE(QApplication::focusWidget(), about->cmdOK);
    QVERIFY(about->cmdOK->isDefault());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), about->cmdSysInfo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), about->cmdOK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), about->cmdSysInfo);
}

// With tabFirst false the keyboard stays on cmdOK, so the first two rows reach System Info from
// the other button. The last two press the button that has the keyboard; Enter there must not fall
// to cmdOK, the default button.
void TestAbout::systemInfoKeys_data()
{
    QTest::addColumn<bool>("tabFirst");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Alt+S") << false << int(Qt::Key_S) << int(Qt::AltModifier);
    QTest::newRow("S alone") << false << int(Qt::Key_S) << int(Qt::NoModifier);
    QTest::newRow("Enter on System Info") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Space on System Info") << true << int(Qt::Key_Space) << int(Qt::NoModifier);
}

void TestAbout::systemInfoKeys()
{
    QFETCH(bool, tabFirst);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    AboutGame g;
    const QString tool = QStringLiteral("C:\\Windows\\System32\\msinfo32.exe");
    g.registry.store({{toolKey, "PATH", Registry::RegSz, sz(tool.toLatin1())}});
    g.launcher.files << tool;
    frmAbout *about = g.openActive();
    QVERIFY(about);
    if (tabFirst)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An access key presses its button with a short visible delay.
    QTRY_COMPARE(g.launcher.started, QStringList({tool}));
    // Waits on after the first start, so that a key handled twice, as a shortcut and as a press,
    // would show up as a second start.
    QTest::qWait(200);
    QCOMPARE(g.launcher.started.size(), 1);
    // System Info leaves the window open and the game locked.
    QCOMPARE(openAboutWindows(), QList<frmAbout *>({about}));
    QVERIFY(!g.w->isEnabled());
    QVERIFY(g.game.dialogs.shown.isEmpty());
}

// Every opening builds a new window, so the texts must come out the same a second time, and
// nothing of the first window may be needed: it is already deleted by then.
void TestAbout::reopenLoadsAgain()
{
    AboutGame g;
    QPointer<frmAbout> first = g.open();
    QVERIFY(first);
    const QString description = first->lblDescription->caption();
    const QString disclaimer = first->lblDisclaimer->caption();
    QTest::mouseClick(first->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(first.isNull());

    frmAbout *second = g.open();
    QVERIFY(second);
    QCOMPARE(second->windowTitle(), QStringLiteral("About Quintaro"));
    QCOMPARE(second->lblDescription->caption(), description);
    QCOMPARE(second->lblDisclaimer->caption(), disclaimer);
    QTest::mouseClick(second->cmdOK, Qt::LeftButton);

    // The caption is made at every opening from the application's title as it is then.
    QCoreApplication::setApplicationName(QStringLiteral("Dice Night"));
    // The second window may still await deletion, which does not matter, as open() counts visible
    // windows only. The application's name is put back before the checks, since a failing one
    // returns at once and would leave the changed name to the tests that follow.
    frmAbout *third = g.open();
    QCoreApplication::setApplicationName(QStringLiteral("Quintaro"));
    QVERIFY(third);
    QCOMPARE(third->windowTitle(), QStringLiteral("About Dice Night"));
}

// Sends keys and a click straight to the main window and then compares its state with that of a
// fresh game. The one key tried again at the end shows that the earlier silence came from the
// lock.
void TestAbout::mainWindowLockedWhileOpen()
{
    AboutGame g;
    frmAbout *about = g.open();
    QVERIFY(about);
    // Even with the keyboard at the main window, its shortcuts and buttons do nothing.
    g.w->activateWindow();
    QTest::qWait(10);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F1, Qt::NoModifier},     {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_G, Qt::ControlModifier}, {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_H, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
    };
    {
        // Kept in a block of its own, so that the message filter is gone before the rest of the
        // test and unheeded keys there are reported again.
        const UnheededKeysQuiet quiet;
        for (const auto &[key, modifiers] : keys)
            QTest::keyClick(g.w, key, modifiers);
    }
    QTest::mouseClick(g.w->cmdRoll, Qt::LeftButton);
    QVERIFY(g.game.dialogs.shown.isEmpty());
    QVERIFY(!g.w->fraHighScores->isHidden());
    QVERIFY(!g.w->lblSign->isHidden());
    // A click on Roll Dice that got through would have used up one of the three rolls.
    QCOMPARE(g.w->RollsLeft, int16_t(3));
    QVERIFY(g.w->isVisible());
    QCOMPARE(openAboutWindows(), QList<frmAbout *>({about}));

    // Once back in the game the same key works.
    QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    g.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.w));
    QTest::keyClick(g.w, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S hides the high scores now, so the check that the frame was still shown while the game
    // was locked could really have failed.
    QVERIFY(g.w->fraHighScores->isHidden());
}

// Each row gives what the registry holds, the expected result of GetKeyValue and the text
// afterwards. The caller's text starts as "as before", so a row can tell an emptied text from one
// left alone.
void TestAbout::getKeyValue_data()
{
    QTest::addColumn<StoredValues>("stored");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    const auto path = [](std::uint32_t type, const QByteArray &data) {
        return StoredValues {{toolKey, "PATH", type, data}};
    };
    QTest::newRow("text with its final NUL") << path(Registry::RegSz, sz("C:\\Tools\\msinfo32.exe"))
                                             << true << "C:\\Tools\\msinfo32.exe";
    QTest::newRow("text without a final NUL")
        << path(Registry::RegSz, "C:\\Tools\\msinfo32.exe") << true << "C:\\Tools\\msinfo32.exe";
    // The length is given because the constructor would otherwise stop at the first NUL. Of the
    // four bytes a, b, NUL, NUL three remain.
    QTest::newRow("only the last NUL is dropped")
        << path(Registry::RegSz, QByteArray("ab\0\0", 4)) << true << QString::fromLatin1("ab\0", 3);
    QTest::newRow("no data") << path(Registry::RegSz, QByteArray()) << true << "";
    QTest::newRow("a NUL alone") << path(Registry::RegSz, sz("")) << true << "";
    // The largest value that fits. There is no final NUL to drop, so all 1024 characters have to
    // come back, and nothing may be read past the buffer's end.
    QTest::newRow("1024 bytes fill the buffer")
        << path(Registry::RegSz, QByteArray(1024, 'x')) << true << QString(1024, QLatin1Char('x'));
    // One byte more and the registry answers MoreData: the look-up fails and the text is emptied,
    // not cut to what would fit.
    QTest::newRow("1025 bytes do not fit")
        << path(Registry::RegSz, QByteArray(1025, 'x')) << false << "";
    // Type 3 is neither RegSz nor RegDword here. The value counts as found, yet the text is not
    // touched; two rows of startSysInfo_data depend on this.
    QTest::newRow("another type leaves the text as it was")
        << path(3, "C:\\Tools\\msinfo32.exe") << true << "as before";
    // The bytes are stored lowest first and written highest first, two hexadecimal digits each: 78
    // 56 34 12 becomes &h12345678.
    QTest::newRow("DWORD") << path(Registry::RegDword, bytes({0x78, 0x56, 0x34, 0x12})) << true
                           << "&h12345678";
    // A zero in the lowest place keeps its two digits: 00 AB 0C FE becomes &hFE0CAB00. The 0C
    // shows that digits below 10 are padded as well.
    QTest::newRow("DWORD low byte 0")
        << path(Registry::RegDword, bytes({0x00, 0xAB, 0x0C, 0xFE})) << true << "&hFE0CAB00";
    QTest::newRow("DWORD high byte 0 loses it")
        << path(Registry::RegDword, bytes({0x01, 0x02, 0x03, 0x00})) << true << "&h030201";
    // The key opens but the query finds nothing, so the key still has to be closed. In the next
    // row the key itself is missing and there is nothing to close.
    QTest::newRow("value missing")
        << StoredValues {{toolKey, "Other", Registry::RegSz, sz("x")}} << false << "";
    QTest::newRow("key missing") << StoredValues {{folderKey, "PATH", Registry::RegSz, sz("x")}}
                                 << false << "";
}

void TestAbout::getKeyValue()
{
    QFETCH(StoredValues, stored);
    QFETCH(bool, found);
    QFETCH(QString, value);
    AboutGame g;
    g.registry.store(stored);
    frmAbout *about = g.open();
    QVERIFY(about);

    // A text no row stores, so that it can only come back if GetKeyValue left it alone.
    QString text = QStringLiteral("as before");
    QCOMPARE(about->GetKeyValue(Registry::HkeyLocalMachine, toolKey, QStringLiteral("PATH"), text),
             found);
    QCOMPARE(text, value);
    checkKeysClosed(g.registry);
    // The buffer goes out empty and at its full size.
    for (const QByteArray &buffer : std::as_const(g.registry.buffers))
        QCOMPARE(buffer, QByteArray(1024, '\0'));
    // The fake knows a key exactly when a value was stored in it, so this tells whether the
    // opening succeeded. One close is expected then and none otherwise: closing after a failed
    // opening would be counted too.
    const bool keyOpened = g.registry.values.contains(toolKey.toLower());
    QCOMPARE(g.registry.calls.count(QStringLiteral("close")), keyOpened ? 1 : 0);
}

// The rows follow two routes. A PATH that is found is started as it stands, with no file test and
// no second look-up, whatever comes of it. Only if PATH cannot be had is the folder read,
// \MSINFO32.EXE added, the file tested and then started. The message appears when the route taken
// ends without a start.
void TestAbout::startSysInfo_data()
{
    QTest::addColumn<StoredValues>("stored");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("hiddenFiles");
    QTest::addColumn<QStringList>("tested");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<bool>("message");
    QTest::addColumn<bool>("folderRead");

    const QByteArray tool
        = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
    const QString toolPath = QString::fromLatin1(tool);
    const QString inFolder = QStringLiteral("C:\\Windows\\System32\\MSINFO32.EXE");
    const StoredValue pathValue {toolKey, "PATH", Registry::RegSz, sz(tool)};
    const StoredValue folderValue {folderKey, "MSINFO", Registry::RegSz,
                                   sz("C:\\Windows\\System32")};
    const auto pathOf = [](std::uint32_t type, const QByteArray &data) {
        return StoredValue {toolKey, "PATH", type, data};
    };
    const QStringList none;

    // Both programs exist, so the empty tested list and the single start show that the folder
    // route was not entered.
    QTest::newRow("PATH: started as read, untested, folder not read")
        << StoredValues {pathValue, folderValue} << QStringList {toolPath, inFolder} << none << none
        << QStringList {toolPath} << false << false;
    // The path is not among the files, so the start fails and the message follows, although the
    // folder does hold the tool.
    QTest::newRow("PATH names a missing file: no second look-up")
        << StoredValues {pathValue, folderValue} << QStringList {inFolder} << none << none
        << QStringList {toolPath} << true << false;
    QTest::newRow("PATH without its final NUL")
        << StoredValues {pathOf(Registry::RegSz, tool)} << QStringList {toolPath} << none << none
        << QStringList {toolPath} << false << false;
    // An empty value is still a value found: the empty path is handed to the launcher, recorded as
    // an empty entry, and fails.
    QTest::newRow("PATH with no data: the empty path fails")
        << StoredValues {pathOf(Registry::RegSz, QByteArray()), folderValue}
        << QStringList {inFolder} << none << none << QStringList {QString()} << true << false;
    // The look-up succeeds without writing the text, which was empty when passed in, so an empty
    // path is started and the folder is not tried.
    QTest::newRow("PATH of another type: found, but empty")
        << StoredValues {pathOf(3, tool), folderValue} << QStringList {toolPath, inFolder} << none
        << none << QStringList {QString()} << true << false;
    QTest::newRow("PATH as a DWORD: its text is no program")
        << StoredValues {pathOf(Registry::RegDword, bytes({0x78, 0x56, 0x34, 0x12})), folderValue}
        << QStringList {inFolder} << none << none << QStringList {"&h12345678"} << true << false;
    // 1025 bytes exceed the buffer of 1024, so this look-up fails where the rows above succeed,
    // and the folder gets its turn.
    QTest::newRow("PATH too long: the folder is used")
        << StoredValues {pathOf(Registry::RegSz, QByteArray(1025, 'x')), folderValue}
        << QStringList {inFolder} << none << QStringList {inFolder} << QStringList {inFolder}
        << false << true;
    // 1023 characters and the final NUL make exactly 1024 bytes; the path has to arrive whole,
    // without the NUL.
    QTest::newRow("PATH filling the buffer exactly")
        << StoredValues {pathOf(Registry::RegSz, sz(QByteArray(1023, 'x')))}
        << QStringList {QString(1023, QLatin1Char('x'))} << none << none
        << QStringList {QString(1023, QLatin1Char('x'))} << false << false;
    // The last member makes the query throw. The error ends the whole attempt with the message,
    // unlike a missing value, which leads on to the folder.
    QTest::newRow("error reading PATH: no second look-up")
        << StoredValues {{toolKey, "PATH", Registry::RegSz, sz(tool), true}, folderValue}
        << QStringList {inFolder} << none << none << none << true << false;

    QTest::newRow("no tool key; the folder holds the tool")
        << StoredValues {folderValue} << QStringList {inFolder} << none << QStringList {inFolder}
        << QStringList {inFolder} << false << true;
    QTest::newRow("tool key without PATH; the folder holds the tool")
        << StoredValues {{toolKey, "Version", Registry::RegSz, sz("1.0")}, folderValue}
        << QStringList {inFolder} << none << QStringList {inFolder} << QStringList {inFolder}
        << false << true;
    // The file test is made and fails, so nothing is started and the message appears.
    QTest::newRow("the folder lacks the tool") << StoredValues {folderValue} << none << none
                                               << QStringList {inFolder} << none << true << true;
    // The fake launcher would start a hidden file, so the empty started list shows that the file
    // test alone decides.
    QTest::newRow("the tool is hidden in the folder")
        << StoredValues {folderValue} << none << QStringList {inFolder} << QStringList {inFolder}
        << none << true << true;
    // The separator is added whether or not the folder already ends in one, so the path tested and
    // started has two backslashes.
    QTest::newRow("folder ending in a backslash")
        << StoredValues {{folderKey, "MSINFO", Registry::RegSz, sz("C:\\Tools\\")}}
        << QStringList {"C:\\Tools\\\\MSINFO32.EXE"} << none
        << QStringList {"C:\\Tools\\\\MSINFO32.EXE"} << QStringList {"C:\\Tools\\\\MSINFO32.EXE"}
        << false << true;
    // As with PATH, a value of another type counts as found with an empty text. The path is then
    // the added part alone, \MSINFO32.EXE.
    QTest::newRow("folder of another type: the root folder is tried")
        << StoredValues {{folderKey, "MSINFO", 3, sz("C:\\Windows\\System32")}}
        << QStringList {"\\MSINFO32.EXE"} << none << QStringList {"\\MSINFO32.EXE"}
        << QStringList {"\\MSINFO32.EXE"} << false << true;
    // Both programs exist, but without a key to name them neither is tested or started.
    QTest::newRow("both keys missing") << StoredValues {} << QStringList {toolPath, inFolder}
                                       << none << none << none << true << true;
    QTest::newRow("both keys without their values")
        << StoredValues {{toolKey, "Version", Registry::RegSz, sz("1.0")},
                         {folderKey, "Other", Registry::RegSz, sz("C:\\Windows\\System32")}}
        << QStringList {toolPath, inFolder} << none << none << none << true << true;
}

void TestAbout::startSysInfo()
{
    QFETCH(StoredValues, stored);
    QFETCH(QStringList, files);
    QFETCH(QStringList, hiddenFiles);
    QFETCH(QStringList, tested);
    QFETCH(QStringList, started);
    QFETCH(bool, message);
    QFETCH(bool, folderRead);

    AboutGame g;
    g.registry.store(stored);
    g.launcher.files = files;
    g.launcher.hiddenFiles = hiddenFiles;
    frmAbout *about = g.open();
    QVERIFY(about);
    // The whole look-up and start happen within the click, so the records can be read right after
    // it.
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);

    // Whole lists are compared, so an extra test or start, or another order, fails as much as a
    // missing one.
    QCOMPARE(g.launcher.tested, tested);
    QCOMPARE(g.launcher.started, started);
    QVERIFY(g.registry.opened(toolKey));
    // The folder key must be left unopened in the rows that stay with PATH; the attempt counts,
    // even if the opening fails.
    QCOMPARE(g.registry.opened(folderKey), folderRead);
    checkKeysClosed(g.registry);
    if (message) {
        // No title of its own: the box shows the application's.
        checkOnlyBox(g.game.dialogs,
                     {ShownBox::Message, unavailable, QString(), Dialogs::Buttons::Ok, {}});
    } else {
        QVERIFY(g.game.dialogs.shown.isEmpty());
    }
    // Whatever came of it, the window stays and the game stays locked.
    QCOMPARE(openAboutWindows(), QList<frmAbout *>({about}));
    QVERIFY(!g.w->isEnabled());
}

void TestAbout::pressedAgainAndAgain()
{
    AboutGame g;
    const QString inFolder = QStringLiteral("C:\\Windows\\System32\\MSINFO32.EXE");
    g.registry.store({{folderKey, "MSINFO", Registry::RegSz, sz("C:\\Windows\\System32")}});
    g.launcher.files << inFolder;
    frmAbout *about = g.open();
    QVERIFY(about);
    for (int press = 0; press < 3; ++press)
        QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    // Looked up afresh and started at every press.
    QCOMPARE(g.launcher.started, QStringList(3, inFolder));
    // Three openings for three presses: the location is not remembered, so a change in the
    // registry takes effect at the next press.
    QCOMPARE(g.registry.calls.count(QStringLiteral("open ") + folderKey), 3);
    checkKeysClosed(g.registry);

    // Gone from the folder, the next press says so; the one after that finds it again.
    g.launcher.files.clear();
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    // The fourth press finds no file and shows the one message; it adds no start.
    QCOMPARE(g.messages(), QStringList({unavailable}));
    g.launcher.files << inFolder;
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    // Three starts from the loop and one from the last press. The count of messages stays at one,
    // so the failure before it left nothing behind.
    QCOMPARE(g.launcher.started.size(), 4);
    QCOMPARE(g.messages().size(), 1);
    QCOMPARE(openAboutWindows(), QList<frmAbout *>({about}));
}

void TestAbout::noRegistryOrLauncher()
{
    // A platform without them: the tool is unavailable, not a crash.
    GameFixture game;
    // The fixture's own registry answers FileNotFound to every opening, so both look-ups fail and
    // only the message is left.
    frmQuintaro &w = game.start();
    installAboutWindow(w);
    w.mnuFileAboutGame->trigger();
    const QList<frmAbout *> windows = openAboutWindows();
    QCOMPARE(windows.size(), 1);
    QTest::mouseClick(windows.first()->cmdSysInfo, Qt::LeftButton);
    QCOMPARE(game.dialogs.shown.size(), 1);
    QCOMPARE(game.dialogs.shown.first().prompt, unavailable);
}

// The names are those systemLauncherFindFile creates. A leading dot is what hides a file on Unix,
// a link is answered with its own name and not its target's, and folders and broken links count as
// not found.
void TestAbout::systemLauncherFindFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::newRow("plain file") << "MSINFO32.EXE"
                                << "MSINFO32.EXE";
    QTest::newRow("hidden file") << ".MSINFO32.EXE"
                                 << "";
    QTest::newRow("folder") << "folder"
                            << "";
    QTest::newRow("missing") << "missing.exe"
                             << "";
    QTest::newRow("link to a file") << "link"
                                    << "link";
    QTest::newRow("broken link") << "broken"
                                 << "";
}

void TestAbout::systemLauncherFindFile()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *file : {"MSINFO32.EXE", ".MSINFO32.EXE"}) {
        QFile made(dir.filePath(QLatin1String(file)));
        // Opening for writing is enough to create the file. It stays empty, as only its presence
        // and name matter.
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("MSINFO32.EXE")), dir.filePath("link")));
    // The target is never created, so the link exists while the file it names does not.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath("broken")));

    const std::unique_ptr<Launcher> launcher = createSystemLauncher();
    QCOMPARE(launcher->findFile(dir.filePath(name)), found);
    QCOMPARE(launcher->findFile(QString()), QString());
}

void TestAbout::systemLauncherStart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<Launcher> launcher = createSystemLauncher();
    // An empty path, a missing file and a folder each have to be reported as a failed start, since
    // the message to the player hangs on that answer.
    QVERIFY(!launcher->startProgram(QString()));
    QVERIFY(!launcher->startProgram(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!launcher->startProgram(dir.path()));

    // A program that notes how many arguments it got, and is not waited for.
    const QString program = dir.filePath(QStringLiteral("tool"));
    const QString note = dir.filePath(QStringLiteral("note"));
    {
        // The block closes the script before it is run, so its text is on disk in full and no
        // longer open for writing.
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its argument count to a temporary name and then renames it, so the
        // note appears only when complete. Written directly, it could be seen and read while still
        // empty.
        script.write("#!/bin/sh\necho $# > \"$0.tmp\" && mv \"$0.tmp\" \"" + note.toUtf8()
                     + "\"\n");
    }
    // The script exists but may not be executed yet, so the start has to fail. The next line adds
    // the owner's permission, and the same path then starts.
    QVERIFY(!launcher->startProgram(program));
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    QVERIFY(launcher->startProgram(program));
    // The start does not wait for the program, so the note may come a little later; this polls
    // until it is there.
    QTRY_VERIFY(QFile::exists(note));
    QFile written(note);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The count is 0: the path is passed as the program alone, with no arguments.
    QCOMPARE(written.readAll(), QByteArray("0\n"));
}

void TestAbout::localRegistry()
{
#ifdef Q_OS_WIN
    QSKIP("the real registry is used on Windows");
#else
    // The stand-in finds the system information program on PATH; give it one of ours.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray oldPath = qgetenv("PATH");
    // Restores PATH on every way out, a failed check's early return included, so that later code
    // does not inherit the test's folder.
    const auto restore = qScopeGuard([&] { qputenv("PATH", oldPath); });
    // The temporary folder becomes the whole search path, so a program installed on the machine
    // cannot be found and the first opening below has to fail.
    qputenv("PATH", QFile::encodeName(dir.path()));

    const std::unique_ptr<Registry> registry = createSystemRegistry();
    Registry::Handle key = 0;
    QCOMPARE(registry->openKey(Registry::HkeyLocalMachine, toolKey.toStdString(), 0,
                               Registry::KeyRead, key),
             Registry::FileNotFound);

    const QString program = dir.filePath(QStringLiteral("hardinfo"));
    {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script only has to exist and be executable. The fake launcher records the start
        // without running it.
        script.write("#!/bin/sh\n");
    }
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));

    // Only reading is granted, and only the tool's own key is there.
    QCOMPARE(registry->openKey(Registry::HkeyLocalMachine, toolKey.toStdString(), 0, 0xF003F, key),
             Registry::AccessDenied);
    // The folder key stays missing even now that a program is found, so only the PATH route can
    // lead to it.
    QCOMPARE(registry->openKey(Registry::HkeyLocalMachine, folderKey.toStdString(), 0,
                               Registry::KeyRead, key),
             Registry::FileNotFound);
    QCOMPARE(registry->openKey(Registry::HkeyLocalMachine, toolKey.toLower().toStdString(), 0,
                               Registry::KeyRead, key),
             Registry::Success);
    unsigned char data[1024] = {};
    std::uint32_t type = 0, size = 4;
    // Four bytes are too few for the path. The answer is MoreData, and size then gives the room
    // needed: the path and its final NUL.
    QCOMPARE(registry->queryValue(key, "PATH", type, data, size), Registry::MoreData);
    QCOMPARE(size, std::uint32_t(program.size() + 1));
    // size was overwritten with the needed length, so it is set back to the buffer's size before
    // each further query.
    size = sizeof data;
    QCOMPARE(registry->queryValue(key, "MSINFO", type, data, size), Registry::FileNotFound);
    size = sizeof data;
    QCOMPARE(registry->queryValue(key, "PATH", type, data, size), Registry::Success);
    QCOMPARE(type, Registry::RegSz);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(data), size),
             sz(QFile::encodeName(program)));
    QCOMPARE(registry->closeKey(key), Registry::Success);
    // The handle is spent after the first close; a second close is refused and not taken for
    // success.
    QCOMPARE(registry->closeKey(key), Registry::InvalidHandle);

    // Through the About window, the program found is what System Info starts.
    AboutGame g(*registry);
    frmAbout *about = g.open();
    QVERIFY(about);
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    QCOMPARE(g.launcher.started, QStringList({program}));
    // The path came from the PATH value, so it is started without a file test.
    QVERIFY(g.launcher.tested.isEmpty());
#endif
}

// Supplies main. The .moc include after it brings in the meta-object code of TestAbout, needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QUINTARO_TEST_MAIN(TestAbout)
#include "tst_about.moc"
