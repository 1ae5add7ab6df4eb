#pragma once
// Value types of the host's document tables ("Cos", "PDModel", "ASExtra"):
// object values, document, page and annotation handles, fixed-point geometry
// and the records passed by pointer.

#include "host/HOST_Types.h"

#include <cstdint>

// A host object: two 32-bit words that index the host's own tables (never a
// pointer). All zero is the null object.
struct HOST_CosObj
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};
inline bool operator==(HOST_CosObj x, HOST_CosObj y) { return x.a == y.a && x.b == y.b; }

// An annotation of a page: two 32-bit words, like an object.
struct HOST_PDAnnot
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

// Object-level documents and documents: handles that only the host can read
// (never pointers to its records), and pages.
struct HOST_CosDocHandle;
using HOST_CosDoc = HOST_CosDocHandle*;
struct HOST_PDDocHandle;
using HOST_PDDoc = HOST_PDDocHandle*;
struct HOST_PDPageHandle;
using HOST_PDPage = HOST_PDPageHandle*;

// Host object type codes (Cos entry 2).
enum HOST_CosType : std::int32_t
{
    HOST_kCosNull = 0,
    HOST_kCosInteger = 1,
    HOST_kCosReal = 2,
    HOST_kCosBoolean = 3,
    HOST_kCosName = 4,
    HOST_kCosString = 5,
    HOST_kCosDict = 6,
    HOST_kCosArray = 7,
    HOST_kCosStream = 8,
};

// 16.16 fixed point.
using HOST_Fixed = std::int32_t;
constexpr HOST_Fixed HOST_kFixedOne = 0x10000;

// A rectangle in the host's order: left, top, right, bottom.
struct HOST_FixedRect
{
    HOST_Fixed left = 0;
    HOST_Fixed top = 0;
    HOST_Fixed right = 0;
    HOST_Fixed bottom = 0;
};

struct HOST_FixedMatrix
{
    HOST_Fixed a = 0, b = 0, c = 0, d = 0, h = 0, v = 0;
};

// Called once per dictionary entry by Cos entry 4 while it answers true.
using HOST_CosDictEnumProc = HOST_Bool (*)(HOST_CosObj key, HOST_CosObj value, void* clientData);
// Asked while a document opens (PDModel entry 291): true lets the open go on.
using HOST_PDAuthProc = HOST_Bool (*)(HOST_PDDoc doc, void* clientData);
// Asked while the host draws: true stops the drawing.
using HOST_CancelProc = HOST_Bool (*)(void* clientData);

// Open record of Cos entry 38.
struct HOST_CosOpenRec
{
    HOST_Word size = sizeof(HOST_CosOpenRec);
    HOST_Word flags = 0;
    HOST_FileSysRec* fileSys = nullptr;
    HOST_Path path = nullptr;
    const char* header = "";  // the document's first line, e.g. "%VaxoPrefs-1.0"
};

// Save record of Cos entries 41 and 46.
struct HOST_CosSaveRec
{
    HOST_Word size = sizeof(HOST_CosSaveRec);
    const char* header = "";  // the first line to write
    HOST_Word reserved[5] = {};
};

// Save flags of PDModel entry 297.
constexpr std::uint16_t HOST_kPDSaveFull = 0x01;
constexpr std::uint16_t HOST_kPDSaveCollectGarbage = 0x20;

// Save record of PDModel entry 297.
struct HOST_PDSaveRec
{
    HOST_Word size = sizeof(HOST_PDSaveRec);
    std::uint16_t flags = 0;
    std::uint16_t reserved0 = 0;
    HOST_Path path = nullptr;             // the file to write; null for an incremental save
    HOST_FileSysRec* fileSys = nullptr;   // null: the default file system
    HOST_Word reserved[8] = {};
    std::uint16_t major = 0;              // the PDF version of the header to write
    std::uint16_t minor = 0;
};

// Security data of the standard handler (PDModel entries 109 and 110).
struct HOST_StdSecurityData
{
    HOST_Word size = sizeof(HOST_StdSecurityData);
    std::uint16_t newUserPassword = 0;
    std::uint16_t hasUserPassword = 0;
    char userPassword[256] = {};
    std::uint16_t newOwnerPassword = 0;
    std::uint16_t hasOwnerPassword = 0;
    char ownerPassword[256] = {};
    std::uint32_t permissions = 0;   // a set bit allows
    std::uint32_t reserved = 0;
};

// Permission bits of PDModel entry 114 and of the security data.
constexpr std::uint32_t HOST_kPermOpen = 0x01;
constexpr std::uint32_t HOST_kPermOwner = 0x02;   // all rights
constexpr std::uint32_t HOST_kPermPrint = 0x04;
constexpr std::uint32_t HOST_kPermEdit = 0x08;
constexpr std::uint32_t HOST_kPermCopy = 0x10;
constexpr std::uint32_t HOST_kPermEditNotes = 0x20;
constexpr std::uint32_t HOST_kPermAll = 0xFFFFFFFFu;

// Document flag bits (PDModel entries 74 and 75).
constexpr HOST_Word HOST_kPDDocNeedsSave = 0x01;
constexpr HOST_Word HOST_kPDDocRequiresFullSave = 0x02;

// Access bits answered by PDModel entry 108.
constexpr HOST_Word HOST_kPDAccessOpen = 0x01;
constexpr HOST_Word HOST_kPDAccessOwner = 0x02;

// A host text object (ASExtra).
struct HOST_TextRec;
using HOST_Text = HOST_TextRec*;

// Error codes of the document tables.
constexpr HOST_ErrorCode HOST_kErrBadPassword = HOST_MakeErrorCode(1, 27);   // security: wrong password
constexpr HOST_ErrorCode HOST_kErrCosTypeCheck = HOST_MakeErrorCode(2, 2);   // object of another type
constexpr HOST_ErrorCode HOST_kErrCosBadObject = HOST_MakeErrorCode(2, 5);   // stale or foreign object
constexpr HOST_ErrorCode HOST_kErrCosRange = HOST_MakeErrorCode(2, 6);       // index out of range
constexpr HOST_ErrorCode HOST_kErrBadPDF = HOST_MakeErrorCode(4, 1);         // file damaged beyond repair
constexpr HOST_ErrorCode HOST_kErrPDFSyntax = HOST_MakeErrorCode(4, 2);      // not a file of this kind
constexpr HOST_ErrorCode HOST_kErrPageRange = HOST_MakeErrorCode(4, 3);      // no such page
constexpr HOST_ErrorCode HOST_kErrStreamDecode = HOST_MakeErrorCode(4, 4);   // filter the host cannot decode
