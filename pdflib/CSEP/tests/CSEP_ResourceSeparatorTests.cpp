// Plate resources: the walk over the cache, per-plate ExtGStates, colour
// spaces and patterns, nested forms, tiling patterns and Type 3 fonts, and
// the bound on content that uses itself.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/CSEP_ResourceColorMapper.h"
#include "CSEP/CSEP_ResourceSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/CSEP_ToPressSpaceConverter.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_LogCapture.h"

namespace {

std::vector<std::string> KeysOf(const GLOB_Object& dict)
{
    std::vector<std::string> keys;
    if (dict.GetType() == GLOB_TypeDict || dict.GetType() == GLOB_TypeStream)
        dict.GetImpl()->DictGetKeys(dict, keys, false);
    return keys;
}

bool Has(const GLOB_Object& dict, const char* key)
{
    return dict.GetImpl()->DictKnown(dict, key);
}

// Records the calls of the walk as "category name state-OP".
class RecordingMapper : public CSEP_ResourceColorMapper {
public:
    std::vector<std::string> calls;
    void Record(const char* category, const std::string& name, const CPDF_GraphicsState& state)
    {
        calls.push_back(std::string(category) + " " + name + (state.GetFillOverprint() ? " op" : ""));
    }
    void SeparateColorSpace(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("CS", n, s); }
    void SeparateExtGState(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("gs", n, s); }
    void SeparateFont(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("Fn", n, s); }
    void SeparateFormXObject(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("Fm", n, s); }
    void SeparateImage(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("Im", n, s); }
    void SeparateInlineImage(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("Ii", n, s); }
    void SeparatePattern(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("Pt", n, s); }
    void SeparateShading(const std::string& n, const GLOB_Object&, const CPDF_GraphicsState& s) override { Record("Sh", n, s); }
};

TEST(CSEP_ResourceColorMapper, WalksCategoriesInOrderAndEveryUse)
{
    RecordingMapper mapper;
    CSEP_ResourceCache cache;
    mapper.MapResources(cache);
    EXPECT_TRUE(mapper.calls.empty());

    CPDF_GraphicsState overprint;
    overprint.SetFillOverprint(true);
    CSEP_ResourceCache::Entry form{GLOB_Object()};
    form.states = {CPDF_GraphicsState(), overprint};
    form.names = {"Fm1", "Fm2"};
    cache.SetEntry(CSEP_RC_Form, "X", form);
    cache.SetEntry(CSEP_RC_Font, "F1", CSEP_ResourceCache::Entry());
    CSEP_ResourceCache::Entry inlineImage;
    inlineImage.states = {overprint};
    inlineImage.names = {"Im3"};
    cache.SetEntry(CSEP_RC_InlineImage, "Im3", inlineImage);
    cache.SetEntry(CSEP_RC_Shading, "Sh0", CSEP_ResourceCache::Entry());
    mapper.MapResources(cache);
    EXPECT_EQ(mapper.calls, (std::vector<std::string>{"Fn F1", "Fm Fm1", "Fm Fm2 op", "Ii Im3 op", "Sh Sh0"}));
}

class CSEP_ResourceSeparatorTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc target = CPDF_NewPDFLDoc();
    GLOB_Doc source = GLOB_NewMemoryDoc();
    CSEP_SepJobContext job;
    CSEP_PDFSeparator separator;
    VX_LogCapture log;

    void SetUp() override
    {
        target.Create();
        job.Init(target, {"Spot"});
        job.SetUncompressed(1);
        separator.SetJobContext(job);
    }
    void TearDown() override { target.Close(); }

    GLOB_Object Parse(const std::string& text) const { return source.ParseObject(text.c_str(), 0); }
    GLOB_Object Stream(const std::string& dict, const std::string& bytes) const
    {
        return source.NewStream(GLOB_StreamData(bytes), Parse(dict));
    }
    std::vector<CPDF_ResourcesDict> SeparateContent(const std::string& content, const GLOB_Object& resources)
    {
        std::vector<GLOB_Object> streams;
        std::vector<CPDF_ResourcesDict> plates;
        separator.SeparateContent(GLOB_StreamData(content), CPDF_ResourcesDict(resources), CPDF_GraphicsState(),
                                  streams, plates);
        EXPECT_EQ(plates.size(), 5u);
        return plates;
    }
    std::vector<CPDF_ResourcesDict> SeparateCache(const CSEP_ResourceCache& cache)
    {
        std::vector<CPDF_ResourcesDict> plates;
        separator.SeparateResources(cache, CPDF_ResourcesDict(Parse("<< >>")), plates);
        return plates;
    }
};

