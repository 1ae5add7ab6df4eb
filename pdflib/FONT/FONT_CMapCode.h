#pragma once
// FONT_CMapCode: one character code of a character map, a short byte string,
// most significant byte first. Codes of up to 4 bytes (all the codes of the
// standard CMaps) live inline and never allocate; a longer code owns a heap
// block of exactly its length. A code never grows past 65535 bytes: the byte
// that would overflow the length fails with 1170002.
//
// Order: a shorter code is less than a longer one; codes of one length
// compare byte by byte as unsigned values (<FF> < <0000>, <0100> < <0101>).

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

class FONT_CMapCode {
public:
    static constexpr std::size_t kInlineBytes = 4;
    static constexpr std::size_t kMaxLength = 65535;

    FONT_CMapCode() noexcept {}
    explicit FONT_CMapCode(std::uint8_t byte) noexcept : m_Length(1) { m_Inline[0] = byte; }
    explicit FONT_CMapCode(char byte) noexcept : FONT_CMapCode(static_cast<std::uint8_t>(byte)) {}
    // Two bytes, high byte first.
    explicit FONT_CMapCode(std::uint16_t value) noexcept;
    FONT_CMapCode(const std::uint8_t* bytes, std::size_t length);
    FONT_CMapCode(const FONT_CMapCode& other);
    FONT_CMapCode& operator=(const FONT_CMapCode& other);
    ~FONT_CMapCode();

    bool operator==(const FONT_CMapCode& other) const;
    bool operator!=(const FONT_CMapCode& other) const { return !(*this == other); }
    bool operator<(const FONT_CMapCode& other) const
    {
        if (m_Length != other.m_Length)
            return m_Length < other.m_Length;
        if (m_Length > kInlineBytes)
            return Compare(m_Heap, other.m_Heap, m_Length) < 0;
        // Inline codes compare as big-endian numbers.
        std::uint32_t a = 0, b = 0;
        for (std::uint16_t i = 0; i < m_Length; ++i) {
            a = (a << 8) | m_Inline[i];
            b = (b << 8) | other.m_Inline[i];
        }
        return a < b;
    }
    bool operator>(const FONT_CMapCode& other) const { return other < *this; }
    bool operator<=(const FONT_CMapCode& other) const { return !(other < *this); }
    bool operator>=(const FONT_CMapCode& other) const { return !(*this < other); }

    void Append(std::uint8_t byte);
    void Assign(const std::uint8_t* bytes, std::size_t length);
    // Adds the value to the last bytes, byte by byte without carry; the length stays.
    FONT_CMapCode& operator+=(std::uint32_t value);
    // The bytes as a big-endian number; 1170002 for a code longer than 4 bytes.
    std::uint32_t ToDWord() const;
    std::string ToString() const;

    std::uint16_t GetLength() const { return m_Length; }
    const std::uint8_t* GetBytes() const { return m_Length <= kInlineBytes ? m_Inline : m_Heap; }

private:
    void Release() noexcept;
    static int Compare(const std::uint8_t* a, const std::uint8_t* b, std::size_t n);

    std::uint16_t m_Length = 0;
    union {
        std::uint8_t m_Inline[kInlineBytes];
        std::uint8_t* m_Heap;
    };
};

// "<" two lowercase hex digits per byte ">".
std::ostream& operator<<(std::ostream& out, const FONT_CMapCode& code);
