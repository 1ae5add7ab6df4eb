// The object table through its wrappers, against the stand-in host's documents over qpdf.
#include "PDFL_DocFixture.h"

#include "PDFL/PDFL_CosObj.h"
#include "PDFL/PDFL_ExceptionHandler.h"

#include <cstring>
#include <exception>
#include <random>
#include <vector>

namespace
{
class CosCalls : public PDFL_DocFixture
{
protected:
    void SetUp() override
    {
        PDFL_DocFixture::SetUp();
        doc = PDFL_CosCall40(0);
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        if (doc)
            PDFL_CosCall39(doc);
        PDFL_DocFixture::TearDown();
    }

    // Opens a file at the object level with the expected first line.
    HOST_CosDoc OpenCos(const std::string& file, const char* header)
    {
        HOST_CosOpenRec record;
        record.fileSys = PDFL_ASCall21();
        record.path = Path(file);
        record.header = header;
        return PDFL_CosCall38(&record);
    }

    HOST_CosDoc doc = nullptr;
};

TEST_F(CosCalls, DictionaryEnumerationReentersTheTableAndAThrowingCallbackComesBackUnchanged)
{
    PDFL_CosObj dict = PDFL_CosCall13(doc, 0, 0);
    for (const char* key : {"A", "B", "C"})
        PDFL_CosCall22(dict, Atom(key), PDFL_CosCall7(doc, 0, key[0]));

    struct Visit
    {
        std::vector<std::string> keys;
        int sum = 0;
        std::exception_ptr toThrow;
    } visit;
    auto proc = +[](HOST_CosObj key, HOST_CosObj value, void* data) -> HOST_Bool {
        auto* v = static_cast<Visit*>(data);
        PDFL_EnterHostCallback();
        v->keys.push_back(PDFL_CorCall7(PDFL_CosCall19(key)));  // wrappers called while entry 4 runs
        v->sum += PDFL_CosCall16(value);
        PDFL_LeaveHostCallback();
        if (v->toThrow && v->keys.size() == 2)
            std::rethrow_exception(v->toThrow);
        return 1;
    };
    PDFL_CosCall4(dict, proc, &visit);
    EXPECT_EQ(visit.keys, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(visit.sum, 'A' + 'B' + 'C');

    visit = Visit();
    visit.toThrow = std::make_exception_ptr(GLIB_Exception(1234567, "from the callback", __FILE__, __LINE__));
    long pushes = session.Frames().Pushes();
    try
    {
        PDFL_CosCall4(dict, proc, &visit);
        FAIL() << "no exception";
    }
    catch (...)
    {
        EXPECT_EQ(std::current_exception(), visit.toThrow);  // the same exception object
    }
    EXPECT_EQ(visit.keys.size(), 2u);  // stopped at the throw
    EXPECT_EQ(session.Frames().Pushes() - pushes, 7);  // entry 4 and the callbacks' six calls
    EXPECT_EQ(session.Frames().Depth(), 0);
}

TEST_F(CosCalls, FixedPointRealsRoundTripAndFileRealsRoundHalvesAwayFromZero)
{
    for (HOST_Fixed value : {32768, -32768, -81920, 98304, 1, -1, 0, 123456789, INT32_MAX, INT32_MIN})
        EXPECT_EQ(PDFL_CosCall17(PDFL_CosCall8(doc, 0, value)), value) << value;

    // Reals written in a file: 0.5, -0.5, -1.25, 0.3/65536, 1.5/65536, -1.5/65536, 1.5 and the integer 7.
    HOST_CosDoc file = OpenCos(Fixture("objects.pdf"), "");
    ASSERT_NE(file, nullptr);
    PDFL_CosObj reals = PDFL_CosCall21(PDFL_CosCall34(file), Atom("Reals"));
    std::vector<HOST_Fixed> expected = {32768, -32768, -81920, 0, 2, -2, 98304, 7 * 65536};
    ASSERT_EQ(PDFL_CosCall29(reals), static_cast<std::int32_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(PDFL_CosCall17(PDFL_CosCall25(reals, static_cast<std::int32_t>(i))), expected[i]) << i;
    EXPECT_EQ(PDFL_CosCall2(PDFL_CosCall25(reals, 0)), 2);  // real
    EXPECT_EQ(PDFL_CosCall2(PDFL_CosCall25(reals, 7)), 1);  // integer
    PDFL_CosCall39(file);
}

TEST_F(CosCalls, ObjectsOfEveryKindKeepTheirTypeAndValue)
{
    const char bytes[] = {'a', 'b', '\0', 'c', 'd'};
    PDFL_CosObj string = PDFL_CosCall11(doc, 0, bytes, 5);
    HOST_Size count = 0;
    const char* back = PDFL_CosCall20(string, &count);
    ASSERT_EQ(count, 5u);
    EXPECT_EQ(std::memcmp(back, bytes, 5), 0);

    struct Case
    {
        PDFL_CosObj obj;
        std::int32_t type;
    } cases[] = {
        {PDFL_CosCall6(), 0},
        {PDFL_CosCall7(doc, 0, -42), 1},
        {PDFL_CosCall8(doc, 0, 65536), 2},
        {PDFL_CosCall9(doc, 0, 1), 3},
        {PDFL_CosCall10(doc, 0, Atom("DeviceCMYK")), 4},
        {string, 5},
        {PDFL_CosCall13(doc, 1, 0), 6},
        {PDFL_CosCall12(doc, 0, 0), 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PDFL_CosCall2(c.obj), c.type);
    EXPECT_EQ(PDFL_CosCall16(cases[1].obj), -42);
    EXPECT_EQ(PDFL_CosCall18(cases[3].obj), 1);
    EXPECT_STREQ(PDFL_CorCall7(PDFL_CosCall19(cases[4].obj)), "DeviceCMYK");

    // Indirect objects have a number and belong to their document; direct ones are not indirect.
    PDFL_CosObj indirect = cases[6].obj;
    EXPECT_TRUE(PDFL_CosCall3(indirect));
    EXPECT_GT(PDFL_CosCall43(indirect), 0);
    EXPECT_EQ(PDFL_CosCall44(indirect), 0);
    EXPECT_FALSE(PDFL_CosCall3(cases[1].obj));
    EXPECT_EQ(PDFL_CosCall5(indirect), doc);
    EXPECT_EQ(PDFL_CosCall5(PDFL_CosCall7(nullptr, 0, 1)), nullptr);
}

TEST_F(CosCalls, AnAbsentKeyReadsAsTheNullObjectAndArraysKeepTheirOrder)
{
    PDFL_CosObj dict = PDFL_CosCall13(doc, 0, 0);
    EXPECT_TRUE(PDFL_CosCall1(PDFL_CosCall21(dict, Atom("Missing")), PDFL_CosCall6()));
    EXPECT_FALSE(PDFL_CosCall24(dict, Atom("Missing")));
    PDFL_CosCall22(dict, Atom("Null"), PDFL_CosCall6());
    EXPECT_TRUE(PDFL_CosCall1(PDFL_CosCall21(dict, Atom("Null")), PDFL_CosCall6()));
    PDFL_CosObj value = PDFL_CosCall13(doc, 0, 0);
    PDFL_CosCall22(dict, Atom("Sub"), value);
    EXPECT_TRUE(PDFL_CosCall1(PDFL_CosCall21(dict, Atom("Sub")), value));  // the same object
    PDFL_CosCall23(dict, Atom("Sub"));
    EXPECT_FALSE(PDFL_CosCall24(dict, Atom("Sub")));

    PDFL_CosObj array = PDFL_CosCall12(doc, 0, 0);
    for (int i = 0; i < 3; ++i)
        PDFL_CosCall27(array, i, PDFL_CosCall7(doc, 0, i * 10));  // 0 10 20
    PDFL_CosCall27(array, 0, PDFL_CosCall7(doc, 0, -1));       // -1 0 10 20
    PDFL_CosCall26(array, 3, PDFL_CosCall7(doc, 0, 30));       // -1 0 10 30
    PDFL_CosCall28(array, PDFL_CosCall25(array, 1));           // -1 10 30
    PDFL_CosCall52(array, 0);                                  // 10 30
    ASSERT_EQ(PDFL_CosCall29(array), 2);
    EXPECT_EQ(PDFL_CosCall16(PDFL_CosCall25(array, 0)), 10);
    EXPECT_EQ(PDFL_CosCall16(PDFL_CosCall25(array, 1)), 30);
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_CosCall52(array, 5); }), 1127011);
}

TEST_F(CosCalls, ObjectsOfAnotherOrAClosedDocumentAreRefused)
{
    HOST_CosDoc other = PDFL_CosCall40(0);
    PDFL_CosObj foreign = PDFL_CosCall13(other, 1, 0);
    PDFL_CosObj dict = PDFL_CosCall13(doc, 0, 0);
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_CosCall22(dict, Atom("X"), foreign); }), 1127011);
    PDFL_CosCall39(other);
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_CosCall2(foreign); }), 1127011);
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_CosCall2(PDFL_CosObj{0x12345678, 99}); }), 1127011);
    EXPECT_EQ(GLIBCodeOf([&] { PDFL_CosCall16(dict); }), 1127011);  // not an integer
}

