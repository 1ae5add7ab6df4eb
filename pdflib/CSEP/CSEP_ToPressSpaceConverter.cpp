#include "CSEP/CSEP_ToPressSpaceConverter.h"

#include "CPDF/document/CPDF_Doc.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_OStringStream.h"

CSEP_ToPressSpaceConverter::~CSEP_ToPressSpaceConverter() = default;

void CSEP_ToPressSpaceConverter::Refuse(const char* text, int line) const
{
    GLIB_OStringStream message;
    message << GetName() << text;
    throw GLIB_Exception(CSEP_kErrUnsupported, message.str(), __FILE__, line);
}

void CSEP_ToPressSpaceConverter::ConvertImage(const CPDF_Image&, const CPDF_GraphicsState&,
                                              std::vector<GLOB_Object>&)
{
    Refuse(" can't separate images yet.", __LINE__);
}

void CSEP_ToPressSpaceConverter::ConvertInlineImage(const CPDF_InlineImage&, const CPDF_GraphicsState&,
                                                    std::vector<CPDF_InlineImage>&)
{
    Refuse(" can't separate inline images yet.", __LINE__);
}

void CSEP_ToPressSpaceConverter::ConvertIndexedSpace(const CPDF_ColorSpace&, const CPDF_GraphicsState&,
                                                     std::vector<GLOB_Object>&)
{
    Refuse(" can't separate indexed spaces yet.", __LINE__);
}

void CSEP_ToPressSpaceConverter::ConvertShading(const GLOB_Object&, const CPDF_GraphicsState&,
                                                std::vector<GLOB_Object>&)
{
    Refuse(" can't separate shading dictionaries yet.", __LINE__);
}

void CSEP_ToPressSpaceConverter::SetSourceColorSpace(const CPDF_ColorSpace&) {}

CPDF_Doc CSEP_ToPressSpaceConverter::GetTargetDoc() const { return m_JobContext.GetTargetDoc(); }
