#include "host/HOST_PDModelTable.h"
#include "host/HOST_PageDrawing.h"

#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Records.h"
#include "host/HOST_SendNotification.h"
#include "host/HOST_Session.h"
#include "host/iHOST_Documents.h"

#include <qpdf/QPDFExc.hh>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace
{
iHOST_DocumentStore& Docs() { return HOST_Docs(); }
HOST_Session& Host() { return HOST_Session::Current(); }
// PDPageContentsDidChange, which the page-contents entry sends.
constexpr std::int32_t kPageContentsDidChange = 34;

template <class Work>
auto Guard(Work&& work) -> decltype(work())
{
    return HOST_QpdfGuard(HOST_kErrBadPDF, std::forward<Work>(work));
}

HOST_PDDocRec* Doc(HOST_PDDoc doc) { return Docs().CheckedPDDoc(doc); }
QPDF& Qpdf(HOST_PDDocRec* doc) { return *doc->cos->qpdf; }
HOST_PDPageRec* Page(HOST_PDPage page) { return Docs().CheckedPage(page); }

std::vector<QPDFObjectHandle> Pages(HOST_PDDocRec* doc)
{
    return Guard([&] {
        // The object layer may have changed the page tree through the object table.
        Qpdf(doc).updateAllPagesCache();
        return Qpdf(doc).getAllPages();
    });
}

int IndexOf(const std::vector<QPDFObjectHandle>& pages, QPDFObjGen og)
{
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].getObjGen() == og)
            return static_cast<int>(i);
    return -1;
}

QPDFObjectHandle PageObject(HOST_PDPageRec* page)
{
    if (IndexOf(Pages(page->doc), page->page) < 0)
        HOST_RaiseError(HOST_kErrPageRange);  // deleted since it was taken
    return Qpdf(page->doc).getObject(page->page);
}

double FromFixed(HOST_Fixed value) { return static_cast<double>(value) / HOST_kFixedOne; }

QPDFObjectHandle RectArray(const HOST_FixedRect& rect)
{
    double left = FromFixed(rect.left), right = FromFixed(rect.right);
    double top = FromFixed(rect.top), bottom = FromFixed(rect.bottom);
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        QPDFObjectHandle::newReal(std::min(left, right), 6), QPDFObjectHandle::newReal(std::min(top, bottom), 6),
        QPDFObjectHandle::newReal(std::max(left, right), 6), QPDFObjectHandle::newReal(std::max(top, bottom), 6)});
}

// --- opening, making, closing ---

// The permission word for what the password opened.
std::uint32_t PermissionsOf(QPDF& qpdf)
{
    if (!qpdf.isEncrypted() || qpdf.ownerPasswordMatched())
        return HOST_kPermAll;
    std::uint32_t word = HOST_kPermAll & ~(HOST_kPermOwner | HOST_kPermPrint | HOST_kPermEdit | HOST_kPermCopy |
                                           HOST_kPermEditNotes);
    if (qpdf.allowPrintLowRes())
        word |= HOST_kPermPrint;
    if (qpdf.allowModifyOther())
        word |= HOST_kPermEdit;
    if (qpdf.allowExtractAll())
        word |= HOST_kPermCopy;
    if (qpdf.allowModifyAnnotation())
        word |= HOST_kPermEditNotes;
    return word;
}

// Access bits that the password gives to the document's file.
HOST_Word AccessOf(const std::string& bytes, const std::string& password)
{
    if (bytes.empty())
        return HOST_kPDAccessOpen | HOST_kPDAccessOwner;  // a new document
    QPDF probe;
    probe.setSuppressWarnings(true);
    try
    {
        probe.processMemoryFile("password check", bytes.data(), bytes.size(), password.c_str());
    }
    catch (const std::exception&)
    {
        return 0;
    }
    if (!probe.isEncrypted() || probe.ownerPasswordMatched())
        return HOST_kPDAccessOpen | HOST_kPDAccessOwner;
    return probe.userPasswordMatched() ? HOST_kPDAccessOpen : 0;
}

