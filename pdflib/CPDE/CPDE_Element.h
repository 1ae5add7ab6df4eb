#pragma once
// CPDE_Element: the value handle of one page-content element. It holds the
// element kind and a counted pointer to the element body; copies share the
// body, so a change made through one copy is seen through all of them.
// Clone makes an independent element. Make... allocate a body and throw when
// they cannot: a handle of kind 1 to 10 made by them always has a body.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementBase.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDE_FormXObjectElement;
class CPDE_ImageElementBase;
class CPDE_ImageXObjectElement;
class CPDE_InlineImageElement;
class CPDE_MarkPointElement;
class CPDE_PathElement;
class CPDE_PSXObjectElement;
class CPDE_RawElement;
class CPDE_RawOperator;
class CPDE_ShadingElement;
class CPDE_TextObjectElement;
class CPDE_TextStringElement;
class CPDF_InlineImage;
class CPDF_TextString;
class CPDF_Shading;

// Element kinds; the codes follow the alphabetical order of the names.
enum CPDE_ElementKind : int32_t {
    CPDE_EK_None = 0,
    CPDE_EK_FormXObject = 1,
    CPDE_EK_ImageXObject = 2,
    CPDE_EK_InlineImage = 3,
    CPDE_EK_MarkPoint = 4,
    CPDE_EK_Path = 5,
    CPDE_EK_PSXObject = 6,
    CPDE_EK_Raw = 7,
    CPDE_EK_Shading = 8,
    CPDE_EK_TextObject = 9,
    CPDE_EK_TextString = 10
};

class CPDE_Element {
public:
    // The empty handle: kind 0, no body.
    CPDE_Element() = default;
    CPDE_Element(const CPDE_Element& other) = default;
    CPDE_Element& operator=(const CPDE_Element& other) = default;
    ~CPDE_Element() = default;

