#include "CPDF/image/CPDF_ImageParams.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

const char* const kIntentNames[] = {"AbsoluteColorimetric", "RelativeColorimetric", "Perceptual", "Saturation"};

const char* KindName(const GLOB_Object& object)
{
    return GLOB_GetTypeName(object.GetType());
}

bool IsDictOrStream(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeDict || kind == GLOB_TypeStream;
}

// Entries are put into and removed from a stream's own dictionary.
GLOB_Object DictOf(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeStream ? object.GetStreamDict() : object;
}

void Remove(const GLOB_Object& dict, const std::string& key)
{
    dict.GetImpl()->DictRemove(dict, key);
}

} // namespace

CPDF_ImageParams::CPDF_ImageParams() : m_OwnDict(GLOB_MakeDict(4, false))
{
    m_OwnDict.PutInteger(CPDF_PdfKeyWidth, 1);
    m_OwnDict.PutInteger(CPDF_PdfKeyHeight, 1);
    m_OwnDict.PutInteger(CPDF_PdfKeyBitsPerComponent, 1);
    m_OwnDict.PutCopied(CPDF_PdfKeyColorSpace, GLOB_NewDefaultDocName("DeviceGray"));
}

CPDF_ImageParams::CPDF_ImageParams(int32_t width, int32_t height) : m_OwnDict(GLOB_MakeDict(0, false))
{
    m_OwnDict.PutInteger(CPDF_PdfKeyWidth, width);
    m_OwnDict.PutInteger(CPDF_PdfKeyHeight, height);
    SetImageMask(true);
}

CPDF_ImageParams::CPDF_ImageParams(int32_t width, int32_t height, int32_t bitsPerComponent,
                                   const CPDF_ColorSpace& colorSpace)
{
    const GLOB_Object spaceObject = colorSpace.MakeObject(nullptr);
    const GLOB_Doc doc = spaceObject.IsEmpty() ? GLOB_GetDefaultDoc() : spaceObject.GetDoc();
    m_OwnDict = doc.NewDict(4, false);
    m_OwnDict.PutInteger(CPDF_PdfKeyWidth, width);
    m_OwnDict.PutInteger(CPDF_PdfKeyHeight, height);
    m_OwnDict.PutInteger(CPDF_PdfKeyBitsPerComponent, bitsPerComponent);
    m_OwnDict.PutCopied(CPDF_PdfKeyColorSpace, spaceObject);
}

CPDF_ImageParams::CPDF_ImageParams(const GLOB_Object& imageDict) : m_ImageDict(imageDict) {}

const GLOB_Object& CPDF_ImageParams::GetDict() const
{
    return m_ImageDict.GetType() != GLOB_TypeNull ? m_ImageDict : m_OwnDict;
}

bool CPDF_ImageParams::GetEntry(const std::string& key, GLOB_Object* value) const
{
    const GLOB_Object& dict = GetDict();
    GLOB_Object entry;
    if (!dict.GetImpl()->DictGetIfKnown(dict, key, entry))
        return false;
    if (value)
        *value = entry;
    return true;
}

GLOB_Object CPDF_ImageParams::GetValue(const std::string& key) const
{
    return GetDict().Get(key);
}

int32_t CPDF_ImageParams::GetWidth() const
{
    return GetDict().GetRequiredInteger(CPDF_PdfKeyWidth);
}

int32_t CPDF_ImageParams::GetHeight() const
{
    return GetDict().GetRequiredInteger(CPDF_PdfKeyHeight);
}

bool CPDF_ImageParams::IsImageMask() const
{
    GLOB_Object entry;
    if (!GetEntry(CPDF_PdfKeyImageMask, &entry) || entry.GetType() != GLOB_TypeBoolean)
        return false;
    return entry.GetImpl()->BooleanValue(entry);
}

int32_t CPDF_ImageParams::GetBitsPerComponent() const
{
    if (GetEntry(CPDF_PdfKeyBitsPerComponent, nullptr))
        return GetDict().GetRequiredInteger(CPDF_PdfKeyBitsPerComponent);
    if (IsImageMask())
        return 1;
    throw CPDF_Exception(1128009, "missing BitsPerComponent", "CPDF_ImageParams", __LINE__);
}

