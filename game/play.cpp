// A turn and a game: rolling, holding, marking the categories the dice qualify for, scoring,
// the totals and the gauge, the game's end, New Game and Undo.

#include "game/frmquintaro.h"
#include "game/module1.h"
#include "game/rules.h"
#include "platform/dialogs.h"
#include "platform/rnd.h"

namespace {

// A higher number only makes the animation longer, since each pass overwrites the faces of the one
// before.
constexpr int RollAnimationPasses = 50;

// The label's text color is the record of its state: black is open, red is open and fits the dice,
// green is used.
bool isOpen(const ctl::Label *category)
{
    return category->foreColor() == colors::Black || category->foreColor() == colors::Red;
}

} // namespace

Color frmQuintaro::rollsLeftColor(int16_t rollsLeft)
{
    switch (rollsLeft) {
    case 2:
        return 0x80FF80;
    case 1:
        return 0x80FFFF;
    default:
        return 0x8080FF;
    }
}

QString frmQuintaro::askPlayerName(const QString &title)
{
    return plat.dialogs.inputBox(QStringLiteral("Enter the name of a player..."), title,
                                 QStringLiteral("Jorin Talvek"));
}

rules::Dice frmQuintaro::dice() const
{
    // DieValue has six items, of which only the first five are dice.
    rules::Dice faces {};
    for (int i = 0; i < rules::DiceCount; ++i)
        faces[i] = DieValue[i];
    return faces;
}

void frmQuintaro::RollDice()
{
    if (lblName->caption().isEmpty()) {
        const QString answer = askPlayerName(QStringLiteral("Please Enter Your Name."));
        if (answer.isEmpty())
            return;
        lblName->setCaption(answer);
    }

    // Plain text on the top-ten rows again; this takes off the new-entry mark.
    setBoardRowsColor(textOnColor(fraHighScores->backColor()));

    // The first roll of a turn rolls every die, whatever was held since the last score.
    if (RollsLeft == 3) {
        for (int i = 0; i < rules::DiceCount; ++i)
            RollFlag[i] = -1;
    }
    LastScored = rules::NoUndoMarker;
    --RollsLeft;
    fraHighlighter->setBackColor(rollsLeftColor(RollsLeft));
    mnuFileUndo->setEnabled(false);
    for (int i = 0; i <= rules::row::Chance; ++i) {
        if (isOpen(lblCat[i]))
            lblScore[i]->setEnabled(true);
    }

    // The animation: every pass shows a new face on each rolling die at once. The faces of the
    // roll are those of the last pass.
    for (int pass = 0; pass < RollAnimationPasses; ++pass) {
        plat.rnd.randomize();
        for (int i = 0; i < rules::DiceCount; ++i) {
            if (RollFlag[i] != -1)
                continue;
            DieValue[i] = rules::faceFromRandom(plat.rnd.next());
            cmdDie[i]->setPicture(imgDie[DieValue[i]]->picture());
            cmdDie[i]->repaint();
        }
    }

    if (RollsLeft < 0)
        RollsLeft = 0;
    if (RollsLeft == 0)
        cmdRoll->setEnabled(false);
    QualifyCategories();
    lblCount->setCaption(QString::number(RollsLeft));
}

void frmQuintaro::QualifyCategories()
{
    for (int i = 0; i <= rules::row::Chance; ++i) {
        if (lblCat[i]->foreColor() == colors::Red)
            lblCat[i]->setForeColor(colors::Black);
    }
    FaceCount = rules::countFaces(dice());
    // Used categories stay green however well the dice fit them.
    const std::array<bool, rules::CategoryCount> qualifying = rules::qualifyingCategories(dice());
    for (int i = 0; i <= rules::row::Chance; ++i) {
        if (qualifying[i] && lblCat[i]->foreColor() == colors::Black)
            lblCat[i]->setForeColor(colors::Red);
    }
}

// A held die shows the grey face of its value, a free one the white face. The face shown is told
// by the button's picture itself.
void frmQuintaro::ToggleHold(int16_t index)
{
    if (RollFlag[index] == -1)
        RollFlag[index] = 0;
    else if (RollFlag[index] == 0)
        RollFlag[index] = -1;

    // A die that has not been rolled yet has no picture to exchange; only its flag changes.
    const QPixmap shown = cmdDie[index]->picture();
    if (shown.isNull())
        return;
    const bool held = RollFlag[index] == 0;
    // The search runs through the set the die is leaving, and the match gives the face. A die
    // showing the white 4 that is now held gets the grey 4.
    const auto &from = held ? imgDie : imgDisDie;
    const auto &to = held ? imgDisDie : imgDie;
    for (int face = 1; face <= 6; ++face) {
        if (from[face]->picture().cacheKey() == shown.cacheKey()) {
            cmdDie[index]->setPicture(to[face]->picture());
            return;
        }
    }
}

