#include "platform/picture.h"

#include <QImage>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace {

quint32 u32At(const uchar *data, int offset)
{
    return qFromLittleEndian<quint32>(data + offset);
}

qint32 i32At(const uchar *data, int offset)
{
    return qFromLittleEndian<qint32>(data + offset);
}

quint16 u16At(const uchar *data, int offset)
{
    return qFromLittleEndian<quint16>(data + offset);
}

// True when each word has its top byte all ones: an opaque pixel Qt draws as it stands.
bool allOpaque(const quint32 *word, qint64 count)
{
    // Four words a step, written out so that the compiler makes it one vector operation: this
    // looks at every pixel of the score sheet as the window starts.
    const qint64 steps = count / 4;
    quint32 all[4] = {~0u, ~0u, ~0u, ~0u};
    for (qint64 i = 0; i < steps; ++i) {
        all[0] &= word[4 * i];
        all[1] &= word[4 * i + 1];
        all[2] &= word[4 * i + 2];
        all[3] &= word[4 * i + 3];
    }
    quint32 rest = all[0] & all[1] & all[2] & all[3];
    for (qint64 i = 4 * steps; i < count; ++i)
        rest &= word[i];
    return rest >> 24 == 0xffu;
}

// True when each pixel is opaque or wholly clear and black, so that the straight alpha of the
// file reads the same as the premultiplied alpha Qt draws with.
bool onlyOpaqueOrClear(const quint32 *word, qint64 count)
{
    bool partly = false;
    for (qint64 i = 0; i < count; ++i)
        partly |= (word[i] >> 24) != 0xffu && word[i] != 0;
    return !partly;
}

} // namespace

QImage readTopDownBitmap(QByteArrayView file, BitmapPixels use)
{
    const auto *data = reinterpret_cast<const uchar *>(file.data());
    const qint64 size = file.size();
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return {};
    constexpr int fileHeader = 14, infoHeader = 40, v4Header = 108;
    if (size < fileHeader + infoHeader || data[0] != 'B' || data[1] != 'M')
        return {};
    const quint32 pixels = u32At(data, 10);
    const quint32 headerSize = u32At(data, 14);
    const qint32 width = i32At(data, 18), height = i32At(data, 22);
    const quint32 compression = u32At(data, 30);
    if (headerSize < infoHeader || fileHeader + qint64(headerSize) > size || width <= 0
        || width > 4096 || height >= 0 || height < -4096 || u16At(data, 26) != 1
        || u16At(data, 28) != 32)
        return {};
    QImage::Format format;
    if (compression == 0) { // plain words: the fourth byte is unused
        format = QImage::Format_RGB32;
    } else if (compression == 3 && headerSize >= v4Header) { // masks, alpha among them
        const int masks = fileHeader + infoHeader;
        if (u32At(data, masks) != 0x00ff0000u || u32At(data, masks + 4) != 0x0000ff00u
            || u32At(data, masks + 8) != 0x000000ffu || u32At(data, masks + 12) != 0xff000000u)
            return {};
        format = QImage::Format_ARGB32;
    } else {
        return {};
    }
    const qint64 rows = -qint64(height);
    const qint64 bytes = qint64(width) * 4 * rows;
    if (pixels < fileHeader + headerSize || pixels + bytes > size)
        return {};
    const uchar *first = data + pixels;
    if (use == BitmapPixels::InPlace && quintptr(first) % alignof(quint32) == 0) {
        const auto *word = reinterpret_cast<const quint32 *>(first);
        if (format == QImage::Format_RGB32 ? allOpaque(word, bytes / 4)
                                           : onlyOpaqueOrClear(word, bytes / 4)) {
            return QImage(first, width, int(rows), width * 4,
                          format == QImage::Format_RGB32 ? format
                                                         : QImage::Format_ARGB32_Premultiplied);
        }
    }
    QImage image(width, int(rows), format);
    if (image.isNull() || image.sizeInBytes() != bytes)
        return {};
    std::memcpy(image.bits(), first, size_t(bytes));
    if (format == QImage::Format_RGB32) {
        // Qt reads this format as opaque only when the unused byte is all ones.
        auto *word = reinterpret_cast<quint32 *>(image.bits());
        for (qint64 i = 0, n = bytes / 4; i < n; ++i)
            word[i] |= 0xff000000u;
    }
    return image;
}

QPixmap loadPicture(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        // The resources are compiled into the program: their bytes last as long as it runs.
        QImage image = readTopDownBitmap(
            QByteArrayView(reinterpret_cast<const char *>(resource.data()), resource.size()),
            BitmapPixels::InPlace);
        if (!image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    return QPixmap(path);
}
