// The object writers: byte-exact layout, escapes, buffer hand-overs that never
// split a number, the multi-output writer, and parse-write-parse of content
// streams taken from PDF files that Ghostscript and qpdf make.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/writer/GLOB_ObjectMultiWriter.h"
#include "GLOB/writer/GLOB_ObjectWriter.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"
#include "GLOB/writer/GLOB_StringWriterOutput.h"
#include "testsupport/VX_LogCapture.h"

namespace {

// Records every hand-over separately.
class ChunkOutput : public GLOB_WriterOutput {
public:
    bool IsWriting() const override { return !finished; }
    void Write(FILT_FilterBuffer& buffer) override
    {
        chunks.emplace_back(reinterpret_cast<const char*>(buffer.GetReadPos()), buffer.DataAvailable());
        buffer.Consume(buffer.DataAvailable());
    }
    void FinishWriting() override { ++finishCount, finished = true; }
    std::vector<std::string> chunks;
    bool finished = false;
    int finishCount = 0;
};

struct Fixture {
    std::shared_ptr<GLOB_StringWriterOutput> output = std::make_shared<GLOB_StringWriterOutput>();
    GLOB_ObjectWriter writer{output};
    std::string Close()
    {
        writer.Close();
        return output->GetBytes();
    }
};

TEST(ObjectWriterTest, LayoutOfOperationsNamesStringsAndRawText)
{
    struct Case {
        const char* name;
        std::function<void(GLOB_ObjectWriterBase&)> write;
        std::string expected;
    };
    const Case cases[] = {
        {"operation",
         [](GLOB_ObjectWriterBase& w) {
             GLOB_OperandStack stack;
             for (int v : {1, 0, 0, 1, 50, 50})
                 stack.PushInteger(v);
             w.WriteOperands(stack);
             w.WriteOperator("cm");
             w.WriteOperator("q");
         },
         "1 0 0 1 50 50 cm\nq\n"},
        {"names", [](GLOB_ObjectWriterBase& w) {
             w.WriteName("a b#c");
             w.WriteName("x[y]");
             w.WriteName("");
             w.WriteName(std::string("\x00\xC8/%", 4));
             w.WriteName("[");
             w.WriteName("]");
             w.WriteName("(){}<>");
         },
         "/a#20b#23c /x#5By#5D / /#00#C8#2F#25 /#5B /#5D /#28#29#7B#7D#3C#3E"},
        {"string", [](GLOB_ObjectWriterBase& w) { w.WriteString("\r(\xC8\\)\n\t\b\f\x01~"); },
         "(\\r\\(\\310\\\\\\)\\n\\t\\b\\f\\001~)"},
        {"raw then integer",
         [](GLOB_ObjectWriterBase& w) {
             w.WriteRaw("BT\n");
             w.WriteInteger(5);
             w.WriteRaw("x");
             w.WriteInteger(6);
             w.WriteRaw("");
             w.WriteNewline();
             w.WriteBoolean(false);
         },
         "BT\n5x 6\nfalse"},
        {"numbers",
         [](GLOB_ObjectWriterBase& w) {
             w.WriteReal(0.5);
             w.WriteReal(-2.0);
             w.WritePoint(1.25, 3);
             w.WriteInteger(-2147483647 - 1);
         },
         "0.5 -2 1.25 3 -2147483648"},
        {"operands of each kind",
         [](GLOB_ObjectWriterBase& w) {
             GLOB_OperandStack stack;
             stack.PushNull();
             stack.PushMark();
             stack.PushBoolean(true);
             stack.PushMark();
             stack.PushInteger(1);
             stack.PushInteger(2);
             stack.PushInteger(3);
             stack.CloseArray(false);
             stack.PushMark();
             stack.CloseArray(false);
             stack.PushMark();
             stack.PushName("Type");
             stack.PushName("XObject");
             stack.CloseDict(false);
             w.WriteOperands(stack);
             w.WriteOperator("x");
         },
         "null true [ 1 2 3 ] [ ] << /Type /XObject >> x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.write(f.writer);
        EXPECT_EQ(f.Close(), c.expected);
    }
}

TEST(ObjectWriterTest, ObjectsAndRefusedOperands)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object array = doc.NewArray();
    doc.GetImpl()->ArrayPut(array, 0, doc.NewDict(0, true));
    doc.GetImpl()->ArrayPut(array, 1, doc.NewReal(1.5));
    doc.GetImpl()->ArrayPut(array, 2, doc.NewMark());
    doc.GetImpl()->ArrayPut(array, 3, doc.NewString("s"));

    Fixture f;
    f.writer.WriteObject(array);
    f.writer.WriteObject(GLOB_Object());
    EXPECT_EQ(f.Close(), "[ << >> 1.5 (s) ] null");

    // An operand that cannot be written to content is a fatal error.
    Fixture g;
    GLOB_Operand unknown;
    unknown.SetKind(static_cast<GLOB_OperandType>(11));
    VX_LogCapture log;
    EXPECT_THROW(g.writer.WriteOperand(unknown), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Unable to write operand: Unknown type: 11"});
    EXPECT_EQ(g.Close(), "");
}

TEST(ObjectWriterTest, NamesWithDelimitersComeBackAsTheSameName)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    for (const char* text : {"[/#5B /a#5Db /#5B#5D]", "[/#28#29#7B#7D#3C#3E#2F#25#23]", "[/x#20y]"}) {
        SCOPED_TRACE(text);
        const GLOB_Object read = doc.ParseObject(text, 0);
        Fixture f;
        f.writer.WriteObject(read);
        const std::string written = f.Close();
        const GLOB_Object again = doc.ParseObject(written.c_str(), 0);
        ASSERT_EQ(again.GetType(), GLOB_TypeArray) << written;
        ASSERT_EQ(doc.GetImpl()->ArrayLength(again), doc.GetImpl()->ArrayLength(read)) << written;
        for (int32_t i = 0; i < doc.GetImpl()->ArrayLength(read); ++i) {
            GLOB_Object a, b;
            doc.GetImpl()->ArrayGet(a, read, i);
            doc.GetImpl()->ArrayGet(b, again, i);
            std::string nameA, nameB;
            doc.GetImpl()->NameValue(nameA, a);
            doc.GetImpl()->NameValue(nameB, b);
            EXPECT_EQ(nameB, nameA) << written;
        }
    }
}

bool IsNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

TEST(ObjectWriterTest, LargeOutputIsHandedOverInBuffersThatNeverSplitANumber)
{
    auto output = std::make_shared<ChunkOutput>();
    GLOB_ObjectWriter writer(output);
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        writer.WriteReal(-1234.56789 - i);
        writer.WriteInteger(-1000000 - i);
        if (i % 7 == 0)
            writer.WriteOperator("l");
    }
    writer.Close();
    writer.Close();
    EXPECT_EQ(output->finishCount, 1);
    ASSERT_GT(output->chunks.size(), 2u);
    std::string all;
    for (size_t i = 0; i < output->chunks.size(); ++i) {
        const std::string& chunk = output->chunks[i];
        EXPECT_LE(chunk.size(), GLOB_ObjectWriterBase::kBufferSize);
        if (i > 0) {
            EXPECT_FALSE(IsNumberByte(all.back()) && IsNumberByte(chunk.front())) << "hand-over " << i;
        }
        all += chunk;
    }
    // The text parses back to the values written.
    GLOB_OperatorParser parser(0, std::make_shared<GLOB_MemoryLexerInput>(all));
    int count = 0;
    while (parser.ParseNext())
        count += static_cast<int>(parser.GetStack().GetCount());
    EXPECT_EQ(count, 40000);
}

