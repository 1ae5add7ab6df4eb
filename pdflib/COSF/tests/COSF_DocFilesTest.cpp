// Host document files: creating, opening, saving and securing documents
// through the host, checked with qpdf where it is installed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_Versions.h"
#include "COSF/iCOSF_PDFL_StmRdStCore.h"
#include "COSF/iCOSF_PDFL_StreamImpl.h"
#include "COSF_TestHost.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Raise.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

class HostFiles : public ::testing::Test {
protected:
    COSF_TestHost host;
    VX_LogCapture log;

    static int CodeOf(const std::function<void()>& work, std::string* message = nullptr)
    {
        try {
            work();
        } catch (const GLIB_Exception& e) {
            if (message)
                *message = e.GetNarrowMessage();
            return e.GetCode();
        }
        return 0;
    }

    static std::string Decoded(const GLOB_StreamData& data, uint16_t* mode = nullptr)
    {
        const GLOB_StreamReadState state = data.OpenRead(0);
        if (mode)
            *mode = static_cast<iCOSF_PDFL_StmRdStCore&>(*state).GetMode();
        std::string bytes = VX_ReadStreamState(data, state);
        data.CloseRead(state);
        return bytes;
    }
};

TEST(HostVersions, CodesGiveVersionsAndHeaders)
{
    VX_LogCapture log;
    std::uint16_t major = 9, minor = 9;
    COSF_VersionToHostVersion(5, major, minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 5);
    COSF_VersionToHostVersion(0, major, minor);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(COSF_VersionToHeader(4, "%PDF-1.7"), "%PDF-1.3");
    EXPECT_EQ(COSF_VersionToHeader(0, "%PDF-1.7"), "%PDF-1.7");
    EXPECT_EQ(COSF_VersionToCosHeader(4, "%VaxoTrapParams-1.0"), "%VaxoTrapParams-1.3");
    EXPECT_EQ(COSF_HeaderPrefix("%NoDash"), "%NoDash");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(COSF_VersionToHeader(7, "%PDF-1.4"), "%PDF-1.4");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Formatted()[0].find("Unexpected PDF header version, using default"), std::string::npos);
}

TEST_F(HostFiles, RefusedOpensAndCreatesSayWhy)
{
    COSF_TempPath missing(".pdf");
    GLOB_Doc doc = COSF_NewDoc();
    std::string message;
    EXPECT_EQ(CodeOf([&] { doc.Open(GFIL_FileSpec(missing.Path()), 0, ""); }, &message), COSF_ErrOpen);
    EXPECT_NE(message.find("; the file doesn't exist"), std::string::npos);

    COSF_TempPath script(".ps");
    COSF_WriteFile(script.Path(), "%!PS-Adobe-3.0\n");
    EXPECT_EQ(CodeOf([&] { doc.Open(GFIL_FileSpec(script.Path()), 0, ""); }, &message), COSF_ErrNotADocument);
    EXPECT_EQ(message.find("File header \"%!PS-Adobe-3.0"), 0u);
    EXPECT_FALSE(doc.IsOpen());

    EXPECT_EQ(CodeOf([&] { doc.Create("PDF-1.3", 0); }, &message), COSF_ErrInvalidHeader);
    EXPECT_EQ(message, "Invalid CosDoc header \"PDF-1.3\"; cannot Create() with this value");
}

