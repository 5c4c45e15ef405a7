#pragma once

#include <QByteArray>

namespace ordel {

struct ProjectData;

// The macro-control listing: how each of the 32 macros is triggered and
// linked in the customer variant. Windows-1252 text: the heading line, then
// per macro one line and a line of 20 dashes, every line ended by CR LF.
// A macro's line: its number (two characters, right-aligned), its stored
// 20-character name, the start command ("PMST" and the number), the bus
// function and data byte as hex, and its status-control links, with its next
// step's own links when it has one. Link values outside the lists (a macro
// above 32, a next step above 8) show as no link.
QByteArray BuildMacroControlList(const ProjectData& data);

} // namespace ordel
