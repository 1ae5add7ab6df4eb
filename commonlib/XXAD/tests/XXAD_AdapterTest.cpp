#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileSystem.h"
#include "XXAD/XXAD_BufferAdapter.h"
#include "XXAD/XXAD_ErrorHandler.h"
#include "XXAD/XXAD_InputAdapter.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

namespace fs = std::filesystem;
using namespace xercesc;

namespace {

class XercesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { XMLPlatformUtils::Terminate(); }

    void SetUp() override
    {
        std::string tmpl = (fs::temp_directory_path() / "xxadtestXXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::string Put(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    // Parses and answers the name of the root element ("" when none).
    static std::string Parse(const InputSource& source, XXAD_ErrorHandler& handler)
    {
        XercesDOMParser parser;
        parser.setErrorHandler(&handler);
        parser.parse(source);
        DOMDocument* doc = parser.getDocument();
        if (!doc || !doc->getDocumentElement())
            return "";
        char* name = XMLString::transcode(doc->getDocumentElement()->getTagName());
        std::string out = name;
        XMLString::release(&name);
        return out;
    }

    std::string m_dir;
};

const std::string kGood = "<?xml version=\"1.0\"?>\n<screens count=\"2\"><screen/><screen/></screens>\n";
const std::string kBad = "<?xml version=\"1.0\"?>\n<screens>\n  <screen>\n</screens>\n";

TEST_F(XercesTest, BufferStreamDeliversInSteps)
{
    const char bytes[] = "0123456789";
    XXAD_BufferAdapter adapter(bytes, 10);
    std::unique_ptr<BinInputStream> stream(adapter.makeStream());
    XMLByte out[8];
    EXPECT_EQ(stream->readBytes(out, 0), 0u);
    EXPECT_EQ(stream->curPos(), 0u);
    EXPECT_EQ(stream->readBytes(nullptr, 4), 0u);
    std::string got;
    for (XMLSize_t expected : {4, 4, 2, 0}) {
        EXPECT_EQ(stream->readBytes(out, 4), expected);
        got.append(reinterpret_cast<char*>(out), expected);
    }
    EXPECT_EQ(got, "0123456789");
    EXPECT_EQ(stream->curPos(), 10u);
}

TEST_F(XercesTest, FileStreamDeliversTheFileAndClosesIt)
{
    GFIL_FileSpec empty(Put("empty.xml", ""));
    {
        XXAD_InputAdapter adapter(empty);
        std::unique_ptr<BinInputStream> stream(adapter.makeStream());
        XMLByte out[8];
        EXPECT_EQ(stream->readBytes(out, 8), 0u);
        EXPECT_TRUE(empty->IsOpen());
    }
    EXPECT_FALSE(empty->IsOpen());

    GFIL_FileSpec spec(Put("data", "0123456789"));
    XXAD_InputAdapter adapter(spec);
    std::unique_ptr<BinInputStream> stream(adapter.makeStream());
    XMLByte out[8];
    EXPECT_EQ(stream->readBytes(out, 6), 6u);
    EXPECT_EQ(stream->readBytes(out, 6), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "6789");
    EXPECT_EQ(stream->readBytes(out, 6), 0u);
    EXPECT_EQ(stream->curPos(), 10u);

    XXAD_InputAdapter missing(GFIL_FileSpec(m_dir + "/none.xml"));
    try {
        delete missing.makeStream();
        ADD_FAILURE();
    } catch (const GFIL_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1158002);
    }
}

TEST_F(XercesTest, ParsesFromAFileAndFromABuffer)
{
    VX_LogCapture log;
    XXAD_ErrorHandler handler;
    EXPECT_EQ(Parse(XXAD_InputAdapter(GFIL_FileSpec(Put("good.xml", kGood))), handler), "screens");
    EXPECT_EQ(Parse(XXAD_BufferAdapter(kGood.data(), static_cast<std::uint32_t>(kGood.size())), handler), "screens");
    EXPECT_FALSE(handler.SawWarning() || handler.SawError() || handler.SawFatalError());
    EXPECT_EQ(log.Size(), 0u);
}

TEST_F(XercesTest, MalformedDocumentsReachTheHandlerWithLineAndColumn)
{
    for (bool fromFile : {true, false}) {
        VX_LogCapture log;
        XXAD_ErrorHandler handler;
        std::unique_ptr<InputSource> source;
        if (fromFile)
            source = std::make_unique<XXAD_InputAdapter>(GFIL_FileSpec(Put("bad.xml", kBad)));
        else
            source = std::make_unique<XXAD_BufferAdapter>(kBad.data(), static_cast<std::uint32_t>(kBad.size()));
        EXPECT_NO_THROW(Parse(*source, handler));
        EXPECT_TRUE(handler.SawFatalError());
        EXPECT_FALSE(handler.SawError());
        EXPECT_FALSE(handler.SawWarning());
        ASSERT_GE(log.Size(), 1u);
        const VX_LogLine& line = log.Lines().front();
        EXPECT_EQ(line.level, 2u);
        const std::string text = log.Texts().front();
        EXPECT_EQ(text.rfind("Fatal Error From Xerces", 0), 0u) << text;
        EXPECT_NE(text.find(": line #4, column #"), std::string::npos) << text;
        handler.resetErrors();
        EXPECT_FALSE(handler.SawFatalError());
    }
}

TEST_F(XercesTest, HandlerLogsEachKindAtItsLevel)
{
    XMLCh* message = XMLString::transcode("something odd");
    XMLCh* pub = XMLString::transcode("pub");
    XMLCh* sys = XMLString::transcode("sys.xml");
    const SAXParseException e(message, pub, sys, 7, 3);
    VX_LogCapture log;
    XXAD_ErrorHandler handler;
    handler.warning(e);
    EXPECT_TRUE(handler.SawWarning());
    EXPECT_FALSE(handler.SawError() || handler.SawFatalError());
    handler.error(e);
    EXPECT_TRUE(handler.SawError());
    EXPECT_FALSE(handler.SawFatalError());
    handler.fatalError(e);
    EXPECT_TRUE(handler.SawFatalError());
    const std::string tail = "something odd: line #7, column #3(public ID = \"pub\"; systemID = \"sys.xml";
    ASSERT_EQ(log.Size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, 3u);
    EXPECT_EQ(log.Lines()[1].level, 2u);
    EXPECT_EQ(log.Lines()[2].level, 2u);
    EXPECT_EQ(log.Texts()[0], "From Xerces " + tail);
    EXPECT_EQ(log.Texts()[1], "From Xerces " + tail);
    EXPECT_EQ(log.Texts()[2], "Fatal Error From Xerces" + tail);
    XMLString::release(&message);
    XMLString::release(&pub);
    XMLString::release(&sys);
}

} // namespace
