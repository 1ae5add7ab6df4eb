#pragma once
// CSEP_ToPressSpaceConverter: the interface of the colour converters of a
// separation job, one converter class per kind of source colour space. A
// converter turns a colour into a press colour (one tint per plate, 0 no ink,
// 1 full ink) and images, inline images, Indexed spaces and shadings into
// one DeviceGray object per plate, in plate order, made in the job's target
// document.
//
// The base refuses every object conversion with 1129001 and the converter's
// name; a converter overrides what it can separate. The caller sets the
// source colour space first, then asks for any number of conversions of that
// space. A refusal leaves the press colour and the lists as they were.

#include <cstdint>
#include <vector>

#include "CSEP/CSEP_SepJobContext.h"

class CPDF_Color;
class CPDF_ColorSpace;
class CPDF_Doc;
class CPDF_GraphicsState;
class CPDF_Image;
class CPDF_InlineImage;
class GLOB_Object;

// Codes of the separation's own failures.
inline constexpr int CSEP_kErrUnsupported = 1129001;
inline constexpr int CSEP_kErrIllegalColorSpace = 1129002;
inline constexpr int CSEP_kErrIllegalCall = 1129003;

class CSEP_ToPressSpaceConverter {
public:
    // Holds a fresh job context of its own until the owner hands over the
    // job's shared one.
    CSEP_ToPressSpaceConverter() = default;
    CSEP_ToPressSpaceConverter(const CSEP_ToPressSpaceConverter&) = delete;
    CSEP_ToPressSpaceConverter& operator=(const CSEP_ToPressSpaceConverter&) = delete;
    virtual ~CSEP_ToPressSpaceConverter();

    // Sets the press colour's components of the plates this converter
    // serves; the caller sized it to the plate count and cleared it.
    virtual void ConvertColor(const CPDF_Color& source, CPDF_Color& press) = 0;
    virtual void ConvertImage(const CPDF_Image& image, const CPDF_GraphicsState& state,
                              std::vector<GLOB_Object>& plates);
    virtual void ConvertInlineImage(const CPDF_InlineImage& image, const CPDF_GraphicsState& state,
                                    std::vector<CPDF_InlineImage>& plates);
    virtual void ConvertIndexedSpace(const CPDF_ColorSpace& space, const CPDF_GraphicsState& state,
                                     std::vector<GLOB_Object>& plates);
    virtual void ConvertShading(const GLOB_Object& shading, const CPDF_GraphicsState& state,
                                std::vector<GLOB_Object>& plates);
    virtual const char* GetName() const = 0;
    virtual void SetSourceColorSpace(const CPDF_ColorSpace& space);

    void SetJobContext(const CSEP_SepJobContext& context) { m_JobContext = context; }
    CSEP_SepJobContext GetJobContext() const { return m_JobContext; }
    CPDF_Doc GetTargetDoc() const;

protected:
    // Throws 1129001 with the converter's name followed by the text.
    [[noreturn]] void Refuse(const char* text, int line) const;

private:
    CSEP_SepJobContext m_JobContext;
};
