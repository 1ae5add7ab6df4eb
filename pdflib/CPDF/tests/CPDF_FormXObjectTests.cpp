// Form XObjects: the form test, bounding box and matrix in and out, resources
// and the optional entries copied into the form's document.

#include <gtest/gtest.h>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF_TestStreams.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

class FormXObjectTest : public ::testing::Test {
protected:
    CPDF_FormXObject NewForm() const
    {
        return CPDF_FormXObject(CPDF_NewTestStream(doc), GRPH_Rect(0, 0, 100, 50), GRPH_Matrix());
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

TEST_F(FormXObjectTest, OnlyTheCompleteFormPassesTheTest)
{
    EXPECT_TRUE(CPDF_FormXObject::IsFormXObject(NewForm().GetObject()));
    struct Case {
        const char* key;
        const char* value;  // null removes the key
        bool passes;
    };
    const Case cases[] = {{"Matrix", nullptr, false},       {"BBox", nullptr, false},
                          {"FormType", "1.0", true},        {"FormType", "2", false},
                          {"FormType", "/1", false},        {"FormType", nullptr, false},
                          {"Type", "/Pattern", false},      {"Type", nullptr, true},
                          {"Subtype", "/Image", false},     {"BBox", "[0 0 1]", false},
                          {"Matrix", "[1 0 0 1 0 0 0]", false}};
    for (const Case& c : cases) {
        const GLOB_Object form = NewForm().GetObject();
        if (c.value)
            form.PutCopied(c.key, doc.ParseObject(c.value, 0));
        else
            form.GetImpl()->DictRemove(form, c.key);
        EXPECT_EQ(CPDF_FormXObject::IsFormXObject(form), c.passes) << c.key << " " << (c.value ? c.value : "-");
    }
    EXPECT_FALSE(CPDF_FormXObject::IsFormXObject(doc.ParseObject(
        "<< /Type /XObject /Subtype /Form /FormType 1 /BBox [0 0 1 1] /Matrix [1 0 0 1 0 0] >>", 0)));
}

TEST_F(FormXObjectTest, BoundingBoxAndMatrixInAndOut)
{
    CPDF_FormXObject form = NewForm();
    GLOB_Object stream = form.GetObject();
    EXPECT_EQ(form.GetBBox(), GRPH_Rect(0, 0, 100, 50));
    stream.GetImpl()->DictRemove(stream, CPDF_PdfKeyMatrix);
    EXPECT_EQ(form.GetMatrix(), GRPH_Matrix());
    EXPECT_FALSE(CPDF_FormXObject::IsFormXObject(stream));

    // A missing, short or wrong-kind entry is made anew; a long enough one
    // is written in place.
    form.SetMatrix(GRPH_Matrix(2, 0, 0, 2, 5, 6));
    EXPECT_EQ(form.GetMatrix(), GRPH_Matrix(2, 0, 0, 2, 5, 6));
    EXPECT_TRUE(CPDF_FormXObject::IsFormXObject(stream));
    stream.PutCopied(CPDF_PdfKeyBBox, doc.ParseObject("[10 20 5]", 0));
    form.SetBBox(GRPH_Rect(1, 2, 3, 4));
    EXPECT_EQ(form.GetBBox(), GRPH_Rect(1, 2, 3, 4));
    const GLOB_Object box = doc.ParseObject("[10 20 5 8 /Extra]", GLOB_IndirectArrays);
    stream.PutCopied(CPDF_PdfKeyBBox, box);
    EXPECT_EQ(form.GetBBox(), GRPH_Rect(10, 20, 5, 8));  // not normalised
    form.SetBBox(GRPH_Rect(-1, -2, 3, 4));
    EXPECT_EQ(box.GetAt(0).GetType(), GLOB_TypeReal);
    EXPECT_EQ(form.GetBBox(), GRPH_Rect(-1, -2, 3, 4));
    EXPECT_EQ(box.GetImpl()->ArrayLength(box), 5);
    stream.PutCopied(CPDF_PdfKeyMatrix, doc.NewName("Identity"));
    form.SetMatrix(GRPH_Matrix(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(form.GetMatrix(), GRPH_Matrix(1, 2, 3, 4, 5, 6));

    stream.GetImpl()->DictRemove(stream, CPDF_PdfKeyBBox);
    EXPECT_EQ(form.GetBBox(), GRPH_Rect());
}

TEST_F(FormXObjectTest, ResourcesAndContent)
{
    const GLOB_Object stream = doc.NewStream(GLOB_StreamData(std::string("0 0 m 1 1 l S\n")), GLOB_Object());
    const CPDF_FormXObject form(stream, GRPH_Rect(0, 0, 1, 1), GRPH_Matrix());
    EXPECT_TRUE(form.GetStreamData().IsContentEqual(GLOB_StreamData(std::string("0 0 m 1 1 l S\n"))));
    EXPECT_FALSE(form.GetStreamData().IsContentEqual(GLOB_StreamData(std::string("0 0 m S\n"))));
    EXPECT_FALSE(form.HasResources());
    try {
        form.GetResources();
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128005);
        EXPECT_EQ(e.GetNarrowMessage(), "Resources dictionary must be a dictionary, found Null");
    }
    CPDF_ResourcesDict resources(CPDF_RCO_All);
    resources.AddExtGState(doc.ParseObject("<< /LW 1 >>", 0), "GS");
    form.SetResources(resources);
    ASSERT_TRUE(form.HasResources());
    const CPDF_ResourcesDict read = form.GetResources();
    EXPECT_EQ(read.GetCacheOptions(), 0);
    EXPECT_EQ(read.GetDictionary().GetImpl(), doc.GetImpl());
    EXPECT_EQ(read.GetExtGState("GS1").GetNumber(CPDF_PdfKeyLW, 0), 1);
}

TEST_F(FormXObjectTest, OptionalEntriesAreCopiedIntoTheFormsDocument)
{
    const CPDF_FormXObject form = NewForm();
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    using Has = bool (CPDF_FormXObject::*)() const;
    using Get = GLOB_Object (CPDF_FormXObject::*)() const;
    using Set = void (CPDF_FormXObject::*)(const GLOB_Object&) const;
    struct Entry {
        const char* key;
        Has has;
        Get get;
        Set set;
    };
    const Entry entries[] = {
        {"Name", &CPDF_FormXObject::HasName, &CPDF_FormXObject::GetName, &CPDF_FormXObject::SetName},
        {"XUID", &CPDF_FormXObject::HasXUID, &CPDF_FormXObject::GetXUID, &CPDF_FormXObject::SetXUID},
        {"OPI", &CPDF_FormXObject::HasOPI, &CPDF_FormXObject::GetOPI, &CPDF_FormXObject::SetOPI},
        {"PieceInfo", &CPDF_FormXObject::HasPieceInfo, &CPDF_FormXObject::GetPieceInfo,
         &CPDF_FormXObject::SetPieceInfo},
        {"LastModified", &CPDF_FormXObject::HasLastModified, &CPDF_FormXObject::GetLastModified,
         &CPDF_FormXObject::SetLastModified},
        {"VAXO_ViewAlternate", &CPDF_FormXObject::HasViewAlternate, &CPDF_FormXObject::GetViewAlternate,
         &CPDF_FormXObject::SetViewAlternate},
    };
    for (const Entry& e : entries) {
        EXPECT_FALSE((form.*e.has)()) << e.key;
        EXPECT_EQ((form.*e.get)().GetType(), GLOB_TypeNull) << e.key;
        const GLOB_Object value = other.ParseObject("<< /App << /Data [1 2] >> >>", GLOB_IndirectDicts);
        (form.*e.set)(value);
        EXPECT_TRUE((form.*e.has)()) << e.key;
        const GLOB_Object stored = form.GetObject().Get(e.key);
        EXPECT_EQ(stored.GetImpl(), doc.GetImpl()) << e.key;
        EXPECT_TRUE(GLOB_Object::CompareDeep((form.*e.get)(), value)) << e.key;
        (form.*e.set)(doc.NewInteger(7));
        EXPECT_EQ((form.*e.get)().GetType(), GLOB_TypeInteger) << e.key;
    }
}

}  // namespace
