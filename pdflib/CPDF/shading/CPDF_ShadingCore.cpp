#include "CPDF/shading/CPDF_ShadingCore.h"

#include <cmath>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/shading/CPDF_ShadingExtend.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

const char* const kSource = "CPDF_ShadingCore";

}  // namespace

GRPH_Point CPDF_ClampToInteger16(const GRPH_Point& point, const GRPH_Point& direction)
{
    auto far = [](double coordinate, double towards) {
        if (towards > 0)
            return 32767.0;
        if (towards == 0)
            return coordinate;
        return -32768.0;  // negative, or not a number
    };
    return GRPH_Point(far(point.x, direction.x), far(point.y, direction.y));
}

CPDF_ShadingCore::~CPDF_ShadingCore() = default;

int32_t CPDF_ShadingCore::GetShadingType() const
{
    return m_Object.GetRequiredInteger(CPDF_PdfKeyShadingType);
}

CPDF_ColorSpace CPDF_ShadingCore::GetColorSpace() const
{
    return CPDF_ColorSpace(m_Object.Get(CPDF_PdfKeyColorSpace));
}

void CPDF_ShadingCore::SetColorSpace(const CPDF_ColorSpace& colorSpace)
{
    const GLOB_Doc doc = m_Object.GetDoc();
    PutEntry(CPDF_PdfKeyColorSpace, colorSpace.MakeObject(&doc));
}

bool CPDF_ShadingCore::GetBackground(CPDF_Color* color) const
{
    GLOB_Object entry;
    if (!m_Object.GetImpl()->DictGetIfKnown(m_Object, CPDF_PdfKeyBackground, entry))
        return false;
    if (color)
        *color = CPDF_Color(entry);
    return true;
}

void CPDF_ShadingCore::SetBackground(const CPDF_Color& color)
{
    const GLOB_Doc doc = m_Object.GetDoc();
    PutEntry(CPDF_PdfKeyBackground, color.MakeArrayObject(&doc));
}

bool CPDF_ShadingCore::GetBBox(GRPH_Rect* rect) const
{
    GLOB_Object entry;
    if (!m_Object.GetImpl()->DictGetIfKnown(m_Object, CPDF_PdfKeyBBox, entry))
        return false;
    if (rect)
        *rect = CPDF_ArrayToRect(entry);
    return true;
}

void CPDF_ShadingCore::SetBBox(const GRPH_Rect& rect)
{
    PutEntry(CPDF_PdfKeyBBox, CPDF_NewRectArray(m_Object.GetDoc(), rect));
}

bool CPDF_ShadingCore::GetAntiAlias(bool* value) const
{
    GLOB_Object entry;
    if (!m_Object.GetImpl()->DictGetIfKnown(m_Object, CPDF_PdfKeyAntiAlias, entry))
        return false;
    if (value)
        *value = m_Object.GetRequiredBoolean(CPDF_PdfKeyAntiAlias);
    return true;
}

bool CPDF_ShadingCore::IsAntiAlias() const
{
    return m_Object.GetBoolean(CPDF_PdfKeyAntiAlias, false);
}

void CPDF_ShadingCore::SetAntiAlias(bool value)
{
    PutEntry(CPDF_PdfKeyAntiAlias, m_Object.GetDoc().NewBoolean(value));
}

bool CPDF_ShadingCore::FindFunction(GLOB_Object* function) const
{
    GLOB_Object entry;
    if (!m_Object.GetImpl()->DictGetIfKnown(m_Object, CPDF_PdfKeyFunction, entry))
        return false;
    if (function)
        *function = entry;
    return true;
}

void CPDF_ShadingCore::SetFunction(const CPDF_Function& function)
{
    m_Object.GetImpl()->DictRemove(m_Object, CPDF_PdfKeyFunction);
    PutEntry(CPDF_PdfKeyFunction, m_Object.GetDoc().CopyObject(function.GetObject(), false));
}

GRPH_Rect CPDF_ShadingCore::LimitToInteger16(const GRPH_Rect& rect)
{
    auto low = [](double v) { return std::isnan(v) ? -32768.0 : std::fmin(std::fmax(v, -32768.0), 32767.0); };
    auto high = [](double v) { return std::isnan(v) ? 32767.0 : std::fmin(std::fmax(v, -32768.0), 32767.0); };
    return GRPH_Rect(low(rect.x0), low(rect.y0), high(rect.x1), high(rect.y1));
}

