// Draws every picture the game carries and writes them into the folder given on the command
// line: what the main window shows as it starts as 32-bit bitmaps, the About box's logo and the
// desktop icon as PNG. Everything is computed from fixed numbers, so a redraw gives the same files.

#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Layout numbers are in twips; the game places its controls with this same rounding.
constexpr int twips(int n)
{
    return (n + 7) / 15;
}

// Pip places on a 3 x 3 grid (-1, 0, +1 in each direction) for faces 1 to 6.
struct Pip
{
    int col;
    int row;
};

std::vector<Pip> pipLayout(int face)
{
    switch (face) {
    case 1:
        return {{0, 0}};
    case 2:
        return {{1, -1}, {-1, 1}};
    case 3:
        return {{1, -1}, {0, 0}, {-1, 1}};
    case 4:
        return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    case 5:
        return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    default:
        return {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    }
}

QFont pixelFont(const QString &family, int pixels, QFont::Weight weight)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// ---------------------------------------------------------------------------------------------
// The dice faces of the dice column: 39 x 39, drawn pixel by pixel in the classic 16 colours so
// they stay crisp on the buttons. Outside the rounded corners the face is transparent, so the
// button's own face shows there.

const QColor kBlack(0, 0, 0);
const QColor kDarkGrey(128, 128, 128);
const QColor kLightGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);

QList<QRgb> sixteenColors()
{
    // The classic 16-colour palette, with "transparent" in the place of cyan, which no face uses.
    return {qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
            qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
            qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
            qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(255, 255, 255)};
}

// Distance outside a rounded square [0, size-1]^2 with corner radius r, measured at the pixel's
// centre; <= 0 inside.
double roundedSquareDistance(int x, int y, int size, double r)
{
    const double c = (size - 1) / 2.0;
    const double half = (size - 1) / 2.0;
    const double dx = std::abs(x - c) - (half - r);
    const double dy = std::abs(y - c) - (half - r);
    const double ox = std::max(dx, 0.0);
    const double oy = std::max(dy, 0.0);
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0) - r;
}

QImage drawFace(int face, bool held)
{
    constexpr int size = 39;
    constexpr double corner = 6.0;
    constexpr int centre = size / 2; // pixel 19: the faces are symmetric about it
    constexpr int spacing = 10;
    constexpr double pipRadius = 3.7;

    const QList<QRgb> palette = sixteenColors();
    const auto index = [&palette](const QColor &c) {
        return int(palette.indexOf(c.rgb()));
    };
    const int body = index(held ? kLightGrey : kWhite);
    const int shade = index(held ? kDarkGrey : kLightGrey); // lower right, inside the outline
    const int light = index(kWhite); // upper left, inside the outline
    const int black = index(kBlack);

    QImage img(size, size, QImage::Format_Indexed8);
    img.setColorTable(palette);
    img.fill(0); // transparent
    const auto pips = pipLayout(face);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = roundedSquareDistance(x, y, size, corner);
            if (d > 0.5)
                continue;
            int c = body;
            if (d > -0.5) {
                c = black; // the outline, one pixel wide
            } else if (d > -1.5) {
                // a one-pixel bevel: light towards the top left, shaded towards the bottom right
                c = (x + y < size - 1) ? light : shade;
            }
            for (const Pip &p : pips) {
                const int px = centre + p.col * spacing;
                const int py = centre + p.row * spacing;
                if (std::hypot(x - px, y - py) <= pipRadius)
                    c = black;
            }
            img.setPixel(x, y, uint(c));
        }
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Small antialiased die for the score sheet and the logo.

void drawSmallDie(QPainter &p, const QRectF &box, int face, const QColor &body, const QColor &edge,
                  const QColor &pip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = box.width();
    p.setPen(QPen(edge, 1.0));
    p.setBrush(body);
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), s * 0.18, s * 0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(pip);
    // Whole-pixel steps keep the pips of a small die on the pixel grid, so they stay sharp.
    const QPointF c = box.center();
    const double step = std::round(s * 0.27);
    const double r = std::max(1.8, s * 0.1);
    for (const Pip &q : pipLayout(face))
        p.drawEllipse(QPointF(c.x() + q.col * step, c.y() + q.row * step), r, r);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// The score sheet. Its rows must lie under the score cells and the category labels, which the
