#pragma once

class QApplication;

// What the game sets on the application before its first window: its title and the fonts its
// layouts name, mapped onto fonts that are installed.
void setupApplication(QApplication &app);

// Makes the game's pictures reachable as :/assets/...; safe to call more than once.
void initGameResources();
