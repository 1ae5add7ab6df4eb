// Deleting an image trap that had taken part of its object's mask: the
// object gets the union of both masks back, under the trap's clip.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/content/CPDF_PathList.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

class KeepElements : public CPDE_ElementProcessorBase {
public:
    void ProcessElement(CPDE_Element& element) override { kept->push_back(element); }
    CPDE_ElementProcessorBase* Clone() const override { return new KeepElements(*this); }
    std::shared_ptr<std::vector<CPDE_Element>> kept = std::make_shared<std::vector<CPDE_Element>>();
};

// The trap mark of a trap around object 2, of the given kind.
std::string TrapAround2(int32_t kind)
{
    TPDF_TrapMark mark;
    mark.Set(TPDF_BoundaryID({}, {2}), kind, 0.25, 0.25, 1, 0, 4.0, 1, 0, 0, 0, {{1.0, 1, 0}}, 2);
    std::string properties;
    TPDF_WriteTrapProperties(mark, properties);
    return "/" + TPDF_MakeTrapTag(mark.GetBoundaryID()) + " << /P (" + properties + ") >> BDC ";
}

class TPDF_DeleteImageTrapTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    GLOB_Object photo;

    void SetUp() override { doc.Create(); }
    void TearDown() override { doc.Close(); }

    GLOB_Object Mask(const std::string& rows)
    {
        return doc.NewStream(GLOB_StreamData(rows),
                             doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true "
                                             "/BitsPerComponent 1 /Decode [1 0] >>",
                                             0));
    }

    std::vector<CPDE_Element> Delete(const std::string& content)
    {
        const CPDF_Page page = doc.NewPage(0, GRPH_Rect(0, 0, 200, 200));
        const GLOB_Object xobjects = doc.NewDict(4);
        xobjects.PutCopied("Trap", Mask("\xF0\x00"));
        xobjects.PutCopied("Own", Mask("\x0F\x01"));
        photo = doc.NewStream(GLOB_StreamData(std::string(16, '\x80')),
                              doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 8 /Height 2 /ColorSpace "
                                              "/DeviceGray /BitsPerComponent 8 >>",
                                              0));
        photo.PutCopied("Mask", xobjects.Get("Own"));
        xobjects.PutCopied("Photo", photo);
        const GLOB_Object resources = doc.NewDict(1);
        resources.PutCopied("XObject", xobjects);
        page.SetResources(resources);
        page.SetContents(doc.NewStream(GLOB_StreamData(content), doc.NewDict(0)));
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TPDF_DeleteTrapsProcessor(true));
        const KeepElements keep;
        parser.AddProcessor(keep);
        parser.ParseAll();
        return *keep.kept;
    }
};

std::string MaskBytes(const GLOB_Object& image)
{
    return VX_ReadWholeStream(image.GetStreamData());
}

} // namespace

TEST_F(TPDF_DeleteImageTrapTest, ImageMaskGetsTheUnionUnderTheTrapClip)
{
    const std::vector<CPDE_Element> out =
        Delete(TrapAround2(2) + "q 0 0 50 50 re W n /Trap Do Q EMC /VAXO_o2 BMC /Own Do EMC");
    ASSERT_EQ(out.size(), 1u);
    const CPDE_ImageXObjectElement* image = out[0].AsImageXObjectElement();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsImageMask());
    EXPECT_EQ(MaskBytes(image->GetImage().GetObject()), std::string("\xFF\x01", 2));
    EXPECT_EQ(image->GetReference().GetName(), "");
    EXPECT_EQ(TPDF_GetElementObjectID(out[0]), 2);
    EXPECT_EQ(out[0].GetGraphicsState().GetClipPath().GetCount(), 1u);
}

TEST_F(TPDF_DeleteImageTrapTest, MaskedImageGetsACopyWithTheUnion)
{
    const std::vector<CPDE_Element> out = Delete(TrapAround2(2) + "/Trap Do EMC /VAXO_o2 BMC /Photo Do EMC");
    ASSERT_EQ(out.size(), 1u);
    const GLOB_Object restored = out[0].AsImageXObjectElement()->GetImage().GetObject();
    EXPECT_EQ(MaskBytes(restored.Get("Mask")), std::string("\xFF\x01", 2));
    EXPECT_EQ(VX_ReadWholeStream(restored.GetStreamData()), std::string(16, '\x80'));
    // The page's own image keeps its own mask.
    EXPECT_EQ(MaskBytes(photo.Get("Mask")), std::string("\x0F\x01", 2));
}

TEST_F(TPDF_DeleteImageTrapTest, OnlyKind2ImageTrapsRestore)
{
    for (const std::string& content :
         {TrapAround2(1) + "/Trap Do EMC /VAXO_o2 BMC /Own Do EMC",
          TrapAround2(2) + "0 0 5 5 re f EMC /VAXO_o2 BMC /Own Do EMC",
          TrapAround2(2) + "/Trap Do EMC /VAXO_o3 BMC /Own Do EMC"}) {
        const std::vector<CPDE_Element> out = Delete(content);
        ASSERT_EQ(out.size(), 1u) << content;
        EXPECT_EQ(MaskBytes(out[0].AsImageXObjectElement()->GetImage().GetObject()), std::string("\x0F\x01", 2))
            << content;
    }
}
