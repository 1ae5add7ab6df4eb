// The host's document store: documents, pages and text objects by handle, and
// host object values encoded as indices into the documents' tables.
#include "host/HOST_Raise.h"
#include "host/HOST_Records.h"
#include "host/HOST_Session.h"
#include "host/HOST_SyntaxFile.h"
#include "host/iHOST_Documents.h"

#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr std::uint32_t kKindDirect = 1;
constexpr std::uint32_t kKindIndirect = 2;
constexpr std::uint32_t kMaxSlot = 0x3FFF;
// A freed slot waits until this many others are free before it is used again,
// so that a slot's generation comes round again only after many times as many
// documents have been opened.
constexpr std::size_t kSlotQuarantine = 1024;
// Tags of the document handles.
constexpr std::uintptr_t kCosDocTag = 1;
constexpr std::uintptr_t kPDDocTag = 2;
constexpr std::uintptr_t kPageTag = 3;

std::uint32_t Kind(HOST_CosObj obj) { return obj.a >> 30; }
std::uint32_t Slot(HOST_CosObj obj) { return (obj.a >> 16) & kMaxSlot; }
std::uint32_t Generation(HOST_CosObj obj) { return obj.a & 0xFFFF; }

std::uintptr_t Token(const HOST_CosDocRec* doc, std::uintptr_t tag)
{
    return (static_cast<std::uintptr_t>(doc->slot) << 18) | (static_cast<std::uintptr_t>(doc->generation) << 2) | tag;
}

// Slot and generation of a handle with the given tag; false for anything else.
bool Untoken(std::uintptr_t token, std::uintptr_t tag, std::uint32_t& slot, std::uint32_t& generation)
{
    if ((token & 3) != tag || (token >> 32) != 0)
        return false;
    slot = static_cast<std::uint32_t>(token >> 18) & kMaxSlot;
    generation = static_cast<std::uint32_t>(token >> 2) & 0xFFFF;
    return true;
}

std::uint64_t IdKey(QPDFObjGen og)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(og.getObj())) << 16) |
           static_cast<std::uint64_t>(og.getGen());
}
}  // namespace

iHOST_DocumentStore& HOST_Docs() { return HOST_Session::Current().DocStore(); }

void HOST_RaiseQpdfFailure(HOST_ErrorCode code) { HOST_RaiseError(code); }

iHOST_DocumentStore::iHOST_DocumentStore()
{
    m_CosDocs.push_back(std::make_unique<HOST_CosDocRec>());  // slot 0: objects without a document
    m_CosDocs[0]->pdf = false;
    m_Generations.push_back(0);
}

iHOST_DocumentStore::~iHOST_DocumentStore() = default;

HOST_CosDoc iHOST_DocumentStore::HandleOf(const HOST_CosDocRec* doc)
{
    return doc ? reinterpret_cast<HOST_CosDoc>(Token(doc, kCosDocTag)) : nullptr;
}

HOST_PDDoc iHOST_DocumentStore::HandleOf(const HOST_PDDocRec* doc)
{
    return doc ? reinterpret_cast<HOST_PDDoc>(Token(doc->cos, kPDDocTag)) : nullptr;
}

HOST_PDPage iHOST_DocumentStore::HandleOf(const HOST_PDPageRec* page)
{
    return page ? reinterpret_cast<HOST_PDPage>(page->handle) : nullptr;
}

HOST_CosDocRec* iHOST_DocumentStore::SlotRecord(std::uint32_t slot, std::uint32_t generation) const
{
    if (slot == 0 || slot >= m_CosDocs.size() || !m_CosDocs[slot] || m_CosDocs[slot]->generation != generation)
        return nullptr;
    return m_CosDocs[slot].get();
}

HOST_CosDocRec* iHOST_DocumentStore::NewCosDoc()
{
    std::uint32_t slot;
    if (!m_FreeSlots.empty() && (m_FreeSlots.size() > kSlotQuarantine || m_CosDocs.size() > kMaxSlot))
    {
        slot = m_FreeSlots.front();
        m_FreeSlots.pop_front();
    }
    else if (m_CosDocs.size() <= kMaxSlot)
    {
        slot = static_cast<std::uint32_t>(m_CosDocs.size());
        m_CosDocs.emplace_back();
        m_Generations.push_back(0);
    }
    else
        HOST_RaiseError(HOST_kErrNoMemory);  // every slot holds an open document
    auto doc = std::make_unique<HOST_CosDocRec>();
    doc->slot = slot;
    doc->generation = ++m_Generations[slot];
    m_CosDocs[slot] = std::move(doc);
    ++m_OpenDocuments;
    return m_CosDocs[slot].get();
}

