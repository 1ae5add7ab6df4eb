// Common base of the JPEG (DCT) decoder and encoder: the parameters of the
// DCT filter dictionary, the conversions between them and libjpeg's tables,
// and libjpeg's error handling.
#pragma once

#include "FILT/FILT_Filter.h"

#include <cstdint>

struct iFILT_DCTErrorManager;

class FILT_DCTBase : public FILT_Filter
{
public:
    static constexpr int kComponents = 4;
    static constexpr int kTables = 4;
    static constexpr int kQuantTableSize = 64;     // zigzag order
    static constexpr int kHuffmanTableSize = 272;  // 16 code-length counts, 256 values
    // Output space the decoder and encoder ask of a writer.
    static constexpr uint32_t kSizeHint = 1024;

    FILT_DCTBase();
    ~FILT_DCTBase() override;

    void SetColors(int colors) { m_colors = colors; }
    void SetColumns(int columns) { m_columns = columns; }
    void SetRows(int rows) { m_rows = rows; }
    void SetColorTransform(int transform) { m_colorTransform = transform; }
    void SetQFactor(float qFactor) { m_qFactor = qFactor; }

    // Each takes colors-many values for components 0 .. colors - 1; nothing
    // happens while colors is not positive.
    void SetHSamples(const int* values);
    void SetVSamples(const int* values);
    void SetQuantTableNumbers(const int* values);
    void SetACTableNumbers(const int* values);
    void SetDCTableNumbers(const int* values);

    // Tables go into slots 0 to 3; other slots are ignored.
    void SetQuantTable(int slot, const float* table);
    void SetACHuffmanTable(int slot, const uint8_t* table);
    void SetDCHuffmanTable(int slot, const uint8_t* table);

    void SetResolution(int32_t x, int32_t y);
    // False when no resolution is present; else fills the non-null pointers.
    bool GetResolution(int32_t* x, int32_t* y) const;

    // One of six preset parameter sets: 0 coarsest, quality rising through
    // 1, 2, 3 and 5 to 4, the finest. Other levels are logged and ignored.
    void SetQuality(int level);

    int GetColors() const { return m_colors; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetColorTransform() const { return m_colorTransform; }
    float GetQFactor() const { return m_qFactor; }
    int GetHSample(int component) const { return m_components[component].hSamples; }
    int GetVSample(int component) const { return m_components[component].vSamples; }
    int GetQuantTableNumber(int component) const { return m_components[component].quantTable; }
    int GetACTableNumber(int component) const { return m_components[component].acTable; }
    int GetDCTableNumber(int component) const { return m_components[component].dcTable; }
    const float* GetQuantTable(int slot) const { return m_quantTables[slot]; }
    const uint8_t* GetACHuffmanTable(int slot) const { return m_acTables[slot]; }
    const uint8_t* GetDCHuffmanTable(int slot) const { return m_dcTables[slot]; }

    uint32_t GetSizeHint() const override { return 0; }

protected:
    struct Component
    {
        int hSamples = 1;
        int vSamples = 1;
        int quantTable = -1;
        int acTable = -1;
        int dcTable = -1;
    };

    // Installs the error hooks on a libjpeg record (a j_common_ptr) and
    // names the error code its failures carry.
    void InstallErrorHooks(void* commonRecord, int errorCode);

    // Between these parameters and a libjpeg record (`j_compress_ptr` or
    // `j_decompress_ptr`), in the ways the encoder and the decoder need.
    void QuantTableToLibrary(void* compressRecord, int slot) const;
    void QuantTableFromLibrary(const void* libraryTable, int slot);
    void HuffmanTableToLibrary(void* compressRecord, void** libraryTable, const uint8_t* table) const;
    static void HuffmanTableFromLibrary(const void* libraryTable, uint8_t* table);

    int m_colors = -1;
    int m_columns = -1;
    int m_rows = -1;
    float m_qFactor = 1.0f;
    uint8_t m_resolutionPresent = 0;
    int32_t m_xResolution = 0;
    int32_t m_yResolution = 0;
    Component m_components[kComponents];
    float m_quantTables[kTables][kQuantTableSize] = {};
    uint8_t m_acTables[kTables][kHuffmanTableSize] = {};
    uint8_t m_dcTables[kTables][kHuffmanTableSize] = {};
    int m_colorTransform = -1;
    uint8_t m_huffmanTablesGiven = 0;
    uint8_t m_quantTablesGiven = 0;
    uint8_t m_acTableSet[kTables] = {};
    uint8_t m_dcTableSet[kTables] = {};
    uint8_t m_quantTableSet[kTables] = {};
    iFILT_DCTErrorManager* m_errorManager = nullptr;
};

// Key and size of the APP1 marker that carries the resolution.
inline constexpr const char* FILT_kDCTResolutionKey = "VaxoLumbra:resolution";
inline constexpr int FILT_kDCTResolutionMarkerSize = 32;
