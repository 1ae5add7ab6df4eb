// Drives the lexer and the operator parser over any bytes, split into chunks
// of a size taken from the first byte. Every run must end in a token stream,
// an exception of the object layer's block (1151xxx) or the end; whatever the
// parser accepts is written out, and that text must parse again to the same.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/writer/GLOB_ObjectWriter.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"
#include "GLOB/writer/GLOB_StringWriterOutput.h"

namespace {

void CheckCode(const GLIB_Exception& e)
{
    if (e.GetCode() / 1000 != 1151)
        std::abort();
}

void Lex(const uint8_t* data, size_t size, size_t chunk)
{
    GLOB_StreamLexer lexer(std::make_shared<GLOB_MemoryLexerInput>(data, size, chunk));
    try {
        // Every step consumes a byte or ends, so the step count is bounded.
        for (size_t steps = 0; steps <= 2 * size + 4; ++steps) {
            lexer.Advance();
            if (lexer.GetTokenKind() == GLOB_LexEndOfData)
                return;
        }
        std::abort();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        if (!lexer.IsInError())
            std::abort();
    }
}

// Whether an error is the lexer's refusal of a name longer than 127 bytes: its
// only error in the middle of a name.
bool IsLongName(const GLIB_Exception& e)
{
    return e.GetCode() == 1151043 && e.GetParameterCount() > 0 && e.GetParameter(0) == L"StateName";
}

// Parses everything and writes what was parsed; false after an error, which
// goes to error when asked.
bool ParseAndWrite(std::shared_ptr<GLOB_LexerInput> input, std::string& written, bool* longName = nullptr)
{
    auto output = std::make_shared<GLOB_StringWriterOutput>();
    GLOB_ObjectWriter writer(output);
    GLOB_OperatorParser parser(0x33, std::move(input));
    bool ok = true;
    try {
        while (parser.ParseNext()) {
            writer.WriteOperands(parser.GetStack());
            writer.WriteOperator(parser.GetOperatorView());
        }
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        ok = false;
        if (longName)
            *longName = IsLongName(e);
    }
    writer.Close();
    written = output->GetBytes();
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t chunk = data[0] % 16;  // 0: everything at once
    ++data;
    --size;
    Lex(data, size, chunk);
    std::string written;
    if (ParseAndWrite(std::make_shared<GLOB_MemoryLexerInput>(data, size, chunk), written)) {
        // Written text parses again and writes the same way. The one text
        // allowed to fail is a name beyond the lexer's limit of 127 bytes
        // that was read through escapes (which the limit does not count) and
        // is written without them.
        std::string again;
        bool longName = false;
        if (ParseAndWrite(std::make_shared<GLOB_MemoryLexerInput>(written, 7), again, &longName)) {
            if (again != written)
                std::abort();
        } else if (!longName) {
            std::abort();
        }
    }
    return 0;
}
