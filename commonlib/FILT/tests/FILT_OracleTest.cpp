// Decoders and encoders checked against independent implementations: Python's
// zlib and base64, zlib-flate and qpdf, Ghostscript's filters.
#include "FILT/FILT_ASCII85Decode.h"
#include "FILT/FILT_ASCII85Encode.h"
#include "FILT/FILT_ASCIIHexDecode.h"
#include "FILT/FILT_ASCIIHexEncode.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_FlateEncode.h"
#include "FILT/FILT_PredictDecode.h"
#include "FILT/FILT_PredictEncode.h"
#include "FILT/FILT_RunLengthDecode.h"
#include "FILT/FILT_RunLengthEncode.h"

#include "FILT_TestDrive.h"

#include <fstream>
#include <unistd.h>
#include <memory>
#include <sstream>

using namespace filt_test;

namespace {

Bytes Through(FILT_Filter* filter, const Bytes& data)
{
    std::unique_ptr<FILT_Filter> owned(filter);
    return DriveAll(*owned, data, 4096, 4096);
}

// The system interpreter starts much faster than a version-manager shim.
std::string PythonCommand()
{
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

Bytes Python(const std::string& script, const Bytes& input)
{
    bool ok = false;
    Bytes out = RunTool(PythonCommand() + " -c '" + script + "'", ok, &input);
    EXPECT_TRUE(ok) << script;
    return out;
}

class FILT_Oracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::mt19937 rng(99);
        m_data = MixedBytes(rng, 150000);
        // Whole rows for every predictor below: other decoders differ on a
        // short last row.
        m_small = MixedBytes(rng, 3000);
    }
    Bytes m_data;
    Bytes m_small;
};

TEST_F(FILT_Oracle, PythonZlibAndBase64)
{
    if (!HaveTool("python3"))
        GTEST_SKIP() << "python3 not installed";
    const std::string io = "import sys,zlib,base64; d=sys.stdin.buffer.read(); o=sys.stdout.buffer; ";
    for (int level : {0, 1, 6, 9}) {
        const Bytes z = Python(io + "o.write(zlib.compress(d," + std::to_string(level) + "))", m_data);
        EXPECT_EQ(Through(new FILT_FlateDecode, z), m_data) << level;
    }
    EXPECT_EQ(Python(io + "o.write(zlib.decompress(d))", Through(new FILT_FlateEncode, m_data)), m_data);

    // Ascii85 with the PDF framing: Python writes "<~" ... "~>", the stream
    // holds what follows "<~".
    Bytes a85 = Python(io + "o.write(base64.a85encode(d,adobe=True,wrapcol=75))", m_data);
    ASSERT_GE(a85.size(), 2u);
    EXPECT_EQ(Through(new FILT_ASCII85Decode, Bytes(a85.begin() + 2, a85.end())), m_data);
    Bytes ours = ToBytes("<~");
    const Bytes enc = Through(new FILT_ASCII85Encode, m_data);
    ours.insert(ours.end(), enc.begin(), enc.end());
    EXPECT_EQ(Python(io + "o.write(base64.a85decode(d,adobe=True))", ours), m_data);

    const Bytes hex = Python(io + "o.write(base64.b16encode(d))", m_data);
    EXPECT_EQ(Through(new FILT_ASCIIHexDecode, hex), m_data);
    EXPECT_EQ(Python(io + "o.write(bytes.fromhex(d.decode()))", Through(new FILT_ASCIIHexEncode, m_data)), m_data);
}

TEST_F(FILT_Oracle, ZlibFlate)
{
    if (!HaveTool("zlib-flate"))
        GTEST_SKIP() << "zlib-flate not installed";
    bool ok = false;
    const Bytes z = RunTool("zlib-flate -compress", ok, &m_data);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Through(new FILT_FlateDecode, z), m_data);
    const Bytes ours = Through(new FILT_FlateEncode, m_data);
    EXPECT_EQ(RunTool("zlib-flate -uncompress", ok, &ours), m_data);
    EXPECT_TRUE(ok);
}

// A PDF file with one stream per entry, each stored as given with its filter
// list and decode parameters.
struct StreamSpec {
    std::string dict;
    Bytes data;
};

std::string WritePdf(const std::vector<StreamSpec>& streams)
{
    std::string pdf = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    offsets.push_back(pdf.size());
    pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    offsets.push_back(pdf.size());
    pdf += "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";
    for (size_t i = 0; i < streams.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 3) + " 0 obj\n<< " + streams[i].dict + " /Length " +
               std::to_string(streams[i].data.size()) + " >>\nstream\n";
        pdf += ToString(streams[i].data);
        pdf += "\nendstream\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    char name[] = "/tmp/filt_oracleXXXXXX";
    const int fd = mkstemp(name);
    FILE* f = fdopen(fd, "wb");
    std::fwrite(pdf.data(), 1, pdf.size(), f);
    std::fclose(f);
    return name;
}

