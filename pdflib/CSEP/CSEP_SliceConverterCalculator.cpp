// Slicing of calculator (Type 4) functions: the program is copied token by
// token to every slice at once, then each slice gets a tail that keeps its
// output o_k and leaves 1 - o_k.

#include "CSEP/CSEP_SliceConverter.h"

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionCore.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/writer/GLOB_ObjectMultiWriter.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

namespace {

// An operator or brace of the program, followed by one space.
void WriteCalculatorWord(GLOB_ObjectMultiWriter& writer, const std::string& word)
{
    if (writer.IsSeparatorPending())
        writer.WriteRaw(" ");
    writer.WriteRaw(word.c_str());
    writer.WriteRaw(" ");
}

[[noreturn]] void ThrowParseError(int line)
{
    throw GLIB_Exception(iCSEP_kErrFunction, "Error parsing function.", __FILE__, line);
}

}  // namespace

void CSEP_SliceConverter::SliceCalculatorFunction(const GLOB_Object& function, std::vector<GLOB_Object>& slices)
{
    const CPDF_Function view(function);
    if (view.GetCore() == nullptr || function.GetType() != GLOB_TypeStream)
        ThrowParseError(__LINE__);
    const int32_t outputs = view.GetCore()->GetNumOutputs();
    if (outputs < 1)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);

    const std::vector<GLOB_StreamData> streams = iCSEP_PlainStreams(static_cast<size_t>(outputs));
    GLOB_ObjectMultiWriter writer(streams);
    GLOB_StreamLexer lexer(function.GetStreamData());
    int64_t depth = 0;
    do {
        switch (lexer.NextToken()) {
        case GLOB_LexMoreData: break;
        case GLOB_LexBoolean: writer.WriteObject(GLOB_NewDefaultDocBoolean(lexer.GetBooleanValue())); break;
        case GLOB_LexInteger: writer.WriteObject(GLOB_NewDefaultDocInteger(lexer.GetIntegerValue())); break;
        case GLOB_LexFixed: writer.WriteObject(GLOB_NewDefaultDocReal(lexer.GetRealValue())); break;
        case GLOB_LexSymbol: {
            const std::string text = lexer.GetTokenText();
            if (text == "{") {
                ++depth;
            } else if (text == "}") {
                // The program's own closing brace gives way to the tail.
                if (--depth == 0)
                    break;
            }
            WriteCalculatorWord(writer, text);
            break;
        }
        default: ThrowParseError(__LINE__);
        }
    } while (depth > 0);

    // The outputs o_0 .. o_{n-1} are on the stack, o_{n-1} on top.
    for (int32_t k = 0; k < outputs; ++k) {
        writer.SelectOutput(k);
        writer.WriteInteger(outputs - 1 - k);
    }
    writer.SelectOutput(-1);
    WriteCalculatorWord(writer, "index");
    writer.WriteInteger(outputs);
    writer.WriteInteger(1);
    WriteCalculatorWord(writer, "add");
    writer.WriteInteger(1);
    WriteCalculatorWord(writer, "roll");
    for (int32_t k = 0; k < outputs; ++k)
        WriteCalculatorWord(writer, "pop");
    writer.WriteInteger(1);
    WriteCalculatorWord(writer, "exch");
    WriteCalculatorWord(writer, "sub");
    writer.WriteRaw(" }");
    writer.Close();

    const GLOB_Doc doc = GetTargetDoc();
    for (const GLOB_StreamData& data : streams)
        slices.push_back(doc.NewStream(data, doc.NewDict(0, false)));
}
