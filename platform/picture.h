#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QString>

// Loads a picture of the program's own resources. A 32-bit top-down bitmap, the form the game's
// start-up pictures are kept in, has its pixels copied into the image as they stand, without
// decoding; anything else goes through Qt's image readers. A null pixmap if the picture cannot
// be read.
QPixmap loadPicture(const QString &path);

// The image of a 32-bit bitmap whose rows lie top-down, as blue, green, red and unused (or
// alpha) bytes: on a little-endian machine the pixels need only be copied. A null image for any
// other bitmap, and for one cut short.
QImage readTopDownBitmap(QByteArrayView file);