TEST_F(CosCalls, StreamsReadStoredBytesInMode1AndHostDecodedBytesInMode2)
{
    HOST_CosDoc file = OpenCos(Fixture("objects.pdf"), "");
    ASSERT_NE(file, nullptr);
    PDFL_CosObj lzw = PDFL_CosCall21(PDFL_CosCall34(file), Atom("Lzw"));
    ASSERT_EQ(PDFL_CosCall2(lzw), 8);
    std::string stored = Drain(PDFL_CosCall32(lzw, 1));
    EXPECT_EQ(PDFL_CosCall30(lzw), static_cast<std::int32_t>(stored.size()));
    EXPECT_EQ(Drain(PDFL_CosCall32(lzw, 2)), "Host-decoded LZW data: abababababab, the same again, the same again.\n");
    // The stored bytes are those in the file at the stream's offset.
    std::string bytes = ReadFile(Fixture("objects.pdf"));
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(PDFL_CosCall33(lzw)), stored.size()), stored);
    EXPECT_EQ(session.LiveStreams(), 0u);
    PDFL_CosCall39(file);
}

TEST_F(CosCalls, ANewStreamTakesItsBytesFromAHostReadStream)
{
    struct Source
    {
        std::string data = "48656C6C6F>";
        std::size_t at = 0;
    } source;
    auto read = +[](char* buffer, HOST_Size size, void* data) -> std::int32_t {
        auto* s = static_cast<Source*>(data);
        std::size_t n = std::min<std::size_t>({size, 3, s->data.size() - s->at});
        std::memcpy(buffer, s->data.data() + s->at, n);
        s->at += n;
        return static_cast<std::int32_t>(n);
    };
    HOST_Stream in = PDFL_ASCall42(read, &source);
    PDFL_CosObj attributes = PDFL_CosCall13(doc, 0, 0);
    PDFL_CosCall22(attributes, Atom("Filter"), PDFL_CosCall10(doc, 0, Atom("ASCIIHexDecode")));
    PDFL_CosObj stream = PDFL_CosCall14(doc, 1, in, -1, 0, attributes, PDFL_CosCall6(), -1);
    PDFL_ASCall45(in);

    EXPECT_TRUE(PDFL_CosCall3(stream));
    EXPECT_EQ(Drain(PDFL_CosCall32(stream, 1)), "48656C6C6F>");
    EXPECT_EQ(Drain(PDFL_CosCall32(stream, 2)), "Hello");
    PDFL_CosObj dict = PDFL_CosCall31(stream);
    EXPECT_STREQ(PDFL_CorCall7(PDFL_CosCall19(PDFL_CosCall21(dict, Atom("Filter")))), "ASCIIHexDecode");
}

