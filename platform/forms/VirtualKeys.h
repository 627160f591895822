#pragma once
// Virtual-key codes of key events. A key that types a Latin letter has the code of its capital,
// wherever it stands: on a French layout the key typing "m" gives 77 ('M'), and the "," key at
// the place where a US layout has M gives no letter's code. A key that types a letter of another
// script (Cyrillic, Greek, ...) and a key that types no character (Esc, the arrows) are found by
// their physical place where the platform reports it (X11 keycodes), so the letter shortcuts
// work on any layout: the key that types a Cyrillic letter on the X position gives 88 ('X'). A
// key that types a digit or a punctuation mark is that key. Where no physical key is reported
// (the offscreen platform), the Qt key decides. The keypad's + and - (107, 109) are told apart
// from the main keyboard's (187, 189). Modifiers are not part of the code.
class QKeyEvent;

unsigned short VirtualKeyOf(const QKeyEvent& event);
// The same with the event's scan code read as an X11 keycode or not, whatever the platform.
unsigned short VirtualKeyOf(const QKeyEvent& event, bool keycodesReported);

enum : unsigned short {
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
};