TEST_F(HostFiles, ADocumentChangedAndSavedPassesQpdfCheck)
{
    COSF_TempPath original(".pdf"), saved(".pdf"), plain(".pdf");
    COSF_WriteFile(plain.Path(), COSF_MinimalPdf("%PDF-1.4"));
    // Where qpdf is there, the file gets a cross-reference stream and object
    // streams, as files of current producers have.
    if (!COSF_HaveTool("qpdf") ||
        COSF_Run("qpdf --object-streams=generate '" + plain.Path() + "' '" + original.Path() + "'") != 0)
        COSF_WriteFile(original.Path(), COSF_ReadFile(plain.Path()));
    const std::string before = COSF_ReadFile(original.Path());
    {
        GLOB_Doc doc = COSF_NewDoc();
        doc.Open(GFIL_FileSpec(original.Path()), COSF_OpenWritable, "");
        ASSERT_NE(COSF_GetImpl(doc)->GetPDDoc(), nullptr);
        EXPECT_EQ(doc.GetHeader().substr(0, 7), "%PDF-1.");
        EXPECT_TRUE(doc.HasFile());
        EXPECT_FALSE(doc.IsReadOnly());
        const GLOB_Object root = doc.GetRoot();
        root.PutText("Lang", "en");
        doc.SetInfoString("Title", "Changed");
        doc.SaveAs(GFIL_FileSpec(saved.Path()), 0);
        doc.Close();
    }
    EXPECT_EQ(COSF_ReadFile(original.Path()), before);  // saved under another name only
    GLOB_Doc reread = COSF_NewDoc();
    reread.Open(GFIL_FileSpec(saved.Path()), 0, "");
    EXPECT_EQ(reread.GetRoot().GetString("Lang", ""), "en");
    EXPECT_EQ(reread.GetInfoDict().GetString("Title", ""), "Changed");
    reread.Close();
    EXPECT_EQ(host.session.OpenFiles(), 0u);
    EXPECT_EQ(host.session.LivePaths(), 0u);

    if (!COSF_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    std::string output;
    EXPECT_EQ(COSF_Run("qpdf --check '" + saved.Path() + "'", &output), 0) << output;
}

TEST_F(HostFiles, OldHeadersAreRaisedOnlyForWriting)
{
    COSF_TempPath path(".pdf");
    COSF_WriteFile(path.Path(), COSF_MinimalPdf("%PDF-1.2"));
    {
        GLOB_Doc reader = COSF_NewDoc();
        reader.Open(GFIL_FileSpec(path.Path()), 0, "");
        EXPECT_EQ(reader.GetHeader(), "%PDF-1.2");
        EXPECT_TRUE(reader.IsReadOnly());
    }
    EXPECT_EQ(COSF_ReadFile(path.Path()).substr(0, 8), "%PDF-1.2");

    GLOB_Doc writer = COSF_NewDoc();
    writer.Open(GFIL_FileSpec(path.Path()), COSF_OpenWritable, "");
    EXPECT_EQ(writer.GetHeader(), "%PDF-1.3");
    EXPECT_EQ(COSF_ReadFile(path.Path()).substr(0, 8), "%PDF-1.3");
    writer.GetRoot().PutInteger("Marked", 1);
    writer.Save(4, 0);
    writer.Close();
    const std::string bytes = COSF_ReadFile(path.Path());
    EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.3");
    EXPECT_NE(bytes.find("/Marked"), std::string::npos);
}

TEST_F(HostFiles, FilesOfTheSystemsOwnSyntaxAreBareObjectDocuments)
{
    COSF_TempPath first(".vxp"), second(".vxp");
    {
        GLOB_Doc doc = COSF_NewDoc();
        doc.CreateForFile(GFIL_FileSpec(first.Path()), "%VaxoTrapParams-1.0", 0);
        EXPECT_EQ(COSF_GetImpl(doc)->GetPDDoc(), nullptr);
        doc.GetRoot().PutInteger("Width", 3);
        doc.Save(4, 0);
        EXPECT_EQ(doc.GetHeader(), "%VaxoTrapParams-1.3");
        doc.Close();
    }
    EXPECT_EQ(COSF_ReadFile(first.Path()).substr(0, 19), "%VaxoTrapParams-1.3");
    {
        GLOB_Doc doc = COSF_NewDoc();
        doc.Open(GFIL_FileSpec(first.Path()), COSF_OpenWritable, "");
        EXPECT_EQ(COSF_GetImpl(doc)->GetPDDoc(), nullptr);
        EXPECT_EQ(doc.GetRoot().GetInteger("Width", 0), 3);
        doc.GetRoot().PutInteger("Width", 4);
        doc.SaveAs(GFIL_FileSpec(second.Path()), 0);
        EXPECT_TRUE(doc.IsOpen());
        EXPECT_EQ(doc.GetRoot().GetInteger("Width", 0), 4);
    }
    GLOB_Doc reread = COSF_NewDoc();
    reread.Open(GFIL_FileSpec(second.Path()), 0, "");
    EXPECT_EQ(reread.GetRoot().GetInteger("Width", 0), 4);
    EXPECT_EQ(reread.GetHeader(), "%VaxoTrapParams-1.3");
    reread.Close();
    EXPECT_EQ(host.session.OpenFiles(), 0u);
}

TEST_F(HostFiles, APdfOpenedAsObjectDocumentHasNoDocumentLayer)
{
    COSF_TempPath path(".pdf");
    COSF_WriteFile(path.Path(), COSF_MinimalPdf("%PDF-1.4"));
    GLOB_Doc doc = COSF_NewDoc();
    doc.Open(GFIL_FileSpec(path.Path()), COSF_OpenAsCosDoc, "");
    EXPECT_EQ(COSF_GetImpl(doc)->GetPDDoc(), nullptr);
    EXPECT_EQ(doc.GetRoot().GetRequiredName("Type"), "Catalog");
}

TEST_F(HostFiles, ADocumentLayerRefusalOtherThanSecurityFallsBackToTheObjectLayer)
{
    COSF_TempPath path(".pdf");
    COSF_WriteFile(path.Path(), COSF_MinimalPdf("%PDF-1.4"));
    static HOST_ErrorCode refusal;
    host.session.PDModel().Install<HOST_PDModelEntry<291>>(
        +[](HOST_Path, HOST_FileSysRec*, HOST_PDAuthProc, void*, HOST_Word) -> HOST_PDDoc {
            HOST_RaiseError(refusal);
        });
    refusal = HOST_kErrBadPDF;
    GLOB_Doc doc = COSF_NewDoc();
    doc.Open(GFIL_FileSpec(path.Path()), 0, "");
    EXPECT_EQ(COSF_GetImpl(doc)->GetPDDoc(), nullptr);
    EXPECT_EQ(doc.GetRoot().GetRequiredName("Type"), "Catalog");

    refusal = HOST_kErrBadPassword;
    EXPECT_EQ(CodeOf([&] { doc.Open(GFIL_FileSpec(path.Path()), 0, ""); }), COSF_ErrSecurity);
    EXPECT_FALSE(doc.IsOpen());
}

TEST_F(HostFiles, SecuritySetOnADocumentIsWrittenAndRemovable)
{
    COSF_TempPath original(".pdf"), secured(".pdf"), plain(".pdf");
    COSF_WriteFile(original.Path(), COSF_MinimalPdf("%PDF-1.4"));
    {
        GLOB_Doc doc = COSF_NewDoc();
        doc.Open(GFIL_FileSpec(original.Path()), COSF_OpenWritable, "");
        doc.SetDocSecurity("user", "owner", COSF_RestrictPrint | COSF_RestrictCopy, "");
        EXPECT_TRUE(PDFL_PDCall74(COSF_GetImpl(doc)->GetPDDoc()) & HOST_kPDDocRequiresFullSave);
        doc.SaveAs(GFIL_FileSpec(secured.Path()), 0);
    }
    {
        GLOB_Doc doc = COSF_NewDoc();
        std::string message;
        EXPECT_EQ(CodeOf([&] { doc.Open(GFIL_FileSpec(secured.Path()), 0, "wrong"); }), COSF_ErrSecurity);
        doc.Open(GFIL_FileSpec(secured.Path()), COSF_OpenWritable, "user");
        EXPECT_EQ(doc.GetPermissions() & (COSF_RestrictPrint | COSF_RestrictCopy),
                  COSF_RestrictPrint | COSF_RestrictCopy);
        EXPECT_EQ(CodeOf([&] { doc.SetDocSecurity("", "", 0, "user"); }, &message), COSF_ErrSecurity);
        EXPECT_EQ(message, "Unable to change security; The owner password is required for this action.");
        doc.SetDocSecurity("", "", 0, "owner");
        doc.SaveAs(GFIL_FileSpec(plain.Path()), 0);
    }
    if (!COSF_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    std::string output;
    COSF_Run("qpdf --show-encryption --password=owner '" + secured.Path() + "'", &output);
    EXPECT_NE(output.find("R = 6"), std::string::npos) << output;
    EXPECT_NE(output.find("print low resolution: not allowed"), std::string::npos) << output;
    EXPECT_NE(output.find("extract for any purpose: not allowed"), std::string::npos) << output;
    EXPECT_NE(output.find("modify annotations: allowed"), std::string::npos) << output;
    COSF_Run("qpdf --show-encryption '" + plain.Path() + "'", &output);
    EXPECT_NE(output.find("File is not encrypted"), std::string::npos) << output;
}

TEST_F(HostFiles, SecurityRecordHoldsPasswordsAndFlippedPermissions)
{
    static HOST_StdSecurityData installed;
    host.session.PDModel().Install<HOST_PDModelEntry<110>>(
        +[](HOST_PDDoc, HOST_StdSecurityData* data) { installed = *data; });
    GLOB_Doc doc = COSF_NewDoc();
    doc.Create("%PDF-1.4", 0);
    doc.SetDocSecurity(std::string(300, 'u'), "", COSF_RestrictPrint | COSF_RestrictCopy, "");
    EXPECT_EQ(installed.hasUserPassword, 1);
    EXPECT_EQ(installed.newUserPassword, 1);
    EXPECT_EQ(std::string(installed.userPassword).size(), 254u);
    EXPECT_EQ(installed.hasOwnerPassword, 0);
    EXPECT_EQ(installed.permissions, 0xFFFFFFFFu & ~0x04u & ~0x10u);
}

TEST_F(HostFiles, LzwStreamsAreDecodedByTheHost)
{
    COSF_TempPath path(".pdf");
    const std::string text = "Hello LZW, decoded in the host";
    COSF_WriteFile(path.Path(), COSF_MinimalPdf("%PDF-1.4", "/Filter /LZWDecode", COSF_LzwEncode(text)));
    GLOB_Doc doc = COSF_NewDoc();
    doc.Open(GFIL_FileSpec(path.Path()), 0, "");
    const GLOB_Object stream = doc.GetRoot().Get("Data");
    ASSERT_EQ(stream.GetType(), GLOB_TypeStream);
    uint16_t mode = 0;
    EXPECT_EQ(Decoded(stream.GetStreamData(), &mode), text);
    EXPECT_EQ(mode, iCOSF_PDFL_StreamImpl::kModeDecoded);
    EXPECT_GT(COSF_GetImpl(doc)->GetStreamPosition(stream), 0);
}

TEST_F(HostFiles, ClosingAWrappedDocumentLeavesItOpen)
{
    HOST_PDDoc pdDoc = PDFL_PDCall69();
    {
        GLOB_Doc wrapped = COSF_WrapPDDoc(pdDoc);
        EXPECT_TRUE(wrapped.IsOpen());
        EXPECT_TRUE(wrapped.IsReadOnly());
        EXPECT_TRUE(wrapped.HasFile());
        wrapped.GetRoot().PutInteger("Seen", 1);
        wrapped.Close();
    }
    {
        GLOB_Doc bare = COSF_WrapCosDoc(PDFL_PDCall78(pdDoc));
        EXPECT_TRUE(bare.HasFile());
        bare.Close();
    }
    EXPECT_EQ(host.session.OpenDocuments(), 1u);
    GLOB_Doc again = COSF_WrapPDDoc(pdDoc);
    EXPECT_EQ(again.GetRoot().GetInteger("Seen", 0), 1);
    PDFL_PDCall71(pdDoc);
}

}  // namespace
