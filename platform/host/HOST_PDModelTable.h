#pragma once
// The entries of the host's document table ("PDModel"): documents, pages, annotations and security over qpdf.
// Every other entry raises HOST_kErrUnsupported.

#include "host/HOST_DocTypes.h"
#include "host/HOST_FunctionTable.h"

#include <cstdint>

class HOST_PDModelTable
{
public:
    static void Install(HOST_FunctionTable& table);
};

// For tests: acquiring the page of this index (entry 84) raises
// HOST_kErrBadPDF, as a page the host cannot read would, once it has been
// acquired `after` more times; -1 ends it. A real file cannot show this:
// qpdf repairs the page trees it reads.
void HOST_FailPageAcquisition(std::int32_t index, std::int32_t after = 0);

// The crop box that the host's crop-box setter (entry 147) last set on the
// page while its document is open: what the host shows and draws of the
// page, whatever the page dictionary holds since. False when the setter was
// not called on it; the page's own boxes then hold.
bool HOST_ShownCropBox(HOST_PDPage page, HOST_FixedRect* box);
