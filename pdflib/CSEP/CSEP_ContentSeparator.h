#pragma once
// CSEP_ContentSeparator: turns one composite content stream into one
// DeviceGray content stream per plate, reading the source once and writing
// every plate in the same pass through one multi-output writer. Colours
// become gray levels per plate (1 - tint), paints reach only the plates they
// mark (overprint decides which), text gets per-plate rendering modes, and
// every resource use is recorded in the resource cache under the name the
// plates refer to it by; the resource side fills those names later.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ColorSeparator.h"
#include "CSEP/CSEP_ContentColorMapper.h"
#include "CSEP/CSEP_PlateStateStack.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/CSEP_SepJobContext.h"

class CPDF_TextState;
class GLOB_ObjectMultiWriter;

class CSEP_ContentSeparator : public CSEP_ContentColorMapper {
public:
    CSEP_ContentSeparator();
    ~CSEP_ContentSeparator() override;

    void SetJobContext(const CSEP_SepJobContext& context) { m_JobContext = context; }

    // Fills plates with one stream per plate (in the target document) and
    // records the resource uses in the cache; true when the content was
    // read to its end.
    bool Separate(GLOB_StreamData content, const CPDF_ResourcesDict& resources,
                  const CPDF_GraphicsState& initialState, std::vector<GLOB_Object>& plates,
                  CSEP_ResourceCache& cache);

    void MapPaintOperator(int32_t code) override;
    void MapFormXObject(const std::string& name, const GLOB_Object& xobject) override;
    void MapImageXObject(const std::string& name, const GLOB_Object& xobject) override;
    void MapInlineImage(const CPDF_InlineImage& image) override;
    void MapShading(const std::string& name, const GLOB_Object& shading) override;
    void MapTextOperator(int32_t code) override;
    void MapOtherOperator(int32_t code) override;
    void BeginContent(const CPDF_GraphicsState& initialState) override;
    void MapColorSpace(const CPDF_ColorSpace& space, CSEP_PaintSide side) override;
    void MapColor(const CPDF_Color& color, CSEP_PaintSide side) override;
    void MapPattern(const std::string& name, const GLOB_Object& pattern, CSEP_PaintSide side) override;

    // The name the plates use for a resource in the current state: a new
    // one for the first use in each distinct separation state.
    std::string GetUseName(CSEP_ResourceCategory category, const std::string& sourceName,
                           const GLOB_Object& object, const CPDF_GraphicsState& state);
    static bool IsSameSeparationState(const CPDF_GraphicsState& a, const CPDF_GraphicsState& b);
    void WriteInlineImageAsXObject(const CPDF_InlineImage& image);

    const std::vector<CSEP_PlateStateStack>& GetPlateStates() const { return m_Stacks; }

private:
    void SetPaintFlagsForColorSpace(const CPDF_ColorSpace& space, CSEP_PaintSide side,
                                    const CPDF_GraphicsState& state, bool forced);
    void UpdatePaintFlags(CSEP_PaintSide side);
    void UpdateAllPaintFlags();
    void SetPaintFlagOnAllPlates(CSEP_PaintSide side, bool on);
    void SetPlateTextRenderMode(int32_t mode);
    void WriteTextDisplacement(int32_t code, const CPDF_TextState& text);
    void SelectPlate(int32_t plate);
    // The plate colour as a gray level per plate, then g or G on all.
    void WritePlateGrays(CSEP_PaintSide side);
    void WriteToMarkedPlates(const std::string& name, const char* op);
    void WriteOperatorToAll();

    std::vector<CSEP_PlateStateStack> m_Stacks;
    CSEP_ColorSeparator m_Separators[2];
    CPDF_Color m_PlateColor;
    CSEP_SepJobContext m_JobContext;
    std::unique_ptr<GLOB_ObjectMultiWriter> m_Writer;
    CPDF_ResourcesDict m_Resources;
    CSEP_ResourceCache* m_Cache = nullptr;
    size_t m_BaseDepth = 1;
};
