#pragma once
// CSEP_ResourceColorMapper: walks a resource cache filled by the content
// separator and hands every recorded use of a resource to the operation of
// its category, colour spaces first, shadings last. A derived class writes
// the per-plate objects.

#include <string>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLOB/GLOB_Object.h"

class CSEP_ResourceCache;

class CSEP_ResourceColorMapper {
public:
    virtual ~CSEP_ResourceColorMapper();

    // Category by category (0 to 7), entry by entry in the cache's order:
    // one call per recorded use (its new name and state), or one call under
    // the source name with a default state for an entry without uses.
    void MapResources(const CSEP_ResourceCache& cache);

    virtual void SeparateColorSpace(const std::string& name, const GLOB_Object& object,
                                    const CPDF_GraphicsState& state) = 0;
    virtual void SeparateExtGState(const std::string& name, const GLOB_Object& object,
                                   const CPDF_GraphicsState& state) = 0;
    virtual void SeparateFont(const std::string& name, const GLOB_Object& object,
                              const CPDF_GraphicsState& state) = 0;
    virtual void SeparateFormXObject(const std::string& name, const GLOB_Object& object,
                                     const CPDF_GraphicsState& state) = 0;
    virtual void SeparateImage(const std::string& name, const GLOB_Object& object,
                               const CPDF_GraphicsState& state) = 0;
    virtual void SeparateInlineImage(const std::string& name, const GLOB_Object& object,
                                     const CPDF_GraphicsState& state) = 0;
    virtual void SeparatePattern(const std::string& name, const GLOB_Object& object,
                                 const CPDF_GraphicsState& state) = 0;
    virtual void SeparateShading(const std::string& name, const GLOB_Object& object,
                                 const CPDF_GraphicsState& state) = 0;
};
