#pragma once
// CPDE_ContentRewriter: the output side of rewriting page (or form) content.
// It owns the output content writer, the output resources, the stack of
// graphics states open in the output, the marks open in the output and a
// processor chain that ends with a WriteElement over those four. Callers pair
// it with an element parser: they install their processors, hand every
// element to ProcessElement, call Finish, and only then talk to their
// processors through the chain by the indices InstallWriter returned.
//
// The output never relies on the state in force before it: the stream opens
// with explicit settings of stroke adjustment, line width and both colours,
// and Finish closes every q level and marked-content sequence it opened.

#include <cstdint>

#include "CPDE/CPDE_ProcessorChain.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLOB/stream/GLOB_StreamData.h"

class CPDE_Element;
class GFIL_FileSpec;

class CPDE_ContentRewriter {
public:
    // Option word: the low bits are the output resources' cache options; the
    // next bit makes a page rewriter start from a new, empty resources
    // dictionary instead of the page's own.
    static constexpr int32_t ResourceOptions = 2047;
    static constexpr int32_t NewResources = 2048;

    // Into stream data the caller made, with resources over the object.
    CPDE_ContentRewriter(const GLOB_StreamData& data, const GLOB_Object& resources, int32_t options);
    // A page's new content, encoded by the filters in memory and attached to
    // the page by the page mode (CPDF_ContentWriteMode) when finished.
    CPDE_ContentRewriter(const CPDF_Page& page, int32_t pageMode, const GLOB_Object& filters,
                         const GLOB_Object& filterParameters, const GLOB_Object& streamDict, int32_t options);
    // The same, the new stream data written to the file.
    CPDE_ContentRewriter(const CPDF_Page& page, const GFIL_FileSpec& file, int32_t pageMode,
                         const GLOB_Object& filters, const GLOB_Object& filterParameters,
                         const GLOB_Object& streamDict, int32_t options);
    CPDE_ContentRewriter(const CPDE_ContentRewriter&) = delete;
    CPDE_ContentRewriter& operator=(const CPDE_ContentRewriter&) = delete;
    // Releases everything without finishing the output.
    ~CPDE_ContentRewriter();

    // Hands the element to the chain.
    void ProcessElement(CPDE_Element& element);
    // Puts a clone of the processor directly in front of the WriteElement;
    // returns its index in the chain.
    int32_t InstallWriter(const CPDE_ElementProcessorBase& processor);
    // Leaves the chain as one WriteElement that continues the count.
    void RemoveProcessors();
    // Ends the processors, closes what is open in the output, records the
    // procedure sets and closes the writer; for a page, makes the page use
    // the output resources. Nothing once the writer is closed.
    void Finish();
    // Brings the output's graphics state to the given one by writing every
    // parameter in which they differ (the groups of CPDF_GraphicsStateWriteFlags),
    // straight to the writer; nothing once the writer is closed.
    void WriteGraphicsState(const CPDF_GraphicsState& state, int32_t flags);

    // The state the output is in.
    CPDF_GraphicsState GetGraphicsState() const { return m_WrittenStates.Top(); }
    CPDF_ResourcesDict GetWriteContext() const { return m_Resources; }
    CPDF_MarkList GetWrittenMarks() const { return m_WrittenMarks; }
    GLOB_StreamData GetStreamData() const { return m_Writer->GetStreamData(); }

    // The chain, for SendParameter and QueryResult by index.
    CPDE_ProcessorChain& GetProcessors() { return m_Processors; }
    int32_t GetWriterIndex() const { return m_WriterIndex; }

private:
    static CPDF_GraphicsState AssumedState();
    static CPDF_ResourcesDict PageResources(const CPDF_Page& page, int32_t options);
    void Start();
    void KeepBlendModes();
    // The count of the WriteElement at the writer index.
    int32_t WrittenCount();
    void AppendWriter(int32_t count);

    // Members are destroyed in reverse order: the chain first, then the
    // writer, the resources, the state stack, the marks and the page.
    CPDF_Page m_Page;
    CPDF_MarkList m_WrittenMarks;
    CPDF_GraphicsStateStack m_WrittenStates{AssumedState()};
    CPDF_ResourcesDict m_Resources;
    CPDF_ContentWriter* m_Writer = nullptr;
    CPDE_ProcessorChain m_Processors;
    int32_t m_WriterIndex = 0;
};
