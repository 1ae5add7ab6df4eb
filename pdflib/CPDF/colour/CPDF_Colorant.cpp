#include "CPDF/colour/CPDF_Colorant.h"

#include "CPDF/CPDF_PdfKeys.h"
#include "GLIB/GLIB_Log.h"

namespace {

const std::string* const kNames[] = {&CPDF_PdfKeyCyan, &CPDF_PdfKeyMagenta, &CPDF_PdfKeyYellow,
                                     &CPDF_PdfKeyBlack, &CPDF_PdfKeyGray,    &CPDF_PdfKeyRed,
                                     &CPDF_PdfKeyGreen, &CPDF_PdfKeyBlue,    &CPDF_PdfKeyAll,
                                     &CPDF_PdfKeyNone};

}  // namespace

std::string CPDF_Colorant::GetSpecialColorantName(unsigned code)
{
    if (code > CPDF_SC_None) {
        const std::string text = "Illegal special colorant type: " + std::to_string(code);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "CPDF_Colorant", __LINE__);
    }
    return *kNames[code];
}

bool CPDF_Colorant::IsDeviceColorantName(const std::string& name)
{
    for (unsigned code = CPDF_SC_Cyan; code <= CPDF_SC_Blue; ++code)
        if (name == *kNames[code])
            return true;
    return false;
}

bool CPDF_Colorant::IsAllOrNone(const std::string& name)
{
    return name == CPDF_PdfKeyAll || name == CPDF_PdfKeyNone;
}

bool CPDF_Colorant::GetProcessColorantType(const std::string& name, unsigned& code)
{
    for (unsigned c = CPDF_SC_Cyan; c <= CPDF_SC_Black; ++c)
        if (name == *kNames[c]) {
            code = c;
            return true;
        }
    return false;
}

bool CPDF_Colorant::IsProcessColorant(const std::string& name)
{
    unsigned code = 0;
    return GetProcessColorantType(name, code);
}
