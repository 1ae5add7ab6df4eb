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

    // The field: the start of the bytes, up to its first zero byte. A number
    // that parses is an optional minus sign, digits and an optional decimal
    // part with only blanks around it, ended by a blank within the first 33
    // characters or by the end of a shorter text.
    std::string field(reinterpret_cast<const char*>(text), std::min<size_t>(length, 40));
    field = field.c_str();
    int32_t value = 0x1234;
    if (EXGM_ParseNumber(field.c_str(), &value))
    {
        const std::string seen = field.substr(0, 33);
        auto blank = [](char c) { return c == 9 || c == 10 || c == 12 || c == 13 || c == 32; };
        size_t first = 0;
        while (first < seen.size() && blank(seen[first]))
            ++first;
        size_t end = first;
        if (end < seen.size() && seen[end] == '-')
            ++end;
        else if (end >= seen.size() || seen[end] < '0' || seen[end] > '9')
            Fail(__LINE__);
        while (end < seen.size() && ((seen[end] >= '0' && seen[end] <= '9') || seen[end] == '.'))
            ++end;
        for (size_t i = end; i < seen.size(); ++i)
            if (!blank(seen[i]))
                Fail(__LINE__);
        if (end == seen.size() && field.size() >= 33)
            Fail(__LINE__);  // no end of the number within the buffer
    }
    return 0;
}
