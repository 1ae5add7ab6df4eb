// A page's whole content read as one byte stream.

#include <gtest/gtest.h>

#include <string>

#include "CPDF/document/CPDF_Page.h"
#include "CPDF/content/iCPDF_ContentStreamImpl.h"
#include "CPDF_TestTrees.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

std::string ReadAll(const GLOB_StreamData& data)
{
    return VX_ReadWholeStream(data);
}

class ContentStreamTest : public ::testing::Test {
protected:
    GLOB_Object Plain(const std::string& bytes) { return doc.NewStream(GLOB_StreamData(bytes), GLOB_Object()); }
    // Stored hex-encoded, so that reading must decode it.
    GLOB_Object Hex(const std::string& hex)
    {
        return doc.NewStream(GLOB_StreamData(hex.data(), static_cast<uint32_t>(hex.size()), GLOB_SourceModeCopy,
                                             doc.NewName("ASCIIHexDecode"), GLOB_Object()),
                             GLOB_Object());
    }

    CPDF_Doc doc = CPDF_NewTreeDoc(1, 1);
    CPDF_Page page = doc.GetPage(0);
};

TEST_F(ContentStreamTest, StreamsAreJoinedWithOneSpace)
{
    EXPECT_EQ(ReadAll(page.GetContentStreamData()), " ");

    page.SetContents(Hex("3020302031203120726520660A>"));
    EXPECT_EQ(ReadAll(page.GetContentStreamData()), "0 0 1 1 re f\n");

    page.SetContents(GLOB_ObjectVector{Plain("q"), Hex("51>")}.MakeArray(&doc));
    const GLOB_StreamData joined = page.GetContentStreamData();
    EXPECT_EQ(ReadAll(joined), "q Q");
    // Read again from the start.
    EXPECT_EQ(ReadAll(joined), "q Q");
    EXPECT_EQ(joined.GetRawLength(), 4u);  // "q" and "51>"

    page.SetContents(GLOB_ObjectVector{Plain("a"), Plain(""), Plain("b")}.MakeArray(&doc));
    EXPECT_EQ(ReadAll(page.GetContentStreamData()), "a  b");

    page.SetContents(doc.NewArray());
    EXPECT_EQ(ReadAll(page.GetContentStreamData()), "");
}

TEST_F(ContentStreamTest, SameContentsAreTheSameSourceAndRawSeekIsRefused)
{
    const GLOB_Object contents = GLOB_ObjectVector{Plain("q"), Plain("Q")}.MakeArray(&doc, true);
    page.SetContents(contents);
    const GLOB_StreamData a = page.GetContentStreamData();
    const GLOB_StreamData b = page.GetContentStreamData();
    EXPECT_TRUE(a.IsSameStream(b));
    page.SetContents(GLOB_ObjectVector{Plain("q")}.MakeArray(&doc, true));
    EXPECT_FALSE(a.IsSameStream(page.GetContentStreamData()));
    EXPECT_FALSE(a.IsShareable());

    VX_LogCapture log;
    const GLOB_StreamReadState state = a.OpenRead(0);
    EXPECT_THROW(a.GetSource()->SeekRaw(*state, 0), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Logic error; iCPDF_ContentStreamImpl::SeekRaw() isn't supported."});
    a.CloseRead(state);

    EXPECT_TRUE(CPDF_IsContentsObject(contents));
    EXPECT_FALSE(CPDF_IsContentsObject(GLOB_ObjectVector{Plain("q"), doc.NewDict()}.MakeArray(&doc)));
}

TEST_F(ContentStreamTest, DecodedSeekWorksAcrossStreams)
{
    page.SetContents(GLOB_ObjectVector{Plain("abc"), Plain("def")}.MakeArray(&doc));
    const GLOB_StreamData data = page.GetContentStreamData();
    const GLOB_StreamReadState state = data.OpenRead(0);
    data.Seek(state, 4);
    FILT_FilterBuffer& output = data.Read(state);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.GetReadPos()), output.DataAvailable()), "def");
    data.CloseRead(state);
}

}  // namespace
