#pragma once
// CPDF_ResourcesDict: the typed view of a resources dictionary, the
// dictionary whose categories ("Font", "XObject", "Pattern" ...) map resource
// names to the objects that content refers to by name. It also knows whose
// "Resources" entry the dictionary is (its owner): a page or page-tree node,
// a form XObject, a tiling pattern or a Type 3 font.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourceSignatures.h"
#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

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

// Procedure sets named in "ProcSet".
enum CPDF_ProcSetFlags : int32_t {
    CPDF_PSF_PDF = 1,
    CPDF_PSF_Text = 2,
    CPDF_PSF_ImageB = 4,
    CPDF_PSF_ImageC = 8,
    CPDF_PSF_ImageI = 16
};

// Resources dictionaries in the order they were found.
using CPDF_ResourceList = std::vector<CPDF_ResourcesDict>;
// Colour spaces in the order they were met.
using CPDF_ColorSpaceList = std::vector<CPDF_ColorSpace>;

// Adding: an object added to a category is first looked for among the
// entries already there through the lookup cache (when there is one and it
// covers the category); only when none is equal is a copy stored, under the
// caller's prefix followed by a number ("GS1", "GS2" ...). Copies of a
// resources object share its cache, so names numbered through one copy go on
// in the others. Without a cache every add stores a new entry under the
// lowest free number.
class CPDF_ResourcesDict {
public:
    // No dictionary and no owner. The options (CPDF_ResourceCacheOptions) say
    // which categories a lookup cache covers (0: no cache).
    explicit CPDF_ResourcesDict(int32_t cacheOptions = 0);
    // Over a dictionary; throws 1128005 for anything else. With options the
    // cache is filled from the dictionary's entries.
    explicit CPDF_ResourcesDict(const GLOB_Object& dict, int32_t cacheOptions = 0);

    const GLOB_Object& GetDictionary() const { return m_Dict; }
    const GLOB_Object& GetOwner() const { return m_Owner; }
    int32_t GetCacheOptions() const { return m_CacheOptions; }

    const CPDF_ResourceCache* GetCache() const { return m_Cache.get(); }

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

    // The resources of the content that draws the content of these (a form's
    // own resources lie within the page's or an enclosing form's): a name
    // these lack is looked up there, as Ghostscript and poppler do. What is
    // added goes into this dictionary alone.
    void SetEnclosing(const CPDF_ResourcesDict& enclosing);
    const CPDF_ResourcesDict* GetEnclosing() const { return m_Enclosing.get(); }

    // The named entry of a category, else that of the enclosing resources;
    // a Null object when no category dictionary holds the name.
    GLOB_Object GetResource(const std::string& categoryKey, const std::string& name) const;
    GLOB_Object GetExtGState(const std::string& name) const;
    GLOB_Object GetFont(const std::string& name) const;
    GLOB_Object GetShading(const std::string& name) const;
    GLOB_Object GetPattern(const std::string& name) const;
    GLOB_Object GetProperties(const std::string& name) const;
    GLOB_Object GetXObject(const std::string& name) const;
    // The named colour space; the null colour space when the entry is
    // missing or Null. An entry that names no colour space throws 1128003.
    CPDF_ColorSpace GetColorSpace(const std::string& name) const;

    // Makes a new empty dictionary (in the default in-memory document) when
    // there is none or it is Null.
    void EnsureDictionary();
    // Adds the object to the category (CPDF_ResourceCategory) and returns
    // its name: the name of an equal entry the cache knows, or a new name
    // made of the prefix and a number. The found flag, when given, tells
    // which of the two it was.
    std::string AddResource(int32_t category, const GLOB_Object& object, const std::string& prefix,
                            uint32_t signature, bool* found = nullptr);
    // Stores a copy of the object under exactly this name (replacing an
    // entry of that name) and records the signature in the cache.
    void AddResourceToKey(const std::string& categoryKey, const std::string& name, const GLOB_Object& object,
                          uint32_t signature);
    std::string AddColorSpace(const GLOB_Object& colorSpace, const std::string& prefix);
    std::string AddFont(const GLOB_Object& font, const std::string& prefix);
    std::string AddExtGState(const GLOB_Object& extGState, const std::string& prefix);
    // AddExtGState for the dictionary that make() gives, which the caller
    // describes: equal descriptions stand for equal dictionaries. When an
    // add under the same description still holds (nothing recorded in the
    // cache since, the same category dictionary, the same entries under its
    // signature) its name comes back without the dictionary being made: the
    // lookup would find that name again, for entries are not changed in
    // place, as their recorded signatures already assume.
    std::string AddDescribedExtGState(const std::string& description, const std::function<GLOB_Object()>& make,
                                      const std::string& prefix);
    std::string AddShading(const GLOB_Object& shading, const std::string& prefix);
    std::string AddPattern(const GLOB_Object& pattern, const std::string& prefix);
    std::string AddProperties(const GLOB_Object& properties, const std::string& prefix);
    // Also records the stored copy's own signature, which differs from the
    // original's when the copy got another object number.
    std::string AddXObject(const GLOB_Object& xobject, const std::string& prefix);

