#include "CPDF/document/CPDF_Doc.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_Impl.h"
#include "CPDF/document/CPDF_OptContentProperties.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_NodeTrail.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GRPH/GRPH_Rect.h"

namespace {

const char* const kSource = "CPDF_Doc";
constexpr int kTreeError = 1128025;

[[noreturn]] void ThrowTreeError(const GLIB_OStringStream& text, int line)
{
    throw CPDF_Exception(kTreeError, text.str().c_str(), kSource, line);
}

[[noreturn]] void ThrowTreeError(const char* text, int line)
{
    throw CPDF_Exception(kTreeError, text, kSource, line);
}

[[noreturn]] void ThrowWithObject(const char* text, const GLOB_Object& object, int line)
{
    GLIB_OStringStream message;
    message << text;
    object.Print(message);
    ThrowTreeError(message, line);
}

bool IsDict(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeDict;
}

GLOB_Object CopyInto(GLOB_Impl* target, const GLOB_Object& value)
{
    if (value.GetImpl() == target)
        return value;
    GLOB_Object copy;
    target->CopyObject(copy, value, true);
    return copy;
}

}  // namespace

CPDF_Doc::CPDF_Doc(GLOB_Impl* cosImpl, CPDF_Impl* pageImpl) : GLOB_Doc(cosImpl), m_PageImpl(pageImpl)
{
    if (m_PageImpl)
        ++m_PageImpl->m_RefCount;
}

CPDF_Doc::CPDF_Doc(const CPDF_Doc& other) : GLOB_Doc(other), m_PageImpl(other.m_PageImpl)
{
    if (m_PageImpl)
        ++m_PageImpl->m_RefCount;
}

CPDF_Doc& CPDF_Doc::operator=(const CPDF_Doc& other)
{
    GLOB_Doc::operator=(other);
    if (m_PageImpl != other.m_PageImpl) {
        CPDF_Impl* taken = other.m_PageImpl;
        if (taken)
            ++taken->m_RefCount;
        ReleaseImpl();
        m_PageImpl = taken;
    }
    return *this;
}

CPDF_Doc::~CPDF_Doc()
{
    ReleaseImpl();
}

void CPDF_Doc::ReleaseImpl()
{
    CPDF_Impl* impl = m_PageImpl;
    m_PageImpl = nullptr;
    if (impl && --impl->m_RefCount == 0)
        delete impl;
}

bool CPDF_Doc::IsValid() const
{
    return GLOB_Doc::IsValid() && m_PageImpl != nullptr;
}

void CPDF_Doc::OnOpen()
{
    if (m_PageImpl)
        m_PageImpl->AttachCosDoc(GetImpl());
}

void CPDF_Doc::OnClose()
{
    if (m_PageImpl)
        m_PageImpl->DetachCosDoc(GetImpl());
}

bool CPDF_Doc::IsSameDoc(const CPDF_Doc& other) const
{
    return m_PageImpl && other.m_PageImpl && m_PageImpl->IsSameDoc(*other.m_PageImpl);
}

bool CPDF_Doc::Create()
{
    const bool result = GLOB_Doc::Create("%PDF-1.3", 1);
    EnsurePageTree();
    return result;
}

bool CPDF_Doc::CreateForFile(const GFIL_FileSpec& file)
{
    const bool result = GLOB_Doc::CreateForFile(file, "%PDF-1.3", 1);
    EnsurePageTree();
    return result;
}

GLOB_Object CPDF_Doc::EnsurePageTree() const
{
    const GLOB_Object catalog = GetRoot();
    GLOB_Impl* catalogImpl = catalog.GetImpl();
    GLOB_Object pages;
    if (catalogImpl->DictGetIfKnown(catalog, CPDF_PdfKeyPages, pages))
        return pages;

    pages = NewDict(0, true);
    GLOB_Impl* impl = pages.GetImpl();
    GLOB_Object value;
    impl->NewName(value, CPDF_PdfKeyPages, false);
    impl->DictPut(pages, CPDF_PdfKeyType, value);
    impl->NewInteger(value, 0, false);
    impl->DictPut(pages, CPDF_PdfKeyCount, value);
    impl->NewArray(value, 0, false);
    impl->DictPut(pages, CPDF_PdfKeyKids, value);
    const GLOB_Object stored = CopyInto(catalogImpl, pages);
    catalogImpl->DictPut(catalog, CPDF_PdfKeyPages, stored);
    return stored;
}

namespace {

GLOB_Object RequireCatalog(const GLOB_Doc& doc, int line)
{
    GLOB_Object catalog = doc.GetRoot();
    if (!IsDict(catalog))
        ThrowTreeError("Document missing catalog.", line);
    return catalog;
}

}  // namespace

