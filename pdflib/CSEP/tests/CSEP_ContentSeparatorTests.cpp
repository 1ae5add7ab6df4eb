// One content stream separated into five plates (Cyan, Magenta, Yellow,
// Black, Spot): colours as gray levels, paints by overprint, text modes,
// q/Q, marked content, patterns, resource names and inline images.

#include <string>
#include <vector>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ContentSeparator.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "CSEP/tests/CSEP_SliceTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Plates = std::vector<std::string>;

const char* const kResources =
    "<< /ExtGState << /OP1 << /op true /OPM 1 >> /OP0 << /op true /OPM 0 >> /OPoff << /op false >>"
    " /SOP << /OP true >> >>"
    " /ColorSpace << /Spot [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0]"
    " /C1 [0 0 0 1] /N 1 >>] /None [/Separation /None /DeviceCMYK << /FunctionType 2 /Domain [0 1]"
    " /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>] /Idx [/Indexed /DeviceCMYK 1 <000000FFFF000000>]"
    " /PC [/Pattern /DeviceCMYK] >> >>";

class CSEP_ContentSeparation : public CSEP_SliceTest {
protected:
    CSEP_ResourceCache cache;

    // Every plate's tokens after the opening grays of both sides.
    Plates Separate(const std::string& content, const GLOB_Object& resources)
    {
        CSEP_ContentSeparator separator;
        separator.SetJobContext(context);
        std::vector<GLOB_Object> streams;
        try {
            EXPECT_TRUE(separator.Separate(GLOB_StreamData(content), CPDF_ResourcesDict(resources),
                                           CPDF_GraphicsState(), streams, cache));
        } catch (const GLIB_Exception& e) {
            ADD_FAILURE() << GLIB_WideToNarrow(e.GetMessage()) << " in " << content;
            return Plates(5);
        }
        Plates plates;
        for (const GLOB_Object& stream : streams) {
            std::vector<std::string> tokens = CSEP_Tokens(VX_StreamObjectBytes(stream));
            // The opening: a gray and g, a gray and G.
            EXPECT_GE(tokens.size(), 4u);
            std::string rest;
            for (size_t i = 4; i < tokens.size(); ++i)
                rest += (rest.empty() ? "" : " ") + tokens[i];
            plates.push_back(rest);
        }
        return plates;
    }
    Plates Separate(const std::string& content) { return Separate(content, Parse(kResources)); }
};

