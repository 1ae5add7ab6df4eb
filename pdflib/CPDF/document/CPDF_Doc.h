#pragma once
// CPDF_Doc: a PDF document of the document model. It adds to the object-layer
// document the catalog, the page tree, page access by index, page creation,
// deletion and moving (through a counted page-level back end, CPDF_Impl) and
// the clean-up of unknown annotations.
//
// A value handle: copies share both back ends.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>
#include <string>

#include "CPDF/document/CPDF_PageCopyMap.h"
#include "CPDF/document/CPDF_PageTreeLocation.h"
#include "GLOB/GLOB_Doc.h"

class CPDF_Impl;
class CPDF_OptContentProperties;
class CPDF_Page;
class GRPH_Rect;

class CPDF_Doc : public GLOB_Doc {
public:
    CPDF_Doc() = default;
    // Counts both back ends; the page-level one may be null.
    CPDF_Doc(GLOB_Impl* cosImpl, CPDF_Impl* pageImpl);
    CPDF_Doc(const CPDF_Doc& other);
    CPDF_Doc& operator=(const CPDF_Doc& other);
    ~CPDF_Doc() override;

    bool IsValid() const override;
    void OnOpen() override;
    void OnClose() override;

    // Drops this handle's count on the page-level back end.
    void ReleaseImpl();
    bool IsSameDoc(const CPDF_Doc& other) const;
    CPDF_Impl* GetPageImpl() const { return m_PageImpl; }

    // A new document with header "%PDF-1.3" and an empty page tree.
    bool Create();
    bool CreateForFile(const GFIL_FileSpec& file);
    // The catalog's "Pages", made when missing.
    GLOB_Object EnsurePageTree() const;

    // Catalog access; each throws 1128025 when the catalog is not a dictionary.
    GLOB_Object GetPagesRoot() const;
    bool GetCatalogEntry(const std::string& key, GLOB_Object* out = nullptr) const;
    void SetCatalogEntry(const std::string& key, const GLOB_Object& value) const;

    uint32_t GetPageCount() const;
    CPDF_Page GetPage(uint32_t pageIndex) const;
    // Every page's dictionary in page order, the pages GetPage gives for 0 to
    // GetPageCount() - 1, from one walk of the tree: a pass over all pages
    // costs the tree's size, not its size times the search. A tree whose
    // counts do not match its pages is searched page by page instead, with
    // GetPage's errors.
    std::vector<GLOB_Object> GetPageDicts() const;
    // The parent node and position of the page with the index relative to the
    // node. Only the path to the page is walked; subtrees are skipped by "Count".
    CPDF_PageTreeLocation FindPageInTree(const GLOB_Object& node, uint32_t pageIndex) const;
    // Links a page or node into "Kids" of the parent at the position and raises
    // the counts of the parent and its ancestors by the page count.
    void InsertPageTreeKid(const GLOB_Object& parent, const GLOB_Object& kid, uint32_t position,
                           int32_t pageCount) const;
    void InsertArrayElement(const GLOB_Object& array, const GLOB_Object& value, uint32_t position) const;

    // Through the page-level back end.
    CPDF_Page NewPage(uint32_t pageIndex, const GRPH_Rect& mediaBox) const;
    void DeletePages(uint32_t first, uint32_t last) const;
    void MovePage(uint32_t pageIndex, uint32_t target) const;

    // Removes the page's annotations of kinds this system does not handle.
    void RemoveUnknownAnnotations(uint32_t pageIndex) const;

    // Page copies, named destinations and page labels (defined with
    // CPDF_PageCopy, CPDF_OutlineItem, CPDF_Destinations and CPDF_PageLabels).
    void CopyPages(const CPDF_Doc& source, uint32_t first, uint32_t count, int32_t destIndex, int32_t labelFlag,
                   bool separations) const;
    CPDF_Page CopyPageAt(const CPDF_Page& templatePage, int32_t index) const;
    void IndexPageObjects(uint32_t start, const GLOB_Object& plates, std::map<GLOB_ObjectId, uint32_t>& map) const;
    void CopyOutline(const CPDF_Doc& source, const CPDF_PageCopyMap& map) const;
    bool LookupDest(const std::string& name, GLOB_Object& out) const;
    bool LookupNamedDest(const std::string& name, int32_t treeType, GLOB_Object& out) const;
    bool LookupNameTree(const GLOB_Object& node, const std::string& name, GLOB_Object& out) const;
    void GetPageLabel(uint32_t pageIndex, char* buffer, size_t size) const;
    void CopyPageLabels(const CPDF_Doc& source, const std::vector<uint32_t>& sourcePages, int32_t destStart) const;
    void RemovePageLabels() const;

    // The catalog's optional-content properties ("OCProperties").
    bool HasOptContentProperties() const;
    // The stored properties, or unstored defaults when there are none.
    CPDF_OptContentProperties GetOptContentProperties() const;
    void SetOptContentProperties(const CPDF_OptContentProperties& properties) const;
    void RemoveOptContentProperties() const;
    // Takes the other document's properties, or drops its own when the other has none.
    void CopyOptContentProperties(const CPDF_Doc& other) const;

private:
    CPDF_Impl* RequirePageImpl(const char* operation) const;

    CPDF_Impl* m_PageImpl = nullptr;
};
