#include "CPDF/document/CPDF_Page.h"

#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/document/iCPDF_NodeTrail.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "CPDF/content/iCPDF_ContentStreamData.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

const char* const kSource = "CPDF_Page";
constexpr int kPageError = 1128005;

[[noreturn]] void ThrowPageError(const char* text, int line)
{
    throw CPDF_Exception(kPageError, text, kSource, line);
}

[[noreturn]] void ThrowWithObject(const char* text, const GLOB_Object& object, int line)
{
    GLIB_OStringStream message;
    message << text;
    object.Print(message);
    throw CPDF_Exception(kPageError, message.str().c_str(), kSource, line);
}

bool IsDict(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeDict;
}

// Reads count numbers of an array into values; stops with false at the first
// element that is not a number, leaving the values read so far.
bool ReadNumbers(const GLOB_Object& object, double* values, int32_t count)
{
    if (object.GetType() != GLOB_TypeArray)
        return false;
    GLOB_Impl* impl = object.GetImpl();
    if (impl->ArrayLength(object) != count)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        GLOB_Object element;
        impl->ArrayGet(element, object, i);
        const GLOB_ObjectType kind = element.GetType();
        if (kind == GLOB_TypeInteger)
            values[i] = impl->IntegerValue(element);
        else if (kind == GLOB_TypeReal)
            values[i] = impl->RealValue(element);
        else
            return false;
    }
    return true;
}

GLOB_Object NewRealArray(const GLOB_Doc& doc, const double* values, int32_t count)
{
    GLOB_Object array = doc.NewArray(count, false);
    GLOB_Impl* impl = array.GetImpl();
    for (int32_t i = 0; i < count; ++i)
        impl->ArrayPut(array, i, doc.NewReal(values[i], false));
    return array;
}

bool IsValidRotation(int32_t rotation)
{
    return rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270;
}

}  // namespace

CPDF_Page::CPDF_Page(const GLOB_Object& dict) : m_Dict(dict)
{
    const GLOB_ObjectType kind = dict.GetType();
    if (kind != GLOB_TypeDict) {
        GLIB_OStringStream text;
        text << "Page object must be a dictionary, found " << GLOB_GetTypeName(kind);
        throw CPDF_Exception(kPageError, text.str().c_str(), kSource, __LINE__);
    }
}

bool CPDF_Page::GetOwn(const std::string& key, GLOB_Object& out) const
{
    return m_Dict.GetImpl()->DictGetIfKnown(m_Dict, key, out);
}

bool CPDF_Page::FindInherited(const std::string& key, GLOB_Object* out) const
{
    GLOB_Object node = m_Dict;
    iCPDF_NodeTrail trail;
    while (IsDict(node)) {
        if (!trail.Enter(node))
            ThrowWithObject("Page tree loops back through Parent to a node it passed through: ", node, __LINE__);
        GLOB_Impl* impl = node.GetImpl();
        if (out ? impl->DictGetIfKnown(node, key, *out) : impl->DictKnown(node, key))
            return true;
        GLOB_Object parent;
        impl->DictGetIfKnown(node, CPDF_PdfKeyParent, parent);
        node = parent;
    }
    return false;
}

bool CPDF_Page::ReadBox(const GLOB_Object& object, GRPH_Rect& out)
{
    double values[4] = {out.x0, out.y0, out.x1, out.y1};
    const bool ok = ReadNumbers(object, values, 4);
    out = GRPH_Rect(values[0], values[1], values[2], values[3]);
    return ok;
}

bool CPDF_Page::ReadScale(const GLOB_Object& object, GRPH_Point& out)
{
    double values[2] = {out.x, out.y};
    const bool ok = ReadNumbers(object, values, 2);
    out = GRPH_Point(values[0], values[1]);
    return ok;
}

bool CPDF_Page::GetOwnBox(const std::string& key, GRPH_Rect& out) const
{
    GLOB_Object value;
    return GetOwn(key, value) && ReadBox(value, out);
}

bool CPDF_Page::GetInheritedBox(const std::string& key, GRPH_Rect* out) const
{
    GLOB_Object value;
    if (!FindInherited(key, &value))
        return false;
    GRPH_Rect box;
    if (!ReadBox(value, box))
        return false;
    if (out)
        *out = box;
    return true;
}

GRPH_Rect CPDF_Page::GetMediaBox() const
{
    GRPH_Rect box;
    if (!GetInheritedBox(CPDF_PdfKeyMediaBox, &box))
        ThrowPageError("Page missing media box", __LINE__);
    return box;
}

GRPH_Rect CPDF_Page::GetCropBox() const
{
    GRPH_Rect box;
    if (GetInheritedBox(CPDF_PdfKeyCropBox, &box))
        return box;
    return GetMediaBox();
}