HOST_CosDocRec* iHOST_DocumentStore::CheckedCosDoc(HOST_CosDoc doc)
{
    std::uint32_t slot = 0, generation = 0;
    HOST_CosDocRec* rec = nullptr;
    if (Untoken(reinterpret_cast<std::uintptr_t>(doc), kCosDocTag, slot, generation))
        rec = SlotRecord(slot, generation);
    if (!rec)
        HOST_RaiseError(HOST_kErrBadParameter);
    return rec;
}

HOST_CosDocRec* iHOST_DocumentStore::DocOfSlot(std::uint32_t slot)
{
    if (slot >= m_CosDocs.size() || !m_CosDocs[slot])
        HOST_RaiseError(HOST_kErrCosBadObject);
    return m_CosDocs[slot].get();
}

void iHOST_DocumentStore::CloseCosDoc(HOST_CosDocRec* doc)
{
    std::uint32_t slot = doc->slot;
    if (slot == 0 || slot >= m_CosDocs.size() || m_CosDocs[slot].get() != doc)
        return;
    // Handles first: they may refer to objects of the document.
    doc->direct.clear();
    doc->directIndex.clear();
    doc->pdDoc.reset();
    std::unique_ptr<HOST_CosDocRec> record = std::move(m_CosDocs[slot]);
    record.reset();
    m_FreeSlots.push_back(slot);
    --m_OpenDocuments;
}

HOST_PDDocRec* iHOST_DocumentStore::NewPDDoc(HOST_CosDocRec* cos)
{
    cos->pdDoc = std::make_unique<HOST_PDDocRec>();
    cos->pdDoc->cos = cos;
    return cos->pdDoc.get();
}

HOST_PDDocRec* iHOST_DocumentStore::FindPDDoc(HOST_PDDoc doc) const
{
    std::uint32_t slot = 0, generation = 0;
    HOST_CosDocRec* cos = nullptr;
    if (Untoken(reinterpret_cast<std::uintptr_t>(doc), kPDDocTag, slot, generation))
        cos = SlotRecord(slot, generation);
    return cos ? cos->pdDoc.get() : nullptr;
}

HOST_PDDocRec* iHOST_DocumentStore::CheckedPDDoc(HOST_PDDoc doc)
{
    HOST_PDDocRec* rec = FindPDDoc(doc);
    if (!rec)
        HOST_RaiseError(HOST_kErrBadParameter);
    return rec;
}

void iHOST_DocumentStore::ClosePDDoc(HOST_PDDocRec* doc)
{
    for (auto& [og, page] : doc->pages)
        m_LivePages.erase(page->handle);
    doc->pages.clear();
    if (doc->file && HOST_Session::Current().IsFile(doc->file))
    {
        HOST_File file = doc->file;
        if (file->fileSys && file->fileSys->close)
            file->fileSys->close(file->handle);
        HOST_Session::Current().RemoveFile(file);
    }
    doc->file = nullptr;
    CloseCosDoc(doc->cos);  // frees the document's record as well
}

HOST_PDPageRec* iHOST_DocumentStore::CheckedPage(HOST_PDPage page)
{
    const auto found = m_LivePages.find(reinterpret_cast<std::uintptr_t>(page));
    if (found == m_LivePages.end())
        HOST_RaiseError(HOST_kErrBadParameter);
    return found->second;
}

HOST_PDPageRec* iHOST_DocumentStore::TakePage(HOST_PDDocRec* doc, QPDFObjGen og)
{
    auto& slot = doc->pages[og];
    if (!slot)
    {
        slot = std::make_unique<HOST_PDPageRec>();
        slot->doc = doc;
        slot->page = og;
        slot->handle = (++m_LastPageSerial << 2) | kPageTag;
        m_LivePages.emplace(slot->handle, slot.get());
    }
    ++slot->takes;
    return slot.get();
}

void iHOST_DocumentStore::ReleasePage(HOST_PDPageRec* page)
{
    if (--page->takes > 0)
        return;
    m_LivePages.erase(page->handle);
    page->doc->pages.erase(page->page);  // frees the record
}

