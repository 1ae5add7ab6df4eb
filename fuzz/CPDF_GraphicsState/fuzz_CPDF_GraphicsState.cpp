// Graphics-state values read from object text. A dictionary is applied to a
// new graphics state as an ExtGState, and the result is written as changes
// against a default state, made into an ExtGState again and its dash pattern
// walked. An array is taken as the operands of a path operator and as a dash
// array, and the path is written and dumped. The first byte picks the write
// flags, the path operator and the dash phase.
// Every run must end normally or in a coded exception of the content module
// (1128xxx) or the object layer (1151xxx); anything else aborts.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_DashIterator.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/syntax/GLOB_OperandStack.h"

namespace {

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1151)
        std::abort();
}

void Quiet(unsigned, const wchar_t*, const char*, int) {}

// A few segments of the dash; each must be a finite length or the solid one.
void WalkDash(const CPDF_DashPattern& dash)
{
    CPDF_DashIterator it(dash);
    for (int i = 0; i < 16; ++i) {
        bool drawn = false;
        const double length = it.Next(drawn);
        if (std::isnan(length))
            std::abort();
    }
}

// Written text holds no non-finite number (names and strings may hold any text).
void CheckWritten(const GLOB_StreamData& data)
{
    const GLOB_StreamReadState state = data.OpenRead(0);
    std::string text;
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        text.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    data.CloseRead(state);
    std::istringstream tokens(text);
    for (std::string token; tokens >> token;) {
        if (token[0] == '-' || token[0] == '+')
            token.erase(0, 1);
        if (token == "nan" || token == "inf")
            std::abort();
    }
}

void AskExtGState(const GLOB_Doc& doc, const GLOB_Object& dict, uint8_t flags)
{
    CPDF_GraphicsState state;
    try {
        state.ApplyExtGState(dict);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return;
    }
    WalkDash(state.GetDashPattern());
    CPDF_ResourcesDict resources(doc.NewDict(0, true), CPDF_RCO_ExtGState | CPDF_RCO_Font | CPDF_RCO_Halftones |
                                                           CPDF_RCO_TransferFunctions);
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDF_ContentWriter writer(data);
    CPDF_GraphicsStateStack stack;
    try {
        state.WriteChanges(writer, resources, stack, flags & 7);
        // Written once, the same state writes nothing more.
        state.WriteChanges(writer, resources, stack, flags & 7);
        state.MakeExtGState((flags & 8) != 0, CPDF_GraphicsState());
        std::ostringstream out;
        state.Dump(out);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
    writer.Close();
    CheckWritten(data);
}

void AskOperands(const GLOB_Object& array, uint8_t flags)
{
    GLOB_Impl* impl = array.GetImpl();
    const int32_t length = impl->ArrayLength(array);
    GLOB_OperandStack operands;
    for (int32_t i = 0; i < length && i < 64; ++i) {
        GLOB_Operand operand;
        const GLOB_Object element = array.GetAt(i);
        switch (element.GetType()) {
        case GLOB_TypeInteger: operand.SetInteger(impl->IntegerValue(element)); break;
        case GLOB_TypeReal: operand.SetReal(impl->RealValue(element)); break;
        case GLOB_TypeName: operand.SetName(element.GetNameValue()); break;
        case GLOB_TypeString: operand.SetString(element.GetText()); break;
        case GLOB_TypeBoolean: operand.SetBoolean(impl->BooleanValue(element)); break;
        default: operand.FromObject(element); break;
        }
        operands.Push(operand);
    }
    CPDF_Path path;
    for (int32_t code = 0; code < 7; ++code) {
        try {
            path.AddOperatorFromOperands((code + flags) % 7, operands);
        } catch (const GLIB_Exception& e) {
            CheckCode(e);
        }
    }
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDF_ContentWriter writer(data);
    path.Write(writer, (flags & 1) != 0);
    writer.Close();
    std::ostringstream out;
    path.Dump(out);
    path.GetBoundingBox();

    // Dash arrays reach the pattern with numbers only (negative ones
    // included): the readers of content check the kinds first.
    auto numeric = [&](const GLOB_Object& a) {
        for (int32_t i = 0, n = a.GetImpl()->ArrayLength(a); i < n; ++i)
            if (a.GetAt(i).GetType() != GLOB_TypeInteger && a.GetAt(i).GetType() != GLOB_TypeReal)
                return false;
        return true;
    };
    CPDF_DashPattern::IsValidDashArray(array);
    GLOB_Object phase;
    impl->NewInteger(phase, static_cast<int8_t>(flags), false);
    if (numeric(array))
        WalkDash(CPDF_DashPattern(phase, array));
    if (length == 2 && array.GetAt(0).GetType() == GLOB_TypeArray && numeric(array.GetAt(0)) &&
        (array.GetAt(1).GetType() == GLOB_TypeInteger || array.GetAt(1).GetType() == GLOB_TypeReal))
        WalkDash(CPDF_DashPattern(array));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler(Quiet), true);
    (void)quiet;
    const uint8_t flags = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object object;
    try {
        object = doc.ParseObject(text.c_str(), flags & 0x30);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    if (object.GetType() == GLOB_TypeDict)
        AskExtGState(doc, object, flags);
    else if (object.GetType() == GLOB_TypeArray)
        AskOperands(object, flags);
    // Objects made in the default document (ExtGStates, colour spaces) go
    // with it, so that long runs keep their memory flat.
    object = GLOB_Object();
    GLOB_ResetDefaultDoc();
    return 0;
}
