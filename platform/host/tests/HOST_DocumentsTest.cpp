// The host's documents through its own table entries: closed documents and
// their objects stay refused when their slot holds another document, and the
// entry that draws a content object says that it draws nothing; a document
// flagged so deletes its file when it closes.
#include "host/HOST_CosEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace
{
template <int N>
auto PD() { return HOST_Session::Current().PDModel().Get<HOST_PDModelEntry<N>>(); }
template <int N>
auto Cos() { return HOST_Session::Current().Cos().Get<HOST_CosEntry<N>>(); }

std::uint32_t SlotOf(HOST_CosObj obj) { return (obj.a >> 16) & 0x3FFF; }

TEST(HostDocuments, ClosedDocumentsStayRefusedWhenTheirSlotIsReused)
{
    HOST_Session host;
    HOST_PDDoc first = PD<69>()();
    HOST_CosDoc firstCos = PD<78>()(first);
    HOST_CosObj root = Cos<34>()(firstCos);
    HOST_CosObj dict = Cos<13>()(firstCos, 0, 0);
    ASSERT_EQ(Cos<3>()(root), 1);
    PD<71>()(first);

    // Open and close documents until one takes the first document's slot.
    HOST_PDDoc reused = nullptr;
    HOST_CosObj reusedRoot;
    for (int i = 0; i < 5000 && !reused; ++i)
    {
        HOST_PDDoc doc = PD<69>()();
        HOST_CosObj other = Cos<34>()(PD<78>()(doc));
        if (SlotOf(other) == SlotOf(root))
        {
            reused = doc;
            reusedRoot = other;
        }
        else
            PD<71>()(doc);
    }
    ASSERT_NE(reused, nullptr) << "closed documents' slots are not reused";
    EXPECT_EQ(host.OpenDocuments(), 1u);
    EXPECT_FALSE(reusedRoot == root);

    // The closed document's objects and handles are refused ...
    EXPECT_EQ(host.CallProtected([&] { Cos<2>()(root); }), HOST_kErrCosBadObject);
    EXPECT_EQ(host.CallProtected([&] { Cos<2>()(dict); }), HOST_kErrCosBadObject);
    EXPECT_EQ(host.CallProtected([&] { Cos<43>()(root); }), HOST_kErrCosBadObject);
    EXPECT_EQ(host.CallProtected([&] { PD<83>()(first); }), HOST_kErrBadParameter);
    EXPECT_EQ(host.CallProtected([&] { PD<71>()(first); }), HOST_kErrBadParameter);
    EXPECT_EQ(host.CallProtected([&] { Cos<34>()(firstCos); }), HOST_kErrBadParameter);
    // ... a CosDoc handle is no PDDoc handle ...
    EXPECT_EQ(host.CallProtected([&] { PD<83>()(reinterpret_cast<HOST_PDDoc>(PD<78>()(reused))); }),
              HOST_kErrBadParameter);
    // ... and the document now in the slot is untouched.
    EXPECT_EQ(Cos<2>()(reusedRoot), HOST_kCosDict);
    EXPECT_EQ(Cos<43>()(reusedRoot), 1);
    EXPECT_EQ(PD<83>()(reused), 0);
    EXPECT_EQ(PD<310>()(PD<78>()(reused)), reused);
    PD<71>()(reused);
    EXPECT_EQ(host.OpenDocuments(), 0u);
    EXPECT_EQ(host.Frames().Depth(), 0);
}

TEST(HostDocuments, ObjectValuesKeepTheirIdentityAndNumbers)
{
    HOST_Session host;
    HOST_PDDoc doc = PD<69>()();
    HOST_CosDoc cos = PD<78>()(doc);
    HOST_CosObj made = Cos<13>()(cos, 1, 0);
    HOST_CosObj again = Cos<34>()(cos);
    EXPECT_TRUE(Cos<34>()(cos) == again);  // the same object, the same value
    EXPECT_FALSE(made == again);
    EXPECT_EQ(Cos<43>()(again), 1);  // the catalog of a new document
    EXPECT_GT(Cos<43>()(made), 1);
    EXPECT_EQ(Cos<44>()(made), 0);
    EXPECT_EQ(host.CallProtected([&] { Cos<43>()(Cos<13>()(cos, 0, 0)); }), HOST_kErrBadParameter);
    PD<71>()(doc);
}

TEST(HostDocuments, ReleasedPageHandlesStayRefused)
{
    HOST_Session host;
    HOST_PDDoc doc = PD<69>()();
    HOST_FixedRect box{0, 0, 100 * HOST_kFixedOne, 100 * HOST_kFixedOne};
    PD<138>()(PD<85>()(doc, -1, box));
    PD<138>()(PD<85>()(doc, 0, box));

    HOST_PDPage first = PD<84>()(doc, 1);
    EXPECT_EQ(PD<84>()(doc, 1), first);  // taken twice: one handle
    EXPECT_EQ(PD<137>()(first), 1);
    PD<138>()(first);
    EXPECT_EQ(PD<137>()(first), 1);  // still taken once
    PD<138>()(first);

    // Pages taken after the release get records that may well sit where the
    // released one did: the released handle stays refused all the same.
    for (int round = 0; round < 64; ++round) {
        HOST_PDPage taken = PD<84>()(doc, round % 2);
        EXPECT_NE(taken, first);
        EXPECT_EQ(host.CallProtected([&] { PD<137>()(first); }), HOST_kErrBadParameter) << round;
        PD<138>()(taken);
    }
    HOST_PDPage again = PD<84>()(doc, 0);
    EXPECT_EQ(host.CallProtected([&] { PD<137>()(first); }), HOST_kErrBadParameter);
    EXPECT_EQ(host.CallProtected([&] { PD<140>()(first); }), HOST_kErrBadParameter);
    EXPECT_EQ(host.CallProtected([&] { PD<138>()(first); }), HOST_kErrBadParameter);
    EXPECT_EQ(PD<137>()(again), 0);
    // Neither a document handle nor a made-up word is a page.
    EXPECT_EQ(host.CallProtected([&] { PD<137>()(reinterpret_cast<HOST_PDPage>(doc)); }), HOST_kErrBadParameter);
    EXPECT_EQ(host.CallProtected([&] { PD<137>()(reinterpret_cast<HOST_PDPage>(std::uintptr_t(7))); }),
              HOST_kErrBadParameter);
    PD<138>()(again);
    PD<71>()(doc);
    EXPECT_EQ(host.Frames().Depth(), 0);
}

TEST(HostDocuments, ContentDrawingIsNotSupportedAndPagesNeedAContext)
{
    HOST_Session host;
    HOST_PDDoc doc = PD<69>()();
    HOST_FixedRect box{0, 0, 100 * HOST_kFixedOne, 100 * HOST_kFixedOne};
    HOST_PDPage page = PD<85>()(doc, -1, box);
    HOST_FixedMatrix matrix{HOST_kFixedOne, 0, 0, HOST_kFixedOne, 0, 0};
    EXPECT_EQ(host.CallProtected([&] { PD<371>()(page, 0, nullptr, 0, &matrix, 0, &box, nullptr, nullptr); }),
              HOST_kErrBadParameter);
    HOST_CosObj dict = PD<140>()(page);
    EXPECT_EQ(host.CallProtected([&] { PD<264>()(dict, 0, nullptr, 0, &matrix, &box, nullptr, nullptr); }),
              HOST_kErrUnsupported);
    EXPECT_EQ(host.ErrorText(HOST_kErrUnsupported), "Operation not supported");
    PD<138>()(page);
    PD<71>()(doc);
}
}  // namespace

namespace
{
TEST(HostDocuments, FlagEightDeletesTheFileOnClose)
{
    HOST_Session host;
    for (HOST_Word flags : {HOST_Word(0), HOST_Word(8)})
    {
        VX_TempPath file("documents", ".pdf");
        file.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"}));
        HOST_Path path = host.MakePath(host.DefaultFileSystem(), file.Path().c_str());
        HOST_PDDoc doc = PD<66>()(path, host.DefaultFileSystem(), 0, 0);
        host.ReleasePath(path);
        PD<75>()(doc, flags);
        PD<71>()(doc);
        EXPECT_EQ(std::filesystem::exists(file.Path()), flags == 0) << flags;
    }
}
}  // namespace
