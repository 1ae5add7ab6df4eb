#include "CPDF/resource/CPDF_ResourcesDict.h"

#include <algorithm>
#include <unordered_set>

#include "CPDF/colour/CPDF_Colorant.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_NodeTrail.h"
#include "CPDF/resource/iCPDF_ResourceReaders.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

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

// Whether two handles denote one object of one back end; two empty handles do.
bool IsSameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

bool IsMissing(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}

// The entry as the resources' back end holds it: a value of another back end
// is copied in deeply first.
GLOB_Object PutAndReadBack(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value)
{
    dict.PutCopied(key, value);
    return value.GetImpl() == dict.GetImpl() ? value : dict.Get(key);
}

// The least number n from 1 for which prefix + n (in decimal) is no key of
// the category: the result of trying 1, 2, 3 ..., found in one pass over the
// keys. With k keys the answer is at most k + 1.
uint32_t LowestFreeNumber(const GLOB_Object& category, const std::string& prefix)
{
    if (!IsDictOrStream(category))
        return 1;
    std::vector<std::string> keys;
    category.GetImpl()->DictGetKeys(category, keys, true);
    std::vector<bool> taken(keys.size() + 2, false);
    for (const std::string& key : keys) {
        // Only the digits that a number prints as: no sign, no leading zero.
        if (key.size() <= prefix.size() || key.size() - prefix.size() > 10 ||
            key.compare(0, prefix.size(), prefix) != 0 || key[prefix.size()] == '0')
            continue;
        uint64_t value = 0;
        bool digits = true;
        for (size_t i = prefix.size(); i < key.size() && digits; ++i) {
            digits = key[i] >= '0' && key[i] <= '9';
            value = value * 10 + static_cast<uint64_t>(key[i] - '0');
        }
        if (digits && value < taken.size())
            taken[value] = true;
    }
    uint32_t n = 1;
    while (taken[n])
        ++n;
    return n;
}

const std::string kProcSetNames[] = {"PDF", "Text", "ImageB", "ImageC", "ImageI"};

// Repeated probes for free names in one category dictionary. A back end may
// find a key by walking the entries, so after a few probes the keys are read
// once into a hash table and later probes use that; the answers are the same.
// The numbers probed go on from the cache's counter, so a long run of probes
// happens once for the names it steps over.
class CategoryLookup {
public:
    explicit CategoryLookup(const GLOB_Object& category) : m_Category(category) {}

    bool Has(const std::string& name)
    {
        if (++m_Probes <= kDirectLookups || !IsDictOrStream(m_Category))
            return HasKey(m_Category, name);
        if (m_Probes == kDirectLookups + 1) {
            std::vector<std::string> keys;
            m_Category.GetImpl()->DictGetKeys(m_Category, keys, true);
            m_Keys.reserve(keys.size());
            for (std::string& key : keys)
                m_Keys.insert(std::move(key));
        }
        return m_Keys.count(name) != 0;
    }

private:
    static constexpr int kDirectLookups = 8;
    const GLOB_Object& m_Category;
    int m_Probes = 0;
    std::unordered_set<std::string> m_Keys;
};

}  // namespace

CPDF_ResourcesDict::CPDF_ResourcesDict(int32_t cacheOptions) : m_CacheOptions(cacheOptions)
{
    if (cacheOptions != 0) {
        m_Cache = TMPL_ReferenceCountPointer<CPDF_ResourceCache>(GLIB_NEW CPDF_ResourceCache());
        BuildCache();
    }
}

CPDF_ResourcesDict::CPDF_ResourcesDict(const GLOB_Object& dict, int32_t cacheOptions)
    : m_Dict(dict), m_CacheOptions(cacheOptions)
{
    const GLOB_ObjectType kind = dict.GetType();
    if (kind != GLOB_TypeDict) {
        GLIB_OStringStream text;
        text << "Resources dictionary must be a dictionary, found " << GLOB_GetTypeName(kind);
        throw CPDF_Exception(1128005, text.str().c_str(), kSource, __LINE__);
    }
    if (cacheOptions != 0) {
        m_Cache = TMPL_ReferenceCountPointer<CPDF_ResourceCache>(GLIB_NEW CPDF_ResourceCache());
        BuildCache();
    }
}

