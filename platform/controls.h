#pragma once

// Stand-ins for the controls of the windowing platform the game was designed for. They hold
// their state as the game expects to read it back (a label's exact text color, a button's own
// picture object) and expose it as Qt properties: caption, foreColor, backColor, picture, and
// Qt's own enabled and visible. An item of a control array carries its index, which its click
// passes on.

#include "platform/color.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

// The exact color value as Qt draws it, and back.
inline QColor toQColor(Color c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline Color fromQColor(const QColor &q)
{
    return Color(q.red() | (q.green() << 8) | (q.blue() << 16));
}

namespace ctl {

// A lone carriage return breaks a line when drawn; the stored caption keeps it.
QString displayText(const QString &caption);

// Sets the object name "name" or, for an item of a control array, "name(index)".
void setControlName(QObject *control, const QString &name, int index = -1);

class Label : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Color foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(Color backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)

public:
    explicit Label(QWidget *parent, int16_t index = -1);

    QString caption() const { return text; }
    void setCaption(const QString &caption);
    Color foreColor() const { return fore; }
    void setForeColor(Color color);
    Color backColor() const { return back; }
    void setBackColor(Color color);
    bool isTransparent() const { return transparentBack; }
    void setTransparent(bool transparent);
    Qt::Alignment alignment() const { return align; }
    void setAlignment(Qt::Alignment alignment);
    int16_t index() const { return idx; }

signals:
    void indexClicked(int16_t index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString text;
    Color fore = colors::Black;
    Color back;
    bool transparentBack = false;
    bool pressed = false;
    Qt::Alignment align = Qt::AlignLeft;
    int16_t idx;
};

// A command button; in the graphical style it shows a picture or a background color of its own.
class CommandButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ text WRITE setText)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(Color backColor READ backColor WRITE setBackColor)

public:
    explicit CommandButton(QWidget *parent, int16_t index = -1);

    // The button keeps the very pixmap it is given, so its cacheKey() tells which picture it is.
    QPixmap picture() const { return pic; }
    void setPicture(const QPixmap &picture);
    Color backColor() const { return back; }
    void setBackColor(Color color);
    void setGraphical(bool on);
    int16_t index() const { return idx; }

signals:
    void indexClicked(int16_t index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap pic;
    Color back;
    bool graphical = false;
    int16_t idx;
};

// A frame: a container with a background and a text color of its own; without a border its
// caption is not drawn.
class Frame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Color foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(Color backColor READ backColor WRITE setBackColor)

public:
    explicit Frame(QWidget *parent, bool border = true);

    QString caption() const { return text; }
    void setCaption(const QString &caption);
    Color foreColor() const { return fore; }
    void setForeColor(Color color);
    Color backColor() const { return back; }
    void setBackColor(Color color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text;
    Color fore = colors::Black;
    Color back;
    bool border;
};

// A straight line between two points of its parent.
class Line : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Color foreColor READ foreColor WRITE setForeColor)

public:
    explicit Line(QWidget *parent, int16_t index = -1);

    void setEnds(QPoint from, QPoint to, int width = 1);
    QPoint from() const { return a; }
    QPoint to() const { return b; }
    Color foreColor() const { return fore; }
    void setForeColor(Color color);
    int16_t index() const { return idx; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint a, b;
    int penWidth = 1;
    Color fore = colors::Black;
    int16_t idx;
};

// An image: a picture drawn at its own size, with no background.
class Image : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)

public:
    explicit Image(QWidget *parent, int16_t index = -1);

    QPixmap picture() const { return pic; }
    void setPicture(const QPixmap &picture);
    int16_t index() const { return idx; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap pic;
    int16_t idx;
};

// A picture box: a picture on a background, optionally inside a sunken border. Its controls are
// placed in client(), whose origin is the inner top-left corner.
class PictureBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(Color backColor READ backColor WRITE setBackColor)

public:
    PictureBox(QWidget *parent, bool border, bool autoSize);

    QPixmap picture() const { return pic; }
    void setPicture(const QPixmap &picture);
    Color backColor() const { return back; }
    void setBackColor(Color color);
    QWidget *client() const { return inner; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int borderWidth() const { return border ? 2 : 0; }

    QPixmap pic;
    Color back;
    bool border;
    bool autoSize;
    QWidget *inner;
};

// A plain command button of a side window's layout: its name, caption and place.
CommandButton *makeButton(QWidget *parent, const char *name, const char *caption, QRect place);

} // namespace ctl
