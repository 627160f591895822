#pragma once
// Virtual-key codes of key events. A key that types a Latin letter has the code of its capital;
// other keys are found by the physical key where the platform reports it (X11 keycodes), so a
// shortcut works on any keyboard layout: the key that types a Cyrillic letter on the X position
// gives 88 ('X'). Where no physical key is reported (the offscreen platform), the Qt key
// decides. The keypad's + and - (107, 109) are told apart from the main keyboard's (187, 189).
// Modifiers are not part of the code.
class QKeyEvent;

unsigned short VirtualKeyOf(const QKeyEvent& event);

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
