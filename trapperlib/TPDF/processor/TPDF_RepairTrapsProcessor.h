#pragma once
// TPDF_RepairTrapsProcessor: after the verify processor numbered a trapped
// page's objects again, rewrites the object IDs inside the trap marks
// (boundary and owner) through the verify processor's ID map, and removes
// the traps whose objects no longer exist. With targets it writes the
// repaired content through a content rewriter of its own and, at the end,
// the page's "HasTraps" value; without, it only passes elements on.
//
// It is also the result object through which the verify processor hands
// over its map (TPDF_VerifyObjectsProcessor::FillResult).

#include <memory>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Object.h"
#include "TPDF/processor/TPDF_ObjectIDMap.h"

class TPDF_RepairTrapsProcessor : public CPDE_ElementProcessorBase, public CPDE_ElementProcessorBase::ResultBase {
public:
    TPDF_RepairTrapsProcessor() = default;
    TPDF_RepairTrapsProcessor(const GLOB_Object& filters, const GLOB_Object& filterParameters,
                              const GLOB_Object& streamDict, const CPDF_Page& page);
    // Takes the map, the page and the targets; no rewriter, nothing changed.
    TPDF_RepairTrapsProcessor(const TPDF_RepairTrapsProcessor& other);
    ~TPDF_RepairTrapsProcessor() override;

    void SetIDMap(const TPDF_ObjectIDMap& map) { m_IDMap = map; }
    const TPDF_ObjectIDMap& GetIDMap() const { return m_IDMap; }
    // The map is not the identity.
    bool NeedsRepair() const { return !m_IDMap.IsIdentity(); }
    bool IsChanged() const { return m_Changed; }

    void ProcessElement(CPDE_Element& element) override;
    // Finishes the rewriter and writes "HasTraps": true when a mark was
    // rewritten or the page still holds trap marks.
    void EndOfContent() override;
    CPDE_ElementProcessorBase* Clone() const override;

private:
    TPDF_ObjectIDMap m_IDMap;
    bool m_Changed = false;
    bool m_HasTargets = false;
    bool m_KeepsTraps = false;
    CPDF_Page m_Page;
    GLOB_Object m_Filters;
    GLOB_Object m_FilterParameters;
    GLOB_Object m_StreamDict;
    std::unique_ptr<CPDE_ContentRewriter> m_Rewriter;
};
