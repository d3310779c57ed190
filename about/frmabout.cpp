#include "about/frmabout.h"

#include "game/frmquintaro.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/launcher.h"
#include "platform/sidewindow.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPainter>

namespace {

// Where the System Information tool is recorded: first its full path, then the folder it is in.
const char toolPathKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char toolPathValue[] = "PATH";
const char toolFolderKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char toolFolderValue[] = "MSINFO";
const char toolFileName[] = "\\MSINFO32.EXE";

constexpr int valueBufferSize = 1024;
constexpr Color panelGrey = 0xC0C0C0;

// The colored bar under the frame has a thin border of its own.
class BorderedLabel : public ctl::Label
{
public:
    using ctl::Label::Label;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ctl::Label::paintEvent(event);
        QPainter painter(this);
        painter.setPen(toQColor(colors::Black));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

struct LabelRow
{
    const char *name;
    int left, top, width, height;
    const char *caption;
};

ctl::Label *makeLabel(ctl::Label *label, const LabelRow &row, Color back)
{
    label->setObjectName(QLatin1String(row.name));
    label->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
    label->setCaption(QString::fromLatin1(row.caption));
    label->setBackColor(back);
    label->setForeColor(colors::Black);
    return label;
}

ctl::Line *makeLine(QWidget *parent, const char *name, int index, QPoint from, QPoint to,
                    Color color, int width)
{
    auto *line = new ctl::Line(parent, int16_t(index));
    ctl::setControlName(line, QLatin1String(name), index);
    line->setForeColor(color);
    line->setEnds(from, to, width);
    return line;
}

// Closes an opened key however the look-up ends, also when an error passes through it; what
// the close itself says is of no interest.
class KeyCloser
{
public:
    KeyCloser(Registry &registry, Registry::Handle key)
        : registry(registry)
        , key(key)
    {
    }
    ~KeyCloser()
    {
        try {
            registry.closeKey(key);
        } catch (...) {
        }
    }
    KeyCloser(const KeyCloser &) = delete;
    KeyCloser &operator=(const KeyCloser &) = delete;

private:
    Registry &registry;
    Registry::Handle key;
};

std::string ansi(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

} // namespace

frmAbout::frmAbout(frmQuintaro &window)
    : QDialog(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , main(window)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(false);
    setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(twipsSize(4680, 3570));
    buildLayout();

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::CloseAbout);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::ShowSystemInfo);
    side::attach(*this, window);

    LoadAbout();
}

void frmAbout::buildLayout()
{
    Frame1 = new ctl::Frame(this, true);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 0, 4455, 1335));
    Frame1->setBackColor(panelGrey);

    picCompany = new ctl::PictureBox(Frame1, false, true);
    picCompany->setObjectName(QStringLiteral("picCompany"));
    picCompany->setGeometry(twipsRect(120, 120, 945, 960));
    picCompany->setPicture(QPixmap(QStringLiteral(":/assets/logo.png")));

    lblTitle = makeLabel(new ctl::Label(Frame1), {"lblTitle", 1200, 600, 3045, 600, "My Quintaro"},
                         panelGrey);
    lblTitle->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 24, true));
    lblVersion = makeLabel(new ctl::Label(Frame1), {"lblVersion", 3720, 1080, 645, 225, "Ver. 1.0"},
                           panelGrey);

    // The bar, with the lines along its top and down its left edge drawn over it.
    Label1 = makeLabel(new BorderedLabel(this), {"Label1", 120, 1440, 4455, 101, ""}, 0x808000);
    Line2 = makeLine(this, "Line2", -1, twipsPoint(119, 1440), twipsPoint(4560, 1440),
                     colors::Black, 1);
    Line3 = makeLine(this, "Line3", -1, twipsPoint(120, 1440), twipsPoint(120, 1449), colors::Black,
                     1);
    Line4 = makeLine(this, "Line4", -1, twipsPoint(120, 1440), twipsPoint(120, 1529), colors::Black,
                     1);

    lblDescription
        = makeLabel(new ctl::Label(this), {"lblDescription", 240, 1680, 4245, 690, ""}, panelGrey);

    // An etched rule: the grey line lies over the top edge of the wider white one. Both run past
    // the window's right edge, which cuts them off.
    Line1[0] = makeLine(this, "Line1", 0, twipsPoint(105, 2460), twipsPoint(5654, 2460),
                        colors::White, 2);
    Line1[1]
        = makeLine(this, "Line1", 1, twipsPoint(90, 2445), twipsPoint(5654, 2445), 0x808080, 1);

    lblDisclaimer
        = makeLabel(new ctl::Label(this), {"lblDisclaimer", 240, 2640, 3015, 825, ""}, panelGrey);

    cmdOK = ctl::makeButton(this, "cmdOK", "Back to Game", twipsRect(3360, 2640, 1260, 345));
    cmdSysInfo
        = ctl::makeButton(this, "cmdSysInfo", "&System Info...", twipsRect(3360, 3120, 1245, 345));
    cmdOK->setDefault(true);
    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus(Qt::OtherFocusReason);
}

