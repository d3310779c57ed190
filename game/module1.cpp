/*
 * Disables controls of the main window after a score: TakeScore closes the score cells each time
 * and locks the dice only at the game's end, until NewGame unlocks them.
 */
#include "game/module1.h"

#include "game/frmquintaro.h"
#include "game/rules.h"

namespace Module1 {

void LockDiceAtGameEnd(frmQuintaro &window)
{
    for (ctl::CommandButton *die : window.cmdDie)
        die->setEnabled(false);
    window.cmdRoll->setEnabled(false);
    window.lblCount->hide();
}

void DisableScoreCells(frmQuintaro &window)
{
    for (int i = 0; i <= rules::row::Chance; ++i)
        window.lblScore[i]->setEnabled(false);
}

} // namespace Module1
