// Feeds arbitrary bytes to the top-ten reader the way the game reads hiscores.txt at start-up,
// and checks what any reading must keep to, however damaged the file.

#include "game/gamefiles.h"
#include "platform/seqfile.h"

#include <QByteArray>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// A text that the reader hands over never holds a line break or other control character but the
// tab, and is whole UTF-16 (no surrogate without its partner).
void checkText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        check(ch == u'\t' || ch.category() != QChar::Other_Control);
        if (ch.isHighSurrogate()) {
            check(i + 1 < text.size() && text.at(i + 1).isLowSurrogate());
            ++i;
        } else {
            check(!ch.isLowSurrogate());
        }
    }
}

// Places 1 to 10 as the game reads them, up to the first failure.
QVector<rules::TopTenPlace> readPlaces(const QByteArray &bytes, qint64 maxBytes)
{
    const QVector<rules::TopTenPlace> places = gamefiles::readTopTen(bytes, maxBytes).places;
    check(places.size() <= gamefiles::ShownPlaces);
    for (const rules::TopTenPlace &place : places)
        checkText(place.name);
    return places;
}

// Every field of the bytes, one after the other: the reading ends, and a failure is final.
void readAllFields(const QByteArray &bytes)
{
    seqfile::Reader in;
    in.load(bytes);
    qsizetype fields = 0;
    while (const std::optional<seqfile::Field> field = in.next()) {
        checkText(field->text);
        check(in.lastEnd() == field->end);
        // Each field but a last empty one after a comma takes at least a byte.
        check(++fields <= bytes.size() + 1);
    }
    check(!in.next());
    check(!in.nextInt16());
}

// What the game writes of the places it read reads back as all ten places, the read ones as the
// writer stores them: a double quote as an apostrophe.
void checkWrittenBack(const QVector<rules::TopTenPlace> &places)
{
    std::array<int16_t, gamefiles::Places + 1> scores {};
    std::array<QString, gamefiles::Places + 1> names;
    for (qsizetype i = 0; i < places.size(); ++i) {
        scores[i + 1] = places[i].score;
        names[i + 1] = places[i].name;
    }
    const QVector<rules::TopTenPlace> again
        = gamefiles::readTopTen(seqfile::formatRecords(gamefiles::topTenRecords(scores, names)))
              .places;
    check(again.size() == gamefiles::ShownPlaces);
    for (qsizetype i = 0; i < places.size(); ++i) {
        check(again[i].score == places[i].score);
        check(again[i].name == QString(places[i].name).replace(u'"', u'\''));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The fuzzer's own buffer, not a copy: a copy has a terminator and slack behind the bytes, in
    // which a read one byte too far would go unseen.
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QVector<rules::TopTenPlace> whole = readPlaces(bytes, 1 << 20);
    readAllFields(bytes);
    checkWrittenBack(whole);

    // The same bytes read with a limit that cuts them (where, the last byte decides): the places
    // read then are those of the whole file, cut short, and never a place the file does not hold.
    if (size > 0) {
        const qint64 limit = qint64(size) * data[size - 1] / 256;
        const QVector<rules::TopTenPlace> cut = readPlaces(bytes, limit);
        check(cut.size() <= whole.size());
        for (qsizetype i = 0; i < cut.size(); ++i)
            check(cut[i].score == whole[i].score && cut[i].name == whole[i].name);
    }
    return 0;
}
