#include "PPTL/PPTL_PageContextMessage.h"

#include "CPDF/document/CPDF_Page.h"

PPTL_PageContextMessage::PPTL_PageContextMessage(const std::string& pageName, const CPDF_Page& page)
    : m_PageName(pageName),
      m_ArtBox(page.GetArtBox()),
      m_BleedBox(page.GetBleedBox()),
      m_CropBox(page.GetCropBox()),
      m_TrimBox(page.GetTrimBox()),
      m_MediaBox(page.GetMediaBox())
{
}

std::string PPTL_PageContextMessage::Describe() const { return "Page name is: " + m_PageName; }