TEST_F(FILT_Oracle, QpdfDecodesWhatTheEncodersWrite)
{
    if (!HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    struct Case {
        const char* dict;
        std::function<FILT_Filter*()> encoder;
        std::function<FILT_Filter*()> decoder;
    };
    const Case cases[] = {
        {"/Filter /FlateDecode", [] { return new FILT_FlateEncode; }, [] { return new FILT_FlateDecode; }},
        {"/Filter /ASCII85Decode", [] { return new FILT_ASCII85Encode; }, [] { return new FILT_ASCII85Decode; }},
        {"/Filter /ASCIIHexDecode", [] { return new FILT_ASCIIHexEncode; }, [] { return new FILT_ASCIIHexDecode; }},
        {"/Filter /RunLengthDecode", [] { return new FILT_RunLengthEncode; },
         [] { return new FILT_RunLengthDecode; }},
        {"/Filter /FlateDecode /DecodeParms << /Predictor 15 /Columns 50 /Colors 3 /BitsPerComponent 8 >>",
         [] { return FILT_ChainFilters(Predictor<FILT_PredictEncode>(15, 50, 3, 8), new FILT_FlateEncode); },
         [] { return FILT_ChainFilters(new FILT_FlateDecode, Predictor<FILT_PredictDecode>(15, 50, 3, 8)); }},
        {"/Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 8 /Colors 1 /BitsPerComponent 8 >>",
         [] { return FILT_ChainFilters(Predictor<FILT_PredictEncode>(12, 8, 1, 8), new FILT_FlateEncode); },
         [] { return FILT_ChainFilters(new FILT_FlateDecode, Predictor<FILT_PredictDecode>(12, 8, 1, 8)); }},
        {"/Filter /FlateDecode /DecodeParms << /Predictor 2 /Columns 10 /Colors 3 /BitsPerComponent 8 >>",
         [] { return FILT_ChainFilters(Predictor<FILT_PredictEncode>(2, 10, 3, 8), new FILT_FlateEncode); },
         [] { return FILT_ChainFilters(new FILT_FlateDecode, Predictor<FILT_PredictDecode>(2, 10, 3, 8)); }},
        {"/Filter [/ASCII85Decode /FlateDecode]",
         [] { return FILT_ChainFilters(new FILT_FlateEncode, new FILT_ASCII85Encode); },
         [] { return FILT_ChainFilters(new FILT_ASCII85Decode, new FILT_FlateDecode); }},
    };
    std::vector<StreamSpec> streams;
    for (const Case& c : cases)
        streams.push_back({c.dict, Through(c.encoder(), m_small)});
    const std::string file = WritePdf(streams);
    for (size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(cases[i].dict);
        bool ok = false;
        const Bytes decoded = RunTool("qpdf --decode-level=all --show-object=" + std::to_string(i + 3) +
                                          " --filtered-stream-data " + file + " 2>/dev/null",
                                      ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(decoded, m_small);
        EXPECT_EQ(Through(cases[i].decoder(), streams[i].data), m_small);
    }
    std::remove(file.c_str());
}

// Runs the data through a Ghostscript filter; `encode` names an encoding
// filter set on the output, else a decoding filter set on the input.
Bytes Ghostscript(const std::string& filter, bool encode, const Bytes& data, bool& ok)
{
    char name[] = "/tmp/filt_gsXXXXXX";
    const int fd = mkstemp(name);
    FILE* f = fdopen(fd, "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    std::string in = std::string("/in (") + name + ") (r) file ";
    std::string out = "/out (%stdout) (w) file ";
    if (encode)
        out += filter + " filter ";
    else
        in += filter + " filter ";
    const std::string ps = in + "def " + out +
                           "def /buf 65536 string def "
                           "{ in buf readstring exch out exch writestring not {exit} if } loop out closefile";
    const Bytes result = RunTool("gs -q -dNODISPLAY -dNOSAFER -dBATCH -c '" + ps + "'", ok);
    std::remove(name);
    return result;
}

TEST_F(FILT_Oracle, GhostscriptFilters)
{
    if (!HaveTool("gs"))
        GTEST_SKIP() << "ghostscript not installed";
    struct Case {
        const char* gsEncoder;
        std::function<FILT_Filter*()> decoder;
    };
    const Case cases[] = {
        {"0 /RunLengthEncode", [] { return new FILT_RunLengthDecode; }},
        {"/ASCIIHexEncode", [] { return new FILT_ASCIIHexDecode; }},
        {"/ASCII85Encode", [] { return new FILT_ASCII85Decode; }},
        {"/FlateEncode", [] { return new FILT_FlateDecode; }},
        {"<< /Predictor 15 /Columns 33 /Colors 3 >> /FlateEncode",
         [] { return FILT_ChainFilters(new FILT_FlateDecode, Predictor<FILT_PredictDecode>(15, 33, 3, 8)); }},
        {"<< /Predictor 2 /Columns 40 /Colors 1 /BitsPerComponent 4 >> /FlateEncode",
         [] { return FILT_ChainFilters(new FILT_FlateDecode, Predictor<FILT_PredictDecode>(2, 40, 1, 4)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gsEncoder);
        bool ok = false;
        const Bytes encoded = Ghostscript(c.gsEncoder, true, m_small, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(Through(c.decoder(), encoded), m_small);
    }
    // And the other way: Ghostscript decodes what the encoders write.
    struct Back {
        const char* gsDecoder;
        std::function<FILT_Filter*()> encoder;
    };
    const Back back[] = {
        {"/RunLengthDecode", [] { return new FILT_RunLengthEncode; }},
        {"/ASCII85Decode", [] { return new FILT_ASCII85Encode; }},
        {"/ASCIIHexDecode", [] { return new FILT_ASCIIHexEncode; }},
        {"<< /Predictor 15 /Columns 20 /Colors 2 >> /FlateDecode",
         [] { return FILT_ChainFilters(Predictor<FILT_PredictEncode>(15, 20, 2, 8), new FILT_FlateEncode); }},
    };
    for (const Back& b : back) {
        SCOPED_TRACE(b.gsDecoder);
        bool ok = false;
        EXPECT_EQ(Ghostscript(b.gsDecoder, false, Through(b.encoder(), m_small), ok), m_small);
        EXPECT_TRUE(ok);
    }
}

} // namespace