GRPH_Rect CPDF_Page::GetBleedBox() const
{
    GRPH_Rect box;
    return GetOwnBox(CPDF_PdfKeyBleedBox, box) ? box : GetCropBox();
}

GRPH_Rect CPDF_Page::GetTrimBox() const
{
    GRPH_Rect box;
    return GetOwnBox(CPDF_PdfKeyTrimBox, box) ? box : GetCropBox();
}

GRPH_Rect CPDF_Page::GetArtBox() const
{
    GRPH_Rect box;
    return GetOwnBox(CPDF_PdfKeyArtBox, box) ? box : GetCropBox();
}

void CPDF_Page::SetBox(const std::string& key, const GRPH_Rect& box) const
{
    const double values[4] = {box.x0, box.y0, box.x1, box.y1};
    m_Dict.PutCopied(key, NewRealArray(m_Dict.GetDoc(), values, 4));
}

int32_t CPDF_Page::GetRotate() const
{
    GLOB_Object value;
    if (!FindInherited(CPDF_PdfKeyRotate, &value))
        return 0;
    if (value.GetType() != GLOB_TypeInteger)
        ThrowWithObject("Page rotation must be an integer, found ", value, __LINE__);
    int32_t rotation = value.GetImpl()->IntegerValue(value) % 360;
    if (rotation < 0)
        rotation += 360;
    if (!IsValidRotation(rotation)) {
        GLIB_OStringStream text;
        text << "Invalid page rotation found: " << rotation;
        ThrowPageError(text.str().c_str(), __LINE__);
    }
    return rotation;
}

bool CPDF_Page::HasRotate(int32_t* out) const
{
    GLOB_Object value;
    if (!GetOwn(CPDF_PdfKeyRotate, value) || value.GetType() == GLOB_TypeNull)
        return false;
    if (out)
        *out = GetRotate();
    return true;
}

void CPDF_Page::SetRotate(int32_t rotation) const
{
    if (!IsValidRotation(rotation)) {
        GLIB_OStringStream text;
        text << "Invalid page rotation " << rotation;
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), kSource, __LINE__);
    }
    m_Dict.PutInteger(CPDF_PdfKeyRotate, rotation);
}

int16_t CPDF_Page::GetOrientation() const
{
    GLOB_Object value;
    if (!GetOwn(CPDF_PdfKeyVAXO_Orientation, value))
        return 0;
    if (value.GetType() != GLOB_TypeInteger)
        ThrowWithObject("Page orientation must be an integer, found ", value, __LINE__);
    return static_cast<int16_t>(value.GetImpl()->IntegerValue(value));
}

bool CPDF_Page::HasOrientation(int16_t* out) const
{
    GLOB_Object value;
    if (!GetOwn(CPDF_PdfKeyVAXO_Orientation, value) || value.GetType() == GLOB_TypeNull)
        return false;
    if (out)
        *out = GetOrientation();
    return true;
}

void CPDF_Page::SetOrientation(int16_t orientation) const
{
    m_Dict.PutInteger(CPDF_PdfKeyVAXO_Orientation, orientation);
}

GRPH_Point CPDF_Page::GetScaleFactor() const
{
    GLOB_Object value;
    GRPH_Point scale;
    if (GetOwn(CPDF_PdfKeyVAXO_ScaleFactor, value) && ReadScale(value, scale))
        return scale;
    return GRPH_Point(1.0, 1.0);
}

bool CPDF_Page::HasScaleFactor(GRPH_Point* out) const
{
    GLOB_Object value;
    if (!GetOwn(CPDF_PdfKeyVAXO_ScaleFactor, value) || value.GetType() == GLOB_TypeNull)
        return false;
    if (out)
        *out = GetScaleFactor();
    return true;
}

void CPDF_Page::SetScaleFactor(const GRPH_Point& scale) const
{
    if (!(scale.x > 0.0 && scale.y > 0.0)) {
        GLIB_OStringStream text;
        text << "Invalid page scale factor ";
        GRPH_WritePoint(text, scale);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), kSource, __LINE__);
    }
    const double values[2] = {scale.x, scale.y};
    m_Dict.PutCopied(CPDF_PdfKeyVAXO_ScaleFactor, NewRealArray(m_Dict.GetDoc(), values, 2));
}

bool CPDF_Page::GetResourcesDict(CPDF_ResourcesDict& out) const
{
    const bool own = m_Dict.GetImpl()->DictKnown(m_Dict, CPDF_PdfKeyResources);
    GLOB_Object resources;
    if (!FindInherited(CPDF_PdfKeyResources, &resources))
        ThrowPageError("Page missing resource dictionary.", __LINE__);
    if (!IsDict(resources))
        ThrowWithObject("Resource dictionary must be a dictionary, found ", resources, __LINE__);
    out.SetDictionary(resources);
    return !own;
}

