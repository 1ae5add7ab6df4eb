#pragma once
// WriteElement: the terminal processor of a content rewriter's chain. Each
// element that reaches it writes itself into the output (Write closes and
// opens marked content, brings the written graphics state to the element's
// and registers the resources it names), is counted, and adds the PDF
// procedure sets it needs to the flag word. Nothing is passed on, so a
// WriteElement is always the last processor of its chain.
//
// It owns none of what it writes through: the marks, the written-state
// stack, the resources and the content writer belong to the rewriter, which
// keeps them alive as long as its chain.

#include <cstdint>

#include "CPDE/CPDE_ElementProcessorBase.h"

class CPDF_ContentWriter;
class CPDF_GraphicsStateStack;
class CPDF_MarkList;
class CPDF_ResourcesDict;

class WriteElement : public CPDE_ElementProcessorBase {
public:
    // The count and procedure sets (CPDF_ProcSetFlags) of the WriteElement
    // asked; starts at count 0 and PDF.
    class Result : public CPDE_ElementProcessorBase::ResultBase {
    public:
        int32_t count = 0;
        int32_t procSets = 1;
    };

    WriteElement(CPDF_MarkList* marks, CPDF_GraphicsStateStack* states, CPDF_ResourcesDict* resources,
                 CPDF_ContentWriter* writer, int32_t count);

    void ProcessElement(CPDE_Element& element) override;
    void FillResult(ResultBase& result) override;
    CPDE_ElementProcessorBase* Clone() const override;

    int32_t GetCount() const { return m_Count; }
    int32_t GetProcSets() const { return m_ProcSets; }

    // The procedure sets an element's content needs: Text for a text object,
    // ImageB / ImageC / ImageI by an image's kind and colour space, the
    // /ProcSet names of a form's own resources; 0 for other kinds.
    static int32_t ProcSetsOf(const CPDE_Element& element);

private:
    CPDF_MarkList* m_Marks;
    CPDF_GraphicsStateStack* m_States;
    CPDF_ResourcesDict* m_Resources;
    CPDF_ContentWriter* m_Writer;
    int32_t m_Count;
    int32_t m_ProcSets = 1;
};