TEST_F(CSEP_ResourceSeparatorTest, ExtGStatesAreNarrowedToEachPlate)
{
    const std::string f = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N ";
    const GLOB_Object resources = Parse(
        "<< /ExtGState << /Over << /OP true /op true /OPM 1 /BG /Default /UCR /Default /UCR2 /Default /LW 2 >> "
        "/Four << /TR [" + f + "1 >> " + f + "2 >> " + f + "3 >> " + f + "4 >>] >> "
        "/Two << /TR [" + f + "1 >> " + f + "2 >>] /TR2 /Identity >> "
        "/Same << /TR /Identity >> "
        "/HT5 << /HT << /HalftoneType 5 /Default << /HalftoneType 1 /Frequency 60 >> "
        "/Cyan << /HalftoneType 1 /Frequency 70 >> >> >> "
        "/HT1 << /HT << /HalftoneType 1 /Frequency 80 >> /Font [/F1 12] >> >> >>");
    const std::vector<CPDF_ResourcesDict> plates = SeparateContent("/Over gs", resources);
    for (size_t i = 0; i < plates.size(); ++i) {
        SCOPED_TRACE(i);
        const bool process = i < 4;
        const GLOB_Object states = plates[i].GetExtGStateDictionary();
        EXPECT_EQ(KeysOf(states.Get("Over")), (std::vector<std::string>{"LW"}));

        const GLOB_Object four = states.Get("Four");
        EXPECT_FALSE(Has(four, "TR"));
        EXPECT_EQ(Has(four, "TR2"), process);
        if (process) {
            EXPECT_EQ(four.Get("TR2").GetInteger("N", 0), static_cast<int32_t>(i) + 1);
        }
        // TR2 wins over TR, and a name is used as it is.
        EXPECT_EQ(states.Get("Two").Get("TR2").GetType(), process ? GLOB_TypeName : GLOB_TypeNull);
        EXPECT_EQ(states.Get("Same").GetName("TR2", "none"), process ? "Identity" : "none");

        const GLOB_Object ht5 = states.Get("HT5").Get("HT");
        EXPECT_EQ(ht5.GetInteger("Frequency", 0), i == 0 ? 70 : 60);
        const GLOB_Object ht1 = states.Get("HT1");
        EXPECT_EQ(ht1.Get("HT").GetInteger("Frequency", 0), 80);
        EXPECT_EQ(ht1.Get("Font").GetType(), GLOB_TypeArray);
    }
    // A short array leaves the later process plates without a function.
    const GLOB_Object two = Parse("<< /TR [" + f + "1 >> " + f + "2 >>] >>");
    CSEP_ResourceCache cache;
    cache.SetEntry(CSEP_RC_ExtGState, "T", CSEP_ResourceCache::Entry(two));
    const std::vector<CPDF_ResourcesDict> shortPlates = SeparateCache(cache);
    for (size_t i = 0; i < shortPlates.size(); ++i)
        EXPECT_EQ(Has(shortPlates[i].GetExtGStateDictionary().Get("T"), "TR2"), i < 2) << i;
}

