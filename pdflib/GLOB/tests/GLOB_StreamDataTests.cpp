#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/VX_TestPdf.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Names.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/iGLOB_StreamData_Buffer.h"
#include "GLOB/stream/iGLOB_StreamData_FileHandle.h"
#include "GLOB_StreamRecorder.h"
#include "GLOB_StreamTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace glob_test;

namespace {

std::string ZlibCompress(const std::string& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                       static_cast<uLong>(plain.size())),
              Z_OK);
    out.resize(size);
    return out;
}

std::string ZlibUncompress(const std::string& packed, size_t plainSize)
{
    std::string out(plainSize + 1, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                         static_cast<uLong>(packed.size())),
              Z_OK);
    out.resize(size);
    return out;
}

bool IsSpilled(const GLOB_StreamData& data)
{
    return dynamic_cast<iGLOB_StreamData_FileHandle*>(data.GetSource()) != nullptr;
}

struct FilterCase {
    const char* label;
    GLOB_Object (*filter)();
    GLOB_Object (*parameters)();
    bool flateOnly;
};

const FilterCase kFilterCases[] = {
    {"none", [] { return GLOB_Object(); }, [] { return GLOB_Object(); }, false},
    {"Flate", [] { return Name("FlateDecode"); }, [] { return GLOB_Object(); }, true},
    {"A85+Flate", [] { return Names({"ASCII85Decode", "FlateDecode"}); }, [] { return GLOB_Object(); }, false},
    {"AHx", [] { return Name("ASCIIHexDecode"); }, [] { return GLOB_Object(); }, false},
    {"RunLength", [] { return Name("RunLengthDecode"); }, [] { return GLOB_Object(); }, false},
    {"Flate+PNG", [] { return Name("FlateDecode"); }, [] { return Dict({{"Predictor", 12}, {"Columns", 1}}); },
     false},
};

const size_t kSizes[] = {0, 1, 4095, 4096, 4097, 70000};

}  // namespace

// Every filter list, written plain through the encoder or already encoded,
// at sizes around the memory limit, read back raw and decoded.
TEST(StreamDataMatrix, WritesAndReadsBackEveryFilterListAroundTheMemoryLimit)
{
    for (const FilterCase& c : kFilterCases) {
        for (size_t size : kSizes) {
            SCOPED_TRACE(std::string(c.label) + " size " + std::to_string(size));
            const std::string plain = Pattern(size);

            GLOB_StreamData encoded(c.filter(), c.parameters(), 1);
            WriteAll(encoded, plain, 3000);
            encoded.FinishWriting();
            const std::string raw = ReadAll(encoded, 1);
            EXPECT_EQ(ReadAll(encoded, 0), plain);
            EXPECT_EQ(raw.size(), encoded.GetRawLength());
            EXPECT_EQ(IsSpilled(encoded), raw.size() > GLOB_StreamMemoryLimit);
            ASSERT_TRUE(encoded.HasDecodedLength());
            EXPECT_EQ(encoded.GetDecodedLength(), plain.size());
            if (c.flateOnly) {
                EXPECT_EQ(ZlibUncompress(raw, plain.size()), plain);
            }
            if (c.filter().IsEmpty()) {
                EXPECT_EQ(raw, plain);
            }
        }
    }
}

TEST(StreamDataMatrix, StoresEncodedBytesAsTheyComeAndDecodesThemOnRead)
{
    for (const FilterCase& c : kFilterCases) {
        if (c.filter().IsEmpty())
            continue;
        for (size_t size : kSizes) {
            SCOPED_TRACE(std::string(c.label) + " size " + std::to_string(size));
            const std::string plain = Pattern(size, 7);
            std::string packed;
            if (c.flateOnly) {
                packed = ZlibCompress(plain);
            } else {
                GLOB_StreamData maker(c.filter(), c.parameters(), 1);
                WriteAll(maker, plain);
                maker.FinishWriting();
                packed = ReadAll(maker, 1);
            }
            GLOB_StreamData stored(c.filter(), c.parameters(), 0);
            WriteAll(stored, packed, 777);
            stored.FinishWriting();
            EXPECT_EQ(IsSpilled(stored), packed.size() > GLOB_StreamMemoryLimit);
            EXPECT_EQ(ReadAll(stored, 1), packed);
            EXPECT_FALSE(stored.HasDecodedLength());
            EXPECT_EQ(ReadAll(stored, 0), plain);
            ASSERT_TRUE(stored.HasDecodedLength());
            EXPECT_EQ(stored.GetDecodedLength(), plain.size());
        }
    }
}

