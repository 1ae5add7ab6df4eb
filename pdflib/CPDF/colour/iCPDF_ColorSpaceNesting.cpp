#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"

#include "CPDF/CPDF_Exception.h"

namespace {

int32_t g_Depth = 0;

}  // namespace

iCPDF_ColorSpaceNesting::iCPDF_ColorSpaceNesting()
{
    if (g_Depth >= kMaxDepth)
        throw CPDF_Exception(1128003, "Unknown ColorSpace: color spaces nested too deeply",
                             "iCPDF_ColorSpaceNesting", __LINE__);
    ++g_Depth;
}

iCPDF_ColorSpaceNesting::~iCPDF_ColorSpaceNesting()
{
    --g_Depth;
}
