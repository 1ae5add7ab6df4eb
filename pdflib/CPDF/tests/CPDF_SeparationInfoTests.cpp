// The SeparationInfo view: every validation rule with its exact text, and
// the new dictionary that waits for its pages.

#include <gtest/gtest.h>

#include <string>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/document/CPDF_SeparationInfo.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

TEST(CPDF_SeparationInfo, ValidationNamesTheFirstBrokenRule)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    struct Case {
        const char* object;
        const char* report;  // empty: valid
    };
    const Case cases[] = {
        {"5", "SeparationInfo objects must always be a dictionary; got type Integer"},
        {"<< /DeviceColorant /Cyan >>", "SeparationInfo dicts must have a \"Pages\" key/value pair"},
        {"<< /Pages 3 /DeviceColorant /Cyan >>", "SeparationInfo/Pages objects must always be an array; got type Integer"},
        {"<< /Pages [] /DeviceColorant /Cyan >>", "SeparationInfo/Pages must never be empty"},
        {"<< /Pages [1] >>", "SeparationInfo dicts must have a \"DeviceColorant\" key/value pair"},
        {"<< /Pages [1] /DeviceColorant 5 >>",
         "SeparationInfo/DeviceColorant objects must be either a name or string; got type Integer"},
        {"<< /Pages [1] /DeviceColorant () >>", "SeparationInfo/DeviceColorant strings must not be zero length"},
        {"<< /Pages [1] /DeviceColorant /Cyan /ColorSpace /DeviceCMYK >>",
         "SeparationInfo/ColorSpace must be either Separation or DeviceN, found DeviceCMYK"},
        {"<< /Pages [1] /DeviceColorant /Cyan /ColorSpace /Unknown >>",
         "SeparationInfo/ColorSpace is not a valid colorspace: Invalid color space name"},
        {"<< /Pages [1] /DeviceColorant (Gold) /VAXO_Recipe 7 >>", ""},
        {"<< /Pages [1] /DeviceColorant /Gold /ColorSpace [/Separation /Gold /DeviceGray "
         "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>] >>",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        std::string report;
        const bool valid = CPDF_SeparationInfo::Validate(doc.ParseObject(c.object, 0), report);
        EXPECT_EQ(valid, *c.report == '\0');
        EXPECT_EQ(report, c.report);
    }
    const GLOB_Object emptyName = doc.ParseObject("<< /Pages [1] >>", 0);
    emptyName.PutCopied("DeviceColorant", doc.NewName(""));
    std::string report;
    EXPECT_FALSE(CPDF_SeparationInfo::Validate(emptyName, report));
    EXPECT_EQ(report, "SeparationInfo/DeviceColorant names must not be zero length");
}

TEST(CPDF_SeparationInfo, NewDictionaryWaitsForItsPagesAndWrappingValidates)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const CPDF_SeparationInfo fresh(doc);
    EXPECT_TRUE(fresh.GetDict().GetImpl()->IsIndirect(fresh.GetDict()));
    EXPECT_EQ(fresh.GetDeviceColorant(), "Black");
    EXPECT_TRUE(fresh.GetColorSpace().IsNull());
    try {
        CPDF_SeparationInfo wrapped(fresh.GetDict());
        FAIL() << "an empty /Pages was accepted";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128014);
        EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()),
                  "Invalid SeparationInfo object SeparationInfo/Pages must never be empty");
    }
    fresh.SetPages(doc.ParseObject("[1 2]", 0));
    fresh.SetDeviceColorant(std::string("Gold ink"));  // a string
    const CPDF_SeparationInfo wrapped(fresh.GetDict());
    EXPECT_EQ(wrapped.GetDict().Get("DeviceColorant").GetType(), GLOB_TypeString);
    EXPECT_EQ(wrapped.GetDeviceColorant(), "Gold ink");
    wrapped.SetDeviceColorant("Gold");  // a name
    EXPECT_EQ(wrapped.GetDict().Get("DeviceColorant").GetType(), GLOB_TypeName);
    EXPECT_EQ(wrapped.GetDeviceColorant(), "Gold");
}

}  // namespace
