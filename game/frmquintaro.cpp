/*
 * Builds the game's main window from layout tables, connects its controls to their handlers, and
 * carries the top-ten board and the two board colors between the window and their files. The
 * constructor makes the controls, then the menus, and connects them last, because connecting uses
 * the pointers those two steps fill. LoadBoard resets the turn's state and then reads both files;
 * whatever can't be read leaves the screen as it was. HiScore and HiName are the board's data
 * behind the labels, filled by reading and written out whole. Both writers release their
 * gamefiles::Update before they report an error.
 */
#include "game/frmquintaro.h"

#include "game/appsetup.h"
#include "game/gamefiles.h"
#include "game/rules.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace {

// The client area below the menu bar, as designed.
QSize designClientSize()
{
    return twipsSize(11880, 8310);
}

// A light grey: its three bytes are equal, so it reads the same in either channel order.
constexpr Color ScoreSheetColor = 0xE0E0E0;

// The layout's fonts. Each is made once, on first use, and shared by every control showing it.
enum class LayoutFont {
    Sans975,
    Sans975Bold,
    Sans12Bold,
    Serif12,
    Serif12Bold,
    Black975,
    Black12Underlined,
    Inherited, // the font of the control's parent
};

// One font of the layout; the font field, not the row's position, says which entry it fills.
struct FontRow
{
    LayoutFont font;
    const char *family;
    qreal points;
    bool bold;
    bool underline;
};

constexpr FontRow fontRows[] = {
    {LayoutFont::Sans975, "MS Sans Serif", 9.75, false, false},
    {LayoutFont::Sans975Bold, "MS Sans Serif", 9.75, true, false},
    {LayoutFont::Sans12Bold, "MS Sans Serif", 12, true, false},
    {LayoutFont::Serif12, "Times New Roman", 12, false, false},
    {LayoutFont::Serif12Bold, "Times New Roman", 12, true, false},
    {LayoutFont::Black975, "Arial Black", 9.75, false, false},
    {LayoutFont::Black12Underlined, "Arial Black", 12, false, true},
};
// Inherited has to stay the last enumerator, as its value serves as the number of real fonts. Only
// the counts are compared, so each font needs exactly one row of its own.
static_assert(std::size(fontRows) == size_t(LayoutFont::Inherited));

// The argument must be a real font: Inherited has the value 7, one past the seven entries, which
// is why makeLabel tests for it first.
const QFont &fontOf(LayoutFont which)
{
    // The first call makes all seven fonts together. Being local to the function, they are made
    // when the layout asks for them and not during static initialization, before the application
    // object exists.
    static const auto fonts = [] {
        std::array<QFont, std::size(fontRows)> made;
        for (const FontRow &row : fontRows)
            made[size_t(row.font)]
                = layoutFont(QLatin1String(row.family), row.points, row.bold, row.underline);
        return made;
    }();
    return fonts[size_t(which)];
}

// One row of a label table.
struct LabelRow
{
    const char *name;
    // The number handed on by indexClicked, such as the row of a score cell; -1 marks a control
    // that stands alone.
    int index;
    // In twips, measured from the parent's corner and not from the window's.
    int left, top, width, height;
    const char *caption;
    LayoutFont font;
    Qt::Alignment alignment;
    bool transparent;
};

// Makes one label from its table row, as a child of the given parent, and returns it for the
// caller to keep in its member.
ctl::Label *makeLabel(QWidget *parent, const LabelRow &row)
{
    auto *label = new ctl::Label(parent, int16_t(row.index));
    ctl::setControlName(label, QLatin1String(row.name), row.index);
    label->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
    label->setCaption(QString::fromUtf8(row.caption));
    // With no font set on the label, Qt lets it take its parent's, so Inherited works by leaving
    // this step out.
    if (row.font != LayoutFont::Inherited)
        label->setFont(fontOf(row.font));
    label->setAlignment(row.alignment);
    label->setTransparent(row.transparent);
    return label;
}

