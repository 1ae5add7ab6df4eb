#pragma once
// CPDF_MeshEncoding: the encoding of a bit-packed mesh stream (shading types
// 4 to 7): the widths of flags, coordinates and colour values, the lattice
// row length, and the decode ranges (range 0 for x, 1 for y, then one per
// colour value). Copies share one body until one of them changes it.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/CPDF_DecodeArray.h"
#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Point.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

struct iCPDF_MeshEncodingCore {
    int32_t bitsPerFlag = 8;
    int32_t bitsPerCoordinate = 8;
    int32_t bitsPerComponent = 8;
    uint32_t verticesPerRow = 0;
    std::vector<double> minimum{0.0, 0.0, 0.0};
    std::vector<double> maximum{1.0, 1.0, 1.0};
};

class CPDF_MeshEncoding : public TMPL_RefCountPrivateBase<iCPDF_MeshEncodingCore> {
public:
    // 8 bits each, three ranges [0 1], no row length.
    CPDF_MeshEncoding();
    CPDF_MeshEncoding(int32_t bitsPerFlag, int32_t bitsPerCoordinate, int32_t bitsPerComponent,
                      const CPDF_DecodeArray& ranges, uint32_t verticesPerRow);
    // From a stream dictionary that passed IsValid; nothing is checked here
    // beyond what reading the Decode array checks (1128006).
    explicit CPDF_MeshEncoding(const GLOB_Object& dict);

    int32_t GetBitsPerFlag() const { return GetCore().bitsPerFlag; }
    int32_t GetBitsPerCoordinate() const { return GetCore().bitsPerCoordinate; }
    int32_t GetBitsPerComponent() const { return GetCore().bitsPerComponent; }
    uint32_t GetVerticesPerRow() const { return GetCore().verticesPerRow; }
    // Colour values per vertex: the number of ranges minus 2.
    int32_t GetNumValues() const;
    CPDF_DecodeArray GetDecodeValues() const;
    void SetDecodeValues(const CPDF_DecodeArray& ranges);

    // Raw values to user values. A point needs ranges for x and y; an
    // encoding with fewer than two ranges throws 1128006.
    GRPH_Point DecodePoint(uint32_t rawX, uint32_t rawY) const;
    double DecodeValue(int32_t index, uint32_t raw) const;
    // User values to raw values, clamped into the range and rounded half up.
    void EncodePoint(const GRPH_Point& point, uint32_t* rawX, uint32_t* rawY) const;
    uint32_t EncodeValue(int32_t index, double value) const;

    // 2^n - 1 for n = 0 to 32.
    static uint32_t MaxValue(int32_t bits);
    static bool IsValid(const GLOB_Object& dict, std::string* messages);

private:
    double Decode(size_t range, uint32_t raw, int32_t bits) const;
    uint32_t Encode(size_t range, double value, int32_t bits) const;
};
