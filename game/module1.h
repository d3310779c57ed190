#pragma once

class frmQuintaro;

// Procedures that act on the main window after a score.
namespace Module1 {

// Ends a finished game's play: the dice and Roll Dice are disabled, the rolls-left count hidden.
void LockDiceAtGameEnd(frmQuintaro &window);
// Closes the thirteen category cells so that one category is scored per turn.
void DisableScoreCells(frmQuintaro &window);

} // namespace Module1
