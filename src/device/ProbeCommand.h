#pragma once

#include <QtGlobal>

// The seven commands the probe understands (the first frame byte). Data commands
// are answered with the requested number of bytes and a checksum; the others only
// with an acknowledgement.
namespace ProbeCommand {

inline constexpr quint8 ReadClock = 0x89;
inline constexpr quint8 ReadDataMemory = 0xA1;
inline constexpr quint8 WriteDataMemory = 0xA2;
inline constexpr quint8 ReadEeprom = 0xA3;
inline constexpr quint8 WriteEeprom = 0xA4;
inline constexpr quint8 ReadVersion = 0xC4;
inline constexpr quint8 SetClock = 0xD9;

enum class Answer { Data, Acknowledgement, Unknown };
// How the probe answers `code`; Unknown for a code that is neither kind (it is
// not awaited: the attempt counts as failed).
Answer answerOf(quint8 code);

} // namespace ProbeCommand
