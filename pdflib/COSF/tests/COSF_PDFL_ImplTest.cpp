// What the host back end adds of its own: fixed-point reals, the kind map,
// identities, permissions, the stream modes and the way exceptions cross the
// host during dictionary enumeration.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/iCOSF_PDFL_StmRdStCore.h"
#include "COSF/iCOSF_PDFL_StreamImpl.h"
#include "COSF/iCOSF_PDFL_StreamProc.h"
#include "COSF_TestHost.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/message/GLOB_StreamReadMessage.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "host/HOST_CosEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "PDFL/PDFL_HostCall.h"
#include "host/HOST_Raise.h"
#include "PDFL/PDFL_HostTables.h"
#include <cmath>
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

class HostImpl : public ::testing::Test {
protected:
    COSF_TestHost host;
    GLOB_Doc doc = MakeDoc();
    COSF_PDFL_Impl* impl = COSF_GetImpl(doc);

    static GLOB_Doc MakeDoc()
    {
        GLOB_Doc made = COSF_NewDoc();
        made.Create("%PDF-1.3", 0);
        return made;
    }

    void TearDown() override
    {
        doc = GLOB_Doc();
        EXPECT_EQ(host.session.Frames().Depth(), 0);
    }

    static std::string ReadAll(const GLOB_StreamData& data)
    {
        return VX_ReadWholeStream(data, 0);
    }

    // The text the host writes for a value: the catalog saved in a file.
    std::string WrittenText(const GLOB_Object& value)
    {
        COSF_TempPath path(".pdf");
        doc.GetRoot().PutPath("Written", value);
        doc.SaveAs(GFIL_FileSpec(path.Path()), 0);
        const std::string bytes = COSF_ReadFile(path.Path());
        std::size_t at = bytes.find("/Written ");
        if (at == std::string::npos)
            return "(not written)";
        at += 9;
        return bytes.substr(at, bytes.find_first_of(" /\r\n>]", at) - at);
    }
};

TEST_F(HostImpl, RealsAreFixedPointRoundedHalfAwayFromZero)
{
    struct Case {
        double value;
        HOST_Fixed fixed;
    } cases[] = {{0.5, 32768}, {-0.5, -32768}, {1.0 / 131072, 1}, {-1.0 / 131072, -1},
                 {1.0 / 262144, 0}, {0.0, 0}, {1.5, 98304}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(COSF_RealToFixed(c.value), c.fixed) << c.value;
        EXPECT_EQ(PDFL_CosCall17(COSF_GetCosObj(doc.NewReal(c.value))), c.fixed) << c.value;
    }
    EXPECT_EQ(impl->RealValue(doc.NewReal(1.5)), 1.5);
}

// The host's table of version 0x70000 carries reals as doubles: a real keeps
// its value both ways, read from a file (a Type 3 font matrix of 0.001, which
// 16.16 reads as 66/65536, 0.7 % large) and made and written in the
// shortest text that reads back the same. A host without it keeps 16.16.
TEST_F(HostImpl, RealsKeepTheirValueWhereTheHostCarriesDoubles)
{
    const struct {
        double value;
        const char* written;
    } cases[] = {{0.001, "0.001"},       {0.01338, "0.01338"},        {-2.5e-7, "-0.00000025"},
                 {612.25, "612.25"},     {1e12, "1000000000000"},     {0.1 + 0.2, "0.30000000000000004"},
                 {std::nan(""), "0"}};
    ASSERT_TRUE(COSF_HostCarriesDoubles());
    for (const auto& c : cases) {
        const GLOB_Object real = doc.NewReal(c.value);
        EXPECT_EQ(WrittenText(real), c.written) << c.value;
        EXPECT_EQ(impl->RealValue(real), c.value == c.value ? c.value : 0.0) << c.value;
    }

    COSF_TempPath path(".pdf");
    COSF_WriteFile(path.Path(), COSF_MinimalPdf("%PDF-1.4", "/FontMatrix [0.001 0 0 0.001 0 0] /W 0.01338", "x"));
    GLOB_Doc file = COSF_NewDoc();
    file.Open(GFIL_FileSpec(path.Path()), 0, "");
    const GLOB_Object dict = file.GetRoot().Get("Data").GetStreamDict();
    EXPECT_EQ(COSF_GetImpl(file)->RealValue(dict.Get("FontMatrix").GetAt(0)), 0.001);
    EXPECT_EQ(dict.GetRequiredNumber("W"), 0.01338);

    const std::uint32_t granted = gPDFL_HostTables.cosVersion;
    gPDFL_HostTables.cosVersion = 0x50000;
    EXPECT_EQ(dict.GetRequiredNumber("W"), 877 / 65536.0);
    EXPECT_EQ(WrittenText(doc.NewReal(0.001)), "0.001007");
    gPDFL_HostTables.cosVersion = granted;
}