void frmAbout::LoadAbout()
{
    setWindowTitle(QStringLiteral("About ") + QCoreApplication::applicationName());
    lblDescription->setCaption(QStringLiteral("A dice game made by the Quintaro developers.\r"
                                              "Program and pictures by the Quintaro developers."));
    lblDisclaimer->setCaption(QStringLiteral("Free software under the MIT License:\r"
                                             "use, copy, change and pass it on with its "
                                             "copyright and permission notice."));
}

void frmAbout::CloseAbout()
{
    main.setEnabled(true);
    close();
}

void frmAbout::ShowSystemInfo()
{
    StartSysInfo();
}

void frmAbout::reject()
{
    cmdOK->click();
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void frmAbout::StartSysInfo()
{
    // Whatever goes wrong on the way, a refusal or an error, the player gets the one message.
    bool started = false;
    try {
        started = startTool();
    } catch (...) {
        started = false;
    }
    if (!started)
        main.platform().dialogs.messageBox(
            QStringLiteral("System Information Is Unavailable At This Time"), Dialogs::Buttons::Ok,
            QString());
}

// The tool's full path if it is recorded; otherwise its folder, where the file must be found.
// The path as read is started without a test, and it failing does not lead on to the folder.
bool frmAbout::startTool()
{
    QString toolPath;
    if (!GetKeyValue(Registry::HkeyLocalMachine, QLatin1String(toolPathKey),
                     QLatin1String(toolPathValue), toolPath)) {
        if (!GetKeyValue(Registry::HkeyLocalMachine, QLatin1String(toolFolderKey),
                         QLatin1String(toolFolderValue), toolPath))
            return false;
        const QString file = QLatin1String(toolFileName);
        if (main.platform().launcher.findFile(toolPath + file).isEmpty())
            return false;
        toolPath += file;
    }
    return main.platform().launcher.startProgram(toolPath);
}

bool frmAbout::GetKeyValue(Registry::Handle KeyRoot, const QString &KeyName,
                           const QString &SubKeyRef, QString &KeyVal)
{
    Registry &reg = main.platform().registry;
    Registry::Handle key = 0;
    if (reg.openKey(KeyRoot, ansi(KeyName), 0, Registry::KeyRead, key) != Registry::Success) {
        KeyVal.clear();
        return false;
    }
    const KeyCloser closer(reg, key);

    std::array<unsigned char, valueBufferSize> buffer {};
    std::uint32_t valueType = 0;
    std::uint32_t dataSize = valueBufferSize;
    if (reg.queryValue(key, ansi(SubKeyRef), valueType, buffer.data(), dataSize)
        != Registry::Success) {
        KeyVal.clear();
        return false;
    }

    // A text is stored with its final NUL, or without one; the data keep all else.
    QByteArray data(reinterpret_cast<const char *>(buffer.data()),
                    qsizetype(qMin<std::uint32_t>(dataSize, valueBufferSize)));
    if (!data.isEmpty() && data.back() == '\0')
        data.chop(1);

    switch (valueType) {
    case Registry::RegSz:
        KeyVal = QString::fromLocal8Bit(data);
        break;
    case Registry::RegDword: {
        // The number as hexadecimal text, its stored bytes read from the last, which is the
        // most significant.
        QString text = QStringLiteral("&h");
        for (qsizetype i = data.size() - 1; i >= 0; --i)
            text += QStringLiteral("%1").arg(uchar(data[i]), 2, 16, QLatin1Char('0')).toUpper();
        KeyVal = text;
        break;
    }
    default:
        break;
    }
    return true;
}

void ShowAbout(frmQuintaro &window)
{
    if (side::raiseOpen(window, frmAbout::staticMetaObject))
        return;
    auto *about = new frmAbout(window);
    // Over the middle of the game.
    QRect placed(QPoint(), about->size());
    placed.moveCenter(window.frameGeometry().center());
    side::show(*about, window, placed.topLeft());
}

void installAboutWindow(frmQuintaro &window)
{
    QObject::connect(window.mnuFileAboutGame, &QAction::triggered, &window,
                     [&window] { ShowAbout(window); });
}
