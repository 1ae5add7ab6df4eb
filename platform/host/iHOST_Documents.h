#pragma once
// The host's documents over qpdf, for the document tables' own sources only
// (this header pulls in qpdf; nothing outside platform/host includes it).
//
// A document lives in a slot of the store. A slot is reused once its document
// has closed, under a new 16-bit generation; a closed document's record is
// freed. Handles and object values carry slot and generation, so a value of a
// closed document is refused even after its slot holds another one.
//
// A host object value is two 32-bit words:
//   a: bits 30-31 kind (0 null, 1 direct, 2 indirect), bits 16-29 the
//      document's slot, bits 0-15 the slot's generation;
//   b: the index of the object in its document's table of direct objects, or
//      of indirect objects, handed out.
// Slot 0 holds the objects made without a document; it never closes.
// Document handles (HOST_CosDoc, HOST_PDDoc) are not pointers either: slot,
// generation and a tag telling the two kinds apart, in one word. A page handle
// (HOST_PDPage) is a serial number given once per page record and never again,
// so that the handle of a released page is refused even when a new record
// takes the freed one's memory.

#include "host/HOST_DocTypes.h"
#include "host/HOST_Types.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>


struct HOST_CosDocRec;
struct HOST_PDDocRec;

struct HOST_PDPageRec
{
    HOST_PDDocRec* doc = nullptr;
    QPDFObjGen page;
    int takes = 0;
    std::uintptr_t handle = 0;  // the word its HOST_PDPage carries
};

struct HOST_PDDocRec
{
    HOST_CosDocRec* cos = nullptr;
    HOST_File file = nullptr;          // the document's file, open for reading
    HOST_Word flags = 0;
    std::uint32_t permissions = HOST_kPermAll;
    std::string password;              // the password it was opened with
    std::string pendingPassword;       // the last password that entry 108 accepted for opening
    bool securityChanged = false;
    bool standardHandler = false;
    bool hasSecurityData = false;
    HOST_StdSecurityData security;
    std::vector<std::unique_ptr<HOST_StdSecurityData>> securityRecords;
    std::map<QPDFObjGen, std::unique_ptr<HOST_PDPageRec>> pages;     // pages handed out
    // Per page, the crop box that entry 147 last set: the area the host shows
    // and draws, kept while the document is open even when the page
    // dictionary's "CropBox" is written over directly afterwards.
    std::map<QPDFObjGen, HOST_FixedRect> shownCropBoxes;
};

struct HOST_CosDocRec
{
    std::uint32_t slot = 0;
    std::uint16_t generation = 0;             // of the slot, while this document holds it
    std::unique_ptr<QPDF> qpdf;               // null for slot 0
    bool pdf = true;                          // a PDF document, else a file of the host's own syntax
    std::string header;                       // first line of a file of the host's own syntax
    std::string bytes;                        // the file it was read from, kept for qpdf and password checks
    std::string path;                         // the file it belongs to; empty for a new document
    HOST_FileSysRec* fileSys = nullptr;
    std::unique_ptr<HOST_PDDocRec> pdDoc;     // the document of the document table, if any
    std::vector<QPDFObjectHandle> direct{1};  // index 0 unused
    std::unordered_map<const void*, std::uint32_t> directIndex;
    std::vector<QPDFObjGen> indirect{1};      // index 0 unused
    std::unordered_map<std::uint64_t, std::uint32_t> indirectIndex;  // by object number and generation
    std::map<std::string, std::uint32_t> names;                      // name objects made for keys
    std::unordered_map<std::uint64_t, std::string> stringBytes;      // answers of Cos entry 20
};

struct HOST_TextRec
{
    std::u16string text;
};

class iHOST_DocumentStore
{
public:
    iHOST_DocumentStore();
    ~iHOST_DocumentStore();