TEST_F(HostImpl, HostKindsMapToObjectKinds)
{
    // Dictionary and array swap their codes between host and object layer.
    EXPECT_EQ(PDFL_CosCall2(COSF_GetCosObj(doc.NewDict())), 6);
    EXPECT_EQ(doc.NewDict().GetType(), GLOB_TypeDict);
    EXPECT_EQ(PDFL_CosCall2(COSF_GetCosObj(doc.NewArray())), 7);
    EXPECT_EQ(doc.NewArray().GetType(), GLOB_TypeArray);

    static std::int32_t code;
    host.session.Cos().Install<HOST_CosEntry<2>>(+[](HOST_CosObj) -> std::int32_t { return code; });
    VX_LogCapture log;
    code = 9;
    EXPECT_THROW(doc.NewInteger(1).GetType(), GLIB_FatalException);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Formatted().back().find("Unrecognized PDFL CosType: 9"), std::string::npos);
}

TEST_F(HostImpl, NativeIdIsTheHostObjectAndAbsentKeysGiveTheNullObject)
{
    const GLOB_Object dict = doc.NewDict(0, true);
    const PDFL_CosObj obj = COSF_GetCosObj(dict);
    EXPECT_EQ(dict.GetNativeId().m_Value, obj.a);
    EXPECT_EQ(dict.GetNativeId().m_Second, obj.b);
    EXPECT_EQ(dict.GetNativeId().m_Kind, 0);

    const GLOB_Object absent = dict.Get("Missing");
    EXPECT_FALSE(absent.IsEmpty());  // a handle on the host's null object
    EXPECT_EQ(absent.GetType(), GLOB_TypeNull);
    dict.PutInteger("N", 1);
    impl->DictPut(dict, "Nothing", doc.NewNull());
    GLOB_Object out = doc.NewInteger(5);
    EXPECT_FALSE(impl->DictGetIfKnown(dict, "Nothing", out));
    EXPECT_EQ(impl->IntegerValue(out), 5);
}

TEST_F(HostImpl, ObjectsOfAnotherHostDocumentAreRefusedUnlessScalar)
{
    GLOB_Doc other = MakeDoc();
    const PDFL_CosObj foreign = COSF_GetCosObj(other.NewDict(0, true));
    try {
        COSF_MakeObject(doc, foreign);
        FAIL() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), COSF_ErrForeignObject);
        EXPECT_EQ(e.GetNarrowMessage(), "GLOB_Doc does not match PDFL_CosObj's document");
    }
    const GLOB_Object scalar = COSF_MakeObject(doc, COSF_GetCosObj(other.NewInteger(4)));
    EXPECT_EQ(impl->IntegerValue(scalar), 4);
    const GLOB_Object own = COSF_MakeObject(doc, COSF_GetCosObj(doc.NewArray(0, true)));
    EXPECT_EQ(own.GetType(), GLOB_TypeArray);
}

TEST_F(HostImpl, PermissionsReportWhatIsNotGranted)
{
    EXPECT_EQ(impl->GetPermissions(), 0);
    EXPECT_EQ(impl->GetImplementationType(), GLOB_ImplAcrobat_500);
    static HOST_Word granted;
    host.session.PDModel().Install<HOST_PDModelEntry<114>>(+[](HOST_PDDoc) -> HOST_Word { return granted; });
    struct Case {
        HOST_Word granted;
        int32_t refused;
    } cases[] = {{HOST_kPermAll, 0},
                 {HOST_kPermAll & ~HOST_kPermPrint, 2},
                 {HOST_kPermAll & ~(HOST_kPermOwner | HOST_kPermCopy), 1 | 8},
                 {HOST_kPermAll & ~(HOST_kPermEdit | HOST_kPermEditNotes), 4 | 0x10}};
    for (const Case& c : cases) {
        granted = c.granted;
        EXPECT_EQ(impl->GetPermissions(), c.refused);
    }
    GLOB_Doc bare = COSF_NewDoc();
    bare.Create("%VaxoPrefs-1.0", 0);
    EXPECT_EQ(bare.GetPermissions(), 0);  // no document layer
}