HOST_CosObj iHOST_DocumentStore::Encode(HOST_CosDocRec* doc, QPDFObjectHandle object)
{
    if (!object.isInitialized())
        return {};
    // Resolving a reference reads the file, which may be damaged.
    bool null = HOST_QpdfGuard(HOST_kErrBadPDF, [&] { return object.isNull(); });
    if (object.isIndirect())
    {
        QPDFObjGen og = object.getObjGen();
        if (null)  // a reference to an object that does not exist
            return {};
        if (og.getObj() <= 0 || og.getGen() < 0 || og.getGen() > 0xFFFF)
            HOST_RaiseError(HOST_kErrCosBadObject);
        auto [found, added] = doc->indirectIndex.emplace(IdKey(og), static_cast<std::uint32_t>(doc->indirect.size()));
        if (added)
        {
            if (doc->indirect.size() >= UINT32_MAX)
            {
                doc->indirectIndex.erase(found);
                HOST_RaiseError(HOST_kErrNoMemory);
            }
            doc->indirect.push_back(og);
        }
        return {(kKindIndirect << 30) | (doc->slot << 16) | doc->generation, found->second};
    }
    if (null)
        return {};
    const void* identity = object.getObjectPtr();
    auto found = doc->directIndex.find(identity);
    std::uint32_t index;
    if (found != doc->directIndex.end())
        index = found->second;
    else
    {
        if (doc->direct.size() >= UINT32_MAX)
            HOST_RaiseError(HOST_kErrNoMemory);
        index = static_cast<std::uint32_t>(doc->direct.size());
        doc->direct.push_back(object);
        doc->directIndex.emplace(identity, index);
    }
    return {(kKindDirect << 30) | (doc->slot << 16) | doc->generation, index};
}

HOST_CosObj iHOST_DocumentStore::EncodeName(HOST_CosDocRec* doc, const std::string& name)
{
    auto found = doc->names.find(name);
    if (found != doc->names.end())
        return {(kKindDirect << 30) | (doc->slot << 16) | doc->generation, found->second};
    HOST_CosObj obj = Encode(doc, QPDFObjectHandle::newName(name));
    doc->names.emplace(name, obj.b);
    return obj;
}

QPDFObjectHandle iHOST_DocumentStore::Decode(HOST_CosObj obj, HOST_CosDocRec** outDoc)
{
    std::uint32_t kind = Kind(obj);
    if (kind == 0)
    {
        if (obj.a != 0 || obj.b != 0)
            HOST_RaiseError(HOST_kErrCosBadObject);
        if (outDoc)
            *outDoc = m_CosDocs[0].get();
        return QPDFObjectHandle::newNull();
    }
    HOST_CosDocRec* doc = DocOfSlot(Slot(obj));
    if (Generation(obj) != doc->generation)
        HOST_RaiseError(HOST_kErrCosBadObject);  // a value of a document that has closed
    if (outDoc)
        *outDoc = doc;
    if (kind == kKindDirect)
    {
        if (obj.b == 0 || obj.b >= doc->direct.size())
            HOST_RaiseError(HOST_kErrCosBadObject);
        return doc->direct[obj.b];
    }
    if (kind != kKindIndirect || !doc->qpdf || obj.b == 0 || obj.b >= doc->indirect.size())
        HOST_RaiseError(HOST_kErrCosBadObject);
    QPDFObjGen og = doc->indirect[obj.b];
    return HOST_QpdfGuard(HOST_kErrBadPDF, [&] { return doc->qpdf->getObject(og); });
}

QPDFObjGen iHOST_DocumentStore::IndirectId(HOST_CosObj obj)
{
    HOST_CosDocRec* doc = nullptr;
    Decode(obj, &doc);
    if (Kind(obj) != kKindIndirect)
        HOST_RaiseError(HOST_kErrBadParameter);
    return doc->indirect[obj.b];
}

HOST_Text iHOST_DocumentStore::NewText(std::u16string text)
{
    auto record = std::make_unique<HOST_TextRec>();
    record->text = std::move(text);
    HOST_Text handle = record.get();
    m_Texts.emplace(handle, std::move(record));
    return handle;
}

HOST_Text iHOST_DocumentStore::CheckedText(HOST_Text text)
{
    if (!m_Texts.count(text))
        HOST_RaiseError(HOST_kErrBadParameter);
    return text;
}

void iHOST_DocumentStore::DestroyText(HOST_Text text) { m_Texts.erase(CheckedText(text)); }

// --- files ---

