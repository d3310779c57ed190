#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QString>

// Loads a picture of the program's own resources. A 32-bit top-down bitmap, the form the game's
// start-up pictures are kept in, is drawn straight from the program's resource bytes when its
// pixels can be drawn as they stand, and otherwise has them copied into the image, without
// decoding either way; anything else goes through Qt's image readers. A null pixmap if the
// picture cannot be read.
QPixmap loadPicture(const QString &path);

// How the image of a bitmap holds its pixels.
enum class BitmapPixels {
    Copied,
    // Drawn from the file's own bytes when they are 4-byte aligned and need no change: every
    // pixel of an opaque bitmap has its unused byte all ones, and every pixel of one with alpha
    // is either opaque or wholly clear and black. The bytes must then outlive the image and all
    // its copies. Otherwise copied.
    InPlace,
};

// The image of a 32-bit bitmap whose rows lie top-down, as blue, green, red and unused (or
// alpha) bytes: on a little-endian machine the pixels need no decoding. A null image for any
// other bitmap, and for one cut short.
QImage readTopDownBitmap(QByteArrayView file, BitmapPixels use = BitmapPixels::Copied);