TEST_F(HostImpl, TrappedIsANameInTheInformationDictionary)
{
    impl->SetTrapped("True");
    EXPECT_EQ(doc.GetInfoDict().GetRequiredName("Trapped"), "True");
    impl->SetTrapped("");
    EXPECT_FALSE(impl->DictKnown(doc.GetInfoDict(), "Trapped"));
}

// An exception thrown by system code inside an enumeration callback.
TEST_F(HostImpl, AnExceptionInsideEnumerationReachesTheCallerUnchanged)
{
    const GLOB_Object dict = doc.NewDict();
    dict.PutInteger("A", 1);
    dict.PutInteger("B", 2);
    host.session.Cos().Install<HOST_CosEntry<19>>(+[](HOST_CosObj) -> HOST_Atom {
        GLIB_Exception e(1151007, "key refused", "test", 1);
        e.SetParameter(0u, "first");
        throw e;
    });
    std::vector<std::string> keys;
    try {
        impl->DictGetKeys(dict, keys, false);
        FAIL() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151007);
        EXPECT_EQ(e.GetNarrowMessage(), "key refused");
        EXPECT_EQ(e.GetParameter(0), L"first");
    }
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(COSF_HasPendingException());
    EXPECT_EQ(host.session.Frames().Depth(), 0);
}

TEST_F(HostImpl, AHostErrorInsideEnumerationComesBackWithItsOwnCode)
{
    const GLOB_Object dict = doc.NewDict();
    dict.PutInteger("A", 1);
    host.session.Cos().Install<HOST_CosEntry<19>>(+[](HOST_CosObj) -> HOST_Atom {
        HOST_RaiseError(HOST_MakeErrorCode(9, 3));
    });
    try {
        impl->DictCountKeys(dict);  // counts without asking for key names
        std::vector<std::string> keys;
        impl->DictGetKeys(dict, keys, true);
        FAIL() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), COSF_ErrHost);
        EXPECT_EQ(e.GetParameter(0), std::to_wstring(HOST_MakeErrorCode(9, 3)));
    }
}

TEST_F(HostImpl, TheLibraryGuardBindsOnlyWhenNotDeferred)
{
    COSF_ResetPDFLibrary();
    { COSF_PDFL_Library deferred(true); }
    EXPECT_EQ(PDFL_GetHostErrorHandler(), nullptr);
    { COSF_PDFL_Library bound(false); }
    EXPECT_EQ(PDFL_GetHostErrorHandler(), &COSF_HostErrorHandler);
}

// ---- host stream data ----

TEST_F(HostImpl, KnownFiltersDecodeHereAndUnknownOnesInTheHost)
{
    const std::string text = "stream text to be compressed, stream text to be compressed";
    const GLOB_StreamData flate(text.data(), static_cast<uint32_t>(text.size()), GLOB_SourceModeFlate,
                                GLOB_Object(), GLOB_Object());
    const GLOB_StreamData plain(text);
    const GLOB_Object flateStream = doc.NewStream(flate, GLOB_Object());
    const GLOB_Object plainStream = doc.NewStream(plain, GLOB_Object());

    const GLOB_StreamData read = flateStream.GetStreamData();
    const GLOB_StreamReadState state = read.OpenRead(0);
    auto& hostState = static_cast<iCOSF_PDFL_StmRdStCore&>(*state);
    EXPECT_EQ(hostState.GetMode(), iCOSF_PDFL_StreamImpl::kModeStored);
    EXPECT_TRUE(state.HasFilters());
    EXPECT_FALSE(read.HasDecodedLength());
    read.CloseRead(state);
    EXPECT_EQ(ReadAll(read), text);

    // Without a filter the length is known as soon as a read state opens.
    const GLOB_StreamData unfiltered = plainStream.GetStreamData();
    const GLOB_StreamReadState plainState = unfiltered.OpenRead(0);
    EXPECT_TRUE(unfiltered.HasDecodedLength());
    EXPECT_EQ(unfiltered.GetDecodedLength(), text.size());
    unfiltered.CloseRead(plainState);
    EXPECT_FALSE(unfiltered.IsShareable());
}