bool IsPasswordFailure(const std::exception& failure)
{
    auto* exc = dynamic_cast<const QPDFExc*>(&failure);
    return exc && exc->getErrorCode() == qpdf_e_password;
}

HOST_PDDoc OpenDoc(HOST_Path path, HOST_FileSysRec* fileSys, HOST_PDAuthProc authProc, void* authData)
{
    if (!path)
        HOST_RaiseError(HOST_kErrBadParameter);
    if (!fileSys)
        fileSys = Host().DefaultFileSystem();
    std::string bytes;
    if (HOST_ErrorCode error = HOST_ReadWholeFile(fileSys, path, bytes))
        HOST_RaiseError(error);
    if (bytes.find("%PDF-") == std::string::npos)
        HOST_RaiseError(HOST_kErrPDFSyntax);

    HOST_CosDocRec* cos = Docs().NewCosDoc();
    cos->bytes = std::move(bytes);
    cos->path = path->text;
    cos->fileSys = fileSys;
    HOST_PDDocRec* doc = Docs().NewPDDoc(cos);
    // Whatever ends the open early closes the half-made document.
    struct Cleanup
    {
        HOST_PDDocRec* doc;
        ~Cleanup()
        {
            if (doc)
                HOST_Docs().ClosePDDoc(doc);
        }
    } cleanup{doc};

    bool needsPassword = false;
    try
    {
        HOST_LoadPDF(cos, "");
    }
    catch (const std::exception& failure)
    {
        if (!IsPasswordFailure(failure))
            HOST_RaiseError(HOST_kErrBadPDF);
        needsPassword = true;
    }
    if (needsPassword)
    {
        // The system's callback: its exceptions pass through unchanged.
        HOST_PDDoc handle = iHOST_DocumentStore::HandleOf(doc);
        bool allowed = authProc && authProc(handle, authData);
        if (Docs().FindPDDoc(handle) != doc)
        {
            cleanup.doc = nullptr;  // the callback closed the document
            HOST_RaiseError(HOST_kErrBadParameter);
        }
        if (!allowed || doc->pendingPassword.empty())
            HOST_RaiseError(HOST_kErrBadPassword);
        doc->password = doc->pendingPassword;
        try
        {
            HOST_LoadPDF(cos, doc->password);
        }
        catch (const std::exception& failure)
        {
            HOST_RaiseError(IsPasswordFailure(failure) ? HOST_kErrBadPassword : HOST_kErrBadPDF);
        }
    }
    doc->permissions = Guard([&] { return PermissionsOf(*cos->qpdf); });

    // The document's file, open for reading while the document is open.
    HOST_FsFile handle = nullptr;
    if (fileSys->open && fileSys->open(path, HOST_kOpenRead, &handle) == HOST_kNoError)
        doc->file = Host().AddFile(fileSys, path, handle);
    cleanup.doc = nullptr;
    return iHOST_DocumentStore::HandleOf(doc);
}

HOST_PDDoc OpenWithAuth(HOST_Path path, HOST_FileSysRec* fileSys, HOST_PDAuthProc authProc, void* authData, HOST_Word)
{
    return OpenDoc(path, fileSys, authProc, authData);
}

HOST_PDDoc OpenPlain(HOST_Path path, HOST_FileSysRec* fileSys, HOST_Word, HOST_Word)
{
    return OpenDoc(path, fileSys, nullptr, nullptr);
}

HOST_PDDoc NewDoc()
{
    HOST_CosDocRec* cos = Docs().NewCosDoc();
    try
    {
        HOST_CreateEmpty(cos, true);
    }
    catch (const std::exception&)
    {
        Docs().CloseCosDoc(cos);
        return nullptr;
    }
    return iHOST_DocumentStore::HandleOf(Docs().NewPDDoc(cos));
}

// Document flag 8: the host deletes the document's file when it closes the document.
constexpr HOST_Word kDeleteFileOnClose = 8;

