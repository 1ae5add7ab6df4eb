#include "CPDF/document/CPDF_OutlineItem.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"

CPDF_OutlineItem::CPDF_OutlineItem(const CPDF_PageCopyMap* map) : m_Body(std::make_shared<iCPDF_OutlineItem>())
{
    m_Body->dest = CPDF_OutlineDest(map);
}

namespace {

// Reads one item (not its siblings) into node: children first, then the item.
void ReadOne(const GLOB_Doc& source, const GLOB_Object& item, CPDF_OutlineItem* parent, CPDF_OutlineItem& node,
             std::set<GLOB_ObjectId>& seen, const CPDF_PageCopyMap* map)
{
    iCPDF_OutlineItem& body = node.Body();
    if (!parent)
        body.top = true;
    GLOB_Object first;
    if (iCPDF_GetIfKnown(item, CPDF_PdfKeyFirst, first)) {
        CPDF_OutlineItem child(map);
        CPDF_OutlineItem::Read(source, first, &node, child, seen);
    }
    if (body.dest.Resolve(source, item))
        body.keep = true;
    if (!body.keep)
        return;
    body.source = item;
    if (parent) {
        parent->Body().keep = true;
        parent->Body().children.push_back(node);
    }
}

}  // namespace

void CPDF_OutlineItem::Read(const GLOB_Doc& source, const GLOB_Object& item, CPDF_OutlineItem* parent,
                            CPDF_OutlineItem& node, std::set<GLOB_ObjectId>& seen)
{
    // The sibling chain, walked iteratively; the last sibling is handled first
    // so that the parent's children end in reverse source order.
    std::vector<GLOB_Object> chain;
    GLOB_Object current = item;
    while (iCPDF_IsDict(current)) {
        GLOB_ObjectId id;
        current.GetImpl()->GetObjectId(id, current);
        if (!id.IsDirect() && !seen.insert(id).second) {
            GLIB_LogMessage(3, "Outline item met twice; the cycle is not followed.", __FILE__, __LINE__);
            break;
        }
        chain.push_back(current);
        GLOB_Object next;
        if (!iCPDF_GetIfKnown(current, CPDF_PdfKeyNext, next))
            break;
        current = next;
    }
    const CPDF_PageCopyMap* map = node.Body().dest.Map();
    for (size_t i = chain.size(); i-- > 0;) {
        CPDF_OutlineItem sibling = i == 0 ? node : CPDF_OutlineItem(map);
        ReadOne(source, chain[i], parent, sibling, seen, map);
    }
}

void CPDF_OutlineItem::RetargetTree(const GLOB_Doc& dest)
{
    m_Body->dest.Retarget(dest);
    for (size_t i = m_Body->children.size(); i-- > 0;)
        m_Body->children[i].RetargetTree(dest);
}

void CPDF_OutlineItem::MakeDicts(const GLOB_Doc& dest)
{
    m_Body->item = m_Body->dest.MakeItemDict(dest, m_Body->source);
    for (size_t i = m_Body->children.size(); i-- > 0;)
        m_Body->children[i].MakeDicts(dest);
}

void CPDF_OutlineItem::Link(const GLOB_Doc& dest, CPDF_OutlineItem* parent, CPDF_OutlineItem& node)
{
    iCPDF_OutlineItem& body = node.Body();
    const GLOB_Object item = body.item;
    if (!parent) {
        const GLOB_Object catalog = dest.GetRoot();
        if (!iCPDF_IsDict(catalog))
            throw CPDF_Exception(1128025, "Document missing catalog.", "CPDF_OutlineItem", __LINE__);
        GLOB_Object outlines;
        if (!iCPDF_GetIfKnown(catalog, CPDF_PdfKeyOutlines, outlines)) {
            outlines = dest.NewDict(0, true);
            iCPDF_DictPut(outlines, CPDF_PdfKeyType, dest.NewName(CPDF_PdfKeyOutlines));
            iCPDF_DictPut(catalog, CPDF_PdfKeyOutlines, outlines);
        }
        GLOB_Object last;
        const bool hasLast = iCPDF_GetIfKnown(outlines, CPDF_PdfKeyLast, last);
        iCPDF_DictPut(item, CPDF_PdfKeyParent, outlines);
        if (hasLast) {
            iCPDF_DictPut(item, CPDF_PdfKeyPrev, last);
            iCPDF_DictPut(last, CPDF_PdfKeyNext, item);
        }
        iCPDF_DictPut(outlines, CPDF_PdfKeyLast, item);
        if (!outlines.GetImpl()->DictKnown(outlines, CPDF_PdfKeyFirst))
            iCPDF_DictPut(outlines, CPDF_PdfKeyFirst, item);
        GLOB_Object count;
        int32_t c = -1;
        if (iCPDF_GetIfKnown(outlines, CPDF_PdfKeyCount, count) && count.GetType() == GLOB_TypeInteger) {
            c = count.GetImpl()->IntegerValue(count);
            if (c < 0)
                --c;
        }
        outlines.PutInteger(CPDF_PdfKeyCount, c);
        item.PutText(CPDF_PdfKeyTitle, "Bookmarks");
    }
    const std::vector<CPDF_OutlineItem>& kids = body.children;
    const int32_t c = static_cast<int32_t>(kids.size());
    // Source order is the reverse of the vector.
    for (int32_t i = c - 1; i > 0; --i) {
        const GLOB_Object earlier = kids[i].Body().item;
        const GLOB_Object later = kids[i - 1].Body().item;
        iCPDF_DictPut(later, CPDF_PdfKeyPrev, earlier);
        iCPDF_DictPut(earlier, CPDF_PdfKeyNext, later);
    }
    item.PutInteger(CPDF_PdfKeyCount, -c);
    if (c > 0) {
        iCPDF_DictPut(item, CPDF_PdfKeyFirst, kids[c - 1].Body().item);
        iCPDF_DictPut(item, CPDF_PdfKeyLast, kids[0].Body().item);
    }
    if (parent)
        iCPDF_DictPut(item, CPDF_PdfKeyParent, parent->Body().item);
    for (int32_t i = c - 1; i >= 0; --i) {
        CPDF_OutlineItem child = kids[i];
        Link(dest, &node, child);
    }
}

void CPDF_CopyOutline(const GLOB_Doc& dest, const GLOB_Doc& source, const CPDF_PageCopyMap& map)
{
    GLOB_Object outlines;
    if (!iCPDF_GetIfKnown(source.GetRoot(), CPDF_PdfKeyOutlines, outlines) || map.empty())
        return;
    CPDF_OutlineItem top(&map);
    top.Body().top = true;
    if (!iCPDF_IsDict(outlines))
        return;
    GLOB_Object first;
    std::set<GLOB_ObjectId> seen;
    if (iCPDF_GetIfKnown(outlines, CPDF_PdfKeyFirst, first)) {
        CPDF_OutlineItem child(&map);
        CPDF_OutlineItem::Read(source, first, &top, child, seen);
    }
    if (!top.Body().keep)
        return;
    top.Body().source = outlines;
    for (size_t i = top.Body().children.size(); i-- > 0;)
        top.Body().children[i].RetargetTree(dest);
    top.MakeDicts(dest);
    CPDF_OutlineItem::Link(dest, nullptr, top);
}
