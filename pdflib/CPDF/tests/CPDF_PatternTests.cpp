// Tiling and shading patterns: reading by type, entries, Matrix and dumps.

#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "CPDF/shading/CPDF_TilingPattern.h"
#include "CPDF_ContentTestSupport.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "testsupport/VX_LogCapture.h"

namespace {

const char* const kAxial =
    "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";

GLOB_Object Parse(const GLOB_Doc& doc, const std::string& text) { return doc.ParseObject(text.c_str(), 0); }

GLOB_Object Tiling(const GLOB_Doc& doc, const std::string& extra)
{
    return doc.NewStream(GLOB_StreamData(std::string("0 0 5 5 re f")),
                         Parse(doc, "<< /PatternType 1 /TilingType 2 /BBox [0 0 10 10] /XStep 10 /YStep 12 "
                                    "/Resources << >> " +
                                        extra + " >>"));
}

std::string Text(const CPDF_Pattern& pattern)
{
    std::ostringstream out;
    pattern.Dump(out);
    return out.str();
}

TEST(CPDF_PatternTest, ReadingRefusesWhatHasNoUsableType)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const struct {
        const char* object;
        const char* text;
    } cases[] = {
        {"<< /Type /Pattern >>", "Invalid or missing PatternType key"},
        {"<< /PatternType /Tiling >>", "Invalid or missing PatternType key"},
        {"[1 2]", "Invalid or missing PatternType key"},
        {"<< /PatternType 3 >>", "Unknown pattern type: 3"},
    };
    for (const auto& c : cases) {
        try {
            CPDF_Pattern pattern(Parse(doc, c.object));
            ADD_FAILURE() << c.object << " accepted";
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128013) << c.object;
            EXPECT_EQ(e.GetNarrowMessage(), c.text) << c.object;
        }
    }
}

TEST(CPDF_PatternTest, KindsColouringAndCasts)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const CPDF_Pattern uncoloured(Tiling(doc, "/PaintType 2"));
    EXPECT_EQ(uncoloured.Type(), 1);
    EXPECT_FALSE(uncoloured.IsColored());
    EXPECT_TRUE(CPDF_Pattern(Tiling(doc, "/PaintType 1")).IsColored());
    const CPDF_Pattern shading(Parse(doc, std::string("<< /PatternType 2 /Shading ") + kAxial + " >>"));
    EXPECT_TRUE(shading.IsColored());
    EXPECT_THROW(shading.AsTilingPattern(), std::bad_cast);
    EXPECT_THROW(uncoloured.AsShadingPattern(), std::bad_cast);
    EXPECT_THROW(CPDF_Pattern().AsShadingPattern(), std::bad_cast);
    EXPECT_EQ(Text(CPDF_Pattern()), "<null pattern>");

    const CPDF_TilingPattern tiling = uncoloured.AsTilingPattern();
    EXPECT_EQ(tiling.GetTilingType(), 2);
    EXPECT_EQ(tiling.GetBBox(), GRPH_Rect(0, 0, 10, 10));
    EXPECT_EQ(tiling.GetSteps(), GRPH_Point(10, 12));
    EXPECT_TRUE(tiling.GetResources().GetDictionary().GetType() == GLOB_TypeDict);
    EXPECT_EQ(CPDF_ReadAllBytes(tiling.GetStreamData()), "0 0 5 5 re f");
    EXPECT_EQ(shading.AsShadingPattern().GetShading().Type(), 2);
}

TEST(CPDF_PatternTest, MatrixReadingAndIdentityRemoval)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    CPDF_TilingPattern pattern(Tiling(doc, "/PaintType 1 /Matrix [2 0 0 2 5]"));
    EXPECT_EQ(pattern.GetMatrix(), GRPH_Matrix());  // five numbers read as the identity
    pattern.SetMatrix(GRPH_Matrix(2, 0, 0, 2, 5, 6));
    EXPECT_EQ(pattern.GetMatrix(), GRPH_Matrix(2, 0, 0, 2, 5, 6));
    pattern.SetMatrix(GRPH_Matrix(1 + 1e-6, 0, 1e-6, 1, 0, -1e-6));
    EXPECT_FALSE(pattern.GetObject().GetImpl()->DictKnown(pattern.GetObject(), "Matrix"));
    pattern.SetMatrix(GRPH_Matrix(2, 0, 0, 2, 5, 6));
    pattern.SetMatrix(GRPH_Matrix());
    EXPECT_FALSE(pattern.GetObject().GetImpl()->DictKnown(pattern.GetObject(), "Matrix"));
}

