#pragma once
// A decoded video picture as the decoder left it, and the drawing of it into 32-bit pixels
// (0xffRRGGBB words, the layout of QImage::Format_RGB32 and of a 24-bit X visual on a
// little-endian machine), scaled by nearest neighbour. Pictures are handed between threads by
// value; a copy keeps the decoder's buffer alive. Every function may run on any thread.
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

struct VideoPicture {
    enum class Format {
        I420, // planes Y, U, V; the chroma planes half as wide and half as high
        YV12, // the same with V before U
        NV12, // planes Y and interleaved U, V
        RGB32 // one plane of 0xffRRGGBB words
    };
    enum class Matrix { Bt601, Bt709, Bt2020 };

    Format format = Format::RGB32;
    QSize size;
    const uint8_t* planes[3] = {};
    int strides[3] = {};
    Matrix matrix = Matrix::Bt601;
    bool fullRange = false;
    // Keeps the pixels alive; null for a picture that holds nothing.
    std::shared_ptr<const void> owner;

    bool IsNull() const { return !owner || size.isEmpty(); }
};

// Draws the part `part` (in the scaled picture's own pixels) of picture scaled to `scaled` into
// dst, whose top-left pixel is part's top-left; stride is dst's bytes a line. part must lie
// within the scaled picture. scratch keeps an intermediate frame between calls.
void DrawPicture(const VideoPicture& picture, QSize scaled, const QRect& part, uint8_t* dst,
                 int stride, std::vector<uint8_t>& scratch);

// The picture at its own size as a QImage::Format_RGB32 image; an RGB32 picture is shared, not
// copied. A null picture gives a null image.
QImage PictureImage(const VideoPicture& picture);