// Makes one picture control. The resource path resolves only after initGameResources has run,
// which the constructor does before anything else.
ctl::Image *makeImage(QWidget *parent, const char *name, int index, QRect place,
                      const QString &resource)
{
    auto *image = new ctl::Image(parent, int16_t(index));
    ctl::setControlName(image, QLatin1String(name), index);
    image->setGeometry(place);
    image->setPicture(loadPicture(resource));
    return image;
}

// The score sheet's rows: the category label's caption and the score cell's top and height.
struct SheetRow
{
    // Index into lblScore and lblCat: 0 to 12 are the categories, 13 to 18 the totals.
    int row;
    const char *caption;
    int top, height;
};

// Listed from top to bottom as the sheet shows them, so rows 13 to 15 stand between 5 and 6. Each
// number from 0 to 18 must appear once: connectHandlers goes through the label arrays by row
// number and needs a label in each slot.
constexpr SheetRow sheetRows[] = {
    {0, "  Ones", 565, 290},
    {1, "  Twos", 865, 290},
    {2, "  Threes", 1165, 290},
    {3, "  Fours", 1465, 290},
    {4, "  Fives", 1765, 290},
    {5, "  Sixes", 2065, 290},
    {13, "  Subtotal (Over 63)", 2365, 320},
    {14, "  Bonus (+35)", 2695, 320},
    {15, "  Total Top", 3025, 305},
    {6, "  3 of a kind", 3670, 320},
    {7, "  4 of a kind", 4000, 305},
    {8, "  Full House", 4320, 320},
    {9, "  Sm. Straight", 4645, 300},
    {10, "  Lg. Straight", 4960, 320},
    {11, "  Quintaro", 5290, 300},
    {12, "  Chance", 5610, 320},
    {16, "  Total Bottom", 5940, 320},
    {17, "  Total Top", 6265, 305},
    {18, "  Grand Total", 6580, 320},
};

// Counted from 0, while the places count from 1: place 10 takes entry 9.
const char *const rankCaptions[] = {"1st", "2nd", "3rd", "4th", "5th",
                                    "6th", "7th", "8th", "9th", "10th"};

} // namespace

frmQuintaro::frmQuintaro(Platform &platform, QWidget *parent)
    : QMainWindow(parent)
    , plat(platform)
{
    initGameResources();
    setObjectName(QStringLiteral("frmQuintaro"));
    setWindowTitle(QStringLiteral("Quintaro"));
    // CustomizeWindowHint drops the default title-bar buttons, so only those named here are asked
    // for; maximize is not among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    buildLayout();
    buildMenus();
    // The window never rearranges its controls: made smaller than the design, it shows less.
    resize(designClientSize());
    // Comes after buildLayout, since the color goes on the central widget made there.
    setBackColor(DefaultBackColor);
    connectHandlers();
}

// Meant to run once per window: a second run would connect every handler again, and one click
// would then call it twice.
void frmQuintaro::connectHandlers()
{
    connect(cmdRoll, &QPushButton::clicked, this, &frmQuintaro::RollDice);
    for (ctl::CommandButton *die : cmdDie)
        connect(die, &ctl::CommandButton::indexClicked, this, &frmQuintaro::ToggleHold);
    // The total rows are connected as well; ShowCategoryHelp ignores an index above Chance.
    for (int i = 0; i < rules::RowCount; ++i) {
        connect(lblScore[i], &ctl::Label::indexClicked, this, &frmQuintaro::TakeScore);
        connect(lblCat[i], &ctl::Label::indexClicked, this, &frmQuintaro::ShowCategoryHelp);
    }
    // Copies the action pointers as they are now, so buildMenus must have filled them. About Game
    // and Background Color are not in the table; installColorWindow connects the latter.
    const std::pair<QAction *, void (frmQuintaro::*)()> menuHandlers[] = {
        {mnuFileNewGame, &frmQuintaro::NewGame},
        {mnuFileUndo, &frmQuintaro::UndoScore},
        {mnuFileExit, &frmQuintaro::ExitGame},
        {mnuOptionsGauge, &frmQuintaro::ToggleGauge},
        {mnuClearScores, &frmQuintaro::ClearHighScores},
        {mnuOptionsSimple, &frmQuintaro::ShowSimpleScreen},
        {mnuOptionsFullScreen, &frmQuintaro::ShowFullScreen},
        {mnuPlayerName, &frmQuintaro::ChangePlayerName},
    };
    for (const auto &[action, handler] : menuHandlers)
        connect(action, &QAction::triggered, this, handler);
}