GLOB_Object CPDF_Doc::GetPagesRoot() const
{
    const GLOB_Object catalog = RequireCatalog(*this, __LINE__);
    GLOB_Object pages;
    catalog.GetImpl()->DictGetIfKnown(catalog, CPDF_PdfKeyPages, pages);
    return pages;
}

bool CPDF_Doc::GetCatalogEntry(const std::string& key, GLOB_Object* out) const
{
    const GLOB_Object catalog = RequireCatalog(*this, __LINE__);
    if (out)
        return catalog.GetImpl()->DictGetIfKnown(catalog, key, *out);
    return catalog.GetImpl()->DictKnown(catalog, key);
}

void CPDF_Doc::SetCatalogEntry(const std::string& key, const GLOB_Object& value) const
{
    const GLOB_Object catalog = RequireCatalog(*this, __LINE__);
    catalog.GetImpl()->DictPut(catalog, key, CopyInto(catalog.GetImpl(), value));
}

uint32_t CPDF_Doc::GetPageCount() const
{
    const GLOB_Object catalog = GetRoot();
    if (!IsDict(catalog))
        return 0;
    GLOB_Object pages;
    if (!catalog.GetImpl()->DictGetIfKnown(catalog, CPDF_PdfKeyPages, pages))
        return 0;
    GLOB_Object count;
    if (IsDict(pages))
        pages.GetImpl()->DictGetIfKnown(pages, CPDF_PdfKeyCount, count);
    if (count.GetType() != GLOB_TypeInteger || count.GetImpl()->IntegerValue(count) < 0)
        ThrowWithObject("Document has invalid page count: ", count, __LINE__);
    return static_cast<uint32_t>(count.GetImpl()->IntegerValue(count));
}

CPDF_Page CPDF_Doc::GetPage(uint32_t pageIndex) const
{
    const CPDF_PageTreeLocation location = FindPageInTree(GetPagesRoot(), pageIndex);
    GLOB_Impl* impl = location.m_Parent.GetImpl();
    GLOB_Object kids;
    GLOB_Object page;
    impl->DictGet(kids, location.m_Parent, CPDF_PdfKeyKids);
    impl->ArrayGet(page, kids, static_cast<int32_t>(location.m_Index));
    return CPDF_Page(page);
}

namespace {

// Appends the pages under the node in order, classifying kids as
// FindPageInTree does; false when the node or a kid is not what the search
// expects or a node's count differs from the pages under it.
bool CollectPages(const GLOB_Object& node, iCPDF_NodeTrail& trail, std::vector<GLOB_Object>& pages)
{
    if (!IsDict(node) || !trail.Enter(node))
        return false;
    GLOB_Impl* impl = node.GetImpl();
    GLOB_Object kids;
    impl->DictGetIfKnown(node, CPDF_PdfKeyKids, kids);
    if (kids.GetType() != GLOB_TypeArray)
        return false;
    const int32_t length = impl->ArrayLength(kids);
    for (int32_t i = 0; i < length; ++i) {
        GLOB_Object kid;
        impl->ArrayGet(kid, kids, i);
        if (!IsDict(kid))
            return false;
        if (kid.HasType(CPDF_PdfKeyPage)) {
            pages.push_back(kid);
            continue;
        }
        GLOB_Object count;
        if (!impl->DictGetIfKnown(kid, CPDF_PdfKeyCount, count) || count.GetType() != GLOB_TypeInteger)
            return false;
        const int64_t kidCount = impl->IntegerValue(count);
        const size_t before = pages.size();
        if (kidCount < 0 || !CollectPages(kid, trail, pages) ||
            pages.size() - before != static_cast<uint64_t>(kidCount))
            return false;
    }
    trail.Leave();
    return true;
}

}  // namespace

std::vector<GLOB_Object> CPDF_Doc::GetPageDicts() const
{
    const uint32_t count = GetPageCount();
    // Nothing is reserved by the count, which a damaged file may give as
    // billions: the walk grows the list by the pages it finds.
    std::vector<GLOB_Object> pages;
    if (count == 0)
        return pages;
    iCPDF_NodeTrail trail;
    if (CollectPages(GetPagesRoot(), trail, pages) && pages.size() == count)
        return pages;
    pages.clear();
    for (uint32_t i = 0; i < count; ++i)
        pages.push_back(GetPage(i).GetDict());
    return pages;
}