    // --- documents ---
    HOST_CosDocRec* NewCosDoc();
    HOST_CosDocRec* CheckedCosDoc(HOST_CosDoc doc);     // raises for a closed or unknown document
    HOST_CosDocRec* DocOfSlot(std::uint32_t slot);      // raises for a closed or unknown slot
    void CloseCosDoc(HOST_CosDocRec* doc);              // frees the record
    HOST_PDDocRec* NewPDDoc(HOST_CosDocRec* cos);
    HOST_PDDocRec* CheckedPDDoc(HOST_PDDoc doc);
    HOST_PDDocRec* FindPDDoc(HOST_PDDoc doc) const;     // null for a closed or unknown document
    void ClosePDDoc(HOST_PDDocRec* doc);                // closes its CosDoc as well
    HOST_PDPageRec* CheckedPage(HOST_PDPage page);
    HOST_PDPageRec* TakePage(HOST_PDDocRec* doc, QPDFObjGen page);
    void ReleasePage(HOST_PDPageRec* page);
    // The handles given out for records (null for null).
    static HOST_CosDoc HandleOf(const HOST_CosDocRec* doc);
    static HOST_PDDoc HandleOf(const HOST_PDDocRec* doc);
    static HOST_PDPage HandleOf(const HOST_PDPageRec* page);

    std::size_t OpenDocuments() const { return m_OpenDocuments; }
    std::size_t LivePages() const { return m_LivePages.size(); }
    std::size_t Slots() const { return m_CosDocs.size(); }

    // --- objects ---
    HOST_CosObj Encode(HOST_CosDocRec* doc, QPDFObjectHandle object);
    HOST_CosObj EncodeName(HOST_CosDocRec* doc, const std::string& name);
    // The object and the document it belongs to (slot 0 for objects without one).
    QPDFObjectHandle Decode(HOST_CosObj obj, HOST_CosDocRec** outDoc = nullptr);
    // Object number and generation of an indirect object value; raises for any other.
    QPDFObjGen IndirectId(HOST_CosObj obj);

    // --- text objects ---
    HOST_Text NewText(std::u16string text);
    HOST_Text CheckedText(HOST_Text text);
    void DestroyText(HOST_Text text);
    std::size_t LiveTexts() const { return m_Texts.size(); }

private:
    HOST_CosDocRec* SlotRecord(std::uint32_t slot, std::uint32_t generation) const;

    std::vector<std::unique_ptr<HOST_CosDocRec>> m_CosDocs;  // by slot; null when free
    std::vector<std::uint16_t> m_Generations;                // by slot: the last generation given
    std::deque<std::uint32_t> m_FreeSlots;                   // oldest first
    std::size_t m_OpenDocuments = 0;
    std::unordered_map<std::uintptr_t, HOST_PDPageRec*> m_LivePages;  // by handle
    std::uintptr_t m_LastPageSerial = 0;
    std::map<HOST_Text, std::unique_ptr<HOST_TextRec>> m_Texts;
};

// --- shared helpers of the document tables ---

// The session's document store.
iHOST_DocumentStore& HOST_Docs();

// Runs qpdf work; a qpdf failure (damaged file, bad data) becomes a host raise
// with the given code. Callbacks into the system never run inside it.
template <class Work>
auto HOST_QpdfGuard(HOST_ErrorCode code, Work&& work) -> decltype(work());
[[noreturn]] void HOST_RaiseQpdfFailure(HOST_ErrorCode code);

template <class Work>
auto HOST_QpdfGuard(HOST_ErrorCode code, Work&& work) -> decltype(work())
{
    try
    {
        return work();
    }
    catch (const std::exception&)
    {
        HOST_RaiseQpdfFailure(code);
    }
}

// The whole content of a file through a file-system record; the error code of a failure.
HOST_ErrorCode HOST_ReadWholeFile(HOST_FileSysRec* fileSys, HOST_Path path, std::string& bytes);
// Writes the bytes as the whole content of a file; raises on failure.
void HOST_WriteWholeFile(HOST_FileSysRec* fileSys, HOST_Path path, const std::string& bytes);
void HOST_WriteWholeFile(HOST_File file, const std::string& bytes);

// A document read from bytes: a PDF through qpdf (with the password), or a
// file of the host's own syntax whose first line is given. Throws qpdf's
// exceptions on failure.
void HOST_LoadPDF(HOST_CosDocRec* doc, const std::string& password);
// A new empty PDF document, or an empty document of the host's own syntax.
void HOST_CreateEmpty(HOST_CosDocRec* doc, bool pdf);
// The document written as a PDF (with the header version, when not 0).
std::string HOST_WritePDF(HOST_CosDocRec* doc, const std::string& version, HOST_PDDocRec* security);
