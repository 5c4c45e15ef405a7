/*
 * Translates between Qt key numbers and the controls' key codes in both directions, and Qt
 * modifiers into the shift mask. Letters, digits and function keys map by their offset from the
 * first key of their run; every other key is looked up in one shared table, so both directions
 * stay in step.
 */
#include "controls/key_codes.h"

#include <array>
#include <utility>

namespace ordel {

namespace {

// Both directions search this table from the front. Where two Qt keys share a code (Tab and
// Backtab, Return and Enter), the reverse lookup gives the earlier one: Key_Tab or Key_Return.
constexpr std::array<std::pair<int, int>, 26> kNamedKeys{{
    {Qt::Key_Backspace, keyCode::Back},   {Qt::Key_Tab, keyCode::Tab},
    {Qt::Key_Backtab, keyCode::Tab},      {Qt::Key_Return, keyCode::Return},
    {Qt::Key_Enter, keyCode::Return},     {Qt::Key_Shift, keyCode::Shift},
    {Qt::Key_Control, keyCode::Control},  {Qt::Key_Alt, keyCode::Menu},
    {Qt::Key_Escape, keyCode::Escape},    {Qt::Key_Space, keyCode::Space},
    {Qt::Key_PageUp, keyCode::PageUp},    {Qt::Key_PageDown, keyCode::PageDown},
    {Qt::Key_End, keyCode::End},          {Qt::Key_Home, keyCode::Home},
    {Qt::Key_Left, keyCode::Left},        {Qt::Key_Up, keyCode::Up},
    {Qt::Key_Right, keyCode::Right},      {Qt::Key_Down, keyCode::Down},
    {Qt::Key_Insert, keyCode::Insert},    {Qt::Key_Delete, keyCode::Delete},
    {Qt::Key_Pause, 19},                  {Qt::Key_CapsLock, 20},
    {Qt::Key_Print, 44},                  {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},            {Qt::Key_Menu, 93},
}};

} // namespace

int keyCodeFromQtKey(int qtKey)
{
    // Qt::Key_C is two past Key_A, so it gives 65 + 2 = 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 48 + (qtKey - Qt::Key_0);
    // F1 to F24 give 112 to 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, code] : kNamedKeys)
        if (qt == qtKey)
            return code;
    return 0;
}

int qtKeyFromKeyCode(int code)
{
    if (code >= 65 && code <= 90)
        return Qt::Key_A + (code - 65);
    if (code >= 48 && code <= 57)
        return Qt::Key_0 + (code - 48);
    if (code >= 112 && code <= 135)
        return Qt::Key_F1 + (code - 112);
    for (const auto& [qt, c] : kNamedKeys)
        if (c == code)
            return qt;
    return Qt::Key_unknown;
}

int shiftMaskFromModifiers(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    // Meta and Keypad add nothing; Shift with Alt gives 1 | 4 = 5.
    if (modifiers & Qt::ShiftModifier)
        mask |= shiftMask::Shift;
    if (modifiers & Qt::ControlModifier)
        mask |= shiftMask::Ctrl;
    if (modifiers & Qt::AltModifier)
        mask |= shiftMask::Alt;
    return mask;
}

} // namespace ordel
