#include "FONT/iFONT_CffCharset.h"

namespace {

// A bounds-checked reader over the program bytes.
struct Reader {
    const std::uint8_t* data;
    std::size_t length;

    bool Has(std::size_t at, std::size_t n) const { return at <= length && n <= length - at; }
    std::uint32_t Read(std::size_t at, int size) const
    {
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i)
            v = (v << 8) | data[at + i];
        return v;
    }
};

// An INDEX: count, offset size, offsets; the element bytes follow.
struct Index {
    std::uint32_t count = 0;
    std::size_t dataStart = 0;  // position of the byte before the first element (offsets are 1-based)
    std::vector<std::uint32_t> offsets;
    std::size_t end = 0;        // position after the INDEX
};

bool ReadIndex(const Reader& r, std::size_t at, Index& index)
{
    if (!r.Has(at, 2))
        return false;
    index.count = r.Read(at, 2);
    if (index.count == 0) {
        index.end = at + 2;
        return true;
    }
    if (!r.Has(at + 2, 1))
        return false;
    const int offSize = r.data[at + 2];
    if (offSize < 1 || offSize > 4)
        return false;
    const std::size_t offsetsAt = at + 3;
    const std::size_t offsetBytes = static_cast<std::size_t>(index.count + 1) * offSize;
    if (!r.Has(offsetsAt, offsetBytes))
        return false;
    index.offsets.resize(index.count + 1);
    for (std::uint32_t i = 0; i <= index.count; ++i) {
        index.offsets[i] = r.Read(offsetsAt + static_cast<std::size_t>(i) * offSize, offSize);
        if (index.offsets[i] < 1 || (i > 0 && index.offsets[i] < index.offsets[i - 1]))
            return false;
    }
    index.dataStart = offsetsAt + offsetBytes - 1;
    if (!r.Has(index.dataStart, index.offsets[index.count]))
        return false;
    index.end = index.dataStart + index.offsets[index.count];
    return true;
}

// The operands and operators of the Top DICT that matter here.
struct TopDict {
    std::int64_t charset = 0;
    std::int64_t charStrings = -1;
    bool ros = false;
};

bool ReadTopDict(const std::uint8_t* p, std::size_t n, TopDict& dict)
{
    std::vector<std::int64_t> operands;
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t b0 = p[i];
        if (b0 <= 21) {
            int op = b0;
            ++i;
            if (b0 == 12) {
                if (i >= n)
                    return false;
                op = 1200 + p[i++];
            }
            if (op == 15 && !operands.empty())
                dict.charset = operands.back();
            else if (op == 17 && !operands.empty())
                dict.charStrings = operands.back();
            else if (op == 1230)
                dict.ros = true;
            operands.clear();
        } else if (b0 == 28) {
            if (i + 3 > n)
                return false;
            operands.push_back(static_cast<std::int16_t>((p[i + 1] << 8) | p[i + 2]));
            i += 3;
        } else if (b0 == 29) {
            if (i + 5 > n)
                return false;
            const std::uint32_t v = (std::uint32_t(p[i + 1]) << 24) | (std::uint32_t(p[i + 2]) << 16) |
                                    (std::uint32_t(p[i + 3]) << 8) | p[i + 4];
            operands.push_back(static_cast<std::int32_t>(v));
            i += 5;
        } else if (b0 == 30) {
            // A real number: nibbles up to an end nibble 0xF; its value does not matter here.
            ++i;
            bool done = false;
            while (i < n && !done) {
                const std::uint8_t b = p[i++];
                done = (b & 0x0F) == 0x0F || (b >> 4) == 0x0F;
            }
            operands.push_back(0);
        } else if (b0 >= 32 && b0 <= 246) {
            operands.push_back(b0 - 139);
            ++i;
        } else if (b0 >= 247 && b0 <= 254) {
            if (i + 2 > n)
                return false;
            const int w = b0 <= 250 ? (b0 - 247) * 256 + p[i + 1] + 108 : -(b0 - 251) * 256 - p[i + 1] - 108;
            operands.push_back(w);
            i += 2;
        } else {
            return false;  // reserved byte
        }
        if (operands.size() > 48)
            return false;
    }
    return true;
}

}  // namespace

bool iFONT_CffCharset::Parse(const std::uint8_t* data, std::size_t length)
{
    m_CidKeyed = false;
    m_GlyphCount = 0;
    m_Strings.clear();
    m_Charset.clear();
    const Reader r{data, length};
    if (!r.Has(0, 4) || data[0] != 1)
        return false;
    Index names, tops, strings, charStrings;
    if (!ReadIndex(r, data[2], names) || !ReadIndex(r, names.end, tops) || tops.count == 0 ||
        !ReadIndex(r, tops.end, strings))
        return false;
    TopDict top;
    const std::size_t topAt = tops.dataStart + tops.offsets[0];
    if (!ReadTopDict(data + topAt, tops.offsets[1] - tops.offsets[0], top))
        return false;
    m_CidKeyed = top.ros;
    for (std::uint32_t i = 0; i < strings.count; ++i) {
        const std::size_t at = strings.dataStart + strings.offsets[i];
        m_Strings.emplace_back(reinterpret_cast<const char*>(data + at), strings.offsets[i + 1] - strings.offsets[i]);
    }
    if (top.charStrings <= 0 || static_cast<std::uint64_t>(top.charStrings) >= length ||
        !ReadIndex(r, static_cast<std::size_t>(top.charStrings), charStrings))
        return false;
    m_GlyphCount = charStrings.count;
    if (m_GlyphCount == 0)
        return true;

    m_Charset.assign(1, 0);
    if (top.charset == 0 && !m_CidKeyed) {
        // ISOAdobe: glyph i has string id i (the charset covers ids 1 to 228).
        for (std::uint32_t g = 1; g < m_GlyphCount; ++g)
            m_Charset.push_back(static_cast<std::uint16_t>(g <= 228 ? g : 0));
        return true;
    }
    if (top.charset <= 2) {
        if (m_CidKeyed)
            return false;
        m_Charset.clear();  // predefined expert charsets
        return true;
    }
    if (static_cast<std::uint64_t>(top.charset) >= length)
        return false;
    std::size_t at = static_cast<std::size_t>(top.charset);
    const int format = data[at++];
    if (format == 0) {
        for (std::uint32_t g = 1; g < m_GlyphCount; ++g, at += 2) {
            if (!r.Has(at, 2))
                return false;
            m_Charset.push_back(static_cast<std::uint16_t>(r.Read(at, 2)));
        }
        return true;
    }
    if (format != 1 && format != 2)
        return false;
    const int leftSize = format == 1 ? 1 : 2;
    while (m_Charset.size() < m_GlyphCount) {
        if (!r.Has(at, 2 + leftSize))
            return false;
        const std::uint32_t first = r.Read(at, 2);
        const std::uint32_t left = r.Read(at + 2, leftSize);
        at += 2 + leftSize;
        for (std::uint32_t k = 0; k <= left && m_Charset.size() < m_GlyphCount; ++k)
            m_Charset.push_back(static_cast<std::uint16_t>((first + k) & 0xFFFF));
    }
    return true;
}
