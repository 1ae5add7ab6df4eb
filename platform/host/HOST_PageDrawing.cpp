#include "host/HOST_PageDrawing.h"

#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "host/iHOST_Documents.h"
#include "win/WIN_Api.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HOST_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_LEAK_CHECKED 1
#endif
#endif

#ifdef HOST_LEAK_CHECKED
// The leak checker's suppressions of every sanitized program that draws
// pages: fontconfig, which poppler initialises, keeps a few allocations of
// its configuration unreachable at exit. The checker asks for this list
// itself, so no run needs a suppression file.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif

namespace
{
// Poppler's complaints about damaged files go nowhere: the host reports
// through its own errors.
void QuietPoppler(const std::string&, void*) {}

double FromFixed(HOST_Fixed value) { return value / 65536.0; }

// Drawings still to fail (HOST_FailNextPageDrawings).
int gFailingDrawings = 0;
// Drawings asked of entry 371 (HOST_PageDrawingCount).
std::uint64_t gDrawings = 0;
// The size of the file the last drawing handed to poppler.
std::size_t gLastPageFileSize = 0;

// True for a regular file directly or deeper inside the temporary folder.
bool InTemporaryFolder(const std::string& path)
{
    const char* tmp = std::getenv("TMPDIR");
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(tmp && *tmp ? tmp : "/tmp", error);
    std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return false;
    auto mismatch = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return mismatch.first == folder.end();
}

// Poppler reads every field of a form by following /Kids from the form's
// /Fields and from each widget of a page, once per path: a tree whose /Kids
// name the same child twice at every level costs 2^depth reads. The field
// trees are checked first: every node reached once, at most kMaxFieldDepth
// levels deep, and every /Parent chain of a widget as short. The number of
// nodes is bounded by the file's own objects, so the walk is linear.
constexpr int kMaxFieldDepth = 32;

bool FieldTreesAreSound(QPDF& qpdf)
{
    std::set<QPDFObjGen> seen;
    std::vector<std::pair<QPDFObjectHandle, int>> stack;
    // A node seen before fails (direct nodes cannot be shared).
    auto push = [&](QPDFObjectHandle node, int depth) {
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
            return false;
        stack.emplace_back(node, depth);
        return true;
    };
    auto walk = [&]() {
        while (!stack.empty())
        {
            auto [node, depth] = stack.back();
            stack.pop_back();
            if (depth > kMaxFieldDepth)
                return false;
            if (!node.isDictionary())
                continue;
            QPDFObjectHandle kids = node.getKey("/Kids");
            if (!kids.isArray())
                continue;
            for (QPDFObjectHandle kid : kids.getArrayAsVector())
                if (!push(kid, depth + 1))
                    return false;
        }
        return true;
    };
    QPDFObjectHandle form = qpdf.getRoot().getKey("/AcroForm");
    QPDFObjectHandle fields = form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull();
    if (fields.isArray())
        for (QPDFObjectHandle field : fields.getArrayAsVector())
            if (!push(field, 1) || !walk())
                return false;
    for (QPDFObjectHandle page : qpdf.getAllPages())
    {
        QPDFObjectHandle annots = page.getKey("/Annots");
        if (!annots.isArray())
            continue;
        for (QPDFObjectHandle annot : annots.getArrayAsVector())
        {
            if (!annot.isDictionary() || !annot.getKey("/Subtype").isNameAndEquals("/Widget"))
                continue;
            std::set<QPDFObjGen> chain;
            QPDFObjectHandle up = annot;
            for (int depth = 0; up.isDictionary(); ++depth, up = up.getKey("/Parent"))
                if (depth > kMaxFieldDepth || (up.isIndirect() && !chain.insert(up.getObjGen()).second))
                    return false;
            // A widget the form's tree did not reach: its own kids.
            if (annot.isIndirect() && seen.count(annot.getObjGen()))
                continue;
            if (!push(annot, 1) || !walk())
                return false;
        }
    }
    return true;
}

// Page attributes a page may inherit from its page tree.
const char* const kInheritedKeys[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};

// A name as PDF syntax writes it.
std::string NameText(const std::string& name) { return QPDFObjectHandle::newName(name).unparse(); }

bool IsPageTreeNode(QPDFObjectHandle object)
{
    if (!object.isDictionary())
        return false;
    QPDFObjectHandle type = object.getKey("/Type");
    return type.isNameAndEquals("/Page") || type.isNameAndEquals("/Pages");
}

// The file poppler draws one page from: the page, as the only page of a new
// page tree, with what it inherits written into it, the objects it reaches
// and, from the catalog, the form (unless its field trees fail the check
// above: formsDropped, and the page's widgets go too) and the optional
// content, with the objects they reach. Objects keep their numbers; other
// pages and page-tree nodes are left out, and references to them read as
// null. The file is not encrypted: objects are written as qpdf reads them.
// Poppler reads no external stream data (a stream whose data lies in the
// file that its /F names): such data is taken in, but only from files in
// the temporary folder, where the system's own plate data lives; other
// external streams stay as they are and draw nothing. So drawing a page
// costs what that page holds, not the whole document.
std::string PageFile(QPDF& qpdf, QPDFObjGen pageId, bool& formsDropped)
{
    formsDropped = !FieldTreesAreSound(qpdf);
    QPDFObjectHandle page = qpdf.getObject(pageId);
    std::set<QPDFObjGen> pages;
    for (QPDFObjectHandle other : qpdf.getAllPages())
        pages.insert(other.getObjGen());

    // The page's entries: its own (without /Parent), what it inherits, and
    // its annotations without the widgets when the form is left out.
    std::map<std::string, QPDFObjectHandle> entries;
    for (const std::string& key : page.getKeys())
        if (key != "/Parent")
            entries[key] = page.getKey(key);
    std::set<QPDFObjGen> seen{pageId};
    for (QPDFObjectHandle node = page.getKey("/Parent");
         node.isDictionary() && (!node.isIndirect() || seen.insert(node.getObjGen()).second);
         node = node.getKey("/Parent"))
        for (const char* key : kInheritedKeys)
            if (!entries.count(key) && node.hasKey(key))
                entries[key] = node.getKey(key);
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (formsDropped && annots.isArray())
    {
        QPDFObjectHandle kept = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle annot : annots.getArrayAsVector())
            if (!annot.isDictionary() || !annot.getKey("/Subtype").isNameAndEquals("/Widget"))
                kept.appendItem(annot);
        entries["/Annots"] = kept;
    }
    std::map<std::string, QPDFObjectHandle> catalog;
    QPDFObjectHandle root = qpdf.getRoot();
    for (const char* key : {"/AcroForm", "/OCProperties"})
        if (root.hasKey(key) && !(formsDropped && std::string(key) == "/AcroForm"))
            catalog[key] = root.getKey(key);

