#include "CPDF/CPDF_ResourcesDict.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/iCPDF_NodeTrail.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"

namespace {

const char* const kSource = "CPDF_ResourcesDict";

bool IsDictOrStream(const GLOB_Object& object)
{
    const GLOB_ObjectType kind = object.GetType();
    return kind == GLOB_TypeDict || kind == GLOB_TypeStream;
}

GLOB_Object EntryOf(const GLOB_Object& dict, const std::string& key)
{
    GLOB_Object value;
    if (IsDictOrStream(dict))
        dict.GetImpl()->DictGetIfKnown(dict, key, value);
    return value;
}

bool HasIntegerEntry(const GLOB_Object& dict, const std::string& key, int32_t expected)
{
    const GLOB_Object value = EntryOf(dict, key);
    return value.GetType() == GLOB_TypeInteger && value.GetImpl()->IntegerValue(value) == expected;
}

bool HasKey(const GLOB_Object& dict, const std::string& key)
{
    return IsDictOrStream(dict) && dict.GetImpl()->DictKnown(dict, key);
}

}  // namespace

CPDF_ResourcesDict::CPDF_ResourcesDict(int32_t cacheOptions) : m_CacheOptions(cacheOptions) {}

CPDF_ResourcesDict::CPDF_ResourcesDict(const GLOB_Object& dict, int32_t cacheOptions)
    : m_Dict(dict), m_CacheOptions(cacheOptions)
{
    const GLOB_ObjectType kind = dict.GetType();
    if (kind != GLOB_TypeDict) {
        GLIB_OStringStream text;
        text << "Resources dictionary must be a dictionary, found " << GLOB_GetTypeName(kind);
        throw CPDF_Exception(1128005, text.str().c_str(), kSource, __LINE__);
    }
}

void CPDF_ResourcesDict::Assign(const GLOB_Object& dict)
{
    m_Dict = dict;
    m_Owner = GLOB_Object();
    m_CacheOptions = 0;
}

void CPDF_ResourcesDict::SetDictionary(const GLOB_Object& dict)
{
    m_Dict = dict;
    m_Owner = GLOB_Object();
}

void CPDF_ResourcesDict::SetFromOwner(const GLOB_Object& owner)
{
    const GLOB_Object resources = EntryOf(owner, CPDF_PdfKeyResources);
    if (resources.GetType() == GLOB_TypeDict) {
        m_Dict = resources;
        m_Owner = owner;
    } else {
        m_Dict = GLOB_Object();
        m_Owner = GLOB_Object();
    }
}

void CPDF_ResourcesDict::SetFromPage(const GLOB_Object& object)
{
    m_Dict = GLOB_Object();
    m_Owner = GLOB_Object();
    if (!IsDictOrStream(object))
        return;
    if (!object.HasType(CPDF_PdfKeyPage) && !object.HasType(CPDF_PdfKeyPages)) {
        m_Dict = EntryOf(object, CPDF_PdfKeyResources);
        m_Owner = object;
        return;
    }
    GLOB_Object node = object;
    iCPDF_NodeTrail trail;
    while (node.GetType() == GLOB_TypeDict && trail.Enter(node)) {
        const GLOB_Object resources = EntryOf(node, CPDF_PdfKeyResources);
        if (resources.GetType() == GLOB_TypeDict) {
            m_Dict = resources;
            m_Owner = node;
            return;
        }
        node = EntryOf(node, CPDF_PdfKeyParent);
    }
}

int32_t CPDF_ResourcesDict::GetOwnerKind() const
{
    const GLOB_ObjectType kind = m_Owner.GetType();
    if (kind == GLOB_TypeDict) {
        if (m_Owner.HasType(CPDF_PdfKeyFont) && m_Owner.HasSubtype(CPDF_PdfKeyType3))
            return CPDF_ROK_Type3Font;
        if (m_Owner.HasType(CPDF_PdfKeyPages) || m_Owner.HasType(CPDF_PdfKeyPage))
            return CPDF_ROK_Page;
        return CPDF_ROK_None;
    }
    if (kind == GLOB_TypeStream) {
        if (m_Owner.HasType(CPDF_PdfKeyXObject) && m_Owner.HasSubtype(CPDF_PdfKeyForm))
            return CPDF_ROK_FormXObject;
        if (m_Owner.HasType(CPDF_PdfKeyPattern) && HasIntegerEntry(m_Owner, CPDF_PdfKeyPatternType, 1))
            return CPDF_ROK_TilingPattern;
    }
    return CPDF_ROK_None;
}

std::string CPDF_ResourcesDict::GetCategoryKey(int32_t category)
{
    static const std::string* const kKeys[] = {&CPDF_PdfKeyColorSpace, &CPDF_PdfKeyFont,     &CPDF_PdfKeyExtGState,
                                               &CPDF_PdfKeyShading,    &CPDF_PdfKeyPattern,  &CPDF_PdfKeyProcSet,
                                               &CPDF_PdfKeyProperties, &CPDF_PdfKeyXObject};
    if (category < 0 || category >= static_cast<int32_t>(sizeof kKeys / sizeof kKeys[0]))
        return std::string();
    return *kKeys[category];
}

GLOB_Object CPDF_ResourcesDict::GetCategoryDictionary(const std::string& key) const
{
    if (m_Dict.GetType() != GLOB_TypeDict)
        return GLOB_Object();
    return m_Dict.Get(key);
}

