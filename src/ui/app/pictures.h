#pragma once

#include <QIcon>
#include <QPixmap>

namespace ordel::pictures {

// The main window's pictures, drawn by the program itself.

// The banner across the top of the window (1120 x 64; the window shows its
// left 915 pixels).
QPixmap logo();
// The language menu's flag: German flag upper left, British flag lower
// right, divided along the diagonal, with a single-line border (41 x 23).
QPixmap languageFlag();
// Link state: plug and socket joined (open) or apart (closed), 48 x 48.
QPixmap linkOpen();
QPixmap linkClosed();
// The connected module's model: 0 Dalvo (bus), 1 Kesto (network), 2 Tovik
// (serial); 104 x 64.
QPixmap modulePicture(int model);
// Badge of the customer variant, 52 x 52.
QPixmap customerVariant();
// Beside the transfer button: project into module, in colour or greyed.
QPixmap transferEnabled();
QPixmap transferDisabled();

// Button pictures.
QIcon loadIcon();
QIcon saveIcon();
QIcon recentFilesIcon();
QIcon fileInfoIcon();
QIcon printIcon();
QIcon irEditorIcon();
QIcon commandEditorIcon();
QIcon macroEditorIcon();
QIcon knxEditorIcon();
QIcon lanEditorIcon();
// Echo switch: a loop arrow, grey when off, green when on (QIcon::On).
QIcon echoIcon();
QIcon windowIcon();

} // namespace ordel::pictures
