#include "FONT/FONT_Exception.h"
#include "FONT/FONT_FaceBase.h"
#include "FONT/FONT_FontFusionFace.h"
#include "FONT/FONT_GlyphNameTable.h"
#include "FONT/FONT_WordTable.h"
#include "FONT_OutlineCompare.h"
#include "FONT_TestSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"
#include "FILT/FILT_FilterBuffer.h"
#include "testsupport/VX_LogCapture.h"

#include <cmath>
#include <memory>

using namespace font_test;

namespace {

// Scale 12, rotated by 30 degrees, moved.
const GRPH_Matrix kRotated(10.392304845413264, 6.0, -6.0, 10.392304845413264, 3.0, -4.0);

std::unique_ptr<FONT_FaceBase> OpenFile(const std::string& path)
{
    return std::unique_ptr<FONT_FaceBase>(FONT_FaceBase::NewFace(GFIL_FileSpec(path), "Test"));
}

std::uint16_t IndexOfName(FONT_FaceBase& face, const std::string& name)
{
    return face.GetGlyphIndexById(face.GetGlyphIdByName(name));
}

// Compares outlines and advances of the named glyphs with fontTools' under the matrix.
void ExpectOutlinesMatch(FONT_FaceBase& face, const std::string& oraclePath, const GRPH_Matrix& m,
                         const std::vector<std::string>& names)
{
    std::ostringstream args;
    args.precision(17);
    args << "outline " << oraclePath << " " << m.a << " " << m.b << " " << m.c << " " << m.d << " " << m.e << " "
         << m.f;
    for (const std::string& name : names)
        args << " " << name;
    const std::vector<OracleGlyph> expected = ParseOracle(Oracle(args.str()));
    ASSERT_EQ(expected.size(), names.size()) << oraclePath;
    const double tolerance = 1e-6 * std::hypot(m.a, m.b);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(oraclePath + " " + names[i]);
        EXPECT_FALSE(expected[i].contours.empty());
        const std::uint16_t index = IndexOfName(face, names[i]);
        ASSERT_NE(index, 0);
        face.LoadGlyph(index, m);
        GRPH_Path path;
        face.GetGlyphPath(path);
        EXPECT_EQ(path.GetFillRule(), GRPH_Path::kNonZero);
        EXPECT_EQ(CompareContours(ContoursOf(path), expected[i].contours, tolerance), "");
        const GRPH_Point advance = face.GetMetrics();
        EXPECT_NEAR(advance.x, expected[i].advanceX, tolerance);
        EXPECT_NEAR(advance.y, expected[i].advanceY, tolerance);
    }
}

const std::vector<std::string> kLatinGlyphs = {"A", "g", "O", "ampersand", "eacute", "Aring", "fi", "quotesingle"};

}  // namespace

TEST(FontFusionFace, OutlinesMatchFontToolsForEachProgramKind)
{
    FONT_REQUIRE_FONTTOOLS();
    const std::string pfa = kUrwType1 + "NimbusSans-Regular.t1";
    const std::string otf = kUrwOpenType + "NimbusRoman-Italic.otf";
    FONT_REQUIRE_FILE(pfa);
    FONT_REQUIRE_FILE(otf);
    FONT_REQUIRE_FILE(kDejaVu);
    for (const std::string& path : {pfa, otf, kDejaVu}) {
        auto face = OpenFile(path);
        EXPECT_TRUE(face->HasFontProgram());
        EXPECT_TRUE(face->HasHorizontalMetrics());
        ExpectOutlinesMatch(*face, path, GRPH_Matrix(), kLatinGlyphs);
        ExpectOutlinesMatch(*face, path, kRotated, kLatinGlyphs);
    }
}

