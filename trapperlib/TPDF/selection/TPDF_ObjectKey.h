#pragma once
// TPDF_ObjectKey: the name of one selection group: five 16-bit words (the
// key's kind, then up to four values of that kind) and a signed 32-bit
// tail that holds packed screen angles, or -1 when the kind has none.
//
// Kinds (word 0): 0 the base key maker's null key, 1 the trap editor's
// object key {type, colour}, 2 the screening key {kind, colour, screen,
// curve, angles}, 3 a boundary {low colour, high colour}, 4 and above a
// trapped boundary whose trap-ID list has that number.
//
// The ordering (the group map's) compares the five words as unsigned
// numbers, then the tail as a signed one. Equality compares the five words
// only: keys that differ only in their angles are two map entries but
// equal keys.

#include <cstdint>
#include <iosfwd>
#include <vector>

class TPDF_ObjectKey {
public:
    static constexpr int32_t kNoTail = -1;
    static constexpr int32_t kMaxAngles = 8;

    TPDF_ObjectKey() = default;
    TPDF_ObjectKey(uint16_t w0, uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4, int32_t tail = kNoTail)
        : m_Words{w0, w1, w2, w3, w4}, m_Tail(tail)
    {
    }

    uint16_t GetWord(int index) const { return m_Words[index]; }
    int32_t GetTail() const { return m_Tail; }

    // Angle code i (0 to 7) of the tail; a nibble above 4 is no angle (-1).
    int32_t GetAngle(int32_t i) const;
    // Replaces nibble i with the low four bits of the code.
    void SetAngle(int32_t i, int32_t code);
    // The codes from nibble 0 on, up to the first that is no angle.
    std::vector<int32_t> GetAngles() const;
    // The tail of a list of codes: all bits set, then code i in nibble i.
    // Codes beyond the eighth are not kept.
    static int32_t PackAngles(const std::vector<int32_t>& angles);

    // "%04x::%04x:%04x:%04x:%04x:%08x", the tail as 32 bits.
    std::ostream& Print(std::ostream& out) const;

    bool operator<(const TPDF_ObjectKey& other) const;
    bool operator==(const TPDF_ObjectKey& other) const;
    bool operator!=(const TPDF_ObjectKey& other) const { return !(*this == other); }

private:
    uint16_t m_Words[5] = {0, 0, 0, 0, 0};
    int32_t m_Tail = kNoTail;
};