TEST_F(CosCalls, AFileOfTheHostsOwnSyntaxIsWrittenWithItsHeaderAndReadBack)
{
    PDFL_CosObj root = PDFL_CosCall34(doc);
    ASSERT_EQ(PDFL_CosCall2(root), 6);
    PDFL_CosObj settings = PDFL_CosCall13(doc, 1, 0);
    PDFL_CosCall22(root, Atom("Settings"), settings);
    PDFL_CosCall22(settings, Atom("Width"), PDFL_CosCall8(doc, 0, 3 * 65536 / 4));
    PDFL_CosCall22(settings, Atom("Name"), PDFL_CosCall11(doc, 0, "Trap (1)\\", 9));
    PDFL_CosCall22(settings, Atom("On"), PDFL_CosCall9(doc, 0, 1));
    PDFL_CosObj inks = PDFL_CosCall12(doc, 0, 0);
    PDFL_CosCall27(inks, 0, PDFL_CosCall10(doc, 0, Atom("PANTONE 185 C")));
    PDFL_CosCall22(settings, Atom("Inks"), inks);

    std::string file = Temp("prefs");
    HOST_File out = nullptr;
    ASSERT_EQ(PDFL_ASCall26(PDFL_ASCall21(), Path(file), 7, &out), 0);
    HOST_CosSaveRec save;
    save.header = "%VaxoPrefs-1.0";
    PDFL_CosCall41(doc, out, 11, &save);
    EXPECT_EQ(PDFL_ASFileClose(out), 0);

    std::string bytes = ReadFile(file);
    EXPECT_EQ(bytes.substr(0, 15), "%VaxoPrefs-1.0\n");
    if (HaveQpdf())
    {
        // With a PDF header of the same length the body reads as PDF syntax whose
        // cross-reference offsets qpdf accepts without repair.
        std::string pdf = Temp("prefs.pdf");
        std::ofstream(pdf, std::ios::binary) << "%PDF-1.7\n%----" << bytes.substr(14);
        auto [output, status] = Run("qpdf --show-xref " + pdf);
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    }

    EXPECT_EQ(OpenCos(file, "%VaxoTrapParams-1.0"), nullptr);  // another kind of file
    HOST_CosDoc back = OpenCos(file, "%VaxoPrefs-1.0");
    ASSERT_NE(back, nullptr);
    PDFL_CosObj read = PDFL_CosCall21(PDFL_CosCall34(back), Atom("Settings"));
    EXPECT_EQ(PDFL_CosCall17(PDFL_CosCall21(read, Atom("Width"))), 3 * 65536 / 4);
    HOST_Size count = 0;
    EXPECT_EQ(std::string(PDFL_CosCall20(PDFL_CosCall21(read, Atom("Name")), &count), 9), "Trap (1)\\");
    EXPECT_EQ(PDFL_CosCall18(PDFL_CosCall21(read, Atom("On"))), 1);
    EXPECT_STREQ(PDFL_CorCall7(PDFL_CosCall19(PDFL_CosCall25(PDFL_CosCall21(read, Atom("Inks")), 0))),
                 "PANTONE 185 C");

    // Saved in place and read again: the same header.
    HOST_CosSaveRec again;
    PDFL_CosCall46(back, nullptr, 11, &again);
    PDFL_CosCall39(back);
    EXPECT_EQ(ReadFile(file).substr(0, 15), "%VaxoPrefs-1.0\n");
    HOST_CosDoc third = OpenCos(file, "");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(PDFL_CosCall24(PDFL_CosCall21(PDFL_CosCall34(third), Atom("Settings")), Atom("Inks")));
    PDFL_CosCall39(third);
}

