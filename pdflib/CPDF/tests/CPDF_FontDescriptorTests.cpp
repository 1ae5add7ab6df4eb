#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_CharSet.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

const std::string kRequired = "/Flags 34 /FontBBox [ -10 -200 1000 900 ] /FontName /Test";

std::vector<std::string> Keys(const GLOB_Object& dict)
{
    std::vector<std::string> keys;
    dict.GetImpl()->DictGetKeys(dict, keys, true);
    return keys;
}

GLOB_Object Stream(const GLOB_Doc& doc, const std::string& bytes, const char* dict)
{
    return doc.NewStream(GLOB_StreamData(bytes), doc.ParseObject(dict, 0));
}

}  // namespace

TEST(FontDescriptor, ValidityListsTheBadKeys)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string head = "The following required FontDescriptor dictionary keys are missing or invalid: ";
    struct Case {
        std::string text;
        std::string message;  // empty: valid
    };
    const Case cases[] = {
        {"<< " + kRequired + " >>", ""},
        {"<< /Type /FontDescriptor /Ascent 700 /Descent -200.5 " + kRequired + " >>", ""},
        {"<< /Type /Font /Ascent /High " + kRequired + " >>", head + "Type, Ascent"},
        {"<< /Flags 1.5 /FontBBox [ 0 0 1 1 2 ] >>", head + "Flags, FontBBox, FontName"},
        {"<< /Flags 1 /FontBBox [ 0 0 (x) 1 ] /FontName (T) /CharSet /A >>", head + "FontBBox, FontName, CharSet"},
        {"<< " + kRequired + " /FontFile << >> /StemH /x >>", head + "FontFile, StemH"},
    };
    for (const Case& c : cases) {
        std::string message = "untouched";
        EXPECT_EQ(CPDF_FontDescriptor::IsValid(doc.ParseObject(c.text.c_str(), 0), &message), c.message.empty())
            << c.text;
        EXPECT_EQ(message, c.message.empty() ? "untouched" : c.message) << c.text;
    }
    std::string message;
    EXPECT_FALSE(CPDF_FontDescriptor::IsValid(doc.ParseObject("[ ]", 0), &message));
    EXPECT_EQ(message, "The font descriptor object is not a dictionary");

    // Two programs: each is listed.
    GLOB_Object two = doc.ParseObject(("<< " + kRequired + " >>").c_str(), 0);
    two.PutCopied("FontFile", Stream(doc, "%!PS", "<< /Length1 1 /Length2 1 /Length3 0 >>"));
    two.PutCopied("FontFile3", Stream(doc, std::string("\1\0\4\2", 4), "<< /Subtype /Type1C >>"));
    EXPECT_FALSE(CPDF_FontDescriptor::IsValid(two, &message));
    EXPECT_EQ(message, head + "FontFile, FontFile3");
}

TEST(FontDescriptor, NewDescriptorFlagsBoxAndPrograms)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_FontDescriptor made(700, 650, -200, 34, GRPH_Rect(-10, -200, 1000, 900), "Courier", 0, 80, &doc);
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(made));
    EXPECT_EQ(Keys(made), (std::vector<std::string>{"Type", "Ascent", "CapHeight", "Descent", "Flags", "FontBBox",
                                                     "FontName", "ItalicAngle", "StemV"}));
    EXPECT_TRUE(CPDF_FontDescriptor::IsValid(made, nullptr));
    EXPECT_EQ(made.GetFontName(), "Courier");
    EXPECT_TRUE(made.TestFlags(32));
    EXPECT_FALSE(made.TestFlags(33));
    made.SetFlag(1, true);
    EXPECT_TRUE(made.TestFlags(33));
    made.SetFlag(32, false);
    EXPECT_EQ(made.GetInteger("Flags", 0), 3);
    const GRPH_Rect box = made.GetFontBBox();
    EXPECT_EQ(box.x0, -10);
    EXPECT_EQ(box.y1, 900);
    made.SetFontBBox(GRPH_Rect(1, 2, 3, 4));
    EXPECT_EQ(made.GetFontBBox().x1, 3);

    EXPECT_FALSE(made.HasFontFile());
    EXPECT_THROW(made.GetFontFile(), CPDF_Exception);
    made.PutCopied("FontFile", Stream(doc, "%!PS", "<< /Length1 4 >>"));  // fails the check
    made.PutCopied("FontFile2", Stream(doc, std::string("\0\1\0\0", 4), "<< >>"));
    EXPECT_TRUE(made.HasFontFile());
    EXPECT_EQ(made.GetFontFile().GetKind(), 2);
    made.SetFontFile(CPDF_FontFile(3, Stream(doc, std::string("\1\0\4\2", 4), "<< /Subtype /Type1C >>")));
    EXPECT_EQ(made.Get("FontFile3").GetType(), GLOB_TypeStream);

    made.PutText("CharSet", "/A/B");
    EXPECT_EQ(made.GetCharSet().GetCount(), 2);
    std::ostringstream dump;
    made.Dump(dump);
    EXPECT_EQ(dump.str().rfind("***Font Descriptor***\nAscent\t\t: 700\nCapHeight\t: 650\n", 0), 0u);
    EXPECT_NE(dump.str().find("Font File is Embedded\n***Embedded Font Stream****\nType     : TrueType\n"),
              std::string::npos);
    EXPECT_NE(dump.str().find("***Character Set****\nGlyph[1 of 2] = A"), std::string::npos);
}
