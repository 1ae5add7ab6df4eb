#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CPDF/font/CPDF_DecodedString.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/font/CPDF_FontCore.h"
#include "CPDF/font/CPDF_Type1Font.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "testsupport/VX_LogCapture.h"

namespace {

CPDF_Type1Font Body(const GLOB_Doc& doc, const std::string& text)
{
    return CPDF_Type1Font(doc.ParseObject(text.c_str(), 0));
}

std::string Widths(int n, int first)
{
    std::string text = "[";
    for (int i = 0; i < n; ++i)
        text += " " + std::to_string(first + i);
    return text + " ]";
}

}  // namespace

TEST(FontCore, WidthsReadOnceAndBoundedByTheArray)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object descriptor = doc.ParseObject("<< /FontName /X /MissingWidth 250 >>", 0);
    GLOB_Object dict = doc.ParseObject(("<< /Type /Font /Subtype /Type1 /FirstChar 32 /LastChar 126 /Widths " +
                                        Widths(95, 500) + " >>").c_str(), 0);
    dict.PutCopied("FontDescriptor", descriptor);
    CPDF_Type1Font body(dict);
    EXPECT_EQ(body.GetWidth(31), 250);
    EXPECT_EQ(body.GetWidth(127), 250);
    EXPECT_EQ(body.GetWidth(32), 500);
    // The cache keeps the value read first.
    dict.Get("Widths").GetImpl()->ArrayInsert(dict.Get("Widths"), 0, doc.NewInteger(1));
    EXPECT_EQ(body.GetWidth(32), 500);

    // A LastChar far past the array: codes past the array's end get the missing width.
    CPDF_Type1Font huge = Body(doc, "<< /FirstChar 0 /LastChar 2000000000 /Widths [ 0.0 7 ] >>");
    EXPECT_EQ(huge.GetWidth(0), 0.0);
    EXPECT_EQ(huge.GetWidth(1), 7);
    EXPECT_EQ(huge.GetWidth(2), 0);
    EXPECT_EQ(huge.GetWidth(1999999999), 0);
    EXPECT_EQ(Body(doc, "<< /FirstChar 10 /LastChar 5 /Widths [ 1 2 ] >>").GetWidth(10), 0);
    EXPECT_EQ(Body(doc, "<< /FirstChar 10 /LastChar 11 /Widths 5 >>").GetWidth(10), 0);

    VX_LogCapture log;
    huge.SetWidths(65, 66, doc.ParseObject("[ 600 700 ]", 0));
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_EQ(huge.GetWidth(66), 700);
    EXPECT_EQ(huge.GetWidth(1), 0);
    EXPECT_EQ(huge.GetDict().GetInteger("FirstChar", 0), 65);
}

TEST(FontCore, NamesHashAndDescriptor)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font digits = Body(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /123456789 >>");
    EXPECT_EQ(digits.GetNameHash(), 0xBB3D);
    EXPECT_EQ(Body(doc, "<< /Type /Font >>").GetNameHash(), 0);
    digits.SetBaseFontName("Other");
    EXPECT_NE(digits.GetNameHash(), 0xBB3D);

    CPDF_Type1Font font = Body(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Other >>");
    EXPECT_EQ(font.GetFontName(), "Other");
    font.PutFontDescriptor(doc.ParseObject("<< /FontName /ABCDEF+Serif /MissingWidth 300 >>", 0));
    EXPECT_EQ(font.GetFontName(), "Serif");
    EXPECT_EQ(font.GetBaseFontName(), "Serif");
    EXPECT_EQ(font.GetMissingWidth(), 300);
    EXPECT_EQ(font.GetSubtype(), "Type1");
    EXPECT_FALSE(font.IsEmbedded());
    EXPECT_FALSE(font.HasToUnicode());
    EXPECT_TRUE(font.IsSameDictionary(font.GetDict()));
    EXPECT_TRUE(font.IsEquivalent(font.GetDict().CopyToDefaultDoc()));

    CPDF_Type1Font made("Courier", &doc);
    EXPECT_EQ(made.GetSubtype(), "Type1");
    EXPECT_EQ(made.GetBaseFontName(), "Courier");
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(made.GetDict()));
}

TEST(FontCore, Checks)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    std::string message;
    EXPECT_FALSE(CPDF_Type1Font(doc.ParseObject("[ 1 ]", 0)).Validate(&message));
    EXPECT_EQ(message, "The font object must be a dictionary, found: Array");
    EXPECT_FALSE(Body(doc, "<< /Type /Fnt /Subtype 3 >>").Validate(&message));
    EXPECT_EQ(message, "The dictionary has an invalid Type name value: Fnt\n"
                       "The dictionary's Subtype value is not a name: 3 of type Integer");
    // The shared dictionary check alone; the Type 1 body adds its own checks.
    EXPECT_TRUE(Body(doc, "<< /Type /Font /Subtype /Foo >>").CPDF_FontCore::Validate(&message));

    struct Case {
        std::string widths;
        std::string message;
    };
    const Case cases[] = {
        {"/FirstChar 300 /LastChar 2 /Widths 5",
         "The dictionary's FirstChar key specifies an illegal Integer value '300' -- must be an integer value "
         "between 0 and 255"},
        {"/FirstChar 32 /LastChar 32 /Widths [ 5 ]", ""},
        {"/FirstChar 0 /LastChar 255 /Widths " + Widths(255, 0),
         "The dictionary's Widths length of 255 is inconsistent with the expected length of (LastChar - FirstChar + "
         "1) = 256"},
        {"/LastChar 3", "The dictionary does not contain the required FirstChar key"},
        {"/FirstChar 5 /LastChar 4", "The dictionary's LastChar key specifies an illegal Integer value '4' -- must be "
                                     "an integer value between 5 and 255"},
        {"/FirstChar 1 /LastChar 2 /Widths << >>", "The dictionary's Widths key must contain an indirect array"},
        {"/FirstChar 1 /LastChar 2 /Widths [ 1 /x ]",
         "The dictionary's Widths array contains an illegal Name value 'x' at index 1"},
    };
    for (const Case& c : cases) {
        std::string text;
        {
            CPDF_ValidationReport report(&text);
            EXPECT_EQ(Body(doc, "<< " + c.widths + " >>").ValidateWidths(report), c.message.empty()) << c.widths;
        }
        EXPECT_EQ(text, c.message);
    }
    std::string text;
    {
        CPDF_ValidationReport report(&text);
        EXPECT_FALSE(Body(doc, "<< >>").ValidateFontDescriptor(report));
    }
    EXPECT_EQ(text, "The dictionary does not contain the required FontDescriptor key\n"
                    "The font descriptor object is not a dictionary");

    std::ostringstream dump;
    Body(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>").Dump(dump);
    EXPECT_EQ(dump.str(), "\nFont Dictionary:\nSubtype: Type1\nBaseFont: Helvetica\nFont dictionary is valid\n"
                          "Font stream is not embedded\n");
}

TEST(DecodedString, CopiesShareUntilChanged)
{
    CPDF_DecodedString s;
    s.Append({FONT_CMapCode('A'), FONT_GlyphSelector(36)});
    CPDF_DecodedString copy = s;
    copy.Append({FONT_CMapCode('B'), FONT_GlyphSelector(37)});
    EXPECT_EQ(s.GetCount(), 1u);
    EXPECT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy[1].glyph.GetCID(), 37);
}
