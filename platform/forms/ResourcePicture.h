#pragma once
// Pictures carried in the program's resources. A bitmap in the form the artwork ships in (24 bits
// a pixel, uncompressed, bottom-up) is turned into an RGB32 image straight from its bytes, several
// times faster than the general image reader; any other picture goes through QImage's readers.
// Safe on any thread.
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture at path (a resource path such as ":/resources/skin_main.bmp", or a file); a null
// image when there is none or it cannot be read.
QImage ResourcePicture(const QString& path);
// The picture that the bytes of a bitmap file hold when they are of the shipped form above, in
// RGB32; a null image for bytes of any other form, which the caller reads otherwise.
QImage PlainBitmapPicture(const QByteArray& bytes);
