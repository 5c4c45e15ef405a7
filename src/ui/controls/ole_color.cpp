/*
 * Turns stored colour values into Qt colours and back. translateOleColor splits the value by its
 * top byte: 0x80 picks a system colour from the application palette, while 0, 1 or 2 takes the low
 * three bytes as the colour. colorFromOle falls back to black when that fails.
 */
#include "controls/ole_color.h"

#include <QApplication>
#include <QPalette>

namespace ordel {

namespace {

constexpr int kLastSystemColor = 30;

QColor systemColor(int index)
{
    // The palette is read on each call, so a palette change shows in the next lookup.
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    // Index 0 is the Button colour made 5% darker.
    case 0: return pal.color(QPalette::Active, QPalette::Button).darker(105);
    case 1: return QColor(58, 110, 165);
    case 2: case 13: case 29: return pal.color(QPalette::Active, QPalette::Highlight);
    case 3: return QColor(122, 150, 223);
    case 4: case 30: return pal.color(QPalette::Active, QPalette::Window);
    case 5: return pal.color(QPalette::Active, QPalette::Base);
    case 6: return QColor(100, 100, 100);
    case 7: return pal.color(QPalette::Active, QPalette::WindowText);
    case 8: return pal.color(QPalette::Active, QPalette::Text);
    case 9: case 14: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 10: case 11: case 15: return pal.color(QPalette::Active, QPalette::Button);
    case 12: return pal.color(QPalette::Active, QPalette::Mid);
    case 16: return pal.color(QPalette::Active, QPalette::Dark);
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::Active, QPalette::ButtonText);
    case 19: return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return pal.color(QPalette::Active, QPalette::Light);
    case 21: return pal.color(QPalette::Active, QPalette::Shadow);
    case 22: return pal.color(QPalette::Active, QPalette::Midlight);
    case 23: return pal.color(QPalette::Active, QPalette::ToolTipText);
    case 24: return pal.color(QPalette::Active, QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Active, QPalette::Link);
    // Of the indices translateOleColor lets through, only 27 and 28 reach this default.
    default: return pal.color(QPalette::Active, QPalette::Window);
    }
}

} // namespace

bool translateOleColor(OleColor colour, QRgb* rgb)
{
    const quint32 kind = colour >> 24;
    if (kind == 0x80) {
        const quint32 index = colour & 0x00FFFFFFu;
        // Index 25 and anything past 30 name no colour; *rgb is then left as it was.
        if (index > kLastSystemColor || index == 25)
            return false;
        *rgb = systemColor(int(index)).rgb();
        return true;
    }
    if (kind == 0x00 || kind == 0x01 || kind == 0x02) {
        *rgb = qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
        return true;
    }
    return false;
}

QColor colorFromOle(OleColor colour)
{
    // Black is preset because a failed translation leaves rgb untouched.
    QRgb rgb = qRgb(0, 0, 0);
    translateOleColor(colour, &rgb);
    return QColor(rgb);
}

OleColor oleFromColor(const QColor& colour)
{
    // Alpha is dropped, and the top byte is always zero, so the value reads back as an RGB colour.
    return oleRgb(colour.red(), colour.green(), colour.blue());
}

} // namespace ordel
