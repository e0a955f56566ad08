#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG picture with libjpeg; a null image when the bytes are no JPEG.
QImage decodeJpeg(const QByteArray &bytes);
// The programs' logo picture.
QImage logoImage();