// main window places in twips inside the picture box; the numbers below are the same.

struct SheetRow
{
    int index; // category index of the row
    int top; // twips
    int height;
};

const std::array<SheetRow, 9> kUpperRows = {{{0, 565, 290},
                                             {1, 865, 290},
                                             {2, 1165, 290},
                                             {3, 1465, 290},
                                             {4, 1765, 290},
                                             {5, 2065, 290},
                                             {13, 2365, 320},
                                             {14, 2695, 320},
                                             {15, 3025, 305}}};

const std::array<SheetRow, 10> kLowerRows = {{{6, 3670, 320},
                                              {7, 4000, 305},
                                              {8, 4320, 320},
                                              {9, 4645, 300},
                                              {10, 4960, 320},
                                              {11, 5290, 300},
                                              {12, 5610, 320},
                                              {16, 5940, 320},
                                              {17, 6265, 305},
                                              {18, 6580, 320}}};

const QColor kSheetBrown(122, 72, 34);
const QColor kSheetBrownDark(74, 40, 16);
const QColor kSheetBrownLight(170, 112, 60);
const QColor kCardPaper(242, 230, 204);
const QColor kCellPaper(255, 253, 246);
const QColor kTotalPaper(246, 236, 212);
const QColor kRule(150, 110, 70);
const QColor kHeadingText(255, 246, 226);

// Sheet geometry in pixels.
constexpr int kSheetWidth = 218;
constexpr int kSheetHeight = 474;
constexpr int kBorder = 5;
constexpr int kColumnLeft = 8; // outer rule of the score column; the cells start at 11
constexpr int kColumnDivider = 50; // between the cells (end at 49) and the labels (start at 51)
constexpr int kColumnRight = 209; // outer rule of the label column

struct RowBand
{
    int index;
    int top; // first pixel of the band (just under its upper rule)
    int bottom; // the rule under the band
};

// Places the rules between the score cells: each one in the gap between two cells, the outer
// ones just outside the first and the last cell.
std::vector<RowBand> rowBands(const SheetRow *rows, int count)
{
    std::vector<RowBand> bands;
    int ruleAbove = twips(rows[0].top) - 1;
    for (int i = 0; i < count; ++i) {
        const int cellBottom = twips(rows[i].top) + twips(rows[i].height); // first pixel below
        int ruleBelow = cellBottom;
        if (i + 1 < count) {
            const int nextTop = twips(rows[i + 1].top);
            ruleBelow = nextTop > cellBottom ? (cellBottom + nextTop - 1) / 2 : nextTop - 1;
        }
        bands.push_back({rows[i].index, ruleAbove + 1, ruleBelow});
        ruleAbove = ruleBelow;
    }
    return bands;
}

bool isTotalRow(int index)
{
    return index >= 13;
}

void drawSheetBlock(QPainter &p, const std::vector<RowBand> &bands, bool withDiceKey)
{
    const int top = bands.front().top - 1;
    const int bottom = bands.back().bottom;

    for (const RowBand &b : bands) {
        const QColor paper = isTotalRow(b.index) ? kTotalPaper : kCellPaper;
        p.fillRect(QRect(QPoint(kColumnLeft + 1, b.top), QPoint(kColumnRight - 1, b.bottom - 1)),
                   paper);
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kRule);
    for (const RowBand &b : bands)
        p.drawLine(kColumnLeft, b.bottom, kColumnRight, b.bottom);
    // A double rule above the totals of each block sets them apart from the categories.
    for (std::size_t i = 1; i < bands.size(); ++i) {
        if (isTotalRow(bands[i].index) && !isTotalRow(bands[i - 1].index))
            p.drawLine(kColumnLeft, bands[i].top, kColumnRight, bands[i].top);
    }
    p.setPen(kSheetBrown);
    p.drawRect(
        QRect(QPoint(kColumnLeft, top), QPoint(kColumnRight, bottom)).adjusted(0, 0, -1, -1));
    p.drawLine(kColumnDivider, top, kColumnDivider, bottom);

    if (!withDiceKey)
        return;

    // The key at the right end of each upper category row: a die with k pips and "= k".
    const QFont keyFont = pixelFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold);
    p.setFont(keyFont);
    const QFontMetrics fm(keyFont);
    const int textWidth = fm.horizontalAdvance(QStringLiteral("= 6"));
    for (const RowBand &b : bands) {
        if (b.index > 5)
            continue;
        const int face = b.index + 1;
        const int rowHeight = b.bottom - b.top;
        const int dieSize = 15;
        const int textLeft = kColumnRight - 4 - textWidth;
        const int dieLeft = textLeft - 4 - dieSize;
        const int dieTop = b.top + (rowHeight - dieSize) / 2;
        drawSmallDie(p, QRectF(dieLeft, dieTop, dieSize, dieSize), face, kWhite, kSheetBrownDark,
                     kSheetBrownDark);
        p.setPen(kSheetBrownDark);
        p.drawText(QRect(textLeft, b.top, textWidth + 2, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("= %1").arg(face));
    }
}

