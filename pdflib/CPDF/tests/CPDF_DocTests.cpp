// Documents: the page tree (search, linking, counts), catalog access, bad
// trees, the counted page-level back end and the annotation clean-up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF_AllocationLimit.h"
#include "CPDF_TestTrees.h"
#include "GLIB/GLIB_FatalException.h"
#include "GRPH/GRPH_Rect.h"
#include "testsupport/VX_LogCapture.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl() && a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

int32_t IdOf(const CPDF_Page& page)
{
    return page.GetDict().GetInteger("Id", -1);
}

std::string TreeErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128025) << e.GetNarrowMessage();
        return e.GetNarrowMessage();
    }
    ADD_FAILURE() << "no exception";
    return std::string();
}

TEST(CPDF_DocTest, NewDocumentHasAnEmptyPageTree)
{
    CPDF_Doc doc = CPDF_NewTestDoc();
    EXPECT_EQ(doc.GetPageCount(), 0u);
    const GLOB_Object root = doc.GetPagesRoot();
    EXPECT_TRUE(root.HasType(CPDF_PdfKeyPages));
    EXPECT_EQ(root.GetRequiredInteger(CPDF_PdfKeyCount), 0);
    EXPECT_EQ(root.GetImpl()->ArrayLength(root.Get(CPDF_PdfKeyKids)), 0);
    EXPECT_EQ(TreeErrorOf([&] { doc.GetPage(0); }), "Document is missing pages.");
    // A second call finds the tree and makes no new one.
    EXPECT_TRUE(SameObject(doc.EnsurePageTree(), root));
}

TEST(CPDF_DocTest, EveryIndexGivesItsPageWalkingOnlyThePathToIt)
{
    auto* impl = new CPDF_KidsRecordingImpl();
    CPDF_Doc doc = CPDF_NewTreeDoc(3, 5, impl);  // 125 pages, root and two levels of nodes
    ASSERT_EQ(doc.GetPageCount(), 125u);
    for (uint32_t index = 0; index < 125; ++index) {
        impl->m_KidsRead.clear();
        ASSERT_EQ(IdOf(doc.GetPage(index)), static_cast<int32_t>(index));
        // The root and one node of each level below it.
        ASSERT_EQ(impl->m_KidsRead.size(), 3u) << index;
    }
    EXPECT_EQ(TreeErrorOf([&] { doc.GetPage(125); }), "Document is missing pages.");
}

TEST(CPDF_DocTest, AllPagesComeFromOneWalkOfTheTree)
{
    auto* impl = new CPDF_KidsRecordingImpl();
    CPDF_Doc doc = CPDF_NewTreeDoc(3, 5, impl);  // 125 pages under 1 + 5 + 25 nodes
    impl->m_KidsRead.clear();
    const std::vector<GLOB_Object> pages = doc.GetPageDicts();
    ASSERT_EQ(pages.size(), 125u);
    for (int32_t i = 0; i < 125; ++i)
        ASSERT_EQ(pages[static_cast<size_t>(i)].GetInteger("Id", -1), i);
    // Each node's kids read once; the search page by page reads 3 per page.
    EXPECT_EQ(impl->m_KidsRead.size(), 31u);

    EXPECT_TRUE(CPDF_NewTestDoc().GetPageDicts().empty());
}