namespace {

// Writes a PDF whose object 4 is a stream with the given raw bytes and filter
// text, with a correct cross-reference table.
void WritePdf(const std::string& path, const std::string& raw, const std::string& filterText)
{
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
        "<< /Length " + std::to_string(raw.size()) + " " + filterText + " >>\nstream\n" + raw + "\nendstream",
    };
    std::ofstream(path, std::ios::binary) << VX_MakePdf(objects);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST(StreamDataMatrix, EncodedBytesDecodeWithQpdf)
{
    if (std::system("command -v qpdf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "qpdf is not installed";
    const char* filterTexts[] = {"", "/Filter /FlateDecode", "/Filter [/ASCII85Decode /FlateDecode]",
                                 "/Filter /ASCIIHexDecode", "/Filter /RunLengthDecode",
                                 "/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 1 >>"};
    const std::string base = GLIB_WideToNarrow(GFIL_GetTempFolderPath()) + "/glob_stream_qpdf_" +
                             std::to_string(::getpid());
    for (size_t i = 0; i < std::size(kFilterCases); ++i) {
        for (size_t size : {size_t(1), size_t(5000), size_t(70000)}) {
            SCOPED_TRACE(std::string(kFilterCases[i].label) + " size " + std::to_string(size));
            const std::string plain = Pattern(size, 3);
            GLOB_StreamData data(kFilterCases[i].filter(), kFilterCases[i].parameters(), 1);
            WriteAll(data, plain);
            data.FinishWriting();
            WritePdf(base + ".pdf", ReadAll(data, 1), filterTexts[i]);
            const std::string command = "qpdf --decode-level=all --show-object=4 --filtered-stream-data " + base +
                                        ".pdf > " + base + ".out 2>/dev/null";
            EXPECT_EQ(std::system(command.c_str()), 0);
            EXPECT_EQ(ReadFile(base + ".out"), plain);
        }
    }
    std::remove((base + ".pdf").c_str());
    std::remove((base + ".out").c_str());
}

TEST(StreamDataSpill, OneBytePastTheLimitMovesEverythingToATemporaryFileThatGoesWithTheData)
{
    GLOB_StreamData fits(GLOB_Object(), GLOB_Object(), 0);
    WriteAll(fits, Pattern(4096), 4096);
    fits.FinishWriting();
    EXPECT_FALSE(IsSpilled(fits));

    std::string path;
    {
        GLOB_StreamData spills(GLOB_Object(), GLOB_Object(), 0);
        WriteAll(spills, Pattern(4096), 4096);
        WriteAll(spills, "x", 1);
        spills.FinishWriting();
        ASSERT_TRUE(IsSpilled(spills));
        auto* source = static_cast<iGLOB_StreamData_FileHandle*>(spills.GetSource());
        path = GLIB_WideToNarrow(GFIL_FileSpecToPath(source->GetFileStream().GetFileSpec()));
        EXPECT_TRUE(GFIL_FileExists(GFIL_FileSpec(path)));
        EXPECT_EQ(ReadAll(spills, 0), Pattern(4096) + "x");
        EXPECT_FALSE(source->GetFileStream()->IsOpen());
    }
    EXPECT_FALSE(GFIL_FileExists(GFIL_FileSpec(path)));

    GLOB_StreamData larger(GLOB_Object(), GLOB_Object(), 0);
    larger.SetMemoryLimit(10000);
    WriteAll(larger, Pattern(10000), 2500);
    larger.FinishWriting();
    EXPECT_FALSE(IsSpilled(larger));
    larger.SetMemoryLimit(10);
    EXPECT_EQ(larger.GetMemoryLimit(), 4096u);
}

TEST(StreamDataMessages, ObserversHearEachOperationInOrder)
{
    StreamRecorder recorder;
    recorder.Listen(GLOB_StreamData::ProcessDispatcher(), "process");
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    recorder.Listen(data, "own");
    GLOB_StreamData copy = data;  // a copy shares the callback list
    WriteAll(copy, Pattern(1500), 1000);
    data.FinishWriting();
    const GLOB_StreamReadState state = data.OpenRead(0);
    FILT_FilterBuffer& chunk = data.Read(state);
    chunk.Consume(100);
    data.Read(state);
    data.Seek(state, 20);
    data.CloseRead(state);
    recorder.RemoveFromAllDispatchers();

    const std::vector<std::string> expected = {
        "process GLOB_NewStreamMessage",   "own GLOB_StreamWrite 1000", "own GLOB_StreamWrite 500",
        "own GLOB_StreamFinishWritingMessage", "own GLOB_DocStreamOpenMessage",
        "process GLOB_DocStreamOpenMessage", "own GLOB_StreamRead 0", "own GLOB_StreamRead 100",
        "own GLOB_StreamSeekMessage 20",   "own GLOB_StreamClose"};
    EXPECT_EQ(recorder.m_Log, expected);
}

// Messages are made only for dispatchers that have listeners: a stream with
// none of its own still announces its opening to the process, and a listener
// added to the stream while it is open hears its reads and its close.
TEST(StreamDataMessages, EachDispatcherWithListenersHearsItsMessages)
{
    StreamRecorder recorder;
    recorder.Listen(GLOB_StreamData::ProcessDispatcher(), "process");
    GLOB_StreamData data(std::string(300, 'x'));
    const GLOB_StreamReadState state = data.OpenRead(0);
    recorder.Listen(data, "own");
    data.Read(state).Consume(300);
    data.CloseRead(state);
    const GLOB_StreamReadState again = data.OpenRead(0);
    data.CloseRead(again);
    recorder.RemoveFromAllDispatchers();

    std::vector<std::string> heard;
    for (const std::string& line : recorder.m_Log)
        if (line.find("NewStream") == std::string::npos)
            heard.push_back(line);
    const std::vector<std::string> expected = {
        "process GLOB_DocStreamOpenMessage", "own GLOB_StreamRead 0",       "own GLOB_StreamClose",
        "own GLOB_DocStreamOpenMessage",     "process GLOB_DocStreamOpenMessage", "own GLOB_StreamClose"};
    EXPECT_EQ(heard, expected);
}

TEST(StreamDataMessages, BackwardSeekOnDecodedBytesRewindsThenSkipsForward)
{
    const std::string plain = Pattern(20000);
    GLOB_StreamData data(Name("FlateDecode"), GLOB_Object(), 1);
    WriteAll(data, plain);
    data.FinishWriting();
    const GLOB_StreamReadState state = data.OpenRead(0);
    FILT_FilterBuffer& first = data.Read(state);
    first.Consume(first.DataAvailable());
    StreamRecorder recorder;
    recorder.Listen(data, "own");
    data.Seek(state, 10);
    ASSERT_GE(recorder.m_Log.size(), 2u);
    EXPECT_EQ(recorder.m_Log[0], "own GLOB_StreamSeekMessage 0");
    EXPECT_EQ(recorder.m_Log[1].rfind("own GLOB_StreamRead", 0), 0u);
    FILT_FilterBuffer& next = data.Read(state);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(next.GetReadPos()), 5), plain.substr(10, 5));
    // Seeking past the end leaves the read state at its end.
    data.Seek(state, 50000);
    FILT_FilterBuffer& end = data.Read(state);
    EXPECT_TRUE(end.IsExhausted() && end.IsEndOfData());
    data.CloseRead(state);
}

TEST(StreamDataSeek, RawSeeksLandOnTheOffsetInMemoryAndFiles)
{
    const std::string plain = Pattern(9000);
    GLOB_StreamData memory(plain.data(), static_cast<uint32_t>(plain.size()), GLOB_SourceModeReference,
                           GLOB_Object(), GLOB_Object());
    GLOB_StreamData file(GLOB_Object(), GLOB_Object(), 0);
    WriteAll(file, plain);
    file.FinishWriting();
    ASSERT_TRUE(IsSpilled(file));
    for (const GLOB_StreamData* data : {&memory, &file}) {
        const GLOB_StreamReadState state = data->OpenRead(0);
        for (uint32_t offset : {8000u, 3u, 8999u, 9000u, 12000u}) {
            SCOPED_TRACE(offset);
            data->Seek(state, offset);
            FILT_FilterBuffer& chunk = data->Read(state);
            if (offset >= plain.size()) {
                EXPECT_TRUE(chunk.IsExhausted() && chunk.IsEndOfData());
                continue;
            }
            ASSERT_FALSE(chunk.IsExhausted());
            EXPECT_EQ(*chunk.GetReadPos(), static_cast<uint8_t>(plain[offset]));
            EXPECT_EQ(state.GetRawConsumed(), offset);
        }
        data->CloseRead(state);
    }
}

TEST(StreamDataLengths, DecodedLengthIsKnownOnlyWhenTheRulesSaySo)
{
    GLOB_StreamData stored(Name("FlateDecode"), GLOB_Object(), 0);
    std::string packed = ZlibCompress(Pattern(3000));
    WriteAll(stored, packed);
    stored.FinishWriting();
    try {
        stored.GetDecodedLength();
        FAIL() << "no decoded length yet";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151021);
        EXPECT_EQ(e.GetNarrowMessage(), "Cannot retrieve decoded stream length for this stream.");
    }
    // A partial read, or a raw read, records nothing.
    const GLOB_StreamReadState partial = stored.OpenRead(0);
    stored.Read(partial);
    stored.CloseRead(partial);
    ReadAll(stored, 1);
    EXPECT_FALSE(stored.HasDecodedLength());
    ReadAll(stored, 0);
    EXPECT_EQ(stored.GetDecodedLength(), 3000u);

