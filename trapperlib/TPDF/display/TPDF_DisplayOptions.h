#pragma once
// TPDF_DisplayOptions: the four display options of the trap viewer and
// editor, one flag each in a 32-bit word (flag n is bit n), used as a value
// and compared flag by flag. A flag position above 3 is a programming error
// and throws std::out_of_range.

#include <cstdint>
#include <iosfwd>

class TPDF_DisplayOptions {
public:
    enum Flag : uint32_t {
        TransparentObjectsHidden = 0,
        TrapsHidden = 1,
        OverprintedObjectsHighlighted = 2,
        TrapsHighlighted = 3
    };
    static constexpr uint32_t kFlagCount = 4;

    bool Test(uint32_t flag) const;
    void Set(uint32_t flag);
    void Reset(uint32_t flag);
    void Flip(uint32_t flag);

    bool operator==(const TPDF_DisplayOptions& other) const { return m_Bits == other.m_Bits; }
    bool operator!=(const TPDF_DisplayOptions& other) const { return m_Bits != other.m_Bits; }

    // One line per flag: its name, ": ", "true" or "false".
    std::ostream& Dump(std::ostream& out) const;

private:
    static uint32_t Bit(uint32_t flag);

    uint32_t m_Bits = 0;
};