TEST(CPDF_DocTest, AllPagesOfATreeWhoseCountsLieAreTheSearchsPages)
{
    // The second node of two says it holds 1 page but holds 2: the search by
    // counts never reaches page 3 of the kids (Id 3) and, with the root's
    // count raised to 4, finds no fourth page.
    CPDF_Doc doc = CPDF_NewTreeDoc(2, 2);
    CPDF_TreeNodeAt(doc.GetPagesRoot(), {1}).PutInteger(CPDF_PdfKeyCount, 1);
    doc.GetPagesRoot().PutInteger(CPDF_PdfKeyCount, 3);
    std::vector<int64_t> ids;
    for (const GLOB_Object& page : doc.GetPageDicts())
        ids.push_back(page.GetInteger("Id", -1));
    EXPECT_EQ(ids, (std::vector<int64_t>{0, 1, 2}));

    doc.GetPagesRoot().PutInteger(CPDF_PdfKeyCount, 4);
    EXPECT_EQ(TreeErrorOf([&] { doc.GetPageDicts(); }), "Document is missing pages.");
    // A count of billions is no size to make room for: no allocation of the
    // walk comes near 64 MiB (room for 2e9 pages would be gigabytes).
    doc.GetPagesRoot().PutInteger(CPDF_PdfKeyCount, 2000000000);
    try {
        const CPDF_AllocationLimit limit(64u << 20);
        EXPECT_EQ(TreeErrorOf([&] { doc.GetPageDicts(); }), "Document is missing pages.");
    } catch (const CPDF_AllocationPastLimit& e) {
        ADD_FAILURE() << "the page walk made room by the count: " << e.what();
    }

    CPDF_Doc spoiled = CPDF_NewTreeDoc(2, 2);
    CPDF_TreeNodeAt(spoiled.GetPagesRoot(), {0}).PutReal(CPDF_PdfKeyCount, 2.0);
    EXPECT_THAT(TreeErrorOf([&] { spoiled.GetPageDicts(); }),
                StartsWith("Expecting Pages object Count to be an integer, found: "));
}

TEST(CPDF_DocTest, NodeWithoutTypeIsWalkedByItsCount)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(2, 3);
    const GLOB_Object middle = CPDF_TreeNodeAt(doc.GetPagesRoot(), {1});
    middle.GetImpl()->DictRemove(middle, CPDF_PdfKeyType);
    EXPECT_EQ(IdOf(doc.GetPage(4)), 4);
    EXPECT_EQ(IdOf(doc.GetPage(8)), 8);
}

TEST(CPDF_DocTest, MalformedTreesAreReportedWithTheirObjects)
{
    struct Case {
        const char* name;
        std::function<void(CPDF_Doc&)> spoil;
        const char* message;  // start of the page search's message
    };
    const Case cases[] = {
        {"count is a real",
         [](CPDF_Doc& d) { CPDF_TreeNodeAt(d.GetPagesRoot(), {0}).PutReal(CPDF_PdfKeyCount, 3.0); },
         "Expecting Pages object Count to be an integer, found: "},
        {"count is missing",
         [](CPDF_Doc& d) {
             const GLOB_Object n = CPDF_TreeNodeAt(d.GetPagesRoot(), {0});
             n.GetImpl()->DictRemove(n, CPDF_PdfKeyCount);
         },
         "Pages object missing Count "},
        {"count is negative", [](CPDF_Doc& d) { CPDF_TreeNodeAt(d.GetPagesRoot(), {0}).PutInteger(CPDF_PdfKeyCount, -5); },
         "Expecting Pages object Count not to be negative, found: "},
        {"kid is a number",
         [](CPDF_Doc& d) {
             const GLOB_Object kids = d.GetPagesRoot().Get(CPDF_PdfKeyKids);
             kids.GetImpl()->ArrayPut(kids, 0, d.NewInteger(7));
         },
         "Expecting Page/Pages to be a dictionary, found: 7"},
        {"kids is a dictionary",
         [](CPDF_Doc& d) { d.GetPagesRoot().PutCopied(CPDF_PdfKeyKids, d.NewDict()); },
         "Expecting Kids of Pages object to be an array, found: "},
        {"pages is missing",
         [](CPDF_Doc& d) {
             const GLOB_Object c = d.GetRoot();
             c.GetImpl()->DictRemove(c, CPDF_PdfKeyPages);
         },
         "Expecting Pages object to be a dictionary, found: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPDF_Doc doc = CPDF_NewTreeDoc(2, 2);
        c.spoil(doc);
        EXPECT_THAT(TreeErrorOf([&] { doc.GetPage(1); }), StartsWith(c.message));
    }

    CPDF_Doc doc = CPDF_NewTreeDoc(2, 2);
    doc.GetPagesRoot().PutReal(CPDF_PdfKeyCount, 4.0);
    EXPECT_THAT(TreeErrorOf([&] { doc.GetPageCount(); }), StartsWith("Document has invalid page count: 4"));
    const GLOB_Object catalog = doc.GetRoot();
    catalog.GetImpl()->DictRemove(catalog, CPDF_PdfKeyPages);
    EXPECT_EQ(doc.GetPageCount(), 0u);
}

TEST(CPDF_DocTest, HugeCountsDoNotOverflowTheSearch)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(2, 2);
    const GLOB_Object root = doc.GetPagesRoot();
    CPDF_TreeNodeAt(root, {0}).PutInteger(CPDF_PdfKeyCount, std::numeric_limits<int32_t>::max());
    CPDF_TreeNodeAt(root, {1}).PutInteger(CPDF_PdfKeyCount, std::numeric_limits<int32_t>::max());
    // Past both kids' counts: in 32 bits the sum would wrap and send the walk
    // into the second kid.
    EXPECT_EQ(TreeErrorOf([&] { doc.FindPageInTree(root, std::numeric_limits<uint32_t>::max()); }),
              "Document is missing pages.");
}

