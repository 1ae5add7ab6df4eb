#include "CSEP/CSEP_NullConverter.h"

#include "GLIB/GLIB_Exception.h"

namespace {

[[noreturn]] void RefuseNullCall(int line)
{
    throw GLIB_Exception(CSEP_kErrIllegalCall, "Illegal method called on a CSEP_NullConverter.", __FILE__, line);
}

}  // namespace

void CSEP_NullConverter::ConvertColor(const CPDF_Color&, CPDF_Color&) { RefuseNullCall(__LINE__); }

void CSEP_NullConverter::ConvertImage(const CPDF_Image&, const CPDF_GraphicsState&, std::vector<GLOB_Object>&)
{
    RefuseNullCall(__LINE__);
}

void CSEP_NullConverter::ConvertInlineImage(const CPDF_InlineImage&, const CPDF_GraphicsState&,
                                            std::vector<CPDF_InlineImage>&)
{
    RefuseNullCall(__LINE__);
}

void CSEP_NullConverter::ConvertIndexedSpace(const CPDF_ColorSpace&, const CPDF_GraphicsState&,
                                             std::vector<GLOB_Object>&)
{
    RefuseNullCall(__LINE__);
}

void CSEP_NullConverter::ConvertShading(const GLOB_Object&, const CPDF_GraphicsState&, std::vector<GLOB_Object>&)
{
    RefuseNullCall(__LINE__);
}
