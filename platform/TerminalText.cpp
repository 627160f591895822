/*
 * Walks the text once from front to back and at each position takes either a whole, well-formed
 * UTF-8 sequence or one lone byte. Control characters found either way go out as escapes; the rest
 * is copied byte for byte, so malformed input neither stops the walk nor gets repaired.
 */
#include "platform/TerminalText.h"

namespace {

// The length of the UTF-8 sequence that starts at text[at] (2 to 4 bytes, its code point set),
// or 0 when no whole, well-formed sequence starts there.
size_t SequenceAt(std::string_view text, size_t at, char32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4;
    if (length == 0 || at + length > text.size())
        return 0;
    // The shift leaves the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for
    // four.
    codePoint = lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    // The smallest code point that each length may carry, which refuses overlong forms: e0 80 8a
    // decodes to 0x0a, below the 0x800 for three bytes, so its bytes are then judged one by one.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < least[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff))
        return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (byte) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
}

} // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        char32_t codePoint = 0;
        if (const size_t length = SequenceAt(text, at, codePoint)) {
            // A sequence's code point is at least 0x80, so up to 0x9f it is a C1 control: c2 85
            // goes out as \xc2\x85.
            if (codePoint > 0x9f)
                out += text.substr(at, length);
            for (size_t i = 0; codePoint <= 0x9f && i < length; ++i)
                AppendEscaped(out, static_cast<unsigned char>(text[at + i]));
            at += length;
            continue;
        }
        if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte <= 0x9f))
            AppendEscaped(out, byte);
        else
            out += text[at];
        ++at;
    }
    return out;
}
