#pragma once
// Records of the viewer's page views that the version-7 viewer entries pass:
// a document's view record (entry 402) and the page-view draw procedure
// (entries 135 and 397).

#include "host/HOST_DocTypes.h"
#include "host/HOST_Types.h"
#include "host/HOST_ViewerTypes.h"

#include <cstddef>
#include <cstdint>

// A document's view as entry 402 fills it; the caller sets size first. The
// scroll offsets of the page in device units are at byte offsets 24 and 28.
struct HOST_DocViewRecord
{
    std::uint32_t size = sizeof(HOST_DocViewRecord);
    std::int32_t pageNumber = 0;
    HOST_Fixed zoom = HOST_kFixedOne;
    std::int32_t fitType = 0;
    std::int32_t layoutMode = 1;
    std::int32_t reserved = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
};
static_assert(offsetof(HOST_DocViewRecord, xOffset) == 24 && offsetof(HOST_DocViewRecord, yOffset) == 28);

// A page-view draw procedure: the page view, the client data.
using HOST_PageViewDrawProc = void (*)(HOST_Word pageView, void* clientData);
