#pragma once
// Base of the optional-content handles that print a readable dump of themselves.

#include <iosfwd>

class CPDF_OptContentBase {
public:
    // Virtual: handles may be deleted through this base.
    virtual ~CPDF_OptContentBase() = default;
    virtual void Print(std::ostream& out) const = 0;

protected:
    CPDF_OptContentBase() = default;
    CPDF_OptContentBase(const CPDF_OptContentBase&) = default;
    CPDF_OptContentBase& operator=(const CPDF_OptContentBase&) = default;
};

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentBase& object);