TEST(CPDF_DocTest, CyclicTreesAreRefused)
{
    // A walk without its loop guard runs into the read bound instead of on and on.
    constexpr int kReads = 100000;
    CPDF_Doc doc = CPDF_NewTreeDoc(2, 2, new CPDF_ReadBoundImpl(kReads));
    const GLOB_Object root = doc.GetPagesRoot();
    const GLOB_Object first = CPDF_TreeNodeAt(root, {0});
    // The first node's kids lead back to the root, whose count keeps the walk going.
    const GLOB_Object kids = first.Get(CPDF_PdfKeyKids);
    kids.GetImpl()->ArrayPut(kids, 0, root);
    root.PutInteger(CPDF_PdfKeyCount, 100);
    first.PutInteger(CPDF_PdfKeyCount, 100);
    EXPECT_THAT(TreeErrorOf([&] { doc.GetPage(0); }), StartsWith("Page tree loops back to a node"));

    // A "Parent" loop stops the count update of a link.
    CPDF_Doc other = CPDF_NewTreeDoc(2, 2, new CPDF_ReadBoundImpl(kReads));
    const GLOB_Object otherRoot = other.GetPagesRoot();
    const GLOB_Object node = CPDF_TreeNodeAt(otherRoot, {1});
    otherRoot.GetImpl()->DictPut(otherRoot, CPDF_PdfKeyParent, node);
    EXPECT_THAT(TreeErrorOf([&] { other.InsertPageTreeKid(node, CPDF_NewPageDict(other, 99), 0, 1); }),
                StartsWith("Page tree loops back through Parent"));
}

TEST(CPDF_DocTest, ArrayInsertionRefusesAPositionPastTheEnd)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(2, 2);
    const GLOB_Object kids = doc.GetPagesRoot().Get(CPDF_PdfKeyKids);
    GLOB_Impl* impl = kids.GetImpl();
    for (uint32_t position : {3u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(TreeErrorOf([&] { doc.InsertArrayElement(kids, doc.NewInteger(7), position); }),
                  "Insert position " + std::to_string(position) + " is past the end of an array of length 2");
        EXPECT_EQ(impl->ArrayLength(kids), 2);
    }
    doc.InsertArrayElement(kids, doc.NewInteger(7), 2);
    ASSERT_EQ(impl->ArrayLength(kids), 3);
    GLOB_Object last;
    impl->ArrayGet(last, kids, 2);
    EXPECT_EQ(impl->IntegerValue(last), 7);
}