TEST_F(CSEP_ResourceSeparatorTest, SoftMaskGroupsAreCopiedOncePerJob)
{
    // Two states share one soft mask group whose resources name the states
    // again, as producers write them for every page: each plate state is its
    // own dictionary, and every one of them leads to the job's one copy of
    // the group (which leads back to its own copied states), on the next page
    // too. Copied state by state and plate by plate, the group and all it
    // leads to were copied again for each.
    const GLOB_Object group = Stream("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] "
                                     "/Group << /S /Transparency /CS /DeviceGray >> >>",
                                     "/A gs 0 g 0 0 1 1 re f");
    const GLOB_Object states = source.NewDict(2, true);
    const GLOB_Object groupResources = source.NewDict(1, false);
    groupResources.PutCopied("ExtGState", states);
    group.PutCopied("Resources", groupResources);
    for (const char* name : {"A", "B"}) {
        const GLOB_Object state = Parse(std::string("<< /CA 0.5 /OP true /SMask << /S /Luminosity >> /N /") + name +
                                        " >>");
        state.Get("SMask").PutCopied("G", group);
        states.PutCopied(name, state);
    }
    const GLOB_Object resources = source.NewDict(1, false);
    resources.PutCopied("ExtGState", states);

    GLOB_Impl* impl = target.GetImpl();
    GLOB_Object first;
    for (int page = 0; page < 2; ++page) {
        const std::vector<CPDF_ResourcesDict> plates = SeparateContent("/A gs /B gs", resources);
        ASSERT_EQ(plates.size(), 5u);
        for (size_t i = 0; i < plates.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "page " << page << " plate " << i);
            const GLOB_Object own = plates[i].GetExtGStateDictionary();
            for (const char* name : {"A", "B"}) {
                const GLOB_Object state = own.Get(name);
                EXPECT_EQ(state.GetName("N", ""), name);
                EXPECT_FALSE(Has(state, "OP"));
                const GLOB_Object copied = state.Get("SMask").Get("G");
                ASSERT_EQ(copied.GetType(), GLOB_TypeStream);
                if (!first.GetImpl())
                    first = copied;
                EXPECT_TRUE(impl->IsSameObject(copied, first));
            }
            // Each plate narrows its own states.
            own.Get("A").PutInteger("Mark", static_cast<int32_t>(i));
            EXPECT_EQ(own.Get("A").GetInteger("Mark", -1), static_cast<int32_t>(i));
        }
        for (size_t i = 0; i + 1 < plates.size(); ++i)
            EXPECT_EQ(plates[i].GetExtGStateDictionary().Get("A").GetInteger("Mark", -1), static_cast<int32_t>(i));
    }
    // The copied group leads back to the copied states, not to the source.
    const GLOB_Object back = first.Get("Resources").Get("ExtGState").Get("A");
    EXPECT_EQ(back.GetImpl(), impl);
    EXPECT_TRUE(impl->IsSameObject(back.Get("SMask").Get("G"), first));
}

TEST_F(CSEP_ResourceSeparatorTest, MalformedPatternsAreRefusedWithTheirTexts)
{
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"5", "Invalid pattern encountered: P1"},
        {"<< /PaintType 1 >>", "Invalid pattern encountered: P1"},
        {"<< /PatternType 3 >>", "Invalid pattern type encountered: 3"},
        {"<< /PatternType 1 >>", "Invalid pattern paint type encountered. Expected an integer, found : Null"},
        {"<< /PatternType 1 /PaintType 7 >>", "Invalid pattern paint type encountered: 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        CSEP_ResourceCache cache;
        cache.SetEntry(CSEP_RC_Pattern, "P1", CSEP_ResourceCache::Entry(Parse(c.pattern)));
        try {
            SeparateCache(cache);
            ADD_FAILURE() << "accepted";
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128011);
            EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), c.text);
        }
    }
}

