#pragma once
// vxhost's page view: which page of the front document it shows at which
// zoom, the clicks and drags on it at page points, and its picture as a PNG
// file. Kept apart from the rest of the front end so that each group of
// options stays in its own file.

#include "host/HOST_DocTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class HOST_Session;

// A value of a page-view option that cannot be used: a usage error (exit 2).
struct VXHOST_PageViewUsage
{
    std::string reason;
};

// A press, moves and release on the page view at page points; a click has
// its end where it starts.
struct VXHOST_PageAction
{
    bool drag = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t modifiers = 0;  // HOST_kOperator* bits
};

struct VXHOST_PageViewOptions
{
    std::optional<std::int32_t> page;  // from 1
    std::optional<double> zoom;
    std::string viewPng;
    std::string windowPng;
};

// True when arg is a page-view option (its value taken through value()); a
// page action goes to *action. Throws VXHOST_PageViewUsage for a bad value.
bool VXHOST_ParsePageViewOption(const std::string& arg, const std::function<std::string()>& value,
                                VXHOST_PageViewOptions& options, std::optional<VXHOST_PageAction>* action);
// The help lines of the page-view options.
const char* VXHOST_PageViewHelp();
// Throws VXHOST_PageViewUsage when --page names no page of the document.
void VXHOST_CheckPage(const VXHOST_PageViewOptions& options, std::int32_t pageCount);
// Shows the page (--page, else the first) at the zoom (--zoom, else 1) in
// the front document's page view, with the page's crop box and rotation.
void VXHOST_ShowPage(HOST_Session& host, HOST_PDDoc doc, const VXHOST_PageViewOptions& options);
// Presses, moves and releases the mouse on the page view for the active
// tool; false with a reason when nothing can take the click.
// raised: the host error the tool's click procedure raised and did not
// catch (0 when none); the action then counts as done, and the caller ends
// the run with it.
bool VXHOST_RunPageAction(HOST_Session& host, const VXHOST_PageAction& action, std::string* reason,
                          HOST_ErrorCode* raised);
// Writes what the page view shows to options.viewPng: the page as the host
// draws it, then the plug-ins' draw procedures and what they drew through
// the host. A page the host cannot draw fully gives one line on standard
// error naming the file; the picture is written all the same. False with a
// reason when the file cannot be written.
bool VXHOST_WriteViewPng(HOST_Session& host, HOST_PDDoc doc, const VXHOST_PageViewOptions& options,
                         const std::string& input, std::string* reason);
// The same picture of the page view's window only (options.windowPng): its
// visible area at the view's zoom and scroll, device pixel for pixel.
bool VXHOST_WriteWindowPng(HOST_Session& host, HOST_PDDoc doc, const VXHOST_PageViewOptions& options,
                           const std::string& input, std::string* reason);