TEST(FontFusionFace, PfbProgramMatchesItsTextForm)
{
    FONT_REQUIRE_FONTTOOLS();
    const std::string t1 = kUrwType1 + "NimbusRoman-Bold.t1";
    FONT_REQUIRE_FILE(t1);
    int status = 0;
    const std::string pfb = ScratchDir() + "/NimbusRoman-Bold.pfb";
    font_test::Run("t1binary " + t1 + " " + pfb + " 2>/dev/null", status);
    if (status != 0)
        GTEST_SKIP() << "t1utils is not installed";
    auto face = OpenFile(pfb);
    ExpectOutlinesMatch(*face, t1, kRotated, kLatinGlyphs);
}

TEST(FontFusionFace, ScaledMatrixScalesOutlineAndAdvance)
{
    const std::string path = kUrwType1 + "NimbusSans-Regular.t1";
    FONT_REQUIRE_FILE(path);
    auto face = OpenFile(path);
    const std::uint16_t a = IndexOfName(*face, "A");
    face->LoadGlyph(a, GRPH_Matrix());
    GRPH_Path unit;
    face->GetGlyphPath(unit);
    const GRPH_Point unitAdvance = face->GetMetrics();
    EXPECT_NEAR(unitAdvance.x, 0.667, 1e-9);  // 667 units of a 1000-unit font
    EXPECT_EQ(unitAdvance.y, 0.0);

    face->LoadGlyph(a, GRPH_Matrix(12, 0, 0, 12, 0, 0));
    GRPH_Path scaled;
    face->GetGlyphPath(scaled);
    ASSERT_EQ(scaled.GetPointCount(), unit.GetPointCount());
    for (int i = 0; i < unit.GetPointCount(); ++i) {
        EXPECT_NEAR(scaled.GetPoint(i).x, 12 * unit.GetPoint(i).x, 1e-9);
        EXPECT_NEAR(scaled.GetPoint(i).y, 12 * unit.GetPoint(i).y, 1e-9);
    }
    EXPECT_NEAR(face->GetMetrics().x, 12 * 0.667, 1e-9);

    // Font size 0 or horizontal scaling 0: no outline, no advance.
    face->LoadGlyph(a, GRPH_Matrix(0, 0, 0, 12, 0, 0));
    GRPH_Path none;
    face->GetGlyphPath(none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(face->GetMetrics(), GRPH_Point(0, 0));
}

TEST(FontFusionFace, Type1NamesAndBuiltInEncoding)
{
    const std::string path = kUrwType1 + "NimbusSans-Regular.t1";
    FONT_REQUIRE_FILE(path);
    auto face = OpenFile(path);
    FONT_GlyphNameTable standard;
    EXPECT_NE(std::string(face->GetLibraryName()).find("FreeType 2."), std::string::npos);
    EXPECT_EQ(face->GetGlyphIdByName("A"), standard.FindId("A"));
    EXPECT_EQ(face->GetGlyphIdByName("nosuchglyph"), 0);
    EXPECT_EQ(face->GetGlyphNameById(standard.FindId("eacute")), "eacute");

    FONT_WordTable builtIn;
    face->GetEncoding(FONT_EK_BuiltIn, builtIn);
    EXPECT_EQ(builtIn[65], standard.FindId("A"));
    EXPECT_EQ(builtIn[0xE1], standard.FindId("AE"));  // StandardEncoding
    EXPECT_EQ(face->GetGlyphIndexByCode(65), IndexOfName(*face, "A"));
    EXPECT_EQ(face->GetGlyphIdByCode(65), standard.FindId("A"));

    FONT_WordTable indexes = builtIn;
    face->ConvertIdsToIndexes(indexes);
    EXPECT_EQ(indexes[65], face->GetGlyphIndexByCode(65));

    VX_LogCapture log;
    EXPECT_EQ(face->GetGlyphNameById(64000), ".notdef");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Unknown string identifier 64000 in font 'Test', returning .notdef"});
}

TEST(FontFusionFace, TrueTypeNameMapsFollowThePostTable)
{
    FONT_REQUIRE_FONTTOOLS();
    FONT_GlyphNameTable standard;
    const std::uint16_t idA = standard.FindId("A"), idOmega = standard.FindId("Omega");

    // Format 2.0: names of the Macintosh order and the table's own names.
    auto post2 = OpenFile(MakeTestFont("post2"));
    EXPECT_EQ(post2->GetGlyphIndexById(idA), 1);
    EXPECT_EQ(post2->GetGlyphIndexById(idOmega), 2);
    const std::uint16_t own = post2->GetGlyphIdByName("zzfoo");
    EXPECT_GE(own, 391);
    EXPECT_EQ(post2->GetGlyphIndexById(own), 3);
    EXPECT_EQ(post2->GetGlyphNameById(own), "zzfoo");
    EXPECT_EQ(post2->GetGlyphIdByCode(0x41), idA);
    EXPECT_EQ(post2->GetGlyphIndexByCode(0x3A9), 2);

    // Format 3.0: a name table without a name map; ids reach glyphs through Unicode.
    auto post3 = OpenFile(MakeTestFont("post3"));
    EXPECT_EQ(post3->GetGlyphIdByName("A"), idA);
    EXPECT_EQ(post3->GetGlyphIndexById(idA), 1);
    EXPECT_EQ(post3->GetGlyphIndexById(idOmega), 2);
    EXPECT_EQ(post3->GetGlyphIdByCode(0x41), idA);
    EXPECT_EQ(post3->GetGlyphIdByCode(0x42), 0);

    // No 'post': no names at all.
    auto nopost = OpenFile(MakeTestFont("nopost"));
    EXPECT_EQ(nopost->GetGlyphIdByName("A"), 0);
    EXPECT_EQ(nopost->GetGlyphIdByName("zzfoo"), 0);
    EXPECT_EQ(nopost->GetGlyphIndexByCode(0x41), 1);
}

TEST(FontFusionFace, OffCurveContoursAndTinyContours)
{
    FONT_REQUIRE_FONTTOOLS();
    const std::string offcurve = MakeTestFont("offcurve");
    auto face = OpenFile(offcurve);
    // The contour starts at the midpoint of its last and first points, as fontTools draws it.
    ExpectOutlinesMatch(*face, offcurve, kRotated, {"A"});

    // A contour of 1 unit (3.3 pixels at 3333 pixels per em) is dropped; at a
    // resolution ten times as fine it is kept.
    auto dot = OpenFile(MakeTestFont("tinydot"));
    dot->LoadGlyph(1, GRPH_Matrix());
    GRPH_Path withoutDot;
    dot->GetGlyphPath(withoutDot);
    EXPECT_EQ(ContoursOf(withoutDot).size(), 1u);
    dot->SetResolution(24000);
    dot->LoadGlyph(1, GRPH_Matrix());
    GRPH_Path withDot;
    dot->GetGlyphPath(withDot);
    EXPECT_EQ(ContoursOf(withDot).size(), 2u);
}

TEST(FontFusionFace, CidKeyedCffTakesCodesAsCids)
{
    FONT_REQUIRE_FONTTOOLS();
    const std::string path = MakeTestFont("cid");
    ASSERT_FALSE(path.empty());
    auto face = OpenFile(path);
    EXPECT_EQ(face->GetGlyphCount(), 4u);
    EXPECT_EQ(face->GetGlyphIndexByCode(20), 2);
    EXPECT_EQ(face->GetGlyphIndexByCode(21), 0);
    EXPECT_EQ(face->GetGlyphIdByCode(30), 30);
    EXPECT_EQ(face->GetGlyphIdByName("A"), 0);
    face->LoadGlyphByCode(30, GRPH_Matrix());
    GRPH_Path path3;
    face->GetGlyphPath(path3);
    ASSERT_EQ(ContoursOf(path3).size(), 1u);
    EXPECT_NEAR(path3.GetBounds().x1 - path3.GetBounds().x0, 0.45, 1e-9);  // the fourth square: 300 + 3 * 50 units
}

// The same four glyphs as a bare program (a PDF's CIDFontType0C font), whose
// CIDs are not its glyph numbers: each CID draws its own square, a CID the
// program lacks draws .notdef.
TEST(FontFusionFace, BareCidKeyedCffDrawsEachCidsOwnGlyph)
{
    FONT_REQUIRE_FONTTOOLS();
    const std::string path = MakeTestFont("cffcid");
    ASSERT_FALSE(path.empty());
    auto face = OpenFile(path);
    struct Case {
        std::uint16_t code;
        std::uint16_t cid;
        double width;  // the square's side: 300 + 50 units a glyph
    };
    for (const Case& c : {Case{10, 10, 0.35}, Case{20, 20, 0.40}, Case{30, 30, 0.45}, Case{21, 0, 0.30},
                          Case{0, 0, 0.30}}) {
        EXPECT_EQ(face->GetGlyphIdByCode(c.code), c.cid) << c.code;
        face->LoadGlyphByCode(c.code, GRPH_Matrix());
        GRPH_Path square;
        face->GetGlyphPath(square);
        ASSERT_EQ(ContoursOf(square).size(), 1u) << c.code;
        EXPECT_NEAR(square.GetBounds().x1 - square.GetBounds().x0, c.width, 1e-9) << c.code;
    }
}

TEST(FontFusionFace, BadProgramsAndGlyphsFailWithEngineErrors)
{
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"", "New_sfntClass() failed for font'Bad': 2"},
        {"hello world, no font here", "New_sfntClass() failed for font'Bad': 2"},
        {std::string("\0\1\0\0\0\0\0\0\0\0\0\0", 12), "New_sfntClass() failed for font'Bad': "},
        {"%!PS-AdobeFont-1.0: X\n/FontName /X def\n", "New_sfntClass() failed for font'Bad': "},
        {std::string("\1\0\4\1", 4), "New_sfntClass() failed for font'Bad': "},
    };
    for (const Case& c : cases) {
        VX_LogCapture log;
        try {
            FONT_FontFusionFace face(c.bytes.data(), c.bytes.size(), "Bad");
            ADD_FAILURE() << "no exception for " << c.bytes;
        } catch (const FONT_Exception& e) {
            EXPECT_EQ(e.GetCode(), FONT_ErrEngine);
            EXPECT_EQ(e.GetNarrowMessage().rfind(c.message, 0), 0u) << e.GetNarrowMessage();
        }
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Initialization error for font: Bad"});
    }

    FONT_REQUIRE_FILE(kDejaVu);
    auto face = OpenFile(kDejaVu);
    try {
        face->LoadGlyph(65535, GRPH_Matrix());
        ADD_FAILURE() << "no exception";
    } catch (const FONT_Exception& e) {
        EXPECT_EQ(e.GetCode(), FONT_ErrEngine);
        EXPECT_EQ(e.GetNarrowMessage().rfind("T2K_RenderGlyph() failed for font 'Test': ", 0), 0u);
    }
}

TEST(FontFusionFace, StreamProgramIgnoresLengthEntries)
{
    FONT_REQUIRE_FILE(kDejaVu);
    std::string bytes = ReadFile(kDejaVu);
    GLOB_StreamData data(GLOB_NewDefaultDocName("FlateDecode"), GLOB_Object(), 1);
    FILT_FilterBuffer chunk(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size(), false);
    chunk.Produce(bytes.size());
    data.Write(chunk);
    data.FinishWriting();
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object dict = doc.NewDict();
    dict.PutInteger("Length1", 2000000000);
    const GLOB_Object stream = doc.NewStream(data, dict);
    std::unique_ptr<FONT_FaceBase> face(FONT_FaceBase::NewFace(stream, "DejaVu"));
    auto fromFile = OpenFile(kDejaVu);
    EXPECT_EQ(face->GetGlyphCount(), fromFile->GetGlyphCount());
    EXPECT_EQ(face->GetGlyphIndexByCode('A'), fromFile->GetGlyphIndexByCode('A'));
}
