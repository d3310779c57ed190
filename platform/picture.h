#pragma once

#include <QPixmap>
#include <QString>

// Loads a picture of the program's own resources. A 32-bit top-down bitmap, the form the game's
// start-up pictures are kept in, is copied straight into the pixmap; anything else goes through
// Qt's image readers. A null pixmap if the picture cannot be read.
QPixmap loadPicture(const QString &path);