void CloseDoc(HOST_PDDoc doc)
{
    HOST_PDDocRec* rec = Doc(doc);
    bool remove = (rec->flags & kDeleteFileOnClose) != 0;
    std::string path = rec->cos->path;
    Docs().ClosePDDoc(rec);
    if (remove && !path.empty())
        std::remove(path.c_str());
}

HOST_Word GetFlags(HOST_PDDoc doc) { return Doc(doc)->flags; }
void SetFlags(HOST_PDDoc doc, HOST_Word flags) { Doc(doc)->flags |= flags; }
HOST_CosDoc CosDocOf(HOST_PDDoc doc) { return iHOST_DocumentStore::HandleOf(Doc(doc)->cos); }
HOST_File FileOf(HOST_PDDoc doc) { return Doc(doc)->file; }

void Version(HOST_PDDoc doc, std::uint16_t* major, std::uint16_t* minor)
{
    std::string version = Guard([&] { return Qpdf(Doc(doc)).getPDFVersion(); });
    unsigned ma = 1, mi = 0;
    std::sscanf(version.c_str(), "%u.%u", &ma, &mi);
    if (major)
        *major = static_cast<std::uint16_t>(ma);
    if (minor)
        *minor = static_cast<std::uint16_t>(mi);
}

HOST_PDDoc DocOfCosDoc(HOST_CosDoc cos) { return iHOST_DocumentStore::HandleOf(Docs().CheckedCosDoc(cos)->pdDoc.get()); }

// --- information and security ---

void SetInfo(HOST_PDDoc doc, const char* key, const char* value, std::int32_t count)
{
    HOST_PDDocRec* rec = Doc(doc);
    if (!key || !*key || count < 0 || (!value && count))
        HOST_RaiseError(HOST_kErrBadParameter);
    Guard([&] {
        QPDFObjectHandle trailer = Qpdf(rec).getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary())
        {
            info = Qpdf(rec).makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey(std::string("/") + key, QPDFObjectHandle::newString(std::string(value ? value : "", count)));
    });
}

HOST_Word Authorize(HOST_PDDoc doc, HOST_Word, void* password)
{
    HOST_PDDocRec* rec = Doc(doc);
    std::string text = password ? static_cast<const char*>(password) : "";
    HOST_Word access = AccessOf(rec->cos->bytes, text);
    if ((access & HOST_kPDAccessOpen) && !rec->cos->qpdf)
        rec->pendingPassword = text;  // the document is opening: keep what opened it
    return access;
}

HOST_StdSecurityData* NewSecurityData(HOST_PDDoc doc)
{
    HOST_PDDocRec* rec = Doc(doc);
    rec->securityRecords.push_back(std::make_unique<HOST_StdSecurityData>());
    HOST_StdSecurityData* data = rec->securityRecords.back().get();
    data->permissions = HOST_kPermAll;
    return data;
}

void SetSecurityData(HOST_PDDoc doc, HOST_StdSecurityData* data)
{
    HOST_PDDocRec* rec = Doc(doc);
    if (!data || data->size < sizeof(HOST_StdSecurityData))
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_StdSecurityData copy = *data;
    copy.userPassword[255] = copy.ownerPassword[255] = '\0';
    if (!copy.hasOwnerPassword || !copy.ownerPassword[0])
    {
        // Without an owner password anyone could lift the restrictions:
        // the owner password becomes the user password, or a random one.
        std::string owner = copy.hasUserPassword ? copy.userPassword : "";
        if (owner.empty())
        {
            std::random_device random;
            for (int i = 0; i < 32; ++i)
                owner.push_back("0123456789abcdef"[random() & 15]);
        }
        std::snprintf(copy.ownerPassword, sizeof copy.ownerPassword, "%s", owner.c_str());
        copy.hasOwnerPassword = 1;
    }
    rec->security = copy;
    rec->hasSecurityData = true;
    rec->securityChanged = true;
}

