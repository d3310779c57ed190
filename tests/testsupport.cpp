/*
 * Runs the game window against scripted doubles. A fixture hands its dialogs, random numbers and
 * temporary folder to the window, helpers click on it as a player would, and the checks read what
 * the dialogs recorded. start() must come before roll, hold or score, which go through the
 * fixture's window pointer, null until then; named() calls start() itself.
 */
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

int FakeDialogs::messageBox(const QString &prompt, Buttons buttons, const QString &title)
{
    // Recorded before the callback runs, so that the callback finds its box as the last entry of
    // shown.
    shown.append({ShownBox::Message, prompt, title, buttons, QString()});
    if (whileShown)
        whileShown(shown.last());
    // A scripted answer is given as it is, without a check that the box has that button.
    if (!answers.isEmpty())
        return answers.dequeue();
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Ok;
    case Buttons::YesNo:
        return Yes;
    }
    return Ok;
}

QString FakeDialogs::inputBox(const QString &prompt, const QString &title,
                              const QString &defaultAnswer)
{
    shown.append({ShownBox::Input, prompt, title, Buttons::Ok, defaultAnswer});
    if (!inputs.isEmpty())
        return inputs.dequeue();
    return defaultAnswer;
}

void FakeRnd::randomize()
{
    ++reseeds;
    drawn = 0;
}

float FakeRnd::next()
{
    // The draws go round the list: with three values the fourth draw gives the first again. The
    // list must hold at least one value, as a remainder by zero is undefined.
    return values[drawn++ % values.size()];
}

void FakeRnd::setFaces(const QList<int> &faces)
{
    // The middle of the face's sixth of [0, 1).
    values.clear();
    // Face 1 gives 1/12 and face 6 gives 11/12, so rounding to float cannot carry a value over
    // into the next face.
    for (int face : faces)
        values.append(float((face - 1) / 6.0 + 1.0 / 12.0));
}

GameFixture::GameFixture()
    : GameFixture(emptyRegistry, noLauncher)
{
}

GameFixture::GameFixture(Registry &registry, Launcher &launcher)
    : platform {dialogs, rnd, QDir(dir.path()), registry, launcher}
{
    // Installed here, once the test runner has put up its own message handler.
    static const bool quiet = (quietOffscreenWarnings(), true);
    Q_UNUSED(quiet);
}

GameFixture::~GameFixture() = default;

void GameFixture::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray GameFixture::readFile(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

frmQuintaro &GameFixture::start()
{
    window = std::make_unique<frmQuintaro>(platform);
    window->LoadBoard();
    // Shortcut keys reach only the active window.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the game window did not become active");
    return *window;
}

// A failed QCOMPARE returns from this function alone; the calling test goes on, with the failure
// recorded.
void checkOnlyBox(const FakeDialogs &dialogs, const ShownBox &expected)
{
    QCOMPARE(dialogs.shown.size(), 1);
    const ShownBox &box = dialogs.shown.first();
    QCOMPARE(box.kind, expected.kind);
    QCOMPARE(box.prompt, expected.prompt);
    QCOMPARE(box.title, expected.title);
    QCOMPARE(box.buttons, expected.buttons);
    QCOMPARE(box.defaultAnswer, expected.defaultAnswer);
}

void checkOnlyFileErrorReport(const FakeDialogs &dialogs)
{
    QCOMPARE(dialogs.shown.size(), 1);
    const ShownBox &box = dialogs.shown.first();
    QCOMPARE(box.kind, ShownBox::Message);
    QVERIFY2(QRegularExpression("^error: \\d+ \\S").match(box.prompt).hasMatch(),
             qPrintable(box.prompt));
    QCOMPARE(box.title, QStringLiteral("error in reading file"));
    QCOMPARE(box.buttons, Dialogs::Buttons::OkCancel);
}

frmQuintaro &named(GameFixture &game, const QString &name)
{
    frmQuintaro &w = game.start();
    w.lblName->setCaption(name);
    return w;
}

void roll(GameFixture &game, const QList<int> &faces)
{
    game.rnd.setFaces(faces);
    QTest::mouseClick(game.window->cmdRoll, Qt::LeftButton);
}

void hold(GameFixture &game, int die)
{
    QTest::mouseClick(game.window->cmdDie[die], Qt::LeftButton);
}

void score(GameFixture &game, int row)
{
    QTest::mouseClick(game.window->lblScore[row], Qt::LeftButton);
}

QByteArray topTenBytes(const QList<QPair<int, QString>> &places)
{
    QByteArray bytes;
    // Places not given are written as 0,"" so that there are eleven records; entries past the
    // eleventh are left out.
    for (int place = 0; place < 11; ++place) {
        const auto entry = place < places.size() ? places[place] : qMakePair(0, QString());
        bytes += QByteArray::number(entry.first) + ",\"" + entry.second.toUtf8() + "\"\r\n";
    }
    return bytes;
}

namespace {

QtMessageHandler previousHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

} // namespace

void quietOffscreenWarnings()
{
    // To be called once only: a second call would store filterMessages as its own previous
    // handler, and the next message let through would recurse without end. The static in
    // GameFixture's constructor sees to that for the fixtures.
    previousHandler = qInstallMessageHandler(filterMessages);
}
