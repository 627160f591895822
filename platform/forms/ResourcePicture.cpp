#include "platform/forms/ResourcePicture.h"

#include "platform/forms/ScaleHint.h"

#include <QDir>
#include <QHash>
#include <QResource>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace {

constexpr qsizetype kFileHeader = 14;
constexpr uint32_t kInfoHeader = 40;
// Larger pictures than this are left to the general reader, which has its own limits.
constexpr int32_t kMaxSide = 16384;

uint32_t Le32(const uchar* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint16_t Le16(const uchar* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// The pictures that a BitmapPreload decodes and nobody has taken yet; a path mapped to none is
// still to be decoded.
std::mutex mutex;
std::condition_variable decoded;
QHash<QString, std::optional<QImage>> ahead;

} // namespace

QImage PlainBitmapPicture(const QByteArray& bytes) {
    if (bytes.size() < kFileHeader + qsizetype(kInfoHeader) || !bytes.startsWith("BM"))
        return {};
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const uint32_t offset = Le32(data + 10);
    const auto width = static_cast<int32_t>(Le32(data + 18));
    const auto height = static_cast<int32_t>(Le32(data + 22));
    // A negative height would be a top-down bitmap; only the bottom-up form is read here.
    if (Le32(data + 14) < kInfoHeader || Le16(data + 26) != 1 || Le16(data + 28) != 24 ||
        Le32(data + 30) != 0 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return {};
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (offset < kFileHeader + kInfoHeader || offset > uint64_t(bytes.size()) ||
        stride * height > bytes.size() - qsizetype(offset))
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    for (int32_t y = 0; y < height; ++y) {
        const uchar* from = data + offset + stride * (height - 1 - y);
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int32_t x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return picture;
}

namespace {

QImage ReadPicture(const QString& path) {
    if (path.startsWith(':') && path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
        const QResource resource(path);
        if (resource.isValid()) {
            const QImage picture = PlainBitmapPicture(resource.uncompressedData());
            if (!picture.isNull())
                return picture;
        }
    }
    return QImage(path);
}

} // namespace

QImage ResourcePicture(const QString& path) {
    {
        std::unique_lock lock(mutex);
        if (ahead.contains(path)) {
            decoded.wait(lock, [&] { return ahead.value(path).has_value(); });
            return *ahead.take(path);
        }
    }
    return ReadPicture(path);
}

namespace {

// The shipped bitmaps: the twice-size twins ("@2x") or the others.
QStringList ShippedBitmaps(bool twins) {
    QStringList paths;
    for (const QString& name : QDir(QStringLiteral(":/resources")).entryList({"*.bmp"}))
        if (name.contains(QLatin1String("@2x")) == twins)
            paths << QStringLiteral(":/resources/") + name;
    return paths;
}

std::jthread DecodeAhead(const QStringList& paths) {
    // Listed before the thread starts, so that a picture asked for early waits for it.
    {
        std::lock_guard lock(mutex);
        for (const QString& path : paths)
            ahead.insert(path, std::nullopt);
    }
    return std::jthread([paths] {
        for (const QString& path : paths) {
            const QImage picture = ReadPicture(path);
            {
                std::lock_guard lock(mutex);
                ahead.insert(path, picture);
            }
            decoded.notify_all();
        }
    });
}

} // namespace

BitmapPreload::BitmapPreload() : thread_(DecodeAhead(ShippedBitmaps(false))) {
    if (EnvironmentScaleAboveOne())
        DecodeTwinsAt(2.0);
}

void BitmapPreload::DecodeTwinsAt(double ratio) {
    if (ratio > 1.0 && !twins_.joinable())
        twins_ = DecodeAhead(ShippedBitmaps(true));
}

BitmapPreload::~BitmapPreload() {
    thread_.join();
    if (twins_.joinable())
        twins_.join();
    std::lock_guard lock(mutex);
    ahead.clear();
}
