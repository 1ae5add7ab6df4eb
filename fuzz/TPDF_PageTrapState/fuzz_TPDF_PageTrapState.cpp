// A page's trap state, trap tags and one-bit masks from fuzzed input. The
// input's first line is a marked-content tag, read as an object tag and as a
// trap tag; a trap tag that reads must write back to a tag that reads as the
// same boundary. The rest, read as an object, stands as a page's
// "VAXO_Tools" entry: every reader of the page view runs, the dictionary is
// put back as a saved state (which adds or removes the stamp), and the
// object serves as image parameters over the input's bytes for the mask
// outline and union (masks above 1 MB are skipped here as merely slow).
// Reading never throws for wrong kinds; object-layer
// (1151xxx), content-module (1128xxx) and mask-size (1200020) exceptions are
// the only ones allowed; anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/imagemask/TPDF_CombineImageMasks.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/imagemask/TPDF_OutlineImageMask.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/imagemask/iTPDF_ImageMaskBytes.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TPDF_PageTrapState: unexpected outcome at line %d\n", line);
    std::abort();
}

bool Allowed(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    return block == 1128 || block == 1151 || e.GetCode() == TPDF_ErrImageMaskSize;
}

void Tags(const std::string& tag)
{
    int32_t kind = -1;
    const int32_t id = TPDF_ParseObjectTag(tag, &kind);
    if (id != 0 && (kind < 0 || kind > 2 || !TPDF_IsObjectTag(tag)))
        Fail(__LINE__);
    const TPDF_BoundaryID boundary = TPDF_ParseTrapTag(tag);
    if (!boundary.IsEmpty()) {
        const std::string written = TPDF_MakeTrapTag(boundary);
        if (TPDF_ParseTrapTag(written) != boundary || !TPDF_IsTrapTag(written))
            Fail(__LINE__);
    }
    TPDF_GetTrapTagMaxID(tag);
}

void Page(const GLOB_Doc& doc, const GLOB_Object& value)
{
    const GLOB_Object dict = doc.NewDict(0, true);
    dict.PutCopied("Type", doc.NewName("Page"));
    const CPDF_Page page(dict);
    page.SetBox("MediaBox", GRPH_Rect(0, 0, 200, 200));
    dict.PutCopied("VAXO_Tools", value);
    const TPDF_PageTrapInfo view(page);
    view.HasTraps();
    view.HasComplexBitmaps();
    view.HasScreenInfo();
    view.HasObjectScreens();
    view.HasTrappingInfo();
    view.GetPageScreen();
    TPDF_PageTrapInfo::IsValidTrapInfoDict(view.GetTrapInfoDict());
    const bool traps = view.HasTraps();
    view.SetTrapInfoDict(value);
    if (view.HasTraps() != (traps && value.GetType() == GLOB_TypeDict))
        Fail(__LINE__);
    std::ostringstream listing;
    view.Dump(listing);
}

void Masks(const GLOB_Object& value, const std::string& bytes)
{
    if (value.GetType() != GLOB_TypeDict)
        return;
    const CPDF_ImageParams params(value);
    // Large masks are accepted but only slow the search down.
    if (iTPDF_GetMaskLayout(params).m_Size > (1u << 20))
        return;
    const GLOB_StreamData data(bytes);
    TPDF_OutlineImageMask(params, data);
    TPDF_CombineImageMasks(params, data, GLOB_StreamData(bytes.substr(bytes.size() / 2)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    Tags(input.substr(0, newline));
    if (newline == std::string::npos)
        return 0;
    const std::string rest = input.substr(newline + 1);

    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object value;
    try {
        value = doc.ParseObject(rest.c_str(), 0);
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail(__LINE__);
        return 0;
    }
    try {
        Page(doc, value);
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail(__LINE__);
    }
    try {
        Masks(value, rest);
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail(__LINE__);
    }
    return 0;
}
