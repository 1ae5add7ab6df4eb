#pragma once
// Shared helpers of the document model: content-operator and text render
// mode tests, rectangles and matrices as arrays of numbers, a checked reading
// of number arrays, a linear remapping of value ranges, the 16-bit coordinate
// limit, and the tests for the maker's private data on forms and marks.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_FormXObject;
class CPDF_Mark;
class CPDF_MarkList;
class GLOB_Doc;

// Painting operators (codes of the content-operator table).
bool CPDF_IsFillOperator(int32_t code);
bool CPDF_IsStrokeOperator(int32_t code);
// The fill-only twin keeps the fill rule, the stroke-only twin the closing.
int32_t CPDF_FillOnlyOperator(int32_t code);
int32_t CPDF_StrokeOnlyOperator(int32_t code);

// Text render modes 0 to 7.
bool CPDF_RenderModeFills(int32_t mode);
bool CPDF_RenderModeStrokes(int32_t mode);
bool CPDF_RenderModeClips(int32_t mode);
int32_t CPDF_RenderModeWithoutFill(int32_t mode);
int32_t CPDF_RenderModeWithoutStroke(int32_t mode);
int32_t CPDF_RenderModeWithoutClip(int32_t mode);

// Each coordinate goes to 32767 or -32768 in the direction's sense, or stays
// where the direction's component is 0.
GRPH_Point CPDF_ExtendToInteger16Limit(const GRPH_Point& point, const GRPH_Point& direction);

GLOB_Object CPDF_NewRectArray(const GLOB_Doc& doc, const GRPH_Rect& rect);
GRPH_Rect CPDF_ArrayToRect(const GLOB_Object& array);
bool CPDF_IsRectArray(const GLOB_Object& object);
GLOB_Object CPDF_NewMatrixArray(const GLOB_Doc& doc, const GRPH_Matrix& matrix);
GRPH_Matrix CPDF_ArrayToMatrix(const GLOB_Object& array);

// True for an array of numbers of the expected length (any length when it is
// negative); otherwise the reasons go to the messages, one per line.
bool CPDF_CheckNumberArray(const GLOB_Object& object, int32_t expectedLength, std::string* messages);

// Maps count values, stride doubles apart, from the range a..b onto c..d.
void CPDF_RemapRange(double* values, double a, double b, double c, double d, int32_t count, int32_t stride);

bool CPDF_HasRasterImageInfo(const CPDF_FormXObject& form);
bool CPDF_HasCepsData(const CPDF_FormXObject& form);
bool CPDF_IsBypassProxy(const CPDF_FormXObject& form);
bool CPDF_IsOPIBypassProxy(const CPDF_FormXObject& form);
bool CPDF_IsPageletContainer(const CPDF_MarkList& marks);
bool CPDF_HasValidCepsData(const CPDF_Mark& mark);