TEST_F(CSEP_ContentSeparation, ColoursAndPaintsByOverprint)
{
    struct Case {
        std::string content;
        Plates plates;
    };
    const std::string box = " 0 0 9 9 re f";
    const std::vector<Case> cases = {
        {"0.2 0 0 1 k" + box,
         {"0.8 g 0 0 9 9 re f", "1 g 0 0 9 9 re f", "1 g 0 0 9 9 re f", "0 g 0 0 9 9 re f", "1 g 0 0 9 9 re f"}},
        {"/OP1 gs 0.2 0 0 1 k" + box,
         {"/OP1 gs 0.8 g 0 0 9 9 re f", "/OP1 gs 1 g 0 0 9 9 re n", "/OP1 gs 1 g 0 0 9 9 re n",
          "/OP1 gs 0 g 0 0 9 9 re f", "/OP1 gs 1 g 0 0 9 9 re n"}},
        {"/OP0 gs 0.2 0 0 1 k" + box,
         {"/OP0 gs 0.8 g 0 0 9 9 re f", "/OP0 gs 1 g 0 0 9 9 re f", "/OP0 gs 1 g 0 0 9 9 re f",
          "/OP0 gs 0 g 0 0 9 9 re f", "/OP0 gs 1 g 0 0 9 9 re n"}},
        // A spot colour: the cs sets its initial colour (tint 1) on the plates.
        {"/OP1 gs /Spot cs 0.5 sc" + box,
         {"/OP1 gs 1 g 1 g 0 0 9 9 re n", "/OP1 gs 1 g 1 g 0 0 9 9 re n", "/OP1 gs 1 g 1 g 0 0 9 9 re n",
          "/OP1 gs 1 g 1 g 0 0 9 9 re n", "/OP1 gs 0 g 0.5 g 0 0 9 9 re f"}},
        {"/Spot cs 0.5 sc" + box,
         {"1 g 1 g 0 0 9 9 re f", "1 g 1 g 0 0 9 9 re f", "1 g 1 g 0 0 9 9 re f", "1 g 1 g 0 0 9 9 re f",
          "0 g 0.5 g 0 0 9 9 re f"}},
        {"/None cs 1 sc" + box,
         {"1 g 1 g 0 0 9 9 re n", "1 g 1 g 0 0 9 9 re n", "1 g 1 g 0 0 9 9 re n", "1 g 1 g 0 0 9 9 re n",
          "1 g 1 g 0 0 9 9 re n"}},
        // B with a marking fill and a non-marking stroke fills; b* with only
        // the stroke marking strokes.
        {"/None CS 1 SC 0 0 9 9 re B", {"1 G 1 G 0 0 9 9 re f", "1 G 1 G 0 0 9 9 re f", "1 G 1 G 0 0 9 9 re f",
                                        "1 G 1 G 0 0 9 9 re f", "1 G 1 G 0 0 9 9 re f"}},
        {"/None cs 1 sc 0 0 9 9 re b*", {"1 g 1 g 0 0 9 9 re s", "1 g 1 g 0 0 9 9 re s", "1 g 1 g 0 0 9 9 re s",
                                         "1 g 1 g 0 0 9 9 re s", "1 g 1 g 0 0 9 9 re s"}},
        // Q restores the flags of the state before q.
        {"q /OP1 gs 0 0 0 1 k Q" + box,
         {"q /OP1 gs 1 g Q 0 0 9 9 re f", "q /OP1 gs 1 g Q 0 0 9 9 re f", "q /OP1 gs 1 g Q 0 0 9 9 re f",
          "q /OP1 gs 0 g Q 0 0 9 9 re f", "q /OP1 gs 1 g Q 0 0 9 9 re f"}},
        // Q without q keeps the last entry.
        {"Q Q" + box, Plates(5, "Q Q 0 0 9 9 re f")},
        // An Indexed space is named anew; the index is written as is.
        {"/Idx cs 1 sc", Plates(5, "/CS1 cs 0 sc 1 sc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        cache = CSEP_ResourceCache();
        EXPECT_EQ(Separate(c.content), c.plates);
    }
}

TEST_F(CSEP_ContentSeparation, TextModesAndMarkedContent)
{
    // Text in a spot colour with overprint on: the other plates hide it
    // with mode 3, written once.
    const Plates text = Separate("/OP1 gs /Spot cs 1 sc BT (a) Tj (b) Tj ET");
    EXPECT_EQ(text[0], "/OP1 gs 1 g 1 g BT 3 Tr (a) Tj (b) Tj ET");
    EXPECT_EQ(text[4], "/OP1 gs 0 g 0 g BT (a) Tj (b) Tj ET");
    // Tr reaches the plates only as the modes they need.
    const Plates modes = Separate("7 Tr BT (a) Tj ET");
    EXPECT_EQ(modes[0], "7 Tr BT (a) Tj ET");

    context.SetSkipMarkedContent(1);
    const Plates skipped = Separate("/Tag << /MCID 1 >> BDC /A MP 0 0 9 9 re f EMC");
    EXPECT_EQ(skipped, Plates(5, "0 0 9 9 re f"));
    context.SetSkipMarkedContent(0);
    const Plates kept = Separate("/Tag BMC EMC");
    EXPECT_EQ(kept, Plates(5, "/Tag BMC EMC"));
}

TEST_F(CSEP_ContentSeparation, PatternsFormsAndImages)
{
    const GLOB_Object resources = Parse(kResources);
    const GLOB_Object pattern = Stream("0 0 1 1 re f", "<< /PatternType 1 /PaintType 2 /TilingType 1"
                                                      " /BBox [0 0 1 1] /XStep 1 /YStep 1 /Resources << >> >>");
    const GLOB_Object form = Stream("0 0 1 1 re f", "<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] >>");
    const GLOB_Object image = Stream(std::string("\x40", 1), "<< /Type /XObject /Subtype /Image /Width 1 /Height 1"
                                                             " /ColorSpace /DeviceGray /BitsPerComponent 8 >>");
    const GLOB_Object patterns = source.NewDict(1, false), xobjects = source.NewDict(3, false);
    iCSEP_Put(patterns, "P1", pattern);
    iCSEP_Put(patterns, "Bad", source.NewInteger(3));
    iCSEP_Put(xobjects, "F1", form);
    iCSEP_Put(xobjects, "F2", form);
    iCSEP_Put(xobjects, "I1", image);
    iCSEP_Put(xobjects, "PS", Stream("", "<< /Type /XObject /Subtype /PS >>"));
    iCSEP_Put(resources, "Pattern", patterns);
    iCSEP_Put(resources, "XObject", xobjects);

    const Plates uncoloured = Separate("/PC cs 1 0 0 0 /P1 scn", resources);
    EXPECT_EQ(uncoloured[0], "/CS1 cs 0 /P1 scn");
    EXPECT_EQ(uncoloured[1], "/CS1 cs 1 /P1 scn");

    cache = CSEP_ResourceCache();
    const Plates forms = Separate("/F1 Do /F1 Do /OP1 gs /F1 Do /F2 Do", resources);
    EXPECT_EQ(forms[2], "/Fm1 Do /Fm1 Do /OP1 gs /Fm2 Do /Fm3 Do");
    const auto entry = cache.Find(CSEP_RC_Form, "F1");
    ASSERT_FALSE(entry == cache.End(CSEP_RC_Form));
    EXPECT_EQ(entry->second.names, (std::vector<std::string>{"Fm1", "Fm2"}));

    // A gray image marks the process plates under overprint, every plate without.
    cache = CSEP_ResourceCache();
    const Plates images = Separate("/I1 Do /OP1 gs /I1 Do", resources);
    EXPECT_EQ(images[3], "/Im1 Do /OP1 gs /Im2 Do");
    EXPECT_EQ(images[4], "/Im1 Do /OP1 gs");

    VX_LogCapture log;
    const Plates skipped = Separate("/Nope Do /PS Do /Pattern cs", resources);
    EXPECT_EQ(skipped[0], "/Pattern cs");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Skipping missing XObject Nope", "Unknown XObject skipped: PS"}));
}

TEST_F(CSEP_ContentSeparation, InlineImagesUpToTheLimitStayInline)
{
    const std::string small = "BI /W 64 /H 64 /CS /G /BPC 8 ID " + std::string(64 * 64, '\x80') + " EI";
    const Plates inlineKept = Separate(small);
    EXPECT_EQ(CSEP_Tokens(inlineKept[3]).front(), "BI");
    // Overprint off: the spot plate gets a white blank.
    EXPECT_EQ(CSEP_Tokens(inlineKept[4]).front(), "BI");
    cache = CSEP_ResourceCache();
    const std::string large = "BI /W 65 /H 64 /CS /G /BPC 8 ID " + std::string(65 * 64, '\x80') + " EI";
    const Plates asXObject = Separate(large);
    EXPECT_EQ(asXObject, Plates(5, "/Im1 Do"));
    EXPECT_FALSE(cache.Find(CSEP_RC_InlineImage, "Im1") == cache.End(CSEP_RC_InlineImage));
}

TEST_F(CSEP_ContentSeparation, Type3TextMovesAlikeOnPlatesItDoesNotMark)
{
    const GLOB_Object resources = Parse(kResources);
    const GLOB_Object font = Parse("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000]"
                                   " /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << >> /Encoding"
                                   " << /Differences [97 /a] >> /FirstChar 97 /LastChar 97 /Widths [500] >>");
    iCSEP_Put(font.Get("CharProcs"), "a", Stream("500 0 d0 0 0 500 500 re f", "<< >>"));
    const GLOB_Object fonts = source.NewDict(1, false);
    iCSEP_Put(fonts, "F3", font);
    iCSEP_Put(resources, "Font", fonts);
    // The glyph is 0.5 of the font size wide; a TJ number of -1000 moves
    // by the font size.
    const Plates plates =
        Separate("/OP1 gs /Spot cs 1 sc BT /F3 10 Tf (aa) Tj [(a) -100 (a)] TJ (a) ' 2 1 (aa) \" ET", resources);
    EXPECT_EQ(plates[4], "/OP1 gs 0 g 0 g BT /F3 10 Tf (aa) Tj [ (a) -100 (a) ] TJ (a) ' 2 1 (aa) \" ET");
    EXPECT_EQ(plates[0], "/OP1 gs 1 g 1 g BT /F3 10 Tf [ -1000 ] TJ [ -1100 ] TJ T* [ -500 ] TJ 2 Tw 1 Tc T*"
                         " [ -1200 ] TJ ET");
}

TEST_F(CSEP_ContentSeparation, InvalidPaintOperator)
{
    CSEP_ContentSeparator separator;
    CSEP_ExpectFailure([&] { separator.MapPaintOperator(CPDF_GetContentOperatorCode("q")); }, 1129002,
                       "Invalid paint operator q");
}

}  // namespace
