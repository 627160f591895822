// Key codes across keyboard layouts, from key events as the X11 platform delivers them: the X
// keycode of the physical key, the Qt key of what it types (a letter's capital, a code point)
// and its text. A Latin letter counts wherever it stands; punctuation and digits are themselves;
// letters of other scripts count by their key's place on a US keyboard.
#include "platform/forms/VirtualKeys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct LayoutKey {
    const char* layout;
    quint32 keycode; // X11 keycode of the physical key
    int qtKey;       // what it types, as Qt reports it
    const char* text;
    unsigned short code; // the expected virtual-key code; 0 for none
};

// Keycodes: 24 .. 33 the US row Q .. P, 38 .. 46 A .. L, 47 ";", 52 .. 58 Z .. M, 59 ",".
const LayoutKey kLayoutKeys[] = {
    {"us", 58, Qt::Key_M, "m", 'M'},
    {"us", 59, Qt::Key_Comma, ",", 0},
    // AZERTY: "," stands where US has M, and "m" where US has ";"; A and Q, Z and W swap.
    {"fr", 58, Qt::Key_Comma, ",", 0},
    {"fr", 47, Qt::Key_M, "m", 'M'},
    {"fr", 24, Qt::Key_A, "a", 'A'},
    {"fr", 38, Qt::Key_Q, "q", 'Q'},
    {"fr", 25, Qt::Key_Z, "z", 'Z'},
    {"fr", 52, Qt::Key_W, "w", 'W'},
    {"fr", 10, Qt::Key_Ampersand, "&", 0},
    {"fr", 11, Qt::Key_Eacute, "\u00e9", 0},
    {"fr", 34, Qt::Key_Dead_Circumflex, "", 0},
    // QWERTZ: Y and Z swap; the key right of "." types the main keyboard's minus.
    {"de", 29, Qt::Key_Z, "z", 'Z'},
    {"de", 52, Qt::Key_Y, "y", 'Y'},
    {"de", 34, Qt::Key_Udiaeresis, "\u00fc", 0},
    {"de", 61, Qt::Key_Minus, "-", 189},
    // Russian: every letter key types Cyrillic and counts by its place.
    {"ru", 58, 0x042C, "\u044c", 'M'},
    {"ru", 53, 0x0427, "\u0447", 'X'},
    {"ru", 26, 0x0423, "\u0443", 'E'},
    {"ru", 59, 0x0411, "\u0431", 0},
    {"ru", 61, Qt::Key_Period, ".", 0},
    // Greek: the key at US Q types ";".
    {"gr", 58, 0x039C, "\u03bc", 'M'},
    {"gr", 53, 0x03A7, "\u03c7", 'X'},
    {"gr", 25, 0x03A3, "\u03c2", 'W'},
    {"gr", 24, Qt::Key_Semicolon, ";", 0},
    // Thai: the key at US B types a vowel sign, a combining mark.
    {"th", 56, 0x0E34, "\u0e34", 'B'},
    {"th", 58, 0x0E17, "\u0e17", 'M'},
    // Dvorak: M stays, X sits at US B, Q at US X, "," at US W.
    {"dvorak", 58, Qt::Key_M, "m", 'M'},
    {"dvorak", 56, Qt::Key_X, "x", 'X'},
    {"dvorak", 53, Qt::Key_Q, "q", 'Q'},
    {"dvorak", 25, Qt::Key_Comma, ",", 0},
    // Keys that type no character count by their place on every layout.
    {"fr", 9, Qt::Key_Escape, "\x1b", 27},
    {"ru", 36, Qt::Key_Return, "\r", 13},
    {"gr", 114, Qt::Key_Right, "", 39},
};

TEST(VirtualKeys, LettersCountByWhatTheyTypeAndOtherScriptsByTheirPlace) {
    for (const LayoutKey& k : kLayoutKeys) {
        SCOPED_TRACE(testing::Message() << k.layout << " keycode " << k.keycode);
        for (Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            const QKeyEvent event(QEvent::KeyPress, k.qtKey, mods, k.keycode, 0, 0,
                                  QString::fromUtf8(k.text));
            EXPECT_EQ(VirtualKeyOf(event, true), k.code);
        }
    }
}

// Where the platform reports no keycodes, a letter of another script is no shortcut.
TEST(VirtualKeys, WithoutKeycodesOnlyWhatTheKeyTypesCounts) {
    const QKeyEvent cyrillic(QEvent::KeyPress, 0x042C, {}, 58, 0, 0, "\u044c");
    EXPECT_EQ(VirtualKeyOf(cyrillic, false), 0);
    const QKeyEvent latin(QEvent::KeyPress, Qt::Key_M, {}, 47, 0, 0, "m");
    EXPECT_EQ(VirtualKeyOf(latin, false), 'M');
    const QKeyEvent keypadPlus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, 86, 0, 0, "+");
    EXPECT_EQ(VirtualKeyOf(keypadPlus, true), VK_ADD);
    EXPECT_EQ(VirtualKeyOf(keypadPlus, false), VK_ADD);
}

} // namespace