// A side window holds the game disabled until its Back to Game; a close box that the window
// system still offers meanwhile is refused, as a disabled window would refuse it.
void frmQuintaro::closeEvent(QCloseEvent *event)
{
    if (isEnabled())
        event->accept();
    else
        event->ignore();
}

// Remembers the color and puts it in a copy of the central widget's palette, so the other palette
// roles keep their values.
void frmQuintaro::setBackColor(Color color)
{
    formBack = color;
    QPalette pal = centralWidget()->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    centralWidget()->setPalette(pal);
}

void frmQuintaro::buildLayout()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // A plain child widget does not paint its palette's window color by itself; without this,
    // setBackColor would change nothing on the screen.
    client->setAutoFillBackground(true);
    client->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    setCentralWidget(client);

    // What lies on the window itself comes first: frames, buttons and the score sheet are drawn
    // over it.
    Image2 = makeImage(client, "Image2", -1, twipsRect(600, 480, 1230, 5175),
                       QStringLiteral(":/assets/panel_dice.bmp"));
    Image1 = makeImage(client, "Image1", -1, twipsRect(5520, 1440, 4770, 4650),
                       QStringLiteral(":/assets/panel_board.bmp"));
    // Both arrays are indexed by the face's value, so slot 0 stays unused.
    for (int face = 1; face <= 6; ++face) {
        const QRect place = twipsRect(0, 0, 585, 585);
        imgDie[face] = makeImage(client, "imgDie", face, place,
                                 QStringLiteral(":/assets/die_white_%1.bmp").arg(face));
        imgDisDie[face] = makeImage(client, "imgDisDie", face, place,
                                    QStringLiteral(":/assets/die_grey_%1.bmp").arg(face));
        // Children appear together with their parent unless hidden explicitly; otherwise all
        // twelve pictures would lie on top of each other in the corner.
        imgDie[face]->hide();
        imgDisDie[face]->hide();
    }

    const Qt::Alignment left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
    using enum LayoutFont;
    const LabelRow windowLabels[] = {
        {"Label1", -1, 600, 5760, 975, 255, "Rolls Left:", Sans975, left, true},
        {"lblCount", -1, 1560, 5760, 375, 255, "", Sans975Bold, left, true},
        {"lblGrandHi", -1, 5640, 720, 2415, 375, "Today's High Score:", Sans975Bold, left, true},
        {"lblTodayHi", -1, 5880, 960, 495, 375, "0", Sans12Bold, centre, true},
        {"lblTodayName", -1, 6600, 960, 4920, 375, "", Sans12Bold, left, true},
        {"lblName", -1, 2040, 120, 6600, 345, "", Black12Underlined, left, true},
    };
    // Runs parallel to windowLabels: entry i receives the label made from row i, so a row added,
    // removed or moved there needs the same change here.
    ctl::Label **windowLabelSlots[]
        = {&Label1, &lblCount, &lblGrandHi, &lblTodayHi, &lblTodayName, &lblName};
    for (size_t i = 0; i < std::size(windowLabels); ++i)
        *windowLabelSlots[i] = makeLabel(client, windowLabels[i]);

    // Dice column.
    fraHighlighter = new ctl::Frame(client, false);
    fraHighlighter->setObjectName(QStringLiteral("fraHighlighter"));
    fraHighlighter->setGeometry(twipsRect(660, 550, 1110, 5050));
    fraHighlighter->setBackColor(rollsLeftColor(2));
    for (int16_t i = 0; i < 5; ++i) {
        auto *die = new ctl::CommandButton(fraHighlighter, i);
        ctl::setControlName(die, QStringLiteral("cmdDie"), i);
        // The dice stand 840 twips apart: the last, i = 4, starts at 3480 and ends at 4180, above
        // the Roll Dice button at 4440.
        die->setGeometry(twipsRect(200, 120 + 840 * i, 700, 700));
        die->setGraphical(true);
        // Clicking a die to hold it leaves the keyboard focus where it was.
        die->setFocusPolicy(Qt::NoFocus);
        cmdDie[i] = die;
    }
    cmdRoll = new ctl::CommandButton(fraHighlighter);
    cmdRoll->setObjectName(QStringLiteral("cmdRoll"));
    cmdRoll->setGeometry(twipsRect(80, 4440, 975, 495));
    cmdRoll->setText(QStringLiteral("Roll Dice"));

    // Score sheet.
    Picture1 = new ctl::PictureBox(client, true, true);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(2040, 480, 3330, 7170));
    Picture1->setBackColor(ScoreSheetColor);
    Picture1->setPicture(loadPicture(QStringLiteral(":/assets/scoresheet.bmp")));
    QWidget *sheet = Picture1->client();
    // The sign is aligned right and the number after it left, so the two labels read as one value,
    // such as +0.
    lblSign = makeLabel(sheet, {"lblSign", -1, 320, 300, 135, 255, "+", Inherited, right, true});
    lblTopGuage
        = makeLabel(sheet, {"lblTopGuage", -1, 440, 300, 255, 255, "0", Inherited, left, true});
    for (const SheetRow &r : sheetRows) {
        // These two cells start 5 twips further right and are 5 narrower, so they end where the
        // others do: 165 + 585 and 160 + 590 are both 750.
        const bool narrow = r.row == 3 || r.row == 5;
        lblScore[r.row] = makeLabel(sheet, {"lblScore", r.row, narrow ? 165 : 160, r.top,
                                            narrow ? 585 : 590, r.height, "", Serif12Bold,
                                            centre, false});
        const bool first = r.row == 0;
        const bool wide = r.row >= 16;
        // The first label starts 5 twips lower than its cell and is 5 shorter, so both end at 855.
        // The font changes after Chance, the last category, to set the totals apart.
        lblCat[r.row] = makeLabel(sheet, {"lblCat", r.row, first ? 765 : 760,
                                          first ? 570 : r.top, wide ? 2360 : 2355,
                                          first ? 285 : r.height, r.caption,
                                          r.row <= rules::row::Chance ? Black975 : Serif12Bold,
                                          left, true});
    }

    // Top-ten board.
    fraHighScores = new ctl::Frame(client, false);
    fraHighScores->setObjectName(QStringLiteral("fraHighScores"));
    fraHighScores->setGeometry(twipsRect(5750, 1670, 4325, 4200));
    fraHighScores->setBackColor(DefaultBoardColor);
    fraHighScores->setCaption(QStringLiteral("All-Time High Scores"));
    fraHighScores->setFont(fontOf(LayoutFont::Sans975Bold));
    lblCountFace = makeLabel(fraHighScores, {"lblCountFace", -1, 120, 0, 1935, 375,
                                             "All-time High Scores", Serif12, left, true});
    // Places count from 1, as in HiScore and HiName. The tops run from 480 for place 1 to 3720 for
    // place 10.
    for (int place = 1; place <= 10; ++place) {
        const int top = 480 + 360 * (place - 1);
        // The longest caption, 10th, gets a wider label that starts further left.
        const bool tenth = place == 10;
        lblNum[place] = makeLabel(fraHighScores, {"lblNum", place, tenth ? 90 : 120, top,
                                                  tenth ? 400 : 375, 375, rankCaptions[place - 1],
                                                  Serif12Bold, right, true});
        lblHiScore[place] = makeLabel(
            fraHighScores,
            {"lblHiScore", place, 600, top, 615, 375, "", Serif12Bold, centre, true});
        lblHiName[place] = makeLabel(
            fraHighScores, {"lblHiName", place, 1320, top, 2895, 375, "", Serif12Bold, left, true});
    }
    // Place 11 only holds the entry pushed off place 10; it is never shown.
    lblHiScore[11] = makeLabel(
        fraHighScores, {"lblHiScore", 11, 600, 4080, 615, 255, "", Sans975, centre, true});
    lblHiName[11] = makeLabel(
        fraHighScores, {"lblHiName", 11, 1320, 4080, 3855, 255, "", Sans975, left, true});
    // Hidden explicitly, so that they stay hidden when ShowFullScreen shows the frame around them
    // again.
    lblHiScore[11]->hide();
    lblHiName[11]->hide();
    // The two lines stand at the left edges of the score column and of the gap before the names.
    Line1 = new ctl::Line(fraHighScores);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setEnds(twipsPoint(600, 360), twipsPoint(600, 4080));
    Line2 = new ctl::Line(fraHighScores);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setEnds(twipsPoint(1200, 360), twipsPoint(1200, 4080));
}

