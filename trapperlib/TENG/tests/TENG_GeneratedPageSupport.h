#pragma once
// A generated page's content built into a display list of the generated
// pages' size, trapped into a content stream of its own, and the trap
// contents recorded for such pages (tests/data/bands).

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

struct TENG_GeneratedPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    CPDF_Page page;
    std::unique_ptr<TENG_DisplayList> list;

    // An empty display list; the content's resources are those of
    // resourceDict (PDF syntax), or none.
    explicit TENG_GeneratedPage(const char* resourceDict = nullptr)
    {
        doc.Create("%PDF-1.4", 0);
        resources = resourceDict ? doc.ParseObject(resourceDict, 0) : doc.NewDict(0, false);
        page = CPDF_Page(doc.ParseObject("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>", 0));
        const double box[4] = {0, 0, VX_TrapPageWidth, VX_TrapPageHeight};
        list = std::make_unique<TENG_DisplayList>(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
    }
    ~TENG_GeneratedPage()
    {
        list.reset();
        TENG_ResetMapByteLimit();
        TENG_EngineGlobals::ResetForTests();
    }
    TENG_GeneratedPage(const TENG_GeneratedPage&) = delete;
    TENG_GeneratedPage& operator=(const TENG_GeneratedPage&) = delete;

    // The code of the exception the build ended with, 0 when it built.
    int Build(const std::string& content)
    {
        CPDE_ElementParser source(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        try {
            list->Build(&source, nullptr);
        } catch (const GLIB_Exception& e) {
            return e.GetCode();
        }
        return 0;
    }

    TENG_EngineContext& Engine() const { return *list->GetCore().GetEngine(); }
    // Objects in the map, the reserved entry 0 left out.
    int32_t MapObjects() const { return Engine().objects.count - 1; }

    // The traps written, and how many boundaries were trapped.
    std::string Trap(double width, int32_t shaping, int32_t& traps)
    {
        TPDF_TrappingParameters parameters(&doc);
        parameters.SetTrapWidth(width);
        parameters.SetTrapShaping(shaping);
        CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), resources,
                                      CPDE_ContentRewriter::ResourceOptions);
        traps = list->GetCore().TrapPage(parameters, rewriter, nullptr);
        rewriter.Finish();
        return VX_ReadWholeStream(rewriter.GetStreamData());
    }
};

inline std::string TENG_BandFixturePath(const char* file) { return std::string(TENG_BAND_FIXTURES) + "/" + file; }

// A recorded trap content of tests/data/bands, empty when it is missing.
inline std::string TENG_RecordedBands(const char* file)
{
    std::ifstream in(TENG_BandFixturePath(file), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