void frmQuintaro::TopGuage()
{
    std::array<bool, 6> used {};
    std::array<QString, 6> captions;
    for (int i = 0; i <= rules::row::Sixes; ++i) {
        used[i] = lblCat[i]->foreColor() == colors::Green;
        captions[i] = lblScore[i]->caption();
    }
    const int16_t value = rules::gauge(used, captions);
    // A negative number brings its own minus sign: 4 shows as "+" and "4", -3 as an empty sign and
    // "-3". Zero counts as positive.
    lblSign->setCaption(value >= 0 ? QStringLiteral("+") : QString());
    lblTopGuage->setCaption(QString::number(value));
}

void frmQuintaro::ToggleGauge()
{
    // isHidden tells whether the label itself was hidden, whatever the state of the window around
    // it.
    const bool shown = !lblSign->isHidden();
    const QString prompt = shown ? QStringLiteral("Do you want to remove the gauge?")
                                 : QStringLiteral("Do you want to activate the gauge?");
    if (plat.dialogs.messageBox(prompt, Dialogs::Buttons::YesNo, QStringLiteral("Gauge"))
        != Dialogs::Yes)
        return;
    lblSign->setVisible(!shown);
    lblTopGuage->setVisible(!shown);
}

void frmQuintaro::TakeScore(int16_t index)
{
    if (index < 0 || index > rules::row::Chance)
        return;
    LastClicked = index;
    ++ScoredCount;
    LastScored = index;

    CategoryScore
        = rules::categoryScore(index, dice(), FaceCount, lblCat[index]->foreColor() == colors::Red);
    lblScore[index]->setCaption(QString::number(CategoryScore));
    lblScore[index]->setEnabled(false);
    lblCat[index]->setForeColor(colors::Green);

    const bool gameOver = ScoredCount == rules::CategoryCount;
    RollsLeft = 3;
    if (gameOver)
        Module1::LockDiceAtGameEnd(*this);
    Module1::DisableScoreCells(*this);
    for (int i = 0; i < rules::DiceCount; ++i)
        RollFlag[i] = -1;
    if (!gameOver)
        cmdRoll->setEnabled(true);

    ComputeTotals();
    mnuFileUndo->setEnabled(true);
    TopGuage();
    if (gameOver)
        EndGame();
}

void frmQuintaro::ComputeTotals()
{
    std::array<QString, rules::CategoryCount> captions;
    for (int i = 0; i < rules::CategoryCount; ++i)
        captions[i] = lblScore[i]->caption();
    totals = rules::computeTotals(captions);
    lblScore[rules::row::Subtotal]->setCaption(QString::number(UpperSubtotal));
    lblScore[rules::row::Bonus]->setCaption(QString::number(UpperBonus));
    lblScore[rules::row::TotalTop]->setCaption(QString::number(UpperTotal));
    lblScore[rules::row::TotalTopAgain]->setCaption(QString::number(UpperTotal));
    lblScore[rules::row::TotalBottom]->setCaption(QString::number(LowerTotal));
    lblScore[rules::row::GrandTotal]->setCaption(QString::number(GrandTotal));
}

void frmQuintaro::movePlace(int from, int to)
{
    // Captions and values move together, and the source place keeps its content until something
    // overwrites it.
    lblHiScore[to]->setCaption(lblHiScore[from]->caption());
    lblHiName[to]->setCaption(lblHiName[from]->caption());
    HiScore[to] = HiScore[from];
    HiName[to] = HiName[from];
}