CPDF_ResourcesDict CPDF_Page::GetResources() const
{
    CPDF_ResourcesDict resources(false);
    GetResourcesDict(resources);
    return resources;
}

void CPDF_Page::SetResources(const GLOB_Object& resources) const
{
    m_Dict.PutCopied(CPDF_PdfKeyResources, resources);
}

GLOB_Object CPDF_Page::GetContents() const
{
    GLOB_Object contents;
    GetOwn(CPDF_PdfKeyContents, contents);
    return contents;
}

void CPDF_Page::SetContents(const GLOB_Object& contents) const
{
    m_Dict.PutCopied(CPDF_PdfKeyContents, contents);
}

void CPDF_Page::AddContents(const GLOB_Object& stream, bool append) const
{
    GLOB_Object contents;
    const bool present = GetOwn(CPDF_PdfKeyContents, contents);
    GLOB_Impl* impl = m_Dict.GetImpl();
    GLOB_Object array = contents;
    if (contents.GetType() != GLOB_TypeArray) {
        impl->NewArray(array, 1, false);
        if (present)
            impl->ArrayPut(array, 0, contents);
    }
    GLOB_Object value = stream;
    if (value.GetImpl() != impl) {
        GLOB_Object copy;
        impl->CopyObject(copy, stream, true);
        value = copy;
    }
    const int32_t length = impl->ArrayLength(array);
    if (append) {
        impl->ArrayPut(array, length, value);
    } else {
        for (int32_t i = length; i >= 1; --i) {
            GLOB_Object element;
            impl->ArrayGet(element, array, i - 1);
            impl->ArrayPut(array, i, element);
        }
        impl->ArrayPut(array, 0, value);
    }
    SetContents(array);
}

void CPDF_Page::AppendContents(const GLOB_Object& stream) const
{
    AddContents(stream, true);
}

void CPDF_Page::PrependContents(const GLOB_Object& stream) const
{
    AddContents(stream, false);
}

GLOB_StreamData CPDF_Page::GetContentStreamData() const
{
    const GLOB_Object contents = GetContents();
    const GLOB_ObjectType kind = contents.GetType();
    if (kind == GLOB_TypeStream || kind == GLOB_TypeArray)
        return iCPDF_ContentStreamData(contents);
    return GLOB_StreamData(std::string(" "));
}

GLOB_Object CPDF_Page::GetSeparationInfo() const
{
    return m_Dict.Get(CPDF_PdfKeySeparationInfo);
}

bool CPDF_Page::GetAnnots(GLOB_Object* out) const
{
    GLOB_Object annots;
    if (!GetOwn(CPDF_PdfKeyAnnots, annots))
        return false;
    if (annots.GetType() != GLOB_TypeArray)
        ThrowWithObject("Annotations must be in an array, found ", annots, __LINE__);
    if (out)
        *out = annots;
    return true;
}

void CPDF_Page::ClearAttributes() const
{
    GLOB_Impl* impl = m_Dict.GetImpl();
    std::vector<std::string> keys;
    impl->DictGetKeys(m_Dict, keys, true);
    for (const std::string& key : keys) {
        if (key != CPDF_PdfKeyType && key != CPDF_PdfKeyParent && key != CPDF_PdfKeyResources &&
            key != CPDF_PdfKeyMediaBox)
            impl->DictRemove(m_Dict, key);
    }
    m_Dict.PutCopied(CPDF_PdfKeyResources, GLOB_Object());
}

void CPDF_Page::CopyAttributesFrom(const CPDF_Page& source) const
{
    const GLOB_Doc doc = m_Dict.GetDoc();
    ClearAttributes();

    SetBox(CPDF_PdfKeyMediaBox, source.GetMediaBox());
    for (const std::string* key : {&CPDF_PdfKeyArtBox, &CPDF_PdfKeyBleedBox, &CPDF_PdfKeyCropBox, &CPDF_PdfKeyTrimBox}) {
        GRPH_Rect box;
        if (source.GetInheritedBox(*key, &box))
            SetBox(*key, box);
    }
    int32_t rotation = 0;
    if (source.HasRotate(&rotation))
        SetRotate(rotation);

    GLOB_Object value;
    if (source.GetOwn(CPDF_PdfKeyThumb, value))
        m_Dict.PutCopied(CPDF_PdfKeyThumb, doc.CopyObject(value, false));

    GLOB_Object annots;
    if (source.GetOwn(CPDF_PdfKeyAnnots, annots)) {
        // Annotations that point back at their page land on this page.
        GLOB_CopyMap map;
        GLOB_ObjectId sourceId;
        source.m_Dict.GetImpl()->GetObjectId(sourceId, source.m_Dict);
        map[sourceId] = m_Dict;
        m_Dict.PutCopied(CPDF_PdfKeyAnnots, doc.CopyObjectWithMap(annots, map, false));
    }

    SetResources(doc.CopyObject(source.GetResources().GetDictionary(), false));
    SetContents(doc.CopyObject(source.GetContents(), false));

    GLOB_Object separation;
    if (source.GetOwn(CPDF_PdfKeySeparationInfo, separation)) {
        const GLOB_Object info = doc.NewDict(3, false);
        const bool isDict = IsDict(separation);
        GLOB_Object colorant;
        if (isDict)
            colorant = separation.Get(CPDF_PdfKeyDeviceColorant);
        info.PutCopied(CPDF_PdfKeyDeviceColorant, doc.CopyObject(colorant, false));
        for (const std::string* key : {&CPDF_PdfKeyColorSpace, &CPDF_PdfKeyVAXO_Recipe}) {
            GLOB_Object entry;
            if (isDict && separation.GetImpl()->DictGetIfKnown(separation, *key, entry))
                info.PutCopied(*key, doc.CopyObject(entry, false));
        }
        m_Dict.PutCopied(CPDF_PdfKeySeparationInfo, info);
    }

    for (const std::string* key : {&CPDF_PdfKeyHDAG_Tools, &CPDF_PdfKeyVAXO_Tools, &CPDF_PdfKeyVAXO_MissingImages,
                                   &CPDF_PdfKeyVAXO_PageMissingFontList})
        CopyPrivateDict(source, *key);
}

