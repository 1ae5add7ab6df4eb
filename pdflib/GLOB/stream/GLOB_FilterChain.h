#pragma once
// Filter chains: a stream's /Filter and /DecodeParms turned into one filter
// that decodes its bytes or, for streams being written, encodes them.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

class FILT_Filter;

enum GLOB_FilterDirection : int32_t {
    GLOB_FilterEncode = 0,
    GLOB_FilterDecode = 1
};

// Error codes of malformed specifications.
inline constexpr int GLOB_ErrUnknownFilter = 1151006;
inline constexpr int GLOB_ErrFilterSpecification = 1151009;
inline constexpr int GLOB_ErrFilterParameters = 1151010;

// The chain for a specification (the caller owns it), or null when the filter
// object is empty or Null. Decoding runs the filters in the order named,
// encoding in reverse. The given objects are never changed.
FILT_Filter* GLOB_MakeFilterChain(const GLOB_Object& filter, const GLOB_Object& parameters,
                                  int32_t direction);
// Makes the filter of one name and joins it after the chain so far.
FILT_Filter* GLOB_AppendFilter(FILT_Filter* chain, const std::string& name, const GLOB_Object& parameters,
                               int32_t direction);

// Whether a specification can be decoded (judged by the PDF rules, so some
// names pass that the chain builder refuses).
bool GLOB_CanDecodeFilters(const GLOB_Object& filter, const GLOB_Object& parameters);
bool GLOB_CanDecodeFilter(const std::string& name, const GLOB_Object& parameters);

// Per-filter makers: each joins its filter after the chain and returns the result.
FILT_Filter* GLOB_MakeCCITTFaxDecode(const GLOB_Object& parameters, FILT_Filter* chain);
FILT_Filter* GLOB_MakeCCITTFaxEncode(const GLOB_Object& parameters, FILT_Filter* chain);
FILT_Filter* GLOB_MakeDCTDecode(const GLOB_Object& parameters, FILT_Filter* chain);
FILT_Filter* GLOB_MakeDCTEncode(const GLOB_Object& parameters, FILT_Filter* chain);
FILT_Filter* GLOB_MakeFlateDecode(const GLOB_Object& parameters, FILT_Filter* chain);
FILT_Filter* GLOB_MakeFlateEncode(const GLOB_Object& parameters, FILT_Filter* chain);

// Largest number of colour components of the DCT encoder.
inline constexpr int GLOB_DCTMaxComponents = 4;
// Size of a stored Huffman table: 16 code counts, then the symbol values.
inline constexpr int GLOB_HuffTableSize = 272;

// DCT encoder parameters. HSamples/VSamples: count values from 1 to 4 (all 1
// when the key is absent).
void GLOB_ReadSamplingFactors(const GLOB_Object& parameters, const std::string& key, int32_t count,
                              int* values);
// Distinct tables of 64 values (at most colors of them) and each
// component's table number.
void GLOB_ReadQuantTables(const GLOB_Object& quantTables, int32_t colors, float (*tables)[64], int* numbers,
                          int32_t& tableCount);
// The DC (first 0) or AC (first 1) tables of the interleaved HuffTables array.
void GLOB_ReadHuffTables(const GLOB_Object& huffTables, int32_t colors, int32_t first,
                         uint8_t (*tables)[GLOB_HuffTableSize], int* numbers, int32_t& tableCount);