void CPDF_ResourcesDict::Assign(const GLOB_Object& dict)
{
    m_Dict = dict;
    m_Owner = GLOB_Object();
    m_Cache = TMPL_ReferenceCountPointer<CPDF_ResourceCache>();
    m_CacheOptions = 0;
    m_Enclosing.reset();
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

void CPDF_ResourcesDict::SetEnclosing(const CPDF_ResourcesDict& enclosing)
{
    m_Enclosing = std::make_shared<const CPDF_ResourcesDict>(enclosing);
}

GLOB_Object CPDF_ResourcesDict::GetResource(const std::string& categoryKey, const std::string& name) const
{
    const GLOB_Object category = GetCategoryDictionary(categoryKey);
    GLOB_Object entry = category.GetType() == GLOB_TypeDict ? category.Get(name) : m_Dict.GetDoc().NewNull();
    // Each level is its own object, made before the level it encloses: the
    // chain is as deep as the forms drawn in one another, and has no loop.
    for (const CPDF_ResourcesDict* outer = m_Enclosing.get(); outer && entry.GetType() == GLOB_TypeNull;
         outer = outer->m_Enclosing.get()) {
        const GLOB_Object around = outer->GetCategoryDictionary(categoryKey);
        if (around.GetType() == GLOB_TypeDict)
            entry = around.Get(name);
    }
    return entry;
}

GLOB_Object CPDF_ResourcesDict::GetExtGState(const std::string& name) const { return GetResource(CPDF_PdfKeyExtGState, name); }
GLOB_Object CPDF_ResourcesDict::GetFont(const std::string& name) const { return GetResource(CPDF_PdfKeyFont, name); }
GLOB_Object CPDF_ResourcesDict::GetShading(const std::string& name) const { return GetResource(CPDF_PdfKeyShading, name); }
GLOB_Object CPDF_ResourcesDict::GetPattern(const std::string& name) const { return GetResource(CPDF_PdfKeyPattern, name); }
GLOB_Object CPDF_ResourcesDict::GetProperties(const std::string& name) const { return GetResource(CPDF_PdfKeyProperties, name); }
GLOB_Object CPDF_ResourcesDict::GetXObject(const std::string& name) const { return GetResource(CPDF_PdfKeyXObject, name); }

CPDF_ColorSpace CPDF_ResourcesDict::GetColorSpace(const std::string& name) const
{
    const GLOB_Object entry = GetResource(CPDF_PdfKeyColorSpace, name);
    if (IsMissing(entry))
        return CPDF_ColorSpace();
    return CPDF_ColorSpace(entry);
}

void CPDF_ResourcesDict::EnsureDictionary()
{
    if (IsMissing(m_Dict))
        m_Dict = GLOB_MakeDict();
}

std::string CPDF_ResourcesDict::AddResource(int32_t category, const GLOB_Object& object, const std::string& prefix,
                                            uint32_t signature, bool* found)
{
    EnsureDictionary();
    const std::string key = GetCategoryKey(category);
    if (key.empty() || category == CPDF_RC_ProcSet) {
        GLIB_OStringStream text;
        text << "No resources of category " << category << " can be added by name";
        throw CPDF_Exception(1128005, text.str().c_str(), kSource, __LINE__);
    }
    GLOB_Object categoryDict = EntryOf(m_Dict, key);
    if (IsMissing(categoryDict))
        categoryDict = PutAndReadBack(m_Dict, key, m_Dict.GetDoc().NewDict(1, false));

    const std::string cached = FindCachedResource(categoryDict, object, signature);
    if (found)
        *found = !cached.empty();
    if (!cached.empty())
        return cached;

    std::string name;
    CategoryLookup lookup(categoryDict);
    if (m_Cache) {
        do
            name = prefix + std::to_string(m_Cache->NextNumber(category));
        while (lookup.Has(name));
    } else {
        name = prefix + std::to_string(LowestFreeNumber(categoryDict, prefix));
    }
    AddResourceToKey(key, name, object, signature);
    return name;
}

void CPDF_ResourcesDict::AddResourceToKey(const std::string& categoryKey, const std::string& name,
                                          const GLOB_Object& object, uint32_t signature)
{
    EnsureDictionary();
    const GLOB_Doc doc = m_Dict.GetDoc();
    GLOB_Object categoryDict = EntryOf(m_Dict, categoryKey);
    if (categoryDict.GetType() != GLOB_TypeDict)
        categoryDict = PutAndReadBack(m_Dict, categoryKey, doc.NewDict(1, false));
    categoryDict.PutCopied(name, doc.CopyObject(object, false));
    if (signature != 0 && m_Cache)
        m_Cache->Record(signature, name);
}

std::string CPDF_ResourcesDict::AddColorSpace(const GLOB_Object& colorSpace, const std::string& prefix)
{
    return AddResource(CPDF_RC_ColorSpace, colorSpace, prefix, CPDF_ScanColorSpaceResource(colorSpace, m_CacheOptions));
}

std::string CPDF_ResourcesDict::AddFont(const GLOB_Object& font, const std::string& prefix)
{
    return AddResource(CPDF_RC_Font, font, prefix, CPDF_ScanFontResource(font, m_CacheOptions));
}

std::string CPDF_ResourcesDict::AddExtGState(const GLOB_Object& extGState, const std::string& prefix)
{
    return AddResource(CPDF_RC_ExtGState, extGState, prefix, CPDF_ScanExtGState(extGState, m_CacheOptions));
}

std::string CPDF_ResourcesDict::AddDescribedExtGState(const std::string& description,
                                                      const std::function<GLOB_Object()>& make,
                                                      const std::string& prefix)
{
    const bool remembers = m_Cache && (m_CacheOptions & CPDF_RCO_ExtGState);
    if (remembers) {
        if (const CPDF_ResourceCache::RecentAdd* recent = m_Cache->FindRecentAdd(description)) {
            // Only a category that was a dictionary is remembered, and the
            // same object still is one.
            const GLOB_Object category = EntryOf(m_Dict, CPDF_PdfKeyExtGState);
            const auto [begin, end] = m_Cache->GetNames(recent->signature);
            bool holds = IsSameObject(category, recent->category) &&
                         static_cast<size_t>(std::distance(begin, end)) == recent->entries.size();
            GLOB_Object entry;
            size_t i = 0;
            for (auto it = begin; holds && it != end; ++it, ++i) {
                entry = GLOB_Object();
                category.GetImpl()->DictGetIfKnown(category, it->second, entry);
                holds = IsSameObject(entry, recent->entries[i]);
            }
            if (holds)
                return recent->name;
        }
    }
    const GLOB_Object extGState = make();
    const uint32_t signature = CPDF_ScanExtGState(extGState, m_CacheOptions);
    const std::string name = AddResource(CPDF_RC_ExtGState, extGState, prefix, signature);
    if (!remembers || signature == 0)
        return name;
    CPDF_ResourceCache::RecentAdd add;
    add.category = EntryOf(m_Dict, CPDF_PdfKeyExtGState);
    if (add.category.GetType() == GLOB_TypeDict) {
        add.name = name;
        add.signature = signature;
        const auto [begin, end] = m_Cache->GetNames(signature);
        for (auto it = begin; it != end; ++it)
            add.entries.push_back(EntryOf(add.category, it->second));
        m_Cache->RememberAdd(description, std::move(add));
    }
    return name;
}

std::string CPDF_ResourcesDict::AddShading(const GLOB_Object& shading, const std::string& prefix)
{
    return AddResource(CPDF_RC_Shading, shading, prefix, CPDF_ScanShadingResource(shading, m_CacheOptions));
}

std::string CPDF_ResourcesDict::AddPattern(const GLOB_Object& pattern, const std::string& prefix)
{
    return AddResource(CPDF_RC_Pattern, pattern, prefix, CPDF_ScanPatternResource(pattern, m_CacheOptions));
}

std::string CPDF_ResourcesDict::AddProperties(const GLOB_Object& properties, const std::string& prefix)
{
    return AddResource(CPDF_RC_Properties, properties, prefix,
                       CPDF_ScanPropertiesResource(properties, m_CacheOptions));
}

std::string CPDF_ResourcesDict::AddXObject(const GLOB_Object& xobject, const std::string& prefix)
{
    const uint32_t signature = CPDF_ClassifyXObject(xobject, m_CacheOptions);
    bool found = false;
    const std::string name = AddResource(CPDF_RC_XObject, xobject, prefix, signature, &found);
    if (signature != 0 && !found && m_Cache) {
        // A copy made in another document has an object number of its own,
        // and with it a signature of its own.
        const GLOB_Object stored = GetXObject(name);
        if (!IsSameObject(stored, xobject)) {
            const uint32_t own = CPDF_ClassifyXObject(stored, m_CacheOptions);
            if (own != 0)
                m_Cache->Record(own, name);
        }
    }
    return name;
}

GLOB_Object CPDF_ResourcesDict::FindColorantColorSpace(const std::vector<std::string>& colorants) const
{
    const int32_t family = colorants.size() == 1 ? 3 : 4;
    const GLOB_Object categoryDict = GetColorSpaceDictionary();
    if ((m_CacheOptions & CPDF_RCO_ColorSpace) && m_Cache) {
        const uint32_t signature = CPDF_ColorSpaceSignature(family, static_cast<int32_t>(colorants.size()),
                                                            colorants, m_CacheOptions);
        const auto [begin, end] = m_Cache->GetNames(signature);
        for (auto it = begin; it != end; ++it) {
            const GLOB_Object entry = EntryOf(categoryDict, it->second);
            // A name whose entry has gone since it was recorded matches nothing.
            if (IsMissing(entry))
                continue;
            if (iCPDF_ReadColorSpaceFacts(entry).colorants == colorants)
                return entry;
        }
        return GLOB_Object();
    }
    if (categoryDict.GetType() != GLOB_TypeDict)
        return GLOB_Object();
    GLOB_KeyValueList entries;
    categoryDict.GetImpl()->DictGetKeyValues(categoryDict, entries, true);
    for (const auto& [name, entry] : entries) {
        const iCPDF_ColorSpaceFacts facts = iCPDF_ReadColorSpaceFacts(entry);
        if (facts.family == family && facts.colorants == colorants)
            return entry;
    }
    return GLOB_Object();
}

GLOB_Object CPDF_ResourcesDict::FindShading(const GLOB_Object& shading, std::string* nameOut) const
{
    const GLOB_Object categoryDict = GetShadingDictionary();
    if ((m_CacheOptions & CPDF_RCO_Shading) && m_Cache) {
        const auto [begin, end] = m_Cache->GetNames(CPDF_ScanShadingResource(shading, m_CacheOptions));
        for (auto it = begin; it != end; ++it) {
            const GLOB_Object entry = EntryOf(categoryDict, it->second);
            if (GLOB_Object::CompareDeep(entry, shading)) {
                if (nameOut)
                    *nameOut = it->second;
                return entry;
            }
        }
        return GLOB_Object();
    }
    if (categoryDict.GetType() != GLOB_TypeDict)
        return GLOB_Object();
    const int32_t type = iCPDF_ReadShadingType(shading);
    GLOB_KeyValueList entries;
    categoryDict.GetImpl()->DictGetKeyValues(categoryDict, entries, true);
    for (const auto& [name, entry] : entries) {
        if (iCPDF_ReadShadingType(entry) == type && GLOB_Object::CompareDeep(entry, shading)) {
            if (nameOut)
                *nameOut = name;
            return entry;
        }
    }
    return GLOB_Object();
}

int32_t CPDF_ResourcesDict::GetProcSets() const
{
    const GLOB_Object procSet = GetProcSet();
    if (procSet.GetType() != GLOB_TypeArray)
        return 0;
    int32_t flags = 0;
    const int32_t length = procSet.GetImpl()->ArrayLength(procSet);
    for (int32_t i = 0; i < length; ++i) {
        const GLOB_Object element = procSet.GetAt(i);
        if (element.GetType() != GLOB_TypeName)
            continue;
        const std::string name = element.GetNameValue();
        for (int32_t bit = 0; bit < 5; ++bit)
            if (name == kProcSetNames[bit])
                flags |= 1 << bit;
    }
    return flags;
}

void CPDF_ResourcesDict::AddProcSet(const std::string& name)
{
    EnsureDictionary();
    GLOB_Object procSet = EntryOf(m_Dict, CPDF_PdfKeyProcSet);
    if (procSet.GetType() != GLOB_TypeArray)
        procSet = PutAndReadBack(m_Dict, CPDF_PdfKeyProcSet, m_Dict.GetDoc().NewArray(0, false));
    GLOB_Impl* impl = procSet.GetImpl();
    const int32_t length = impl->ArrayLength(procSet);
    for (int32_t i = 0; i < length; ++i) {
        const GLOB_Object element = procSet.GetAt(i);
        if (element.GetType() == GLOB_TypeName && element.GetNameValue() == name)
            return;
    }
    impl->ArrayPut(procSet, length, procSet.GetDoc().NewName(name));
}

void CPDF_ResourcesDict::AddProcSets(int32_t flags)
{
    for (int32_t bit = 0; bit < 5; ++bit)
        if (flags & (1 << bit))
            AddProcSet(kProcSetNames[bit]);
}

CPDF_ResourcesDict CPDF_ResourcesDict::MakeShallowCopy(const CPDF_ResourcesDict& source, bool indirect)
{
    const GLOB_Object& from = source.m_Dict;
    if (from.GetType() != GLOB_TypeDict)
        CPDF_ResourcesDict check(from);  // throws the constructor's 1128005
    GLOB_KeyValueList entries;
    from.GetImpl()->DictGetKeyValues(from, entries, true);
    const GLOB_Object dict = from.GetDoc().NewDict(static_cast<int32_t>(entries.size()), indirect);
    for (const auto& [key, value] : entries) {
        const GLOB_ObjectType kind = value.GetType();
        if (kind == GLOB_TypeArray || kind == GLOB_TypeDict)
            dict.PutCopied(key, GLOB_ShallowCopy(value, indirect));
    }
    CPDF_ResourcesDict copy;
    copy.Assign(dict);
    return copy;
}

void CPDF_ResourcesDict::BuildCache()
{
    if (!m_Cache)
        return;
    struct Category {
        int32_t option;
        const std::string* key;
        CPDF_SignatureFunction function;
    };
    static const Category kCategories[] = {
        {CPDF_RCO_ColorSpace, &CPDF_PdfKeyColorSpace, CPDF_ScanColorSpaceResource},
        {CPDF_RCO_ExtGState, &CPDF_PdfKeyExtGState, CPDF_ScanExtGState},
        {CPDF_RCO_Font, &CPDF_PdfKeyFont, CPDF_ScanFontResource},
        {CPDF_RCO_Pattern, &CPDF_PdfKeyPattern, CPDF_ScanPatternResource},
        {CPDF_RCO_Shading, &CPDF_PdfKeyShading, CPDF_ScanShadingResource},
        {CPDF_RCO_Properties, &CPDF_PdfKeyProperties, CPDF_ScanPropertiesResource},
        {CPDF_RCO_XObjects, &CPDF_PdfKeyXObject, CPDF_ClassifyXObject}};
    for (const Category& category : kCategories)
        if (m_CacheOptions & category.option)
            CacheCategory(GetCategoryDictionary(*category.key), category.function);
}

void CPDF_ResourcesDict::CacheCategory(const GLOB_Object& categoryDict, CPDF_SignatureFunction function)
{
    if (!m_Cache || categoryDict.GetType() != GLOB_TypeDict)
        return;
    GLOB_KeyValueList entries;
    categoryDict.GetImpl()->DictGetKeyValues(categoryDict, entries, true);
    for (const auto& [name, value] : entries) {
        const uint32_t signature = function(value, m_CacheOptions);
        if (signature != 0)
            m_Cache->Record(signature, name);
    }
}

std::string CPDF_ResourcesDict::FindCachedResource(const GLOB_Object& categoryDict, const GLOB_Object& object,
                                                   uint32_t signature) const
{
    if (signature == 0 || !m_Cache)
        return std::string();
    // Each name recorded under the signature is looked up on its own: the
    // names of one signature are few, while reading the whole category for
    // them would cost every add time in proportion to the category's size.
    const std::string* candidate = nullptr;
    const auto [begin, end] = m_Cache->GetNames(signature);
    for (auto it = begin; it != end; ++it) {
        const GLOB_Object entry = EntryOf(categoryDict, it->second);
        // The object itself wins over an equal one recorded earlier.
        if (IsSameObject(entry, object))
            return it->second;
        if (!candidate && GLOB_Object::CompareDeep(entry, object))
            candidate = &it->second;
    }
    return candidate ? *candidate : std::string();
}

void CPDF_ResourcesDict::GetNestedResourceList(CPDF_ResourceList& out, int32_t kinds) const
{
    out.clear();
    CollectResources(out, kinds);
}

void CPDF_ResourcesDict::GetNestedResources(CPDF_ResourceList& out, int32_t kinds) const
{
    if (!out.empty())
        out.clear();
    CPDF_ResourceList list;
    GetNestedResourceList(list, kinds);
    out.insert(out.end(), list.begin(), list.end());
}

void CPDF_ResourcesDict::AppendColorSpacesOf(CPDF_ColorSpaceList& out) const
{
    const GLOB_Object shadings = GetShadingDictionary();
    GLOB_KeyValueList entries;
    if (shadings.GetType() == GLOB_TypeDict) {
        shadings.GetImpl()->DictGetKeyValues(shadings, entries, true);
        for (const auto& [name, shading] : entries)
            if (IsDictOrStream(shading))
                out.emplace_back(EntryOf(shading, CPDF_PdfKeyColorSpace));
    }
    const GLOB_Object colorSpaces = GetColorSpaceDictionary();
    if (colorSpaces.GetType() == GLOB_TypeDict) {
        colorSpaces.GetImpl()->DictGetKeyValues(colorSpaces, entries, true);
        for (const auto& [name, colorSpace] : entries)
            out.emplace_back(colorSpace);
    }
    const GLOB_Object xobjects = GetXObjectDictionary();
    if (xobjects.GetType() == GLOB_TypeDict) {
        xobjects.GetImpl()->DictGetKeyValues(xobjects, entries, true);
        for (const auto& [name, xobject] : entries) {
            if (xobject.GetType() != GLOB_TypeStream) {
                GLIB_OStringStream text;
                text << "Found invalid xObject: ";
                xobject.Print(text);
                GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kSource, __LINE__);
                continue;
            }
            if (!xobject.HasSubtype(CPDF_PdfKeyImage))
                continue;
            const GLOB_Object mask = EntryOf(xobject, CPDF_PdfKeyImageMask);
            if (mask.GetType() == GLOB_TypeBoolean && mask.GetImpl()->BooleanValue(mask))
                continue;
            out.emplace_back(EntryOf(xobject, CPDF_PdfKeyColorSpace));
        }
    }
    const GLOB_Object patterns = GetPatternDictionary();
    if (patterns.GetType() == GLOB_TypeDict) {
        patterns.GetImpl()->DictGetKeyValues(patterns, entries, true);
        for (const auto& [name, pattern] : entries) {
            if (!IsDictOrStream(pattern)) {
                GLIB_OStringStream text;
                text << "Found invalid pattern: ";
                pattern.Print(text);
                GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kSource, __LINE__);
                continue;
            }
            if (!HasIntegerEntry(pattern, CPDF_PdfKeyPatternType, 2))
                continue;
            const GLOB_Object shading = EntryOf(pattern, CPDF_PdfKeyShading);
            if (IsDictOrStream(shading))
                out.emplace_back(EntryOf(shading, CPDF_PdfKeyColorSpace));
        }
    }
}