CPDF_ColorSpace CPDF_ImageParams::GetColorSpace() const
{
    return CPDF_ColorSpace(GetValue(CPDF_PdfKeyColorSpace));
}

int32_t CPDF_ImageParams::GetNumComponents() const
{
    if (IsImageMask())
        return 1;
    return GetColorSpace().GetCore()->GetNumComponents();
}

CPDF_DecodeArray CPDF_ImageParams::GetDecode() const
{
    GLOB_Object entry;
    if (GetEntry(CPDF_PdfKeyDecode, &entry))
        return CPDF_DecodeArray(entry);
    if (IsImageMask())
        return CPDF_DecodeArray();

    const CPDF_ColorSpace space = GetColorSpace();
    const CPDF_ColorSpaceType family = space.GetFamily();
    if (family == CPDF_CST_Pattern) {
        std::ostringstream text;
        text << "Encountered Invalid image colorspace: ";
        space.Dump(text);
        GLIB_WStringArray parameters;
        parameters.push_back(GLIB_NarrowToWide(space.GetFamilyName()));
        throw CPDF_Exception(1128003, parameters, GLIB_NarrowToWide(text.str()).c_str(), "CPDF_ImageParams",
                             __LINE__);
    }
    const int32_t components = space.GetCore()->GetNumComponents();
    CPDF_DecodeArray decode(components);
    std::vector<double> values(static_cast<size_t>(2 * decode.GetNumPairs()));
    for (int32_t i = 0; i < decode.GetNumPairs(); ++i) {
        values[2 * static_cast<size_t>(i)] = 0.0;
        values[2 * static_cast<size_t>(i) + 1] = 1.0;
    }
    switch (family) {
    case CPDF_CST_ICCBased: {
        const CPDF_ICCBasedColorSpace icc = space.GetICCBasedColorSpace();
        for (int32_t i = 0; i < decode.GetNumPairs(); ++i) {
            const CPDF_ICCBasedColorSpace::Pair range = icc.GetRangeInterval(i);
            values[2 * static_cast<size_t>(i)] = range.first;
            values[2 * static_cast<size_t>(i) + 1] = range.second;
        }
        break;
    }
    case CPDF_CST_Indexed:
        if (!values.empty()) {
            // The exponent is clamped so that a hostile BitsPerComponent cannot overflow.
            const int32_t bits = std::clamp(GetBitsPerComponent(), 0, 64);
            values[1] = std::ldexp(1.0, bits) - 1.0;
        }
        break;
    case CPDF_CST_Lab:
        if (values.size() >= 6) {
            const CPDF_LabColorSpace lab = space.GetLabColorSpace();
            const CPDF_LabColorSpace::Pair a = lab.GetARange();
            const CPDF_LabColorSpace::Pair b = lab.GetBRange();
            values[1] = 100.0;
            values[2] = a.first;
            values[3] = a.second;
            values[4] = b.first;
            values[5] = b.second;
        }
        break;
    default:
        break;
    }
    decode.SetPairs(values.data(), decode.GetNumPairs());
    return decode;
}

std::string CPDF_ImageParams::GetIntent() const
{
    GLOB_Object entry;
    if (!GetEntry(CPDF_PdfKeyIntent, &entry))
        return kIntentNames[CPDF_RI_RelativeColorimetric];
    return entry.GetType() == GLOB_TypeName ? entry.GetNameValue() : std::string();
}

CPDF_RenderingIntent CPDF_ImageParams::GetIntentCode() const
{
    return IntentCodeFromName(GetIntent());
}

bool CPDF_ImageParams::GetInterpolate() const
{
    GLOB_Object entry;
    if (!GetEntry(CPDF_PdfKeyInterpolate, &entry) || entry.GetType() != GLOB_TypeBoolean)
        return false;
    return entry.GetImpl()->BooleanValue(entry);
}

bool CPDF_ImageParams::HasColorKeyMask() const
{
    GLOB_Object entry;
    return GetEntry(CPDF_PdfKeyMask, &entry) && entry.GetType() == GLOB_TypeArray;
}

bool CPDF_ImageParams::HasMaskStream() const
{
    GLOB_Object entry;
    return GetEntry(CPDF_PdfKeyMask, &entry) && entry.GetType() == GLOB_TypeStream;
}

