#pragma once
// Helpers of the element-parser tests: resources built object by object in
// a test document, a parse of a content string to the end, and one short
// description per element.

#include <string>
#include <vector>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDE_TestSupport.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "GLOB/GLOB_Impl.h"

struct CPDE_ParserFixture {
    GLOB_Doc doc = CPDE_NewTestDoc();
    GLOB_Object resources = doc.NewDict(0, false);

    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    GLOB_Object Stream(const std::string& content, const std::string& dict) const
    {
        return doc.NewStream(GLOB_StreamData(content), Parse(dict));
    }
    // Puts the object into the resources' category dictionary under the name.
    void Add(const char* category, const char* name, const GLOB_Object& object) const
    {
        GLOB_Impl* impl = resources.GetImpl();
        GLOB_Object dict;
        if (!impl->DictGetIfKnown(resources, category, dict)) {
            dict = doc.NewDict(0, false);
            impl->DictPut(resources, category, dict);
        }
        impl->DictPut(dict, name, object);
    }
    // A form XObject with the box, matrix (may be empty) and content.
    GLOB_Object Form(const std::string& content, const char* bbox = "[0 0 100 100]", const char* matrix = "") const
    {
        std::string dict = std::string("<< /Type /XObject /Subtype /Form /BBox ") + bbox;
        if (*matrix)
            dict += std::string(" /Matrix ") + matrix;
        return Stream(content, dict + " >>");
    }
    // A tiling pattern; extra goes into its dictionary.
    GLOB_Object Pattern(const std::string& content, int paintType, const char* bbox, double xstep, double ystep,
                        const char* extra = "") const
    {
        std::string dict = "<< /Type /Pattern /PatternType 1 /PaintType " + std::to_string(paintType) +
                           " /TilingType 1 /BBox " + bbox + " /XStep " + std::to_string(xstep) + " /YStep " +
                           std::to_string(ystep) + " /Resources << >> " + extra + " >>";
        return Stream(content, dict);
    }
    void AddHelvetica(const char* name = "F1") const
    {
        Add("Font", name, Parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    }

    std::vector<CPDE_Element> Run(CPDE_ElementParser& parser) const
    {
        std::vector<CPDE_Element> out;
        while (parser.Next())
            out.push_back(parser.Current());
        return out;
    }
    std::vector<CPDE_Element> Run(const std::string& content, bool flatten = false) const
    {
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        if (flatten) {
            parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
            parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
            parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
        }
        return Run(parser);
    }
};

// "path S -1", "text 2", "string", "raw Do", "point Tag", "form Name",
// "image Name", "inline", "shading", with " {A,B}" for the element's marks.
inline std::string CPDE_Describe(const CPDE_Element& e)
{
    std::string out;
    switch (e.GetKind()) {
    case CPDE_EK_Path: {
        const CPDE_PathElement* p = e.AsPathElement();
        out = std::string("path ") + CPDF_GetContentOperatorName(p->GetPaintOperator()) + " " +
              (p->HasClipOperator() ? CPDF_GetContentOperatorName(p->GetClipOperator()) : "-1");
        break;
    }
    case CPDE_EK_TextObject: out = "text " + std::to_string(e.AsTextObjectElement()->GetCount()); break;
    case CPDE_EK_TextString: out = "string"; break;
    case CPDE_EK_Raw:
        out = std::string("raw ") + CPDF_GetContentOperatorName(e.AsRawElement()->GetOperator().GetOperatorCode());
        break;
    case CPDE_EK_MarkPoint: out = "point " + e.AsMarkPointElement()->GetMark().GetTag(); break;
    case CPDE_EK_FormXObject: out = "form " + e.AsFormXObjectElement()->GetReference().GetName(); break;
    case CPDE_EK_ImageXObject: out = "image"; break;
    case CPDE_EK_InlineImage: out = "inline"; break;
    case CPDE_EK_Shading: out = "shading"; break;
    default: out = "kind " + std::to_string(e.GetKind()); break;
    }
    const CPDF_MarkList& marks = e.GetMarks();
    if (marks.GetCount() > 0) {
        out += " {";
        for (uint32_t i = 0; i < marks.GetCount(); ++i)
            out += (i ? "," : "") + marks.GetMarkConst(i).GetTag();
        out += "}";
    }
    return out;
}

inline std::vector<std::string> CPDE_DescribeAll(const std::vector<CPDE_Element>& elements)
{
    std::vector<std::string> out;
    for (const CPDE_Element& e : elements)
        out.push_back(CPDE_Describe(e));
    return out;
}