void SetSecurityHandler(HOST_PDDoc doc, HOST_Atom handler)
{
    HOST_PDDocRec* rec = Doc(doc);
    if (handler == HOST_kNoAtom)
    {
        rec->standardHandler = false;
        rec->hasSecurityData = false;
    }
    else
    {
        const char* name = Host().Atoms().Text(handler);
        if (!name || std::strcmp(name, "Standard") != 0)
            HOST_RaiseError(HOST_kErrUnsupported);
        rec->standardHandler = true;
    }
    rec->securityChanged = true;
}

HOST_Word Permissions(HOST_PDDoc doc) { return Doc(doc)->permissions; }

// --- saving ---

void Save(HOST_PDDoc doc, const HOST_PDSaveRec* record)
{
    HOST_PDDocRec* rec = Doc(doc);
    if (!record || record->size < sizeof(HOST_PDSaveRec))
        HOST_RaiseError(HOST_kErrBadParameter);
    bool full = record->flags & HOST_kPDSaveFull;
    HOST_FileSysRec* fileSys = record->fileSys ? record->fileSys : rec->cos->fileSys;
    if (!fileSys)
        fileSys = Host().DefaultFileSystem();
    std::string path = full && record->path ? record->path->text : rec->cos->path;
    if (path.empty())
        HOST_RaiseError(HOST_kErrBadParameter);  // a new document saves only to a path
    std::string version;
    if (record->major)
        version = std::to_string(record->major) + "." + std::to_string(record->minor);
    // An incremental save is written in full as well: the content is the same.
    std::string bytes = Guard([&] { return HOST_WritePDF(rec->cos, version, rec); });
    HOST_PathRec target{fileSys, path};
    HOST_WriteWholeFile(fileSys, &target, bytes);
    rec->flags &= ~(HOST_kPDDocNeedsSave | HOST_kPDDocRequiresFullSave);
    if (path != rec->cos->path || !rec->file)
    {
        // Saved under a new name: that file is the document's file from now on.
        if (rec->file && Host().IsFile(rec->file))
        {
            if (rec->file->fileSys->close)
                rec->file->fileSys->close(rec->file->handle);
            Host().RemoveFile(rec->file);
        }
        rec->file = nullptr;
        rec->cos->path = path;
        rec->cos->fileSys = fileSys;
        HOST_FsFile handle = nullptr;
        if (fileSys && fileSys->open && fileSys->open(&target, HOST_kOpenRead, &handle) == HOST_kNoError)
            rec->file = Host().AddFile(fileSys, &target, handle);
    }
}

// --- pages ---

std::int32_t PageCount(HOST_PDDoc doc) { return static_cast<std::int32_t>(Pages(Doc(doc)).size()); }

// The page whose acquisition fails (HOST_FailPageAcquisition); -1: none;
// and how many of its acquisitions still succeed before.
std::int32_t gFailingAcquisition = -1;
std::int32_t gAcquisitionsBeforeFailing = 0;

HOST_PDPage AcquirePage(HOST_PDDoc doc, std::int32_t number)
{
    HOST_PDDocRec* rec = Doc(doc);
    auto pages = Pages(rec);
    if (number < 0 || static_cast<std::size_t>(number) >= pages.size())
        HOST_RaiseError(HOST_kErrPageRange);
    if (number == gFailingAcquisition)
    {
        if (gAcquisitionsBeforeFailing == 0)
            HOST_RaiseError(HOST_kErrBadPDF);
        --gAcquisitionsBeforeFailing;
    }
    return iHOST_DocumentStore::HandleOf(Docs().TakePage(rec, pages[number].getObjGen()));
}

