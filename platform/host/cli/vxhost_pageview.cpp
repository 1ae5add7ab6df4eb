#include "vxhost_pageview.h"

#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_CosObj.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "host/HOST_DialogScript.h"
#include "host/HOST_PDModelTable.h"
#include "host/HOST_PngWriter.h"
#include "host/HOST_Session.h"
#include "win/WIN_MemoryCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// A whole decimal number, or nothing.
std::optional<double> Number(const std::string& text)
{
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// "X,Y" at page points.
bool Point(const std::string& text, double& x, double& y)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    const auto a = Number(text.substr(0, comma)), b = Number(text.substr(comma + 1));
    if (!a || !b)
        return false;
    x = *a;
    y = *b;
    return true;
}

VXHOST_PageAction ParseAction(const std::string& arg, const std::string& text, bool drag)
{
    const std::string wanted = drag ? "X1,Y1:X2,Y2 (page points)" : "X,Y (page points)";
    VXHOST_PageAction action;
    action.drag = drag;
    std::string points;
    bool ok = true;
    try
    {
        points = HOST_DialogScript::SplitModifiers(text, action.modifiers, false);
    }
    catch (const HOST_DialogScriptError&)
    {
        ok = false;
    }
    if (drag)
    {
        const std::size_t colon = points.find(':');
        ok = ok && colon != std::string::npos && Point(points.substr(0, colon), action.x1, action.y1) &&
             Point(points.substr(colon + 1), action.x2, action.y2);
    }
    else
    {
        ok = ok && Point(points, action.x1, action.y1);
        action.x2 = action.x1;
        action.y2 = action.y1;
    }
    if (!ok)
        throw VXHOST_PageViewUsage{arg + " " + text + ": needs " + wanted + ", optionally +alt, +shift or +ctrl"};
    return action;
}

// A page box through the page tree (inherited), as left, bottom, right, top.
bool PageBox(PDFL_CosObj page, const char* name, double box[4])
{
    const HOST_Atom key = PDFL_CorCall5(name);
    PDFL_CosObj node = page;
    for (int depth = 0; depth < 64 && PDFL_CosCall2(node) == HOST_kCosDict; ++depth)
    {
        PDFL_CosObj array = PDFL_CosCall21(node, key);
        if (PDFL_CosCall2(array) == HOST_kCosArray && PDFL_CosCall29(array) == 4)
        {
            double v[4];
            for (int i = 0; i < 4; ++i)
            {
                PDFL_CosObj n = PDFL_CosCall25(array, i);
                const int type = PDFL_CosCall2(n);
                if (type == HOST_kCosInteger)
                    v[i] = PDFL_CosCall16(n);
                else if (type == HOST_kCosReal)
                    v[i] = PDFL_CosCall17(n) / 65536.0;
                else
                    return false;
            }
            box[0] = std::min(v[0], v[2]);
            box[1] = std::min(v[1], v[3]);
            box[2] = std::max(v[0], v[2]);
            box[3] = std::max(v[1], v[3]);
            return box[2] > box[0] && box[3] > box[1];
        }
        node = PDFL_CosCall21(node, PDFL_CorCall5("Parent"));
    }
    return false;
}

HOST_Fixed Fx(double v) { return static_cast<HOST_Fixed>(std::lround(v * 65536.0)); }

// The frame of a device rectangle (right and bottom exclusive), width
// pixels inward; invert: each pixel's colour inverted instead.
// A device rectangle in the picture's pixels, whose corner is device point (x, y).
HOST_DevRect Shifted(HOST_DevRect r, int x, int y)
{
    r.left = static_cast<std::int16_t>(r.left - x);
    r.right = static_cast<std::int16_t>(r.right - x);
    r.top = static_cast<std::int16_t>(r.top - y);
    r.bottom = static_cast<std::int16_t>(r.bottom - y);
    return r;
}

