#pragma once
// Pictures carried in the program's resources. A bitmap in the form the artwork ships in (24 bits
// a pixel, uncompressed, bottom-up) is turned into an RGB32 image straight from its bytes, several
// times faster than the general image reader; any other picture goes through QImage's readers.
// The bitmaps that the windows show can be decoded ahead, on threads of their own
// (BitmapPreload). Safe on any thread.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <thread>

// The picture at path (a resource path such as ":/resources/skin_main.bmp", or a file); a null
// image when there is none or it cannot be read. A picture that a BitmapPreload decodes is taken
// from it, once, waiting until it is decoded; a later call reads the picture again.
QImage ResourcePicture(const QString& path);
// The picture that the bytes of a bitmap file hold when they are of the shipped form above, in
// RGB32; a null image for bytes of any other form, which the caller reads otherwise.
QImage PlainBitmapPicture(const QByteArray& bytes);

// Decodes every bitmap in :/resources/ but the twice-size twins ("@2x") on a thread of its own,
// made at the start of the process so that the windows find their pictures decoded. The twins,
// which a screen above one device pixel per window pixel shows, are decoded on a second thread:
// from the start when the environment already asks for such a scale, or from DecodeTwinsAt once
// the screens' ratio is known. The destructor waits for the threads and drops the pictures that
// nobody took.
class BitmapPreload {
  public:
    BitmapPreload();
    ~BitmapPreload();
    BitmapPreload(const BitmapPreload&) = delete;
    BitmapPreload& operator=(const BitmapPreload&) = delete;

    // Begins decoding the twins when the ratio is above 1 and they are not on their way already.
    void DecodeTwinsAt(double ratio);

  private:
    std::jthread thread_;
    std::jthread twins_;
};