    EXPECT_EQ(GLOB_StreamData(std::string("abc")).GetDecodedLength(), 3u);
    EXPECT_EQ(GLOB_StreamData("hello", GLOB_SourceModeCopy).GetDecodedLength(), 5u);
    const GLOB_StreamData flate("hello hello hello", GLOB_SourceModeFlate);
    EXPECT_EQ(flate.GetDecodedLength(), 17u);
    EXPECT_EQ(ReadAll(flate, 0), "hello hello hello");
}

TEST(StreamDataSources, BytesModesCopyReferenceOrRecompress)
{
    std::string plain = Pattern(6000);
    const std::string packed = ZlibCompress(plain);
    // Flate mode decodes with the given filters and stores Flate again.
    const GLOB_StreamData recompressed(packed.data(), static_cast<uint32_t>(packed.size()), GLOB_SourceModeFlate,
                                       Name("FlateDecode"), GLOB_Object());
    GLOB_Object filter, parameters;
    recompressed.GetFilters(filter, parameters);
    EXPECT_EQ(filter.GetNameValue(), "FlateDecode");
    EXPECT_EQ(parameters.GetType(), GLOB_TypeNull);
    EXPECT_EQ(ReadAll(recompressed, 0), plain);

    const GLOB_StreamData referenced(plain.data(), static_cast<uint32_t>(plain.size()), GLOB_SourceModeReference,
                                     GLOB_Object(), GLOB_Object());
    const GLOB_StreamData copied(plain.data(), static_cast<uint32_t>(plain.size()), GLOB_SourceModeCopy,
                                 GLOB_Object(), GLOB_Object(), 8192);
    EXPECT_FALSE(referenced.IsShareable());
    EXPECT_TRUE(copied.IsShareable());
    EXPECT_FALSE(IsSpilled(copied));

    // Duplicates copy borrowed bytes and share everything else.
    const GLOB_StreamData dupOfReference = referenced.Duplicate(false);
    const GLOB_StreamData dupOfCopy = copied.Duplicate(false);
    EXPECT_NE(dupOfReference.GetCore(), referenced.GetCore());
    EXPECT_EQ(dupOfCopy.GetCore(), copied.GetCore());
    EXPECT_TRUE(dupOfCopy.IsSameStream(copied));
    EXPECT_FALSE(dupOfReference.IsSameStream(referenced));
    EXPECT_NE(copied.Duplicate(true).GetCore(), copied.GetCore());
    plain[0] = '#';  // the duplicate no longer depends on the caller's bytes
    EXPECT_EQ(ReadAll(dupOfReference, 0), Pattern(6000));
    EXPECT_TRUE(GLOB_StreamData().IsSameStream(GLOB_StreamData()));

    VX_LogCapture log;
    EXPECT_THROW(GLOB_StreamData(plain.data(), 10, static_cast<GLOB_StreamSourceMode>(3), GLOB_Object(),
                                 GLOB_Object()),
                 GLIB_FatalException);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Unknown GLOB_StreamSourceMode value: 3");
}