void CPDF_ImageParams::SetWidth(int32_t width)
{
    PutEntry(CPDF_PdfKeyWidth, GLOB_NewDefaultDocInteger(width));
}

void CPDF_ImageParams::SetHeight(int32_t height)
{
    PutEntry(CPDF_PdfKeyHeight, GLOB_NewDefaultDocInteger(height));
}

void CPDF_ImageParams::SetBitsPerComponent(int32_t bits)
{
    PutEntry(CPDF_PdfKeyBitsPerComponent, GLOB_NewDefaultDocInteger(bits));
}

void CPDF_ImageParams::SetColorSpace(const CPDF_ColorSpace& colorSpace)
{
    PutEntry(CPDF_PdfKeyColorSpace, colorSpace.MakeObject(nullptr));
}

void CPDF_ImageParams::SetColorSpaceAndDecode(const CPDF_ColorSpace& colorSpace, const CPDF_DecodeArray& decode)
{
    SetColorSpace(colorSpace);
    SetDecode(decode);
}

void CPDF_ImageParams::SetDecode(const CPDF_DecodeArray& decode)
{
    PutEntry(CPDF_PdfKeyDecode, decode.MakeArrayObject(nullptr));
}

void CPDF_ImageParams::RemoveDecode()
{
    RemoveEntry(CPDF_PdfKeyDecode);
}

void CPDF_ImageParams::SetIntent(CPDF_RenderingIntent intent)
{
    PutEntry(CPDF_PdfKeyIntent, GLOB_NewDefaultDocName(IntentNameFromCode(intent)));
}

void CPDF_ImageParams::SetIntentName(const std::string& name)
{
    PutEntry(CPDF_PdfKeyIntent, GLOB_NewDefaultDocName(name));
}

void CPDF_ImageParams::SetInterpolate(bool interpolate)
{
    PutEntry(CPDF_PdfKeyInterpolate, GLOB_NewDefaultDocBoolean(interpolate));
}

void CPDF_ImageParams::SetImageMask(bool imageMask)
{
    if (imageMask) {
        if (IsImageMask())
            return;
        if (GetEntry(CPDF_PdfKeyColorSpace, nullptr))
            RemoveEntry(CPDF_PdfKeyColorSpace);
        if (GetEntry(CPDF_PdfKeyMask, nullptr))
            RemoveEntry(CPDF_PdfKeyMask);
        SetBitsPerComponent(1);
        PutEntry(CPDF_PdfKeyImageMask, GLOB_NewDefaultDocBoolean(true));
        return;
    }
    RemoveEntry(CPDF_PdfKeyImageMask);
    if (!GetEntry(CPDF_PdfKeyColorSpace, nullptr))
        PutEntry(CPDF_PdfKeyColorSpace, GLOB_NewDefaultDocName("DeviceGray"));
    if (!GetEntry(CPDF_PdfKeyBitsPerComponent, nullptr))
        SetBitsPerComponent(1);
}

void CPDF_ImageParams::PutEntry(const std::string& key, const GLOB_Object& value)
{
    Detach();
    DictOf(m_OwnDict).PutCopied(key, value);
}

void CPDF_ImageParams::RemoveEntry(const std::string& key)
{
    Detach();
    Remove(DictOf(m_OwnDict), key);
}

void CPDF_ImageParams::Detach()
{
    if (m_ImageDict.GetType() == GLOB_TypeNull)
        return;
    const GLOB_Doc doc = m_ImageDict.GetDoc();
    const GLOB_Object own = doc.NewDict(0, false);
    own.PutInteger(CPDF_PdfKeyWidth, GetWidth());
    own.PutInteger(CPDF_PdfKeyHeight, GetHeight());
    if (IsImageMask()) {
        own.PutBoolean(CPDF_PdfKeyImageMask, true);
        own.PutInteger(CPDF_PdfKeyBitsPerComponent, 1);
    } else {
        own.PutCopied(CPDF_PdfKeyColorSpace, GetColorSpace().MakeObject(&doc));
        own.PutInteger(CPDF_PdfKeyBitsPerComponent, GetBitsPerComponent());
        GLOB_Object mask;
        if (GetEntry(CPDF_PdfKeyMask, &mask))
            own.PutCopied(CPDF_PdfKeyMask, mask);
    }
    if (GetEntry(CPDF_PdfKeyDecode, nullptr))
        own.PutCopied(CPDF_PdfKeyDecode, GetDecode().MakeArrayObject(&doc));
    if (GetEntry(CPDF_PdfKeyIntent, nullptr))
        own.PutCopied(CPDF_PdfKeyIntent, doc.NewName(GetIntent()));
    if (GetEntry(CPDF_PdfKeyInterpolate, nullptr))
        own.PutBoolean(CPDF_PdfKeyInterpolate, GetInterpolate());
    m_OwnDict = own;
    m_ImageDict = GLOB_Object();
}