GLOB_Object CPDF_ResourcesDict::GetColorSpaceDictionary() const { return GetCategoryDictionary(CPDF_PdfKeyColorSpace); }
GLOB_Object CPDF_ResourcesDict::GetFontDictionary() const { return GetCategoryDictionary(CPDF_PdfKeyFont); }
GLOB_Object CPDF_ResourcesDict::GetExtGStateDictionary() const { return GetCategoryDictionary(CPDF_PdfKeyExtGState); }
GLOB_Object CPDF_ResourcesDict::GetShadingDictionary() const { return GetCategoryDictionary(CPDF_PdfKeyShading); }
GLOB_Object CPDF_ResourcesDict::GetPatternDictionary() const { return GetCategoryDictionary(CPDF_PdfKeyPattern); }
GLOB_Object CPDF_ResourcesDict::GetPropertiesDictionary() const { return GetCategoryDictionary(CPDF_PdfKeyProperties); }
GLOB_Object CPDF_ResourcesDict::GetXObjectDictionary() const { return GetCategoryDictionary(CPDF_PdfKeyXObject); }
GLOB_Object CPDF_ResourcesDict::GetProcSet() const { return GetCategoryDictionary(CPDF_PdfKeyProcSet); }

GLOB_Object CPDF_ResourcesDict::GetResource(const std::string& categoryKey, const std::string& name) const
{
    const GLOB_Object category = GetCategoryDictionary(categoryKey);
    if (category.GetType() == GLOB_TypeDict)
        return category.Get(name);
    return m_Dict.GetDoc().NewNull();
}

GLOB_Object CPDF_ResourcesDict::GetExtGState(const std::string& name) const { return GetResource(CPDF_PdfKeyExtGState, name); }
GLOB_Object CPDF_ResourcesDict::GetFont(const std::string& name) const { return GetResource(CPDF_PdfKeyFont, name); }
GLOB_Object CPDF_ResourcesDict::GetShading(const std::string& name) const { return GetResource(CPDF_PdfKeyShading, name); }
GLOB_Object CPDF_ResourcesDict::GetPattern(const std::string& name) const { return GetResource(CPDF_PdfKeyPattern, name); }
GLOB_Object CPDF_ResourcesDict::GetProperties(const std::string& name) const { return GetResource(CPDF_PdfKeyProperties, name); }
GLOB_Object CPDF_ResourcesDict::GetXObject(const std::string& name) const { return GetResource(CPDF_PdfKeyXObject, name); }

void CPDF_ResourcesDict::GetNestedResourceList(CPDF_ResourceList& out, int32_t kinds) const
{
    out.clear();
    CollectResources(out, kinds);
}

void CPDF_ResourcesDict::CollectResources(CPDF_ResourceList& out, int32_t mask) const
{
    out.push_back(*this);
    iCPDF_NodeTrail trail;
    if (!m_Owner.IsEmpty())
        trail.Enter(m_Owner);
    AppendNestedResources(m_Dict, out, mask, trail);
}

void CPDF_ResourcesDict::AppendNestedResources(const GLOB_Object& dict, CPDF_ResourceList& out, int32_t kinds,
                                               iCPDF_NodeTrail& trail) const
{
    if (dict.GetType() != GLOB_TypeDict)
        return;
    struct Category {
        const std::string* key;
        int32_t kind;
    };
    static const Category kCategories[] = {{&CPDF_PdfKeyXObject, CPDF_ROK_FormXObject},
                                           {&CPDF_PdfKeyPattern, CPDF_ROK_TilingPattern},
                                           {&CPDF_PdfKeyFont, CPDF_ROK_Type3Font}};
    for (const Category& category : kCategories) {
        const GLOB_Object entries = dict.Get(*category.key);
        if (entries.GetType() != GLOB_TypeDict)
            continue;
        GLOB_KeyValueList values;
        entries.GetImpl()->DictGetKeyValues(entries, values, true);
        for (const auto& [name, entry] : values) {
            bool nests = false;
            switch (category.kind) {
            case CPDF_ROK_FormXObject:
                nests = entry.GetType() == GLOB_TypeStream && entry.HasSubtype(CPDF_PdfKeyForm) &&
                        HasKey(entry, CPDF_PdfKeyResources);
                break;
            case CPDF_ROK_TilingPattern:
                nests = entry.GetType() == GLOB_TypeStream && HasKey(entry, CPDF_PdfKeyResources) &&
                        HasIntegerEntry(entry, CPDF_PdfKeyPatternType, 1);
                break;
            default:
                nests = entry.GetType() == GLOB_TypeDict && entry.HasSubtype(CPDF_PdfKeyType3) &&
                        HasKey(entry, CPDF_PdfKeyResources);
                break;
            }
            if (!nests)
                continue;
            if (!trail.Enter(entry)) {
                // The entry contains itself through its own resources.
                GLIB_OStringStream text;
                text << "Resources lead back to an object that holds them, not followed again: " << name;
                GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kSource, __LINE__);
                continue;
            }
            CPDF_ResourcesDict nested;
            nested.SetFromOwner(entry);
            if (kinds & category.kind)
                out.push_back(nested);
            AppendNestedResources(nested.m_Dict, out, kinds, trail);
            trail.Leave();
        }
    }
}
