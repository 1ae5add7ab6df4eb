#pragma once
// Entries of the host's tables that the dialog toolkit needs for its texts:
// host text objects set from UTF-16 or narrow text and emptied (ASExtra 13,
// 19, 94), the length of a multi-byte character of the host's narrow script
// (PDModel 305) and the host's narrow script (viewer entry 384: 0 Roman, 1
// Japanese). The narrow script is single-byte Windows-1252 unless a
// test switches to a double-byte script (Shift-JIS lead bytes).

#include "host/HOST_FunctionTable.h"

class HOST_TextEntries
{
public:
    static void Install(HOST_FunctionTable& asExtra, HOST_FunctionTable& pdModel, HOST_FunctionTable& acroView);
    // Double-byte: bytes 0x81-0x9F and 0xE0-0xFC lead a two-byte character.
    static void SetDoubleByteScript(bool doubleByte);
    static bool IsDoubleByteScript();
};