void CPDF_ImageParams::WriteTo(const GLOB_Object& target) const
{
    const GLOB_Object dict = DictOf(target);
    const GLOB_Doc doc = dict.GetDoc();
    dict.PutInteger(CPDF_PdfKeyWidth, GetWidth());
    dict.PutInteger(CPDF_PdfKeyHeight, GetHeight());
    if (IsImageMask()) {
        dict.PutBoolean(CPDF_PdfKeyImageMask, true);
        Remove(dict, CPDF_PdfKeyColorSpace);
        Remove(dict, CPDF_PdfKeyMask);
        dict.PutInteger(CPDF_PdfKeyBitsPerComponent, 1);
    } else {
        // Everything is read before the target changes: it may be the dictionary read.
        const int32_t bits = GetBitsPerComponent();
        const GLOB_Object space = GetColorSpace().MakeObject(&doc);
        GLOB_Object mask;
        const bool hasMask = GetEntry(CPDF_PdfKeyMask, &mask);
        Remove(dict, CPDF_PdfKeyImageMask);
        dict.PutInteger(CPDF_PdfKeyBitsPerComponent, bits);
        dict.PutCopied(CPDF_PdfKeyColorSpace, space);
        if (hasMask)
            dict.PutCopied(CPDF_PdfKeyMask, mask);
        else
            Remove(dict, CPDF_PdfKeyMask);
    }
    if (GetEntry(CPDF_PdfKeyDecode, nullptr))
        dict.PutCopied(CPDF_PdfKeyDecode, GetDecode().MakeArrayObject(&doc));
    else
        Remove(dict, CPDF_PdfKeyDecode);
    if (GetEntry(CPDF_PdfKeyIntent, nullptr))
        dict.PutCopied(CPDF_PdfKeyIntent, doc.NewName(GetIntent()));
    else
        Remove(dict, CPDF_PdfKeyIntent);
    if (GetEntry(CPDF_PdfKeyInterpolate, nullptr))
        dict.PutBoolean(CPDF_PdfKeyInterpolate, GetInterpolate());
    else
        Remove(dict, CPDF_PdfKeyInterpolate);
}

