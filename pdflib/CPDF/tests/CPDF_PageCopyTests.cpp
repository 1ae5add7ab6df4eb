// Copying pages between in-memory documents: page order, plate sets, the
// outline items under "Bookmarks" and the copied labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_Impl.h"
#include "CPDF/document/CPDF_PageCopy.h"
#include "CPDF/annot/CPDF_NoteStamp.h"
#include "CPDF/document/CPDF_PageLabels.h"
#include "CPDF_TestPdfWriter.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

namespace {

// Page-level back end over a flat page tree: a new page goes into "Kids".
class FlatPageImpl : public CPDF_Impl {
public:
    explicit FlatPageImpl(GLOB_Doc* doc) : m_Doc(doc) {}
    bool IsSameDoc(const CPDF_Impl& other) const override { return &other == this; }
    void DeletePages(int32_t, int32_t) override {}
    void AttachCosDoc(GLOB_Impl*) override {}
    void MovePage(int32_t, int32_t) override {}
    void DetachCosDoc(GLOB_Impl*) override {}
    CPDF_Page NewPage(uint32_t index, const GRPH_Rect& box) override
    {
        const GLOB_Object tree = m_Doc->GetRoot().Get("Pages");
        const GLOB_Object kids = tree.Get("Kids");
        const GLOB_Object page = AddPage(*m_Doc, tree, index);
        const GLOB_Object mediaBox = m_Doc->NewArray();
        const double v[4] = {box.x0, box.y0, box.x1, box.y1};
        for (int i = 0; i < 4; ++i)
            mediaBox.GetImpl()->ArrayPut(mediaBox, i, m_Doc->NewReal(v[i]));
        page.PutCopied("MediaBox", mediaBox);
        return CPDF_Page(page);
    }
    static GLOB_Object AddPage(const GLOB_Doc& doc, const GLOB_Object& tree, uint32_t index)
    {
        const GLOB_Object kids = tree.Get("Kids");
        const GLOB_Object page = doc.NewDict(0, true);
        page.PutCopied("Type", doc.NewName("Page"));
        page.PutCopied("Parent", tree);
        page.PutCopied("Resources", doc.NewDict());
        kids.GetImpl()->ArrayInsert(kids, static_cast<int32_t>(index), page);
        tree.PutInteger("Count", kids.GetImpl()->ArrayLength(kids));
        return page;
    }
    GLOB_Doc* m_Doc;
};

struct TestDoc {
    CPDF_Doc doc;
    FlatPageImpl* pageImpl;
    explicit TestDoc(int pages)
    {
        auto* impl = new GLOB_Memory_Impl();
        pageImpl = new FlatPageImpl(nullptr);
        doc = CPDF_Doc(impl, pageImpl);
        doc.Create();
        pageImpl->m_Doc = &doc;
        const GLOB_Object tree = doc.GetRoot().Get("Pages");
        for (int i = 0; i < pages; ++i) {
            const GLOB_Object page = FlatPageImpl::AddPage(doc, tree, static_cast<uint32_t>(i));
            page.PutInteger("Id", i);
            CPDF_Page(page).SetBox("MediaBox", GRPH_Rect(0, 0, 612, 792));
        }
    }
    GLOB_Object Page(uint32_t i) const { return doc.GetPage(i).GetDict(); }
    int32_t Id(uint32_t i) const { return Page(i).GetInteger("Id", -1); }
    GLOB_Object Array(const std::vector<GLOB_Object>& items) const
    {
        const GLOB_Object array = doc.NewArray();
        for (size_t i = 0; i < items.size(); ++i)
            array.GetImpl()->ArrayPut(array, static_cast<int32_t>(i), items[i]);
        return array;
    }
    GLOB_Object Dest(uint32_t page) const
    {
        return Array({Page(page), doc.NewName("XYZ"), doc.NewInteger(0), doc.NewInteger(792), doc.NewInteger(0)});
    }
    // An outline item with a title and, when page >= 0, a "Dest" to it.
    GLOB_Object Item(const std::string& title, int page) const
    {
        const GLOB_Object item = doc.NewDict(0, true);
        item.PutText("Title", title);
        if (page >= 0)
            item.PutCopied("Dest", Dest(static_cast<uint32_t>(page)));
        return item;
    }
};

// Links items as children of parent, in order.
void Children(const GLOB_Object& parent, const std::vector<GLOB_Object>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].PutCopied("Parent", parent);
        if (i > 0)
            items[i].PutCopied("Prev", items[i - 1]);
        if (i + 1 < items.size())
            items[i].PutCopied("Next", items[i + 1]);
    }
    parent.PutCopied("First", items.front());
    parent.PutCopied("Last", items.back());
}

