#pragma once
// CSEP_ResourceCache: the registry between the two passes of separating one
// content stream. The content separator records each resource it meets,
// with the graphics states of its distinct uses and a new plate name for
// each; the resource separator then writes one object per plate under each
// recorded name. Eight categories, each a map ordered by the source names'
// bytes, with a name counter of its own ("CS1", "Fm1", "Im1", ...).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLOB/GLOB_Object.h"

enum CSEP_ResourceCategory : int32_t {
    CSEP_RC_ColorSpace = 0,
    CSEP_RC_ExtGState = 1,
    CSEP_RC_Font = 2,
    CSEP_RC_Form = 3,
    CSEP_RC_Image = 4,
    CSEP_RC_InlineImage = 5,
    CSEP_RC_Pattern = 6,
    CSEP_RC_Shading = 7,
    CSEP_RC_Count = 8
};

class CSEP_ResourceCache {
public:
    // One source resource: its object and, in parallel, the graphics state
    // and the new name of each distinct use. An entry without uses stands
    // for itself under its source name.
    struct Entry {
        Entry() = default;
        explicit Entry(const GLOB_Object& resource) : object(resource) {}
        GLOB_Object object;
        std::vector<CPDF_GraphicsState> states;
        std::vector<std::string> names;
    };
    using Map = std::map<std::string, Entry>;

    class Iterator {
    public:
        Iterator(Map::const_iterator current, Map::const_iterator end) : m_Current(current), m_End(end) {}
        bool HasMore() const { return m_Current != m_End; }
        // The current entry and its source name, then the next; at the end a
        // FATAL report.
        Entry Next(std::string& sourceName);

    private:
        Map::const_iterator m_Current;
        Map::const_iterator m_End;
    };

    CSEP_ResourceCache() = default;

    void ResetCounters();
    // The entry's place, or the category's end (compare with End).
    Map::iterator Find(CSEP_ResourceCategory category, const std::string& sourceName);
    Map::iterator End(CSEP_ResourceCategory category);
    // Inserts, or replaces the stored entry's object, states and names.
    void SetEntry(CSEP_ResourceCategory category, const std::string& sourceName, const Entry& entry);
    // The category's prefix followed by its next count.
    std::string MakeName(CSEP_ResourceCategory category);
    Iterator Begin(CSEP_ResourceCategory category) const;

    static const char* GetPrefix(CSEP_ResourceCategory category);

private:
    Map m_Maps[CSEP_RC_Count];
    int32_t m_Counters[CSEP_RC_Count] = {};
};