bool CPDF_ImageParams::ValidateBitsPerComponent(int32_t bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

bool CPDF_ImageParams::ValidateDecode(const CPDF_DecodeArray& decode, int32_t components, std::string* report)
{
    if (decode.GetNumPairs() == components)
        return true;
    CPDF_ValidationReport messages(report);
    messages.AddMessage("Image decode arrray dimension (")
        << decode.GetNumPairs() << ") must match colorspace dimension (" << components << ")";
    return false;
}

bool CPDF_ImageParams::Validate(const GLOB_Object& params, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (!IsDictOrStream(params)) {
        messages.AddMessage("Image parameters must be a Dictionary, found ") << KindName(params);
        return false;
    }
    GLOB_Impl* impl = params.GetImpl();
    GLOB_Object entry;

    struct SizeCheck {
        const std::string& key;
        const char* missing;
        const char* kind;
        const char* negative;
    };
    const SizeCheck sizes[] = {
        {CPDF_PdfKeyWidth, "Image parameters missing width.", "Image width must be an Integer, found ",
         "Image width must be non-negative, found "},
        {CPDF_PdfKeyHeight, "Image parameters missing height.", "Image height must be an Integer, found ",
         "Image height must be non-negative, found "}};
    for (const SizeCheck& size : sizes) {
        if (!impl->DictGetIfKnown(params, size.key, entry))
            messages.AddMessage(size.missing);
        else if (entry.GetType() != GLOB_TypeInteger)
            messages.AddMessage(size.kind) << KindName(entry);
        else if (const int32_t value = entry.GetImpl()->IntegerValue(entry); value < 0)
            messages.AddMessage(size.negative) << value;
    }

    bool imageMask = false;
    GLOB_Object maskFlag;
    const bool hasMaskFlag = impl->DictGetIfKnown(params, CPDF_PdfKeyImageMask, maskFlag);
    const bool maskFlagIsBoolean = hasMaskFlag && maskFlag.GetType() == GLOB_TypeBoolean;
    if (maskFlagIsBoolean)
        imageMask = maskFlag.GetImpl()->BooleanValue(maskFlag);
    else if (hasMaskFlag)
        messages.AddMessage("Imagemask flag must be Boolean, found ") << KindName(maskFlag);

    if (impl->DictGetIfKnown(params, CPDF_PdfKeyBitsPerComponent, entry)) {
        if (entry.GetType() == GLOB_TypeInteger) {
            const int32_t bits = entry.GetImpl()->IntegerValue(entry);
            if (!ValidateBitsPerComponent(bits))
                messages.AddMessage("Image bits per component must be 1, 2, 4, or 8. Found ") << bits;
            else if (imageMask && bits != 1)
                messages.AddMessage("If specified, image BitsPerComponent must be 1 for image masks, found ") << bits;
        } else {
            messages.AddMessage("Image BitsPerComponent must be an Integer, found ") << KindName(entry);
        }
    } else if (!imageMask) {
        messages.AddMessage("Image parameters missing BitsPerComponent.");
    }

    // The component count of the colour space, when one could be read.
    int32_t components = -1;
    if (impl->DictGetIfKnown(params, CPDF_PdfKeyColorSpace, entry)) {
        try {
            const CPDF_ColorSpace space(entry);
            components = space.GetCore()->GetNumComponents();
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != 1128003)
                throw;
            GLIB_WriteException(messages.AddMessage("Image has invalid colorspace: "), e);
        }
        if (imageMask)
            messages.AddMessage("Image parameters specify a ColorSpace and set ImageMask flag")
                << " to 'true'.  These settings are mutually exclusive";
    } else if (maskFlagIsBoolean && !imageMask) {
        messages.AddMessage("Image parameters missing ColorSpace key and specifies ImageMask")
            << " is 'false'.  " << "Either ColorSpace must be present or ImageMask must be 'true'.";
    } else if (!maskFlagIsBoolean) {
        messages.AddMessage("Image parameters missing both ColorSpace and ImageMask keys.")
            << "One of these keys must be present.";
    }

    if (impl->DictGetIfKnown(params, CPDF_PdfKeyDecode, entry)) {
        try {
            const CPDF_DecodeArray decode(entry);
            std::string decodeText;
            if (!imageMask && components >= 0 && !ValidateDecode(decode, components, &decodeText))
                messages.AddMessage("Image has bad decode array: ") << decodeText;
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() != 1128006)
                throw;
            GLIB_WriteException(messages.AddMessage("Image has bad decode array: "), e);
        }
    }

    if (impl->DictGetIfKnown(params, CPDF_PdfKeyIntent, entry) && entry.GetType() != GLOB_TypeName)
        messages.AddMessage("Image render intent must be a Name, found ") << KindName(entry);
    if (impl->DictGetIfKnown(params, CPDF_PdfKeyInterpolate, entry) && entry.GetType() != GLOB_TypeBoolean)
        messages.AddMessage("Image interpolate flag must be a Boolean, found ") << KindName(entry);

    return messages.IsEmpty();
}

CPDF_RenderingIntent CPDF_ImageParams::IntentCodeFromName(const std::string& name)
{
    for (int32_t code = 0; code < 4; ++code)
        if (name == kIntentNames[code])
            return static_cast<CPDF_RenderingIntent>(code);
    return CPDF_RI_Unknown;
}

std::string CPDF_ImageParams::IntentNameFromCode(int32_t code)
{
    return code >= 0 && code < 4 ? kIntentNames[code] : std::string();
}