void CPDF_ResourcesDict::GetUsedColorSpaces(CPDF_ColorSpaceList& out, bool thisOnly, bool clear) const
{
    if (clear)
        out.clear();
    if (thisOnly) {
        AppendColorSpacesOf(out);
        return;
    }
    CPDF_ResourceList list;
    GetNestedResourceList(list, CPDF_ROK_FormXObject | CPDF_ROK_Page | CPDF_ROK_TilingPattern | CPDF_ROK_Type3Font);
    for (const CPDF_ResourcesDict& resources : list)
        resources.AppendColorSpacesOf(out);
}

void CPDF_ResourcesDict::AppendColorantsOf(std::vector<std::string>& names) const
{
    CPDF_ColorSpaceList colorSpaces;
    AppendColorSpacesOf(colorSpaces);
    for (const CPDF_ColorSpace& colorSpace : colorSpaces)
        for (std::string& name : iCPDF_GetColorSpaceFacts(colorSpace).colorants)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
}

void CPDF_ResourcesDict::GetUsedColorants(std::vector<std::string>& out, bool thisOnly, bool clear,
                                          bool process) const
{
    if (clear)
        out.clear();
    std::vector<std::string> names;
    if (thisOnly) {
        AppendColorantsOf(names);
    } else {
        CPDF_ResourceList list;
        GetNestedResourceList(list,
                              CPDF_ROK_FormXObject | CPDF_ROK_Page | CPDF_ROK_TilingPattern | CPDF_ROK_Type3Font);
        for (const CPDF_ResourcesDict& resources : list)
            resources.AppendColorantsOf(names);
    }
    for (std::string& name : names)
        if (!CPDF_Colorant::IsAllOrNone(name) && (process || !CPDF_Colorant::IsProcessColorant(name)))
            out.push_back(std::move(name));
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