HOST_PDPage NewPage(HOST_PDDoc doc, std::int32_t after, HOST_FixedRect mediaBox)
{
    HOST_PDDocRec* rec = Doc(doc);
    auto pages = Pages(rec);
    if (after < -1 || after >= static_cast<std::int32_t>(pages.size()))
        HOST_RaiseError(HOST_kErrPageRange);
    QPDFObjGen og = Guard([&] {
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", RectArray(mediaBox));
        page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
        page = Qpdf(rec).makeIndirectObject(page);
        if (after < 0)
            Qpdf(rec).addPage(page, true);
        else
            Qpdf(rec).addPageAt(page, false, pages[after]);
        return page.getObjGen();
    });
    return iHOST_DocumentStore::HandleOf(Docs().TakePage(rec, og));
}

void DeletePages(HOST_PDDoc doc, std::int32_t first, std::int32_t last, HOST_Word, HOST_Word)
{
    HOST_PDDocRec* rec = Doc(doc);
    auto pages = Pages(rec);
    if (first < 0 || last < first || last >= static_cast<std::int32_t>(pages.size()))
        HOST_RaiseError(HOST_kErrPageRange);
    Guard([&] {
        for (std::int32_t i = first; i <= last; ++i)
            Qpdf(rec).removePage(pages[i]);
    });
}

void MovePage(HOST_PDDoc doc, std::int32_t after, std::int32_t number)
{
    HOST_PDDocRec* rec = Doc(doc);
    auto pages = Pages(rec);
    auto count = static_cast<std::int32_t>(pages.size());
    if (number < 0 || number >= count || after < -1 || after >= count)
        HOST_RaiseError(HOST_kErrPageRange);
    if (after == number)
        return;
    Guard([&] {
        QPDFObjectHandle page = pages[number];
        Qpdf(rec).removePage(page);
        if (after < 0)
            Qpdf(rec).addPage(page, true);
        else
            Qpdf(rec).addPageAt(page, false, pages[after]);
    });
}

void NoPageAction(HOST_PDPage page) { Page(page); }
// The page's contents changed: its document needs saving, and every
// handler of the page-contents notification hears of it before the return.
void PageContentsDidChange(HOST_PDPage page, HOST_Word)
{
    HOST_PDPageRec* rec = Page(page);
    rec->doc->flags |= HOST_kPDDocNeedsSave;
    HOST_SendNotification(kPageContentsDidChange, reinterpret_cast<HOST_Word>(page));
}

std::int32_t PageNumber(HOST_PDPage page)
{
    HOST_PDPageRec* rec = Page(page);
    int index = IndexOf(Pages(rec->doc), rec->page);
    if (index < 0)
        HOST_RaiseError(HOST_kErrPageRange);
    return index;
}

void ReleasePage(HOST_PDPage page) { Docs().ReleasePage(Page(page)); }
HOST_PDDoc DocOfPage(HOST_PDPage page) { return iHOST_DocumentStore::HandleOf(Page(page)->doc); }

HOST_CosObj PageDict(HOST_PDPage page)
{
    HOST_PDPageRec* rec = Page(page);
    return Docs().Encode(rec->doc->cos, PageObject(rec));
}

std::int32_t PageNumberOfDict(HOST_CosObj dict)
{
    HOST_CosDocRec* cos = nullptr;
    QPDFObjectHandle object = Docs().Decode(dict, &cos);
    if (!cos->pdDoc || !object.isIndirect())
        HOST_RaiseError(HOST_kErrPageRange);
    int index = IndexOf(Pages(cos->pdDoc.get()), object.getObjGen());
    if (index < 0)
        HOST_RaiseError(HOST_kErrPageRange);
    return index;
}