TEST(ObjectWriterTest, LongNamesAndStringsFlushInTheMiddle)
{
    auto output = std::make_shared<ChunkOutput>();
    GLOB_ObjectWriter writer(output);
    const std::string bytes(70000, '\x01');
    writer.WriteString(bytes);
    writer.WriteName(std::string(40000, ' '));
    writer.Close();
    std::string all;
    for (const std::string& chunk : output->chunks)
        all += chunk;
    GLOB_StreamLexer lexer(std::make_shared<GLOB_MemoryLexerInput>(all, 999));
    ASSERT_EQ(lexer.NextToken(), GLOB_LexString);
    EXPECT_EQ(lexer.GetStringValue(), bytes);
    // Name text beyond 127 bytes is the lexer's limit, not the writer's.
    EXPECT_EQ(all.size(), 2 + 70000 * 4 + 1 + 1 + 40000 * 3);
}

TEST(ObjectWriterTest, MultiWriterCopiesOrSelectsAndFinishesAll)
{
    std::vector<std::shared_ptr<ChunkOutput>> outputs;
    GLOB_ObjectMultiWriter::OutputList list;
    for (int i = 0; i < 3; ++i) {
        outputs.push_back(std::make_shared<ChunkOutput>());
        list.push_back(outputs.back());
    }
    GLOB_ObjectMultiWriter writer(list);
    EXPECT_TRUE(writer.IsOpen());
    writer.WriteOperator("q");
    writer.SelectOutput(1);  // "q" goes to all before the switch
    writer.WriteOperator("1 g");
    writer.SelectOutput(-1);
    writer.WriteOperator("Q");
    for (int i = 0; i < 20000; ++i)
        writer.WriteInteger(i);
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    writer.Close();

    std::vector<std::string> texts;
    for (const auto& output : outputs) {
        EXPECT_EQ(output->finishCount, 1);
        std::string all;
        for (const std::string& chunk : output->chunks)
            all += chunk;
        texts.push_back(all);
    }
    EXPECT_EQ(texts[0], texts[2]);
    EXPECT_EQ(texts[0].substr(0, 4), "q\nQ\n");
    EXPECT_EQ(texts[1].substr(0, 8), "q\n1 g\nQ\n");
    EXPECT_EQ(texts[1].substr(8), texts[0].substr(4));
}