TEST(CPDF_PatternTest, BuiltPatternsAndDumps)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Doc other = CPDF_NewContentTestDoc();
    const CPDF_Shading shading(Parse(other, kAxial));

    CPDF_ShadingPattern built(shading, &doc);
    EXPECT_EQ(built.GetObject().GetImpl(), doc.GetImpl());
    EXPECT_EQ(built.GetObject().GetName("Type", ""), "Pattern");
    EXPECT_EQ(built.GetPatternType(), 2);
    EXPECT_EQ(built.GetShading().GetObject().GetImpl(), doc.GetImpl());
    EXPECT_FALSE(built.HasExtGState());
    EXPECT_EQ(built.GetExtGState().GetType(), GLOB_TypeNull);
    EXPECT_EQ(Text(CPDF_Pattern(built.GetObject())),
              "\n*******CPDF_ShadingPattern*********\n"
              "Matrix:        " +
                  [] {
                      std::ostringstream m;
                      GRPH_WriteMatrix(m, GRPH_Matrix());
                      return m.str();
                  }() +
                  "\nHas ExtGState: No\nShading:       \nShading: Axial");
    built.SetExtGState(Parse(other, "<< /CA 0.5 >>"));
    EXPECT_TRUE(built.HasExtGState());
    EXPECT_EQ(built.GetExtGState().GetImpl(), doc.GetImpl());
    built.SetExtGState(Parse(doc, "/Name"));
    EXPECT_FALSE(built.HasExtGState());

    // A shading entry that cannot be read makes the dump fail before it
    // writes anything.
    const CPDF_Pattern broken(Parse(doc, "<< /PatternType 2 /Shading << /ShadingType 9 >> >>"));
    std::ostringstream partial;
    EXPECT_THROW(broken.Dump(partial), CPDF_Exception);
    EXPECT_EQ(partial.str(), "");

    const GLOB_Object cell = doc.NewStream(GLOB_StreamData(std::string("0 0 1 1 re f")), GLOB_Object());
    const CPDF_ResourcesDict resources(Parse(other, "<< /ExtGState << /G0 << /CA 1 >> >> >>"));
    CPDF_TilingPattern tiling(1, 3, GRPH_Rect(0, 0, 4, 4), GRPH_Point(4, 5), resources, cell);
    EXPECT_EQ(tiling.GetObject().Get("Resources").GetImpl(), doc.GetImpl());
    std::ostringstream point, matrix;
    GRPH_WritePoint(point, GRPH_Point(4, 5));
    GRPH_WriteMatrix(matrix, GRPH_Matrix());
    EXPECT_EQ(Text(CPDF_Pattern(tiling.GetObject())),
              "\n*******CPDF_TilingPattern*********\n"
              "Paint Type  : Colored Tiling Pattern\n"
              "Tiling Type : Constant Spacing Faster Tiling\n"
              "Spacing     : " +
                  point.str() + "\nMatrix      : " + matrix.str() + "\n");

    // A value outside the name tables is fatal.
    VX_LogCapture log;
    tiling.SetTilingType(4);
    std::ostringstream out;
    EXPECT_THROW(tiling.Dump(out), GLIB_FatalException);
    EXPECT_THROW(CPDF_PatternBase::PatternTypeName(0), GLIB_FatalException);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().text, L"Unsupported pattern tiling type: 4");
    EXPECT_EQ(CPDF_PatternBase::PatternTypeName(2), "Smooth Shading Pattern");
    EXPECT_EQ(CPDF_TilingPattern::PaintTypeName(2), "Uncolored Tiling Pattern");
}

}  // namespace