CPDF_PageTreeLocation CPDF_Doc::FindPageInTree(const GLOB_Object& start, uint32_t pageIndex) const
{
    GLOB_Object node = start;
    int64_t index = pageIndex;
    iCPDF_NodeTrail trail;
    for (;;) {
        if (!IsDict(node))
            ThrowWithObject("Expecting Pages object to be a dictionary, found: ", node, __LINE__);
        if (!trail.Enter(node))
            ThrowWithObject("Page tree loops back to a node it passed through: ", node, __LINE__);
        GLOB_Impl* impl = node.GetImpl();
        GLOB_Object kids;
        impl->DictGetIfKnown(node, CPDF_PdfKeyKids, kids);
        if (kids.GetType() != GLOB_TypeArray)
            ThrowWithObject("Expecting Kids of Pages object to be an array, found: ", kids, __LINE__);

        const int32_t length = impl->ArrayLength(kids);
        int64_t seen = 0;
        bool descended = false;
        for (int32_t i = 0; i < length && !descended; ++i) {
            GLOB_Object kid;
            impl->ArrayGet(kid, kids, i);
            if (!IsDict(kid))
                ThrowWithObject("Expecting Page/Pages to be a dictionary, found: ", kid, __LINE__);
            if (kid.HasType(CPDF_PdfKeyPage)) {
                if (seen == index)
                    return CPDF_PageTreeLocation{node, static_cast<uint32_t>(i)};
                ++seen;
                continue;
            }
            GLOB_Object count;
            if (!impl->DictGetIfKnown(kid, CPDF_PdfKeyCount, count))
                ThrowWithObject("Pages object missing Count ", kid, __LINE__);
            if (count.GetType() != GLOB_TypeInteger)
                ThrowWithObject("Expecting Pages object Count to be an integer, found: ", kid, __LINE__);
            const int64_t kidCount = impl->IntegerValue(count);
            if (kidCount < 0)
                ThrowWithObject("Expecting Pages object Count not to be negative, found: ", kid, __LINE__);
            if (index >= seen + kidCount) {
                seen += kidCount;
                continue;
            }
            index -= seen;
            node = kid;
            descended = true;
        }
        if (!descended)
            ThrowTreeError("Document is missing pages.", __LINE__);
    }
}

void CPDF_Doc::InsertPageTreeKid(const GLOB_Object& parent, const GLOB_Object& kid, uint32_t position,
                                 int32_t pageCount) const
{
    if (!IsDict(parent))
        ThrowWithObject("Expecting Pages object to be a dictionary, found: ", parent, __LINE__);
    GLOB_Impl* impl = parent.GetImpl();
    GLOB_Object kids;
    impl->DictGetIfKnown(parent, CPDF_PdfKeyKids, kids);
    if (kids.GetType() != GLOB_TypeArray)
        ThrowTreeError("Pages object missing Kids array.", __LINE__);

    InsertArrayElement(kids, kid, position);
    // The element as stored: a kid of another back end was copied in.
    GLOB_Object stored;
    impl->ArrayGet(stored, kids, static_cast<int32_t>(position));
    stored.PutCopied(CPDF_PdfKeyParent, parent);

    GLOB_Object node = parent;
    iCPDF_NodeTrail trail;
    for (;;) {
        if (!trail.Enter(node))
            ThrowWithObject("Page tree loops back through Parent to a node it passed through: ", node, __LINE__);
        GLOB_Impl* nodeImpl = node.GetImpl();
        GLOB_Object count;
        nodeImpl->DictGetIfKnown(node, CPDF_PdfKeyCount, count);
        if (count.GetType() != GLOB_TypeInteger)
            ThrowTreeError("Pages object missing Count.", __LINE__);
        const int64_t raised = static_cast<int64_t>(nodeImpl->IntegerValue(count)) + pageCount;
        if (raised < 0 || raised > std::numeric_limits<int32_t>::max())
            ThrowWithObject("Pages object Count out of range after linking a kid: ", node, __LINE__);
        GLOB_Object newCount;
        nodeImpl->NewInteger(newCount, static_cast<int32_t>(raised), false);
        nodeImpl->DictPut(node, CPDF_PdfKeyCount, newCount);

        GLOB_Object next;
        nodeImpl->DictGetIfKnown(node, CPDF_PdfKeyParent, next);
        if (!IsDict(next) || !next.HasType(CPDF_PdfKeyPages))
            return;
        node = next;
    }
}

void CPDF_Doc::InsertArrayElement(const GLOB_Object& array, const GLOB_Object& value, uint32_t position) const
{
    GLOB_Impl* impl = array.GetImpl();
    const int64_t length = impl->ArrayLength(array);
    // Past the end there is nothing to move up, and an index beyond 32 bits
    // would turn negative.
    if (static_cast<int64_t>(position) > length) {
        GLIB_OStringStream message;
        message << "Insert position " << position << " is past the end of an array of length " << length;
        ThrowTreeError(message, __LINE__);
    }
    for (int64_t i = length; i > static_cast<int64_t>(position); --i) {
        GLOB_Object element;
        impl->ArrayGet(element, array, static_cast<int32_t>(i - 1));
        impl->ArrayPut(array, static_cast<int32_t>(i), element);
    }
    impl->ArrayPut(array, static_cast<int32_t>(position), CopyInto(impl, value));
}

