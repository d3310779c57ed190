// Feeds arbitrary bytes to the colors reader the way the game reads colors.txt at start-up and
// turns its two fields into board colors.

#include "game/gamefiles.h"
#include "game/rules.h"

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
    // The fuzzer's own buffer, not a copy, so that a read one byte too far is caught.
    const std::optional<gamefiles::ColorTexts> read = gamefiles::readColors(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!read)
        return 0;
    // The window's color is applied before the board's is converted; a bad one stops there.
    if (takeColor(read->window))
        takeColor(read->board);
    return 0;
}
