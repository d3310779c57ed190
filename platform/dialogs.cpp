/*
 * Builds a Qt message box or text prompt on the stack, runs it modally and turns the outcome into
 * a plain value for the caller. Both functions parent the dialog to the active window and pass
 * title and prompt through the same helpers. No state is kept between calls.
 */
#include "platform/dialogs.h"

#include "platform/controls.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Also cuts a longer default answer, since setMaxLength truncates text already in the field.
constexpr int MaxInputLength = 100;

QString titleOrApplication(const QString &title)
{
    return title.isEmpty() ? QApplication::applicationName() : title;
}

} // namespace

int QtDialogs::messageBox(const QString &prompt, Buttons buttons, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(titleOrApplication(title));
    // Qt's default would guess the format and render a prompt that looks like markup as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(ctl::displayText(prompt));

    struct Choice
    {
        QMessageBox::StandardButton button;
        int answer;
    };
    // Order matters: the first entry becomes the default button, the last the Esc answer.
    QList<Choice> choices;
    switch (buttons) {
    case Buttons::Ok:
        choices = {{QMessageBox::Ok, Ok}};
        break;
    case Buttons::OkCancel:
        choices = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}};
        break;
    case Buttons::YesNo:
        choices = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}};
        break;
    }
    for (const Choice &choice : choices)
        box.addButton(choice.button);
    box.setDefaultButton(choices.first().button);
    // Esc answers with the last button (Cancel or No); a box with OK alone answers OK.
    box.setEscapeButton(choices.last().button);
    box.exec();
    for (const Choice &choice : choices) {
        if (box.clickedButton() == box.button(choice.button))
            return choice.answer;
    }
    // Reached when no listed button was clicked; YesNo then gives No, 7.
    return choices.last().answer;
}

QString QtDialogs::inputBox(const QString &prompt, const QString &title,
                            const QString &defaultAnswer)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(titleOrApplication(title));
    dialog.setLabelText(ctl::displayText(prompt));
    dialog.setTextValue(defaultAnswer);
    dialog.setInputMode(QInputDialog::TextInput);
    // Room for any real name, and far less than a file record can hold.
    if (auto *edit = dialog.findChild<QLineEdit *>())
        edit->setMaxLength(MaxInputLength);
    // Callers testing isEmpty() cannot tell Cancel from an accepted blank field.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}