CPDF_Impl* CPDF_Doc::RequirePageImpl(const char* operation) const
{
    if (!m_PageImpl) {
        GLIB_OStringStream text;
        text << "CPDF_Doc::" << operation << " needs a page-level back end, which this document does not have";
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), kSource, __LINE__);
    }
    return m_PageImpl;
}

CPDF_Page CPDF_Doc::NewPage(uint32_t pageIndex, const GRPH_Rect& mediaBox) const
{
    return RequirePageImpl("NewPage")->NewPage(pageIndex, mediaBox);
}

void CPDF_Doc::DeletePages(uint32_t first, uint32_t last) const
{
    RequirePageImpl("DeletePages")->DeletePages(static_cast<int32_t>(first), static_cast<int32_t>(last));
}

void CPDF_Doc::MovePage(uint32_t pageIndex, uint32_t target) const
{
    RequirePageImpl("MovePage")->MovePage(static_cast<int32_t>(pageIndex), static_cast<int32_t>(target));
}

namespace {

bool IsKnownAnnotSubtype(const std::string& subtype)
{
    static const std::string* const kKnown[] = {
        &CPDF_PdfKeyText,      &CPDF_PdfKeySquare,    &CPDF_PdfKeyHighlight, &CPDF_PdfKeyPopup,
        &CPDF_PdfKeyLine,      &CPDF_PdfKeyCircle,    &CPDF_PdfKeyMovie,     &CPDF_PdfKeySound,
        &CPDF_PdfKeyFreeText,  &CPDF_PdfKeyStamp,     &CPDF_PdfKeyStrikeOut, &CPDF_PdfKeyUnderline,
        &CPDF_PdfKeyInk,       &CPDF_PdfKeyFileAttachment, &CPDF_PdfKeyTrapNet, &CPDF_PdfKeyPrinterMark};
    for (const std::string* known : kKnown)
        if (*known == subtype)
            return true;
    return false;
}

// The print flag of an annotation's "F" flags.
constexpr int32_t kAnnotFlagPrint = 4;

}  // namespace

void CPDF_Doc::RemoveUnknownAnnotations(uint32_t pageIndex) const
{
    const CPDF_Page page = GetPage(pageIndex);
    GLOB_Object annots;
    if (!page.GetAnnots(&annots))
        return;

    GLOB_Impl* impl = annots.GetImpl();
    std::set<std::string> logged;
    int32_t i = 0;
    while (i < impl->ArrayLength(annots)) {
        GLOB_Object annot;
        impl->ArrayGet(annot, annots, i);
        std::string subtype;
        const bool isDict = IsDict(annot);
        if (isDict) {
            GLOB_Object value;
            if (impl->DictGetIfKnown(annot, CPDF_PdfKeySubtype, value) && value.GetType() == GLOB_TypeName)
                subtype = value.GetNameValue();
        }
        if (IsKnownAnnotSubtype(subtype)) {
            ++i;
            continue;
        }
        if (subtype == CPDF_PdfKeyWidget && (annot.GetInteger(CPDF_PdfKeyF, 0) & kAnnotFlagPrint) != 0) {
            ++i;
            continue;
        }
        impl->ArrayRemove(annots, i);
        if (subtype != CPDF_PdfKeyWidget && subtype != CPDF_PdfKeyLink && logged.insert(subtype).second) {
            GLIB_OStringStream text;
            text << "Annotation(s) with unknown subtype " << subtype << " have been removed from page: " << pageIndex;
            GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kSource, __LINE__);
        }
    }
    if (impl->ArrayLength(annots) == 0) {
        const GLOB_Object dict = GLOB_GetObjectMember0(page);
        dict.GetImpl()->DictRemove(dict, CPDF_PdfKeyAnnots);
    }
}

bool CPDF_Doc::HasOptContentProperties() const { return CPDF_HasOptContentProperties(*this); }

CPDF_OptContentProperties CPDF_Doc::GetOptContentProperties() const { return CPDF_GetOptContentProperties(*this); }

void CPDF_Doc::SetOptContentProperties(const CPDF_OptContentProperties& properties) const
{
    CPDF_SetOptContentProperties(*this, properties);
}

void CPDF_Doc::RemoveOptContentProperties() const { CPDF_RemoveOptContentProperties(*this); }

void CPDF_Doc::CopyOptContentProperties(const CPDF_Doc& other) const { CPDF_CopyOptContentProperties(*this, other); }
