#include "TPDF/selection/iTPDF_SelectedColorsTable.h"

#include <cstring>
#include <iterator>

#include "TPDF/TPDF_Exception.h"

const uint16_t iTPDF_SelectedColorsTable::kColorLimit = 65535;
const uint16_t iTPDF_SelectedColorsTable::kNoColorIndex = 65535;

namespace {

constexpr int32_t kItemsPerBlock = 1024;

// Special tint bytes; the painted tints use 0 to 200.
constexpr unsigned char kByteSecondState = 252;
constexpr unsigned char kByteMixed = 253;
constexpr unsigned char kByteAbsent = 254;
constexpr unsigned char kByteUnpainted = 255;

} // namespace

iTPDF_SelectedColorsTable::iTPDF_SelectedColorsTable(int32_t separationCount)
    : m_SeparationCount(separationCount),
      m_Store(separationCount + (separationCount + 3) / 4 > 0 ? separationCount + (separationCount + 3) / 4 : 1,
              kItemsPerBlock)
{
}

iTPDF_SelectedColorsTable::iTPDF_SelectedColorsTable(const iTPDF_SelectedColorsTable& other)
    : m_SeparationCount(other.m_SeparationCount), m_Count(other.m_Count), m_Store(other.m_Store)
{
    RebuildIndex();
}

iTPDF_SelectedColorsTable& iTPDF_SelectedColorsTable::operator=(const iTPDF_SelectedColorsTable& other)
{
    if (this != &other) {
        iTPDF_SelectedColorsTable copy(other);
        m_SeparationCount = copy.m_SeparationCount;
        m_Count = copy.m_Count;
        m_Store = copy.m_Store;
        m_Index.swap(copy.m_Index);
    }
    return *this;
}

void iTPDF_SelectedColorsTable::RebuildIndex()
{
    // Item i of the store is the colour of index i.
    m_Index.clear();
    const auto size = static_cast<size_t>(EntrySize());
    for (int32_t i = 0; i < m_Count; ++i) {
        const auto* bytes = static_cast<const char*>(m_Store.GetItem(i));
        m_Index.emplace(std::string(bytes, size), static_cast<uint16_t>(i));
    }
}

std::string iTPDF_SelectedColorsTable::Encode(const TPDF_TintList& colors, bool keepUnpaintedApart,
                                              bool* specialValue) const
{
    if (specialValue)
        *specialValue = false;
    const int32_t n = m_SeparationCount;
    const int32_t size = EntrySize();
    std::string key(static_cast<size_t>(size), '\0');
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(colors.size()); ++i) {
        const TPDF_TintRecord& record = colors[static_cast<size_t>(i)];
        unsigned char byte;
        if (record.m_Kind == TPDF_TintKindAbsent) {
            byte = kByteAbsent;
            if (specialValue)
                *specialValue = true;
        } else if (record.m_Kind == TPDF_TintKindMixed) {
            byte = kByteMixed;
            if (specialValue)
                *specialValue = true;
        } else if (record.m_Flags & 2) {
            byte = kByteSecondState;
        } else if (record.m_Flags & 1) {
            // Tints outside 0 to 1 (NaN as 0) would reach the special bytes
            // or leave the range of the conversion.
            double tint = record.m_Tint;
            tint = tint >= 0.0 ? (tint <= 1.0 ? tint : 1.0) : 0.0;
            byte = static_cast<unsigned char>(static_cast<int32_t>(tint / 0.005 + 0.5));
        } else {
            byte = keepUnpaintedApart ? kByteUnpainted : 0;
        }
        key[static_cast<size_t>(i)] = static_cast<char>(byte);
        const size_t kindByte = static_cast<size_t>(n + i / 4);
        key[kindByte] = static_cast<char>(static_cast<unsigned char>(key[kindByte]) |
                                          ((static_cast<unsigned>(record.m_Kind) & 3u) << (2 * (i % 4))));
    }
    return key;
}

uint16_t iTPDF_SelectedColorsTable::GetColorIndex(const TPDF_TintList& colors, bool keepUnpaintedApart,
                                                  bool* specialValue)
{
    std::string key = Encode(colors, keepUnpaintedApart, specialValue);
    auto found = m_Index.find(key);
    if (found != m_Index.end())
        return found->second;
    if (m_Count >= kColorLimit)
        throw TPDF_Exception(TPDF_ErrTooManyColors,
                             "Cannot select more than " + std::to_string(kColorLimit) + " unique colors",
                             "iTPDF_SelectedColorsTable", __LINE__);
    // The store always has room for the next item; it is kept only when the
    // map insertion succeeded.
    const auto index = static_cast<uint16_t>(m_Count);
    std::memcpy(m_Store.GetItem(index), key.data(), key.size());
    const auto inserted = m_Index.emplace(std::move(key), index).first;
    try {
        m_Store.Push();
    } catch (...) {
        m_Index.erase(inserted);
        throw;
    }
    ++m_Count;
    return index;
}

uint16_t iTPDF_SelectedColorsTable::FindColorIndex(const TPDF_TintList& colors, bool keepUnpaintedApart) const
{
    const std::string key = Encode(colors, keepUnpaintedApart, nullptr);
    const auto found = m_Index.find(key);
    return found == m_Index.end() ? kNoColorIndex : found->second;
}

void iTPDF_SelectedColorsTable::ForgetColorsFrom(int32_t count)
{
    if (count < 0 || count >= m_Count)
        return;
    for (auto it = m_Index.begin(); it != m_Index.end();)
        it = it->second >= count ? m_Index.erase(it) : std::next(it);
    // The store keeps its items; the next new colour is written over them.
    m_Count = count;
}

TPDF_TintList iTPDF_SelectedColorsTable::GetColor(uint16_t index) const
{
    const int32_t n = m_SeparationCount;
    TPDF_TintList colors(static_cast<size_t>(n));
    if (index >= m_Count)
        return colors;
    const auto* bytes = static_cast<const unsigned char*>(m_Store.GetItem(index));
    for (int32_t i = 0; i < n; ++i) {
        TPDF_TintRecord& record = colors[static_cast<size_t>(i)];
        const unsigned char byte = bytes[i];
        const int32_t kindBits = (bytes[n + i / 4] >> (2 * (i % 4))) & 3;
        if (byte <= 251) {
            record = {byte * 0.005, 1, kindBits};
        } else if (byte == kByteSecondState) {
            record = {0.0, 3, kindBits};
        } else if (byte == kByteMixed) {
            record = {0.0, 0, TPDF_TintKindMixed};
        } else if (byte == kByteAbsent) {
            record = {0.0, 0, TPDF_TintKindAbsent};
        } else {
            record = {0.0, 0, kindBits};
        }
    }
    return colors;
}