TEST_F(CSEP_ResourceSeparatorTest, ColourSpacesByFamily)
{
    CSEP_ResourceCache cache;
    const char* const untouched[] = {
        "[/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]",
        "[/Lab << /WhitePoint [0.95 1 1.09] >>]"};
    cache.SetEntry(CSEP_RC_ColorSpace, "A", CSEP_ResourceCache::Entry(Parse(untouched[0])));
    cache.SetEntry(CSEP_RC_ColorSpace, "B", CSEP_ResourceCache::Entry(Parse(untouched[1])));
    cache.SetEntry(CSEP_RC_ColorSpace, "C", CSEP_ResourceCache::Entry(Parse("[/Indexed /DeviceCMYK 1 <00000000ff000000>]")));
    cache.SetEntry(CSEP_RC_ColorSpace, "D", CSEP_ResourceCache::Entry(Parse("[/Pattern /DeviceCMYK]")));
    cache.SetEntry(CSEP_RC_ColorSpace, "E", CSEP_ResourceCache::Entry(Parse("/Pattern")));
    const std::vector<CPDF_ResourcesDict> plates = SeparateCache(cache);
    ASSERT_EQ(plates.size(), 5u);
    int warnings = 0;
    for (const std::string& text : log.Texts())
        warnings += text.rfind("Nothing to process for colorspace ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(warnings, 2);
    GLOB_Object firstPattern;
    for (size_t i = 0; i < plates.size(); ++i) {
        SCOPED_TRACE(i);
        const GLOB_Object spaces = plates[i].GetColorSpaceDictionary();
        EXPECT_EQ(KeysOf(spaces), (std::vector<std::string>{"C", "D", "E"}));
        const GLOB_Object indexed = spaces.Get("C");
        EXPECT_EQ(indexed.GetAt(0).GetNameValue(), "Indexed");
        EXPECT_EQ(indexed.GetAt(1).GetNameValue(), "DeviceGray");
        const GLOB_Object pattern = spaces.Get("D");
        EXPECT_EQ(pattern.GetAt(0).GetNameValue(), "Pattern");
        EXPECT_EQ(pattern.GetAt(1).GetNameValue(), "DeviceGray");
        EXPECT_EQ(spaces.Get("E").GetImpl()->ArrayLength(spaces.Get("E")), 1);
    }
}

TEST_F(CSEP_ResourceSeparatorTest, NestedContentKeepsOnlyItsOwnEntries)
{
    const GLOB_Object form = Stream("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [1 0 0 1 5 5] "
                                    "/Group << /S /Transparency /CS /DeviceRGB /I true /K 1 >> /Metadata 3 >>",
                                    "0 0 1 0 k 0 0 10 10 re f");
    std::vector<GLOB_Object> plates;
    separator.SeparateForm(form, CPDF_ResourcesDict(Parse("<< >>")), CPDF_GraphicsState(), plates);
    ASSERT_EQ(plates.size(), 5u);
    for (const GLOB_Object& plate : plates) {
        EXPECT_TRUE(Has(plate, "Matrix"));
        EXPECT_TRUE(Has(plate, "Resources"));
        EXPECT_FALSE(Has(plate, "Metadata"));
        EXPECT_EQ(plate.GetName("Subtype", ""), "Form");
        // A transparency group stays one, blended in the plate's gray; a
        // flag that is no boolean is left out.
        const GLOB_Object group = plate.Get("Group");
        EXPECT_EQ(KeysOf(group), (std::vector<std::string>{"CS", "I", "S"}));
        EXPECT_EQ(group.GetName("S", ""), "Transparency");
        EXPECT_EQ(group.GetName("CS", ""), "DeviceGray");
        EXPECT_TRUE(group.GetBoolean("I", false));
    }
    // Other groups are not kept.
    for (const char* other : {"/Group << /S /Other >>", "/Group << /S 3 >>", "/Group /Transparency"}) {
        separator.SeparateForm(Stream(std::string("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] ") + other +
                                          " >>",
                                      "0 0 1 1 re f"),
                               CPDF_ResourcesDict(Parse("<< >>")), CPDF_GraphicsState(), plates);
        ASSERT_EQ(plates.size(), 5u);
        EXPECT_FALSE(Has(plates[0], "Group")) << other;
    }

    const GLOB_Object pattern = Stream("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 "
                                       "/YStep 4 /Resources << >> >>",
                                       "1 0 0 0 k 0 0 2 2 re f");
    separator.SeparateTilingPattern(pattern, plates);
    ASSERT_EQ(plates.size(), 5u);
    for (const GLOB_Object& plate : plates) {
        EXPECT_EQ(plate.GetName("Type", ""), "Pattern");
        EXPECT_EQ(plate.GetNumber("XStep", 0), 4);
    }
    try {
        separator.SeparateTilingPattern(Stream("<< /PatternType 1 /PaintType 1 /Resources 4 >>", ""), plates);
        ADD_FAILURE() << "a pattern without resources was separated";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128005);
        EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), "Resources dictionary must be a dictionary, found Integer");
    }
}

