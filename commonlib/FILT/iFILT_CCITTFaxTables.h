// Code tables of the CCITT Group 3 and Group 4 fax codecs: the run-length
// codes for white and black runs (terminating, make-up and the extended
// make-up codes shared by both colours) and the two-dimensional mode codes.
// Internal to the fax encoder and decoder.
#pragma once

#include <cstdint>

// One code of the tables: its bits right-aligned in `bits`, `length` bits long.
struct iFILT_CCITTCode
{
    uint16_t bits;
    uint8_t length;
};

// One entry of a decoding table indexed by the next bits of the input.
struct iFILT_CCITTDecodeEntry
{
    uint16_t value;  // run length, or the mode for the mode table
    uint8_t length;  // bits of the code; 0 for a bit pattern that is no code
    uint8_t kind;    // see iFILT_CCITTFaxTables::Kind
};

class iFILT_CCITTFaxTables
{
public:
    enum Kind : uint8_t
    {
        kInvalid = 0,
        kTerminating = 1,  // run of 0..63, ends the run
        kMakeUp = 2,       // run of a multiple of 64, a terminating code follows
        kMode = 3          // a two-dimensional mode code
    };

    enum Mode : uint16_t
    {
        kPass = 0,
        kHorizontal = 1,
        kV0 = 2,
        kVR1 = 3,
        kVR2 = 4,
        kVR3 = 5,
        kVL1 = 6,
        kVL2 = 7,
        kVL3 = 8,
        kExtension = 9
    };

    // Bits looked at for one run-length code (the longest code has 13 bits).
    static constexpr int kRunLookupBits = 13;
    // Bits looked at for one mode code (the longest has 7 bits).
    static constexpr int kModeLookupBits = 7;

    // Decoding tables: 1 << kRunLookupBits entries for runs (black when
    // `black`), 1 << kModeLookupBits entries for modes.
    static const iFILT_CCITTDecodeEntry* RunTable(bool black);
    static const iFILT_CCITTDecodeEntry* ModeTable();

    // Encoding: the terminating code of a run of 0..63, the make-up code of a
    // multiple of 64 from 64 to 2560 (from 1792 on the shared extended codes).
    static iFILT_CCITTCode Terminating(bool black, int run);
    static iFILT_CCITTCode MakeUp(bool black, int run);
    static iFILT_CCITTCode ModeCode(Mode mode);
};
