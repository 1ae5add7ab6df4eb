// The bound of a page's map: a build whose map would hold more than the
// bound is refused with 1227001 once it passes it (the elements after are
// not read), and the display list is left without an engine, as before the
// build; under the bound the same page builds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CPDE/CPDE_ElementParser.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/tests/TENG_GeneratedPageSupport.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "bench/support/VX_BenchHardPages.h"
#include "bench/support/VX_BenchTrapPage.h"

namespace {

using BoundPage = TENG_GeneratedPage;

TEST(TENG_MapBound, RefusesAPageWhoseMapWouldPassTheBound)
{
    // A dot drawn 12 times over a ground: each copy adds arcs along all the
    // others.
    std::string content;
    int tag = 0;
    VX_HardPageObject(content, tag, "0 0 1 0 k 200 300 200 200 re f");
    for (int k = 0; k < 12; ++k)
        VX_HardPageObject(content, tag, "0.9 0 0 0 k " + VX_HardPageDisc(300, 400, 2.5) + " f");
    int64_t built = 0;
    {
        BoundPage page;
        ASSERT_EQ(page.Build(content), 0);
        ASSERT_TRUE(page.list->GetCore().GetEngine() != nullptr);
        built = TENG_MapBytes(*page.list->GetCore().GetEngine());
        EXPECT_GT(built, 0);
        EXPECT_LT(built, TENG_MapByteLimit());
    }
    {
        BoundPage page;
        TENG_SetMapByteLimit(built / 2);
        EXPECT_EQ(page.Build(content), TENG_ErrUnsupportedInput);
        EXPECT_TRUE(page.list->GetCore().GetEngine() == nullptr);
    }
    {
        // Exactly at the bound is still within it.
        BoundPage page;
        TENG_SetMapByteLimit(built);
        EXPECT_EQ(page.Build(content), 0);
    }
}

}  // namespace
