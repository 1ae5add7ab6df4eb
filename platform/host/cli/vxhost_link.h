#pragma once
// Following a link of the front document as a click on it would:
// `--follow-link PAGE:N`.
#include "host/HOST_DocTypes.h"

#include <cstdint>
#include <optional>
#include <string>

// Where a "GoToR" link goes: the file of its "F", relative to the folder of
// the document that holds the link, the page of its destination (from 0)
// and, for a "FitR" destination with four numbers, the rectangle to fit in
// the window (page space; it may have no area).
struct VXHOST_LinkTarget
{
    HOST_CosObj action{};
    std::string file;
    std::int32_t page = 0;
    bool fitRect = false;
    HOST_FixedRect rect{};
};

// "PAGE:N" (both from 1), or nothing.
std::optional<std::pair<std::int32_t, std::int32_t>> VXHOST_ParseLinkPlace(const std::string& text);

// The N-th link annotation (from 1) of page PAGE of doc and its "GoToR"
// target; false with the reason when there is no such link or it goes
// nowhere this host can follow.
bool VXHOST_ReadLink(HOST_PDDoc doc, const std::string& docPath, std::int32_t page, std::int32_t n,
                     VXHOST_LinkTarget& target, std::string* reason);
