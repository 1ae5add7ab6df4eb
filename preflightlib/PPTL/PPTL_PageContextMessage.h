#pragma once
// Announces the page that the following findings concern: its name and its
// five boxes, copied from the page when the message is made.

#include <string>

#include "GLIB/GLIB_Message.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_Page;

class PPTL_PageContextMessage : public GLIB_Message {
public:
    // Reads the boxes in the order art, bleed, crop, trim, media; a box
    // getter's failure passes to the caller.
    PPTL_PageContextMessage(const std::string& pageName, const CPDF_Page& page);

    const std::string& GetPageName() const { return m_PageName; }
    const GRPH_Rect& GetArtBox() const { return m_ArtBox; }
    const GRPH_Rect& GetBleedBox() const { return m_BleedBox; }
    const GRPH_Rect& GetCropBox() const { return m_CropBox; }
    const GRPH_Rect& GetTrimBox() const { return m_TrimBox; }
    const GRPH_Rect& GetMediaBox() const { return m_MediaBox; }

    // "Page name is: " and the name.
    std::string Describe() const override;

private:
    std::string m_PageName;
    GRPH_Rect m_ArtBox;
    GRPH_Rect m_BleedBox;
    GRPH_Rect m_CropBox;
    GRPH_Rect m_TrimBox;
    GRPH_Rect m_MediaBox;
};
