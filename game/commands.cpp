// The commands that leave the dice and the score sheet alone: category help, clearing the
// high scores, the display options, the player's name and exit.

#include "game/frmquintaro.h"
#include "game/rules.h"
#include "platform/dialogs.h"

#include <QCoreApplication>

void frmQuintaro::ShowCategoryHelp(int16_t index)
{
    if (index < 0 || index > rules::row::Chance)
        return;
    const rules::Help help = rules::categoryHelp(index);
    plat.dialogs.messageBox(help.prompt, Dialogs::Buttons::Ok, help.title);
}

void frmQuintaro::ClearHighScores()
{
    if (plat.dialogs.messageBox(QStringLiteral("Are you sure you want to clear the scores?"),
                                Dialogs::Buttons::YesNo, QStringLiteral("Clear Scores"))
        == Dialogs::No)
        return;
    for (int place = 1; place <= gamefiles::ShownPlaces; ++place) {
        HiScore[place] = 0;
        HiName[place].clear();
        lblHiScore[place]->setCaption(QString());
        lblHiName[place]->setCaption(QString());
    }
    WriteTopTenFile();
}

void frmQuintaro::ShowSimpleScreen()
{
    fraHighScores->hide();
    mnuOptionsFullScreen->setEnabled(true);
    mnuOptionsSimple->setEnabled(false);
    Image1->hide();
}

void frmQuintaro::ShowFullScreen()
{
    fraHighScores->show();
    mnuOptionsFullScreen->setEnabled(false);
    mnuOptionsSimple->setEnabled(true);
    Image1->show();
}

void frmQuintaro::ChangePlayerName()
{
    const QString answer = askPlayerName(QStringLiteral("Player Name"));
    if (answer.isEmpty())
        return;
    lblName->setCaption(answer);
}

// Ends the program at once: nothing is asked and nothing is written.
void frmQuintaro::ExitGame()
{
    QCoreApplication::exit(0);
}