// The game-end block: today's high score, the top-ten table with its new-entry mark, the file.
void frmQuintaro::EndGame()
{
    const QString grandTotal = lblScore[rules::row::GrandTotal]->caption();
    const int16_t total = rules::leadingNumber(grandTotal);
    if (rules::leadingNumber(lblTodayHi->caption()) <= total) {
        lblTodayHi->setCaption(grandTotal);
        lblTodayName->setCaption(lblName->caption());
    }

    // From here to the write the file is ours: what another copy of the game wrote since this
    // window last read or wrote the file comes onto the board first, as the start shows it, so
    // that the write keeps it.
    gamefiles::Update update(plat.workDir, gamefiles::TopTen);
    if (!update.lockError()) {
        const seqfile::Contents now = update.current();
        if (!now.sameAs(topTenSeen)) {
            showTopTen(gamefiles::readTopTen(now.bytes));
            topTenSeen = now;
        }
    }

    // Undo of the thirteenth score lets the same game end twice; its first entry makes way for
    // the second, so one game never holds two places. Another copy's entries may have moved it.
    if (entered) {
        const auto holdsEntry = [this](int p) {
            return HiScore[p] == entered->score && HiName[p] == entered->name;
        };
        int found = holdsEntry(entered->place) ? entered->place : 0;
        for (int p = 1; p <= gamefiles::ShownPlaces && !found; ++p)
            found = holdsEntry(p) ? p : 0;
        if (found) {
            for (int p = found; p < gamefiles::ShownPlaces; ++p)
                movePlace(p + 1, p);
            movePlace(gamefiles::Places, gamefiles::ShownPlaces);
            lblHiScore[11]->setCaption(entered->droppedScoreCaption);
            lblHiName[11]->setCaption(entered->droppedNameCaption);
            HiScore[11] = entered->droppedScore;
            HiName[11] = entered->droppedName;
        }
    }
    entered.reset();

    const int16_t place = rules::topTenPlace(HiScore, total);
    if (place > 0) {
        entered = Entry {place,
                         total,
                         lblName->caption(),
                         HiScore[11],
                         HiName[11],
                         lblHiScore[11]->caption(),
                         lblHiName[11]->caption()};
        for (int i = gamefiles::ShownPlaces; i >= place; --i)
            movePlace(i, i + 1);
        lblHiScore[place]->setCaption(QString::number(total));
        lblHiName[place]->setCaption(lblName->caption());
        HiScore[place] = total;
        HiName[place] = lblName->caption();

        const Color mark
            = fraHighScores->backColor() == colors::Red ? colors::White : colors::Red;
        lblHiScore[place]->setForeColor(mark);
        lblHiName[place]->setForeColor(mark);
        lblNum[place]->setForeColor(mark);
    }
    WriteTopTenFile(update);
}

void frmQuintaro::NewGame()
{
    // The finished game's entry now stays in the table for good; a later game end must not remove
    // it.
    entered.reset();
    LoadBoard();
    for (int i = 0; i < rules::RowCount; ++i) {
        lblScore[i]->setCaption(QString());
        // Black reopens every category. This has to come before RollDice, which enables only the
        // cells of open ones.
        lblCat[i]->setForeColor(colors::Black);
    }
    lblSign->setCaption(QStringLiteral("+"));
    lblTopGuage->setCaption(QStringLiteral("0"));
    for (ctl::CommandButton *die : cmdDie)
        die->setEnabled(true);
    cmdRoll->setEnabled(true);
    lblCount->show();
    // The first roll is made at once, using the three rolls that LoadBoard has set.
    RollDice();
}

void frmQuintaro::UndoScore()
{
    if (LastScored != rules::NoUndoMarker) {
        const int16_t k = LastClicked;
        --ScoredCount;
        // A category scores 0 exactly when the dice do not qualify for it.
        lblCat[k]->setForeColor(colors::Black);
        // Scoring left the dice and the other labels' marks alone, so only this category needs its
        // mark back: a caption of "25" makes it red, "0" leaves it black.
        if (lblScore[k]->caption() != QLatin1String("0"))
            lblCat[k]->setForeColor(colors::Red);
        lblScore[k]->setCaption(QString());
        // The turn's rolls are not given back; the player can only choose a category for the same
        // dice.
        cmdRoll->setEnabled(false);
        for (int i = 0; i <= rules::row::Chance; ++i) {
            if (isOpen(lblCat[i]))
                lblScore[i]->setEnabled(true);
        }
        // The gauge and the totals read colors and captions, so both follow only after the cell
        // has been emptied and its label reopened.
        TopGuage();
        ComputeTotals();
    }
    // Only one score can be taken back; the item stays off until TakeScore enables it again.
    mnuFileUndo->setEnabled(false);
}