// Pieces of a few bytes, and pieces larger than a file block, reach the file
// in order: in a temporary file and in a named one, finished or not.
TEST(StreamDataSpill, SmallAndLargePiecesReachTheFileInOrder)
{
    std::string bytes;
    for (int i = 0; i < 30000; ++i)
        bytes += std::string(static_cast<size_t>(1 + i % 37), static_cast<char>('a' + i % 26));
    bytes += Pattern(200000);
    bytes += "tail";
    const auto writeInPieces = [&](GLOB_StreamData& data) {
        for (size_t at = 0, i = 0; at < bytes.size(); ++i) {
            const size_t piece = i % 500 == 499 ? 150000 : 1 + i % 43;
            std::string part = bytes.substr(at, piece);
            FILT_FilterBuffer buffer = Over(part);
            data.Write(buffer);
            at += part.size();
        }
    };
    GLOB_StreamData spilled(GLOB_Object(), GLOB_Object(), 0);
    writeInPieces(spilled);
    spilled.FinishWriting();
    ASSERT_TRUE(IsSpilled(spilled));
    EXPECT_EQ(spilled.GetRawLength(), bytes.size());
    EXPECT_TRUE(ReadAll(spilled, 0) == bytes);

    const std::string folder = GLIB_WideToNarrow(GFIL_GetTempFolderPath());
    for (const bool finish : {true, false}) {
        const GFIL_FileSpec file(folder + "/glob_pieces_" + std::to_string(::getpid()) + (finish ? "f" : "u"));
        {
            GLOB_StreamData named(file, GLOB_Object(), GLOB_Object(), 0);
            writeInPieces(named);
            if (finish)
                named.FinishWriting();
        }
        EXPECT_TRUE(ReadFile(GLIB_WideToNarrow(GFIL_FileSpecToPath(file))) == bytes) << finish;
        file->Delete();
    }
}

