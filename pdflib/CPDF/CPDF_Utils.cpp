#include "CPDF/CPDF_Utils.h"

#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"

namespace {

using namespace CPDF_ContentOperatorCodes;

// Render-mode bits: which of fill, stroke and clip a mode does.
constexpr int kFill = 1, kStroke = 2, kClip = 4;
constexpr int kModeBits[8] = {kFill, kStroke, kFill | kStroke, 0,
                              kFill | kClip, kStroke | kClip, kFill | kStroke | kClip, kClip};

int ModeBits(int32_t mode)
{
    return mode >= 0 && mode < 8 ? kModeBits[mode] : -1;
}

int32_t ModeOf(int bits)
{
    for (int32_t mode = 0; mode < 8; ++mode)
        if (kModeBits[mode] == bits)
            return mode;
    return 3;  // neither fill nor stroke nor clip
}

int32_t ModeWithout(int32_t mode, int bit)
{
    const int bits = ModeBits(mode);
    if (bits < 0)
        return mode;
    return ModeOf(bits & ~bit);
}

double NumberOf(const GLOB_Object& element)
{
    GLOB_Impl* impl = element.GetImpl();
    if (element.GetType() == GLOB_TypeInteger)
        return impl->IntegerValue(element);
    return impl->RealValue(element);
}

GLOB_Object NewRealArray(const GLOB_Doc& doc, const double* values, int32_t count)
{
    GLOB_Object array = doc.NewArray(count, false);
    for (int32_t i = 0; i < count; ++i)
        array.GetImpl()->ArrayPut(array, i, doc.NewReal(values[i], false));
    return array;
}

void ReadNumbers(const GLOB_Object& array, double* values, int32_t count)
{
    GLOB_Impl* impl = array.GetImpl();
    for (int32_t i = 0; i < count; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, array, i);
        values[i] = NumberOf(element);
    }
}

bool IsDict(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeDict;
}

// The form's "PieceInfo" dictionary, when the object is a form that has one.
bool GetPieceInfo(const CPDF_FormXObject& form, GLOB_Object& out)
{
    if (!CPDF_FormXObject::IsFormXObject(form.GetObject()) || !form.HasPieceInfo())
        return false;
    out = form.GetPieceInfo();
    return IsDict(out);
}

}  // namespace

bool CPDF_IsFillOperator(int32_t code)
{
    switch (code) {
    case kOp_b: case kOp_B: case kOp_bStar: case kOp_BStar: case kOp_f: case kOp_F: case kOp_fStar:
        return true;
    default:
        return false;
    }
}

bool CPDF_IsStrokeOperator(int32_t code)
{
    switch (code) {
    case kOp_b: case kOp_B: case kOp_bStar: case kOp_BStar: case kOp_s: case kOp_S:
        return true;
    default:
        return false;
    }
}

int32_t CPDF_FillOnlyOperator(int32_t code)
{
    switch (code) {
    case kOp_b: case kOp_B:
        return kOp_f;
    case kOp_bStar: case kOp_BStar:
        return kOp_fStar;
    default:
        return code;
    }
}

int32_t CPDF_StrokeOnlyOperator(int32_t code)
{
    switch (code) {
    case kOp_b: case kOp_bStar:
        return kOp_s;
    case kOp_B: case kOp_BStar:
        return kOp_S;
    default:
        return code;
    }
}

bool CPDF_RenderModeFills(int32_t mode) { return ModeBits(mode) > 0 && (ModeBits(mode) & kFill); }
bool CPDF_RenderModeStrokes(int32_t mode) { return ModeBits(mode) > 0 && (ModeBits(mode) & kStroke); }
bool CPDF_RenderModeClips(int32_t mode) { return ModeBits(mode) > 0 && (ModeBits(mode) & kClip); }
int32_t CPDF_RenderModeWithoutFill(int32_t mode) { return ModeWithout(mode, kFill); }
int32_t CPDF_RenderModeWithoutStroke(int32_t mode) { return ModeWithout(mode, kStroke); }
int32_t CPDF_RenderModeWithoutClip(int32_t mode) { return ModeWithout(mode, kClip); }

GRPH_Point CPDF_ExtendToInteger16Limit(const GRPH_Point& point, const GRPH_Point& direction)
{
    auto extend = [](double coordinate, double towards) {
        if (towards > 0)
            return 32767.0;
        if (towards < 0)
            return -32768.0;
        return coordinate;
    };
    return GRPH_Point(extend(point.x, direction.x), extend(point.y, direction.y));
}

GLOB_Object CPDF_NewRectArray(const GLOB_Doc& doc, const GRPH_Rect& rect)
{
    const double values[4] = {rect.x0, rect.y0, rect.x1, rect.y1};
    return NewRealArray(doc, values, 4);
}

GRPH_Rect CPDF_ArrayToRect(const GLOB_Object& array)
{
    double v[4];
    ReadNumbers(array, v, 4);
    return GRPH_Rect(v[0], v[1], v[2], v[3]);
}

