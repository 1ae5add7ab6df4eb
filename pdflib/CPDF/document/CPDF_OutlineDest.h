#pragma once
// CPDF_OutlineDest: an outline item's destination during an outline copy: the
// resolved destination array in the source and its re-targeted copy.

#include "CPDF/document/CPDF_PageCopyMap.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

class CPDF_OutlineDest {
public:
    explicit CPDF_OutlineDest(const CPDF_PageCopyMap* map = nullptr) : m_Map(map) {}

    // True when the item's destination resolves and its page was copied.
    bool Resolve(const GLOB_Doc& source, const GLOB_Object& item);
    // Makes the destination array in dest that points to the copied page.
    void Retarget(const GLOB_Doc& dest);
    // A new indirect item dictionary in dest with the "GoTo" action and the title.
    GLOB_Object MakeItemDict(const GLOB_Doc& dest, const GLOB_Object& sourceItem) const;

    const GLOB_Object& GetSourceDest() const { return m_Source; }
    const GLOB_Object& GetRetargeted() const { return m_Retargeted; }
    const CPDF_PageCopyMap* Map() const { return m_Map; }

private:
    const CPDF_PageCopyMap* m_Map;
    GLOB_Object m_Source;
    GLOB_Object m_Retargeted;
};

// The destination array of an outline item: "Dest", or the GoTo destination
// of its "A", a name or string resolved through the named destinations.
bool CPDF_ResolveItemDest(const GLOB_Doc& source, const GLOB_Object& item, GLOB_Object& dest);
// The "D" of the first "GoTo" action in an action, an array of actions or a
// "Next" chain. A chain that returns to an action already met ends there.
bool CPDF_FindGoToDest(const GLOB_Object& action, GLOB_Object& dest);
