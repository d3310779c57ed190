#include "platform/controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

namespace ctl {

namespace {

// The platform's default surface color of controls (its button face).
Color buttonFace(const QWidget *widget)
{
    return fromQColor(widget->palette().color(QPalette::Button));
}

// The platform greys a control only when the control itself is disabled: a window disabled
// behind a side window keeps its look and only stops taking input. Qt counts every child of a
// disabled window as disabled, so the controls ask for their own flag.
bool drawnDisabled(const QWidget *control)
{
    return control->testAttribute(Qt::WA_ForceDisabled);
}

// The control's palette in the colors of its own state, not of its window's.
QPalette drawnPalette(const QWidget *control)
{
    QPalette pal = control->palette();
    if (!control->isEnabled() && !drawnDisabled(control))
        pal.setCurrentColorGroup(control->isActiveWindow() ? QPalette::Active : QPalette::Inactive);
    return pal;
}

// A button's face and its two-pixel raised (or, pressed, sunken) edge, drawn with plain fills:
// the roll animation paints the dice hundreds of times in one click.
void drawRaisedEdge(QPainter &painter, const QRect &r, const QPalette &pal, bool sunken,
                    const QColor &face)
{
    painter.fillRect(r, face);
    const QColor outerLight = sunken ? pal.color(QPalette::Shadow) : pal.color(QPalette::Light);
    const QColor outerDark = sunken ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
    const QColor innerLight = sunken ? pal.color(QPalette::Dark) : pal.color(QPalette::Midlight);
    const QColor innerDark = sunken ? pal.color(QPalette::Midlight) : pal.color(QPalette::Dark);
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    painter.fillRect(x, y, w, 1, outerLight);
    painter.fillRect(x, y, 1, h, outerLight);
    painter.fillRect(x, y + h - 1, w, 1, outerDark);
    painter.fillRect(x + w - 1, y, 1, h, outerDark);
    painter.fillRect(x + 1, y + 1, w - 2, 1, innerLight);
    painter.fillRect(x + 1, y + 1, 1, h - 2, innerLight);
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, innerDark);
    painter.fillRect(x + w - 2, y + 1, 1, h - 2, innerDark);
}

// Whether a line of text is sure to fit in the room, told without shaping it: the characters'
// own advances add up to the line's width but for kerning, which moves a caption by a pixel or so.
// Only Latin-1 text is judged so; anything else, and a line near the edge, has to be measured.
bool surelyFits(const QFontMetricsF &metrics, const QString &text, qreal room)
{
    constexpr qreal kerningAllowance = 2;
    qreal width = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
        width += metrics.horizontalAdvance(c);
    }
    return width + kerningAllowance <= room;
}

} // namespace

QString displayText(const QString &caption)
{
    QString shown = caption;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void setControlName(QObject *control, const QString &name, int index)
{
    control->setObjectName(index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index));
}

// Label

Label::Label(QWidget *parent, int16_t index)
    : QWidget(parent)
    , back(buttonFace(this))
    , idx(index)
{
}

void Label::setCaption(const QString &caption)
{
    if (text == caption)
        return;
    text = caption;
    update();
}

void Label::setForeColor(Color color)
{
    fore = color;
    update();
}

void Label::setBackColor(Color color)
{
    back = color;
    update();
}

void Label::setTransparent(bool transparent)
{
    transparentBack = transparent;
    update();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    align = alignment;
    update();
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!transparentBack)
        painter.fillRect(rect(), toQColor(back));
    if (text.isEmpty())
        return;
    // The exact text color, enabled or not: the game reads state from these colors.
    painter.setPen(toQColor(fore));
    const QString shown = displayText(text);
    const int flags = int(align | Qt::AlignTop);
    // A one-line caption a little wider than its box is drawn narrower rather than broken
    // into a second line that the box cannot show.
    const QFontMetricsF metrics(font());
    if (!shown.contains(QLatin1Char('\n')) && height() < 2 * metrics.lineSpacing()
        && !surelyFits(metrics, shown, width())) {
        const qreal wanted = metrics.horizontalAdvance(shown);
        if (wanted > width()) {
            // Squeezed by the painter rather than by a condensed font: the same glyphs drawn
            // narrower, without loading another font for each squeeze.
            const qreal squeeze = qMax(0.5, width() / wanted);
            painter.scale(squeeze, 1);
            painter.drawText(QRectF(0, 0, width() / squeeze, height()), flags, shown);
            return;
        }
    }
    painter.drawText(rect(), flags | Qt::TextWordWrap, shown);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click)
        emit indexClicked(idx);
}

// CommandButton

CommandButton::CommandButton(QWidget *parent, int16_t index)
    : QPushButton(parent)
    , back(buttonFace(this))
    , idx(index)
{
    connect(this, &QPushButton::clicked, this, [this] { emit indexClicked(idx); });
}

void CommandButton::setPicture(const QPixmap &picture)
{
    pic = picture;
    update();
}

