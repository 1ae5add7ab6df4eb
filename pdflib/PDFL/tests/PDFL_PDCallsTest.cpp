// The document table through its wrappers: documents, pages, annotations, security and saving.
#include "PDFL_DocFixture.h"

#include "PDFL/PDFL_ASExtraCalls5.h"
#include "PDFL/PDFL_CosObj.h"
#include "PDFL/PDFL_StdSecurityData.h"
#include "PDFL/PDFL_HostTables.h"

#include <cstring>
#include <exception>
#include <vector>

namespace
{
using PDCalls = PDFL_DocFixture;

HOST_FixedRect Rect(int x0, int y0, int x1, int y1)
{
    return {x0 * HOST_kFixedOne, y1 * HOST_kFixedOne, x1 * HOST_kFixedOne, y0 * HOST_kFixedOne};
}

// The width of a page's media box, read through the object table.
int MediaWidth(HOST_PDDoc doc, int page)
{
    HOST_PDPage p = PDFL_PDCall84(doc, page);
    PDFL_CosObj box = PDFL_CosCall21(PDFL_PDCall140(p), PDFL_CorCall5("MediaBox"));
    int width = (PDFL_CosCall17(PDFL_CosCall25(box, 2)) - PDFL_CosCall17(PDFL_CosCall25(box, 0))) / HOST_kFixedOne;
    PDFL_PDCall138(p);
    return width;
}

std::vector<int> Widths(HOST_PDDoc doc)
{
    std::vector<int> widths;
    for (int i = 0; i < PDFL_PDCall83(doc); ++i)
        widths.push_back(MediaWidth(doc, i));
    return widths;
}

TEST_F(PDCalls, PagesAreAddedMovedAndDeletedAndAFullSavePassesQpdfCheck)
{
    HOST_PDDoc doc = PDFL_PDCall69();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(PDFL_PDCall310(PDFL_PDCall78(doc)), doc);
    for (auto [after, width] : {std::pair{-1, 300}, {0, 400}, {-1, 100}, {2, 500}, {1, 200}})
        PDFL_PDCall138(PDFL_PDCall85(doc, after, Rect(0, 0, width, 50)));
    EXPECT_EQ(Widths(doc), (std::vector<int>{100, 300, 200, 400, 500}));

    PDFL_PDCall87(doc, -1, 4);  // to the front
    EXPECT_EQ(Widths(doc), (std::vector<int>{500, 100, 300, 200, 400}));
    PDFL_PDCall87(doc, 4, 0);  // after the last
    EXPECT_EQ(Widths(doc), (std::vector<int>{100, 300, 200, 400, 500}));
    PDFL_PDCall87(doc, 2, 0);
    EXPECT_EQ(Widths(doc), (std::vector<int>{300, 200, 100, 400, 500}));
    PDFL_PDCall86(doc, 1, 2, 0, 0);
    EXPECT_EQ(Widths(doc), (std::vector<int>{300, 400, 500}));
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_PDCall84(doc, 3); }), 1127011);
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_PDCall86(doc, 2, 3, 0, 0); }), 1127011);
    EXPECT_EQ(session.LivePages(), 0u);

    // A new document has no file: it is saved under a path.
    std::string producer = "Vaxo test";
    PDFL_PDCall105(doc, "Producer", producer.data(), static_cast<std::int32_t>(producer.size()));
    std::string file = Temp("pages.pdf");
    SaveFull(doc, file);
    ASSERT_NE(PDFL_PDCall79(doc), nullptr);  // the saved file is the document's file now
    PDFL_PDCall71(doc);

    HOST_PDDoc back = Open(file);
    EXPECT_EQ(Widths(back), (std::vector<int>{300, 400, 500}));
    HOST_Size count = 0;
    PDFL_CosObj info = PDFL_CosCall35(PDFL_PDCall78(back));
    const char* text = PDFL_CosCall20(PDFL_CosCall21(info, Atom("Producer")), &count);
    EXPECT_EQ(std::string(text, count), producer);
    PDFL_PDCall71(back);
    if (!HaveQpdf())
        GTEST_SKIP() << "qpdf is not installed";
    auto [output, status] = Run("qpdf --check " + file);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(Run("qpdf --show-npages " + file).first, "3\n");
}