TEST_F(CosCalls, HandWrittenFilesOfTheHostsOwnSyntaxOpenEvenWithoutRightOffsets)
{
    // No cross-reference table at all, and header lines shorter and longer than a PDF header.
    for (const char* header : {"%Vx", "%VaxoTrapParams-1.0"})
    {
        std::string file = Temp("handmade");
        std::ofstream(file, std::ios::binary) << header << "\r\n1 0 obj\n<< /Trap 2 0 R >>\nendobj\n"
                                              << "2 0 obj\n<< /Width 0.25 /Sets [/A /B] >>\nendobj\n"
                                              << "trailer\n<< /Root 1 0 R /Size 3 >>\n%%EOF\n";
        HOST_CosDoc read = OpenCos(file, header);
        ASSERT_NE(read, nullptr) << header;
        PDFL_CosObj trap = PDFL_CosCall21(PDFL_CosCall34(read), Atom("Trap"));
        EXPECT_EQ(PDFL_CosCall17(PDFL_CosCall21(trap, Atom("Width"))), 16384) << header;
        EXPECT_EQ(PDFL_CosCall29(PDFL_CosCall21(trap, Atom("Sets"))), 2) << header;
        PDFL_CosCall39(read);
    }
}

TEST_F(CosCalls, DamagedFilesOpenAsFarAsTheyCanBeRepairedOrFailWithTheMappedCode)
{
    std::string sample = ReadFile(Sample());
    std::string brokenXref = sample;
    std::size_t at = brokenXref.rfind("startxref");
    brokenXref.replace(at, std::string::npos, "startxref\n17\n%%EOF\n");
    struct Case
    {
        const char* name;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"broken-xref.pdf", brokenXref, true},
        {"no-startxref.pdf", sample.substr(0, sample.rfind("startxref")), true},
        {"truncated.pdf", sample.substr(0, sample.size() / 3), false},
        {"garbage.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 9 R >> endobj trailer <<>>", false},
        {"header-only.pdf", "%PDF-1.7\n", false},
        {"empty.pdf", "", false},
    };
    for (const Case& c : cases)
    {
        std::string file = Temp(c.name);
        std::ofstream(file, std::ios::binary) << c.bytes;
        HOST_PDDoc pd = nullptr;
        int code = GLIBCodeOf([&] {
            pd = Open(file);
            PDFL_PDCall83(pd);  // the page tree may be what is damaged
        });
        if (c.opens)
        {
            EXPECT_EQ(code, 0) << c.name;
            EXPECT_EQ(PDFL_PDCall83(pd), 1) << c.name;
        }
        else
            EXPECT_TRUE(code / 1000 == 1127) << c.name << ": " << code;
        if (pd)
            PDFL_PDCall71(pd);
        // At the object level a file that cannot be read is answered with 0.
        HOST_CosDoc cos = OpenCos(file, "");
        if (cos)
            PDFL_CosCall39(cos);
        else
            EXPECT_FALSE(c.opens) << c.name;
    }
    EXPECT_EQ(session.OpenDocuments(), 1u);  // the fixture's own
}
TEST_F(CosCalls, MutatedFilesNeverGetFurtherThanTheMappedException)
{
    // Bytes changed at random places: whatever the file then holds, opening it and
    // walking its pages and content ends normally or with a 1127xxx exception.
    std::string original = ReadFile(Fixture("objects.pdf"));
    std::mt19937 random(20261216);
    for (int round = 0; round < 150; ++round)
    {
        std::string bytes = original;
        for (int i = 0; i < 1 + round % 6; ++i)
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        std::string file = Temp("mutated.pdf");
        std::ofstream(file, std::ios::binary) << bytes;
        HOST_PDDoc pd = nullptr;
        int code = GLIBCodeOf([&] {
            pd = Open(file);
            for (std::int32_t i = 0; i < PDFL_PDCall83(pd); ++i)
            {
                HOST_PDPage page = PDFL_PDCall84(pd, i);
                PDFL_PDPageGetRotate(page);
                PDFL_CosCall2(PDFL_PDCall140(page));
                PDFL_PDCall138(page);
            }
            PDFL_CosObj lzw = PDFL_CosCall21(PDFL_CosCall34(PDFL_PDCall78(pd)), Atom("Lzw"));
            if (PDFL_CosCall2(lzw) == 8)
                Drain(PDFL_CosCall32(lzw, 2));
        });
        EXPECT_TRUE(code == 0 || code / 1000 == 1127) << round << ": " << code;
        if (pd)
            PDFL_PDCall71(pd);
    }
    EXPECT_EQ(session.OpenDocuments(), 1u);  // the fixture's own
}
}  // namespace
