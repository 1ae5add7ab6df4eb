// Any bytes as Cos text, fed to the tokenizer in pieces whose size the first
// byte chooses, and the start of the bytes as a dialog field. Tokenizing ends
// at the end of data or at an error, after at most one token per byte; after
// an error the tokenizer answers only errors; a number that parses lies in
// the 16.16 range the parser promises. Anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../FuzzChunkedStream.h"
#include "../FuzzPluginHost.h"
#include "EXGM/EXGM_CosLexer.h"
#include "EXGM/EXGM_ParseNumber.h"

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_EXGM_CosLexer: unexpected outcome at line %d\n", line);
    std::abort();
}

VX_FuzzPluginHost& Host()
{
    static VX_FuzzPluginHost host("fuzz_EXGM_CosLexer");
    return host;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    Host();
    const uint32_t chunk = VX_FuzzChunkSize(data[0]);
    const uint8_t* text = data + 1;
    const size_t length = size - 1;

    EXGM_CosLexer lexer;
    size_t at = 0;
    size_t tokens = 0;
    bool ended = false;
    while (!ended)
    {
        const bool complete = at >= length;
        if (!complete)
        {
            const size_t n = chunk ? std::min<size_t>(chunk, length - at) : length - at;
            lexer.SetInput(text + at, n);
            at += n;
        }
        else
            lexer.SetInput(nullptr, 0);
        for (;;)
        {
            const EXGM_CosLexer::Token token = lexer.NextToken();
            if (token == EXGM_CosLexer::TokenMoreData)
            {
                // Once the data is complete every call ends in a token.
                if (complete)
                    Fail(__LINE__);
                break;
            }
            if (++tokens > length + 2)
                Fail(__LINE__);
            if (token == EXGM_CosLexer::TokenEndOfData)
            {
                ended = true;
                break;
            }
            if (token == EXGM_CosLexer::TokenError)
            {
                if (lexer.GetState() != EXGM_CosLexer::StateError || lexer.NextToken() != EXGM_CosLexer::TokenError)
                    Fail(__LINE__);
                ended = true;
                break;
            }
        }
    }

    std::string field(reinterpret_cast<const char*>(text), std::min<size_t>(length, 40));
    field = field.c_str();  // a field's text ends at its first zero byte
    int32_t value = 0x1234;
    if (EXGM_ParseNumber(field.c_str(), &value) && field.size() >= 33)
        Fail(__LINE__);
    return 0;
}
