#pragma once
// Element input under test: a page of 200 x 200 with four process
// separations, page content parsed into elements, and an insertion that
// records what input hands over (the path set with its clip group, the
// record, the colours) instead of entering it into the planar map.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/input/TENG_Input.h"

inline constexpr TENG_PathSetSteps kInputTestSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

// One object as input handed it to the insertion.
struct TENG_EnteredObject {
    std::unique_ptr<TENG_PathSet> paths;  // clip group (groupSplit), then the object's regions
    int32_t option1 = 0, option2 = 0, clipRule = 0, pathRule = 0, id = 0, order = 0;
    double pardlim = 0.0;
    TENG_InputObjectRecord record;
    std::vector<float> colours;     // empty: none given
    std::vector<uint8_t> painted;   // empty: none given
};

inline std::vector<TENG_EnteredObject>& TENG_EnteredObjects()
{
    static std::vector<TENG_EnteredObject> entered;
    return entered;
}

inline void TENG_RecordInsertion(TENG_PathSet& paths, TENG_EngineContext& context, int32_t option1, int32_t option2,
                                 int32_t clipRule, int32_t pathRule, int32_t externalId, const void* description,
                                 int32_t order, const float* colour, const uint8_t* painted)
{
    TENG_EnteredObject e;
    e.paths = std::make_unique<TENG_PathSet>(kInputTestSteps);
    e.paths->pardlim = paths.pardlim;
    e.paths->zeroTolerance = paths.zeroTolerance;
    if (paths.subPathCount > 0)
        TENG_PathSet::AppendSubPaths(*e.paths, paths, 0, -1);
    e.paths->groupSplit = paths.groupSplit;
    e.option1 = option1;
    e.option2 = option2;
    e.clipRule = clipRule;
    e.pathRule = pathRule;
    e.id = externalId;
    e.order = order;
    e.pardlim = paths.pardlim;
    std::memcpy(&e.record, description, sizeof(TENG_InputObjectRecord));
    const std::size_t n = static_cast<std::size_t>(context.separationCount);
    if (colour)
        e.colours.assign(colour, colour + n);
    if (painted)
        e.painted.assign(painted, painted + n);
    TENG_EnteredObjects().push_back(std::move(e));
}

// The regions the engine core makes of an entered object: its regions cut
// by its clip group.
inline int TENG_EnteredRegions(TENG_EnteredObject& e, TENG_PathSet& out)
{
    out.Init(kInputTestSteps);
    out.pardlim = e.paths->pardlim;
    out.zeroTolerance = e.paths->zeroTolerance;
    if (e.paths->subPathCount <= e.paths->groupSplit)
        return 1;
    return simplify_path(*e.paths, out, 0, 0, 1, 1, 1, nullptr);
}

class TENG_InputPage
{
public:
    TENG_InputPage()
    {
        doc.Create();
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 6, 1000, 1000, 100);
        c.parameters.separationRecords.assign(4, TENG_SeparationRecord{});
        c.InitForPage(4, 0.03, 1.0, 1.0, -1.0, -1.0, 201.0, 201.0, 50.0, 50.0);
        c.pardlim = 0.03;
        for (TENG_PathSet* s : {&a, &b}) {
            s->Init(kInputTestSteps);
            s->pardlim = c.pardlim;
            s->zeroTolerance = c.zeroTolerance;
            s->sameDirOverlapFactor = c.sameDirOverlapFactor;
            s->oppositeDirOverlapFactor = c.oppositeDirOverlapFactor;
        }
        TENG_EnteredObjects().clear();
        TENG_SetInsertObjectPaths(&TENG_RecordInsertion);
    }
    ~TENG_InputPage()
    {
        TENG_SetInsertObjectPaths(nullptr);
        TENG_EnteredObjects().clear();
        TENG_InputScratch::ResetForTests();
        TENG_PlanarAnalysisState::Reset();
        doc.Close();
    }

    // The page's resources hold the font F1 (Helvetica) and whatever the
    // test adds to `extraResources` ("/Key << ... >>" entries).
    CPDF_Page Page(const std::string& content, const std::string& extraResources = "",
                   const std::function<void(GLOB_Object&)>& addResources = nullptr)
    {
        const CPDF_Page page = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
        const std::string text =
            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> " + extraResources + " >>";
        GLOB_Object resources = doc.ParseObject(text.c_str(), 0);
        if (addResources)
            addResources(resources);
        page.SetResources(resources);
        page.SetContents(doc.NewStream(GLOB_StreamData(content), doc.NewDict(0)));
        return page;
    }

    // The page's elements in painting order, a text object's strings one by one.
    std::vector<CPDE_Element> Elements(const CPDF_Page& page)
    {
        std::vector<CPDE_Element> out;
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        while (parser.Next()) {
            const CPDE_Element element = parser.Current();
            if (element.GetKind() != CPDE_EK_TextObject) {
                out.push_back(element);
                continue;
            }
            for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next())
                out.push_back(it.Current());
        }
        return out;
    }

    // Hands one element to input with object ID id.
    int Input(const CPDE_Element& element, int32_t id)
    {
        return TENG_InputElement(element, nullptr, c, id, order, names, a, b, colours, painted);
    }

    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    TENG_EngineContext c;
    TENG_PathSet a, b;
    std::vector<std::string> names{"Cyan", "Magenta", "Yellow", "Black"};
    float colours[4] = {0, 0, 0, 0};
    uint8_t painted[4] = {0, 0, 0, 0};
    int32_t order = 1;
};