// ---- content streams of real PDF files

// Page content streams of a QDF file (qpdf marks them with a comment).
std::vector<std::string> PageContents(const std::string& qdf)
{
    std::vector<std::string> contents;
    size_t at = 0;
    while ((at = qdf.find("%% Contents for page", at)) != std::string::npos) {
        const size_t start = qdf.find("stream\n", at);
        const size_t end = qdf.find("endstream", start);
        if (start == std::string::npos || end == std::string::npos)
            break;
        contents.push_back(qdf.substr(start + 7, end - start - 7));
        at = end;
    }
    return contents;
}

struct Operation {
    GLOB_OperandStack operands;
    std::string op;
};

std::vector<Operation> ParseAll(const std::string& content)
{
    std::vector<Operation> ops;
    GLOB_OperatorParser parser(0, std::make_shared<GLOB_MemoryLexerInput>(content, 61));
    while (parser.ParseNext())
        ops.push_back({parser.GetStack(), parser.GetOperatorText()});
    return ops;
}

std::string WriteAll(const std::vector<Operation>& ops)
{
    Fixture f;
    for (const Operation& operation : ops) {
        f.writer.WriteOperands(operation.operands);
        f.writer.WriteOperator(operation.op);
    }
    return f.Close();
}

// Reals of the source may carry more decimals than the writer keeps.
bool SameOperand(const GLOB_Operand& a, const GLOB_Operand& b)
{
    if (a.GetKind() == GLOB_OperandReal || b.GetKind() == GLOB_OperandReal) {
        auto value = [](const GLOB_Operand& o) {
            return o.GetKind() == GLOB_OperandReal ? o.GetReal() : static_cast<double>(o.GetInteger());
        };
        return (a.GetKind() == GLOB_OperandInteger || a.GetKind() == GLOB_OperandReal) &&
               (b.GetKind() == GLOB_OperandInteger || b.GetKind() == GLOB_OperandReal) &&
               std::fabs(value(a) - value(b)) <= 0.000006;
    }
    return a.IsEqual(b);
}

TEST(ObjectWriterTest, ParseWriteParseIsTheIdentityOnContentStreamsOfRealFiles)
{
    if (std::system("command -v gs >/dev/null 2>&1 && command -v qpdf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Ghostscript or qpdf is not installed";
    char folder[] = "/tmp/glob_syntax_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    {
        std::ofstream ps(dir + "/in.ps");
        ps << "%!PS\n"
              "/Helvetica findfont 14 scalefont setfont\n"
              "72 700 moveto (Hello \\(world\\) \\311t\\351) show\n"
              "0.2 0.4 0.6 setrgbcolor 3 setlinewidth [6 3] 0 setdash\n"
              "100 100 moveto 300 150 lineto 250 400 200 420 120 300 curveto closepath stroke\n"
              "gsave 0.5 setgray 50 50 200 80 rectfill grestore\n"
              "newpath 300 300 60 0 360 arc clip 0 0 1 0 setcmykcolor 250 250 120 120 rectfill\n"
              "showpage\n"
              "/Times-Roman findfont 30 scalefont setfont 1 0 0 setrgbcolor\n"
              "100 500 moveto 15 rotate (Second page) show\n"
              "showpage\n";
    }
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=" + dir +
                                "/out.pdf " + dir + "/in.ps >/dev/null 2>&1 && qpdf --qdf --object-streams=disable " +
                                dir + "/out.pdf " + dir + "/out.qdf >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream qdfFile(dir + "/out.qdf", std::ios::binary);
    std::stringstream qdf;
    qdf << qdfFile.rdbuf();
    std::system(("rm -rf " + dir).c_str());
    ASSERT_EQ(status, 0);

    const std::vector<std::string> contents = PageContents(qdf.str());
    ASSERT_EQ(contents.size(), 2u);
    for (const std::string& content : contents) {
        const std::vector<Operation> first = ParseAll(content);
        ASSERT_GT(first.size(), 5u);
        const std::string written = WriteAll(first);
        const std::vector<Operation> second = ParseAll(written);
        ASSERT_EQ(second.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE("operation " + std::to_string(i) + " " + first[i].op);
            EXPECT_EQ(second[i].op, first[i].op);
            ASSERT_EQ(second[i].operands.GetCount(), first[i].operands.GetCount());
            for (size_t k = 0; k < first[i].operands.GetCount(); ++k)
                EXPECT_TRUE(SameOperand(first[i].operands[k], second[i].operands[k])) << "operand " << k;
        }
        // Written text is a fixed point.
        EXPECT_EQ(WriteAll(second), written);
    }
}

}  // namespace
