// Reads the links of any bytes opened as a PDF, as vxhost --follow-link does
// before it follows one: the first byte chooses the page (1 to 4) and the
// link (1 to 4), the rest is the file. Every run ends in a target, a reason
// or a host error, with the host's frames and documents balanced afterwards;
// a target names a file and a page that is not negative, and its FitR
// rectangle, if any, is normalised.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzFileHost.h"
#include "COSF/COSF_PDFLibrary.h"
#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "vxhost_link.h"

namespace {

HOST_Bool Authorize(HOST_PDDoc doc, void* password) { return PDFL_PDCall108(doc, 1, password) & 0x01; }

// The host with the host-call layer's error handler, as vxhost runs it: a
// host error reaches the reader as an exception of the layer.
struct LinkHost : VX_FuzzFileHost {
    LinkHost() : VX_FuzzFileHost("fuzz_VXHOST_Link") { COSF_InitPDFLibrary(false); }
    ~LinkHost() { COSF_ResetPDFLibrary(); }
};

LinkHost& Host()
{
    static LinkHost host;
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    LinkHost& host = Host();
    host.Write(data + 1, size - 1);
    const std::int32_t page = 1 + (data[0] & 3), n = 1 + ((data[0] >> 2) & 3);
    HOST_PDDoc doc = nullptr;
    try {
        HOST_Path path = PDFL_ASCall23(PDFL_ASCall21(), host.input.c_str(), 0);
        try {
            doc = PDFL_PDCall291(path, PDFL_ASCall21(), &Authorize, const_cast<char*>(""), 0);
        } catch (...) {
            PDFL_ASCall25(PDFL_ASCall21(), path);
            throw;
        }
        PDFL_ASCall25(PDFL_ASCall21(), path);
        VXHOST_LinkTarget target;
        std::string reason;
        if (VXHOST_ReadLink(doc, host.input, page, n, target, &reason)) {
            if (target.file.empty() || target.page < 0)
                std::abort();
            // A FitR rectangle comes normalised.
            if (target.fitRect && (target.rect.left > target.rect.right || target.rect.bottom > target.rect.top))
                std::abort();
        } else if (reason.empty()) {
            std::abort();
        }
    } catch (const GLIB_Exception&) {
        // a document the host cannot open or read
    }
    if (doc) {
        try {
            PDFL_PDCall71(doc);
        } catch (const GLIB_Exception&) {
        }
    }
    if (host.session.Frames().Depth() != 0 || host.session.OpenDocuments() != 0)
        std::abort();
    return 0;
}