HOST_ErrorCode HOST_ReadWholeFile(HOST_FileSysRec* fileSys, HOST_Path path, std::string& bytes)
{
    if (!fileSys)
        fileSys = HOST_Session::Current().DefaultFileSystem();
    if (!path || !fileSys->open || !fileSys->read || !fileSys->getEof)
        return HOST_kErrBadParameter;
    HOST_FsFile file = nullptr;
    if (HOST_ErrorCode error = fileSys->open(path, HOST_kOpenRead, &file))
        return error;
    HOST_FilePos size = 0;
    HOST_ErrorCode error = fileSys->getEof(file, &size);
    if (!error)
    {
        bytes.resize(size);
        HOST_Size got = size ? fileSys->read(bytes.data(), 1, size, file, &error) : 0;
        if (!error && got != size)
            error = HOST_kErrFileRead;
    }
    if (fileSys->close)
        fileSys->close(file);
    return error;
}

namespace
{
void WriteTo(HOST_FileSysRec* fileSys, HOST_FsFile file, const std::string& bytes)
{
    HOST_ErrorCode error = HOST_kNoError;
    if (fileSys->setPos)
        error = fileSys->setPos(file, 0);
    if (!error && fileSys->setEof)
        error = fileSys->setEof(file, 0);
    if (!error && bytes.size() > UINT32_MAX)
        error = HOST_kErrFileWrite;
    if (!error && !bytes.empty())
    {
        HOST_Size put = fileSys->write(bytes.data(), 1, static_cast<HOST_Size>(bytes.size()), file, &error);
        if (!error && put != bytes.size())
            error = HOST_kErrFileWrite;  // a short write is an error
    }
    if (error)
        HOST_RaiseError(error);
}
}  // namespace

void HOST_WriteWholeFile(HOST_FileSysRec* fileSys, HOST_Path path, const std::string& bytes)
{
    if (!fileSys)
        fileSys = HOST_Session::Current().DefaultFileSystem();
    if (!path || !fileSys->open || !fileSys->write)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_FsFile file = nullptr;
    if (HOST_ErrorCode error = fileSys->open(path, HOST_kOpenWrite | HOST_kOpenCreate, &file))
        HOST_RaiseError(error);
    HOST_ErrorCode closeError = HOST_kNoError;
    try
    {
        WriteTo(fileSys, file, bytes);
    }
    catch (...)
    {
        if (fileSys->close)
            fileSys->close(file);
        throw;
    }
    if (fileSys->close)
        closeError = fileSys->close(file);
    if (closeError)
        HOST_RaiseError(closeError);
}

void HOST_WriteWholeFile(HOST_File file, const std::string& bytes)
{
    if (!HOST_Session::Current().IsFile(file) || !file->fileSys->write)
        HOST_RaiseError(HOST_kErrBadParameter);
    WriteTo(file->fileSys, file->handle, bytes);
}

// --- documents over qpdf ---

void HOST_LoadPDF(HOST_CosDocRec* doc, const std::string& password)
{
    auto qpdf = std::make_unique<QPDF>();
    qpdf->setSuppressWarnings(true);
    if (doc->pdf)
        qpdf->processMemoryFile(doc->path.c_str(), doc->bytes.data(), doc->bytes.size(),
                                password.empty() ? nullptr : password.c_str());
    else if (!HOST_SyntaxFile::Read(doc->bytes, doc->header, *qpdf, doc->header))
        throw std::runtime_error("not a file of the expected kind");
    // Kept although not printed: a file qpdf had to repair opens with its
    // warnings for the front end to show.
    if (doc->pdf && HOST_Session::Exists())
        for (const QPDFExc& warning : qpdf->getWarnings())
            HOST_Session::Current().AddReadWarning(warning.what());
    doc->qpdf = std::move(qpdf);
}

void HOST_CreateEmpty(HOST_CosDocRec* doc, bool pdf)
{
    auto qpdf = std::make_unique<QPDF>();
    qpdf->setSuppressWarnings(true);
    qpdf->emptyPDF();
    if (!pdf)
    {
        // A document of the host's own syntax starts with an empty root dictionary.
        QPDFObjectHandle root = qpdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        qpdf->getTrailer().replaceKey("/Root", root);
    }
    doc->pdf = pdf;
    doc->qpdf = std::move(qpdf);
}

