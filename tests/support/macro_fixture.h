#pragma once

#include "support/test_files.h"

#include <QByteArray>
#include <memory>

namespace ordel::test {

// A new project whose IR slots and user commands cover every case the macro
// editors' lists tell apart (numbers are 1-based, as the lists show them):
//   IR slot 3   "TV" / "Power", holds a code
//   IR slot 5   holds a code, no texts, no repeat
//   IR slot 7   repeats, no texts, no code
//   IR slot 9   no model text, function "Mute", no code
//   IR slot 12  empty (as every other slot)
//   command 2   "Beamer an", bytes "ABC", may be sent on COM1 only
//   command 4   no description, bytes 41 00 42 43, both ports
//   command 6   no description, two blank bytes
//   command 8   no description, no bytes
//   command 10  no description, bytes CR LF, both ports
//   command 40  "Licht", bytes "L", COM1 only
namespace macrofix {
inline constexpr int kNamedSlot = 3;
inline constexpr int kUnnamedCodeSlot = 5;
inline constexpr int kRepeatSlot = 7;
inline constexpr int kTextOnlySlot = 9;
inline constexpr int kEmptySlot = 12;
} // namespace macrofix

inline void setUserCommand(ProjectData& d, int number, const char* description, const QByteArray& hex, bool com1,
                           bool com2)
{
    const auto k = static_cast<std::size_t>(number - 1);
    UserCommand& uc = d.UserCommand;
    uc.Description[k] = description;
    uc.HexData[k] = hex;
    uc.HexLength[k] = static_cast<int16_t>(hex.size());
    uc.Com1Enable[k] = com1 ? kTrue : kFalse;
    uc.Com2Enable[k] = com2 ? kTrue : kFalse;
}

inline std::unique_ptr<ProjectState> macroProjectState()
{
    auto state = newProjectState();
    ProjectData& d = state->ProjectData;
    auto slot = [&d](int number) -> IrCodeSlot& { return d.IrCodeSlot[static_cast<std::size_t>(number - 1)]; };
    slot(macrofix::kNamedSlot).ModelText = "TV";
    slot(macrofix::kNamedSlot).FunctionText = "Power";
    slot(macrofix::kNamedSlot).CodeLength = 50;
    slot(macrofix::kUnnamedCodeSlot).CodeLength = 44;
    slot(macrofix::kRepeatSlot).Repeat = 60;
    slot(macrofix::kTextOnlySlot).FunctionText = "Mute";

    setUserCommand(d, 2, "Beamer an", "414243", true, false);
    setUserCommand(d, 4, "", "41004243", true, true);
    setUserCommand(d, 6, "", "2020", true, true);
    setUserCommand(d, 10, "", "0D0A", true, true);
    setUserCommand(d, 40, "Licht", "4C", true, false);
    return state;
}

} // namespace ordel::test
