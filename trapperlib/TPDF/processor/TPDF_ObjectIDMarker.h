#pragma once
// TPDF_ObjectIDMarker: numbers the painted objects of an untrapped page
// 1, 2, 3 ... in painting order, labelling each with its object tag. The
// members of a blend share one ID (VAXO_obe for all but the last, VAXO_obl
// for the last); each showing string of a text object is an object of its
// own. Traps and stray labels found on the way are dropped. Every element
// kept is written through the processor's own content rewriter and passed
// on to the next processor.

#include <cstdint>
#include <functional>
#include <memory>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Object.h"

class TPDF_ObjectIDMarker : public CPDE_ElementProcessorBase {
public:
    // The rewritten content goes to the three targets (filters, filter
    // parameters, stream dictionary) with a fresh resources dictionary.
    TPDF_ObjectIDMarker(const GLOB_Object& filters, const GLOB_Object& filterParameters,
                        const GLOB_Object& streamDict, const CPDF_Page& page);
    explicit TPDF_ObjectIDMarker(const CPDF_Page& page);
    // Takes the page, the targets and the next object ID; a rewriter of its own.
    TPDF_ObjectIDMarker(const TPDF_ObjectIDMarker& other);
    ~TPDF_ObjectIDMarker() override;

    void ProcessPath(CPDE_Element& element) override;
    void ProcessTextObject(CPDE_Element& element) override;
    void ProcessPSXObject(CPDE_Element& element) override;
    void ProcessMarkPoint(CPDE_Element& element) override;
    void ProcessRaw(CPDE_Element& element) override;
    void ProcessElement(CPDE_Element& element) override;
    void EndOfContent() override;
    CPDE_ElementProcessorBase* Clone() const override;

    int32_t GetNextObjectID() const { return m_NextObjectID; }

private:
    void Keep(CPDE_Element& element);
    void Unlabelled(CPDE_Element& element);

    int32_t m_NextObjectID = 1;
    CPDF_Page m_Page;
    GLOB_Object m_Filters;
    GLOB_Object m_FilterParameters;
    GLOB_Object m_StreamDict;
    std::unique_ptr<CPDE_ContentRewriter> m_Rewriter;
};

// The object-tag kind of a path: 0 outside a blend, 1 a blend member other
// than the last, 2 the last member.
int32_t TPDF_PathLabelKind(const CPDE_Element& path);
// The next object ID after one that was given, kept within the 32-bit range.
int32_t TPDF_NextObjectID(int32_t id);
// Rebuilds a text object without its own object and trap tags. Each text
// string of it that is not clip-only (render mode 7) goes to `label`, which
// labels it and says whether it stays; the other members stay with their
// object and trap tags dropped. False, with `rebuilt` untouched, when no
// member stays.
bool TPDF_RelabelTextObject(CPDE_Element& element, const std::function<bool(CPDE_Element&)>& label,
                            CPDE_Element& rebuilt);