std::string Title(const GLOB_Object& item) { return item.GetString("Title", "?"); }

// The pages' rotations in order: a copy carries the rotation, so the tests
// tell pages apart by it.
std::vector<int32_t> Rotations(const TestDoc& t)
{
    std::vector<int32_t> out;
    for (uint32_t i = 0; i < t.doc.GetPageCount(); ++i)
        out.push_back(t.doc.GetPage(i).GetRotate());
    return out;
}

void MarkByRotation(const TestDoc& t)
{
    for (uint32_t i = 0; i < t.doc.GetPageCount(); ++i)
        t.doc.GetPage(i).SetRotate(static_cast<int32_t>(i % 4) * 90);
}

TEST(CPDF_PageCopy, RangeOrderReplacementAndAppend)
{
    TestDoc source(4);
    MarkByRotation(source);  // 0 90 180 270
    TestDoc dest(0);
    CPDF_CopyPages(dest.doc, source.doc, 1, 3, 0, 0, false);
    EXPECT_EQ(Rotations(dest), (std::vector<int32_t>{90, 180, 270}));

    TestDoc five(5);
    CPDF_CopyPages(five.doc, source.doc, 2, 2, 2, 0, false);
    EXPECT_EQ(Rotations(five), (std::vector<int32_t>{0, 0, 180, 270, 0}));
    five.doc.CopyPages(source.doc, 1, 1, 5, 0, false);
    EXPECT_EQ(five.doc.GetPageCount(), 6u);

    try {
        CPDF_CopyPages(dest.doc, dest.doc, 0, 1, 0, 0, false);
        FAIL();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128025);
        EXPECT_STREQ(e.GetNarrowMessage().c_str(), "Copying pages from a document to itself not supported.");
    }
}

TEST(CPDF_PageCopy, PlateSetSharesOneArrayAndLabelsFollow)
{
    TestDoc source(8);
    MarkByRotation(source);
    std::vector<GLOB_Object> plates;
    for (uint32_t i = 4; i < 8; ++i)
        plates.push_back(source.Page(i));
    const GLOB_Object set = source.Array(plates);
    for (const GLOB_Object& plate : plates) {
        const GLOB_Object info = source.doc.NewDict();
        info.PutCopied("Pages", set);
        info.PutCopied("DeviceColorant", source.doc.NewName("Cyan"));
        plate.PutCopied("SeparationInfo", info);
    }
    const GLOB_Object labels = source.doc.NewDict();
    const GLOB_Object range = source.doc.NewDict();
    range.PutCopied("S", source.doc.NewName("D"));
    range.PutText("P", "plate-");
    labels.PutCopied("Nums", source.Array({source.doc.NewInteger(4), range}));
    source.doc.GetRoot().PutCopied("PageLabels", labels);

    TestDoc dest(0);
    CPDF_CopyPages(dest.doc, source.doc, 5, 3, 0, 1, true);  // starts inside the set
    ASSERT_EQ(dest.doc.GetPageCount(), 4u);
    EXPECT_EQ(Rotations(dest), (std::vector<int32_t>{0, 90, 180, 270}));
    const GLOB_Object shared = dest.Page(0).Get("SeparationInfo").Get("Pages");
    EXPECT_TRUE(dest.doc.GetImpl()->IsIndirect(shared));
    ASSERT_EQ(shared.GetImpl()->ArrayLength(shared), 4);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(dest.Page(i).Get("SeparationInfo").Get("Pages") == shared);
        EXPECT_TRUE(shared.GetAt(static_cast<int32_t>(i)) == dest.Page(i));
        char label[32];
        CPDF_GetPageLabel(dest.doc, i, label, sizeof label);
        EXPECT_EQ(std::string(label), "plate-" + std::to_string(i + 1));
    }

    // With the flag cleared the plates come as plain pages without "Pages".
    TestDoc plain(0);
    CPDF_CopyPages(plain.doc, source.doc, 4, 4, 0, 2, false);
    ASSERT_EQ(plain.doc.GetPageCount(), 4u);
    EXPECT_FALSE(plain.Page(0).Get("SeparationInfo").GetImpl()->DictKnown(plain.Page(0).Get("SeparationInfo"), "Pages"));
    EXPECT_FALSE(plain.doc.GetCatalogEntry("PageLabels"));
}

