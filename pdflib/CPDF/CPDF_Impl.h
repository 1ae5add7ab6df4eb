#pragma once
// CPDF_Impl: the abstract page-level back end of a CPDF_Doc. Page creation,
// deletion and moving go to the document's host through it. It is counted
// by the CPDF_Doc handles that hold it; the last one deletes it.

#include <cstdint>

class CPDF_Page;
class GLOB_Impl;
class GRPH_Rect;

class CPDF_Impl {
public:
    CPDF_Impl() = default;
    CPDF_Impl(const CPDF_Impl&) = delete;
    CPDF_Impl& operator=(const CPDF_Impl&) = delete;
    virtual ~CPDF_Impl();

    virtual bool IsSameDoc(const CPDF_Impl& other) const = 0;
    virtual void DeletePages(int32_t first, int32_t last) = 0;
    // Binds to the object-layer back end of the document just created or opened.
    virtual void AttachCosDoc(GLOB_Impl* cosImpl) = 0;
    virtual void MovePage(int32_t pageIndex, int32_t target) = 0;
    virtual CPDF_Page NewPage(uint32_t pageIndex, const GRPH_Rect& mediaBox) = 0;
    // Unbinds before the document is closed.
    virtual void DetachCosDoc(GLOB_Impl* cosImpl) = 0;

    int32_t GetRefCount() const { return m_RefCount; }

private:
    friend class CPDF_Doc;
    int32_t m_RefCount = 0;
};