TEST(StreamDataSources, NamedFilesAndFileRanges)
{
    const std::string folder = GLIB_WideToNarrow(GFIL_GetTempFolderPath());
    const GFIL_FileSpec file(folder + "/glob_named_stream_" + std::to_string(::getpid()));
    const std::string plain = Pattern(50000);
    {
        GLOB_StreamData written(file, Name("FlateDecode"), GLOB_Object(), 1);
        WriteAll(written, plain);
        written.FinishWriting();
        EXPECT_EQ(ReadAll(written, 0), plain);
    }
    ASSERT_TRUE(GFIL_FileExists(file));
    const std::string packed = ReadFile(GLIB_WideToNarrow(GFIL_FileSpecToPath(file)));
    EXPECT_EQ(ZlibUncompress(packed, plain.size()), plain);

    const GLOB_StreamData fromOffset(file, 2, GLOB_Object(), GLOB_Object());
    EXPECT_EQ(fromOffset.GetRawLength(), packed.size() - 2);
    EXPECT_EQ(fromOffset.GetDecodedLength(), packed.size() - 2);
    EXPECT_EQ(ReadAll(fromOffset, 0), packed.substr(2));
    EXPECT_EQ(GLOB_StreamData(file, 1u << 30, GLOB_Object(), GLOB_Object()).GetRawLength(), 0u);

    GFIL_FileStream stream(file);
    const GLOB_StreamData range(stream, 100, 10, GLOB_Object(), GLOB_Object());
    EXPECT_EQ(ReadAll(range, 0), packed.substr(100, 10));
    EXPECT_EQ(range.GetRawPosition(), 100u);
    EXPECT_TRUE(range.IsSameStream(GLOB_StreamData(GFIL_FileStream(file), 100, 10, GLOB_Object(), GLOB_Object())));
    EXPECT_FALSE(range.IsSameStream(GLOB_StreamData(GFIL_FileStream(file), 100, 11, GLOB_Object(), GLOB_Object())));
    file->Delete();

    try {
        GLOB_StreamData missing(file, 0, GLOB_Object(), GLOB_Object());
        FAIL() << "the file is gone";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151012);
        EXPECT_EQ(e.GetNarrowMessage().rfind("failed to open stream file \"" + folder, 0), 0u) << e.GetNarrowMessage();
        EXPECT_NE(e.GetNarrowMessage().find("\"; exception: "), std::string::npos);
    }
}

