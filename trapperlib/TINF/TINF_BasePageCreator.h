#pragma once
// TINF_BasePageCreator: builds the private pages from which the page view
// draws a page under its display options. A processor in a chain over the
// page's content, it passes every element on unchanged and copies it into
//
// - the base page (options "Transparent Objects Hidden" and "Traps
//   Hidden"): page 0 of a new in-memory document, the content without paint
//   in transparent colorants or without traps;
// - the overlay (options "Overprinted Objects Highlighted" and "Traps
//   Highlighted"): page 0 of a second new document holding only grey
//   highlight shapes, overprinted objects first, traps appended.
//
// With a built engine the overprinted objects are not taken from the content
// but drawn at Close from the engine's outline of the objects it marks as
// overprinting. Without a base option the page is its own base page.
//
// On Close (a parameter sent through the chain to the creator's index) the
// pages are finished and saved, and the caller's display page reference is
// filled: base document, page and options, with the overlay as its second
// page reference (the empty reference without an overlay), each with a new
// serial number. Unless told to make new ones, a creator reuses the pages of
// the reference when they were made for the same options (not an overlay
// with both highlights over a built engine, whose Close redraws it); a
// creator that never receives Close leaves the reference as it was.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Doc.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/display/TPDF_DisplayOptions.h"

class CPDE_ContentRewriter;
class GRPH_Rect;
class TPDF_DisplayPageReference;

class TINF_BasePageCreator : public CPDE_ElementProcessorBase {
public:
    // Sent to the creator's chain index once the content is parsed.
    class Close : public CPDE_ElementProcessorBase::ParameterBase {
    public:
        ~Close() override;
    };

    // An empty list, no options, no reference.
    TINF_BasePageCreator();
    // The list (none: an empty list) and the options are copied; the
    // reference is not owned. forceNew: never reuse earlier pages (after
    // the page content changed).
    TINF_BasePageCreator(const TINF_DisplayList* list, const TPDF_DisplayOptions* options,
                         TPDF_DisplayPageReference* reference, int32_t forceNew);
    ~TINF_BasePageCreator() override;

    void ProcessElement(CPDE_Element& element) override;
    void EndOfContent() override;
    // A fresh creator with the same list, options, reference and forceNew.
    CPDE_ElementProcessorBase* Clone() const override;
    void ReceiveParameter(const ParameterBase& parameter) override;

    // The names of the colorants of the trapping details whose colorant
    // type is "Transparent", in the details' order.
    static std::vector<std::string> TransparentColorants(const TPDF_ColorantDetails& details);

private:
    void Initialise();
    void InitialiseBase(const GRPH_Rect& box);
    void InitialiseOverlay(const GRPH_Rect& box);
    void DrawEngineOverprint();
    void Finish();

    TINF_DisplayList m_List;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_Reference = nullptr;
    int32_t m_ForceNew = 0;
    CPDF_Doc m_BaseDoc;
    CPDF_Doc m_OverlayDoc;
    int32_t m_BaseIndex = 0;
    int32_t m_OverlayIndex = 0;
    std::unique_ptr<CPDE_ContentRewriter> m_BaseWriter;
    std::unique_ptr<CPDE_ContentRewriter> m_OverprintWriter;
    std::unique_ptr<CPDE_ContentRewriter> m_TrapWriter;
    bool m_Initialised = false;
};