void frmQuintaro::buildMenus()
{
    struct Item
    {
        // Address of the window's member that is to receive the new action.
        QAction **slot;
        const char *name;
        const char *caption;
        QKeySequence shortcut;
        bool enabled;
    };
    const QString twentyBlanks(20, QLatin1Char(' '));
    // Adds one menu and its items in the order given, and stores each action through its slot. The
    // menu itself is kept as its menuAction, so the members for menus and items have the same
    // type.
    auto addMenu = [this](QAction **slot, const char *name, const char *title,
                          std::initializer_list<Item> items) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(title));
        menu->setObjectName(QLatin1String(name));
        *slot = menu->menuAction();
        (*slot)->setObjectName(QLatin1String(name));
        for (const Item &item : items) {
            QAction *action = menu->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QLatin1String(item.name));
            // An empty key sequence, as About Game has, means no shortcut.
            action->setShortcut(item.shortcut);
            action->setEnabled(item.enabled);
            *item.slot = action;
        }
    };
    // Undo starts disabled: at this point no score has been taken.
    addMenu(&mnuFile, "mnuFile", "File",
            {{&mnuFileNewGame, "mnuFileNewGame", "New Game", Qt::Key_F1, true},
             {&mnuFileAboutGame, "mnuFileAboutGame", "About Game", {}, true},
             {&mnuFileUndo, "mnuFileUndo", "&Undo", Qt::CTRL | Qt::Key_U, false},
             {&mnuFileExit, "mnuFileExit", "E&xit", Qt::CTRL | Qt::Key_X, true}});
    // The layout starts with the board and Image1 showing, so Simple Screen is enabled and Full
    // Screen Effects is not. ShowSimpleScreen and ShowFullScreen keep exactly one of the two
    // enabled.
    addMenu(&mnuOptions, "mnuOptions", "Options",
            {{&mnuOptionsBackground, "mnuOptionsBackground", "Background &Color",
              Qt::CTRL | Qt::Key_C, true},
             {&mnuOptionsGauge, "mnuOptionsGauge", "&Gauge", Qt::CTRL | Qt::Key_G, true},
             {&mnuClearScores, "mnuClearScores", "Clear &High Scores", Qt::CTRL | Qt::Key_H, true},
             {&mnuOptionsSimple, "mnuOptionsSimple", "&Simple Screen", Qt::CTRL | Qt::Key_S, true},
             {&mnuOptionsFullScreen, "mnuOptionsFullScreen", "&Full Screen Effects",
              Qt::CTRL | Qt::Key_F, false}});
    addMenu(&mnuPlayer, "mnuPlayer", "Player",
            {{&mnuPlayerName, "mnuPlayerName", "Change &Player Name", Qt::CTRL | Qt::Key_P,
              true}});
    // Two captions end in twenty blanks, which widen their menus.
    mnuFileNewGame->setText(mnuFileNewGame->text() + twentyBlanks);
    mnuOptionsGauge->setText(mnuOptionsGauge->text() + twentyBlanks);
}