TEST_F(PDCalls, AStampAnnotationIsAddedFoundByIdentityAndRemoved)
{
    HOST_PDDoc doc = Open(Sample());
    HOST_CosDoc cos = PDFL_PDCall78(doc);
    HOST_PDPage page = PDFL_PDCall84(PDFL_PDCall310(cos), 0);
    std::int32_t before = PDFL_PDCall157(page);
    HOST_FixedRect rect = Rect(0, 0, 10, 10);
    HOST_PDAnnot stamp = PDFL_PDCall14(page, Atom("Stamp"), &rect);
    PDFL_CosObj dict = PDFL_PDCall26(stamp);
    EXPECT_STREQ(PDFL_CorCall7(PDFL_CosCall19(PDFL_CosCall21(dict, Atom("Subtype")))), "Stamp");
    PDFL_PDCall154(page, -2, stamp);
    PDFL_PDCall138(page);

    page = PDFL_PDCall84(PDFL_PDCall310(cos), 0);
    ASSERT_EQ(PDFL_PDCall157(page), before + 1);
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < PDFL_PDCall157(page) && found < 0; ++i)
        if (PDFL_PDCall19(PDFL_PDCall152(page, i), stamp))
            found = i;
    EXPECT_EQ(found, before);  // added last
    PDFL_PDCall155(page, found);
    EXPECT_EQ(PDFL_PDCall157(page), before);
    EXPECT_EQ(PDFL_PDCall141(PDFL_PDCall140(page)), 0);
    EXPECT_EQ(PDFL_PDCall139(page), doc);
    PDFL_PDCall138(page);
    EXPECT_EQ(session.LivePages(), 0u);
    PDFL_PDCall71(doc);
}

TEST_F(PDCalls, RotationIsInheritedAndNormalised)
{
    HOST_PDDoc doc = Open(Fixture("objects.pdf"));  // its page tree carries /Rotate -90
    HOST_PDPage page = PDFL_PDCall84(doc, 0);
    EXPECT_EQ(PDFL_PDPageGetRotate(page), 270);
    PDFL_CosCall22(PDFL_PDCall140(page), Atom("Rotate"), PDFL_CosCall7(PDFL_PDCall78(doc), 0, 450));
    EXPECT_EQ(PDFL_PDPageGetRotate(page), 90);
    PDFL_PDCall138(page);
    std::uint16_t major = 0, minor = 0;
    PDFL_PDCall81(doc, &major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 4);
    PDFL_PDCall71(doc);
}

// Fills a security record as the object layer does: restrictions clear permission bits.
void Secure(HOST_PDDoc doc, const char* user, const char* owner, std::uint32_t cleared)
{
    PDFL_PDCall111(doc, PDFL_CorCall5("Standard"));
    PDFL_StdSecurityData* data = PDFL_PDDocNewSecurityData(doc);
    ASSERT_NE(data, nullptr);
    std::memset(reinterpret_cast<char*>(data) + sizeof(data->size), 0, sizeof *data - sizeof(data->size));
    data->newUserPassword = data->hasUserPassword = user != nullptr;
    std::snprintf(data->userPassword, sizeof data->userPassword, "%s", user ? user : "");
    data->newOwnerPassword = data->hasOwnerPassword = owner != nullptr;
    std::snprintf(data->ownerPassword, sizeof data->ownerPassword, "%s", owner ? owner : "");
    data->permissions = ~cleared;
    PDFL_PDCall110(doc, data);
    PDFL_PDCall75(doc, 0x02);
}

