// Feeds arbitrary bytes to the colors reader the way the game reads colors.txt at start-up and
// turns its two fields into board colors.

#include "game/rules.h"
#include "platform/seqfile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// A field taken as a color: only a color the board can show, and the same one again from the
// number as the game writes it back.
bool takeColor(const QString &text)
{
    const std::optional<Color> color = rules::colorFromText(text);
    if (!color)
        return false;
    check(*color >= 0 && *color <= 0xFFFFFF);
    check(rules::colorFromText(QString::number(*color)) == color);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    seqfile::Reader in;
    // The fuzzer's own buffer, not a copy, so that a read one byte too far is caught.
    in.load(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));

    const std::optional<seqfile::Field> window = in.next();
    if (!window)
        return 0;
    const std::optional<seqfile::Field> board = in.next();
    if (!board)
        return 0;
    // The window's color is applied before the board's is converted; a bad one stops there.
    if (takeColor(window->text))
        takeColor(board->text);
    return 0;
}