    static CPDE_Element MakeFormXObject(const std::string& name, const GLOB_Object& form,
                                        const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                        const CPDF_ResourcesDict& resources);
    static CPDE_Element MakeImageXObject(const std::string& name, const GLOB_Object& image,
                                         const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                         const CPDF_ResourcesDict& resources);
    static CPDE_Element MakeInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                                        const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);
    static CPDE_Element MakeMarkPoint(const CPDF_Mark& mark, const CPDF_GraphicsState& state,
                                      const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);
    static CPDE_Element MakePath(int32_t paintOperator, int32_t clipOperator, const CPDF_Path& path,
                                 const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                 const CPDF_ResourcesDict& resources);
    static CPDE_Element MakePSXObject(const std::string& name, const GLOB_Object& xobject,
                                      const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                      const CPDF_ResourcesDict& resources);
    static CPDE_Element MakeRaw(const CPDE_RawOperator& op, const CPDF_GraphicsState& state,
                                const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);
    static CPDE_Element MakeTextObject(const std::vector<CPDE_Element>& subElements, const CPDF_GraphicsState& state,
                                       const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);
    // The graphics state is the record's.
    static CPDE_Element MakeTextString(const CPDF_TextString& record, const CPDF_MarkList& marks,
                                       const CPDF_ResourcesDict& resources);
    static CPDE_Element MakeShading(const std::string& name, const CPDF_Shading& shading,
                                    const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                    const CPDF_ResourcesDict& resources);

    // Wraps a body of the kind's class (null gives a handle without body).
    // The handle owns the body from then on.
    static CPDE_Element Adopt(int32_t kind, CPDE_ElementBase* body);

    // An independent element of the same kind; without body, the same kind
    // without body.
    CPDE_Element Clone() const;

    int32_t GetKind() const { return m_Kind; }
    // The display name of a kind; empty for 0 and codes outside 1 to 10.
    static const char* KindName(int32_t kind);

    CPDE_ElementBase* GetBody() const { return m_Body.get(); }
    // The handles sharing the body, this one included; 0 without a body.
    uint32_t GetShareCount() const { return m_Body.GetCount(); }

    // Copies of the body as a value of its class; only for the class of the
    // element's kind.
    CPDE_FormXObjectElement GetFormXObjectElement() const;
    CPDE_ImageXObjectElement GetImageXObjectElement() const;
    CPDE_InlineImageElement GetInlineImageElement() const;
    CPDE_MarkPointElement GetMarkPointElement() const;
    CPDE_PathElement GetPathElement() const;
    CPDE_PSXObjectElement GetPSXObjectElement() const;
    CPDE_RawElement GetRawElement() const;
    CPDE_ShadingElement GetShadingElement() const;
    CPDE_TextObjectElement GetTextObjectElement() const;
    CPDE_TextStringElement GetTextStringElement() const;

    // The body as that class, or null when it is of another class or absent.
    CPDE_FormXObjectElement* AsFormXObjectElement();
    const CPDE_FormXObjectElement* AsFormXObjectElement() const;
    CPDE_ImageElementBase* AsImageElementBase();
    const CPDE_ImageElementBase* AsImageElementBase() const;
    CPDE_ImageXObjectElement* AsImageXObjectElement();
    const CPDE_ImageXObjectElement* AsImageXObjectElement() const;
    CPDE_InlineImageElement* AsInlineImageElement();
    const CPDE_InlineImageElement* AsInlineImageElement() const;
    CPDE_MarkPointElement* AsMarkPointElement();
    const CPDE_MarkPointElement* AsMarkPointElement() const;
    CPDE_PathElement* AsPathElement();
    const CPDE_PathElement* AsPathElement() const;
    CPDE_PSXObjectElement* AsPSXObjectElement();
    const CPDE_PSXObjectElement* AsPSXObjectElement() const;
    CPDE_RawElement* AsRawElement();
    const CPDE_RawElement* AsRawElement() const;
    CPDE_ShadingElement* AsShadingElement();
    const CPDE_ShadingElement* AsShadingElement() const;
    CPDE_TextObjectElement* AsTextObjectElement();
    const CPDE_TextObjectElement* AsTextObjectElement() const;
    CPDE_TextStringElement* AsTextStringElement();
    const CPDE_TextStringElement* AsTextStringElement() const;

    // The common state; these need a body.
    const CPDF_GraphicsState& GetGraphicsState() const { return m_Body->GetGraphicsState(); }
    const CPDF_MarkList& GetMarks() const { return m_Body->GetMarks(); }
    const CPDF_ResourcesDict& GetResources() const { return m_Body->GetResources(); }
    void SetGraphicsState(const CPDF_GraphicsState& state) { m_Body->SetGraphicsState(state); }
    void SetMarks(const CPDF_MarkList& marks) { m_Body->SetMarks(marks); }
    void PrependMarks(const CPDF_MarkList& marks) { m_Body->PrependMarks(marks); }
    void AppendMarks(const CPDF_MarkList& marks) { m_Body->AppendMarks(marks); }
    void SetResources(const CPDF_ResourcesDict& resources) { m_Body->SetResources(resources); }

    GRPH_Rect GetBBox(bool transformed) const { return m_Body->GetBBox(transformed); }
    GRPH_Point GetCentre(bool transformed) const { return m_Body->GetCentre(transformed); }
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const
    {
        if (written.HasOpenText() && m_Body->GetTextSource() != written.GetOpenText().source.get()) [[unlikely]]
            CPDE_ElementBase::CloseText(writer, resources, written);
        m_Body->Write(writer, resources, written, open);
    }
    void Dump(std::ostream& out) const { m_Body->Dump(out); }

    // Hands this handle to the processor operation of its kind; kind 10 and
    // every unknown kind (0 included) go to ProcessElement.
    void Accept(CPDE_ElementProcessorBase& processor)
    {
        // Paths are most of any page: one compare and the call in line
        // rather than the jump through the table of kinds.
        if (m_Kind == CPDE_EK_Path) [[likely]] {
            processor.ProcessPath(*this);
            return;
        }
        AcceptOther(processor);
    }

private:
    // Accept for every kind but paths.
    [[gnu::noinline]] void AcceptOther(CPDE_ElementProcessorBase& processor)
    {
        switch (m_Kind) {
        case CPDE_EK_FormXObject: processor.ProcessFormXObject(*this); break;
        case CPDE_EK_ImageXObject: processor.ProcessImageXObject(*this); break;
        case CPDE_EK_InlineImage: processor.ProcessInlineImage(*this); break;
        case CPDE_EK_MarkPoint: processor.ProcessMarkPoint(*this); break;
        case CPDE_EK_Path: processor.ProcessPath(*this); break;
        case CPDE_EK_PSXObject: processor.ProcessPSXObject(*this); break;
        case CPDE_EK_Raw: processor.ProcessRaw(*this); break;
        case CPDE_EK_Shading: processor.ProcessShading(*this); break;
        case CPDE_EK_TextObject: processor.ProcessTextObject(*this); break;
        default: processor.ProcessElement(*this); break;
        }
    }

    CPDE_Element(int32_t kind, CPDE_ElementBase* body);

    int32_t m_Kind = CPDE_EK_None;
    TMPL_ReferenceCountPointer<CPDE_ElementBase> m_Body;
};

// Stream output of an element body: its Dump.
std::ostream& CPDE_DumpElement(std::ostream& out, const CPDE_ElementBase& element);
inline std::ostream& operator<<(std::ostream& out, const CPDE_ElementBase& element)
{
    return CPDE_DumpElement(out, element);
}

using CPDE_ElementList = std::vector<CPDE_Element>;
