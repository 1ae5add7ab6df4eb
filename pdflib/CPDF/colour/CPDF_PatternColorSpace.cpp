#include "CPDF/colour/CPDF_PatternColorSpace.h"

#include <ostream>
#include <sstream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_PatternColorSpace::CPDF_PatternColorSpace()
{
    SetObject(GLOB_NewDefaultDocName(CPDF_PdfKeyPattern));
}

CPDF_PatternColorSpace::CPDF_PatternColorSpace(const CPDF_ColorSpace& underlying)
{
    SetObject(MakePatternArray(underlying));
}

CPDF_PatternColorSpace::CPDF_PatternColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

GLOB_Object CPDF_PatternColorSpace::MakePatternArray(const CPDF_ColorSpace& underlying)
{
    const GLOB_Doc doc = GLOB_GetDefaultDoc();
    GLOB_Object array = doc.NewArray(2);
    iCPDF_ArrayPut(array, 0, doc.NewName(CPDF_PdfKeyPattern));
    iCPDF_ArrayPut(array, 1, underlying.MakeObject(&doc));
    return array;
}

bool CPDF_PatternColorSpace::HasBaseColorSpace(CPDF_ColorSpace* base) const
{
    const GLOB_Object& object = GetObject();
    if (object.GetType() != GLOB_TypeArray || iCPDF_LengthIfArray(object) != 2)
        return false;
    if (base)
        *base = CPDF_ColorSpace(iCPDF_SpaceElement(object, 1));
    return true;
}

int32_t CPDF_PatternColorSpace::GetNumComponents() const
{
    CPDF_ColorSpace base;
    if (!HasBaseColorSpace(&base))
        return 0;
    iCPDF_ColorSpaceNesting nesting;
    return base.GetCore()->GetNumComponents();
}

CPDF_Color CPDF_PatternColorSpace::GetInitialColor() const
{
    CPDF_ColorSpace base;
    if (!HasBaseColorSpace(&base))
        return CPDF_Color(0);
    iCPDF_ColorSpaceNesting nesting;
    return base.GetInitialColor();
}

std::string CPDF_PatternColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyPattern;
}

std::ostream& CPDF_PatternColorSpace::Dump(std::ostream& out) const
{
    out << "ColorSpace: " << GetFamilyName();
    CPDF_ColorSpace base;
    if (HasBaseColorSpace(&base)) {
        iCPDF_ColorSpaceNesting nesting;
        out << "[ ";
        base.Dump(out);
        out << " ]";
    }
    return out;
}

bool CPDF_PatternColorSpace::CanConvertToColorants() const
{
    // Answered as the underlying space does; a Pattern space without one has
    // no colours to convert, so its conversion would only raise.
    CPDF_ColorSpace base;
    if (!HasBaseColorSpace(&base))
        return false;
    iCPDF_ColorSpaceNesting nesting;
    return base.GetCore()->CanConvertToColorants();
}

std::vector<std::string> CPDF_PatternColorSpace::GetConversionColorants() const
{
    CPDF_ColorSpace base;
    if (!HasBaseColorSpace(&base))
        ThrowNoConversion();
    iCPDF_ColorSpaceNesting nesting;
    return base.GetConversionColorants();
}

CPDF_Color CPDF_PatternColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    CPDF_ColorSpace base;
    if (!HasBaseColorSpace(&base))
        ThrowNoConversion();
    iCPDF_ColorSpaceNesting nesting;
    return base.ConvertToColorants(color);
}

bool CPDF_PatternColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

void CPDF_PatternColorSpace::SetBaseColorSpace(const CPDF_ColorSpace& space)
{
    const GLOB_Object& object = GetObject();
    if (object.GetType() == GLOB_TypeArray && iCPDF_LengthIfArray(object) == 2) {
        const GLOB_Doc doc = object.GetDoc();
        iCPDF_ArrayPut(object, 1, space.MakeObject(&doc));
        return;
    }
    SetObject(MakePatternArray(space));
}

bool CPDF_PatternColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind == GLOB_TypeName) {
        const std::string name = object.GetNameValue();
        if (name != CPDF_PdfKeyPattern)
            messages.AddMessage("Pattern colorspace name must be Pattern, found ") << name;
        return messages.IsEmpty();
    }
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("Pattern colorspace must be type Name or Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    const int32_t length = iCPDF_LengthIfArray(object);
    if (length != 1 && length != 2) {
        messages.AddMessage("Pattern colorspace array length must be 1 or 2, found ") << length;
        return false;
    }
    const GLOB_Object first = object.GetAt(0);
    if (!iCPDF_IsNameEqual(first, CPDF_PdfKeyPattern)) {
        messages.AddMessage("Pattern colorspace array entry 0 must be 'Pattern', found ") << iCPDF_Printed(first);
        return false;
    }
    if (length == 2) {
        try {
            const CPDF_ColorSpace base(object.GetAt(1));
            std::string details;
            if (!IsValidBaseColorSpace(base, &details))
                messages.AddMessage("Pattern colorspace has invalid base colorspace: ") << details;
        } catch (const CPDF_Exception& e) {
            if (e.GetCode() != 1128003)
                throw;
            e.Describe(messages.AddMessage("Pattern colorspace has invalid base colorspace: "));
        }
    }
    return messages.IsEmpty();
}

bool CPDF_PatternColorSpace::IsValidBaseColorSpace(const CPDF_ColorSpace& base, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (base.GetFamilyName() == CPDF_PdfKeyPattern)
        messages.AddMessage("Pattern colorspace cannot have a base colorspace of type Pattern");
    return messages.IsEmpty();
}