TEST(CPDF_PageCopy, OutlineKeepsItemsOfCopiedPagesAndTheirAncestors)
{
    TestDoc source(4);
    const GLOB_Object outlines = source.doc.NewDict(0, true);
    const GLOB_Object ch1 = source.Item("Chapter 1", 1), ch2 = source.Item("Chapter 2", 3);
    const GLOB_Object s11 = source.Item("1.1", 1), s12 = source.Item("1.2", 2), s13 = source.Item("1.3", 2);
    Children(outlines, {ch1, ch2});
    Children(ch1, {s11, s12, s13});
    // 1.3 reaches page 2 through a URI action followed by a GoTo action.
    s13.GetImpl()->DictRemove(s13, "Dest");
    const GLOB_Object uri = source.doc.NewDict(), go = source.doc.NewDict();
    uri.PutCopied("S", source.doc.NewName("URI"));
    go.PutCopied("S", source.doc.NewName("GoTo"));
    go.PutCopied("D", source.Dest(2));
    uri.PutCopied("Next", go);
    s13.PutCopied("A", uri);
    source.doc.GetRoot().PutCopied("Outlines", outlines);

    TestDoc dest(1);
    const GLOB_Object existing = dest.doc.NewDict(0, true);
    existing.PutInteger("Count", -2);
    dest.doc.GetRoot().PutCopied("Outlines", existing);
    CPDF_CopyPages(dest.doc, source.doc, 2, 1, 1, 0, false);

    const GLOB_Object out = dest.doc.GetRoot().Get("Outlines");
    EXPECT_EQ(out.GetInteger("Count", 0), -3);
    const GLOB_Object bookmarks = out.Get("First");
    EXPECT_TRUE(out.Get("Last") == bookmarks);
    EXPECT_EQ(Title(bookmarks), "Bookmarks");
    EXPECT_EQ(bookmarks.GetInteger("Count", 0), -1);
    const GLOB_Object chapter = bookmarks.Get("First");
    EXPECT_EQ(Title(chapter), "Chapter 1");
    EXPECT_FALSE(chapter.GetImpl()->DictKnown(chapter, "A"));
    EXPECT_TRUE(chapter.Get("Parent") == bookmarks);
    EXPECT_EQ(chapter.GetInteger("Count", 0), -2);
    const GLOB_Object first = chapter.Get("First"), last = chapter.Get("Last");
    EXPECT_EQ(Title(first), "1.2");
    EXPECT_EQ(Title(last), "1.3");
    EXPECT_TRUE(first.Get("Next") == last);
    EXPECT_TRUE(last.Get("Prev") == first);
    for (const GLOB_Object& item : {first, last}) {
        const GLOB_Object action = item.Get("A");
        EXPECT_EQ(action.GetName("S", ""), "GoTo");
        const GLOB_Object d = action.Get("D");
        EXPECT_TRUE(d.GetAt(0) == dest.Page(1));
        EXPECT_EQ(d.GetImpl()->ArrayLength(d), 5);
        EXPECT_EQ(d.GetAt(3).GetImpl()->IntegerValue(d.GetAt(3)), 792);
    }

    // Items that all point to other pages add nothing.
    TestDoc none(0);
    CPDF_CopyPages(none.doc, source.doc, 0, 1, 0, 0, false);
    EXPECT_FALSE(none.doc.GetCatalogEntry("Outlines"));
}

TEST(CPDF_PageCopy, BadDestinationsAndCyclesOnlyWarn)
{
    TestDoc source(2);
    const GLOB_Object outlines = source.doc.NewDict(0, true);
    const GLOB_Object shortDest = source.Item("short", -1);
    shortDest.PutCopied("Dest", source.Array({source.Page(0), source.doc.NewName("XYZ"), source.doc.NewInteger(0),
                                              source.doc.NewInteger(0)}));
    const GLOB_Object good = source.Item("good", 0);
    Children(outlines, {shortDest, good});
    good.PutCopied("Next", shortDest);  // a cyclic sibling chain
    // A GoTo action chain that returns to itself.
    const GLOB_Object loop = source.doc.NewDict(0, true);
    loop.PutCopied("S", source.doc.NewName("URI"));
    loop.PutCopied("Next", loop);
    shortDest.PutCopied("A", loop);
    source.doc.GetRoot().PutCopied("Outlines", outlines);

    TestDoc dest(0);
    VX_LogCapture log;
    CPDF_CopyPages(dest.doc, source.doc, 0, 1, 0, 0, false);
    const auto texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Invalid GoTo action."), texts.end());
    const GLOB_Object bookmarks = dest.doc.GetRoot().Get("Outlines").Get("First");
    EXPECT_EQ(Title(bookmarks.Get("First")), "good");
    EXPECT_EQ(bookmarks.GetInteger("Count", 0), -1);
}

}  // namespace