TEST_F(CSEP_ResourceSeparatorTest, Type3FontsGetOneFontPerPlate)
{
    const GLOB_Object font = Parse("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 10 10] /FontMatrix [0.1 0 0 0.1 0 0] "
                                   "/FirstChar 97 /LastChar 99 /Widths [10 10 10] /Name /T3 /Encoding << "
                                   "/Differences [97 /a /b /c] >> >>");
    const GLOB_Object procs = source.NewDict(3, false);
    for (const char* glyph : {"a", "b", "c"})
        procs.PutCopied(glyph, Stream("<< >>", "10 0 d0 /Spot cs 1 sc 0 0 5 5 re f"));
    font.PutCopied("CharProcs", procs);
    const GLOB_Object resources =
        Parse("<< /ColorSpace << /Spot [/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] "
              "/C0 [1] /C1 [0] /N 1 >>] >> >>");
    std::vector<GLOB_Object> plates;
    separator.SeparateType3Font(font, CPDF_ResourcesDict(resources), plates);
    ASSERT_EQ(plates.size(), 5u);
    for (const GLOB_Object& plate : plates) {
        EXPECT_EQ(KeysOf(plate.Get("CharProcs")), (std::vector<std::string>{"a", "b", "c"}));
        EXPECT_EQ(plate.GetInteger("FirstChar", 0), 97);
        EXPECT_EQ(plate.Get("Widths").GetImpl()->ArrayLength(plate.Get("Widths")), 3);
        EXPECT_FALSE(Has(plate, "Name"));
        EXPECT_TRUE(Has(plate, "Resources"));
    }

    log.Clear();
    const GLOB_Object bare = Parse("<< /Type /Font /Subtype /Type3 /FontMatrix [0.1 0 0 0.1 0 0] >>");
    separator.SeparateType3Font(bare, CPDF_ResourcesDict(Parse("<< >>")), plates);
    ASSERT_EQ(plates.size(), 5u);
    for (const GLOB_Object& plate : plates)
        EXPECT_TRUE(KeysOf(plate.Get("CharProcs")).empty());
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Type 3 font without CharProcs: its plates get no glyphs");
}

TEST_F(CSEP_ResourceSeparatorTest, ContentThatUsesItselfEndsAtTheNestingBound)
{
    // A form painting itself, a coloured tiling pattern filling with itself,
    // and a Type 3 font whose glyphs set an ExtGState holding the font.
    const GLOB_Object form = Stream("<< /Subtype /Form /BBox [0 0 1 1] >>", "/Self Do");
    form.PutCopied("Resources", Parse("<< /XObject << >> >>"));
    form.Get("Resources").Get("XObject").PutCopied("Self", form);

    const GLOB_Object pattern =
        Stream("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] /XStep 1 /YStep 1 >>",
               "/Pattern cs /Self scn 0 0 1 1 re f");
    pattern.PutCopied("Resources", Parse("<< /Pattern << >> >>"));
    pattern.Get("Resources").Get("Pattern").PutCopied("Self", pattern);

    const GLOB_Object font = source.ParseObject("<< /Type /Font /Subtype /Type3 /FontMatrix [1 0 0 1 0 0] >>", 1);
    font.PutCopied("CharProcs", source.NewDict(1, false));
    font.Get("CharProcs").PutCopied("g", Stream("<< >>", "/Self gs"));
    font.PutCopied("Resources", Parse("<< /ExtGState << /Self << >> >> >>"));
    font.Get("Resources").Get("ExtGState").Get("Self").PutCopied("Font", font);

    const GLOB_Object resources = Parse("<< /XObject << >> /Pattern << >> /ExtGState << >> >>");
    resources.Get("XObject").PutCopied("Self", form);
    resources.Get("Pattern").PutCopied("Self", pattern);
    resources.Get("ExtGState").PutCopied("Self", font.Get("Resources").Get("ExtGState").Get("Self"));
    for (const char* content : {"/Self Do", "/Pattern cs /Self scn 0 0 1 1 re f", "/Self gs"}) {
        SCOPED_TRACE(content);
        try {
            SeparateContent(content, resources);
            ADD_FAILURE() << "no bound";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), CSEP_kErrUnsupported);
            EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), "Nested content deeper than 32 levels");
        }
        EXPECT_EQ(job.EnterNestedContent(), 1u);  // every level was left again
        job.LeaveNestedContent();
    }
}