TEST(CPDF_DocTest, LinkingAtStartMiddleAndEndRaisesEveryCountOnThePath)
{
    struct Case {
        const char* name;
        uint32_t position;
        uint32_t pageIndex;  // where the new page lands in the document
    };
    // The node at root kid 1, kid 0 holds pages 4 and 5 in a 2x2x2 tree.
    const Case cases[] = {{"start", 0, 4}, {"middle", 1, 5}, {"end", 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPDF_Doc doc = CPDF_NewTreeDoc(3, 2);
        const GLOB_Object root = doc.GetPagesRoot();
        const GLOB_Object middle = CPDF_TreeNodeAt(root, {1});
        const GLOB_Object node = CPDF_TreeNodeAt(root, {1, 0});
        doc.InsertPageTreeKid(node, CPDF_NewPageDict(doc, 99), c.position, 1);
        EXPECT_EQ(node.GetRequiredInteger(CPDF_PdfKeyCount), 3);
        EXPECT_EQ(middle.GetRequiredInteger(CPDF_PdfKeyCount), 5);
        EXPECT_EQ(root.GetRequiredInteger(CPDF_PdfKeyCount), 9);
        EXPECT_EQ(doc.GetPageCount(), 9u);
        const CPDF_Page added = doc.GetPage(c.pageIndex);
        EXPECT_EQ(IdOf(added), 99);
        EXPECT_TRUE(SameObject(added.GetDict().Get(CPDF_PdfKeyParent), node));
        // The pages around it keep their order.
        EXPECT_EQ(IdOf(doc.GetPage(3)), 3);
        EXPECT_EQ(IdOf(doc.GetPage(8)), 7);
    }
}

TEST(CPDF_DocTest, LinkingANodeOfThreePagesRaisesCountsByThree)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(3, 2);
    const GLOB_Object root = doc.GetPagesRoot();
    const GLOB_Object node = CPDF_TreeNodeAt(root, {0, 1});
    const GLOB_Object subtree = CPDF_NewNode(doc, GLOB_Object());
    int32_t next = 100;
    CPDF_FillTree(doc, subtree, 1, 3, next);
    doc.InsertPageTreeKid(node, subtree, 2, 3);
    EXPECT_EQ(node.GetRequiredInteger(CPDF_PdfKeyCount), 5);
    EXPECT_EQ(CPDF_TreeNodeAt(root, {0}).GetRequiredInteger(CPDF_PdfKeyCount), 7);
    EXPECT_EQ(root.GetRequiredInteger(CPDF_PdfKeyCount), 11);
    EXPECT_EQ(IdOf(doc.GetPage(4)), 100);
    EXPECT_EQ(IdOf(doc.GetPage(6)), 102);
    EXPECT_EQ(IdOf(doc.GetPage(7)), 4);

    EXPECT_EQ(TreeErrorOf([&] { doc.InsertPageTreeKid(doc.NewArray(), subtree, 0, 1); }).rfind(
                  "Expecting Pages object to be a dictionary, found: ", 0),
              0u);
    root.PutInteger(CPDF_PdfKeyCount, std::numeric_limits<int32_t>::max());
    EXPECT_THAT(TreeErrorOf([&] { doc.InsertPageTreeKid(node, CPDF_NewPageDict(doc, 7), 0, 1); }),
                StartsWith("Pages object Count out of range"));
}

TEST(CPDF_DocTest, KidFromAnotherDocumentIsCopiedIn)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(1, 2);
    CPDF_Doc other = CPDF_NewTestDoc();
    doc.InsertPageTreeKid(doc.GetPagesRoot(), CPDF_NewPageDict(other, 42), 1, 1);
    const CPDF_Page page = doc.GetPage(1);
    EXPECT_EQ(IdOf(page), 42);
    EXPECT_EQ(page.GetDict().GetImpl(), doc.GetImpl());
    EXPECT_TRUE(SameObject(page.GetDict().Get(CPDF_PdfKeyParent), doc.GetPagesRoot()));
}

TEST(CPDF_DocTest, CatalogEntries)
{
    CPDF_Doc doc = CPDF_NewTestDoc();
    CPDF_Doc other = CPDF_NewTestDoc();
    EXPECT_FALSE(doc.GetCatalogEntry(CPDF_PdfKeyOutlines));
    doc.SetCatalogEntry(CPDF_PdfKeyPageMode, other.NewName("UseNone"));
    GLOB_Object value;
    ASSERT_TRUE(doc.GetCatalogEntry(CPDF_PdfKeyPageMode, &value));
    EXPECT_EQ(value.GetImpl(), doc.GetImpl());
    EXPECT_EQ(value.GetNameValue(), "UseNone");
}

