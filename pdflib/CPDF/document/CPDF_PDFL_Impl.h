#pragma once
// CPDF_PDFL_Impl: the page-level back end over a host PD document. It works
// beside the host object-layer back end (COSF_PDFL_Impl) that serves the same
// document's objects: new pages are wrapped as objects of the bound one.
//
// The factories here build a CPDF_Doc over both back ends; the last two
// functions give the host handles behind a document and a page.

#include <cstdint>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/CPDF_Impl.h"
#include "GLOB/GLOB_Doc.h"
#include "host/HOST_DocTypes.h"

class COSF_PDFL_Impl;

// Raised when the object-layer back end has no host PD document.
inline constexpr int CPDF_ErrNotAPDFDoc = 1128028;

class CPDF_PDFL_Impl : public CPDF_Impl {
public:
    // Neither constructor binds an object-layer back end.
    CPDF_PDFL_Impl() = default;
    explicit CPDF_PDFL_Impl(HOST_PDDoc pdDoc) : m_PDDoc(pdDoc) {}
    ~CPDF_PDFL_Impl() override;

    bool IsSameDoc(const CPDF_Impl& other) const override;
    void DeletePages(int32_t first, int32_t last) override;
    // Holds (counts) the back end and takes its PD document; a back end
    // without one stays held and 1128028 is raised.
    void AttachCosDoc(GLOB_Impl* cosImpl) override;
    // The page ends at the target position: 0 is the front, the page count
    // or more the end.
    void MovePage(int32_t pageIndex, int32_t target) override;
    // The new page ends at the index, or last when the index is past the end.
    CPDF_Page NewPage(uint32_t pageIndex, const GRPH_Rect& mediaBox) override;
    // Drops the held back end; the PD document stays.
    void DetachCosDoc(GLOB_Impl* cosImpl) override;

    HOST_PDDoc GetPDDoc() const { return m_PDDoc; }
    // The bound object-layer back end, or null.
    COSF_PDFL_Impl* GetCosImpl() const;

private:
    HOST_PDDoc m_PDDoc = nullptr;
    // Counts the bound back end through its own reference count.
    GLOB_Doc m_CosDoc;
};

// A document on new back ends, to be made or opened with Create,
// CreateForFile or Open, which bind the two.
CPDF_Doc CPDF_NewPDFLDoc();
// A document over a host PD document of somebody else; both back ends bound.
CPDF_Doc CPDF_WrapPDDoc(HOST_PDDoc pdDoc);
CPDF_Doc CPDF_WrapPDDocBound(HOST_PDDoc pdDoc);

// The host PD document of a document on the host back end.
HOST_PDDoc CPDF_GetPDDoc(const CPDF_Doc& doc);
// The host page of a page of such a document and its PD document. The page
// handle is acquired for the caller, who releases it (the host's page release).
void CPDF_GetPDPage(const CPDF_Page& page, HOST_PDPage* pdPage, HOST_PDDoc* pdDoc);