    // The "ColorSpace" entry of a Separation (one name) or DeviceN (any other
    // count) space whose colorants are exactly these, in this order; an empty
    // handle when there is none.
    GLOB_Object FindColorantColorSpace(const std::vector<std::string>& colorants) const;
    // The "Shading" entry deep-equal to the shading and its name; an empty
    // handle (and the name left alone) when there is none.
    GLOB_Object FindShading(const GLOB_Object& shading, std::string* nameOut = nullptr) const;

    // CPDF_ProcSetFlags of the names in "ProcSet".
    int32_t GetProcSets() const;
    // Appends the name to "ProcSet" unless it is there.
    void AddProcSet(const std::string& name);
    void AddProcSets(int32_t flags);

    // A resources object over a new dictionary (in the source dictionary's
    // document) holding one-level copies of the source's category
    // dictionaries and arrays; no owner, no cache. Adding to it leaves the
    // source alone.
    static CPDF_ResourcesDict MakeShallowCopy(const CPDF_ResourcesDict& source, bool indirect);

    // Fills the cache from the dictionary (nothing without a cache).
    void BuildCache();
    // Records the signature of every entry of one category dictionary.
    void CacheCategory(const GLOB_Object& categoryDict, CPDF_SignatureFunction function);
    // The name of an entry of the category dictionary equal to the object,
    // preferring the object itself; empty when the cache knows none.
    std::string FindCachedResource(const GLOB_Object& categoryDict, const GLOB_Object& object,
                                   uint32_t signature) const;

    // Empties the list, puts a copy of this object first, then every
    // resources object nested below it (form XObjects, tiling patterns,
    // Type 3 fonts, as the kinds select) depth first.
    void GetNestedResourceList(CPDF_ResourceList& out, int32_t kinds) const;
    // The same list, appended to an array that is emptied first.
    void GetNestedResources(CPDF_ResourceList& out, int32_t kinds) const;
    // Appends this object and the nested ones that the mask selects.
    void CollectResources(CPDF_ResourceList& out, int32_t mask) const;

    // The colour spaces that this resources object uses, appended in the
    // order met (repeats kept): the "ColorSpace" of every shading, every
    // "ColorSpace" entry, the "ColorSpace" of every image that is no mask,
    // and the shading colour space of every shading pattern. XObject and
    // pattern entries of the wrong kind are logged as warnings and skipped;
    // an entry that is no colour space throws 1128003.
    void AppendColorSpacesOf(CPDF_ColorSpaceList& out) const;
    // The colour spaces of this object alone (thisOnly) or of it and every
    // resources object nested in it.
    void GetUsedColorSpaces(CPDF_ColorSpaceList& out, bool thisOnly, bool clear) const;
    // Appends the colorant names that this object's colour spaces paint and
    // that the list does not hold yet (exact comparison).
    void AppendColorantsOf(std::vector<std::string>& names) const;
    // The colorants painted by this object alone (thisOnly) or by it and
    // everything nested in it, each once, without "All" and "None", and
    // without the process colorants unless asked for. The caller's list is
    // not searched for repeats.
    void GetUsedColorants(std::vector<std::string>& out, bool thisOnly, bool clear, bool process) const;

private:
    void AppendNestedResources(const GLOB_Object& dict, CPDF_ResourceList& out, int32_t kinds,
                               class iCPDF_NodeTrail& trail) const;

    GLOB_Object m_Dict;
    GLOB_Object m_Owner;
    TMPL_ReferenceCountPointer<CPDF_ResourceCache> m_Cache;
    int32_t m_CacheOptions;
    std::shared_ptr<const CPDF_ResourcesDict> m_Enclosing;
};

inline GLOB_Object GLOB_GetObjectMember0(const CPDF_ResourcesDict& resources)
{
    return resources.GetDictionary();
}
