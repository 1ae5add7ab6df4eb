#include "CPDF/colour/CPDF_ColorSpace.h"

#include <ostream>
#include <sstream>
#include <typeinfo>
#include <utility>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Names.h"

namespace {

constexpr int32_t kFamilyCount = 11;

// Family names by code.
const std::string* const kFamilyNames[kFamilyCount] = {
    &CPDF_PdfKeyDeviceCMYK, &CPDF_PdfKeyDeviceGray, &CPDF_PdfKeyDeviceRGB, &CPDF_PdfKeySeparation,
    &CPDF_PdfKeyDeviceN,    &CPDF_PdfKeyICCBased,   &CPDF_PdfKeyIndexed,   &CPDF_PdfKeyCalGray,
    &CPDF_PdfKeyCalRGB,     &CPDF_PdfKeyLab,        &CPDF_PdfKeyPattern};

// The order in which names are compared.
constexpr CPDF_ColorSpaceType kLookupOrder[kFamilyCount] = {
    CPDF_CST_Separation, CPDF_CST_DeviceN, CPDF_CST_DeviceCMYK, CPDF_CST_DeviceGray,
    CPDF_CST_DeviceRGB,  CPDF_CST_ICCBased, CPDF_CST_Indexed,   CPDF_CST_CalGray,
    CPDF_CST_CalRGB,     CPDF_CST_Lab,      CPDF_CST_Pattern};

// The name an object gives its family: the name itself or the first element
// of an array when that is a name; empty otherwise.
std::string FamilyNameOfObject(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    if (kind == GLOB_TypeName)
        return object.GetNameValue();
    if (kind == GLOB_TypeArray && object.GetImpl()->ArrayLength(object) > 0) {
        const GLOB_Object first = object.GetAt(0);
        if (first.GetType() == GLOB_TypeName)
            return first.GetNameValue();
    }
    return std::string();
}

// Calls f with the family class of a code, as a pointer type tag.
template <class F>
decltype(auto) WithFamilyClass(CPDF_ColorSpaceType family, F&& f)
{
    switch (family) {
    case CPDF_CST_DeviceCMYK: return f(static_cast<CPDF_DeviceCMYKColorSpace*>(nullptr));
    case CPDF_CST_DeviceGray: return f(static_cast<CPDF_DeviceGrayColorSpace*>(nullptr));
    case CPDF_CST_DeviceRGB: return f(static_cast<CPDF_DeviceRGBColorSpace*>(nullptr));
    case CPDF_CST_Separation: return f(static_cast<CPDF_SeparationColorSpace*>(nullptr));
    case CPDF_CST_DeviceN: return f(static_cast<CPDF_DeviceNColorSpace*>(nullptr));
    case CPDF_CST_ICCBased: return f(static_cast<CPDF_ICCBasedColorSpace*>(nullptr));
    case CPDF_CST_Indexed: return f(static_cast<CPDF_IndexedColorSpace*>(nullptr));
    case CPDF_CST_CalGray: return f(static_cast<CPDF_CalGrayColorSpace*>(nullptr));
    case CPDF_CST_CalRGB: return f(static_cast<CPDF_CalRGBColorSpace*>(nullptr));
    case CPDF_CST_Lab: return f(static_cast<CPDF_LabColorSpace*>(nullptr));
    case CPDF_CST_Pattern: return f(static_cast<CPDF_PatternColorSpace*>(nullptr));
    default: break;
    }
    throw CPDF_Exception(1128003, "Unknown ColorSpace: " + std::to_string(family), "CPDF_ColorSpace", __LINE__);
}

[[noreturn]] void ThrowNullSpace()
{
    throw CPDF_Exception(1128003, "Unknown ColorSpace: null", "CPDF_ColorSpace", __LINE__);
}

}  // namespace

CPDF_ColorSpace::CPDF_ColorSpace(const GLOB_Object& object)
{
    ConstructFromObject(FamilyOfObject(object), object);
}

CPDF_ColorSpace::CPDF_ColorSpace(const CPDF_ColorSpaceCore& core)
{
    ConstructFromCore(FamilyFromName(core.GetFamilyName()), core);
}

CPDF_ColorSpace::CPDF_ColorSpace(const CPDF_ColorSpace& other)
{
    *this = other;
}

CPDF_ColorSpace& CPDF_ColorSpace::operator=(const CPDF_ColorSpace& other)
{
    if (this == &other)
        return *this;
    Reset();
    try {
        m_Core = other.m_Core;
    } catch (...) {
        Reset();
        throw;
    }
    return *this;
}

