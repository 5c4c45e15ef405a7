#pragma once

#include <Qt>
#include <QtGlobal>

namespace ordel {

// Key events of the custom controls carry the key codes and the shift mask
// that the editors were written against (Up 38, Down 40, Enter 13; Shift 1,
// Ctrl 2, Alt 4), not Qt's key numbers.
namespace keyCode {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
} // namespace keyCode

namespace shiftMask {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
} // namespace shiftMask

// 0 for a key that has no code.
int keyCodeFromQtKey(int qtKey);
// Qt::Key_unknown for a code that names no key.
int qtKeyFromKeyCode(int code);
int shiftMaskFromModifiers(Qt::KeyboardModifiers modifiers);

} // namespace ordel