// A box of the page (inherited through the page tree) in the host's order
// left, top, right, bottom, normalised; the crop box falls back to the media
// box, the media box to US Letter.
HOST_FixedRect PageBox(HOST_PDPage page, const char* key)
{
    QPDFObjectHandle object = PageObject(Page(page));
    std::vector<double> box = Guard([&] {
        for (const char* name : {key, "/MediaBox"})
        {
            QPDFObjectHandle node = object;
            for (int depth = 0; depth < 64 && node.isDictionary(); ++depth)
            {
                QPDFObjectHandle value = node.getKey(name);
                if (value.isArray() && value.getArrayNItems() == 4)
                {
                    std::vector<double> numbers;
                    for (int i = 0; i < 4; ++i)
                    {
                        QPDFObjectHandle item = value.getArrayItem(i);
                        if (!item.isNumber())
                            break;
                        numbers.push_back(item.getNumericValue());
                    }
                    if (numbers.size() == 4)
                        return numbers;
                }
                node = node.getKey("/Parent");
            }
        }
        return std::vector<double>{0, 0, 612, 792};
    });
    auto fixed = [](double v) {
        v = std::clamp(v, -32767.0, 32767.0);
        return static_cast<HOST_Fixed>(std::lround(v * 65536.0));
    };
    HOST_FixedRect rect;
    rect.left = fixed(std::min(box[0], box[2]));
    rect.right = fixed(std::max(box[0], box[2]));
    rect.bottom = fixed(std::min(box[1], box[3]));
    rect.top = fixed(std::max(box[1], box[3]));
    return rect;
}

// Entry 146: the crop box into a rectangle.
void CropBox(HOST_Word page, HOST_Word out)
{
    if (!out)
        HOST_RaiseError(HOST_kErrBadParameter);
    *reinterpret_cast<HOST_FixedRect*>(out) = PageBox(reinterpret_cast<HOST_PDPage>(page), "/CropBox");
}

std::uint16_t Rotation(HOST_PDPage page)
{
    QPDFObjectHandle object = PageObject(Page(page));
    long long rotate = Guard([&] {
        // Inherited through the page tree.
        QPDFObjectHandle node = object;
        for (int depth = 0; depth < 64 && node.isDictionary(); ++depth)
        {
            QPDFObjectHandle value = node.getKey("/Rotate");
            if (value.isInteger())
                return value.getIntValue();
            node = node.getKey("/Parent");
        }
        return 0LL;
    });
    rotate %= 360;
    if (rotate < 0)
        rotate += 360;
    return static_cast<std::uint16_t>(rotate);
}

// --- annotations ---

// --- page boxes (entries 144, 145, 147) ---
HOST_Fixed ToFixed(double value)
{
    double scaled = std::round(value * HOST_kFixedOne);
    scaled = std::clamp(scaled, double(std::numeric_limits<HOST_Fixed>::min()),
                        double(std::numeric_limits<HOST_Fixed>::max()));
    return static_cast<HOST_Fixed>(scaled);
}

// The page's media box, inherited through the page tree and normalised; a
// page without a usable one has the US Letter page of 612 x 792 points.
void GetMediaBox(HOST_PDPage page, HOST_FixedRect* box)
{
    QPDFObjectHandle object = PageObject(Page(page));
    if (!box)
        return;
    *box = {0, ToFixed(792), ToFixed(612), 0};
    Guard([&] {
        QPDFObjectHandle node = object;
        for (int depth = 0; depth < 64 && node.isDictionary(); ++depth)
        {
            QPDFObjectHandle value = node.getKey("/MediaBox");
            if (value.isRectangle())
            {
                QPDFObjectHandle::Rectangle r = value.getArrayAsRectangle();
                *box = {ToFixed(std::min(r.llx, r.urx)), ToFixed(std::max(r.lly, r.ury)),
                        ToFixed(std::max(r.llx, r.urx)), ToFixed(std::min(r.lly, r.ury))};
                return;
            }
            node = node.getKey("/Parent");
        }
    });
}

void SetMediaBox(HOST_PDPage page, HOST_FixedRect box)
{
    QPDFObjectHandle object = PageObject(Page(page));
    Guard([&] { object.replaceKey("/MediaBox", RectArray(box)); });
}

void SetCropBox(HOST_PDPage page, HOST_FixedRect box)
{
    HOST_PDPageRec* rec = Page(page);
    QPDFObjectHandle object = PageObject(rec);
    Guard([&] { object.replaceKey("/CropBox", RectArray(box)); });
    rec->doc->shownCropBoxes[rec->page] = box;
}

