#include "CSEP/CSEP_ResourceColorMapper.h"

#include "CSEP/CSEP_ResourceCache.h"

CSEP_ResourceColorMapper::~CSEP_ResourceColorMapper() = default;

void CSEP_ResourceColorMapper::MapResources(const CSEP_ResourceCache& cache)
{
    using Operation = void (CSEP_ResourceColorMapper::*)(const std::string&, const GLOB_Object&,
                                                         const CPDF_GraphicsState&);
    static const Operation kOperations[CSEP_RC_Count] = {
        &CSEP_ResourceColorMapper::SeparateColorSpace,  &CSEP_ResourceColorMapper::SeparateExtGState,
        &CSEP_ResourceColorMapper::SeparateFont,        &CSEP_ResourceColorMapper::SeparateFormXObject,
        &CSEP_ResourceColorMapper::SeparateImage,       &CSEP_ResourceColorMapper::SeparateInlineImage,
        &CSEP_ResourceColorMapper::SeparatePattern,     &CSEP_ResourceColorMapper::SeparateShading,
    };
    const CPDF_GraphicsState defaultState;
    for (int32_t c = 0; c < CSEP_RC_Count; ++c) {
        const Operation operation = kOperations[c];
        for (CSEP_ResourceCache::Iterator it = cache.Begin(static_cast<CSEP_ResourceCategory>(c)); it.HasMore();) {
            std::string sourceName;
            const CSEP_ResourceCache::Entry entry = it.Next(sourceName);
            if (entry.names.empty()) {
                (this->*operation)(sourceName, entry.object, defaultState);
                continue;
            }
            for (size_t k = 0; k < entry.names.size(); ++k)
                (this->*operation)(entry.names[k], entry.object,
                                   k < entry.states.size() ? entry.states[k] : defaultState);
        }
    }
}