namespace
{
// The pages below a node of the page tree, counted the way qpdf walks the tree
// for its page list (a kid with /Kids is a node, any other kid a page); every
// node's /Count is set to that number. A node met again on its own path counts
// nothing, so a loop cannot recurse forever.
long long RecountPages(QPDFObjectHandle node, std::set<QPDFObjGen>& path, int depth)
{
    if (depth > 256 || (node.isIndirect() && !path.insert(node.getObjGen()).second))
        return 0;
    QPDFObjectHandle kids = node.getKey("/Kids");
    long long count = 0;
    int n = kids.isArray() ? kids.getArrayNItems() : 0;
    for (int i = 0; i < n; ++i)
    {
        QPDFObjectHandle kid = kids.getArrayItem(i);
        count += kid.isDictionary() && kid.hasKey("/Kids") ? RecountPages(kid, path, depth + 1) : 1;
    }
    QPDFObjectHandle stated = node.getKey("/Count");
    if (!stated.isInteger() || stated.getIntValue() != count)
        node.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
    if (node.isIndirect())
        path.erase(node.getObjGen());
    return count;
}

// A /Count that disagrees with the kids would make other readers see another
// number of pages than the host does: the page tree is written as it is walked.
void MatchPageCounts(QPDF& qpdf)
{
    QPDFObjectHandle pages = qpdf.getRoot().getKey("/Pages");
    if (!pages.isDictionary())
        return;
    qpdf.updateAllPagesCache();
    qpdf.getAllPages();  // repairs what the page list needs first (page types, pages listed twice)
    std::set<QPDFObjGen> path;
    RecountPages(pages, path, 0);
}

// When encryption is kept, qpdf's writer takes the key length of versions 2 to
// 4 of the standard handler from the encryption dictionary's /Length. Without
// one (a reader then takes its default) the copy would get /Length 0 and a key
// that no longer decrypts its own streams; the length of the key that opened
// the file is the one to write.
void StateKeyLength(QPDF& qpdf)
{
    QPDFObjectHandle encrypt = qpdf.getTrailer().getKey("/Encrypt");
    if (!encrypt.isDictionary())
        return;
    QPDFObjectHandle v = encrypt.getKey("/V");
    if (!v.isInteger() || v.getIntValue() < 2 || v.getIntValue() > 4)
        return;
    long long bits = static_cast<long long>(qpdf.getEncryptionKey().size()) * 8;
    QPDFObjectHandle length = encrypt.getKey("/Length");
    if (bits > 0 && (!length.isInteger() || length.getIntValue() != bits))
        encrypt.replaceKey("/Length", QPDFObjectHandle::newInteger(bits));
}
// With SOURCE_DATE_EPOCH set (the reproducible-builds convention) a copy is
// written reproducibly: its /ID is derived from its content, as qpdf's
// deterministic IDs are, so the same input saved twice gives the same bytes.
// An encrypted copy keeps a random /ID: its keys and salts are random anyway.
bool ReproducibleOutput()
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    return epoch && *epoch;
}
}  // namespace

std::string HOST_WritePDF(HOST_CosDocRec* doc, const std::string& version, HOST_PDDocRec* security)
{
    if (doc->pdf)
        MatchPageCounts(*doc->qpdf);
    if (doc->qpdf->isEncrypted())
        StateKeyLength(*doc->qpdf);  // read only when the writer keeps the encryption
    QPDFWriter writer(*doc->qpdf);
    writer.setOutputMemory();
    // Stream data is written as stored: the filters are the document's choice.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    if (!version.empty())
        writer.setMinimumPDFVersion(version);
    bool encrypted = doc->qpdf->isEncrypted();
    if (security && security->securityChanged)
    {
        if (!security->standardHandler)
            encrypted = false;
        else if (security->hasSecurityData)
            encrypted = true;
    }
    if (!encrypted && ReproducibleOutput())
        writer.setDeterministicID(true);
    if (security && security->securityChanged)
    {
        if (!security->standardHandler)
            writer.setPreserveEncryption(false);
        else if (security->hasSecurityData)
        {
            const HOST_StdSecurityData& data = security->security;
            std::string user = data.hasUserPassword ? std::string(data.userPassword) : std::string();
            std::string owner = data.hasOwnerPassword ? std::string(data.ownerPassword) : std::string();
            std::uint32_t allow = data.permissions;
            bool print = allow & HOST_kPermPrint;
            bool edit = allow & HOST_kPermEdit;
            bool copy = allow & HOST_kPermCopy;
            bool notes = allow & HOST_kPermEditNotes;
            writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, copy, edit, notes, notes, edit,
                                             print ? qpdf_r3p_full : qpdf_r3p_none, true);
        }
    }
    writer.write();
    // What qpdf met only as it read the objects (an object not where the
    // cross-reference table said) is told as the open's warnings are.
    if (doc->pdf && HOST_Session::Exists())
        for (const QPDFExc& warning : doc->qpdf->getWarnings())
            HOST_Session::Current().AddReadWarning(warning.what());
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}