    // Every indirect object reached, in number order; the walk keeps its
    // own stack, so nesting costs no recursion.
    std::map<QPDFObjGen, QPDFObjectHandle> reached;
    std::vector<QPDFObjectHandle> pending;
    for (const auto& entry : entries)
        pending.push_back(entry.second);
    for (const auto& entry : catalog)
        pending.push_back(entry.second);
    while (!pending.empty())
    {
        QPDFObjectHandle object = pending.back();
        pending.pop_back();
        if (object.isIndirect())
        {
            const QPDFObjGen id = object.getObjGen();
            if (id == pageId || reached.count(id) || pages.count(id) || IsPageTreeNode(object))
                continue;
            reached.emplace(id, object);
        }
        if (object.isArray())
            for (QPDFObjectHandle item : object.getArrayAsVector())
                pending.push_back(item);
        else if (object.isDictionary() || object.isStream())
        {
            QPDFObjectHandle dict = object.isStream() ? object.getDict() : object;
            for (const std::string& key : dict.getKeys())
                pending.push_back(dict.getKey(key));
        }
    }

    int top = pageId.getObj();
    if (!reached.empty())
        top = std::max(top, reached.rbegin()->first.getObj());
    const int pagesNumber = top + 1, catalogNumber = top + 2;
    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::pair<QPDFObjGen, std::size_t>> offsets;
    auto begin = [&](QPDFObjGen id) {
        offsets.emplace_back(id, out.size());
        out += std::to_string(id.getObj()) + " " + std::to_string(id.getGen()) + " obj\n";
    };
    auto dictText = [](std::map<std::string, QPDFObjectHandle>& values) {
        std::string text = "<<";
        for (auto& [key, value] : values)
            text += " " + NameText(key) + " " + value.unparse();
        return text;
    };
    for (auto& [id, object] : reached)
    {
        begin(id);
        if (!object.isStream())
        {
            out += object.unparseResolved() + "\nendobj\n";
            continue;
        }
        QPDFObjectHandle dict = object.getDict();
        std::map<std::string, QPDFObjectHandle> values;
        for (const std::string& key : dict.getKeys())
            if (key != "/Length")
                values[key] = dict.getKey(key);
        std::string data;
        QPDFObjectHandle file = dict.getKey("/F");
        if (file.isString() && InTemporaryFolder(file.getUTF8Value()))
        {
            std::ifstream in(file.getUTF8Value(), std::ios::binary);
            data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            for (const char* key : {"/F", "/FFilter", "/FDecodeParms", "/Filter", "/DecodeParms"})
                values.erase(key);
            if (!dict.getKey("/FFilter").isNull())
                values["/Filter"] = dict.getKey("/FFilter");
            if (!dict.getKey("/FDecodeParms").isNull())
                values["/DecodeParms"] = dict.getKey("/FDecodeParms");
        }
        else
        {
            std::shared_ptr<Buffer> raw = object.getRawStreamData();
            data.assign(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
        }
        values["/Length"] = QPDFObjectHandle::newInteger(static_cast<long long>(data.size()));
        out += dictText(values) + " >>\nstream\n" + data + "\nendstream\nendobj\n";
    }
    begin(pageId);
    out += dictText(entries) + " /Parent " + std::to_string(pagesNumber) + " 0 R >>\nendobj\n";
    begin(QPDFObjGen(pagesNumber, 0));
    out += "<< /Type /Pages /Kids [" + std::to_string(pageId.getObj()) + " " + std::to_string(pageId.getGen()) +
           " R] /Count 1 >>\nendobj\n";
    begin(QPDFObjGen(catalogNumber, 0));
    catalog["/Type"] = QPDFObjectHandle::newName("/Catalog");
    out += dictText(catalog) + " /Pages " + std::to_string(pagesNumber) + " 0 R >>\nendobj\n";

    // One subsection of the cross-reference table per object.
    const std::size_t xref = out.size();
    out += "xref\n0 1\n0000000000 65535 f \n";
    for (const auto& [id, offset] : offsets)
    {
        char line[64];
        std::snprintf(line, sizeof line, "%d 1\n%010zu %05d n \n", id.getObj(), offset, id.getGen());
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(catalogNumber + 1) + " /Root " + std::to_string(catalogNumber) +
           " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// A page's resources, inherited from its page tree when it has none of its own.
QPDFObjectHandle ResourcesOf(QPDFObjectHandle node)
{
    std::set<QPDFObjGen> seen;
    while (node.isDictionary() && seen.insert(node.getObjGen()).second)
    {
        QPDFObjectHandle resources = node.getKey("/Resources");
        if (resources.isDictionary())
            return resources;
        node = node.getKey("/Parent");
    }
    return QPDFObjectHandle::newNull();
}

// An image XObject the page draws, and the XObject dictionary and key it is under.
struct ImageUse
{
    QPDFObjectHandle image;
    QPDFObjectHandle xobjects;
    std::string key;
};

// The image XObjects in the resources and, through forms, in theirs.
void CollectImages(QPDFObjectHandle resources, std::set<QPDFObjGen>& forms, int depth, std::vector<ImageUse>& uses)
{
    if (depth > 32 || !resources.isDictionary())
        return;
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary())
        return;
    for (const std::string& key : xobjects.getKeys())
    {
        QPDFObjectHandle object = xobjects.getKey(key);
        if (!object.isStream())
            continue;
        QPDFObjectHandle subtype = object.getDict().getKey("/Subtype");
        if (!subtype.isName())
            continue;
        if (subtype.getName() == "/Image")
            uses.push_back({object, xobjects, key});
        else if (subtype.getName() == "/Form" && forms.insert(object.getObjGen()).second)
            CollectImages(object.getDict().getKey("/Resources"), forms, depth + 1, uses);
    }
}

// Values put into the document's XObject dictionaries for one writing, put
// back when it is done (also when the writing fails).
class SwappedValues
{
public:
    SwappedValues() = default;
    SwappedValues(const SwappedValues&) = delete;
    SwappedValues& operator=(const SwappedValues&) = delete;
    ~SwappedValues() { Restore(); }

    void Swap(QPDFObjectHandle dict, const std::string& key, QPDFObjectHandle value)
    {
        m_Swaps.push_back({dict, key, dict.getKey(key)});
        dict.replaceKey(key, value);
    }
    void Restore()
    {
        for (auto it = m_Swaps.rbegin(); it != m_Swaps.rend(); ++it)
        {
            try
            {
                it->dict.replaceKey(it->key, it->old);
            }
            catch (const std::exception&)
            {
                // qpdf refused a value it held a moment ago: nothing better to put back.
            }
        }
        m_Swaps.clear();
    }

private:
    struct Entry
    {
        QPDFObjectHandle dict;
        std::string key;
        QPDFObjectHandle old;
    };
    std::vector<Entry> m_Swaps;
};

// The bytes poppler draws: the page's file (PageFile), with, for each image
// XObject the page draws, the answer of entry 345 for display (flag 0) in
// the image's place. The entry is called
// as it stands in the table, so a plug-in's replacement decides, and outside
// any qpdf guard, so that its host errors pass on as they are. The answers
// stand in the document only while it is written.
std::string BytesToDraw(HOST_PDPageRec* page, bool& formsDropped)
{
    HOST_CosDocRec* cos = page->doc->cos;
    std::vector<ImageUse> uses;
    HOST_QpdfGuard(HOST_kErrBadPDF, [&] {
        std::set<QPDFObjGen> forms;
        CollectImages(ResourcesOf(cos->qpdf->getObject(page->page)), forms, 0, uses);
    });
    SwappedValues swapped;
    auto select = HOST_Session::Current().PDModel().Get<HOST_PDModelEntry<345>>();
    for (const ImageUse& use : uses)
    {
        if (!select)
            break;
        HOST_CosObj asked = HOST_Docs().Encode(cos, use.image);
        std::uint16_t status = 0;
        HOST_CosObj answer = select(asked.a, asked.b, 0, 0, reinterpret_cast<HOST_Word>(&status), 0);
        if (answer == asked)
            continue;
        HOST_CosDocRec* answerDoc = nullptr;
        QPDFObjectHandle chosen = HOST_Docs().Decode(answer, &answerDoc);
        HOST_QpdfGuard(HOST_kErrBadPDF, [&] {
            if (answerDoc == cos && chosen.isIndirect() && chosen.getObjGen() == use.image.getObjGen())
                return;
            // An object of another document draws nothing.
            swapped.Swap(use.xobjects, use.key, answerDoc == cos ? chosen : QPDFObjectHandle::newNull());
        });
    }
    // The crop box the host's setter last set is the area drawn, whatever
    // the dictionary was given since.
    auto shown = page->doc->shownCropBoxes.find(page->page);
    if (shown != page->doc->shownCropBoxes.end())
        HOST_QpdfGuard(HOST_kErrBadPDF, [&] {
            const HOST_FixedRect& r = shown->second;
            QPDFObjectHandle box = QPDFObjectHandle::newArray();
            for (HOST_Fixed v : {r.left, r.bottom, r.right, r.top})
                box.appendItem(QPDFObjectHandle::newReal(FromFixed(v), 4, true));
            swapped.Swap(cos->qpdf->getObject(page->page), "/CropBox", box);
        });
    std::string bytes =
        HOST_QpdfGuard(HOST_kErrBadPDF, [&] { return PageFile(*cos->qpdf, page->page, formsDropped); });
    swapped.Restore();
    return bytes;
}

// The host's own selection of an image's alternate: the image itself.
HOST_CosObj SelectImageItself(HOST_Word a, HOST_Word b, HOST_Word, HOST_Word, HOST_Word status, HOST_Word)
{
    if (status)
        *reinterpret_cast<std::uint16_t*>(status) = 0;
    return HOST_CosObj{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
}

int PageIndexOf(HOST_PDPageRec* page)
{
    std::vector<QPDFObjectHandle> pages = page->doc->cos->qpdf->getAllPages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].getObjGen() == page->page)
            return static_cast<int>(i);
    return -1;
}

void DrawPageToContext(HOST_PDPage pageHandle, HOST_Word, void* deviceContext, HOST_Word,
                       const HOST_FixedMatrix* matrix, HOST_Word, const HOST_FixedRect* updateRect,
                       HOST_CancelProc cancel, void* cancelData)
{
    ++gDrawings;
    if (gFailingDrawings > 0)
    {
        --gFailingDrawings;
        HOST_RaiseError(HOST_kErrBadPDF);
    }
    HOST_PDPageRec* page = HOST_Docs().CheckedPage(pageHandle);
    WIN_ContextPixels target;
    if (!matrix || !WIN_GetContextPixels(static_cast<HDC>(deviceContext), &target))
        HOST_RaiseError(HOST_kErrBadParameter);
    double a = FromFixed(matrix->a), b = FromFixed(matrix->b), c = FromFixed(matrix->c);
    double d = FromFixed(matrix->d), h = FromFixed(matrix->h), v = FromFixed(matrix->v);
    double det = a * d - b * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return;
    if (cancel && cancel(cancelData))
        return;

    int index = PageIndexOf(page);
    if (index < 0)
        HOST_RaiseError(HOST_kErrBadParameter);
    bool formsDropped = false;
    std::string bytes = BytesToDraw(page, formsDropped);
    gLastPageFileSize = bytes.size();
    if (formsDropped)
        HOST_Session::Current().Viewer().ShowAlert(
            {2, "The page is drawn without its form fields: their tree is too deep or names a field twice", {"OK"}});
    poppler::set_debug_error_function(&QuietPoppler, nullptr);
    std::vector<char> data(bytes.begin(), bytes.end());
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_data(&data, page->doc->password, page->doc->password));
    if (!document)
        HOST_RaiseError(HOST_kErrBadPDF);
    // The page is the only page of the file drawn.
    std::unique_ptr<poppler::page> popplerPage(document->create_page(0));
    if (!popplerPage)
        HOST_RaiseError(HOST_kErrBadPDF);

