#pragma once

#include <QString>

class QWidget;

// Message box and input box, behind an interface so that tests can script the answers.
class Dialogs
{
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    // The answers, numbered as the game's code compares them.
    enum Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~Dialogs() = default;

    // A box without an icon whose first button is the default. An empty title shows the
    // application title. A lone carriage return in the prompt breaks the line.
    virtual int messageBox(const QString &prompt, Buttons buttons, const QString &title) = 0;
    // The text typed, or the empty text on Cancel.
    virtual QString inputBox(const QString &prompt, const QString &title,
                             const QString &defaultAnswer)
        = 0;
};

// The boxes on screen, modal to the active window.
class QtDialogs : public Dialogs
{
public:
    int messageBox(const QString &prompt, Buttons buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultAnswer) override;
};
