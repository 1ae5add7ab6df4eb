#include "EXGM/EXGM_ParseNumber.h"

#include "EXGM/EXGM_CosLexer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace
{
std::unique_ptr<EXGM_CosLexer>& SharedLexer()
{
    static std::unique_ptr<EXGM_CosLexer> lexer;
    return lexer;
}

std::int32_t IntegerToFixed(std::int32_t integer)
{
    double scaled = std::floor(static_cast<double>(integer) * 65536.0 + 0.5);
    scaled = std::clamp(scaled, double(std::numeric_limits<std::int32_t>::min()),
                        double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(scaled);
}
}  // namespace

bool EXGM_ParseNumber(const char* text, std::int32_t* value)
{
    std::unique_ptr<EXGM_CosLexer>& lexer = SharedLexer();
    if (!lexer)
        lexer = std::make_unique<EXGM_CosLexer>();
    lexer->Reset();

    // At most 33 characters and a closing newline within 34 bytes: a text of
    // 33 characters or more gets no newline, so its last token never ends.
    char buffer[36] = {0};
    const std::size_t length = text ? std::min<std::size_t>(std::strlen(text), 33) : 0;
    if (length)
        std::memcpy(buffer, text, length);
    std::size_t used = length;
    if (used + 1 < 34)
        buffer[used++] = '\n';
    lexer->SetInput(reinterpret_cast<const std::uint8_t*>(buffer), used);

    std::int32_t result = 0;
    switch (lexer->NextToken())
    {
    case EXGM_CosLexer::TokenInteger: result = IntegerToFixed(lexer->GetIntegerValue()); break;
    case EXGM_CosLexer::TokenFixed: result = lexer->GetFixedValue(); break;
    default: return false;
    }
    // Only blanks may follow: the rest of the text is used up in the start
    // state, not inside a string or a hexadecimal string that never ends.
    if (lexer->NextToken() != EXGM_CosLexer::TokenMoreData || lexer->GetState() != EXGM_CosLexer::StateStart)
        return false;
    if (value)
        *value = result;
    return true;
}

void EXGM_ReleaseNumberParser() { SharedLexer().reset(); }
