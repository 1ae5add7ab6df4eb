// Lexing and parsing a 50 MB content stream of paths, text, arrays,
// dictionaries and inline images from memory, qpdf's tokenizer on the same
// bytes, and writing one million operators to one and to eight outputs.
// Counters: MB/s (bytes_per_second, every byte of every timed pass into every
// output) and heap allocations per operator of the second pass.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/writer/GLOB_ObjectMultiWriter.h"
#include "GLOB/writer/GLOB_ObjectWriter.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"
#include "GLOB/writer/GLOB_StringWriterOutput.h"

namespace {

constexpr size_t kImageBytes = 64;  // /W 8 /H 8 /BPC 8 /CS /G

// About 50 MB of content; each block holds one of every kind of operation.
const std::string& Content()
{
    static const std::string content = [] {
        std::string text;
        text.reserve(52u << 20);
        std::string image(kImageBytes, '\0');
        for (size_t i = 0; i < kImageBytes; ++i)
            image[i] = static_cast<char>((i * 37) & 0xFF);
        for (int i = 0; text.size() < (50u << 20); ++i) {
            const std::string n = std::to_string(i % 997);
            text += "q 1 0 0 1 " + n + " 72.5 cm\n";
            text += "0.25 0.5 0.75 rg 1.5 w [3 2] 0 d\n";
            text += n + " 100 m 200.125 " + n + " l 300 310.5 320 330 340 350 c h f\n";
            text += "BT /F1 12 Tf 72 712 Td (Hello \\(world\\) " + n + ") Tj [(A) -120 (W) 30 <41424344>] TJ ET\n";
            text += "/OC << /Type /OCMD /OCGs [5 6] /P /AnyOn >> BDC EMC\n";
            text += "BI /W 8 /H 8 /BPC 8 /CS /G ID " + image + " EI\n";
            text += "/GS1 gs /Im1 Do Q\n";
        }
        return text;
    }();
    return content;
}

// Reads the inline image data behind ID straight from the lexer's chunk.
void SkipImage(GLOB_StreamLexer& lexer)
{
    size_t wanted = kImageBytes + 1;  // the white byte after ID, then the data
    while (wanted > 0) {
        lexer.CommitPosition();
        FILT_FilterBuffer* chunk = lexer.GetChunk();
        if (chunk == nullptr)
            return;
        if (chunk->IsExhausted()) {
            lexer.ReadChunk();
            continue;
        }
        const size_t take = std::min(wanted, chunk->DataAvailable());
        chunk->Consume(take);
        wanted -= take;
    }
    lexer.CommitPosition();
}

void BM_Lex(benchmark::State& state)
{
    const std::string& content = Content();
    const auto* bytes = reinterpret_cast<const uint8_t*>(content.data());
    uint64_t tokens = 0;
    uint64_t operators = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        GLOB_StreamLexer lexer(std::make_shared<GLOB_MemoryLexerInput>(bytes, content.size(), 65536));
        const uint64_t before = VX_AllocationCount();
        for (;;) {
            const GLOB_StreamLexerToken kind = lexer.NextToken();
            if (kind == GLOB_LexEndOfData)
                break;
            ++tokens;
            if (kind == GLOB_LexSymbol) {
                ++operators;
                const std::string_view op = lexer.GetTokenView();
                if (op.size() == 2 && op[0] == 'I' && op[1] == 'D')
                    SkipImage(lexer);
            }
        }
        allocations += VX_AllocationCount() - before;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
    state.counters["tokens"] = static_cast<double>(tokens) / state.iterations();
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(operators);
}
BENCHMARK(BM_Lex)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Parse(benchmark::State& state)
{
    const std::string& content = Content();
    const auto* bytes = reinterpret_cast<const uint8_t*>(content.data());
    uint64_t operators = 0;
    uint64_t allocations = 0;
    uint64_t containerOps = 0;
    for (auto _ : state) {
        GLOB_OperatorParser parser(0, std::make_shared<GLOB_MemoryLexerInput>(bytes, content.size(), 65536));
        const uint64_t before = VX_AllocationCount();
        while (parser.ParseNext()) {
            ++operators;
            const std::string_view op = parser.GetOperatorView();
            if (op == "ID")
                SkipImage(parser.GetLexer());
            else if (op == "TJ" || op == "d" || op == "BDC")
                ++containerOps;
        }
        allocations += VX_AllocationCount() - before;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
    state.counters["ops"] = static_cast<double>(operators) / state.iterations();
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(operators);
    state.counters["container_op_share"] = static_cast<double>(containerOps) / static_cast<double>(operators);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_QpdfTokenizer(benchmark::State& state)
{
    const std::string& content = Content();
    uint64_t tokens = 0;
    for (auto _ : state) {
        auto input = std::make_shared<BufferInputSource>("content", content);
        QPDFTokenizer tokenizer;
        tokenizer.allowEOF();
        for (;;) {
            const QPDFTokenizer::Token token = tokenizer.readToken(input, "content", true);
            const QPDFTokenizer::token_type_e type = token.getType();
            if (type == QPDFTokenizer::tt_eof || type == QPDFTokenizer::tt_bad)
                break;
            ++tokens;
            if (type == QPDFTokenizer::tt_word && token.getValue() == "ID") {
                input->seek(1, SEEK_CUR);  // the white byte after ID
                tokenizer.expectInlineImage(input);
                tokenizer.readToken(input, "content", true);
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
    state.counters["tokens"] = static_cast<double>(tokens) / state.iterations();
}
BENCHMARK(BM_QpdfTokenizer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One million operators: a path segment, a colour and a text operation with
// a name, a string and an array, repeated.
void WriteMillion(GLOB_ObjectWriterBase& writer, const GLOB_OperandStack& array)
{
    for (int i = 0; i < 1000000; i += 4) {
        writer.WritePoint(100.25 + i % 100, 200.5);
        writer.WriteOperator("l");
        writer.WriteReal(0.5);
        writer.WriteOperator("g");
        writer.WriteName("F1");
        writer.WriteInteger(12);
        writer.WriteOperator("Tf");
        writer.WriteOperands(array);
        writer.WriteOperator("TJ");
    }
}

GLOB_OperandStack TextArray()
{
    GLOB_OperandStack stack;
    stack.PushMark();
    stack.PushString("Hello (world)");
    stack.PushInteger(-120);
    stack.PushString("W");
    stack.CloseArray(false);
    return stack;
}

void BM_WriteOneOutput(benchmark::State& state)
{
    const GLOB_OperandStack array = TextArray();
    uint64_t allocations = 0;
    uint64_t bytes = 0;  // of both timed passes
    for (auto _ : state) {
        auto output = std::make_shared<GLOB_StringWriterOutput>();
        GLOB_ObjectWriter writer(output);
        WriteMillion(writer, array);  // warms the output's string
        bytes += output->GetBytes().size();
        output->Discard();
        const uint64_t before = VX_AllocationCount();
        WriteMillion(writer, array);
        writer.Close();
        allocations += VX_AllocationCount() - before;
        bytes += output->GetBytes().size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / (1e6 * state.iterations());
}
BENCHMARK(BM_WriteOneOutput)->Unit(benchmark::kMillisecond);

void BM_WriteEightOutputs(benchmark::State& state)
{
    const GLOB_OperandStack array = TextArray();
    uint64_t allocations = 0;
    uint64_t bytes = 0;  // of both timed passes, into every output
    for (auto _ : state) {
        GLOB_ObjectMultiWriter::OutputList outputs;
        for (int i = 0; i < 8; ++i)
            outputs.push_back(std::make_shared<GLOB_StringWriterOutput>());
        GLOB_ObjectMultiWriter writer(outputs);
        WriteMillion(writer, array);
        for (const auto& output : outputs) {
            bytes += static_cast<GLOB_StringWriterOutput&>(*output).GetBytes().size();
            static_cast<GLOB_StringWriterOutput&>(*output).Discard();
        }
        const uint64_t before = VX_AllocationCount();
        WriteMillion(writer, array);
        writer.Close();
        allocations += VX_AllocationCount() - before;
        for (const auto& output : outputs)
            bytes += static_cast<GLOB_StringWriterOutput&>(*output).GetBytes().size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / (1e6 * state.iterations());
}
BENCHMARK(BM_WriteEightOutputs)->Unit(benchmark::kMillisecond);

}  // namespace