// Start-up and New Game. Steps before the file reads always happen; a failure in the file work
// after them ends that work silently, keeping what was set so far.
void frmQuintaro::LoadBoard()
{
    // At New Game the window is already visible and keeps the size and place the player gave it.
    if (!isVisible()) {
        // The design's size is the client area's, below the menu bar: the size the window takes
        // when it is restored. Measured only now, since it loads the menu bar's font, and at
        // start-up the font configuration is loaded on a second processor until the window shows.
        const QSize client = designClientSize();
        // The menu bar's height is asked for at this width, because a narrow bar can wrap onto
        // more lines.
        resize(client.width(), client.height() + menuBar()->heightForWidth(client.width()));
        showMaximized();
    }

    FaceCount = {};
    totals = {};
    RollsLeft = 3;
    ScoredCount = 0;
    for (int i = 0; i < 5; ++i)
        DieValue[i] = 0;
    for (int i = 0; i < 5; ++i)
        RollFlag[i] = -1;
    LastScored = rules::NoUndoMarker;

    // Disabled cells receive no mouse clicks, so none of the thirteen categories can be scored by
    // a click until its cell is enabled again.
    for (int i = 0; i <= rules::row::Chance; ++i)
        lblScore[i]->setEnabled(false);

    // A damaged top-ten file ends only its own read: the colors do not depend on it.
    ReadTopTenFile();
    // Without readable colors the window keeps those it has: the defaults set during construction
    // at start-up, the current ones at New Game.
    if (!ReadColorsFile())
        return;
    applyColorsFile();
}

