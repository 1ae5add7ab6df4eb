#include "FILT/iFILT_CCITTFaxTables.h"

#include <array>
#include <cstring>

namespace
{
// Codes as bit strings, indexed by run (terminating codes) or by run / 64 - 1
// (make-up codes 64..1728) or by (run - 1792) / 64 (extended make-up codes).
const char* const kWhiteTerminating[64] = {
    "00110101", "000111",   "0111",     "1000",     "1011",     "1100",     "1110",     "1111",
    "10011",    "10100",    "00111",    "01000",    "001000",   "000011",   "110100",   "110101",
    "101010",   "101011",   "0100111",  "0001100",  "0001000",  "0010111",  "0000011",  "0000100",
    "0101000",  "0101011",  "0010011",  "0100100",  "0011000",  "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000",
    "00101001", "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010",
    "00001011", "01010010", "01010011", "01010100", "01010101", "00100100", "00100101", "01011000",
    "01011001", "01011010", "01011011", "01001010", "01001011", "00110010", "00110011", "00110100"};

const char* const kWhiteMakeUp[27] = {
    "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",
    "01100101",  "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011",
    "011010100", "011010101", "011010110", "011010111", "011011000", "011011001", "011011010",
    "011011011", "010011000", "010011001", "010011010", "011000",    "010011011"};

const char* const kBlackTerminating[64] = {
    "0000110111",   "010",          "11",           "10",           "011",          "0011",
    "0010",         "00011",        "000101",       "000100",       "0000100",      "0000101",
    "0000111",      "00000100",     "00000111",     "000011000",    "0000010111",   "0000011000",
    "0000001000",   "00001100111",  "00001101000",  "00001101100",  "00000110111",  "00000101000",
    "00000010111",  "00000011000",  "000011001010", "000011001011", "000011001100", "000011001101",
    "000001101000", "000001101001", "000001101010", "000001101011", "000011010010", "000011010011",
    "000011010100", "000011010101", "000011010110", "000011010111", "000001101100", "000001101101",
    "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111",
    "000000111000", "000000100111", "000000101000", "000001011000", "000001011001", "000000101011",
    "000000101100", "000001011010", "000001100110", "000001100111"};

const char* const kBlackMakeUp[27] = {
    "0000001111",    "000011001000",  "000011001001",  "000001011011",  "000000110011",
    "000000110100",  "000000110101",  "0000001101100", "0000001101101", "0000001001010",
    "0000001001011", "0000001001100", "0000001001101", "0000001110010", "0000001110011",
    "0000001110100", "0000001110101", "0000001110110", "0000001110111", "0000001010010",
    "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
    "0000001100100", "0000001100101"};

const char* const kExtendedMakeUp[13] = {
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
    "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
    "000000011101", "000000011110", "000000011111"};

// Indexed by iFILT_CCITTFaxTables::Mode.
const char* const kModes[10] = {"0001", "001", "1", "011", "000011", "0000011", "010", "000010", "0000010", "0000001"};

iFILT_CCITTCode ToCode(const char* text)
{
    iFILT_CCITTCode code{0, 0};
    for (const char* p = text; *p; ++p)
    {
        code.bits = static_cast<uint16_t>((code.bits << 1) | (*p == '1' ? 1 : 0));
        ++code.length;
    }
    return code;
}

// Fills every table slot whose leading bits are the code.
void Enter(iFILT_CCITTDecodeEntry* table, int lookupBits, const char* text, uint16_t value, uint8_t kind)
{
    const iFILT_CCITTCode code = ToCode(text);
    const int free = lookupBits - code.length;
    const int first = code.bits << free;
    for (int i = 0; i < (1 << free); ++i)
        table[first + i] = iFILT_CCITTDecodeEntry{value, code.length, kind};
}

struct RunTables
{
    std::array<iFILT_CCITTDecodeEntry, 1 << iFILT_CCITTFaxTables::kRunLookupBits> white{};
    std::array<iFILT_CCITTDecodeEntry, 1 << iFILT_CCITTFaxTables::kRunLookupBits> black{};
    std::array<iFILT_CCITTDecodeEntry, 1 << iFILT_CCITTFaxTables::kModeLookupBits> modes{};

    RunTables()
    {
        constexpr int bits = iFILT_CCITTFaxTables::kRunLookupBits;
        for (int run = 0; run < 64; ++run)
        {
            Enter(white.data(), bits, kWhiteTerminating[run], static_cast<uint16_t>(run), iFILT_CCITTFaxTables::kTerminating);
            Enter(black.data(), bits, kBlackTerminating[run], static_cast<uint16_t>(run), iFILT_CCITTFaxTables::kTerminating);
        }
        for (int i = 0; i < 27; ++i)
        {
            const auto run = static_cast<uint16_t>((i + 1) * 64);
            Enter(white.data(), bits, kWhiteMakeUp[i], run, iFILT_CCITTFaxTables::kMakeUp);
            Enter(black.data(), bits, kBlackMakeUp[i], run, iFILT_CCITTFaxTables::kMakeUp);
        }
        for (int i = 0; i < 13; ++i)
        {
            const auto run = static_cast<uint16_t>(1792 + i * 64);
            Enter(white.data(), bits, kExtendedMakeUp[i], run, iFILT_CCITTFaxTables::kMakeUp);
            Enter(black.data(), bits, kExtendedMakeUp[i], run, iFILT_CCITTFaxTables::kMakeUp);
        }
        for (uint16_t m = 0; m < 10; ++m)
            Enter(modes.data(), iFILT_CCITTFaxTables::kModeLookupBits, kModes[m], m, iFILT_CCITTFaxTables::kMode);
    }
};

const RunTables& Tables()
{
    static const RunTables tables;
    return tables;
}
}  // namespace

const iFILT_CCITTDecodeEntry* iFILT_CCITTFaxTables::RunTable(bool black)
{
    return black ? Tables().black.data() : Tables().white.data();
}

const iFILT_CCITTDecodeEntry* iFILT_CCITTFaxTables::ModeTable()
{
    return Tables().modes.data();
}

iFILT_CCITTCode iFILT_CCITTFaxTables::Terminating(bool black, int run)
{
    static const auto codes = [] {
        std::array<std::array<iFILT_CCITTCode, 64>, 2> c{};
        for (int i = 0; i < 64; ++i)
        {
            c[0][i] = ToCode(kWhiteTerminating[i]);
            c[1][i] = ToCode(kBlackTerminating[i]);
        }
        return c;
    }();
    return codes[black ? 1 : 0][run];
}

iFILT_CCITTCode iFILT_CCITTFaxTables::MakeUp(bool black, int run)
{
    static const auto codes = [] {
        std::array<std::array<iFILT_CCITTCode, 40>, 2> c{};
        for (int i = 0; i < 27; ++i)
        {
            c[0][i] = ToCode(kWhiteMakeUp[i]);
            c[1][i] = ToCode(kBlackMakeUp[i]);
        }
        for (int i = 0; i < 13; ++i)
            c[0][27 + i] = c[1][27 + i] = ToCode(kExtendedMakeUp[i]);
        return c;
    }();
    return codes[black ? 1 : 0][run / 64 - 1];
}

iFILT_CCITTCode iFILT_CCITTFaxTables::ModeCode(Mode mode)
{
    static const auto codes = [] {
        std::array<iFILT_CCITTCode, 10> c{};
        for (int i = 0; i < 10; ++i)
            c[i] = ToCode(kModes[i]);
        return c;
    }();
    return codes[mode];
}
