// The text that a box shows of a byte string: decoded only as far as it can show, never
// ending in part of a character.
#include "platform/forms/LeadingText.h"

#include <gtest/gtest.h>

TEST(LeadingText, DecodesOnlyTheStartAndNeverHalfACharacter) {
    const struct {
        QByteArray bytes;
        qsizetype maxBytes;
        QString text;
    } cases[] = {
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"a\xc3\x84z", 2, "a"},                    // Ä is two bytes: not cut in half
        {"a\xc3\x84z", 3, "a\u00c4"},              // both of them fit
        {"\xe2\x82\xac\xe2\x82\xac", 5, "\u20ac"}, // € is three bytes
        {"\xf0\x9f\x8e\xb5x", 4, "\U0001f3b5"},    // a four-byte character
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingText(c.bytes, c.maxBytes), c.text) << c.bytes.toHex().constData();
}

TEST(LeadingText, ABoxShowsAtMostFourBytesAPixelOfAHugeName) {
    const QByteArray huge(50'000'000, 'n');
    EXPECT_EQ(TextForWidth(huge, 113).size(), 4 * 114);
    EXPECT_EQ(TextForWidth("short.mp3", 113), "short.mp3");
}
