#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB_StreamRecorder.h"
#include "GLOB_StreamTestSupport.h"

using namespace glob_test;

namespace {

std::vector<std::string> Keys(const GLOB_Object& dict)
{
    std::vector<std::string> keys;
    dict.GetImpl()->DictGetKeys(dict, keys, true);
    return keys;
}

}  // namespace

TEST(StreamObjects, NewStreamTakesFilterAndLengthFromTheData)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string plain = Pattern(5000);
    GLOB_StreamData data(Name("FlateDecode"), GLOB_Object(), 1);
    WriteAll(data, plain);
    data.FinishWriting();

    GLOB_Doc other = GLOB_NewMemoryDoc();  // a dictionary of another back end
    GLOB_Object given = other.NewDict();
    given.PutText("Filter", "Nonsense");
    given.PutText("F", "file.bin");
    given.PutInteger("Length", 99);
    given.PutInteger("Custom", 7);
    const GLOB_Object stream = doc.NewStream(data, given);
    EXPECT_EQ(stream.GetType(), GLOB_TypeStream);
    EXPECT_TRUE(stream.GetImpl()->IsIndirect(stream));
    EXPECT_EQ(stream.Get("Filter").GetNameValue(), "FlateDecode");
    EXPECT_EQ(stream.GetInteger("Length", 0), static_cast<int32_t>(data.GetRawLength()));
    EXPECT_EQ(stream.GetInteger("Custom", 0), 7);
    EXPECT_FALSE(stream.GetImpl()->DictKnown(stream, "F"));
    EXPECT_EQ(given.GetInteger("Length", 0), 99);  // the given dictionary is never changed
    EXPECT_EQ(stream.GetImpl()->GetStreamLength(stream), static_cast<int32_t>(data.GetRawLength()));
    EXPECT_EQ(stream.GetImpl()->GetStreamPosition(stream), 0);

    // The stored data shares the body of the caller's data.
    EXPECT_EQ(stream.GetStreamData().GetCore(), data.GetCore());
    EXPECT_EQ(ReadAll(stream.GetStreamData(), 0), plain);
    // The dictionary handle is the stored object itself.
    stream.GetStreamDict().PutInteger("Later", 1);
    EXPECT_EQ(stream.GetInteger("Later", 0), 1);

    const GLOB_Object bare = doc.NewStream(data, GLOB_Object());
    EXPECT_EQ(Keys(bare.GetStreamDict()), (std::vector<std::string>{"Filter", "DecodeParms", "Length"}));
}

TEST(StreamObjects, ExternalStreamsNameTheirFile)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GFIL_FileSpec file("/tmp/data.bin");
    const GLOB_Object plain = doc.NewExternalStream(file, GLOB_Object(), Dict({{"Predictor", 2}}), GLOB_Object());
    EXPECT_EQ(Keys(plain), (std::vector<std::string>{"F", "Length"}));
    EXPECT_EQ(plain.GetInteger("Length", -1), 0);
    EXPECT_EQ(plain.GetStreamData().GetRawLength(), 0u);

    const GLOB_Object filtered =
        doc.NewExternalStream(file, Name("FlateDecode"), Dict({{"Predictor", 2}}), GLOB_Object());
    EXPECT_EQ(filtered.Get("FFilter").GetNameValue(), "FlateDecode");
    EXPECT_EQ(filtered.Get("FDecodeParms").GetInteger("Predictor", 0), 2);
    EXPECT_FALSE(filtered.Get("F").GetText().empty());
}

TEST(StreamObjects, CopiesShareTheDataAndReadsReachTheDocumentsObservers)
{
    GLOB_Doc source = GLOB_NewMemoryDoc();
    GLOB_Doc target = GLOB_NewMemoryDoc();
    const std::string bytes = Pattern(2000);
    const GLOB_StreamData data(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeCopy, GLOB_Object(),
                               GLOB_Object(), 4096);
    GLOB_Object given = source.NewDict();
    given.PutInteger("Custom", 3);
    const GLOB_Object stream = source.NewStream(data, given);
    const GLOB_Object copy = target.CopyObject(stream, true);
    EXPECT_EQ(copy.GetType(), GLOB_TypeStream);
    EXPECT_EQ(copy.GetInteger("Custom", 0), 3);
    EXPECT_EQ(copy.GetInteger("Length", 0), 2000);
    EXPECT_EQ(ReadAll(copy.GetStreamData(), 0), bytes);

    StreamRecorder recorder;
    recorder.Listen(*target.GetImpl(), "doc");
    ReadAll(copy.GetStreamData(), 0);
    ASSERT_FALSE(recorder.m_Log.empty());
    EXPECT_EQ(recorder.m_Log.front(), "doc GLOB_DocStreamOpenMessage");
    recorder.RemoveFromAllDispatchers();
}