TEST_F(HostImpl, RewindStartsOverAndSameSourceFollowsTheHostObject)
{
    std::string payload(150000, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    const GLOB_Object stream = doc.NewStream(GLOB_StreamData(payload), GLOB_Object());
    const GLOB_StreamData data = stream.GetStreamData();
    const GLOB_StreamReadState state = data.OpenRead(0);
    FILT_FilterBuffer& first = data.Read(state);
    EXPECT_EQ(first.DataAvailable(), iCOSF_PDFL_StmRdStCore::kBlockSize);  // one host block
    first.Consume(first.DataAvailable());
    data.Seek(state, 10);  // backwards: a rewind, then reading forward
    FILT_FilterBuffer& again = data.Read(state);
    ASSERT_GT(again.DataAvailable(), 0u);
    EXPECT_EQ(static_cast<char>(*again.GetReadPos()), payload[10]);
    data.CloseRead(state);

    EXPECT_TRUE(data.IsSameStream(stream.GetStreamData()));
    const GLOB_Object other = doc.NewStream(GLOB_StreamData(payload), GLOB_Object());
    EXPECT_FALSE(data.IsSameStream(other.GetStreamData()));
    EXPECT_EQ(host.session.LiveStreams(), 0u);
}

TEST_F(HostImpl, SeekingRawIsRefused)
{
    const GLOB_Object stream = doc.NewStream(GLOB_StreamData(std::string("abc")), GLOB_Object());
    const GLOB_StreamData data = stream.GetStreamData();
    const GLOB_StreamReadState state = data.OpenRead(1);
    VX_LogCapture log;
    EXPECT_THROW(data.GetSource()->SeekRaw(*state, 1), GLIB_FatalException);
    data.CloseRead(state);
}

TEST_F(HostImpl, TheReadProcedureFillsWholeBuffersUntilTheEnd)
{
    const std::string payload(10000, 'x');
    iCOSF_PDFL_StreamProc proc{GLOB_StreamData(payload)};
    ASSERT_NE(proc.GetHostStream(), nullptr);
    EXPECT_EQ(proc.GetHostStream(), proc.GetHostStream());
    std::vector<char> buffer(4096);
    EXPECT_EQ(iCOSF_PDFL_StreamProc::ProcStreamRead(buffer.data(), 4096, &proc), 4096);
    EXPECT_EQ(iCOSF_PDFL_StreamProc::ProcStreamRead(buffer.data(), 4096, &proc), 4096);
    EXPECT_EQ(iCOSF_PDFL_StreamProc::ProcStreamRead(buffer.data(), 4096, &proc), 1808);
    EXPECT_EQ(iCOSF_PDFL_StreamProc::ProcStreamRead(buffer.data(), 4096, &proc), 0);
}

// Stops every read of the stream data it watches, as a cancelled progress
// monitor does.
struct Canceller : GLIB_MessageTarget {
    void OnRead(const GLOB_StreamReadMessage&) { throw GLIB_Exception(1206003, "Cancel requested", "test", 1); }
};

TEST_F(HostImpl, AnExceptionInTheReadProcedureReachesTheMakerOfTheStream)
{
    Canceller canceller;
    GLOB_StreamData data(std::string(5000, 'c'));
    data.AddCallback(GLIB_NEW GLIB_Callback<Canceller, GLOB_StreamReadMessage>(&canceller, &Canceller::OnRead));
    VX_LogCapture log;
    try {
        doc.NewStream(data, GLOB_Object());
        FAIL() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1206003);
        EXPECT_EQ(e.GetNarrowMessage(), "Cancel requested");
    }
    EXPECT_EQ(host.session.Frames().Depth(), 0);
    EXPECT_EQ(host.session.LiveStreams(), 0u);
    EXPECT_FALSE(COSF_HasPendingException());
}

}  // namespace
