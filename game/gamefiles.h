#pragma once

// The game's two files: the top-ten file and the colors file, their names and the sequences that
// read and write them. Qt Core only, so that the tests and the fuzzers run what the game runs.

#include "game/rules.h"
#include "platform/color.h"
#include "platform/folder.h"
#include "platform/seqfile.h"

#include <QVector>
#include <array>
#include <cstdint>
#include <optional>

namespace gamefiles {

inline const seqfile::Names TopTen {QStringLiteral("hiscores.txt"), QStringLiteral("HiScores.txt")};
inline const seqfile::Names Colors {QStringLiteral("colors.txt"), QStringLiteral("Colors.txt")};
// Where a top-ten file that could not be read in full is kept before it is replaced.
inline const QString TopTenKept = QStringLiteral("HiScores.unread.txt");

constexpr int ShownPlaces = 10;
constexpr int Places = 11;

using Records = QVector<QVector<seqfile::Value>>;

// Places 1 on as read from a top-ten file, up to the first that cannot be read; whatever
// follows the tenth is not read.
struct TopTenRead
{
    QVector<rules::TopTenPlace> places;
    bool whole() const { return places.size() == ShownPlaces; }
};
TopTenRead readTopTen(const QByteArray &bytes, qint64 maxBytes = seqfile::DefaultMaxBytes);

// The two fields of a colors file as texts: the window's color and the top-ten board's.
struct ColorTexts
{
    QString window;
    QString board;
};
std::optional<ColorTexts> readColors(const QByteArray &bytes,
                                     qint64 maxBytes = seqfile::DefaultMaxBytes);

// The eleven records of the top-ten file; the arrays are indexed by place, item 0 unused.
Records topTenRecords(const std::array<int16_t, Places + 1> &scores,
                      const std::array<QString, Places + 1> &names);
Records colorsRecords(Color window, Color board);

// One write of a file of the game, from start to end under the file's lock, so that copies of the
// game in one folder take turns and each can read what the other wrote before it writes. Taking
// the lock also removes what writes cut off between their steps left behind.
class Update
{
public:
    Update(const QDir &dir, const seqfile::Names &names);

    // Empty when the lock is held; a write then fails with this error, writing nothing.
    const std::optional<seqfile::WriteError> &lockError() const { return lock.error(); }
    // What the file holds now.
    seqfile::Contents current() const;
    const QString &path() const { return target; }

    // Writes the records in place of the file.
    std::optional<seqfile::WriteError> write(const Records &records) const;
    // The same for the top-ten file; one that does not read as ten places is kept aside first,
    // so that no place the game could not read is lost.
    std::optional<seqfile::WriteError> writeTopTen(const Records &records) const;

    // Ends the update before its end of scope: a box that reports a failed write may stay open
    // for long, and must not keep the other copies waiting.
    void release() { lock.release(); }

private:
    seqfile::WriteLock lock;
    QString target;
};

} // namespace gamefiles
