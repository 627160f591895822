#include "platform/forms/VirtualKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>

namespace {

// Linux input event codes (X11 keycode - 8) of the US layout, to virtual-key codes.
constexpr std::array<unsigned short, 128> kEvdevToVk = [] {
    std::array<unsigned short, 128> t{};
    const char* row1 = "QWERTYUIOP"; // codes 16 .. 25
    const char* row2 = "ASDFGHJKL";  // codes 30 .. 38
    const char* row3 = "ZXCVBNM";    // codes 44 .. 50
    for (int i = 0; row1[i]; ++i)
        t[16 + i] = static_cast<unsigned short>(row1[i]);
    for (int i = 0; row2[i]; ++i)
        t[30 + i] = static_cast<unsigned short>(row2[i]);
    for (int i = 0; row3[i]; ++i)
        t[44 + i] = static_cast<unsigned short>(row3[i]);
    for (int i = 0; i < 9; ++i)
        t[2 + i] = static_cast<unsigned short>('1' + i);
    t[11] = '0';
    t[1] = VK_ESCAPE;
    t[12] = 189; // main keyboard minus
    t[13] = 187; // main keyboard equals / plus
    t[14] = 8;   // backspace
    t[15] = 9;   // tab
    t[28] = VK_RETURN;
    t[57] = 32;
    t[74] = VK_SUBTRACT;
    t[78] = VK_ADD;
    t[96] = VK_RETURN; // keypad enter
    t[102] = 36;       // home
    t[103] = VK_UP;
    t[104] = 33; // page up
    t[105] = VK_LEFT;
    t[106] = VK_RIGHT;
    t[107] = 35; // end
    t[108] = VK_DOWN;
    t[109] = 34; // page down
    t[110] = 45; // insert
    t[111] = VK_DELETE;
    return t;
}();

unsigned short FromQtKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<unsigned short>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<unsigned short>((keypad ? 96 : '0') + (key - Qt::Key_0));
    switch (key) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Plus:
        return keypad ? VK_ADD : 187;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : 189;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Space:
        return 32;
    default:
        return 0;
    }
}

bool PhysicalKeysReported() {
    static const bool xcb = QGuiApplication::platformName() == QLatin1String("xcb");
    return xcb;
}

// Whether the key is found by its place: it types no character (Qt's keys from 0x01000000 on
// are the named keys, the rest are the typed character's code point, capitalised), or a letter
// or a combining mark (a Thai vowel sign) of a script other than Latin.
bool CountsByPlace(int key) {
    if (key >= Qt::Key_Escape)
        return true;
    const auto ucs4 = static_cast<char32_t>(key);
    const QChar::Category category = QChar::category(ucs4);
    const bool letterOrMark = QChar::isLetter(ucs4) || category == QChar::Mark_NonSpacing ||
                              category == QChar::Mark_SpacingCombining ||
                              category == QChar::Mark_Enclosing;
    const QChar::Script script = QChar::script(ucs4);
    return letterOrMark && script != QChar::Script_Latin && script != QChar::Script_Common &&
           script != QChar::Script_Inherited;
}

} // namespace

unsigned short VirtualKeyOf(const QKeyEvent& event) {
    return VirtualKeyOf(event, PhysicalKeysReported());
}

unsigned short VirtualKeyOf(const QKeyEvent& event, bool keycodesReported) {
    // A Latin letter of the layout is its own code (a German layout's Z key gives 'Z').
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<unsigned short>('A' + (key - Qt::Key_A));
    const quint32 scan = event.nativeScanCode();
    if (keycodesReported && CountsByPlace(key) && scan >= 8 && scan - 8 < kEvdevToVk.size()) {
        const unsigned short vk = kEvdevToVk[scan - 8];
        if (vk != 0)
            return vk;
    }
    return FromQtKey(event);
}