namespace {

// Borrowed bytes whose reading fails after the first block; counts closes.
class FailingSource : public iGLOB_StreamData_Buffer {
public:
    FailingSource(const std::string& bytes, int& closes)
        : iGLOB_StreamData_Buffer(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), 1),
          m_Closes(closes)
    {
    }
    void Read(iGLOB_StreamReadStateCore&) override
    {
        throw GLIB_Exception(1151012, "device gone", __FILE__, __LINE__);
    }
    void CloseReadState(iGLOB_StreamReadStateCore& state) override
    {
        ++m_Closes;
        iGLOB_StreamData_Buffer::CloseReadState(state);
    }

private:
    int& m_Closes;
};

}  // namespace

TEST(StreamDataSafety, DuplicateClosesItsReadStateWhenReadingFails)
{
    const std::string bytes = Pattern(100);
    int closes = 0;
    const GLOB_StreamData data(nullptr, new FailingSource(bytes, closes));
    ASSERT_FALSE(data.IsShareable());
    EXPECT_THROW(data.Duplicate(false), GLIB_Exception);
    EXPECT_EQ(closes, 1);
}

TEST(StreamDataSafety, PositionAndSharingAreDefinedWhileWriting)
{
    GLOB_StreamData writing(GLOB_Object(), GLOB_Object(), 0);
    EXPECT_EQ(writing.GetRawPosition(), 0u);
    EXPECT_EQ(writing.GetRawLength(), 0u);
    EXPECT_TRUE(writing.IsShareable());
    EXPECT_TRUE(writing.Duplicate(false).IsSameStream(writing));
}

