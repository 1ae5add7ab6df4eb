#pragma once
// Engine pages for the trap candidate, trap output and trap rewrite tests:
// a real context built from page content (objects wrapped in their object
// marks), CMYK or wider separation lists, trap settings that trap every
// colour boundary, and a content rewriter whose output is parsed back.

#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_StreamBytes.h"

// Separations by name, process plates with their own CMYK colours; every
// weights from press-like neutral densities.
inline TENG_EngineParameters TENG_TrapTestParameters(const std::vector<std::string>& names)
{
    const TENG_TestSeparations s = TENG_Separations(names);
    TENG_EngineParameters p;
    p.separationNames = s.names;
    p.separationColorSpaces = s.spaces;
    p.separationRecipeColors = s.colors;
    for (std::size_t i = 0; i < names.size(); ++i) {
        TENG_SeparationRecord r;
        // Press-like neutral densities: C 0.61, M 0.76, Y 0.16, K 1.7; spots 1.2.
        static const double kWeights[4] = {0.569, 0.651, 0.198, 0.905};
        r.weight = i < 4 ? kWeights[i] : 0.809;
        r.colorantType = 1;
        r.trapOrderIndex = static_cast<int32_t>(i);
        p.separationRecords.push_back(r);
    }
    return p;
}

inline TENG_TrapSettings TENG_TrapTestSettings(int32_t n, double width = 0.5)
{
    TENG_TrapSettings s;
    s.stepLimitAbsolute = 0.05;
    s.commonDensityLimit = 4.0;
    s.slidingTrapLimit = 0.7;
    s.trapWidth = width;
    s.trapHeight = width;
    s.blackWidthScaling = 1.0;
    s.blackColorLimit = 0.8;
    s.opacityColorLimit = 0.95;
    s.miterLimit = 4.0;
    s.imageToObjectTrapping = true;
    s.colorantSettings.assign(static_cast<std::size_t>(n), TENG_ColorantSettings{0.05, 1.0, false});
    return s;
}

// "/VAXO_o<id> BMC <colour> <x> <y> <w> <h> re f EMC".
inline std::string TENG_TrapTestRect(int32_t id, const std::string& colour, double x, double y, double w, double h)
{
    return "/VAXO_o" + std::to_string(id) + " BMC " + colour + " " + std::to_string(x) + " " + std::to_string(y) +
           " " + std::to_string(w) + " " + std::to_string(h) + " re f EMC\n";
}

class TENG_TrapTestPage {
public:
    explicit TENG_TrapTestPage(const std::vector<std::string>& names = {"Cyan", "Magenta", "Yellow", "Black"})
        : parameters(TENG_TrapTestParameters(names))
    {
        resources = doc.NewDict(0, false);
    }
    ~TENG_TrapTestPage()
    {
        context.reset();
        TENG_EngineServices::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }

    // Builds the engine over the content; false when the build failed.
    bool Build(const std::string& content)
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        const double box[4] = {0, 0, 200, 200};
        return TENG_InitContext(&parser, box, parameters, context);
    }
    TENG_EngineContext& c() { return *context; }
    int32_t Index(int32_t externalId) const
    {
        for (int32_t i = 1; i < context->objects.count; ++i)
            if (context->objects.At<TENG_ObjectRecord>(i).externalId == externalId)
                return i;
        return -1;
    }

    // A rewriter into a new stream over the page's resources.
    std::unique_ptr<CPDE_ContentRewriter> Rewriter()
    {
        return std::make_unique<CPDE_ContentRewriter>(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), resources, 0);
    }
    // The rewriter's finished output as text.
    static std::string Text(CPDE_ContentRewriter& rewriter) { return VX_ReadWholeStream(rewriter.GetStreamData()); }
    // The elements of the rewriter's finished output.
    std::vector<CPDE_Element> Output(CPDE_ContentRewriter& rewriter)
    {
        rewriter.Finish();
        CPDE_ElementParser parser(rewriter.GetStreamData(), resources, CPDE_ElementParser::BuildAll);
        std::vector<CPDE_Element> out;
        while (parser.Next())
            out.push_back(parser.Current());
        return out;
    }

    GLOB_Doc doc = TENG_NewTestDoc();
    GLOB_Object resources;
    TENG_EngineParameters parameters;
    std::unique_ptr<TENG_EngineContext> context;
};

// A processor core that records what trap output asks of it and answers
// with one filled rectangle per content write.
class TENG_RecordingCore : public iTENG_ProcessorCoreBase {
public:
    struct Call {
        int32_t core;
        int32_t mode;
        std::vector<int32_t> selected;
        std::vector<double> tints;
        std::vector<double> weights;  // empty: none given
    };
    TENG_RecordingCore(int32_t id, std::vector<Call>& calls)
        : iTENG_ProcessorCoreBase({}, {}, {}, GLOB_Object(), GLOB_Object()), m_Id(id), m_Calls(calls)
    {
    }
    int32_t GetElementKind() const override { return 2; }
    bool IsEquivalent(const iTENG_ProcessorCoreBase&) const override { return false; }
    bool GetFillOverprint() const override { return false; }
    GRPH_Matrix GetMatrix() override { return GRPH_Matrix(1, 0, 0, 1, 0, 0); }
    GRPH_Matrix GetInverseMatrix() override { return GRPH_Matrix(1, 0, 0, 1, 0, 0); }
    CPDF_GraphicsState GetGraphicsState() const override { return CPDF_GraphicsState(); }
    void GetNominalColor(TENG_TintVector& out) const override { out.clear(); }
    void GetAverageColor(TENG_TintVector& out) override { out.clear(); }
    void GetColorAt(const GRPH_Point&, TENG_TintVector& out) override { out.clear(); }
    void WriteTrap(const CPDF_Path& path, const GRPH_Point&, double, int32_t mode, const TENG_TintVector& tints,
                   const CPDF_Color* weights, CPDF_ResourcesDict&, std::vector<CPDE_Element>& out) override
    {
        Call call{m_Id, mode, {}, {}, {}};
        for (std::size_t i = 0; i < tints.size(); ++i) {
            if (tints[i].painted) {
                call.selected.push_back(static_cast<int32_t>(i));
                call.tints.push_back(tints[i].tint);
                if (weights)
                    call.weights.push_back(weights->GetComponent(static_cast<int32_t>(i)));
            }
        }
        m_Calls.push_back(call);
        out.push_back(CPDE_Element::MakePath(22, -1, path, CPDF_GraphicsState(), CPDF_MarkList(), CPDF_ResourcesDict()));
    }
    uint64_t GetRasterSize() const override { return 0; }
    void ReleaseRaster() override {}

private:
    int32_t m_Id;
    std::vector<Call>& m_Calls;
};
