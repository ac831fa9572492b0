#pragma once

#include <string>

namespace tovme {

// Name of a key code (as a key-down event gives it) for key lists: BS, TAB, RET, PSE, ESC, SPC,
// LFT, UP, RIT, DWN, else the character whose code it is in the Japanese code page: ASCII for
// 0–0x7F, half-width katakana for 0xA1–0xDF. Any other code is no character there (a lead byte,
// an unused byte, out of range) and gives an empty text.
std::string KeyCodeName(int keyCode);

// Key-press filter of hexadecimal entry fields: digits, A–F and the editing keys (back space,
// form feed, return, escape, space, 37–40) pass, a–f become upper case, everything else is
// swallowed (0).
int FilterHexKey(int charCode);

}  // namespace tovme
