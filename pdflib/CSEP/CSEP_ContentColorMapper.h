#pragma once
// CSEP_ContentColorMapper: drives the content parser over one content stream
// and turns each operator into one call of the derived class: a paint,
// text or other operator, a colour space, a colour, a pattern, a form or
// image XObject, a shading or an inline image. The base looks up the
// resources and skips, with a WARNING, operators whose resource is missing
// or unusable.

#include <string>

#include "CPDF/content/CPDF_ContentParser.h"

class CPDF_Color;
class CPDF_ColorSpace;
class CPDF_GraphicsState;
class CPDF_InlineImage;
class CPDF_ResourcesDict;
class GLOB_Object;
class GLOB_StreamData;

// The side a colour operation is about.
enum CSEP_PaintSide : int32_t { CSEP_Fill = 0, CSEP_Stroke = 1 };

class CSEP_ContentColorMapper {
public:
    CSEP_ContentColorMapper();
    CSEP_ContentColorMapper(const CSEP_ContentColorMapper&) = delete;
    CSEP_ContentColorMapper& operator=(const CSEP_ContentColorMapper&) = delete;
    virtual ~CSEP_ContentColorMapper();

    // True when the end of the content was reached.
    bool MapContent(const GLOB_StreamData& content, const CPDF_ResourcesDict& resources,
                    const CPDF_GraphicsState& initialState);

    virtual void MapPaintOperator(int32_t code) = 0;
    virtual void MapFormXObject(const std::string& name, const GLOB_Object& xobject) = 0;
    virtual void MapImageXObject(const std::string& name, const GLOB_Object& xobject) = 0;
    virtual void MapInlineImage(const CPDF_InlineImage& image) = 0;
    virtual void MapShading(const std::string& name, const GLOB_Object& shading) = 0;
    virtual void MapTextOperator(int32_t code) = 0;
    virtual void MapOtherOperator(int32_t code) = 0;
    virtual void BeginContent(const CPDF_GraphicsState& initialState);
    virtual void MapColorSpace(const CPDF_ColorSpace& space, CSEP_PaintSide side) = 0;
    virtual void MapColor(const CPDF_Color& color, CSEP_PaintSide side) = 0;
    virtual void MapPattern(const std::string& name, const GLOB_Object& pattern, CSEP_PaintSide side) = 0;

protected:
    CPDF_ContentParser& GetParser() { return m_Parser; }
    const CPDF_ContentParser& GetParser() const { return m_Parser; }
    // The last operand as a name (or string); empty when there is none.
    std::string LastOperandName() const;
    // True while MapColorSpace runs for cs or CS (not for g, rg, k and
    // their stroke twins, which set a colour next).
    bool IsColorSpaceOperator() const { return m_ColorSpaceOperator; }

private:
    void MapColorSpaceOperator(CSEP_PaintSide side, const CPDF_ColorSpace& device);
    void MapColorOperator(CSEP_PaintSide side);

    CPDF_ContentParser m_Parser;
    bool m_ColorSpaceOperator = false;
};