HOST_PDAnnot ToAnnot(HOST_CosObj obj) { return {obj.a, obj.b}; }
HOST_CosObj ToObj(HOST_PDAnnot annot) { return {annot.a, annot.b}; }

QPDFObjectHandle Annots(QPDFObjectHandle page, bool make)
{
    QPDFObjectHandle annots = page.getKey("/Annots");
    if (!annots.isArray() && make)
    {
        annots = QPDFObjectHandle::newArray();
        page.replaceKey("/Annots", annots);
    }
    return annots;
}

HOST_PDAnnot NewAnnot(HOST_PDPage page, HOST_Atom subtype, const HOST_FixedRect* rect)
{
    HOST_PDPageRec* rec = Page(page);
    const char* name = Host().Atoms().Text(subtype);
    if (!name || !rect)
        HOST_RaiseError(HOST_kErrBadParameter);
    QPDFObjectHandle annot = Guard([&] {
        QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName(std::string("/") + name));
        dict.replaceKey("/Rect", RectArray(*rect));
        return Qpdf(rec->doc).makeIndirectObject(dict);
    });
    return ToAnnot(Docs().Encode(rec->doc->cos, annot));
}

HOST_Bool SameAnnot(HOST_PDAnnot a1, HOST_PDAnnot a2) { return a1.a == a2.a && a1.b == a2.b; }

HOST_CosObj AnnotDict(HOST_PDAnnot annot)
{
    Docs().Decode(ToObj(annot));
    return ToObj(annot);
}

HOST_PDAnnot GetAnnot(HOST_PDPage page, std::int32_t index)
{
    HOST_PDPageRec* rec = Page(page);
    QPDFObjectHandle object = PageObject(rec);
    QPDFObjectHandle item = Guard([&] {
        QPDFObjectHandle annots = Annots(object, false);
        int count = annots.isArray() ? annots.getArrayNItems() : 0;
        if (index < 0 || index >= count)
            HOST_RaiseError(HOST_kErrCosRange);
        return annots.getArrayItem(index);
    });
    return ToAnnot(Docs().Encode(rec->doc->cos, item));
}

void AddAnnot(HOST_PDPage page, std::int32_t index, HOST_PDAnnot annot)
{
    HOST_PDPageRec* rec = Page(page);
    HOST_CosDocRec* owner = nullptr;
    QPDFObjectHandle dict = Docs().Decode(ToObj(annot), &owner);
    if (owner != rec->doc->cos || !dict.isIndirect())
        HOST_RaiseError(HOST_kErrBadParameter);
    QPDFObjectHandle object = PageObject(rec);
    Guard([&] {
        if (!dict.isDictionary())
            HOST_RaiseError(HOST_kErrCosTypeCheck);
        QPDFObjectHandle annots = Annots(object, true);
        int count = annots.getArrayNItems();
        // After the annotation at the index; -1: first; past the end (as -2): last.
        if (index == -1)
            annots.insertItem(0, dict);
        else if (index >= 0 && index < count)
            annots.insertItem(index + 1, dict);
        else
            annots.appendItem(dict);
        dict.replaceKey("/P", object);
    });
}

void RemoveAnnot(HOST_PDPage page, std::int32_t index)
{
    QPDFObjectHandle object = PageObject(Page(page));
    Guard([&] {
        QPDFObjectHandle annots = Annots(object, false);
        int count = annots.isArray() ? annots.getArrayNItems() : 0;
        if (index < 0 || index >= count)
            HOST_RaiseError(HOST_kErrCosRange);
        annots.eraseItem(index);
    });
}

std::int32_t AnnotCount(HOST_PDPage page)
{
    QPDFObjectHandle object = PageObject(Page(page));
    return Guard([&] {
        QPDFObjectHandle annots = Annots(object, false);
        return annots.isArray() ? annots.getArrayNItems() : 0;
    });
}
}  // namespace

