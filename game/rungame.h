#pragma once

class frmQuintaro;

// The whole game's start-up, shared by main() and the start-up benchmark: makes the application
// and the game window on the machine's own platform, loads the board (which shows the window)
// and returns what `run` returns for it. main() runs the event loop there; the benchmark ends
// once the board is on the screen.
int runGame(int &argc, char **argv, int (*run)(frmQuintaro &window));
