#include "CPDF/document/CPDF_PageLabels.h"

#include <string>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_NumberTree.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLIB/GLIB_StringUtils.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

// Size of the label text that the page-label copy reads.
constexpr size_t kLabelBufferSize = 256;

bool GetLabels(const GLOB_Doc& doc, GLOB_Object& labels)
{
    return iCPDF_GetIfKnown(doc.GetRoot(), CPDF_PdfKeyPageLabels, labels);
}

// The label range of page index: its first page and its dictionary.
bool FindRange(const GLOB_Doc& doc, uint32_t index, int32_t& first, GLOB_Object& range)
{
    GLOB_Object labels;
    return GetLabels(doc, labels) &&
           CPDF_NumberTree(labels).Find(static_cast<int32_t>(index), &first, &range, CPDF_NTM_Floor) &&
           iCPDF_IsDict(range);
}

void FormatNumber(const std::string& style, int number, char* buffer, size_t size)
{
    if (style == CPDF_PdfKeyR || style == CPDF_PdfKeyr) {
        GLIB_FormatRoman(number, buffer, size);
        if (style == CPDF_PdfKeyr)
            GLIB_ToLowerInPlace(buffer);
    } else if (style == CPDF_PdfKeyA || style == CPDF_PdfKeya) {
        GLIB_LetterLabel(number, buffer, size);
        if (style == CPDF_PdfKeya)
            GLIB_ToLowerInPlace(buffer);
    } else {
        GLIB_Snprintf(buffer, size, "%d", number);
    }
}

}  // namespace

uint32_t CPDF_GetDocPageCount(const GLOB_Doc& doc)
{
    GLOB_Object pages;
    GLOB_Object count;
    if (!iCPDF_GetIfKnown(doc.GetRoot(), CPDF_PdfKeyPages, pages) ||
        !iCPDF_GetIfKnown(pages, CPDF_PdfKeyCount, count) || count.GetType() != GLOB_TypeInteger)
        return 0;
    const int32_t n = count.GetImpl()->IntegerValue(count);
    return n > 0 ? static_cast<uint32_t>(n) : 0;
}

void CPDF_GetPageLabel(const GLOB_Doc& doc, uint32_t index, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    buffer[0] = '\0';
    if (index >= CPDF_GetDocPageCount(doc))
        return;
    int32_t first = 0;
    GLOB_Object range;
    if (!FindRange(doc, index, first, range)) {
        GLIB_Snprintf(buffer, size, "%u", index + 1);
        return;
    }
    GLOB_Object style;
    const bool hasStyle = iCPDF_GetIfKnown(range, CPDF_PdfKeyS, style) && style.GetType() == GLOB_TypeName;
    std::string prefix;
    GLOB_Object p;
    if (iCPDF_GetIfKnown(range, CPDF_PdfKeyP, p)) {
        if (p.GetType() == GLOB_TypeString)
            prefix = p.GetText();
        else if (p.GetType() == GLOB_TypeName)
            prefix = p.GetNameValue();
    }
    size_t used = 0;
    if (!prefix.empty()) {
        const int written = GLIB_Snprintf(buffer, size, "%s", prefix.c_str());
        // A cut prefix fills the buffer: the label ends there.
        if (written < 0)
            return;
        used = static_cast<size_t>(written);
    }
    if (!hasStyle)
        return;
    GLOB_Object st;
    int32_t start = 1;
    if (iCPDF_GetIfKnown(range, CPDF_PdfKeySt, st) && st.GetType() == GLOB_TypeInteger)
        start = st.GetImpl()->IntegerValue(st);
    const int64_t number = static_cast<int64_t>(start) + (static_cast<int64_t>(index) - first);
    FormatNumber(style.GetNameValue(), static_cast<int>(number), buffer + used, size - used);
}

void CPDF_CopyPageLabels(const GLOB_Doc& dest, const GLOB_Doc& source, const std::vector<uint32_t>& sourcePages,
                         int32_t destStart)
{
    const CPDF_NumberTree tree(dest.NewDict(1, false));
    const uint32_t pageCount = CPDF_GetDocPageCount(dest);
    const int64_t copyEnd = static_cast<int64_t>(destStart) + static_cast<int64_t>(sourcePages.size());

    // The destination's own pages keep their labels: a range restarts after
    // the copied block, and every range of its own that starts elsewhere stays.
    GLOB_Object oldLabels;
    const bool hadLabels = GetLabels(dest, oldLabels);
    bool restart = true;
    for (uint32_t page = 0; page < pageCount; ++page) {
        const bool copied = page >= static_cast<uint32_t>(destStart < 0 ? 0 : destStart) && page < copyEnd;
        if (copied) {
            restart = true;
            continue;
        }
        int32_t first = 0;
        GLOB_Object range;
        const bool inRange = hadLabels && FindRange(dest, page, first, range);
        if (!restart && !(inRange && static_cast<uint32_t>(first) == page))
            continue;
        restart = false;
        GLOB_Object entry = GLOB_MakeDict(3, false);
        if (inRange) {
            GLOB_Object value;
            if (iCPDF_GetIfKnown(range, CPDF_PdfKeyS, value))
                iCPDF_DictPut(entry, CPDF_PdfKeyS, value);
            if (iCPDF_GetIfKnown(range, CPDF_PdfKeyP, value))
                iCPDF_DictPut(entry, CPDF_PdfKeyP, value);
            GLOB_Object st;
            int32_t start = 1;
            if (iCPDF_GetIfKnown(range, CPDF_PdfKeySt, st) && st.GetType() == GLOB_TypeInteger)
                start = st.GetImpl()->IntegerValue(st);
            entry.PutInteger(CPDF_PdfKeySt, start + static_cast<int32_t>(page) - first);
        } else {
            entry.PutCopied(CPDF_PdfKeyS, GLOB_NewDefaultDocName(CPDF_PdfKeyD));
            entry.PutInteger(CPDF_PdfKeySt, static_cast<int32_t>(page) + 1);
        }
        tree.Insert(static_cast<int32_t>(page), entry);
    }

    char text[kLabelBufferSize];
    for (size_t k = 0; k < sourcePages.size(); ++k) {
        CPDF_GetPageLabel(source, sourcePages[k], text, sizeof text);
        GLOB_Object entry = GLOB_MakeDict(1, false);
        entry.PutText(CPDF_PdfKeyP, text);
        tree.Insert(destStart + static_cast<int32_t>(k), entry);
    }
    iCPDF_DictPut(dest.GetRoot(), CPDF_PdfKeyPageLabels, tree.GetRoot());
}

void CPDF_RemovePageLabels(const GLOB_Doc& doc)
{
    const GLOB_Object catalog = doc.GetRoot();
    catalog.GetImpl()->DictRemove(catalog, CPDF_PdfKeyPageLabels);
}

void CPDF_Doc::GetPageLabel(uint32_t pageIndex, char* buffer, size_t size) const
{
    CPDF_GetPageLabel(*this, pageIndex, buffer, size);
}

void CPDF_Doc::CopyPageLabels(const CPDF_Doc& source, const std::vector<uint32_t>& sourcePages, int32_t destStart) const
{
    CPDF_CopyPageLabels(*this, source, sourcePages, destStart);
}

void CPDF_Doc::RemovePageLabels() const { CPDF_RemovePageLabels(*this); }
