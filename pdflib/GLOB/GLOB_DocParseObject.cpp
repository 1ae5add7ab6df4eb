// Parsing one object from text into a document.
#include <memory>
#include <string_view>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"
#include "GLOB/stream/GLOB_StreamData.h"

GLOB_Object GLOB_Doc::ParseObject(const char* text, uint32_t flags) const
{
    const char* const source = text ? text : "";
    const GLOB_StreamData data(source, GLOB_SourceModeReference);
    GLOB_OperatorParser parser(flags, *this, data);
    if (parser.ParseNext()) {
        GLIB_OStringStream message;
        message << "Unexpected operator '" << parser.GetOperatorView() << "' detected while parsing '" << source
                << "'";
        throw GLIB_Exception(1151014, message.str(), "GLOB_Doc", __LINE__);
    }
    const GLOB_OperandStack& stack = parser.GetStack();
    if (stack.GetCount() != 1) {
        GLIB_OStringStream message;
        message << "Encountered " << stack.GetCount() << " objects (1 expected) while parsing '" << source << "'";
        throw GLIB_Exception(1151014, message.str(), "GLOB_Doc", __LINE__);
    }
    return stack[0].ToObject(this);
}