    // The page box poppler renders (its crop box), in default page space.
    poppler::rectf crop = popplerPage->page_rect(poppler::crop_box);
    double cropX0 = std::min(crop.left(), crop.right());
    double cropX1 = std::max(crop.left(), crop.right());
    double cropY0 = std::min(crop.top(), crop.bottom());
    double cropY1 = std::max(crop.top(), crop.bottom());

    // Device area to paint: the bitmap, cut to the update rectangle's device bounds.
    auto toDevice = [&](double x, double y, double& dx, double& dy) {
        dx = a * x + c * y + h;
        dy = b * x + d * y + v;
    };
    double minX = 0, minY = 0, maxX = target.width, maxY = target.height;
    if (updateRect)
    {
        double ux0 = FromFixed(updateRect->left), ux1 = FromFixed(updateRect->right);
        double uy0 = FromFixed(updateRect->bottom), uy1 = FromFixed(updateRect->top);
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        for (double x : {ux0, ux1})
            for (double y : {uy0, uy1})
            {
                double dx, dy;
                toDevice(x, y, dx, dy);
                lo[0] = std::min(lo[0], dx), hi[0] = std::max(hi[0], dx);
                lo[1] = std::min(lo[1], dy), hi[1] = std::max(hi[1], dy);
            }
        minX = std::max(minX, std::floor(lo[0])), maxX = std::min(maxX, std::ceil(hi[0]));
        minY = std::max(minY, std::floor(lo[1])), maxY = std::min(maxY, std::ceil(hi[1]));
    }
    if (minX >= maxX || minY >= maxY)
        return;