// The whole copy, saved and read back by qpdf: page order, one shared plate
// array, the "Bookmarks" item, the labels, and a note stamp's appearance.
namespace {

TEST(CPDF_PageCopy, SavedCopyReadsBackWithQpdf)
{
    if (std::system("qpdf --version > /dev/null 2>&1") != 0 || std::system("python3 --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "qpdf or python3 not available";
    TestDoc source(8);
    MarkByRotation(source);
    std::vector<GLOB_Object> plates;
    for (uint32_t i = 4; i < 8; ++i)
        plates.push_back(source.Page(i));
    const GLOB_Object set = source.Array(plates);
    for (const GLOB_Object& plate : plates) {
        const GLOB_Object info = source.doc.NewDict();
        info.PutCopied("Pages", set);
        plate.PutCopied("SeparationInfo", info);
    }
    const GLOB_Object range = source.doc.NewDict();
    range.PutCopied("S", source.doc.NewName("r"));
    const GLOB_Object labels = source.doc.NewDict();
    labels.PutCopied("Nums", source.Array({source.doc.NewInteger(0), range}));
    source.doc.GetRoot().PutCopied("PageLabels", labels);
    const GLOB_Object outlines = source.doc.NewDict(0, true);
    Children(outlines, {source.Item("Cyan plate", 4), source.Item("Elsewhere", 1)});
    source.doc.GetRoot().PutCopied("Outlines", outlines);

    TestDoc dest(0);
    CPDF_CopyPages(dest.doc, source.doc, 4, 4, 0, 1, true);
    const double rgb[3] = {0, 1, 1};
    CPDF_AddNoteStamp(dest.doc.GetPage(0), "Trapped", false, "trap", "Trapping", CPDF_NoteIconWarning, 4, rgb,
                      GRPH_Rect(0, 0, 20.5, 20), CPDF_NoteIconBox, 0.3);

    const std::string dir = ::testing::TempDir();
    const std::string pdf = dir + "cpdf_page_copy.pdf";
    CPDF_TestPdfWriter(dest.doc).Write(pdf);
    const std::string script = dir + "cpdf_page_copy_check.py";
    std::ofstream(script) << R"PY(
import json, subprocess, sys
j = json.loads(subprocess.run(["qpdf", "--json", sys.argv[1]], capture_output=True, text=True).stdout)
objs = j["qpdf"][1]
def val(ref): return objs["obj:" + ref].get("value") or objs["obj:" + ref]["stream"]["dict"]
pages = [val(p["object"]) for p in j["pages"]]
print("pages", [p.get("/Rotate", 0) for p in pages])
print("shared", len({p["/SeparationInfo"]["/Pages"] for p in pages}), len(val(pages[0]["/SeparationInfo"]["/Pages"])))
print("labels", [p.get("label", {}).get("/P") for p in j["pages"]])
print("outline", [(o["title"], [k["title"] for k in o["kids"]]) for o in j["outlines"]])
annots = pages[0]["/Annots"]
annots = val(annots) if isinstance(annots, str) else annots
stamp = val(annots[0])
print("stamp", stamp["/Subtype"], "stream" in objs["obj:" + stamp["/AP"]["/N"]], val(annots[1])["/Subtype"])
)PY";
    std::string report;
    EXPECT_EQ(VX_RunTool("python3 " + script + " " + pdf, &report), 0) << report;
    EXPECT_EQ(report,
              "pages [0, 90, 180, 270]\n"
              "shared 1 4\n"
              "labels ['u:v', 'u:vi', 'u:vii', 'u:viii']\n"
              "outline [('Bookmarks', ['Cyan plate'])]\n"
              "stamp /Stamp True /Popup\n");
}

}  // namespace
