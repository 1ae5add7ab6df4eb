#pragma once
// CSEP_ResourceSeparator: builds the plate resources of a separated content
// stream. For every resource use that the content separator recorded it
// converts the resource once for all plates and adds one object per plate,
// under the use's name, to that plate's Resources: Indexed spaces, images
// and shadings through the colour converters; forms, coloured tiling
// patterns and Type 3 fonts of ExtGStates by separating their content
// recursively; ExtGStates narrowed to the plate; colourless resources
// copied. Objects that are alike on every plate are made once and shared.

#include <string>
#include <vector>

#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ColorSeparator.h"
#include "CSEP/CSEP_ResourceColorMapper.h"
#include "CSEP/CSEP_SepJobContext.h"

// Code of the resource separator's refusals of malformed patterns and images.
inline constexpr int CSEP_kErrInvalidPattern = 1128011;

class CSEP_ResourceSeparator : public CSEP_ResourceColorMapper {
public:
    CSEP_ResourceSeparator();
    ~CSEP_ResourceSeparator() override;

    // Shares the job, keeps the caller's plate list and fills it with one
    // new empty resources dictionary per plate (without a lookup cache).
    void Init(const CSEP_SepJobContext& job, std::vector<CPDF_ResourcesDict>* plateResources,
              const CPDF_ResourcesDict& sourceResources);

    void SeparateColorSpace(const std::string& name, const GLOB_Object& object,
                            const CPDF_GraphicsState& state) override;
    void SeparateExtGState(const std::string& name, const GLOB_Object& object,
                           const CPDF_GraphicsState& state) override;
    void SeparateFont(const std::string& name, const GLOB_Object& object, const CPDF_GraphicsState& state) override;
    void SeparateFormXObject(const std::string& name, const GLOB_Object& object,
                             const CPDF_GraphicsState& state) override;
    void SeparateImage(const std::string& name, const GLOB_Object& object, const CPDF_GraphicsState& state) override;
    void SeparateInlineImage(const std::string& name, const GLOB_Object& object,
                             const CPDF_GraphicsState& state) override;
    void SeparatePattern(const std::string& name, const GLOB_Object& object,
                         const CPDF_GraphicsState& state) override;
    void SeparateShading(const std::string& name, const GLOB_Object& object,
                         const CPDF_GraphicsState& state) override;

    // One ExtGState per plate: without overprint, black generation and
    // undercolour removal, with the plate's own transfer function and type 5
    // halftone entry, and a Type 3 "Font" separated per plate.
    void MakePlateExtGStates(const GLOB_Object& extGState, std::vector<GLOB_Object>& plates);
    // Keeps under /TR2 the transfer function of the process colorant (the
    // array's element for it, or the one function); spot plates get none.
    void SelectTransferFunction(const std::string& colorant, const GLOB_Object& extGState);
    void MakePlateType3Fonts(const GLOB_Object& font, std::vector<GLOB_Object>& plates);

private:
    const CPDF_ResourcesDict& GetPlateResources(size_t plate) const { return (*m_PlateResources)[plate]; }
    CPDF_Doc GetTargetDoc() const { return m_JobContext.GetTargetDoc(); }
    size_t GetPlateCount() const { return m_PlateResources ? m_PlateResources->size() : 0; }
    // Adds plate i's object under the name to plate i's category.
    void AddToPlates(int32_t category, const std::string& name, const std::vector<GLOB_Object>& plates);
    void AddToAllPlates(int32_t category, const std::string& name, const GLOB_Object& object);
    void SeparateTilingPattern(const std::string& name, const GLOB_Object& pattern);
    void SeparateShadingPattern(const std::string& name, const GLOB_Object& pattern);
    void MakePlateShadings(const GLOB_Object& shading, const CPDF_GraphicsState& state,
                           std::vector<GLOB_Object>& plates);
    // The image copied once into the target, through a temporary file when
    // the job spools plate data.
    GLOB_Object CopyImageMask(const CPDF_Image& image);

    CSEP_SepJobContext m_JobContext;
    std::vector<CPDF_ResourcesDict>* m_PlateResources = nullptr;
    CPDF_ResourcesDict m_SourceResources;
    CSEP_ColorSeparator m_ColorSeparator;
};
