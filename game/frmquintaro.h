#pragma once

// The main window: the whole game table. Its controls hold much of the game's state (a category
// label's text color says whether the category is open, qualifying or used; the score cells'
// captions are the only record of the scores), so the handlers read them back rather than keep
// copies.

#include "platform/color.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/seqfile.h"
#include "game/gamefiles.h"
#include "game/rules.h"

#include <QAction>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <optional>

class frmQuintaro : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(Color backColor READ backColor WRITE setBackColor)

public:
    // The board's colors as designed, which the color window's Default brings back.
    static constexpr Color DefaultBackColor = 0x808000;
    static constexpr Color DefaultBoardColor = 0x80C0FF;
    // The frame behind the dice shows the rolls left in green, yellow and red.
    static Color rollsLeftColor(int16_t rollsLeft);

    explicit frmQuintaro(Platform &platform, QWidget *parent = nullptr);

    Platform &platform() const { return plat; }

    // The window's background color, exactly as set.
    Color backColor() const { return formBack; }
    void setBackColor(Color color);

    // The Load handler; New Game runs it again.
    void LoadBoard();
    void TopGuage();
    void RollDice();
    void QualifyCategories();
    // Recomputes the six totals from the category cells' captions.
    void ComputeTotals();

    // The two files of the game.
    void ReadTopTenFile();
    bool ReadColorsFile();
    void WriteTopTenFile();
    // The same within an update of the file that the caller began; it ends the update.
    void WriteTopTenFile(gamefiles::Update &update);
    void WriteColorsFile(Color windowColor, Color boardColor);
    // Shown when writing a file fails.
    void FileErrorReport(const seqfile::WriteError &error);

    // The text colors of the board surface, each rule for one group of its controls: the five
    // labels on the window's background ("Rolls Left:" is not among them: it keeps its color but
    // where a black window turns it white), the top-ten board's heading, ten rows and two rules,
    // and the ten rows alone. The board's own text color is set by the callers that change it.
    void setWindowTextColor(Color color);
    void setBoardTextColor(Color color);
    void setBoardRowsColor(Color color);

    // Handlers of the controls and menus.
    void ToggleHold(int16_t index);
    void ShowCategoryHelp(int16_t index);
    void TakeScore(int16_t index);
    void ClearHighScores();
    void ExitGame();
    void NewGame();
    void UndoScore();
    void ToggleGauge();
    void ShowSimpleScreen();
    void ShowFullScreen();
    void ChangePlayerName();

    // Dice column.
    ctl::Image *Image2;
    ctl::Frame *fraHighlighter;
    std::array<ctl::CommandButton *, 5> cmdDie {};
    ctl::CommandButton *cmdRoll;
    ctl::Label *Label1;
    ctl::Label *lblCount;

    // Score sheet.
    ctl::PictureBox *Picture1;
    ctl::Label *lblSign;
    ctl::Label *lblTopGuage;
    std::array<ctl::Label *, 19> lblScore {};
    std::array<ctl::Label *, 19> lblCat {};

    // Top-ten board; the arrays are indexed by place, item 0 unused.
    ctl::Image *Image1;
    ctl::Frame *fraHighScores;
    ctl::Label *lblCountFace;
    std::array<ctl::Label *, 11> lblNum {};
    std::array<ctl::Label *, 12> lblHiScore {};
    std::array<ctl::Label *, 12> lblHiName {};
    ctl::Line *Line1;
    ctl::Line *Line2;

    // Today's high score and the player's name.
    ctl::Label *lblGrandHi;
    ctl::Label *lblTodayHi;
    ctl::Label *lblTodayName;
    ctl::Label *lblName;

    // The twelve face pictures, indexed by face, item 0 unused; never shown.
    std::array<ctl::Image *, 7> imgDie {};
    std::array<ctl::Image *, 7> imgDisDie {};

    // Menus.
    QAction *mnuFile;
    QAction *mnuFileNewGame;
    QAction *mnuFileAboutGame;
    QAction *mnuFileUndo;
    QAction *mnuFileExit;
    QAction *mnuOptions;
    QAction *mnuOptionsBackground;
    QAction *mnuOptionsGauge;
    QAction *mnuClearScores;
    QAction *mnuOptionsSimple;
    QAction *mnuOptionsFullScreen;
    QAction *mnuPlayer;
    QAction *mnuPlayerName;

    // Game state.
    int16_t RollsLeft = 0;
    std::array<int16_t, 6> RollFlag {};
    std::array<int16_t, 6> DieValue {};
    rules::FaceCounts FaceCount {};
    int16_t ScoredCount = 0;
    int16_t LastScored = 0;
    int16_t LastClicked = 0;
    int16_t CategoryScore = 0;
    // The totals, set together by ComputeTotals and cleared by LoadBoard; the names below read
    // them.
    rules::Totals totals;
    const int16_t &UpperSubtotal = totals.upperSubtotal;
    const int16_t &UpperBonus = totals.upperBonus;
    const int16_t &UpperTotal = totals.upperTotal;
    const int16_t &LowerTotal = totals.lowerTotal;
    const int16_t &GrandTotal = totals.grandTotal;
    std::array<int16_t, 12> HiScore {};
    std::array<QString, 12> HiName {};
    QString FormColorText;
    QString FrameColorText;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The entry a game end put into the top-ten table, with the place-11 entry it pushed out.
    struct Entry
    {
        int16_t place;
        int16_t score;
        QString name;
        int16_t droppedScore;
        QString droppedName;
        QString droppedScoreCaption;
        QString droppedNameCaption;
    };

    void buildLayout();
    void buildMenus();
    void connectHandlers();
    bool applyColorsFile();
    void showTopTen(const gamefiles::TopTenRead &read);
    rules::Dice dice() const;
    // The name prompt of the first roll and of Change Player Name; empty on Cancel.
    QString askPlayerName(const QString &title);
    void EndGame();
    void movePlace(int from, int to);

    // The entry this game has made so far; an undo of the last score can end the game again.
    std::optional<Entry> entered;

    // The top-ten file as this window last read or wrote it: a game end reads it again first when
    // another copy of the game has written it since.
    seqfile::Contents topTenSeen;

    Platform &plat;
    Color formBack = 0;
};