bool CPDF_IsRectArray(const GLOB_Object& object)
{
    if (object.IsEmpty() || object.GetType() != GLOB_TypeArray)
        return false;
    GLOB_Impl* impl = object.GetImpl();
    if (impl->ArrayLength(object) != 4)
        return false;
    for (int32_t i = 0; i < 4; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        const GLOB_ObjectType kind = element.GetType();
        if (kind != GLOB_TypeInteger && kind != GLOB_TypeReal)
            return false;
    }
    return true;
}

GLOB_Object CPDF_NewMatrixArray(const GLOB_Doc& doc, const GRPH_Matrix& matrix)
{
    const double values[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
    return NewRealArray(doc, values, 6);
}

GRPH_Matrix CPDF_ArrayToMatrix(const GLOB_Object& array)
{
    double v[6];
    ReadNumbers(array, v, 6);
    return GRPH_Matrix(v[0], v[1], v[2], v[3], v[4], v[5]);
}

bool CPDF_CheckNumberArray(const GLOB_Object& object, int32_t expectedLength, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        report.AddMessage("Expected type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    const int32_t length = impl->ArrayLength(object);
    if (expectedLength >= 0 && length != expectedLength) {
        report.AddMessage("Expected Array of length ") << expectedLength << ", found " << length;
        return false;
    }
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        const GLOB_ObjectType elementKind = element.GetType();
        if (elementKind != GLOB_TypeInteger && elementKind != GLOB_TypeReal)
            report.AddMessage("Expected array entry ") << i << " to be a number, found "
                                                       << GLOB_GetTypeName(elementKind);
    }
    return report.IsEmpty();
}

void CPDF_RemapRange(double* values, double a, double b, double c, double d, int32_t count, int32_t stride)
{
    if (static_cast<int64_t>(count) * stride <= 0)
        return;
    // An empty source range has no slope: every value goes to the start of
    // the target range instead of becoming infinite or NaN.
    const double factor = (b == a) ? 0.0 : (d - c) / (b - a);
    double* value = values;
    for (int32_t i = 0; i < count; ++i, value += stride)
        *value = c + factor * (*value - a);
}

bool CPDF_HasRasterImageInfo(const CPDF_FormXObject& form)
{
    GLOB_Object pieceInfo;
    if (!GetPieceInfo(form, pieceInfo))
        return false;
    GLOB_Object raster;
    if (!pieceInfo.GetImpl()->DictGetIfKnown(pieceInfo, CPDF_PdfKeyVAXO_RasterImage, raster) || !IsDict(raster))
        return false;
    const GLOB_Object privateData = raster.Get(CPDF_PdfKeyPrivate);
    if (!IsDict(privateData))
        return false;
    const GLOB_Object attributes = privateData.Get(CPDF_PdfKeyAttributes);
    if (!IsDict(attributes))
        return false;
    const GLOB_Object bits = attributes.Get(CPDF_PdfKeyBitsPerSample);
    if (bits.IsEmpty() || bits.GetImpl()->IntegerValue(bits) != 1)
        return false;
    const GLOB_Object screened = attributes.Get(CPDF_PdfKeyIsAMScreened);
    if (screened.IsEmpty() || screened.GetType() == GLOB_TypeNull)
        return true;
    return screened.GetImpl()->BooleanValue(screened);
}

bool CPDF_HasCepsData(const CPDF_FormXObject& form)
{
    GLOB_Object pieceInfo;
    if (!GetPieceInfo(form, pieceInfo))
        return false;
    GLOB_Object ceps;
    return pieceInfo.GetImpl()->DictGetIfKnown(pieceInfo, CPDF_PdfKeyVAXO_CepsData, ceps) &&
           ceps.GetType() == GLOB_TypeBoolean && ceps.GetImpl()->BooleanValue(ceps);
}

bool CPDF_IsBypassProxy(const CPDF_FormXObject& form)
{
    const GLOB_Object& stream = form.GetObject();
    if (!CPDF_FormXObject::IsFormXObject(stream))
        return false;
    GLOB_Impl* impl = stream.GetImpl();
    return impl->DictKnown(stream, CPDF_PdfKeyOstravelBypassProxyVersion) &&
           impl->DictKnown(stream, CPDF_PdfKeyOstravelBypassProxyName);
}

bool CPDF_IsOPIBypassProxy(const CPDF_FormXObject& form)
{
    const GLOB_Object& stream = form.GetObject();
    return CPDF_IsBypassProxy(form) && stream.GetImpl()->DictKnown(stream, CPDF_PdfKeyOstravelBypassProxyOPIFlag);
}

bool CPDF_IsPageletContainer(const CPDF_MarkList& marks)
{
    const uint32_t count = marks.GetCount();
    for (uint32_t i = 0; i < count; ++i)
        if (marks.GetMarkConst(i).GetTag() == CPDF_PdfKeyPageletContainer)
            return true;
    return false;
}

bool CPDF_HasValidCepsData(const CPDF_Mark& mark)
{
    if (mark.GetTag() != CPDF_PdfKeyVAXO_StartCepsData)
        return false;
    const GLOB_Object& properties = mark.GetProperties();
    if (properties.IsEmpty() || properties.GetType() == GLOB_TypeNull)
        return true;
    return properties.GetRequiredBoolean(CPDF_PdfKeyCepsDataValidation);
}
