#include "CPDF/document/CPDF_OptContentBase.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const CPDF_OptContentBase& object)
{
    object.Print(out);
    return out;
}