// Applies the colors just read and whitens the text on a black window or board.
bool frmQuintaro::applyColorsFile()
{
    // Both fields are still text here. If the window's cannot be converted, nothing has changed
    // yet.
    const std::optional<Color> windowColor = rules::colorFromText(FormColorText);
    if (!windowColor)
        return false;
    // Applied before the board's field is converted: if that one fails, the window keeps its new
    // color and no text color is touched.
    setBackColor(*windowColor);
    const std::optional<Color> boardColor = rules::colorFromText(FrameColorText);
    if (!boardColor)
        return false;
    fraHighScores->setBackColor(*boardColor);

    // Only ever white: at New Game every other text keeps the color it has.
    if (backColor() == colors::Black) {
        // A black window whitens the board's texts too, whatever the board's color; a black board
        // on another window whitens only its own, in the block below. With 8421376 and 8438015 in
        // the file neither block runs.
        setWindowTextColor(colors::White);
        // Set separately because setWindowTextColor leaves "Rolls Left:" out.
        Label1->setForeColor(colors::White);
        fraHighScores->setForeColor(colors::White);
        setBoardTextColor(colors::White);
    }
    if (fraHighScores->backColor() == colors::Black) {
        fraHighScores->setForeColor(colors::White);
        setBoardTextColor(colors::White);
    }
    return true;
}

void frmQuintaro::setWindowTextColor(Color color)
{
    // Label1 is left out on purpose of this list; a caller that wants it recolored has to do so
    // itself.
    for (ctl::Label *label : {lblTodayName, lblName, lblCount, lblGrandHi, lblTodayHi})
        label->setForeColor(color);
}