TEST_F(PDCalls, SecuredFilesReopenWithTheirPasswordsAndPermissionBits)
{
    HOST_PDDoc doc = Open(Sample());
    EXPECT_EQ(PDFL_PDCall114(doc), 0xFFFFFFFFu);
    Secure(doc, "user", "owner", 0x04 | 0x10);  // no printing, no copying
    EXPECT_TRUE(PDFL_PDCall74(doc) & 0x02);
    std::string file = Temp("secured.pdf");
    SaveFull(doc, file);
    PDFL_PDCall71(doc);

    if (HaveQpdf())
    {
        EXPECT_EQ(Run("qpdf --check --password=user " + file).second, 0);
        std::string shown = Run("qpdf --show-encryption --password=user " + file).first;
        EXPECT_NE(shown.find("print low resolution: not allowed"), std::string::npos) << shown;
        EXPECT_NE(shown.find("extract for any purpose: not allowed"), std::string::npos) << shown;
        EXPECT_NE(shown.find("modify other: allowed"), std::string::npos) << shown;
    }

    struct Case
    {
        const char* password;
        int code;
        std::uint32_t permissions;
    } cases[] = {
        {"user", 0, ~(0x02u | 0x04u | 0x10u)},
        {"owner", 0, 0xFFFFFFFFu},
        {"wrong", 1127003, 0},
        {"", 1127003, 0},
    };
    for (const Case& c : cases)
    {
        HOST_PDDoc back = nullptr;
        EXPECT_EQ(GLIBCodeOf([&] { back = Open(file, c.password); }), c.code) << c.password;
        if (!back)
            continue;
        EXPECT_EQ(PDFL_PDCall114(back), c.permissions) << c.password;
        EXPECT_EQ(PDFL_PDCall108(back, 2, const_cast<char*>("owner")), 0x03u);
        EXPECT_EQ(PDFL_PDCall108(back, 2, const_cast<char*>("user")), 0x01u);
        EXPECT_EQ(PDFL_PDCall83(back), 1);
        PDFL_PDCall71(back);
    }

    // An exception thrown by the authorisation callback comes back unchanged; nothing stays open.
    static std::exception_ptr thrown;
    thrown = std::make_exception_ptr(GLIB_Exception(1234, "cancelled", __FILE__, __LINE__));
    auto throwing = +[](HOST_PDDoc, void*) -> HOST_Bool { std::rethrow_exception(thrown); };
    try
    {
        PDFL_PDCall291(Path(file), PDFL_ASCall21(), throwing, nullptr, 0);
        ADD_FAILURE() << "no exception";
    }
    catch (...)
    {
        EXPECT_EQ(std::current_exception(), thrown);
    }
    EXPECT_EQ(session.OpenDocuments(), 0u);
    EXPECT_EQ(session.OpenFiles(), 0u);

    // Security removed: the file opens without a password.
    HOST_PDDoc owned = Open(file, "owner");
    PDFL_PDCall111(owned, 0xFFFF);
    std::string plain = Temp("plain.pdf");
    SaveFull(owned, plain);
    PDFL_PDCall71(owned);
    HOST_PDDoc open = Open(plain);
    EXPECT_EQ(PDFL_PDCall114(open), 0xFFFFFFFFu);
    PDFL_PDCall71(open);
}

TEST_F(PDCalls, AnOwnerPasswordIsAlwaysSetSoRestrictionsHold)
{
    HOST_PDDoc doc = Open(Sample());
    Secure(doc, nullptr, nullptr, 0x08);  // a restriction without any password
    std::string file = Temp("restricted.pdf");
    SaveFull(doc, file);
    PDFL_PDCall71(doc);
    HOST_PDDoc back = Open(file);
    EXPECT_EQ(PDFL_PDCall114(back) & (0x02u | 0x08u), 0u);  // opened, but neither owner nor editor
    PDFL_PDCall71(back);
}

TEST_F(PDCalls, TextObjectsOfTheExtraTableHoldUtf16AndAreCounted)
{
    HOST_Text text = PDFL_ASExtraCall6("Caf\xe9 \x80", 0);
    auto unicode = reinterpret_cast<HOST_ASExtraEntry<21>::Proc>(gPDFL_HostTables.asExtra[21]);
    EXPECT_EQ(std::u16string(unicode(text)), u"Caf\u00e9 \u20ac");
    EXPECT_EQ(session.LiveTexts(), 1u);
    PDFL_ASExtraCall12(text);
    EXPECT_EQ(session.LiveTexts(), 0u);
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_ASExtraCall12(text); }), 1127007);  // destroyed once only

    // Without the table the wrappers refuse instead of calling through it.
    gPDFL_HostTables.asExtra = nullptr;
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_ASExtraCall6("", 0); }), 1125003);
}
}  // namespace
