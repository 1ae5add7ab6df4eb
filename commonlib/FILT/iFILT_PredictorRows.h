#pragma once
// Row coding of the TIFF and PNG predictors, shared by FILT_PredictDecode and
// FILT_PredictEncode. Arithmetic is modulo 256 (modulo 2^bits for TIFF).
#include <cstddef>
#include <cstdint>
#include <string>

namespace iFILT_PredictorRows {

// Row geometry of a predictor's parameters; false when they give no usable
// row (parameters come from stream dictionaries). `error` then holds the text.
struct Geometry {
    size_t bytesPerPixel = 0;
    size_t rowLength = 0;
};
bool ComputeGeometry(int columns, int colors, int bitsPerComponent, Geometry& geometry, std::string& error);

// Bit widths that the TIFF predictor works on; others end in the fatal report.
void CheckTiffBits(int bitsPerComponent, const char* file, int line);

// PNG row types 0 None, 1 Sub, 2 Up, 3 Average, 4 Paeth over n bytes;
// `prev` is the previous raw row.
void DecodePng(int type, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n, size_t bpp);
void EncodePng(int type, const uint8_t* in, const uint8_t* prev, uint8_t* out, size_t n, size_t bpp);

// TIFF predictor 2 over the first n bytes of a row of `samples` samples.
void DecodeTiff(const uint8_t* in, uint8_t* out, size_t n, int bits, int colors, size_t samples);
void EncodeTiff(const uint8_t* in, uint8_t* out, size_t n, int bits, int colors, size_t samples);

// Sum of the bytes' magnitudes as signed values, stopping as soon as it
// exceeds `limit`.
uint64_t Score(const uint8_t* row, size_t n, uint64_t limit);

} // namespace iFILT_PredictorRows