void CommandButton::setBackColor(Color color)
{
    back = color;
    update();
}

void CommandButton::setGraphical(bool on)
{
    graphical = on;
    // The graphical style paints every pixel, so nothing behind it needs painting first: the
    // roll animation repaints the dice many times in one click.
    setAttribute(Qt::WA_OpaquePaintEvent, on);
    update();
}

void CommandButton::paintEvent(QPaintEvent *)
{
    if (!graphical) {
        // As QPushButton paints itself, but greyed only when disabled itself.
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (!drawnDisabled(this)) {
            option.state |= QStyle::State_Enabled;
            option.palette = drawnPalette(this);
        }
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    // The face is filled flat with the button's own color inside a plain raised edge: a styled,
    // shaded face would show a color other than the one the button holds.
    QPainter painter(this);
    drawRaisedEdge(painter, rect(), drawnPalette(this), isDown(), toQColor(back));
    if (!pic.isNull()) {
        QPoint at((width() - pic.width()) / 2, (height() - pic.height()) / 2);
        if (isDown())
            at += QPoint(1, 1);
        // A disabled button shows its picture faded, as locked dice should look.
        painter.setOpacity(drawnDisabled(this) ? 0.45 : 1.0);
        painter.drawPixmap(at, pic);
        painter.setOpacity(1.0);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        option.backgroundColor = toQColor(back);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

// Frame

Frame::Frame(QWidget *parent, bool border)
    : QWidget(parent)
    , back(buttonFace(this))
    , border(border)
{
}

void Frame::setCaption(const QString &caption)
{
    text = caption;
    update();
}

void Frame::setForeColor(Color color)
{
    fore = color;
    update();
}

void Frame::setBackColor(Color color)
{
    back = color;
    update();
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(back));
    if (!border)
        return;
    // An etched edge whose top runs half a text line down, through the caption if there is one.
    const QFontMetrics metrics(font());
    const int textTop = metrics.height() / 2;
    qDrawShadeRect(&painter, rect().adjusted(0, textTop, 0, 0), drawnPalette(this), true, 1);
    if (!text.isEmpty()) {
        const QString shown = displayText(text);
        const QRect textRect(8, 0, metrics.horizontalAdvance(shown) + 4, metrics.height());
        painter.fillRect(textRect, toQColor(back));
        painter.setPen(toQColor(fore));
        painter.drawText(textRect, Qt::AlignCenter, shown);
    }
}

// Line

Line::Line(QWidget *parent, int16_t index)
    : QWidget(parent)
    , idx(index)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setEnds(QPoint from, QPoint to, int width)
{
    a = from;
    b = to;
    penWidth = width;
    const int pad = width;
    setGeometry(QRect(a, b).normalized().adjusted(-pad, -pad, pad + 1, pad + 1));
    update();
}

void Line::setForeColor(Color color)
{
    fore = color;
    update();
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(toQColor(fore));
    pen.setWidth(penWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(a - pos(), b - pos());
}

// Image

Image::Image(QWidget *parent, int16_t index)
    : QWidget(parent)
    , idx(index)
{
}

void Image::setPicture(const QPixmap &picture)
{
    pic = picture;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (pic.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pic);
}

// PictureBox

PictureBox::PictureBox(QWidget *parent, bool border, bool autoSize)
    : QWidget(parent)
    , back(buttonFace(this))
    , border(border)
    , autoSize(autoSize)
    , inner(new QWidget(this))
{
}

void PictureBox::setPicture(const QPixmap &picture)
{
    pic = picture;
    if (autoSize && !pic.isNull())
        resize(pic.deviceIndependentSize().toSize() + QSize(2 * borderWidth(), 2 * borderWidth()));
    update();
}

void PictureBox::setBackColor(Color color)
{
    back = color;
    update();
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    const int b = borderWidth();
    inner->setGeometry(rect().adjusted(b, b, -b, -b));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int b = borderWidth();
    const QRect inside = rect().adjusted(b, b, -b, -b);
    painter.fillRect(inside, toQColor(back));
    if (!pic.isNull())
        painter.drawPixmap(inside.topLeft(), pic);
    if (border) {
        // A sunken edge: dark above and left, light below and right.
        const QPalette pal = drawnPalette(this);
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(pal.color(QPalette::Shadow));
        painter.drawLine(1, 1, width() - 2, 1);
        painter.drawLine(1, 1, 1, height() - 2);
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        painter.setPen(pal.color(QPalette::Midlight));
        painter.drawLine(1, height() - 2, width() - 2, height() - 2);
        painter.drawLine(width() - 2, 1, width() - 2, height() - 2);
    }
}

CommandButton *makeButton(QWidget *parent, const char *name, const char *caption, QRect place)
{
    auto *button = new CommandButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromLatin1(caption));
    button->setGeometry(place);
    return button;
}

} // namespace ctl
