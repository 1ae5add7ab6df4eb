// The lexer, parser and writers over stream data: decoded reads through a
// Flate filter, writes into stream data, stream data passed through, and
// stream objects refused by the writer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/writer/GLOB_ObjectMultiWriter.h"
#include "GLOB/writer/GLOB_ObjectWriter.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

std::string ReadAll(const GLOB_StreamData& data, int32_t raw = 0)
{
    return VX_ReadWholeStream(data, raw);
}

// Content written through a Flate-encoding stream data, then parsed back.
TEST(SyntaxStreamDataTest, WriterIntoEncodedStreamDataAndParserOverItsDecodedBytes)
{
    const GLOB_Object filter = GLOB_NewDefaultDocName(GLOB_NameFlateDecode);
    GLOB_StreamData data(filter, GLOB_Object(), 1);
    GLOB_ObjectWriter writer(data);
    EXPECT_TRUE(writer.IsOpen());
    for (int i = 0; i < 30000; ++i) {
        writer.WriteInteger(i);
        writer.WriteName("Name" + std::to_string(i % 10));
        writer.WriteString("(str)");
        writer.WriteOperator("op");
    }
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_LT(ReadAll(data, 1).size(), ReadAll(data).size());  // stored compressed

    GLOB_OperatorParser parser(0, data);
    int count = 0;
    while (parser.ParseNext()) {
        ASSERT_EQ(parser.GetStack().GetCount(), 3u);
        ASSERT_EQ(parser.GetStack()[0].GetInteger(), count);
        ASSERT_EQ(parser.GetStack()[2].GetBytes(), "(str)");
        ++count;
    }
    EXPECT_EQ(count, 30000);

    // Stream data with nothing written has no byte source: the end at once.
    GLOB_StreamData unwritten(GLOB_Object(), GLOB_Object(), 0);
    GLOB_OperatorParser none(0, unwritten);
    EXPECT_FALSE(none.ParseNext());
}

TEST(SyntaxStreamDataTest, StreamDataPassesThroughAndStreamObjectsAreRefused)
{
    GLOB_StreamData source(std::string("BT /F1 12 Tf ET\n"));
    std::vector<GLOB_StreamData> outputs{GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0),
                                         GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0)};
    GLOB_ObjectMultiWriter writer(outputs);
    writer.WriteOperator("q");
    writer.WriteStreamData(source, false);
    writer.WriteInteger(1);
    writer.WriteOperator("w");

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object stream = doc.NewStream(source, doc.NewDict());
    try {
        writer.WriteObject(stream);
        FAIL() << "a stream object was written";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151023);
        EXPECT_EQ(e.GetNarrowMessage(), "Unable to write objects of type Stream to a COS stream\n");
    }
    writer.Close();
    for (const GLOB_StreamData& output : outputs) {
        EXPECT_TRUE(output.IsFinished());
        EXPECT_EQ(ReadAll(output), "q\nBT /F1 12 Tf ET\n 1 w\n");
    }
}

}  // namespace
