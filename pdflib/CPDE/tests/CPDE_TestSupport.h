#pragma once
// Helpers of the element tests: a small document, paths, mark lists, and the
// text that an element writes against a written-state stack and open marks.

#include <string>

#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_PathOperator.h"
#include "testsupport/VX_StreamBytes.h"

inline GLOB_Doc CPDE_NewTestDoc()
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    return doc;
}

inline CPDF_Path CPDE_Rect(double x, double y, double w, double h)
{
    GLOB_OperandStack ops;
    for (double v : {x, y, w, h})
        ops.PushReal(v);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    return path;
}

// A move, a line to each further point, and optionally a close.
inline CPDF_Path CPDE_Polyline(std::initializer_list<GRPH_Point> points, bool close)
{
    CPDF_Path path;
    bool first = true;
    for (const GRPH_Point& p : points)
    {
        path.AddPointOperator(first ? GRPH_PathOperator::MoveTo : GRPH_PathOperator::LineTo, p);
        first = false;
    }
    if (close)
        path.AddOperator(GRPH_PathOperator::ClosePath);
    return path;
}

inline CPDF_MarkList CPDE_Marks(std::initializer_list<const char*> tags)
{
    CPDF_MarkList list;
    for (const char* tag : tags)
        list.AddMark(CPDF_Mark(tag, GLOB_Object(), false));
    return list;
}

// The output side of a rewrite: resources with a lookup cache, the stack of
// written states and the open marks.
struct CPDE_Output {
    GLOB_Doc doc = CPDE_NewTestDoc();
    CPDF_ResourcesDict resources{doc.NewDict(0, true), CPDF_RCO_ColorSpace | CPDF_RCO_ExtGState | CPDF_RCO_Properties | CPDF_RCO_Shading | CPDF_RCO_FormXObject | CPDF_RCO_ImageXObject};
    CPDF_GraphicsStateStack written;
    CPDF_MarkList open;

    std::string Write(const CPDE_Element& element)
    {
        GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
        CPDF_ContentWriter writer(data);
        element.Write(writer, resources, written, open);
        CPDE_ElementBase::CloseText(writer, resources, written);
        writer.Close();
        return VX_ReadWholeStream(data);
    }
};