void Frame(WIN_MemoryCanvas& canvas, const HOST_DevRect& r, int lineWidth, std::uint32_t colour, bool invert)
{
    const int left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const int top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    const int w = std::max(1, lineWidth);
    const int width = canvas.Width(), height = canvas.Height();
    std::uint32_t* bits = canvas.Bits();
    auto put = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::uint32_t& p = bits[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        p = invert ? (p ^ 0x00FFFFFFu) : colour;
    };
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width); ++x)
            if (x < left + w || x >= right - w || y < top + w || y >= bottom - w)
                put(x, y);
}
// The host's colour value as 0xRRGGBB: gray, RGB or CMYK components in 16.16.
std::uint32_t Rgb(const HOST_ColorValue& colour)
{
    auto c = [&](int i) { return std::clamp(colour.value[i] / 65536.0, 0.0, 1.0); };
    double r = 0, g = 0, b = 0;
    switch (colour.space)
    {
    case 0: r = g = b = c(0); break;
    case 2:
        r = (1 - c(0)) * (1 - c(3));
        g = (1 - c(1)) * (1 - c(3));
        b = (1 - c(2)) * (1 - c(3));
        break;
    default:
        r = c(0);
        g = c(1);
        b = c(2);
        break;
    }
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255.0)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}
}  // namespace

bool VXHOST_ParsePageViewOption(const std::string& arg, const std::function<std::string()>& value,
                                VXHOST_PageViewOptions& options, std::optional<VXHOST_PageAction>* action)
{
    if (arg == "--page")
    {
        const std::string text = value();
        const auto n = Number(text);
        if (!n || *n < 1 || *n != std::floor(*n) || *n > 0x7FFFFFFF)
            throw VXHOST_PageViewUsage{"--page " + text + ": needs a page number from 1"};
        options.page = static_cast<std::int32_t>(*n);
        return true;
    }
    if (arg == "--zoom")
    {
        const std::string text = value();
        const auto z = Number(text);
        // The page view's device coordinates are 16-bit: 64 keeps a page in range.
        if (!z || !(*z > 0) || *z > 64)
            throw VXHOST_PageViewUsage{"--zoom " + text + ": needs a positive number up to 64 (1 is 100%)"};
        options.zoom = *z;
        return true;
    }
    if (arg == "--view-png")
    {
        options.viewPng = value();
        if (options.viewPng.empty())
            throw VXHOST_PageViewUsage{"--view-png needs a file name"};
        return true;
    }
    if (arg == "--window-png")
    {
        options.windowPng = value();
        if (options.windowPng.empty())
            throw VXHOST_PageViewUsage{"--window-png needs a file name"};
        return true;
    }
    if (arg == "--page-click" || arg == "--page-drag")
    {
        *action = ParseAction(arg, value(), arg == "--page-drag");
        return true;
    }
    return false;
}

const char* VXHOST_PageViewHelp()
{
    return "  --page N             show page N (from 1) in the front document's page view,\n"
           "                       with its crop box and rotation (default: page 1)\n"
           "  --zoom Z             the page view's zoom, 1 for 100% (default 1, at most 64)\n"
           "  --page-click X,Y[+alt|+shift|+ctrl]\n"
           "                       click the active tool at page point X,Y\n"
           "  --page-drag X1,Y1:X2,Y2[+alt|+shift|+ctrl]\n"
           "                       press the active tool at X1,Y1, move to X2,Y2 and\n"
           "                       release (page points; both run in command-line order\n"
           "                       with --menu, --button and the dialog actions)\n"
           "  --view-png OUT.png   after the commands, write what the page view shows: the\n"
           "                       page as the host draws it, then what the plug-ins draw\n"
           "                       on it; a page the host cannot draw fully is one line\n"
           "                       and the picture is still written\n"
           "  --window-png OUT.png after the commands, write only the page view's window, at\n"
           "                       its zoom and scroll (a link's FitR rectangle fills it\n"
           "                       unless --zoom is given), the viewer's grey around the page\n";
}

void VXHOST_CheckPage(const VXHOST_PageViewOptions& options, std::int32_t pageCount)
{
    if (options.page && *options.page > pageCount)
        throw VXHOST_PageViewUsage{"--page " + std::to_string(*options.page) + ": the document has " +
                                   std::to_string(pageCount) + " page" + (pageCount == 1 ? "" : "s")};
}

void VXHOST_ShowPage(HOST_Session& host, HOST_PDDoc doc, const VXHOST_PageViewOptions& options)
{
    HOST_PageViewModel& view = host.Viewer().PageView();
    const std::int32_t index = options.page ? *options.page - 1 : 0;
    view.SetZoom(options.zoom.value_or(1.0));
    view.SetScroll(0, 0);
    // A document without pages keeps the default box, at the zoom asked.
    if (PDFL_PDCall83(doc) <= index)
        return;
    HOST_PDPage page = PDFL_PDCall84(doc, index);
    double box[4] = {0, 0, 612, 792};
    std::int32_t rotate = 0;
    try
    {
        PDFL_CosObj dict = PDFL_PDCall140(page);
        if (!PageBox(dict, "CropBox", box))
            PageBox(dict, "MediaBox", box);
        rotate = ((PDFL_PDPageGetRotate(page) % 360) + 360) % 360;
    }
    catch (...)
    {
        PDFL_PDCall138(page);
        throw;
    }
    PDFL_PDCall138(page);
    view.SetPageNumber(index);
    view.SetPageBox(box[0], box[1], box[2], box[3]);
    view.SetRotation(rotate);
}

