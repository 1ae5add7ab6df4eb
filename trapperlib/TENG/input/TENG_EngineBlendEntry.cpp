#include "TENG/input/TENG_EngineBlendEntry.h"

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/input/TENG_ImageInput.h"
#include "TENG/input/TENG_ImageProcessor.h"
#include "TENG/input/TENG_Input.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG/input/TENG_InputObjectRecord.h"

TENG_EngineBlendEntry::TENG_EngineBlendEntry(const std::vector<std::string>& separationNames)
    : m_Names(separationNames)
{
}

bool TENG_EngineBlendEntry::InsertObject(TENG_PathSet& paths, TENG_EngineContext& context, int32_t objectId,
                                         const TENG_BlendObjectRecord& record, int32_t paintingOrder,
                                         const float* colors, const uint8_t* painted, int32_t& objectIndex)
{
    TENG_InputObjectRecord description;
    description.type = record.type;
    description.flags = record.flags;
    description.screenIndex = record.screenIndex;
    const int32_t before = context.objects.count;
    TENG_GetInsertObjectPaths()(paths, context, -1, -1, 1, 1, objectId, &description, paintingOrder, colors, painted);
    if (context.objects.count <= before)
        return false;
    objectIndex = context.objects.count - 1;
    return true;
}

void TENG_EngineBlendEntry::RegisterImage(TENG_EngineContext& context, int32_t objectIndex,
                                          const CPDE_Element& element, std::vector<float>& average)
{
    const TENG_EngineParameters& p = context.parameters;
    const TENG_ImageProcessor processor(m_Names, p.separationColorSpaces, p.separationRecipeColors, element,
                                        p.samplingResolution);
    if (auto* core = dynamic_cast<iTENG_ImageProcessorCore*>(processor.GetCore()))
        core->SetBlendImage(true);
    const int32_t placement =
        TENG_RegisterProcessor(processor, element.GetGraphicsState().GetCTM(), context, objectIndex);
    const TENG_ProcessorTable& table = TENG_ContextProcessors(context);
    const TENG_ImageProcessor& linked =
        table.entries[static_cast<std::size_t>(table.links[static_cast<std::size_t>(placement)].processor)].processor;
    TENG_TintVector tints;
    linked->GetAverageColor(tints);
    average.assign(m_Names.size(), 0.0f);
    for (std::size_t i = 0; i < average.size() && i < tints.size(); ++i)
        if (tints[i].painted & 1)
            average[i] = static_cast<float>(tints[i].tint);
}

void TENG_EngineBlendEntry::SetObjectColors(TENG_EngineContext& context, int32_t objectIndex, int32_t count,
                                            const float* colors, const uint8_t* painted)
{
    TENG_SetObjectColourRow(context, objectIndex, count, colors, painted);
}