void CPDF_Page::CopyPrivateDict(const CPDF_Page& source, const std::string& key) const
{
    GLOB_Object value;
    if (!source.GetOwn(key, value))
        return;
    const GLOB_Doc doc = m_Dict.GetDoc();
    if (!IsDict(value)) {
        m_Dict.PutCopied(key, doc.CopyObject(value, false));
        return;
    }

    GLOB_Impl* valueImpl = value.GetImpl();
    const GLOB_Object copy = doc.NewDict(0, valueImpl->IsIndirect(value));
    GLOB_KeyValueList entries;
    valueImpl->DictGetKeyValues(value, entries, true);
    for (const auto& [entryKey, entry] : entries)
        if (entryKey != CPDF_PdfKeySaveResource)
            copy.PutCopied(entryKey, doc.CopyObject(entry, false));

    GLOB_Object saved;
    if (valueImpl->DictGetIfKnown(value, CPDF_PdfKeySaveResource, saved)) {
        GLOB_Object sourceResources;
        if (source.GetOwn(CPDF_PdfKeyResources, sourceResources) && IsDict(saved)) {
            GLOB_Object ownResources;
            GetOwn(CPDF_PdfKeyResources, ownResources);
            const GLOB_Object merged = doc.NewDict(0, saved.GetImpl()->IsIndirect(saved));
            GLOB_KeyValueList categories;
            saved.GetImpl()->DictGetKeyValues(saved, categories, true);
            for (const auto& [category, savedCategory] : categories) {
                GLOB_Object sourceCategory;
                GLOB_Object ownCategory;
                if (IsDict(sourceResources))
                    sourceCategory = sourceResources.Get(category);
                if (IsDict(ownResources))
                    ownCategory = ownResources.Get(category);
                if (IsDict(sourceCategory) && IsDict(ownCategory) && IsDict(savedCategory)) {
                    GLOB_Object result;
                    MergeResourceCategory(result, sourceCategory, ownCategory, savedCategory);
                    merged.PutCopied(category, result);
                } else {
                    merged.PutCopied(category, savedCategory);
                }
            }
            copy.PutCopied(CPDF_PdfKeySaveResource, merged);
        } else {
            copy.PutCopied(CPDF_PdfKeySaveResource, doc.CopyObject(saved, false));
        }
    }
    m_Dict.PutCopied(key, copy);
}

void CPDF_Page::MergeResourceCategory(GLOB_Object& out, const GLOB_Object& sourceCategory,
                                      const GLOB_Object& destinationCategory,
                                      const GLOB_Object& savedCategory) const
{
    const GLOB_Doc doc = m_Dict.GetDoc();
    GLOB_Impl* savedImpl = savedCategory.GetImpl();
    const GLOB_Object result = doc.NewDict(0, savedImpl->IsIndirect(savedCategory));
    GLOB_KeyValueList entries;
    savedImpl->DictGetKeyValues(savedCategory, entries, true);
    GLOB_Impl* sourceImpl = sourceCategory.GetImpl();
    for (const auto& [name, saved] : entries) {
        GLOB_Object used;
        const bool stillUsed = sourceImpl->DictGetIfKnown(sourceCategory, name, used) &&
                               used.GetImpl() == saved.GetImpl() && sourceImpl->IsSameObject(used, saved);
        if (stillUsed)
            result.PutCopied(name, doc.CopyObject(destinationCategory.Get(name), false));
        else
            result.PutCopied(name, doc.CopyObject(saved, false));
    }
    out = result;
}
