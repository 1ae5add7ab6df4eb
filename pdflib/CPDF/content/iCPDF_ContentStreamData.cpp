#include "CPDF/content/iCPDF_ContentStreamData.h"

#include "CPDF/content/iCPDF_ContentStreamImpl.h"
#include "GLIB/GLIB_New.h"

iCPDF_ContentStreamData::iCPDF_ContentStreamData(const GLOB_Object& contents)
    : GLOB_StreamData(nullptr, GLIB_NEW iCPDF_ContentStreamImpl(contents))
{
}