GRPH_Rect CPDF_ShadingCore::GetBounds() const
{
    GRPH_Rect bounds = LimitToInteger16(ComputeBounds());
    GRPH_Rect box;
    if (GetBBox(&box)) {
        // Either pair of opposite corners names the same rectangle.
        box.Normalize();
        box = LimitToInteger16(box);
        bounds.x0 = std::fmax(bounds.x0, box.x0);
        bounds.y0 = std::fmax(bounds.y0, box.y0);
        bounds.x1 = std::fmin(bounds.x1, box.x1);
        bounds.y1 = std::fmin(bounds.y1, box.y1);
    }
    return bounds;
}

bool CPDF_ShadingCore::operator==(const CPDF_ShadingCore& other) const
{
    return m_Object.GetImpl() == other.m_Object.GetImpl() && m_Object.GetImpl() &&
           m_Object.GetImpl()->IsSameObject(m_Object, other.m_Object);
}

bool CPDF_ShadingCore::ValidateCommon(const GLOB_Object& object, int32_t expectedType, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeDict && kind != GLOB_TypeStream) {
        report.AddMessage("Shadings must be a Stream or Dictionary, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object entry;
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyShadingType, entry)) {
        report.AddMessage("Shading missing ShadingType entry.");
    } else if (entry.GetType() == GLOB_TypeInteger) {
        const int32_t found = entry.GetImpl()->IntegerValue(entry);
        if (found != expectedType)
            report.AddMessage("Shading ShadingType mismatch, expecting ") << expectedType << ", found" << found;
    } else {
        report.AddMessage("Shading ShadingType entry should be an Itnteger, found ")
            << GLOB_GetTypeName(entry.GetType());
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyAntiAlias, entry) && entry.GetType() != GLOB_TypeBoolean)
        report.AddMessage("Shading AntiAlias flag must be a Boolean, found ") << GLOB_GetTypeName(entry.GetType());
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyBBox, entry)) {
        std::string detail;
        if (!CPDF_CheckNumberArray(entry, 4, &detail))
            report.AddMessage("Shading has invalid BBox: ") << detail;
    }
    if (!impl->DictGetIfKnown(object, CPDF_PdfKeyColorSpace, entry)) {
        report.AddMessage("Shading missing ColorSpace.");
        return false;
    }
    CPDF_ColorSpace colorSpace;
    try {
        colorSpace = CPDF_ColorSpace(entry);
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128003)
            throw;
        report.AddMessage("Shading has invalid colorspace: ") << e.GetNarrowMessage();
        return false;
    }
    std::string detail;
    if (!CheckColorSpace(colorSpace, &detail)) {
        report.AddMessage("Shading has invalid colorspace: ") << detail;
        return false;
    }
    if (impl->DictGetIfKnown(object, CPDF_PdfKeyBackground, entry)) {
        const int32_t components = colorSpace.IsNull() ? 0 : colorSpace.GetCore()->GetNumComponents();
        if (!CPDF_CheckNumberArray(entry, components, &detail))
            report.AddMessage("Shading has invalid background color: ") << detail;
    }
    return report.IsEmpty();
}

bool CPDF_ShadingCore::CheckColorSpace(const CPDF_ColorSpace& colorSpace, std::string* messages)
{
    CPDF_ValidationReport report(messages);
    if (colorSpace.GetFamily() == CPDF_CST_Pattern)
        report.AddMessage("Shadings cannot be in a Pattern colorspace.");
    return report.IsEmpty();
}

bool CPDF_ShadingCore::CheckColorDimension(const CPDF_Color& color, const CPDF_ColorSpace& colorSpace,
                                           std::string* messages)
{
    CPDF_ValidationReport report(messages);
    const int32_t expected = colorSpace.IsNull() ? 0 : colorSpace.GetCore()->GetNumComponents();
    if (color.GetNumComponents() != expected)
        report.AddMessage("Color dimension should match colorspace dimension")
            << "Expecting " << expected << " found " << color.GetNumComponents();
    return report.IsEmpty();
}

