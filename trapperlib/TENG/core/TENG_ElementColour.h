#pragma once
// Colours of page elements as the engine keeps them: one float tint and one
// painted byte per separation, in the order of the engine's separation
// names, and the way back from the engine's sub-paths to a GRPH_Path.
//
// Colour lists are TPDF_TintList records {tint, flags (bit 0 painted, bit 1
// a second state), source kind}; the colour utilities' painted colorants
// convert to them without loss.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_PaintedColorant.h"
#include "TPDF/TPDF_TintRecord.h"

class CPDF_GraphicsState;
class GRPH_Path;
class TENG_PathGeometry;

// Painted colorants as colour-list records: painted bit into bit 0, the tag
// as the source kind.
TPDF_TintList TENG_TintsToColourList(const std::vector<CPDF_PaintedColorant>& tints);

// Entry i of the list (an entry past its end is an unpainted 0) into
// tints[i] and painted[i] for i < n; anyUnpainted tells whether some
// painted[i] is 0. kinds and secondFlags, when given, receive the source
// kinds and bit 1 of the flags.
void TENG_UnpackColourList(const TPDF_TintList& list, int32_t n, float* tints, uint8_t* painted, bool& anyUnpainted,
                           int32_t* kinds = nullptr, int32_t* secondFlags = nullptr);

// The fill (stroke when stroke is set) colour of the state as separation
// tints, with the paint's overprint flag and mode and the state's transfer.
// A colour space that would need colour matching throws TENG_Exception
// 1227002 ("<family> color spaces are not supported - file requires color
// matching") after an ERROR line; any other colour the separations cannot
// take throws 1227001 with the colour layer's text.
void TENG_ConvertElementColour(bool stroke, const CPDF_GraphicsState& state,
                               const std::vector<std::string>& separationNames, int32_t n, float* tints,
                               uint8_t* painted, bool& anyUnpainted);

// Appends sub-path `subPath` of the geometry (a path set or the engine
// context) to the path: a move to its start, its lines and curves, and a
// close unless the sub-path is marked open.
void TENG_AppendSubPath(const TENG_PathGeometry& g, int32_t subPath, GRPH_Path& out);
