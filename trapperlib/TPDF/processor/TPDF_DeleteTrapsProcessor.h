#pragma once
// TPDF_DeleteTrapsProcessor: removes traps from page content as it passes:
// every trap, or the traps on the boundaries of a sorted list (boundary
// order) and the traps that touch the objects of a list. Everything else
// passes on unchanged. A trap-tagged path that paints nothing ("n") goes in
// every case. Copies share the two lists.
//
// An image trap around one object (kind 2) stands for the part of its
// object's mask that trapping took away. When such a trap goes, its mask is
// remembered, and the object (which follows its traps in the content) gets
// the union of both masks back, with the clip the trap was painted under.
// The object's own image is left alone: a masked image gets a copy with the
// new mask.

#include <cstdint>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/content/CPDF_PathList.h"
#include "GLOB/GLOB_Object.h"
#include "TPDF/TPDF_SharedLists.h"

class TPDF_DeleteTrapsProcessor : public CPDE_ElementProcessorBase {
public:
    explicit TPDF_DeleteTrapsProcessor(bool deleteAll);
    // Either list may be empty (a null pointer).
    TPDF_DeleteTrapsProcessor(const TPDF_BoundaryList& boundaries, const TPDF_ObjectIDList& objectIDs);
    TPDF_DeleteTrapsProcessor(const TPDF_DeleteTrapsProcessor& other);
    ~TPDF_DeleteTrapsProcessor() override;

    // Every element kind arrives here.
    void ProcessElement(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;

    // Whether a trap-tagged element is one this processor removes.
    bool IsDeleted(const CPDE_Element& trap) const;

    // The object whose image a deleted trap will restore; 0 when none.
    int32_t GetPendingObjectID() const { return m_PendingID; }

private:
    void RememberImageTrap(const CPDE_Element& trap);
    void RestoreImageObject(CPDE_Element& element);

    bool m_DeleteAll = false;
    TPDF_BoundaryList m_Boundaries;
    TPDF_ObjectIDList m_ObjectIDs;
    int32_t m_PendingID = 0;
    CPDF_PathList m_ClipPaths;
    GLOB_Object m_TrapImage;
};