// A stream of the default document whose dictionary leads back to itself
// lives as long as that document; its data's filter entries must not hold the
// document in turn, or the document and every object in it would never be
// freed. Each row makes such a stream, drops every handle and counts the
// document's handles, which must be back to where they were.
TEST(StreamDataSafety, FilterEntriesOfAStreamInACycleHoldNoHandleOnItsDocument)
{
    struct Row {
        const char* label;
        GLOB_Object (*filter)(const GLOB_Doc&);
        GLOB_Object (*parameters)(const GLOB_Doc&);
    };
    const Row rows[] = {
        {"direct filter and parameters", [](const GLOB_Doc&) { return Name("FlateDecode"); },
         [](const GLOB_Doc&) { return Dict({{"Predictor", 12}, {"Columns", 1}}); }},
        {"an indirect filter name", [](const GLOB_Doc& doc) { return doc.NewName("FlateDecode", true); },
         [](const GLOB_Doc&) { return GLOB_Object(); }},
        {"an indirect value among the parameters", [](const GLOB_Doc&) { return Name("FlateDecode"); },
         [](const GLOB_Doc& doc) {
             GLOB_Object parameters = doc.NewDict();
             parameters.PutInteger("Predictor", 12);
             parameters.PutInteger("Columns", 1, true);
             return parameters;
         }},
        {"a globals stream that leads back to itself", [](const GLOB_Doc&) { return Name("JBIG2Decode"); },
         [](const GLOB_Doc& doc) {
             GLOB_Object globals = doc.NewStream(GLOB_StreamData(std::string("globals")), GLOB_Object());
             globals.GetStreamDict().PutCopied("Self", globals);
             GLOB_Object parameters = doc.NewDict();
             parameters.PutCopied("JBIG2Globals", globals);
             return parameters;
         }},
    };
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    GLOB_Impl* impl = doc.GetImpl();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const int32_t handles = impl->GetRefCount();
        {
            const GLOB_Object filter = row.filter(doc);
            const GLOB_Object parameters = row.parameters(doc);
            const std::string bytes = "abc";
            const GLOB_StreamData data(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeReference,
                                       filter, parameters);
            const GLOB_Object stream = doc.NewStream(data, GLOB_Object());
            stream.GetStreamDict().PutCopied("Back", stream);
            // The data still reads its filter entries as given.
            GLOB_Object keptFilter, keptParameters;
            data.GetFilters(keptFilter, keptParameters);
            EXPECT_EQ(keptFilter.GetType(), filter.GetType());
            EXPECT_EQ(keptParameters.GetType(), parameters.GetType());
            if (parameters.GetType() == GLOB_TypeDict) {
                EXPECT_EQ(keptParameters.GetImpl()->DictCountKeys(keptParameters),
                          parameters.GetImpl()->DictCountKeys(parameters));
            }
        }
        EXPECT_EQ(impl->GetRefCount(), handles);
    }
}

TEST(StreamDataSafety, AFileBeyond4GiBKeepsItsFullSize)
{
    // A sparse file of 4 GiB and 16 bytes; the range starts 16 bytes before
    // the 4 GiB mark, so in 32 bits the file would seem to end before it.
    const std::string path = GLIB_WideToNarrow(GFIL_GetTempFolderPath()) + "/glob_big_stream_" +
                             std::to_string(::getpid());
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const bool placed = fseeko(f, off_t(1) << 32, SEEK_SET) == 0 && std::fwrite("0123456789abcdef", 1, 16, f) == 16;
        std::fclose(f);
        if (!placed) {
            std::remove(path.c_str());
            GTEST_SKIP() << "no room for a sparse file beyond 4 GiB";
        }
    }
    const GFIL_FileSpec file(path);
    {
        const GLOB_StreamData tail(file, 0xFFFFFFF0u, GLOB_Object(), GLOB_Object());
        EXPECT_EQ(tail.GetRawLength(), 32u);
        EXPECT_EQ(tail.GetDecodedLength(), 32u);
        EXPECT_EQ(ReadAll(tail, 0), std::string(16, '\0') + "0123456789abcdef");
        // From the start the length no longer fits 32 bits: it saturates and
        // no decoded length is claimed.
        const GLOB_StreamData whole(file, 0, GLOB_Object(), GLOB_Object());
        EXPECT_EQ(whole.GetRawLength(), 0xFFFFFFFFu);
        EXPECT_FALSE(whole.HasDecodedLength());
        const GLOB_StreamReadState state = whole.OpenRead(1);
        whole.Seek(state, 0xFFFFFFFFu);
        std::string end;
        for (;;) {
            FILT_FilterBuffer& chunk = whole.Read(state);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            end.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
            chunk.Consume(chunk.DataAvailable());
        }
        whole.CloseRead(state);
        EXPECT_EQ(end, std::string(1, '\0') + "0123456789abcdef");
    }
    std::remove(path.c_str());
}
