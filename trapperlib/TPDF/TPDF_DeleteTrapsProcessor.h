#pragma once
// TPDF_DeleteTrapsProcessor: removes traps from page content as it passes:
// every trap, or the traps on the boundaries of a sorted list (boundary
// order) and the traps that touch the objects of a list. Everything else
// passes on unchanged. A trap-tagged path that paints nothing ("n") goes in
// every case. Copies share the two lists.

#include <cstdint>

#include "CPDE/CPDE_ElementProcessorBase.h"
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

private:
    bool m_DeleteAll = false;
    TPDF_BoundaryList m_Boundaries;
    TPDF_ObjectIDList m_ObjectIDs;
};