// A page-level back end that records what the document asks of it.
class RecordingPageImpl : public CPDF_Impl {
public:
    explicit RecordingPageImpl(int* deleted) : m_Deleted(deleted) {}
    ~RecordingPageImpl() override { ++*m_Deleted; }
    bool IsSameDoc(const CPDF_Impl& other) const override { return &other == this; }
    void DeletePages(int32_t first, int32_t last) override { m_Calls += "delete " + std::to_string(first) + "-" + std::to_string(last) + ";"; }
    void AttachCosDoc(GLOB_Impl*) override { m_Calls += "attach;"; }
    void MovePage(int32_t page, int32_t target) override { m_Calls += "move " + std::to_string(page) + ">" + std::to_string(target) + ";"; }
    CPDF_Page NewPage(uint32_t, const GRPH_Rect&) override { return CPDF_Page(); }
    void DetachCosDoc(GLOB_Impl*) override { m_Calls += "detach;"; }
    std::string m_Calls;
    int* m_Deleted;
};

TEST(CPDF_DocTest, PageLevelBackEndIsCountedBoundAndUsed)
{
    int deleted = 0;
    auto* pageImpl = new RecordingPageImpl(&deleted);
    {
        CPDF_Doc doc(new GLOB_Memory_Impl(), pageImpl);
        EXPECT_TRUE(doc.IsValid());
        doc.Create();
        CPDF_Doc copy = doc;
        EXPECT_EQ(pageImpl->GetRefCount(), 2);
        EXPECT_TRUE(copy.IsSameDoc(doc));
        copy = CPDF_Doc();
        EXPECT_EQ(pageImpl->GetRefCount(), 1);
        EXPECT_FALSE(copy.IsValid());
        EXPECT_FALSE(copy.IsSameDoc(doc));
        doc.DeletePages(2, 2);
        doc.MovePage(1, 0);
        doc.Close();
        EXPECT_EQ(pageImpl->m_Calls, "attach;delete 2-2;move 1>0;detach;");
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(CPDF_DocTest, PageOperationsWithoutPageLevelBackEndAreRefused)
{
    CPDF_Doc doc = CPDF_NewTestDoc();
    VX_LogCapture log;
    EXPECT_THROW(doc.NewPage(0, GRPH_Rect(0, 0, 612, 792)), GLIB_FatalException);
    EXPECT_THROW(doc.DeletePages(0, 0), GLIB_FatalException);
    EXPECT_EQ(log.Size(), 2u);
}

GLOB_Object NewAnnot(const CPDF_Doc& doc, const std::string& subtype, int32_t flags = 0)
{
    GLOB_Object annot = doc.NewDict(0, true);
    annot.GetImpl()->DictPut(annot, CPDF_PdfKeySubtype, doc.NewName(subtype));
    if (flags)
        annot.PutInteger(CPDF_PdfKeyF, flags);
    return annot;
}

TEST(CPDF_DocTest, UnknownAnnotationsAreRemovedAndLoggedOncePerSubtype)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(1, 2);
    const GLOB_Object page = doc.GetPage(1).GetDict();
    GLOB_ObjectVector annots{NewAnnot(doc, "Link"),       NewAnnot(doc, "Sound"), NewAnnot(doc, "Widget"),
                             NewAnnot(doc, "Sound"),      NewAnnot(doc, "3D"),    NewAnnot(doc, "Widget", 4),
                             NewAnnot(doc, "3D"),         NewAnnot(doc, "RichMedia")};
    page.PutCopied(CPDF_PdfKeyAnnots, annots.MakeArray(&doc));
    VX_LogCapture log;
    doc.RemoveUnknownAnnotations(1);
    const GLOB_Object kept = page.Get(CPDF_PdfKeyAnnots);
    ASSERT_EQ(kept.GetImpl()->ArrayLength(kept), 3);
    EXPECT_TRUE(SameObject(kept.GetAt(0), annots[1]));
    EXPECT_TRUE(SameObject(kept.GetAt(1), annots[3]));
    EXPECT_TRUE(SameObject(kept.GetAt(2), annots[5]));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Annotation(s) with unknown subtype 3D have been removed from page: 1",
                               "Annotation(s) with unknown subtype RichMedia have been removed from page: 1"}));
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_WARNING);

    page.PutCopied(CPDF_PdfKeyAnnots, GLOB_ObjectVector{NewAnnot(doc, "Link")}.MakeArray(&doc));
    doc.RemoveUnknownAnnotations(1);
    EXPECT_FALSE(page.GetImpl()->DictKnown(page, CPDF_PdfKeyAnnots));
}

}  // namespace
