#pragma once

#include <QColor>
#include <QtGlobal>

namespace ordel {

// Colour attributes of the custom controls are 32-bit colour values as the
// forms store them: &H00BBGGRR for an RGB colour, &H80000000 + n for the
// system colour n. Controls keep the value as given and turn it into a QColor
// only where they paint.
using OleColor = quint32;

inline constexpr OleColor kOleSystemFlag = 0x80000000u;

constexpr OleColor oleSystemColor(int index) { return kOleSystemFlag | quint32(index); }
constexpr OleColor oleRgb(int r, int g, int b)
{
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}

// The system colours the controls use by name.
namespace sysColor {
inline constexpr OleColor ScrollBar = oleSystemColor(0);
inline constexpr OleColor Window = oleSystemColor(5);
inline constexpr OleColor WindowText = oleSystemColor(8);
inline constexpr OleColor AppWorkspace = oleSystemColor(12);
inline constexpr OleColor Highlight = oleSystemColor(13);
inline constexpr OleColor HighlightText = oleSystemColor(14);
inline constexpr OleColor ButtonFace = oleSystemColor(15);
inline constexpr OleColor ButtonShadow = oleSystemColor(16);
inline constexpr OleColor GrayText = oleSystemColor(17);
inline constexpr OleColor ButtonText = oleSystemColor(18);
inline constexpr OleColor ButtonHighlight = oleSystemColor(20);
inline constexpr OleColor DarkShadow3D = oleSystemColor(21);
inline constexpr OleColor Light3D = oleSystemColor(22);
} // namespace sysColor

// Converts a colour value into an RGB value (system colours through the
// application palette). Returns false for a value that names no colour.
bool translateOleColor(OleColor colour, QRgb* rgb);

// The colour to paint with; a value that names no colour paints black.
QColor colorFromOle(OleColor colour);

// The RGB value of a QColor in the &H00BBGGRR form.
OleColor oleFromColor(const QColor& colour);

} // namespace ordel