void CPDF_ShadingCore::Attach(const GLOB_Object& object)
{
    std::string messages;
    if (!Validate(object, &messages))
        throw CPDF_Exception(1128012, messages.c_str(), kSource, __LINE__);
    m_Object = object;
}

void CPDF_ShadingCore::PutEntry(const std::string& key, const GLOB_Object& value) const
{
    m_Object.PutCopied(key, value);
}

GLOB_Object CPDF_ShadingCore::MakeShadingDict(const GLOB_Doc& doc, int32_t type, const CPDF_ColorSpace& colorSpace,
                                              const GLOB_Object& function)
{
    const GLOB_Object dict = doc.NewDict(4, true);
    GLOB_Impl* impl = dict.GetImpl();
    impl->DictPut(dict, CPDF_PdfKeyShadingType, doc.NewInteger(type));
    dict.PutCopied(CPDF_PdfKeyColorSpace, colorSpace.MakeObject(&doc));
    dict.PutCopied(CPDF_PdfKeyFunction, doc.CopyObject(function, false));
    return dict;
}

double CPDF_ShadingCore::GetCoord(int32_t index) const
{
    const std::string path = "/" + CPDF_PdfKeyCoords + "[" + std::to_string(index) + "]";
    return m_Object.GetRequiredNumber(path.c_str());
}

void CPDF_ShadingCore::SetCoord(int32_t index, double value) const
{
    const std::string path = "/" + CPDF_PdfKeyCoords;
    const GLOB_Object coords = m_Object.GetPath(path.c_str());
    if (coords.GetType() != GLOB_TypeArray)
        throw CPDF_Exception(1128012, "Shading Coords entry is not an Array", kSource, __LINE__);
    coords.GetImpl()->ArrayPut(coords, index, m_Object.GetDoc().NewReal(value));
}

GLOB_Object CPDF_ShadingCore::MakeRealArray(const GLOB_Doc& doc, const double* values, int32_t count)
{
    const GLOB_Object array = doc.NewArray(count);
    GLOB_Impl* impl = array.GetImpl();
    for (int32_t i = 0; i < count; ++i)
        impl->ArrayInsert(array, i, doc.NewReal(values[i]));
    return array;
}

bool CPDF_ShadingCore::FindNumbers(const std::string& key, double* values, int32_t count) const
{
    GLOB_Object entry;
    if (!m_Object.GetImpl()->DictGetIfKnown(m_Object, key, entry))
        return false;
    if (!values)
        return true;
    for (int32_t i = 0; i < count; ++i) {
        const std::string path = "/" + key + "[" + std::to_string(i) + "]";
        values[i] = m_Object.GetRequiredNumber(path.c_str());
    }
    return true;
}

bool CPDF_ShadingCore::FindParameterDomain(double* domain) const
{
    return FindNumbers(CPDF_PdfKeyDomain, domain, 2);
}

void CPDF_ShadingCore::GetParameterDomain(double* domain) const
{
    if (!FindParameterDomain(domain)) {
        domain[0] = 0.0;
        domain[1] = 1.0;
    }
}

void CPDF_ShadingCore::SetParameterDomain(const double* domain) const
{
    PutEntry(CPDF_PdfKeyDomain, MakeRealArray(GetObject().GetDoc(), domain, 2));
}

bool CPDF_ShadingCore::FindExtendEntry(CPDF_ShadingExtend* extend) const
{
    GLOB_Object entry;
    if (!GetObject().GetImpl()->DictGetIfKnown(GetObject(), CPDF_PdfKeyExtend, entry))
        return false;
    const CPDF_ShadingExtend read(entry);
    if (extend)
        *extend = read;
    return true;
}

CPDF_ShadingExtend CPDF_ShadingCore::GetExtendEntry() const
{
    CPDF_ShadingExtend extend;
    FindExtendEntry(&extend);
    return extend;
}

void CPDF_ShadingCore::SetExtendEntry(const CPDF_ShadingExtend& extend) const
{
    PutEntry(CPDF_PdfKeyExtend, extend.MakeObject(GetObject().GetDoc()));
}

GLOB_Object CPDF_ShadingCore::GetFunctionEntry() const
{
    GLOB_Object function;
    FindFunction(&function);
    return function;
}
