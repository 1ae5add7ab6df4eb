// The element parser over a page: all content streams read as one, with the
// page's resources.

#include <gtest/gtest.h>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Impl.h"
// Last: it declares a function named like the path class.
#include "../../CPDF/tests/CPDF_TestTrees.h"

TEST(CPDE_ElementParserPage, ReadsEveryContentStreamWithThePageResources)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(1, 1);
    CPDF_Page page = doc.GetPage(0);
    page.AppendContents(doc.NewStream(GLOB_StreamData(std::string("/Fm Do 0 0 m")), GLOB_Object()));
    page.AppendContents(doc.NewStream(GLOB_StreamData(std::string("1 1 l S")), GLOB_Object()));
    const GLOB_Object resources = doc.ParseObject("<< /XObject << >> >>", 0);
    const GLOB_Object form = doc.NewStream(GLOB_StreamData(std::string("")),
                                           doc.ParseObject("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] >>", 0));
    resources.Get("XObject").GetImpl()->DictPut(resources.Get("XObject"), "Fm", form);
    page.SetResources(resources);
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    ASSERT_TRUE(parser.Next());
    EXPECT_EQ(parser.Current().GetKind(), CPDE_EK_FormXObject);
    ASSERT_TRUE(parser.Next());
    EXPECT_EQ(parser.Current().GetKind(), CPDE_EK_Path);
    EXPECT_FALSE(parser.Next());
}
