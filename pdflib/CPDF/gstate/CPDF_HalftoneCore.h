#pragma once
// CPDF_HalftoneCore: the body behind a CPDF_Halftone handle. It keeps only
// the halftone dictionary or stream and reads or writes it on every call,
// so copies of a body are further views of the same PDF object.

#include <iosfwd>
#include <string>

#include "GLOB/GLOB_Object.h"

class CPDF_HalftoneCore {
public:
    CPDF_HalftoneCore() = default;
    explicit CPDF_HalftoneCore(const GLOB_Object& object) : m_Object(object) {}
    CPDF_HalftoneCore(const CPDF_HalftoneCore&) = default;
    CPDF_HalftoneCore& operator=(const CPDF_HalftoneCore&) = default;
    virtual ~CPDF_HalftoneCore();

    // One-line text dump of the halftone.
    virtual std::ostream& Dump(std::ostream& out) const = 0;
    // Whether the object is a valid halftone of this body's kind.
    virtual bool Validate(const GLOB_Object& object, std::string* report) const = 0;

    const GLOB_Object& GetObject() const { return m_Object; }
    void SetObject(const GLOB_Object& object) { m_Object = object; }
    // The HalftoneName text; empty when absent.
    std::string GetHalftoneName() const;

private:
    GLOB_Object m_Object;
};