bool VXHOST_RunPageAction(HOST_Session& host, const VXHOST_PageAction& action, std::string* reason,
                          HOST_ErrorCode* raised)
{
    *raised = 0;
    HOST_PageViewModel& view = host.Viewer().PageView();
    if (!host.Viewer().FrontDocument())
    {
        *reason = "no document is open";
        return false;
    }
    HOST_ToolRecord* tool = host.Viewer().ActiveTool();
    if (!tool || !tool->doClick)
    {
        *reason = "the active tool takes no clicks";
        return false;
    }
    auto device = [&](double x, double y) {
        auto [u, v] = view.PageToView(x, y);
        auto clip = [](double d) { return static_cast<std::int16_t>(std::lround(std::clamp(d, -32767.0, 32767.0))); };
        return std::pair{clip(u - view.ScrollX()), clip(v - view.ScrollY())};
    };
    const auto start = device(action.x1, action.y1);
    // A drag moves in four steps to its end; a click is released at once.
    std::vector<std::pair<std::int16_t, std::int16_t>> moves;
    if (action.drag)
        for (int step = 1; step <= 4; ++step)
            moves.push_back(device(action.x1 + (action.x2 - action.x1) * step / 4,
                                   action.y1 + (action.y2 - action.y1) * step / 4));
    view.ScriptMouse(std::move(moves));
    auto click = reinterpret_cast<HOST_ToolClickProc>(tool->doClick);
    *raised = host.CallProtected([&] { click(tool, HOST_PageViewModel::kPageView, start.first, start.second, action.modifiers, 1); });
    view.ScriptMouse({});
    return true;
}

