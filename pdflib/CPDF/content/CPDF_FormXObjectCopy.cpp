// CPDF_FormXObject::CopyOptionalEntries: the optional entries a form takes
// over from the form it replaces.
#include "CPDF/content/CPDF_FormXObject.h"

void CPDF_FormXObject::CopyOptionalEntries(const CPDF_FormXObject& other) const
{
    if (other.HasXUID())
        SetXUID(other.GetXUID());
    if (other.HasOPI())
        SetOPI(other.GetOPI());
    if (other.HasLastModified())
        SetLastModified(other.GetLastModified());
    if (other.HasViewAlternate())
        SetViewAlternate(other.GetViewAlternate());
}