void HOST_PDModelTable::Install(HOST_FunctionTable& table)
{
    // Drawing a content object (entry 264) stays unsupported: a caller learns
    // that nothing was drawn. Pages are drawn over poppler (HOST_PageDrawing).
    HOST_FillPDModelUnsupported(table.Entries());
    HOST_InstallPageDrawing(table);
    table.Install<HOST_PDModelEntry<14>>(&NewAnnot);
    table.Install<HOST_PDModelEntry<19>>(&SameAnnot);
    table.Install<HOST_PDModelEntry<26>>(&AnnotDict);
    table.Install<HOST_PDModelEntry<66>>(&OpenPlain);
    table.Install<HOST_PDModelEntry<69>>(&NewDoc);
    table.Install<HOST_PDModelEntry<71>>(&CloseDoc);
    table.Install<HOST_PDModelEntry<74>>(&GetFlags);
    table.Install<HOST_PDModelEntry<75>>(&SetFlags);
    table.Install<HOST_PDModelEntry<78>>(&CosDocOf);
    table.Install<HOST_PDModelEntry<79>>(&FileOf);
    table.Install<HOST_PDModelEntry<81>>(&Version);
    table.Install<HOST_PDModelEntry<83>>(&PageCount);
    table.Install<HOST_PDModelEntry<84>>(&AcquirePage);
    table.Install<HOST_PDModelEntry<85>>(&NewPage);
    table.Install<HOST_PDModelEntry<86>>(&DeletePages);
    table.Install<HOST_PDModelEntry<87>>(&MovePage);
    table.Install<HOST_PDModelEntry<105>>(&SetInfo);
    table.Install<HOST_PDModelEntry<108>>(&Authorize);
    table.Install<HOST_PDModelEntry<109>>(&NewSecurityData);
    table.Install<HOST_PDModelEntry<110>>(&SetSecurityData);
    table.Install<HOST_PDModelEntry<111>>(&SetSecurityHandler);
    table.Install<HOST_PDModelEntry<114>>(&Permissions);
    table.Install<HOST_PDModelEntry<136>>(&NoPageAction);
    table.Install<HOST_PDModelEntry<137>>(&PageNumber);
    table.Install<HOST_PDModelEntry<138>>(&ReleasePage);
    table.Install<HOST_PDModelEntry<139>>(&DocOfPage);
    table.Install<HOST_PDModelEntry<140>>(&PageDict);
    table.Install<HOST_PDModelEntry<141>>(&PageNumberOfDict);
    table.Install<HOST_PDModelEntry<142>>(&Rotation);
    table.Install<HOST_PDModelEntry<144>>(&GetMediaBox);
    table.Install<HOST_PDModelEntry<145>>(&SetMediaBox);
    table.Install<HOST_PDModelEntry<146>>(&CropBox);
    table.Install<HOST_PDModelEntry<147>>(&SetCropBox);
    table.Install<HOST_PDModelEntry<152>>(&GetAnnot);
    table.Install<HOST_PDModelEntry<154>>(&AddAnnot);
    table.Install<HOST_PDModelEntry<155>>(&RemoveAnnot);
    table.Install<HOST_PDModelEntry<157>>(&AnnotCount);
    table.Install<HOST_PDModelEntry<262>>(&PageContentsDidChange);
    table.Install<HOST_PDModelEntry<291>>(&OpenWithAuth);
    table.Install<HOST_PDModelEntry<297>>(&Save);
    table.Install<HOST_PDModelEntry<310>>(&DocOfCosDoc);
}

void HOST_FailPageAcquisition(std::int32_t index, std::int32_t after)
{
    gFailingAcquisition = index >= 0 ? index : -1;
    gAcquisitionsBeforeFailing = after > 0 ? after : 0;
}

bool HOST_ShownCropBox(HOST_PDPage page, HOST_FixedRect* box)
{
    HOST_PDPageRec* rec = Page(page);
    auto kept = rec->doc->shownCropBoxes.find(rec->page);
    if (kept == rec->doc->shownCropBoxes.end())
        return false;
    *box = kept->second;
    return true;
}
