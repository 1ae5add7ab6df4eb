#pragma once
// TPDF_VerifyObjectsProcessor: numbers the objects of a trapped page again,
// 1, 2, 3 ... in painting order, as the object-ID marker does, but keeps the
// traps. Which old ID became which new ID goes into a TPDF_ObjectIDMap;
// when that map is not the identity, the repair pass rewrites the IDs in the
// trap tags. It also notes the largest ID the traps name: traps that name
// objects beyond the last one make the map non-identical, so the repair pass
// removes them. Every element is written through the processor's own
// content rewriter and passed on.

#include <cstdint>
#include <memory>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Object.h"
#include "TPDF/processor/TPDF_ObjectIDMap.h"

// An element with an old ID could not be labelled even without its object
// and trap tags.
inline constexpr int TPDF_ErrCannotRelabel = 1200006;

class TPDF_VerifyObjectsProcessor : public CPDE_ElementProcessorBase {
public:
    TPDF_VerifyObjectsProcessor(const GLOB_Object& filters, const GLOB_Object& filterParameters,
                                const GLOB_Object& streamDict, const CPDF_Page& page);
    // Takes the page and the targets and starts afresh.
    TPDF_VerifyObjectsProcessor(const TPDF_VerifyObjectsProcessor& other);
    ~TPDF_VerifyObjectsProcessor() override;

    void ProcessPath(CPDE_Element& element) override;
    void ProcessTextObject(CPDE_Element& element) override;
    void ProcessPSXObject(CPDE_Element& element) override;
    void ProcessMarkPoint(CPDE_Element& element) override;
    void ProcessRaw(CPDE_Element& element) override;
    void ProcessElement(CPDE_Element& element) override;
    // Finishes the rewriter; traps naming IDs beyond the last mapped one add
    // a run after them.
    void EndOfContent() override;
    CPDE_ElementProcessorBase* Clone() const override;
    // A repair processor as the result receives the map when it is not the
    // identity.
    void FillResult(ResultBase& result) override;

    // Labels one element with the next ID (kind as for object tags);
    // throws 1200006 when an element with an old ID cannot be labelled.
    void VerifyElement(CPDE_Element& element, int32_t kind);

    const TPDF_ObjectIDMap& GetIDMap() const { return m_IDMap; }
    int32_t GetNextObjectID() const { return m_NextObjectID; }
    int32_t GetLargestTrapReferencedID() const { return m_LargestTrapID; }

private:
    void Keep(CPDE_Element& element);
    void Unlabelled(CPDE_Element& element);

    int32_t m_NextObjectID = 1;
    bool m_InBlend = false;
    TPDF_ObjectIDMap m_IDMap;
    int32_t m_LargestTrapID = 0;
    CPDF_Page m_Page;
    GLOB_Object m_Filters;
    GLOB_Object m_FilterParameters;
    GLOB_Object m_StreamDict;
    std::unique_ptr<CPDE_ContentRewriter> m_Rewriter;
};
