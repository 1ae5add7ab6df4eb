// Elements carrying whatever a page held. The input after the first byte is
// object text; an array gives the operands of a raw operator, the points of a
// path (numbers taken in pairs) and the tags of marks (names); a dictionary
// gives the properties of a mark point and of the marks. The first byte picks
// the paint and clip operators, the raw operator, the depth of the written
// state stack, the text render mode and whether properties are inline. The
// operands are also shown as text, alone and inside a text object. Every element is boxed,
// dumped and written twice against the same output; a run must end normally
// or in a coded exception of the content module (1128xxx) or the object
// layer (1151xxx).

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_RawOperator.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1151)
        std::abort();
}

void Quiet(unsigned, const wchar_t*, const char*, int) {}

double Number(const GLOB_Object& o)
{
    GLOB_Impl* impl = o.GetImpl();
    return o.GetType() == GLOB_TypeInteger ? impl->IntegerValue(o) : impl->RealValue(o);
}

void Exercise(const GLOB_Doc& doc, const CPDE_Element& element, uint8_t flags)
{
    for (bool transformed : {false, true})
    {
        element.GetBBox(transformed);
        element.GetCentre(transformed);
    }
    std::ostringstream dump;
    element.Dump(dump);
    CPDF_ResourcesDict resources(doc.NewDict(0, true), CPDF_RCO_All);
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDF_ContentWriter writer(data);
    CPDF_GraphicsStateStack written;
    for (int i = 0; i < (flags >> 4); ++i)
        written.Push();
    CPDF_MarkList open;
    open.AddMark(CPDF_Mark("Open", GLOB_Object(), false));
    try
    {
        element.Write(writer, resources, written, open);
        element.Clone().Write(writer, resources, written, open);
        CPDE_ElementBase::CloseText(writer, resources, written);
    }
    catch (const GLIB_Exception& e)
    {
        CheckCode(e);
    }
    writer.Close();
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
    try
    {
        object = doc.ParseObject(text.c_str(), 0);
    }
    catch (const GLIB_Exception& e)
    {
        CheckCode(e);
        return 0;
    }

    GLOB_OperandStack operands;
    CPDF_Path path;
    CPDF_MarkList marks;
    GLOB_Object properties;
    const bool inlined = (flags & 8) != 0;
    if (object.GetType() == GLOB_TypeArray)
    {
        const int32_t length = object.GetImpl()->ArrayLength(object);
        bool havePoint = false;
        double x = 0;
        for (int32_t i = 0; i < length && i < 256; ++i)
        {
            const GLOB_Object item = object.GetAt(i);
            GLOB_Operand operand;
            operand.FromObject(item);
            operands.Push(operand);
            if (item.GetType() == GLOB_TypeInteger || item.GetType() == GLOB_TypeReal)
            {
                if (!havePoint)
                {
                    x = Number(item);
                    havePoint = true;
                }
                else
                {
                    const int32_t op = path.IsEmpty() ? GRPH_PathOperator::MoveTo
                                       : (i % 5 == 0)  ? GRPH_PathOperator::ClosePath
                                                       : GRPH_PathOperator::LineTo;
                    if (op == GRPH_PathOperator::ClosePath)
                        path.AddOperator(op);
                    else
                        path.AddPointOperator(op, GRPH_Point(x, Number(item)));
                    havePoint = false;
                }
            }
            else if (item.GetType() == GLOB_TypeName)
            {
                marks.AddMark(CPDF_Mark(item.GetNameValue(), GLOB_Object(), false));
            }
        }
    }
    else if (object.GetType() == GLOB_TypeDict)
    {
        properties = object;
        marks.AddMark(CPDF_Mark("Props", properties, inlined));
    }

    static const int32_t kPaint[] = {0, 1, 2, 3, 22, 24, 39, 47, 48, 5, -1, 1000};
    const int32_t paint = kPaint[flags % 12];
    const int32_t clip = (flags & 0x40) ? 69 : (flags & 0x80) ? 70 : -1;
    CPDF_GraphicsState state;
    state.SetLineWidth(static_cast<double>(flags) / 7);
    const CPDF_ResourcesDict resources;
    try
    {
        Exercise(doc, CPDE_Element::MakePath(paint, clip, path, state, marks, resources), flags);
        Exercise(doc, CPDE_Element::MakeRaw(CPDE_RawOperator(flags % 80, operands), state, marks, resources), flags);
        Exercise(doc, CPDE_Element::MakeMarkPoint(CPDF_Mark("Point", properties, inlined), state, marks, resources),
                 flags);
        // A text string of any of the four showing operators over the same
        // operands, alone and inside a text object, in a clipping mode.
        static const char* const kShow[] = {"Tj", "TJ", "'", "\""};
        CPDF_GraphicsState textState = state;
        textState.GetTextState().SetRenderMode(flags & 7);
        textState.GetTextState().SetFontSize(flags);
        const CPDE_Element text = CPDE_Element::MakeTextString(
            CPDF_TextString(CPDF_GetContentOperatorCode(kShow[flags & 3]), operands, textState), marks, resources);
        Exercise(doc, text, flags);
        Exercise(doc, CPDE_Element::MakeTextObject({text, text}, state, CPDF_MarkList(), resources), flags);
    }
    catch (const GLIB_Exception& e)
    {
        CheckCode(e);
    }
    object = GLOB_Object();
    GLOB_ResetDefaultDoc();
    return 0;
}