    // Poppler renders the unrotated crop box at the matrix's scale: pixel
    // (x, y) shows the page point (cropX0 + x / k, cropY1 - y / k).
    double k = std::sqrt(std::fabs(det));
    auto toPage = [&](double dx, double dy, double& x, double& y) {
        double tx = dx - h, ty = dy - v;
        x = (d * tx - c * ty) / det;
        y = (-b * tx + a * ty) / det;
    };
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (double dx : {minX, maxX})
        for (double dy : {minY, maxY})
        {
            double x, y;
            toPage(dx, dy, x, y);
            double px = (x - cropX0) * k, py = (cropY1 - y) * k;
            lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
            lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
        }
    double fullW = (cropX1 - cropX0) * k, fullH = (cropY1 - cropY0) * k;
    int sliceX = static_cast<int>(std::max(0.0, std::floor(lo[0])));
    int sliceY = static_cast<int>(std::max(0.0, std::floor(lo[1])));
    int sliceX1 = static_cast<int>(std::min(std::ceil(fullW), std::ceil(hi[0]) + 1));
    int sliceY1 = static_cast<int>(std::min(std::ceil(fullH), std::ceil(hi[1]) + 1));
    if (sliceX >= sliceX1 || sliceY >= sliceY1)
        return;

    // Poppler adds the page's own rotation to the one asked: ask for its inverse.
    int pageRotation = 0;
    switch (popplerPage->orientation())
    {
    case poppler::page::landscape: pageRotation = 90; break;
    case poppler::page::upside_down: pageRotation = 180; break;
    case poppler::page::seascape: pageRotation = 270; break;
    default: break;
    }
    int rotate = ((360 - pageRotation) % 360) / 90;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_argb32);
    poppler::image image = renderer.render_page(popplerPage.get(), 72.0 * k, 72.0 * k, sliceX, sliceY,
                                                sliceX1 - sliceX, sliceY1 - sliceY,
                                                static_cast<poppler::rotation_enum>(rotate));
    if (!image.is_valid())
        HOST_RaiseError(HOST_kErrBadPDF);
    if (cancel && cancel(cancelData))
        return;

    const char* source = image.const_data();
    int rowBytes = image.bytes_per_row();
    for (int dy = static_cast<int>(minY); dy < static_cast<int>(maxY); ++dy)
    {
        int row = target.topDown ? dy : target.height - 1 - dy;
        std::uint32_t* out = target.bits + static_cast<std::size_t>(row) * target.width;
        for (int dx = static_cast<int>(minX); dx < static_cast<int>(maxX); ++dx)
        {
            double x, y;
            toPage(dx + 0.5, dy + 0.5, x, y);
            if (x < cropX0 || x >= cropX1 || y <= cropY0 || y > cropY1)
                continue;
            int px = static_cast<int>(std::floor((x - cropX0) * k)) - sliceX;
            int py = static_cast<int>(std::floor((cropY1 - y) * k)) - sliceY;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            std::uint32_t pixel;
            std::memcpy(&pixel, source + static_cast<std::size_t>(py) * rowBytes + px * 4, 4);
            out[dx] = pixel & 0x00FFFFFFu;
        }
    }
}
}  // namespace

void HOST_InstallPageDrawing(HOST_FunctionTable& pdModel)
{
    pdModel.Install<HOST_PDModelEntry<345>>(&SelectImageItself);
    pdModel.Install<HOST_PDModelEntry<371>>(&DrawPageToContext);
}

void HOST_FailNextPageDrawings(int count) { gFailingDrawings = count > 0 ? count : 0; }

std::uint64_t HOST_PageDrawingCount() { return gDrawings; }

std::size_t HOST_LastPageFileSize() { return gLastPageFileSize; }
