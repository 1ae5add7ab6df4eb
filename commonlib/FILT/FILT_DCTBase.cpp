#include "FILT/FILT_DCTBase.h"

#include "FILT/iFILT_DCTErrorManager.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
void HuffmanFromLibrary(const JHUFF_TBL* library, uint8_t* table)
{
    std::memset(table, 0, FILT_DCTBase::kHuffmanTableSize);
    if (!library)
        return;
    std::memcpy(table, library->bits + 1, 16);
    std::memcpy(table + 16, library->huffval, 256);
}

// Natural (row by row) position of each zigzag position of an 8 x 8 block.
constexpr int kZigzagToNatural[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                      12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                      35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                      58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The preset tables of SetQuality: luminance and chrominance quantisation
// tables per level (zigzag order), and the two DC and two AC Huffman tables
// that every level shares (libjpeg's typical tables).
struct Presets
{
    float quant[6][2][64];
    uint8_t dc[2][FILT_DCTBase::kHuffmanTableSize];
    uint8_t ac[2][FILT_DCTBase::kHuffmanTableSize];

    Presets()
    {
        // The typical tables of the JPEG standard, natural order.
        static const int kLuminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                           14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                           18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                           49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
        static const int kChrominance[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                             24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
        // Scale in per cent by level: 0 coarsest, then 1, 2, 3, 5, and 4 finest.
        static const int kScale[6] = {200, 120, 75, 45, 15, 30};
        // The first natural row of the luminance table of levels 0 and 4.
        static const int kRow0[8] = {27, 26, 41, 65, 66, 76, 83, 83};
        static const int kRow4[8] = {2, 2, 3, 4, 5, 6, 8, 11};
        for (int level = 0; level < 6; ++level)
        {
            for (int k = 0; k < 64; ++k)
            {
                const int natural = kZigzagToNatural[k];
                int luminance = (kLuminance[natural] * kScale[level] + 50) / 100;
                if (natural < 8 && level == 0)
                    luminance = kRow0[natural];
                if (natural < 8 && level == 4)
                    luminance = kRow4[natural];
                quant[level][0][k] = static_cast<float>(std::clamp(luminance, 1, 255));
                quant[level][1][k] =
                    static_cast<float>(std::clamp((kChrominance[natural] * kScale[level] + 50) / 100, 1, 255));
            }
        }

        // libjpeg's typical Huffman tables, as its defaults install them.
        jpeg_compress_struct record;
        iFILT_DCTErrorManager errors;
        std::memset(&record, 0, sizeof record);
        errors.Install(reinterpret_cast<j_common_ptr>(&record), 1130010, nullptr);
        jpeg_CreateCompress(&record, JPEG_LIB_VERSION, sizeof record);
        record.in_color_space = JCS_YCbCr;
        record.input_components = 3;
        jpeg_set_defaults(&record);
        for (int slot = 0; slot < 2; ++slot)
        {
            HuffmanFromLibrary(record.dc_huff_tbl_ptrs[slot], dc[slot]);
            HuffmanFromLibrary(record.ac_huff_tbl_ptrs[slot], ac[slot]);
        }
        jpeg_destroy_compress(&record);
    }
};
}  // namespace

namespace
{
const Presets& ThePresets()
{
    static const Presets presets;
    return presets;
}
}  // namespace

FILT_DCTBase::FILT_DCTBase() : m_errorManager(GLIB_NEW iFILT_DCTErrorManager)
{
}

FILT_DCTBase::~FILT_DCTBase()
{
    delete m_errorManager;
}

void FILT_DCTBase::SetHSamples(const int* values)
{
    for (int i = 0; i < std::min(m_colors, kComponents); ++i)
        m_components[i].hSamples = values[i];
}

void FILT_DCTBase::SetVSamples(const int* values)
{
    for (int i = 0; i < std::min(m_colors, kComponents); ++i)
        m_components[i].vSamples = values[i];
}

void FILT_DCTBase::SetQuantTableNumbers(const int* values)
{
    for (int i = 0; i < std::min(m_colors, kComponents); ++i)
        m_components[i].quantTable = values[i];
}

void FILT_DCTBase::SetACTableNumbers(const int* values)
{
    for (int i = 0; i < std::min(m_colors, kComponents); ++i)
        m_components[i].acTable = values[i];
}

void FILT_DCTBase::SetDCTableNumbers(const int* values)
{
    for (int i = 0; i < std::min(m_colors, kComponents); ++i)
        m_components[i].dcTable = values[i];
}

void FILT_DCTBase::SetQuantTable(int slot, const float* table)
{
    if (slot < 0 || slot >= kTables)
        return;
    std::memcpy(m_quantTables[slot], table, sizeof m_quantTables[slot]);
    m_quantTableSet[slot] = 1;
    m_quantTablesGiven = 1;
}

void FILT_DCTBase::SetACHuffmanTable(int slot, const uint8_t* table)
{
    if (slot < 0 || slot >= kTables)
        return;
    std::memcpy(m_acTables[slot], table, kHuffmanTableSize);
    m_acTableSet[slot] = 1;
    m_huffmanTablesGiven = 1;
}

void FILT_DCTBase::SetDCHuffmanTable(int slot, const uint8_t* table)
{
    if (slot < 0 || slot >= kTables)
        return;
    std::memcpy(m_dcTables[slot], table, kHuffmanTableSize);
    m_dcTableSet[slot] = 1;
    m_huffmanTablesGiven = 1;
}

void FILT_DCTBase::SetResolution(int32_t x, int32_t y)
{
    m_xResolution = x;
    m_yResolution = y;
    m_resolutionPresent = 1;
}

bool FILT_DCTBase::GetResolution(int32_t* x, int32_t* y) const
{
    if (!m_resolutionPresent)
        return false;
    if (x)
        *x = m_xResolution;
    if (y)
        *y = m_yResolution;
    return true;
}

void FILT_DCTBase::SetQuality(int level)
{
    if (level < 0 || level > 5)
    {
        GLIB_LogMessage(GLIB_LOG_ERROR, "Invalid Quality specified in FILT_DCTBase::SetQuality()", __FILE__, __LINE__);
        return;
    }
    const Presets& presets = ThePresets();
    const int saved = m_colors;
    m_colors = kComponents;  // the presets cover all four components
    if (level == 4)
    {
        const int tables[] = {0, 1, 1, 0};
        const int ones[] = {1, 1, 1, 1};
        const int zeros[] = {0, 0, 0, 0};
        SetQuantTable(0, presets.quant[level][0]);
        SetQuantTableNumbers(tables);
        SetHSamples(ones);
        SetVSamples(ones);
        SetDCHuffmanTable(0, presets.dc[0]);
        SetACHuffmanTable(0, presets.ac[0]);
        SetDCTableNumbers(zeros);
        SetACTableNumbers(zeros);
        m_colorTransform = 0;
    }
    else
    {
        const int tables[] = {0, 1, 1, 0};
        const int samples[] = {2, 1, 1, 2};
        SetQuantTable(0, presets.quant[level][0]);
        SetQuantTable(1, presets.quant[level][1]);
        SetQuantTableNumbers(tables);
        SetHSamples(samples);
        SetVSamples(samples);
        SetDCHuffmanTable(0, presets.dc[0]);
        SetDCHuffmanTable(1, presets.dc[1]);
        SetACHuffmanTable(0, presets.ac[0]);
        SetACHuffmanTable(1, presets.ac[1]);
        SetDCTableNumbers(tables);
        SetACTableNumbers(tables);
        m_colorTransform = 1;
    }
    m_colors = saved;
    m_qFactor = 1.0f;
}

void FILT_DCTBase::InstallErrorHooks(void* commonRecord, int errorCode)
{
    m_errorManager->Install(static_cast<j_common_ptr>(commonRecord), errorCode, this);
}

void FILT_DCTBase::QuantTableToLibrary(void* compressRecord, int slot) const
{
    unsigned int natural[64];
    for (int k = 0; k < 64; ++k)
    {
        const float value = m_qFactor * m_quantTables[slot][k] + 0.5f;
        // Clamped before the conversion; libjpeg limits to 1..255 in turn.
        natural[kZigzagToNatural[k]] = static_cast<unsigned int>(std::clamp(value, 0.0f, 32767.0f));
    }
    jpeg_add_quant_table(static_cast<j_compress_ptr>(compressRecord), slot, natural, 100, TRUE);
}

void FILT_DCTBase::QuantTableFromLibrary(const void* libraryTable, int slot)
{
    const auto* table = static_cast<const JQUANT_TBL*>(libraryTable);
    for (int k = 0; k < 64; ++k)
        m_quantTables[slot][k] =
            table && m_qFactor != 0.0f ? static_cast<float>(table->quantval[kZigzagToNatural[k]]) / m_qFactor : 0.0f;
}

void FILT_DCTBase::HuffmanTableToLibrary(void* compressRecord, void** libraryTable, const uint8_t* table) const
{
    auto** slot = reinterpret_cast<JHUFF_TBL**>(libraryTable);
    if (!*slot)
        *slot = jpeg_alloc_huff_table(static_cast<j_common_ptr>(compressRecord));
    (*slot)->bits[0] = 0;
    std::memcpy((*slot)->bits + 1, table, 16);
    std::memcpy((*slot)->huffval, table + 16, 256);
    (*slot)->sent_table = FALSE;
}

void FILT_DCTBase::HuffmanTableFromLibrary(const void* libraryTable, uint8_t* table)
{
    HuffmanFromLibrary(static_cast<const JHUFF_TBL*>(libraryTable), table);
}
