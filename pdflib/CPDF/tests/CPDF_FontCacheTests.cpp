#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/font/CPDF_FontCache.h"
#include "CPDF/font/CPDF_MMType1Font.h"
#include "CPDF/font/CPDF_TrueTypeFont.h"
#include "CPDF/font/CPDF_Type0Font.h"
#include "CPDF/font/CPDF_Type1Font.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GRPH/GRPH_Matrix.h"
#include "testsupport/VX_LogCapture.h"

namespace {

GLOB_Object FontDict(const GLOB_Doc& doc, int n)
{
    return doc.ParseObject(("<< /Type /Font /Subtype /Type1 /BaseFont /F" + std::to_string(n) +
                            " /FirstChar 65 /LastChar 65 /Widths [ " + std::to_string(n) + " ] >>")
                               .c_str(),
                           0);
}

// The fonts of the cache by the number in their names.
std::vector<int> Order(const CPDF_FontCache& cache)
{
    std::vector<int> order;
    for (CPDF_FontCore* body : cache.GetBodies())
        order.push_back(std::stoi(body->GetBaseFontName().substr(1)));
    return order;
}

}  // namespace

TEST(FontCache, HitsOrderAndEviction)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_FontCache cache;
    std::vector<GLOB_Object> dicts;
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i) {
        dicts.push_back(FontDict(doc, i));
        CPDF_Font font(dicts.back(), &cache);
        expected.push_back(i);
    }
    EXPECT_EQ(Order(cache), expected);

    // A miss changes nothing.
    EXPECT_FALSE(cache.Find(FontDict(doc, 5)));
    EXPECT_EQ(Order(cache), expected);

    // The thirty-first drops the last never-hit font and goes in front of them.
    CPDF_Font extra(FontDict(doc, 30), &cache);
    expected.pop_back();
    expected.insert(expected.begin(), 30);
    EXPECT_EQ(Order(cache), expected);

    // Hit counts sort, stably: 7 twice, 3 once.
    CPDF_Font a(dicts[7], &cache);
    CPDF_Font b(dicts[3], &cache);
    CPDF_Font c(dicts[7], &cache);
    EXPECT_EQ(Order(cache)[0], 7);
    EXPECT_EQ(Order(cache)[1], 3);
    EXPECT_EQ(Order(cache)[2], 30);
    EXPECT_EQ(Order(cache)[3], 0);
    EXPECT_TRUE(a.IsSameFont(c));
    EXPECT_EQ(a.GetCore(), c.GetCore());

    // Another new font goes before the first never-hit one, after the hit ones.
    CPDF_Font newer(FontDict(doc, 40), &cache);
    EXPECT_EQ(Order(cache)[2], 40);
    EXPECT_EQ(Order(cache).size(), 30u);

    cache.Remove(dicts[3]);
    EXPECT_EQ(Order(cache)[1], 40);

    // Without a cache, or with equal contents in another object: two bodies.
    CPDF_Font one(dicts[7]);
    EXPECT_NE(one.GetCore(), a.GetCore());
    CPDF_Font twin(FontDict(doc, 7), &cache);
    EXPECT_NE(twin.GetCore(), a.GetCore());
}

TEST(Font, HandleOperationsAndTypedCopies)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    try {
        CPDF_Font(doc.ParseObject("<< /Type /Font /Subtype /OpenType >>", 0));
        ADD_FAILURE();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128007);
    }
    CPDF_Font times(doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>", 0));
    // A quarter turn: the box is the bounds of all four corners, not inverted.
    const GRPH_Rect box = times.GetFontBBoxInSpace(GRPH_Matrix(0, 1, -1, 0, 0, 0));
    EXPECT_NEAR(box.x0, -0.898, 1e-12);
    EXPECT_NEAR(box.x1, 0.218, 1e-12);
    EXPECT_NEAR(box.y0, -0.168, 1e-12);
    EXPECT_NEAR(box.y1, 1.0, 1e-12);
    EXPECT_EQ(times.AsType1Font().GetBaseFontName(), "Times-Roman");
    try {
        times.AsType0Font();
        ADD_FAILURE();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128007);
    }

    const CPDF_FontDescriptor descriptor(700, 700, -200, CPDF_FontDescriptor::kNonsymbolic, GRPH_Rect(0, 0, 1000, 900),
                                         "ABCDEF+Multi", 0, 80, &doc);
    CPDF_MMType1Font mm("X", 32, 33, doc.ParseObject("[ 300 400 ]", 0), descriptor, &doc);
    EXPECT_EQ(mm.GetSubtype(), "MMType1");
    EXPECT_EQ(mm.GetBaseFontName(), "Multi");
    EXPECT_EQ(mm.GetWidth(33), 400);
}

TEST(Font, EnsureEmbeddedSwapsTheSharedBody)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_FontCache cache;
    const GLOB_Object dict = doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", 0);
    CPDF_Font font(dict, &cache);
    CPDF_Font copy = font;
    EXPECT_FALSE(copy.GetCore()->IsEmbedded());
    VX_LogCapture log;
    ASSERT_TRUE(font.EnsureEmbedded());
    EXPECT_TRUE(copy.GetCore()->IsEmbedded());
    EXPECT_EQ(copy.GetCore(), font.GetCore());
    EXPECT_EQ(CPDF_Font(dict, &cache).GetCore(), font.GetCore());
    EXPECT_TRUE(font.EnsureEmbedded());
    EXPECT_DOUBLE_EQ(font.GetCore()->GetWidth('A'), 667);
}
