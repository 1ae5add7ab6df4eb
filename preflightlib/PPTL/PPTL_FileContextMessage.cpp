#include "PPTL/PPTL_FileContextMessage.h"

#include "GLIB/GLIB_TextConversion.h"

std::string PPTL_FileContextMessage::Describe() const
{
    return "Current File is: " + GLIB_WideToNarrow(GFIL_FileSpecToPath(m_File));
}
