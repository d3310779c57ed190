#include "game/gamefiles.h"

#include <QFile>

namespace gamefiles {

TopTenRead readTopTen(const QByteArray &bytes, qint64 maxBytes)
{
    seqfile::Reader in;
    in.load(bytes, maxBytes);
    TopTenRead read;
    for (int place = 1; place <= ShownPlaces; ++place) {
        std::optional<rules::TopTenPlace> next = rules::readTopTenPlace(in);
        if (!next)
            break;
        read.places.append(std::move(*next));
    }
    return read;
}

std::optional<ColorTexts> readColors(const QByteArray &bytes, qint64 maxBytes)
{
    seqfile::Reader in;
    in.load(bytes, maxBytes);
    const std::optional<seqfile::Field> window = in.next();
    if (!window)
        return std::nullopt;
    const std::optional<seqfile::Field> board = in.next();
    if (!board)
        return std::nullopt;
    return ColorTexts {window->text, board->text};
}

Records topTenRecords(const std::array<int16_t, Places + 1> &scores,
                      const std::array<QString, Places + 1> &names)
{
    Records records;
    for (int place = 1; place <= Places; ++place)
        records.append({qint64(scores[place]), names[place]});
    return records;
}

Records colorsRecords(Color window, Color board)
{
    return {{qint64(window), qint64(board)}};
}

Update::Update(const QDir &dir, const seqfile::Names &names)
    : lock(dir, names)
{
    const seqfile::Found found = seqfile::find(dir, names);
    target = found.path;
    if (lock.error())
        return;
    // With the lock held no write of ours is under way: these were cut off by a killed process.
    for (const QString &leftover : found.leftovers)
        QFile::remove(leftover);
}

seqfile::Contents Update::current() const
{
    return seqfile::readContents(target);
}

std::optional<seqfile::WriteError> Update::write(const Records &records) const
{
    if (lock.error())
        return lock.error();
    return seqfile::writeRecords(target, records);
}

std::optional<seqfile::WriteError> Update::writeTopTen(const Records &records) const
{
    if (lock.error())
        return lock.error();
    // Nothing is kept of what no write would replace.
    if (std::optional<seqfile::WriteError> refused = seqfile::checkTarget(target))
        return refused;
    using State = seqfile::Contents::State;
    const seqfile::Contents former = current();
    const bool unread = former.state == State::Unreadable
        || (former.state == State::Read && !former.bytes.isEmpty()
            && !readTopTen(former.bytes).whole());
    if (unread) {
        if (std::optional<seqfile::WriteError> error = seqfile::keepAside(target, TopTenKept))
            return error;
    }
    std::optional<seqfile::WriteError> error = seqfile::writeRecords(target, records);
    // The new file takes the former one's permissions. Where the player may not read it, the
    // next start could not show the table, and every game end would keep the file again.
    if (!error && former.state == State::Unreadable)
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner);
    return error;
}

} // namespace gamefiles