CPDF_ColorSpace::~CPDF_ColorSpace()
{
    Reset();
}

void CPDF_ColorSpace::Reset()
{
    m_Core.emplace<std::monostate>();
}

CPDF_ColorSpaceType CPDF_ColorSpace::GetFamily() const
{
    const size_t index = m_Core.index();
    if (index == 0 || index == std::variant_npos)
        return CPDF_CST_Null;
    return static_cast<CPDF_ColorSpaceType>(static_cast<int32_t>(index) - 1);
}

const CPDF_ColorSpaceCore* CPDF_ColorSpace::GetCore() const
{
    if (GetFamily() == CPDF_CST_Null)
        ThrowNullSpace();
    return std::visit(
        [](const auto& held) -> const CPDF_ColorSpaceCore* {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return nullptr;
            else
                return &held;
        },
        m_Core);
}

CPDF_ColorSpaceCore* CPDF_ColorSpace::GetCore()
{
    return const_cast<CPDF_ColorSpaceCore*>(std::as_const(*this).GetCore());
}

void CPDF_ColorSpace::ConstructFromObject(CPDF_ColorSpaceType family, const GLOB_Object& object)
{
    Reset();
    if (family == CPDF_CST_Null) {
        GLIB_WStringArray parameters;
        parameters.push_back(GLIB_NarrowToWide(FamilyNameOfObject(object)));
        std::ostringstream text;
        text << "Unknown ColorSpace: ";
        object.Print(text);
        throw CPDF_Exception(1128003, parameters, GLIB_NarrowToWide(text.str()).c_str(), "CPDF_ColorSpace", __LINE__);
    }
    try {
        WithFamilyClass(family, [&](auto* tag) {
            using Family = std::remove_pointer_t<decltype(tag)>;
            m_Core.emplace<Family>(object);
        });
    } catch (...) {
        Reset();
        throw;
    }
}

void CPDF_ColorSpace::ConstructFromCore(CPDF_ColorSpaceType family, const CPDF_ColorSpaceCore& core)
{
    Reset();
    try {
        WithFamilyClass(family, [&](auto* tag) {
            using Family = std::remove_pointer_t<decltype(tag)>;
            m_Core.emplace<Family>(dynamic_cast<const Family&>(core));
        });
    } catch (...) {
        Reset();
        throw;
    }
}

template <class Family>
Family CPDF_ColorSpace::TypedCopy() const
{
    const Family* held = std::get_if<Family>(&m_Core);
    if (!held)
        throw std::bad_cast();
    return *held;
}

CPDF_DeviceCMYKColorSpace CPDF_ColorSpace::GetDeviceCMYKColorSpace() const
{
    return TypedCopy<CPDF_DeviceCMYKColorSpace>();
}

CPDF_DeviceGrayColorSpace CPDF_ColorSpace::GetDeviceGrayColorSpace() const
{
    return TypedCopy<CPDF_DeviceGrayColorSpace>();
}

CPDF_DeviceRGBColorSpace CPDF_ColorSpace::GetDeviceRGBColorSpace() const
{
    return TypedCopy<CPDF_DeviceRGBColorSpace>();
}

CPDF_SeparationColorSpace CPDF_ColorSpace::GetSeparationColorSpace() const
{
    return TypedCopy<CPDF_SeparationColorSpace>();
}

CPDF_DeviceNColorSpace CPDF_ColorSpace::GetDeviceNColorSpace() const
{
    return TypedCopy<CPDF_DeviceNColorSpace>();
}

CPDF_ICCBasedColorSpace CPDF_ColorSpace::GetICCBasedColorSpace() const
{
    return TypedCopy<CPDF_ICCBasedColorSpace>();
}

CPDF_IndexedColorSpace CPDF_ColorSpace::GetIndexedColorSpace() const
{
    return TypedCopy<CPDF_IndexedColorSpace>();
}

CPDF_CalGrayColorSpace CPDF_ColorSpace::GetCalGrayColorSpace() const
{
    return TypedCopy<CPDF_CalGrayColorSpace>();
}

CPDF_CalRGBColorSpace CPDF_ColorSpace::GetCalRGBColorSpace() const
{
    return TypedCopy<CPDF_CalRGBColorSpace>();
}

CPDF_LabColorSpace CPDF_ColorSpace::GetLabColorSpace() const
{
    return TypedCopy<CPDF_LabColorSpace>();
}

CPDF_PatternColorSpace CPDF_ColorSpace::GetPatternColorSpace() const
{
    return TypedCopy<CPDF_PatternColorSpace>();
}