// The hidden eleventh place is never drawn, so it is left alone.
void frmQuintaro::setBoardTextColor(Color color)
{
    // Covers the heading label, the ten rows and the two lines, but not the frame's own foreground
    // color, which callers set beside this call where they want it changed.
    lblCountFace->setForeColor(color);
    setBoardRowsColor(color);
    Line1->setForeColor(color);
    Line2->setForeColor(color);
}

void frmQuintaro::setBoardRowsColor(Color color)
{
    for (int place = 1; place <= gamefiles::ShownPlaces; ++place) {
        lblNum[place]->setForeColor(color);
        lblHiScore[place]->setForeColor(color);
        lblHiName[place]->setForeColor(color);
    }
}

void frmQuintaro::ReadTopTenFile()
{
    // The contents are kept as well as parsed: topTenSeen records the file as this window last saw
    // it, even when some of its places can't be read.
    topTenSeen = seqfile::readContents(seqfile::resolve(plat.workDir, gamefiles::TopTen));
    showTopTen(gamefiles::readTopTen(topTenSeen.bytes));
}

// Places 1 on as read; the places after the first that could not be read keep what they held.
void frmQuintaro::showTopTen(const gamefiles::TopTenRead &read)
{
    // The places read count from 0 and the board from 1. If three were read, places 1 to 3 change
    // and 4 to 10 stay; if none was, the loop does nothing.
    for (int place = 1; place <= int(read.places.size()); ++place) {
        HiScore[place] = read.places[place - 1].score;
        HiName[place] = read.places[place - 1].name;
        lblHiScore[place]->setCaption(QString::number(HiScore[place]));
        lblHiName[place]->setCaption(HiName[place]);
    }
}

// Only fetches the two fields as text; applyColorsFile converts them. On failure both members keep
// their earlier text.
bool frmQuintaro::ReadColorsFile()
{
    const seqfile::Contents file
        = seqfile::readContents(seqfile::resolve(plat.workDir, gamefiles::Colors));
    const std::optional<gamefiles::ColorTexts> read = gamefiles::readColors(file.bytes);
    if (!read)
        return false;
    FormColorText = read->window;
    FrameColorText = read->board;
    return true;
}

// For callers with no update under way, such as ClearHighScores; the overload finishes an Update
// that its caller already has.
void frmQuintaro::WriteTopTenFile()
{
    gamefiles::Update update(plat.workDir, gamefiles::TopTen);
    WriteTopTenFile(update);
}

void frmQuintaro::WriteTopTenFile(gamefiles::Update &update)
{
    const auto error = update.writeTopTen(gamefiles::topTenRecords(HiScore, HiName));
    // Only a successful write moves topTenSeen on; after a failure it still holds the contents
    // seen before. It is taken from the update ahead of the release.
    if (!error)
        topTenSeen = update.current();
    // Released before the message box, which waits for the player; the update would otherwise last
    // until the box is answered.
    update.release();
    if (error)
        FileErrorReport(*error);
}

// Runs after every change in the color window. The text members are not updated here; the next
// LoadBoard reads the new colors from the file.
void frmQuintaro::WriteColorsFile(Color windowColor, Color boardColor)
{
    gamefiles::Update update(plat.workDir, gamefiles::Colors);
    const auto error = update.write(gamefiles::colorsRecords(windowColor, boardColor));
    update.release();
    if (error)
        FileErrorReport(*error);
}

// Tells the player about a failed write. The answer is not used, so OK and Cancel both just close
// the box.
void frmQuintaro::FileErrorReport(const seqfile::WriteError &error)
{
    // The description goes in last, so a percent sign followed by a digit inside it is not taken
    // for a placeholder.
    plat.dialogs.messageBox(QStringLiteral("error: %1 %2").arg(error.number).arg(error.description),
                            Dialogs::Buttons::OkCancel, QStringLiteral("error in reading file"));
}