namespace
{
// The picture of the page view: whole, the page at the view's zoom from its
// corner with what the plug-ins drew where it lies on the page, whatever the
// scroll (window false), or the window only, scrolled as the view is, the
// viewer's grey around the page.
bool WritePicture(HOST_Session& host, HOST_PDDoc doc, const std::string& path, bool window, const std::string& input,
                  std::string* reason)
{
    HOST_PageViewModel& view = host.Viewer().PageView();
    // A crop box that the host's setter gave the page since it was shown is
    // the area the view shows now (a page the host cannot acquire is
    // reported by its drawing below).
    {
        HOST_FixedRect kept;
        bool keeps = false;
        try
        {
            HOST_PDPage shown = PDFL_PDCall84(doc, view.PageNumber());
            keeps = HOST_ShownCropBox(shown, &kept);
            PDFL_PDCall138(shown);
        }
        catch (const GLIB_Exception&)
        {
        }
        if (keeps)
            view.SetPageBox(kept.left / 65536.0, kept.bottom / 65536.0, kept.right / 65536.0, kept.top / 65536.0);
    }
    const HOST_FixedRect box = view.PageBox();
    const double left = box.left / 65536.0, bottom = box.bottom / 65536.0;
    const double right = box.right / 65536.0, top = box.top / 65536.0;
    const double z = view.Zoom();
    const std::int32_t rotate = view.Rotation();
    const bool turned = rotate == 90 || rotate == 270;
    const HOST_DevRect& visible = view.VisibleArea();
    const int width = window ? std::max(1, visible.right - visible.left)
                             : std::max(1, static_cast<int>(std::lround((turned ? top - bottom : right - left) * z)));
    const int height = window ? std::max(1, visible.bottom - visible.top)
                              : std::max(1, static_cast<int>(std::lround((turned ? right - left : top - bottom) * z)));
    // The picture's pixel (0, 0) is the device point at the window's corner,
    // or, for the whole page, the page's corner where the view's scroll puts
    // it: what the plug-ins drew in device pixels lies on the page there.
    const int originX = window ? visible.left : -view.ScrollX(), originY = window ? visible.top : -view.ScrollY();
    WIN_MemoryCanvas canvas(width, height, window ? 0x00808080u : 0x00FFFFFFu);
    if (!canvas.IsValid())
    {
        *reason = "the picture is too large";
        return false;
    }
    if (window)
    {
        // The page is white where it lies in the window.
        const HOST_DevRect page = view.ClippedToDevice(box);
        const int x0 = std::max(0, std::min<int>(page.left, page.right) - originX);
        const int x1 = std::min(width, std::max<int>(page.left, page.right) - originX);
        const int y0 = std::max(0, std::min<int>(page.top, page.bottom) - originY);
        const int y1 = std::min(height, std::max<int>(page.top, page.bottom) - originY);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                canvas.Bits()[std::size_t(y) * std::size_t(width) + std::size_t(x)] = 0x00FFFFFFu;
    }
    // Page to device as the view shows it: device x = a x + c y + e, y = b x + d y + f.
    double m[6];
    switch (rotate)
    {
    case 90: m[0] = 0, m[1] = z, m[2] = z, m[3] = 0, m[4] = -bottom * z, m[5] = -left * z; break;
    case 180: m[0] = -z, m[1] = 0, m[2] = 0, m[3] = z, m[4] = right * z, m[5] = -bottom * z; break;
    case 270: m[0] = 0, m[1] = -z, m[2] = -z, m[3] = 0, m[4] = top * z, m[5] = right * z; break;
    default: m[0] = z, m[1] = 0, m[2] = 0, m[3] = -z, m[4] = -left * z, m[5] = top * z; break;
    }
    if (window)
    {
        m[4] -= view.ScrollX() + originX;
        m[5] -= view.ScrollY() + originY;
    }
    const HOST_FixedMatrix matrix{Fx(m[0]), Fx(m[1]), Fx(m[2]), Fx(m[3]), Fx(m[4]), Fx(m[5])};
    const HOST_FixedRect update{box.left, box.top, box.right, box.bottom};
    HOST_PDPage page = nullptr;
    try
    {
        page = PDFL_PDCall84(doc, view.PageNumber());
        PDFL_PDCall371(page, 0, canvas.Context(), 0, &matrix, 0, &update, nullptr, nullptr);
    }
    catch (const GLIB_Exception& e)
    {
        std::fprintf(stderr, "%s: page %d: %s; the picture shows what could be drawn\n", input.c_str(),
                     view.PageNumber() + 1, e.GetNarrowMessage().c_str());
    }
    if (page)
        PDFL_PDCall138(page);
    // The plug-ins' draw procedures, then everything drawn through the host
    // in the order it came: an invalidated area shows the page again (what
    // was outlined there before is erased), and what the draw procedures
    // painted since is on top.
    view.Draw();
    const std::vector<std::uint32_t> drawn(canvas.Bits(), canvas.Bits() + std::size_t(width) * std::size_t(height));
    const auto& invalidated = view.Invalidated();
    const auto& invalidatedOrder = view.InvalidatedOrder();
    std::size_t next = 0;
    auto erase = [&](const HOST_DevRect& r) {
        const int x0 = std::max(0, int(std::min(r.left, r.right)) - originX);
        const int x1 = std::min(width, int(std::max(r.left, r.right)) - originX);
        const int y0 = std::max(0, int(std::min(r.top, r.bottom)) - originY);
        const int y1 = std::min(height, int(std::max(r.top, r.bottom)) - originY);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                canvas.Bits()[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                    drawn[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    };
    for (const HOST_PageViewModel::Outline& outline : view.Outlines())
    {
        for (; next < invalidated.size() && invalidatedOrder[next] < outline.order; ++next)
            erase(invalidated[next]);
        Frame(canvas, Shifted(outline.rect, originX, originY), outline.width, Rgb(outline.color), false);
    }
    for (; next < invalidated.size(); ++next)
        erase(invalidated[next]);
    for (const HOST_DevRect& inverted : view.Inverted())
        Frame(canvas, Shifted(inverted, originX, originY), 1, 0, true);
    std::vector<std::uint32_t> pixels(canvas.Bits(), canvas.Bits() + std::size_t(width) * std::size_t(height));
    return HOST_PngWriter(width, height, std::move(pixels)).Write(path, reason);
}
}  // namespace

bool VXHOST_WriteViewPng(HOST_Session& host, HOST_PDDoc doc, const VXHOST_PageViewOptions& options,
                         const std::string& input, std::string* reason)
{
    return WritePicture(host, doc, options.viewPng, false, input, reason);
}

bool VXHOST_WriteWindowPng(HOST_Session& host, HOST_PDDoc doc, const VXHOST_PageViewOptions& options,
                           const std::string& input, std::string* reason)
{
    return WritePicture(host, doc, options.windowPng, true, input, reason);
}