TEST_F(CSEP_ResourceSeparatorTest, AnImageMaskEntryOfAnotherKindIsACodedRefusal)
{
    const std::string cmyk(4, '\x40');
    for (const auto& [entry, printed] : std::vector<std::pair<std::string, std::string>>{
             {"(x)", "(x)"}, {"7", "7"}, {"/None", "None"}, {"<< /A 1 >>", "-dict- (1 keys: /A)"}}) {
        SCOPED_TRACE(entry);
        CSEP_ResourceCache cache;
        cache.SetEntry(CSEP_RC_Image, "Im",
                       CSEP_ResourceCache::Entry(Stream("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                                        "/ColorSpace /DeviceCMYK /BitsPerComponent 8 /Mask " +
                                                            entry + " >>",
                                                        cmyk)));
        try {
            SeparateCache(cache);
            ADD_FAILURE() << "an image with a damaged mask was separated";
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128011);
            EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), "Encountered invalid image mask : " + printed);
        }
    }
    // An image mask's own Mask entry is not read.
    CSEP_ResourceCache cache;
    cache.SetEntry(CSEP_RC_Image, "Stencil",
                   CSEP_ResourceCache::Entry(Stream("<< /Type /XObject /Subtype /Image /Width 8 /Height 1 "
                                                    "/ImageMask true /BitsPerComponent 1 /Mask 7 >>",
                                                    "\x5a")));
    EXPECT_EQ(SeparateCache(cache).size(), 5u);
}

TEST_F(CSEP_ResourceSeparatorTest, MasksAreSharedByThePlateImagesAndSpooledWhenAsked)
{
    job.SetUseTempFiles(1);
    CSEP_ResourceCache cache;
    const std::string cmyk(2 * 4, '\x40');
    cache.SetEntry(CSEP_RC_Image, "Key",
                   CSEP_ResourceCache::Entry(Stream("<< /Type /XObject /Subtype /Image /Width 2 /Height 1 "
                                                    "/ColorSpace /DeviceCMYK /BitsPerComponent 8 "
                                                    "/Mask [0 10 0 10 0 10 0 10] >>",
                                                    cmyk)));
    cache.SetEntry(CSEP_RC_Image, "Stencil",
                   CSEP_ResourceCache::Entry(Stream("<< /Type /XObject /Subtype /Image /Width 8 /Height 1 "
                                                    "/ImageMask true /BitsPerComponent 1 >>",
                                                    "\x5a")));
    const std::vector<CPDF_ResourcesDict> plates = SeparateCache(cache);
    ASSERT_EQ(plates.size(), 5u);
    const GLOB_Object firstMask = plates[0].GetXObject("Key").Get("Mask");
    const GLOB_Object firstStencil = plates[0].GetXObject("Stencil");
    EXPECT_EQ(firstMask.GetType(), GLOB_TypeStream);
    for (const CPDF_ResourcesDict& plate : plates) {
        EXPECT_EQ(plate.GetXObject("Key").GetName("ColorSpace", ""), "DeviceGray");
        EXPECT_TRUE(plate.GetXObject("Key").Get("Mask") == firstMask);
        EXPECT_TRUE(plate.GetXObject("Stencil") == firstStencil);
    }
    // The stencil's data went through the job's last file (the CMYK image's
    // plates came first), which the stream names.
    ASSERT_FALSE(job.GetTempFiles().empty());
    EXPECT_TRUE(Has(firstStencil, "F"));
    std::ifstream spooled(GLIB_WideToNarrow(GFIL_FileSpecToPath(job.GetTempFiles().back())), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(spooled), {}), "\x5a");
    job.ReleaseResources();
}

}  // namespace
