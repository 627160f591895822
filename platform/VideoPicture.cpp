#include "platform/VideoPicture.h"

#include <libyuv/convert_argb.h>
#include <libyuv/planar_functions.h>
#include <libyuv/scale_argb.h>

namespace {

const libyuv::YuvConstants* Constants(const VideoPicture& picture) {
    switch (picture.matrix) {
    case VideoPicture::Matrix::Bt709:
        return picture.fullRange ? &libyuv::kYuvF709Constants : &libyuv::kYuvH709Constants;
    case VideoPicture::Matrix::Bt2020:
        return picture.fullRange ? &libyuv::kYuvV2020Constants : &libyuv::kYuv2020Constants;
    case VideoPicture::Matrix::Bt601:
        break;
    }
    return picture.fullRange ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants;
}

// Converts the w x h pixels of picture from x, y (both even) into dst, at the picture's scale.
void Convert(const VideoPicture& picture, int x, int y, int w, int h, uint8_t* dst, int stride) {
    const uint8_t* const* p = picture.planes;
    const int* s = picture.strides;
    const uint8_t* luma = p[0] + y * s[0] + x;
    switch (picture.format) {
    case VideoPicture::Format::I420:
    case VideoPicture::Format::YV12: {
        const int u = picture.format == VideoPicture::Format::I420 ? 1 : 2;
        const int v = 3 - u;
        libyuv::I420ToARGBMatrix(luma, s[0], p[u] + y / 2 * s[u] + x / 2, s[u],
                                 p[v] + y / 2 * s[v] + x / 2, s[v], dst, stride, Constants(picture),
                                 w, h);
        break;
    }
    case VideoPicture::Format::NV12:
        libyuv::NV12ToARGBMatrix(luma, s[0], p[1] + y / 2 * s[1] + x, s[1], dst, stride,
                                 Constants(picture), w, h);
        break;
    case VideoPicture::Format::RGB32:
        libyuv::ARGBCopy(p[0] + y * s[0] + x * 4, s[0], dst, stride, w, h);
        break;
    }
}

} // namespace

void DrawPicture(const VideoPicture& picture, QSize scaled, const QRect& part, uint8_t* dst,
                 int stride, std::vector<uint8_t>& scratch) {
    if (picture.IsNull() || part.isEmpty())
        return;
    const QSize native = picture.size;
    const bool rgb = picture.format == VideoPicture::Format::RGB32;
    if (scaled == native && (rgb || (part.x() % 2 == 0 && part.y() % 2 == 0))) {
        Convert(picture, part.x(), part.y(), part.width(), part.height(), dst, stride);
        return;
    }
    // The whole picture in 32-bit pixels at its own size, then its scaled part from that.
    const uint8_t* source = picture.planes[0];
    int sourceStride = picture.strides[0];
    if (!rgb) {
        sourceStride = native.width() * 4;
        scratch.resize(size_t(sourceStride) * native.height());
        Convert(picture, 0, 0, native.width(), native.height(), scratch.data(), sourceStride);
        source = scratch.data();
    }
    // The clipped scale writes the part where it lies in the whole scaled picture, so it is
    // given that picture's origin, part's offset before dst.
    const ptrdiff_t offset = ptrdiff_t(part.y()) * stride + ptrdiff_t(part.x()) * 4;
    libyuv::ARGBScaleClip(source, sourceStride, native.width(), native.height(),
                          reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(dst) - offset),
                          stride, scaled.width(), scaled.height(), part.x(), part.y(), part.width(),
                          part.height(), libyuv::kFilterNone);
}

QImage PictureImage(const VideoPicture& picture) {
    if (picture.IsNull())
        return {};
    if (picture.format == VideoPicture::Format::RGB32) {
        // The image shares the picture's pixels and keeps a copy of its owner until it goes.
        auto* owner = new std::shared_ptr<const void>(picture.owner);
        return QImage(
            picture.planes[0], picture.size.width(), picture.size.height(), picture.strides[0],
            QImage::Format_RGB32,
            [](void* held) { delete static_cast<std::shared_ptr<const void>*>(held); }, owner);
    }
    QImage image(picture.size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    std::vector<uint8_t> unused;
    DrawPicture(picture, picture.size, QRect(QPoint(0, 0), picture.size), image.bits(),
                int(image.bytesPerLine()), unused);
    return image;
}