void drawHeadingBand(QPainter &p, const QRect &band, const QString &text)
{
    p.fillRect(band, kSheetBrown);
    p.setPen(kSheetBrownDark);
    p.drawRect(band.adjusted(0, 0, -1, -1));
    QFont font = pixelFont(QStringLiteral("Liberation Serif"), 13, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(font);
    p.setPen(kHeadingText);
    p.drawText(band, Qt::AlignCenter, text);
}

QImage drawScoreSheet()
{
    QImage img(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    img.fill(kCardPaper);
    QPainter p(&img);

    // The card's border: a dark outer line, the brown body and a light inner line.
    const QRect card(0, 0, kSheetWidth, kSheetHeight);
    p.fillRect(card, kSheetBrownDark);
    p.fillRect(card.adjusted(1, 1, -1, -1), kSheetBrown);
    p.fillRect(card.adjusted(kBorder - 1, kBorder - 1, -(kBorder - 1), -(kBorder - 1)),
               kSheetBrownLight);
    p.fillRect(card.adjusted(kBorder, kBorder, -kBorder, -kBorder), kCardPaper);

    const auto upper = rowBands(kUpperRows.data(), int(kUpperRows.size()));
    const auto lower = rowBands(kLowerRows.data(), int(kLowerRows.size()));

    // The headings stand over the label column; the gauge sits left of the upper one, on a light
    // patch of its own so its black figures read well.
    const int upperTop = upper.front().top - 1;
    const QRect upperBand(QPoint(kColumnDivider, upperTop - 22),
                          QPoint(kColumnRight - 1, upperTop));
    drawHeadingBand(p, upperBand, QStringLiteral("UPPER SECTION"));
    p.fillRect(QRect(QPoint(kColumnLeft, upperBand.top()), QPoint(kColumnDivider, upperTop)),
               kCellPaper);
    p.setPen(kSheetBrown);
    p.drawRect(QRect(QPoint(kColumnLeft, upperBand.top()), QPoint(kColumnDivider, upperTop))
                   .adjusted(0, 0, -1, -1));

    const int upperBottom = upper.back().bottom;
    const int lowerTop = lower.front().top - 1;
    const QRect lowerBand(QPoint(kColumnLeft, upperBottom + 3), QPoint(kColumnRight - 1, lowerTop));
    drawHeadingBand(p, lowerBand.adjusted(kColumnDivider - kColumnLeft, 0, 0, 0),
                    QStringLiteral("LOWER SECTION"));

    drawSheetBlock(p, upper, true);
    drawSheetBlock(p, lower, false);
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// ---------------------------------------------------------------------------------------------
// The dice column's panel: plain white, a dark left edge and a grey top edge.

QImage drawDicePanel()
{
    QImage img(82, 345, QImage::Format_RGB32);
    img.fill(kWhite);
    QPainter p(&img);
    p.fillRect(QRect(0, 0, 82, 3), kDarkGrey);
    p.fillRect(QRect(0, 0, 3, 345), QColor(48, 48, 48));
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// ---------------------------------------------------------------------------------------------
// The top-ten board's picture frame: a white panel inside a wooden frame with mitred corners.
// The board itself covers all but the outer 15 pixels, so the frame stays within that band.

// Smooth, repeatable grain: a few sine waves, no random numbers.
double grain(double along, double across)
{
    const double wobble
        = 0.9 * std::sin(along * 0.045 + across * 0.7) + 0.5 * std::sin(along * 0.13);
    const double rings
        = std::sin((across + wobble) * 2.1) * 0.55 + std::sin((across + wobble) * 0.9 + 1.3) * 0.45;
    const double streak = 0.25 * std::sin(along * 0.31 + across * 3.7);
    return rings + streak; // about -1.2 .. 1.2
}

QImage drawBoardPanel()
{
    constexpr int w = 318;
    constexpr int h = 310;
    constexpr int frame = 11; // wood width; then a dark lip and the white mat

    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kWhite);
    const QColor woodBase(132, 82, 42);

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dl = x, dr = w - 1 - x, dt = y, db = h - 1 - y;
            const int depth = std::min(std::min(dl, dr), std::min(dt, db)); // 0 at the outer edge
            if (depth >= frame)
                continue;
            // Which of the four pieces this pixel belongs to; the top and bottom pieces take the
            // diagonal of the mitre.
            enum Side { Top, Bottom, Left, Right };
            const Side side = depth == dt ? Top : depth == db ? Bottom : depth == dl ? Left : Right;

            const bool horizontal = side == Top || side == Bottom;
            const double along = horizontal ? x : y;
            const double seed = int(side) * 37.0;
            const double g = grain(along + seed, depth + seed * 0.1);

            // The moulding's profile across the piece: a rounded outer bead, a flat, a cove.
            const double t = (depth + 0.5) / frame;
            double profile = 0.0;
            if (t < 0.35)
                profile = 0.35 * std::cos((t / 0.35) * M_PI * 0.5 + 0.3);
            else if (t < 0.7)
                profile = 0.05;
            else
                profile = -0.25 * std::sin(((t - 0.7) / 0.3) * M_PI);
            // Light from the top left.
            const double lit = (side == Top || side == Left) ? 0.22 : -0.2;

            double k = 1.0 + 0.15 * g + profile * 0.8 + lit;
            k = std::clamp(k, 0.45, 1.6);
            QColor c(std::clamp(int(woodBase.red() * k), 0, 255),
                     std::clamp(int(woodBase.green() * k), 0, 255),
                     std::clamp(int(woodBase.blue() * k), 0, 255));
            if (depth == 0)
                c = QColor(52, 28, 10); // outer edge
            // The mitre joints show as a thin dark line.
            if (depth > 0 && (depth == std::min(dl, dr) && depth == std::min(dt, db)))
                c = c.darker(135);
            img.setPixelColor(x, y, c);
        }
    }

    QPainter p(&img);
    // Dark lip where the wood meets the mat, and a faint shadow on the mat below the top piece.
    p.setPen(QColor(60, 34, 14));
    p.drawRect(QRect(frame, frame, w - 2 * frame, h - 2 * frame).adjusted(0, 0, -1, -1));
    p.setPen(QColor(214, 214, 214));
    p.drawLine(frame + 1, frame + 1, w - frame - 2, frame + 1);
    p.drawLine(frame + 1, frame + 1, frame + 1, h - frame - 2);
    p.setPen(QColor(236, 236, 236));
    p.drawLine(frame + 2, frame + 2, w - frame - 3, frame + 2);
    p.drawLine(frame + 2, frame + 2, frame + 2, h - frame - 3);
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// ---------------------------------------------------------------------------------------------
// The logo of the About box: two dice, one lying flat behind, a red one tilted in front.

// Paints the emblem into a 63 x 64 area: the logo, and scaled up, the program's icon.
void paintEmblem(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);

    // A soft round backdrop.
    QRadialGradient halo(QPointF(31.5, 32), 30);
    halo.setColorAt(0.0, QColor(0, 128, 128));
    halo.setColorAt(0.85, QColor(0, 96, 104));
    halo.setColorAt(1.0, QColor(0, 70, 80));
    p.setPen(QPen(QColor(0, 50, 58), 1.0));
    p.setBrush(halo);
    p.drawEllipse(QPointF(31.5, 32), 29.5, 29.5);

    // Back die: white, tilted to the left.
    p.save();
    p.translate(23, 26);
    p.rotate(-14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(-11, -10, 24, 24), 4.5, 4.5); // shadow
    drawSmallDie(p, QRectF(-12, -12, 24, 24), 5, kWhite, QColor(30, 30, 30), QColor(20, 20, 20));
    p.restore();

    // Front die: red with white pips, tilted to the right.
    p.save();
    p.translate(40, 39);
    p.rotate(17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawRoundedRect(QRectF(-12, -11, 26, 26), 5, 5); // shadow
    QLinearGradient red(QPointF(-13, -13), QPointF(13, 13));
    red.setColorAt(0.0, QColor(236, 56, 48));
    red.setColorAt(1.0, QColor(168, 16, 16));
    p.setPen(QPen(QColor(90, 0, 0), 1.0));
    p.setBrush(red);
    p.drawRoundedRect(QRectF(-13, -13, 26, 26), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    const double step = 26 * 0.27;
    for (const Pip &q : pipLayout(3))
        p.drawEllipse(QPointF(q.col * step, q.row * step), 2.6, 2.6);
    p.restore();
}

QImage drawLogo()
{
    QImage img(63, 64, QImage::Format_RGB32);
    img.fill(kLightGrey); // the About box's frame colour, so the picture blends into it
    QPainter p(&img);
    paintEmblem(p);
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// The program's icon for desktops and task bars: the emblem on a transparent square.
QImage drawIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(size / 64.0, size / 64.0);
    p.translate(0.5, 0);
    paintEmblem(p);
    p.end();
    return img;
}

bool save(const QImage &img, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!img.save(path)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

// A 32-bit bitmap with its rows top-down: the form the game draws straight from its resources.
// An opaque picture is plain blue, green, red and an unused byte (written all ones); one with
// transparent parts names its four channel masks, alpha among them. The pixels start on a
// multiple of four bytes, and so does the next file in the resources, so that each row is
// aligned as an image's rows must be.
bool saveBitmap(const QImage &picture, const QDir &dir, const QString &name)
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage img
        = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const quint32 headerSize = alpha ? 108 : 40;
    const quint32 offset = (14 + headerSize + 3) / 4 * 4;
    const quint32 bytes = quint32(img.width()) * 4 * quint32(img.height());

    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(offset + bytes) << quint32(0) << offset;
    out << headerSize << qint32(img.width()) << qint32(-img.height()) << quint16(1) << quint16(32)
        << quint32(alpha ? 3 : 0) << bytes << qint32(3780) << qint32(3780) << quint32(0)
        << quint32(0);
    if (alpha) {
        out << quint32(0x00ff0000) << quint32(0x0000ff00) << quint32(0x000000ff)
            << quint32(0xff000000) << quint32(0x73524742); // masks, then 'sRGB'
        for (int i = 0; i < 12; ++i) // colour-space end points and gamma: unused with sRGB
            out << quint32(0);
    }
    for (quint32 gap = 14 + headerSize; gap < offset; ++gap)
        out << quint8(0);
    for (int y = 0; y < img.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out << quint32(alpha ? row[x] : (row[x] | 0xff000000u));
    }
    if (out.status() != QDataStream::Ok || !file.flush()) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: drawassets OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir dir(args.at(1));
    if (!dir.exists()) {
        QTextStream(stderr) << "no such folder: " << args.at(1) << '\n';
        return 2;
    }

    bool ok = true;
    // What the window shows as it starts is kept as 32-bit bitmaps, drawn straight from the
    // program's resources without decoding; the rest as PNG.
    ok = saveBitmap(drawScoreSheet(), dir, QStringLiteral("scoresheet.bmp")) && ok;
    ok = saveBitmap(drawDicePanel(), dir, QStringLiteral("panel_dice.bmp")) && ok;
    ok = saveBitmap(drawBoardPanel(), dir, QStringLiteral("panel_board.bmp")) && ok;
    for (int face = 1; face <= 6; ++face) {
        ok = saveBitmap(drawFace(face, false), dir, QStringLiteral("die_white_%1.bmp").arg(face))
            && ok;
        ok = saveBitmap(drawFace(face, true), dir, QStringLiteral("die_grey_%1.bmp").arg(face))
            && ok;
    }
    ok = save(drawLogo(), dir, QStringLiteral("logo.png")) && ok;
    ok = save(drawIcon(128), dir, QStringLiteral("quintaro.png")) && ok;
    return ok ? 0 : 1;
}
