#include "FONT/FONT_CMapCode.h"

#include "FONT/FONT_Exception.h"
#include "FONT/FONT_Utils.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

#include <cstring>
#include <ostream>

namespace {

const char* const kCMapCodeSource = "FONT_CMapCode";

[[noreturn]] void ThrowTooLong(int line)
{
    throw FONT_Exception(FONT_ErrMetrics, "A CMap code cannot be longer than 65535 bytes", kCMapCodeSource, line);
}

}  // namespace

FONT_CMapCode::FONT_CMapCode(std::uint16_t value) noexcept : m_Length(2)
{
    m_Inline[0] = static_cast<std::uint8_t>(value >> 8);
    m_Inline[1] = static_cast<std::uint8_t>(value & 0xFF);
}

FONT_CMapCode::FONT_CMapCode(const std::uint8_t* bytes, std::size_t length)
{
    Assign(bytes, length);
}

FONT_CMapCode::FONT_CMapCode(const FONT_CMapCode& other)
{
    Assign(other.GetBytes(), other.m_Length);
}

FONT_CMapCode& FONT_CMapCode::operator=(const FONT_CMapCode& other)
{
    if (this != &other)
        Assign(other.GetBytes(), other.m_Length);
    return *this;
}

FONT_CMapCode::~FONT_CMapCode()
{
    Release();
}

void FONT_CMapCode::Release() noexcept
{
    if (m_Length > kInlineBytes)
        delete[] m_Heap;
    m_Length = 0;
}

void FONT_CMapCode::Assign(const std::uint8_t* bytes, std::size_t length)
{
    if (length > kMaxLength)
        ThrowTooLong(__LINE__);
    if (length <= kInlineBytes) {
        std::uint8_t copy[kInlineBytes];
        if (length)
            std::memcpy(copy, bytes, length);
        Release();
        if (length)
            std::memcpy(m_Inline, copy, length);
    } else {
        auto* block = GLIB_NEW std::uint8_t[length];
        std::memcpy(block, bytes, length);
        Release();
        m_Heap = block;
    }
    m_Length = static_cast<std::uint16_t>(length);
}

void FONT_CMapCode::Append(std::uint8_t byte)
{
    if (m_Length < kInlineBytes) {
        m_Inline[m_Length++] = byte;
        return;
    }
    if (m_Length == kMaxLength)
        ThrowTooLong(__LINE__);
    const std::size_t length = m_Length + 1u;
    auto* block = GLIB_NEW std::uint8_t[length];
    std::memcpy(block, GetBytes(), m_Length);
    block[m_Length] = byte;
    Release();
    m_Heap = block;
    m_Length = static_cast<std::uint16_t>(length);
}

bool FONT_CMapCode::operator==(const FONT_CMapCode& other) const
{
    return m_Length == other.m_Length && std::memcmp(GetBytes(), other.GetBytes(), m_Length) == 0;
}

int FONT_CMapCode::Compare(const std::uint8_t* a, const std::uint8_t* b, std::size_t n)
{
    return std::memcmp(a, b, n);
}

FONT_CMapCode& FONT_CMapCode::operator+=(std::uint32_t value)
{
    const std::string sum = FONT_Utils::AddToCode(GetBytes(), m_Length, value);
    std::uint8_t* bytes = m_Length <= kInlineBytes ? m_Inline : m_Heap;
    std::memcpy(bytes, sum.data(), m_Length);
    return *this;
}

std::uint32_t FONT_CMapCode::ToDWord() const
{
    if (m_Length > 4) {
        GLIB_OStringStream text;
        text << "The CID string code " << *this << " cannot be converted to a DWord";
        throw FONT_Exception(FONT_ErrMetrics, text.str().c_str(), kCMapCodeSource, __LINE__);
    }
    std::uint32_t value = 0;
    for (std::uint16_t i = 0; i < m_Length; ++i)
        value = (value << 8) | m_Inline[i];
    return value;
}

std::string FONT_CMapCode::ToString() const
{
    return std::string(reinterpret_cast<const char*>(GetBytes()), m_Length);
}

std::ostream& operator<<(std::ostream& out, const FONT_CMapCode& code)
{
    return FONT_Utils::WriteHexCode(code.GetBytes(), code.GetLength(), out);
}
