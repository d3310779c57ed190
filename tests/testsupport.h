#pragma once

// Fakes of the platform for the window tests: scripted dialogs that record every box, scripted
// random numbers, and a game in a temporary working directory.

#include "game/appsetup.h"
#include "game/frmquintaro.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/platform.h"
#include "platform/registry.h"
#include "platform/rnd.h"

#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <QList>
#include <QQueue>
#include <QTemporaryDir>
#include <functional>
#include <memory>

struct ShownBox
{
    enum Kind { Message, Input } kind;
    QString prompt;
    QString title;
    Dialogs::Buttons buttons = Dialogs::Buttons::Ok;
    QString defaultAnswer;
};

class FakeDialogs : public Dialogs
{
public:
    int messageBox(const QString &prompt, Buttons buttons, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title,
                     const QString &defaultAnswer) override;

    // Answers given in turn; with none left a message box answers with its first button and an
    // input box with its default answer.
    QQueue<int> answers;
    QQueue<QString> inputs;
    QList<ShownBox> shown;
    // Called as each box is shown, while it would be on the screen.
    std::function<void(const ShownBox &)> whileShown;
};

// Every pass of a roll reseeds and then draws one value per rolling die, so the faces set here
// go to the rolling dice in index order, in every pass and so in the roll's result.
class FakeRnd : public Rnd
{
public:
    void randomize() override;
    float next() override;

    // The faces the rolling dice get from now on.
    void setFaces(const QList<int> &faces);

    QList<float> values {0.0f};
    int drawn = 0;
    int reseeds = 0;
};

// A registry without keys and a launcher that finds no file and starts nothing, for the tests
// that leave the About window's System Info alone.
class EmptyRegistry : public Registry
{
public:
    Status openKey(Handle, const std::string &, std::uint32_t, std::uint32_t, Handle &) override
    {
        return FileNotFound;
    }
    Status queryValue(Handle, const std::string &, std::uint32_t &, unsigned char *,
                      std::uint32_t &) override
    {
        return InvalidHandle;
    }
    Status closeKey(Handle) override { return InvalidHandle; }
};

class NoLauncher : public Launcher
{
public:
    QString findFile(const QString &) override { return QString(); }
    bool startProgram(const QString &) override { return false; }
};

// A game window over a fresh working directory.
class GameFixture
{
public:
    GameFixture();
    // With a registry and a launcher of the test's own.
    GameFixture(Registry &registry, Launcher &launcher);
    ~GameFixture();

    QString path(const QString &name) const { return dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;

    // Builds the window and runs its Load handler, as the program does at start.
    frmQuintaro &start();

    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeRnd rnd;
    EmptyRegistry emptyRegistry;
    NoLauncher noLauncher;
    Platform platform;
    std::unique_ptr<frmQuintaro> window;
};

// Gives `window` the keyboard and waits until it has it, as its shortcut and access keys need;
// null when it never gets it.
template<class Window> Window *activated(Window *window)
{
    if (!window)
        return nullptr;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// While it lives, QTest's note that a key went unheeded is dropped: for tests whose point is that
// a disabled window heeds no key.
class UnheededKeysQuiet
{
public:
    UnheededKeysQuiet() { previous = qInstallMessageHandler(filter); }
    ~UnheededKeysQuiet() { qInstallMessageHandler(previous); }

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (!message.contains(QLatin1String("Keyboard event not accepted")))
            previous(type, context, message);
    }
    static inline QtMessageHandler previous = nullptr;
};

// That exactly one box was shown, and it was `expected` (its kind, prompt, title, buttons and,
// for an input box, default answer).
void checkOnlyBox(const FakeDialogs &dialogs, const ShownBox &expected);
// That exactly one box was shown: the File error report, "error: " with a number, a blank and a
// description, titled "error in reading file", with OK and Cancel.
void checkOnlyFileErrorReport(const FakeDialogs &dialogs);

// A player's clicks on the game of a fixture, and a game with a player named.
frmQuintaro &named(GameFixture &game, const QString &name = QStringLiteral("Tester"));
// Roll Dice, with the faces the rolling dice get, in index order.
void roll(GameFixture &game, const QList<int> &faces);
void hold(GameFixture &game, int die);
void score(GameFixture &game, int row);

// The eleven records of a top-ten file as written.
QByteArray topTenBytes(const QList<QPair<int, QString>> &places);

// Drops the offscreen platform's notes on features it lacks, which say nothing of the game.
void quietOffscreenWarnings();

// A Qt Test main for window tests: the application set up as the game sets it up.
#define QUINTARO_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        setupApplication(app);                                                                     \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
