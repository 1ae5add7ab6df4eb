#pragma once
// CPDF_ResourcesDict: the typed view of a resources dictionary, the
// dictionary whose categories ("Font", "XObject", "Pattern" ...) map resource
// names to the objects that content refers to by name. It also knows whose
// "Resources" entry the dictionary is (its owner): a page or page-tree node,
// a form XObject, a tiling pattern or a Type 3 font.

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"

class CPDF_ResourcesDict;

// Resource categories; the code indexes the category keys.
enum CPDF_ResourceCategory : int32_t {
    CPDF_RC_ColorSpace = 0,
    CPDF_RC_Font = 1,
    CPDF_RC_ExtGState = 2,
    CPDF_RC_Shading = 3,
    CPDF_RC_Pattern = 4,
    CPDF_RC_ProcSet = 5,
    CPDF_RC_Properties = 6,
    CPDF_RC_XObject = 7
};

// Kinds of owner; the same bits select what the nested walk descends into.
enum CPDF_ResourceOwnerKind : int32_t {
    CPDF_ROK_None = 0,
    CPDF_ROK_FormXObject = 1,
    CPDF_ROK_Page = 2,
    CPDF_ROK_TilingPattern = 4,
    CPDF_ROK_Type3Font = 8
};

// Resources dictionaries in the order they were found.
using CPDF_ResourceList = std::vector<CPDF_ResourcesDict>;

class CPDF_ResourcesDict {
public:
    // No dictionary and no owner. The options say which categories a lookup
    // cache covers (0: none).
    explicit CPDF_ResourcesDict(int32_t cacheOptions = 0);
    // Over a dictionary; throws 1128005 for anything else.
    explicit CPDF_ResourcesDict(const GLOB_Object& dict, int32_t cacheOptions = 0);

    const GLOB_Object& GetDictionary() const { return m_Dict; }
    const GLOB_Object& GetOwner() const { return m_Owner; }
    int32_t GetCacheOptions() const { return m_CacheOptions; }

    // Binds to the object, without owner and without cache; no kind check.
    void Assign(const GLOB_Object& dict);
    // Binds to the object without owner; the cache stays.
    void SetDictionary(const GLOB_Object& dict);
    // Binds to the object's "Resources" when that is a dictionary.
    void SetFromOwner(const GLOB_Object& owner);
    // Like SetFromOwner, but for a page or page-tree node the resources are
    // looked for up the "Parent" chain; the owner is the node holding them.
    void SetFromPage(const GLOB_Object& object);
    int32_t GetOwnerKind() const;

    static std::string GetCategoryKey(int32_t category);
    // The entry under the category key; an empty handle without a dictionary.
    GLOB_Object GetCategoryDictionary(const std::string& key) const;
    GLOB_Object GetColorSpaceDictionary() const;
    GLOB_Object GetFontDictionary() const;
    GLOB_Object GetExtGStateDictionary() const;
    GLOB_Object GetShadingDictionary() const;
    GLOB_Object GetPatternDictionary() const;
    GLOB_Object GetPropertiesDictionary() const;
    GLOB_Object GetXObjectDictionary() const;
    GLOB_Object GetProcSet() const;

    // The named entry of a category; a Null object when the category is no dictionary.
    GLOB_Object GetResource(const std::string& categoryKey, const std::string& name) const;
    GLOB_Object GetExtGState(const std::string& name) const;
    GLOB_Object GetFont(const std::string& name) const;
    GLOB_Object GetShading(const std::string& name) const;
    GLOB_Object GetPattern(const std::string& name) const;
    GLOB_Object GetProperties(const std::string& name) const;
    GLOB_Object GetXObject(const std::string& name) const;

    // Empties the list, puts a copy of this object first, then every
    // resources object nested below it (form XObjects, tiling patterns,
    // Type 3 fonts, as the kinds select) depth first.
    void GetNestedResourceList(CPDF_ResourceList& out, int32_t kinds) const;
    // Appends this object and the nested ones that the mask selects.
    void CollectResources(CPDF_ResourceList& out, int32_t mask) const;

private:
    void AppendNestedResources(const GLOB_Object& dict, CPDF_ResourceList& out, int32_t kinds,
                               class iCPDF_NodeTrail& trail) const;

    GLOB_Object m_Dict;
    GLOB_Object m_Owner;
    int32_t m_CacheOptions;
};

inline GLOB_Object GLOB_GetObjectMember0(const CPDF_ResourcesDict& resources)
{
    return resources.GetDictionary();
}
