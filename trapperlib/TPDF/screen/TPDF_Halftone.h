#pragma once
// TPDF_Halftone: a halftone together with its screen name (for screens the
// screening feature writes, the screen system's display name). Copies share
// the halftone dictionary and copy the name.

#include <string>

#include "CPDF/gstate/CPDF_Halftone.h"

class TPDF_Halftone : public CPDF_Halftone {
public:
    TPDF_Halftone() = default;
    TPDF_Halftone(const CPDF_Halftone& halftone, const std::string& screenName)
        : CPDF_Halftone(halftone), m_ScreenName(screenName)
    {
    }
    TPDF_Halftone(const TPDF_Halftone&) = default;
    TPDF_Halftone& operator=(const TPDF_Halftone&) = default;
    ~TPDF_Halftone() override;

    std::string GetScreenName() const { return m_ScreenName; }

private:
    std::string m_ScreenName;
};
