#pragma once
// TENG_EngineBlendEntry: blend input's way into the engine itself. The
// united blend is entered through element input's insertion (the engine
// core's TENG_InsertObjectPaths unless a test replaced it), the rendered
// image gets a processor registered in the context's processor table, and
// the object's colours go to the context's colour table.

#include <string>
#include <vector>

#include "TENG/input/TENG_BlendEntry.h"

class TENG_EngineBlendEntry : public TENG_BlendEntry
{
public:
    // The engine's separation names, in order.
    explicit TENG_EngineBlendEntry(const std::vector<std::string>& separationNames);

    bool InsertObject(TENG_PathSet& paths, TENG_EngineContext& context, int32_t objectId,
                      const TENG_BlendObjectRecord& record, int32_t paintingOrder, const float* colors,
                      const uint8_t* painted, int32_t& objectIndex) override;
    void RegisterImage(TENG_EngineContext& context, int32_t objectIndex, const CPDE_Element& element,
                       std::vector<float>& average) override;
    void SetObjectColors(TENG_EngineContext& context, int32_t objectIndex, int32_t count, const float* colors,
                         const uint8_t* painted) override;

private:
    const std::vector<std::string>& m_Names;
};
