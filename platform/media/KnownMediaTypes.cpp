/*
 * Tests the start of a file against a few signatures and returns the matching caps text. Each test
 * checks the length of head before it reads, so a short or empty head falls through to the empty
 * result. MP3 without a tag has no fixed signature, so it is recognised by working out one frame's
 * length and finding a matching header right behind it.
 */
#include "platform/media/KnownMediaTypes.h"

#include <cstdint>
#include <cstring>

namespace {

// The ASF header object's GUID, the first 16 bytes of every ASF file.
constexpr unsigned char kAsfHeader[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                          0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};

// The caller makes sure that four bytes are there from at on. Reading them as unsigned keeps bytes
// above 0x7F from being sign-extended.
uint32_t BigEndian32(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// An MPEG audio layer III frame header: what identifies its stream, and the frame's length.
struct Frame {
    uint32_t stream = 0; // version, layer and sample rate bits
    int length = 0;      // 0: no valid header
};

// Example: 0xFFFB9000 has version 3, layer 1, bit rate index 9 (128 kbps) and rate index 0 (44100
// Hz), so its length is 144000 * 128 / 44100 = 417 bytes, without padding.
Frame LayerThreeFrame(uint32_t header) {
    static constexpr int kMpeg1Kbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                           112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int kMpeg2Kbps[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                           64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int kMpeg1Rates[3] = {44100, 48000, 32000};
    const uint32_t version = header >> 19 & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    const uint32_t layer = header >> 17 & 3;   // 1 layer III
    const uint32_t rateIndex = header >> 10 & 3;
    const int* const kbpsTable = version == 3 ? kMpeg1Kbps : kMpeg2Kbps;
    const int kbps = kbpsTable[header >> 12 & 15];
    // Must come before the rate lookup, as rate index 3 would read past the table. A kbps of 0
    // covers indexes 0 and 15, which give no length.
    if ((header >> 21) != 0x7FF || version == 1 || layer != 1 || rateIndex == 3 || kbps == 0)
        return {};
    // The lower versions halve the rate once or twice: 44100 becomes 22050 or 11025.
    const int rate = kMpeg1Rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = header >> 9 & 1;
    // The mask leaves out the bit rate and padding, so frames of a variable bit rate file still
    // compare equal.
    return {header & 0xFFFE0C00u, (version == 3 ? 144000 : 72000) * kbps / rate + padding};
}

bool StartsWithLayerThreeFrames(const QByteArray& head) {
    if (head.size() < 4)
        return false;
    const Frame first = LayerThreeFrame(BigEndian32(head, 0));
    // The second header must lie wholly inside head: a first frame of 417 bytes needs at least
    // 421.
    if (first.length == 0 || head.size() < first.length + 4)
        return false;
    const Frame second = LayerThreeFrame(BigEndian32(head, first.length));
    return second.length != 0 && second.stream == first.stream;
}

} // namespace

QByteArray KnownMediaCaps(const QByteArray& head) {
    if (head.size() >= 12 && head.startsWith("RIFF")) {
        const QByteArray form = head.mid(8, 4);
        if (form == "WAVE")
            return "audio/x-wav";
        if (form == "AVI ")
            return "video/x-msvideo";
        // Another RIFF form is left to the type finders at once.
        return {};
    }
    if (head.size() >= 10 && head.startsWith("ID3") && uchar(head[3]) < 0xFF &&
        uchar(head[4]) < 0xFF)
        return "application/x-id3";
    if (StartsWithLayerThreeFrames(head))
        return "audio/mpeg, mpegversion=(int)1, layer=(int)3, parsed=(boolean)false";
    // A pack header: its first bits after the start code tell MPEG-1 (0010) from MPEG-2 (01).
    if (head.size() >= 5 && head.startsWith(QByteArray("\0\0\1\xBA", 4))) {
        const uchar marker = uchar(head[4]);
        // For example, 0x21 passes this test and 0x44 the next one.
        if ((marker & 0xF0) == 0x20)
            return "video/mpeg, systemstream=(boolean)true, mpegversion=(int)1";
        if ((marker & 0xC0) == 0x40)
            return "video/mpeg, systemstream=(boolean)true, mpegversion=(int)2";
        return {};
    }
    if (head.size() >= 16 && std::memcmp(head.constData(), kAsfHeader, sizeof kAsfHeader) == 0)
        return "video/x-ms-asf";
    return {};
}
