#include "TPDF/page/TPDF_PageUsesTransparency.h"

#include <cstddef>
#include <vector>

#include "CPDE/CPDE_Utils.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"

namespace {

// Resource trees are shared and may loop; each indirect object is looked at
// once, and the walk stops after this many.
constexpr std::size_t kMaxObjects = 4096;
constexpr int kMaxDepth = 32;

class TransparencyWalk {
public:
    bool Resources(const GLOB_Object& resources, int depth)
    {
        if (depth > kMaxDepth || !IsDict(resources) || !FirstVisit(resources))
            return false;
        return ExtGStates(Entry(resources, "ExtGState")) || XObjects(Entry(resources, "XObject"), depth) ||
               Patterns(Entry(resources, "Pattern"), depth) || Fonts(Entry(resources, "Font"), depth);
    }

private:
    static bool IsDict(const GLOB_Object& object) { return !object.IsEmpty() && object.GetType() == GLOB_TypeDict; }
    static GLOB_Object Entry(const GLOB_Object& dict, const char* key)
    {
        GLOB_Object value;
        if (IsDict(dict))
            dict.GetImpl()->DictGetIfKnown(dict, key, value);
        return value;
    }
    static GLOB_Object DictOf(const GLOB_Object& object)
    {
        if (object.IsEmpty())
            return object;
        if (object.GetType() == GLOB_TypeStream)
            return object.GetStreamDict();
        return object;
    }
    static GLOB_KeyValueList Values(const GLOB_Object& dict)
    {
        GLOB_KeyValueList entries;
        if (IsDict(dict))
            dict.GetImpl()->DictGetKeyValues(dict, entries, true);
        return entries;
    }
    bool FirstVisit(const GLOB_Object& object)
    {
        if (!object.GetImpl()->IsIndirect(object))
            return m_Seen.size() < kMaxObjects;
        if (m_Seen.size() >= kMaxObjects)
            return false;
        for (const GLOB_Object& seen : m_Seen)
            if (seen.GetImpl() == object.GetImpl() && object.GetImpl()->IsSameObject(seen, object))
                return false;
        m_Seen.push_back(object);
        return true;
    }

    static bool ExtGStates(const GLOB_Object& states)
    {
        for (const auto& entry : Values(states))
            if (CPDE_SeeThroughEntries(entry.second, {"ca", "CA"}))
                return true;
        return false;
    }
    bool XObjects(const GLOB_Object& xobjects, int depth)
    {
        for (const auto& entry : Values(xobjects)) {
            if (entry.second.IsEmpty() || entry.second.GetType() != GLOB_TypeStream || !FirstVisit(entry.second))
                continue;
            const GLOB_Object dict = entry.second.GetStreamDict();
            const std::string subtype = dict.GetName("Subtype", "");
            if (subtype == "Image") {
                const GLOB_Object mask = Entry(dict, "SMask");
                if (!mask.IsEmpty() && mask.GetType() == GLOB_TypeStream)
                    return true;
                const GLOB_Object inData = Entry(dict, "SMaskInData");
                if (!inData.IsEmpty() && inData.GetType() == GLOB_TypeInteger && dict.GetInteger("SMaskInData", 0) != 0)
                    return true;
            } else if (subtype == "Form") {
                const GLOB_Object group = Entry(dict, "Group");
                if (IsDict(group) && group.GetName("S", "") == "Transparency")
                    return true;
                if (Resources(Entry(dict, "Resources"), depth + 1))
                    return true;
            }
        }
        return false;
    }
    bool Patterns(const GLOB_Object& patterns, int depth)
    {
        for (const auto& entry : Values(patterns)) {
            const GLOB_Object dict = DictOf(entry.second);
            if (!IsDict(dict))
                continue;
            if (CPDE_SeeThroughEntries(Entry(dict, "ExtGState"), {"ca", "CA"}))
                return true;
            if (Resources(Entry(dict, "Resources"), depth + 1))
                return true;
        }
        return false;
    }
    bool Fonts(const GLOB_Object& fonts, int depth)
    {
        for (const auto& entry : Values(fonts)) {
            const GLOB_Object dict = DictOf(entry.second);
            if (IsDict(dict) && dict.GetName("Subtype", "") == "Type3" &&
                Resources(Entry(dict, "Resources"), depth + 1))
                return true;
        }
        return false;
    }

    std::vector<GLOB_Object> m_Seen;
};

}  // namespace

bool TPDF_PageUsesTransparency(const CPDF_Page& page)
{
    const GLOB_Object& dict = page.GetDict();
    if (dict.IsEmpty())
        return false;
    TransparencyWalk walk;
    try {
        return walk.Resources(page.GetResources().GetDictionary(), 0);
    } catch (const GLIB_Exception&) {
        // An entry of the wrong kind ends the walk: nothing see-through was
        // found before it.
    }
    return false;
}

std::string TPDF_PageBlendingSpaceName(const CPDF_Page& page)
{
    const GLOB_Object& dict = page.GetDict();
    GLOB_Object group;
    if (dict.IsEmpty() || !dict.GetImpl()->DictGetIfKnown(dict, "Group", group) ||
        group.GetType() != GLOB_TypeDict)
        return std::string();
    GLOB_Object space;
    if (!group.GetImpl()->DictGetIfKnown(group, "CS", space))
        return std::string();
    if (space.GetType() == GLOB_TypeArray && space.GetImpl()->ArrayLength(space) > 0)
        space = space.GetAt(0);
    return space.GetType() == GLOB_TypeName ? space.GetNameValue() : std::string();
}
