#pragma once
// The generated page of the content benchmarks: one block of 10 filled paths
// with colour changes, 1 text string, 1 form XObject of two paths and marks
// two deep, repeated 10,000 times; its resources name the font F1 and the
// form Fm.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

inline constexpr const char* VX_kBenchPageBlock =
    "/Layer BMC 0.1 0.2 0.3 rg 10 10 m 20 20 l 30 10 l h f 0.5 g 1 1 5 5 re f 0 0 1 0 k 2 2 m 8 9 l 9 2 l f "
    "1 0 0 rg 3 3 4 4 re f 0 0 1 rg 5 5 m 6 9 7 9 8 5 c f 0.2 g 1 1 2 2 re f* 0 1 0 rg 4 4 m 9 9 l 9 4 l h f "
    "0.7 g 6 6 3 3 re f 0.3 0.3 0.3 0 k 1 8 m 8 8 l 5 1 l f 0 0 0 rg 2 2 6 6 re f "
    "BT /F1 12 Tf 10 10 Td (Hello world) Tj ET /Obj <</ID 7>> BDC q 0.5 0 0 0.5 10 10 cm /Fm Do Q EMC EMC\n";
inline constexpr int64_t VX_kBenchPageBlocks = 10'000;
inline constexpr const char* VX_kBenchPageFont =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 /MissingWidth 500 >>";
inline constexpr const char* VX_kBenchPageFormContent = "/Inner BMC 0 0 10 10 re f 0 0 m 10 10 l S EMC";
inline constexpr const char* VX_kBenchPageFormDict = "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>";

struct VX_BenchContentPage {
    GLOB_Doc doc;
    GLOB_Object resources;
    std::string bytes;  // the content stream's data
    VX_BenchContentPage() : doc(new GLOB_Memory_Impl())
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.ParseObject((std::string("<< /Font << /F1 ") + VX_kBenchPageFont + " >> >>").c_str(), 0);
        const GLOB_Object form = doc.NewStream(GLOB_StreamData(std::string(VX_kBenchPageFormContent)),
                                               doc.ParseObject(VX_kBenchPageFormDict, 0));
        const GLOB_Object xobjects = doc.NewDict(0, false);
        xobjects.GetImpl()->DictPut(xobjects, "Fm", form);
        resources.GetImpl()->DictPut(resources, "XObject", xobjects);
        for (int64_t i = 0; i < VX_kBenchPageBlocks; ++i)
            bytes += VX_kBenchPageBlock;
    }
};

// The page, made once.
inline const VX_BenchContentPage& VX_TheBenchContentPage()
{
    static const VX_BenchContentPage page;
    return page;
}