std::string CPDF_ColorSpace::GetFamilyName() const
{
    if (IsNull())
        return GLOB_TokenNull;
    return GetCore()->GetFamilyName();
}

CPDF_Color CPDF_ColorSpace::GetInitialColor() const
{
    return GetCore()->GetInitialColor();
}

std::vector<std::string> CPDF_ColorSpace::GetConversionColorants() const
{
    return GetCore()->GetConversionColorants();
}

CPDF_Color CPDF_ColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    return GetCore()->ConvertToColorants(color);
}

std::vector<std::string> CPDF_ColorSpace::GetColorantNames() const
{
    return GetCore()->GetColorantNames();
}

int32_t CPDF_ColorSpace::GetColorantIndex(const std::string& name) const
{
    const std::vector<std::string> names = GetColorantNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int32_t>(i);
    return -1;
}

CPDF_ColorSpace CPDF_ColorSpace::GetBaseColorSpace() const
{
    return GetCore()->GetBaseColorSpace();
}

GLOB_Object CPDF_ColorSpace::MakeObject(const GLOB_Doc* doc) const
{
    if (!IsNull())
        return GetCore()->MakeObject(doc);
    return doc ? doc->NewNull() : GLOB_Object();
}

bool CPDF_ColorSpace::IsEqual(const CPDF_ColorSpace& other) const
{
    const CPDF_ColorSpaceType family = GetFamily();
    if (family != other.GetFamily())
        return false;
    switch (family) {
    case CPDF_CST_Null:
    case CPDF_CST_DeviceCMYK:
    case CPDF_CST_DeviceGray:
    case CPDF_CST_DeviceRGB:
        return true;
    default:
        break;
    }
    const GLOB_Object& mine = GetCore()->GetObject();
    const GLOB_Object& theirs = other.GetCore()->GetObject();
    if (!mine.IsEmpty())
        return GLOB_Object::CompareDeep(mine, theirs);
    return theirs.GetType() == GLOB_TypeNull;
}

std::ostream& CPDF_ColorSpace::Dump(std::ostream& out) const
{
    if (IsNull())
        return out << "ColorSpace: CPDF_CST_Null";
    return GetCore()->Dump(out);
}

std::string CPDF_ColorSpace::FamilyName(int32_t family)
{
    if (family == CPDF_CST_Null)
        return GLOB_TokenNull;
    if (family < 0 || family >= kFamilyCount) {
        const std::string text = "Unexpected color space type: " + std::to_string(family);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "CPDF_ColorSpace", __LINE__);
    }
    return *kFamilyNames[family];
}

std::string CPDF_ColorSpace::FamilyNameOrNull(int32_t family)
{
    return FamilyName(family);
}

CPDF_ColorSpaceType CPDF_ColorSpace::FamilyFromName(const std::string& name)
{
    for (const CPDF_ColorSpaceType family : kLookupOrder)
        if (name == *kFamilyNames[family])
            return family;
    return CPDF_CST_Null;
}

CPDF_ColorSpaceType CPDF_ColorSpace::FamilyOfObject(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    if (kind == GLOB_TypeName)
        return FamilyFromName(object.GetNameValue());
    if (kind == GLOB_TypeArray && object.GetImpl()->ArrayLength(object) > 0) {
        const GLOB_Object first = object.GetAt(0);
        if (first.GetType() == GLOB_TypeName)
            return FamilyFromName(first.GetNameValue());
    }
    return CPDF_CST_Null;
}

bool CPDF_ColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    const CPDF_ColorSpaceType family = FamilyOfObject(object);
    if (family == CPDF_CST_Null) {
        CPDF_ValidationReport messages(report);
        messages.AddMessage("Invalid color space name");
        return false;
    }
    return WithFamilyClass(family, [&](auto* tag) {
        using Family = std::remove_pointer_t<decltype(tag)>;
        return Family::IsValid(object, report);
    });
}

CPDF_ColorSpace CPDF_ColorSpace::MakeDeviceGray()
{
    return CPDF_ColorSpace(CPDF_DeviceGrayColorSpace());
}

CPDF_ColorSpace CPDF_ColorSpace::MakeDeviceRGB()
{
    return CPDF_ColorSpace(CPDF_DeviceRGBColorSpace());
}

CPDF_ColorSpace CPDF_ColorSpace::MakeDeviceCMYK()
{
    return CPDF_ColorSpace(CPDF_DeviceCMYKColorSpace());
}

CPDF_ColorSpace CPDF_ColorSpace::MakePatternSpace()
{
    return CPDF_ColorSpace(CPDF_PatternColorSpace());
}
