#include "CPDF/document/CPDF_PageCopy.h"

#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/document/CPDF_OutlineItem.h"
#include "CPDF/document/CPDF_PageLabels.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"

namespace {

GLOB_ObjectId IdOf(const GLOB_Object& object)
{
    GLOB_ObjectId id;
    object.GetImpl()->GetObjectId(id, object);
    return id;
}

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() && b.IsEmpty();
    return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

bool AlreadyCopied(const std::vector<GLOB_Object>& copied, const GLOB_Object& dict)
{
    for (const GLOB_Object& done : copied)
        if (SameObject(done, dict))
            return true;
    return false;
}

}  // namespace

CPDF_Page CPDF_CopyPageAt(const CPDF_Doc& dest, const CPDF_Page& templatePage, int32_t index)
{
    CPDF_Page page = static_cast<uint32_t>(index) < dest.GetPageCount()
                         ? dest.GetPage(static_cast<uint32_t>(index))
                         : dest.NewPage(static_cast<uint32_t>(index), templatePage.GetMediaBox());
    page.CopyAttributesFrom(templatePage);
    return page;
}

void CPDF_IndexPageObjects(const CPDF_Doc& source, uint32_t start, const GLOB_Object& plates,
                           std::map<GLOB_ObjectId, uint32_t>& map)
{
    const int32_t n = iCPDF_ArrayLength(plates);
    const GLOB_ObjectId startId = IdOf(source.GetPage(start).GetDict());
    int32_t p = 0;
    while (p < n && !(IdOf(plates.GetAt(p)) == startId))
        ++p;
    if (p == n)
        return;
    const uint32_t pageCount = source.GetPageCount();
    auto matches = [&](int32_t j, int64_t page) {
        return page >= 0 && page < pageCount && IdOf(plates.GetAt(j)) == IdOf(source.GetPage(static_cast<uint32_t>(page)).GetDict());
    };
    bool mismatch = false;
    for (int32_t j = p; j < n; ++j) {
        const int64_t page = static_cast<int64_t>(start) + (j - p);
        if (!matches(j, page)) {
            mismatch = true;
            break;
        }
        map[IdOf(plates.GetAt(j))] = static_cast<uint32_t>(page);
    }
    if (!mismatch) {
        for (int32_t j = p - 1; j >= 0; --j) {
            const int64_t page = static_cast<int64_t>(start) - (p - j);
            if (!matches(j, page)) {
                mismatch = true;
                break;
            }
            map[IdOf(plates.GetAt(j))] = static_cast<uint32_t>(page);
        }
    }
    if (mismatch)
        for (uint32_t i = 0; i < pageCount; ++i)
            map.emplace(IdOf(source.GetPage(i).GetDict()), i);
}

void CPDF_CopyPages(const CPDF_Doc& dest, const CPDF_Doc& source, uint32_t first, uint32_t count, int32_t destIndex,
                    int32_t labelFlag, bool separations)
{
    if (dest.GetImpl() == source.GetImpl())
        throw CPDF_Exception(1128025, "Copying pages from a document to itself not supported.", "CPDF_PageCopy",
                             __LINE__);
    std::vector<GLOB_Object> copied;
    CPDF_PageCopyMap pageMap;
    std::vector<uint32_t> labelSources;
    int32_t t = destIndex;
    for (uint32_t i = first; i < first + count; ++i) {
        const CPDF_Page page = source.GetPage(i);
        const GLOB_Object dict = page.GetDict();
        if (AlreadyCopied(copied, dict))
            continue;
        copied.push_back(dict);
        GLOB_Object separation;
        if (!separations || !iCPDF_GetIfKnown(dict, CPDF_PdfKeySeparationInfo, separation)) {
            const CPDF_Page d = CPDF_CopyPageAt(dest, page, t++);
            pageMap[IdOf(dict)] = d.GetDict();
            labelSources.push_back(i);
            continue;
        }
        const GLOB_Object plates = page.GetSeparationInfo().Get(CPDF_PdfKeyPages);
        if (!iCPDF_IsArray(plates))
            continue;
        const int32_t n = iCPDF_ArrayLength(plates);
        const GLOB_Object shared = dest.NewArray(n, true);
        std::map<GLOB_ObjectId, uint32_t> plateIndex;
        CPDF_IndexPageObjects(source, i, plates, plateIndex);
        for (int32_t k = 0; k < n; ++k) {
            const CPDF_Page plate(plates.GetAt(k));
            const CPDF_Page d = CPDF_CopyPageAt(dest, plate, t++);
            const GLOB_ObjectId plateId = IdOf(plate.GetDict());
            pageMap[plateId] = d.GetDict();
            const auto found = plateIndex.find(plateId);
            labelSources.push_back(found == plateIndex.end() ? 0 : found->second);
            iCPDF_ArrayPut(shared, k, d.GetDict());
            copied.push_back(plate.GetDict());
            iCPDF_DictPut(d.GetSeparationInfo(), CPDF_PdfKeyPages, shared);
        }
    }
    CPDF_CopyOutline(dest, source, pageMap);
    if (labelFlag == 1)
        CPDF_CopyPageLabels(dest, source, labelSources, destIndex);
}

void CPDF_Doc::CopyPages(const CPDF_Doc& source, uint32_t first, uint32_t count, int32_t destIndex, int32_t labelFlag,
                         bool separations) const
{
    CPDF_CopyPages(*this, source, first, count, destIndex, labelFlag, separations);
}

CPDF_Page CPDF_Doc::CopyPageAt(const CPDF_Page& templatePage, int32_t index) const
{
    return CPDF_CopyPageAt(*this, templatePage, index);
}

void CPDF_Doc::IndexPageObjects(uint32_t start, const GLOB_Object& plates, std::map<GLOB_ObjectId, uint32_t>& map) const
{
    CPDF_IndexPageObjects(*this, start, plates, map);
}

void CPDF_Doc::CopyOutline(const CPDF_Doc& source, const CPDF_PageCopyMap& map) const
{
    CPDF_CopyOutline(*this, source, map);
}
