#include "FONT/FONT_Exception.h"
#include "FONT/FONT_FaceBase.h"
#include "FONT/FONT_GlyphNameTable.h"
#include "FONT/FONT_WordTable.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

void ExpectMissing(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const FONT_Exception& e) {
        EXPECT_EQ(e.GetCode(), FONT_ErrMissingFont);
        EXPECT_EQ(e.GetNarrowMessage(), "Missing font: Foo-Bold");
        EXPECT_EQ(e.GetParameter(0), L"Foo-Bold");
    }
}

}  // namespace

TEST(StubFace, AnswersFromTheConstantTables)
{
    std::unique_ptr<FONT_FaceBase> face(FONT_FaceBase::NewStubFace("Foo-Bold"));
    EXPECT_STREQ(face->GetLibraryName(), "Font Library Stub");
    EXPECT_EQ(face->GetName(), "Foo-Bold");
    EXPECT_EQ(face->GetResolution(), 2400);
    face->SetResolution(300);
    EXPECT_EQ(face->GetResolution(), 300);
    EXPECT_FALSE(face->HasFontProgram());
    EXPECT_TRUE(face->HasHorizontalMetrics());
    EXPECT_EQ(face->GetGlyphCount(), 256u);
    EXPECT_EQ(face->GetGlyphIndexById(120), 120);
    EXPECT_EQ(face->GetGlyphIdByCode(65), 65);
    EXPECT_EQ(face->GetGlyphIndexByCode(300), 300);

    // Kinds 3 and 4 are MacExpert and WinAnsi.
    FONT_WordTable table;
    face->GetEncoding(FONT_EK_MacExpert, table);
    EXPECT_TRUE(std::equal(table.GetEntries(), table.GetEntries() + 256, FONT_GetStandardEncoding(4)));
    face->GetEncoding(FONT_EK_WinAnsi, table);
    EXPECT_TRUE(std::equal(table.GetEntries(), table.GetEntries() + 256, FONT_GetStandardEncoding(3)));
    FONT_WordTable unchanged = table;
    face->ConvertIdsToIndexes(unchanged);
    EXPECT_TRUE(unchanged == table);

    VX_LogCapture log;
    EXPECT_EQ(face->GetGlyphIdByName("AEacute"), 65000);
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(face->GetGlyphIdByName("nosuch"), 0);
    EXPECT_EQ(face->GetGlyphNameById(391), ".notdef");
    EXPECT_EQ(face->GetGlyphNameById(1), "space");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Unknown glyph name: nosuch, returning .notdef",
                                                     "Unknown string identifier 391, returning .notdef"}));
}

TEST(StubFace, OutlinesAdvancesAndBuiltInEncodingFail)
{
    std::unique_ptr<FONT_FaceBase> face(FONT_FaceBase::NewStubFace("Foo-Bold"));
    face->LoadGlyph(3, GRPH_Matrix());
    face->LoadGlyphByCode(3, GRPH_Matrix());
    GRPH_Path path;
    ExpectMissing([&] { face->GetGlyphPath(path); });
    ExpectMissing([&] { face->GetMetrics(); });
    FONT_WordTable table;
    ExpectMissing([&] { face->GetEncoding(FONT_EK_BuiltIn, table); });
}
