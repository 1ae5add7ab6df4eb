// Any bytes as a PDF object checked as an optional-content membership
// dictionary and, when it is a dictionary, as the dictionary of an image's
// soft mask. The checks never throw and answer true exactly when they report
// nothing; a membership dictionary they accept reads its groups and policy
// without an error, and its dump writes the policy's name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "../FuzzValidators.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/document/CPDF_OptContentMembership.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_CPDF_Membership: %s\n", what);
    std::abort();
}

const GLOB_Doc& Document()
{
    static const GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

void CheckSoftMask(const GLOB_Object& dict)
{
    static const CPDF_ImageParams parent(
        Document().ParseObject("<< /Width 4 /Height 3 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>", 0));
    GLOB_Object stream;
    try {
        stream = Document().NewStream(GLOB_StreamData(std::string("\x80")), dict);
    } catch (const GLIB_Exception&) {
        return;  // a dictionary the stream maker refuses (its Filter or Length)
    }
    std::string report;
    bool valid = false;
    try {
        (void)CPDF_Image(stream).GetMaskKind();
        valid = CPDF_Image::ValidateSoftMask(CPDF_Image(stream), parent, &report);
    } catch (...) {
        Fail("the soft-mask check threw");
    }
    if (valid != report.empty())
        Fail("the soft-mask check's answer and report disagree");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos)
        return 0;
    GLOB_Object object;
    try {
        object = Document().ParseObject(text.c_str(), 0);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() / 1000 != 1151)
            Fail("unexpected parse exception");
        return 0;
    }
    if (VX_FuzzValidate<CPDF_OptContentMembership>("CPDF_OptContentMembership", object)) {
        const CPDF_OptContentMembership membership(object);
        std::ostringstream dump;
        try {
            (void)membership.GetOCGs();
            membership.Dump(dump);
        } catch (...) {
            Fail("an accepted membership dictionary failed to read");
        }
        if (dump.str().find("VisibilityPolicy : " +
                            CPDF_OptContentMembership::PolicyName(membership.GetVisibilityPolicy())) ==
            std::string::npos)
            Fail("the dump lacks the policy");
    }
    if (object.GetType() == GLOB_TypeDict)
        CheckSoftMask(object);
    return 0;
}
