#include "PPRP/PPRP_ListenerFontCategoryUtils.h"

#include <algorithm>

#include "CPDF/font/CPDF_Font.h"
#include "GLIB/GLIB_FatalException.h"
#include "PPRP/iPPRP_CodeTable.h"

namespace {
// The Subtype names of the simple font kinds, and the composite kind.
const std::string& FontTypeType1()
{
    static const std::string name = CPDF_Font::SubtypeName(0);
    return name;
}
const std::string& FontTypeTrueType()
{
    static const std::string name = CPDF_Font::SubtypeName(1);
    return name;
}
const std::string& FontTypeMMType1()
{
    static const std::string name = CPDF_Font::SubtypeName(2);
    return name;
}
const std::string& FontTypeType3()
{
    static const std::string name = CPDF_Font::SubtypeName(3);
    return name;
}
const std::string kFontTypeComposite = "Composite";
}  // namespace

#define iPPRP_F(Getter) [](const PPTL_FontsParams& g) { return g.Get##Getter(); }

bool PPRP_ListenerFontCategoryUtils::GetReportSettings(uint32_t code, PPRP_ReportSettings& settings) const
{
    static const std::vector<iPPRP_CodeRule<PPTL_FontsParams>> rules = {
        {{1464013, 1464139}, iPPRP_F(ReportFontNotEmbedded),
         [](const PPTL_FontsParams& g) { return g.GetEmbedFonts() || g.GetOutlineFonts(); }},
        {{1464147}, iPPRP_F(ReportArtificialBoldStyle), nullptr},
        {{1464148}, iPPRP_F(ReportArtificialItalicStyle), nullptr},
        {{1464149, 1464150}, iPPRP_F(ReportArtificialOutlineAndShadowStyle), nullptr},
    };
    return iPPRP_Answer(rules, m_Group, code, settings);
}

#undef iPPRP_F

bool PPRP_ListenerFontCategoryUtils::GetFontTypeReportSettings(const std::string& typeName,
                                                               PPRP_ReportSettings& settings) const
{
    settings.level = PPTL_ReportLevel::Notify;
    settings.fix = false;
    if (typeName == FontTypeTrueType())
        settings.level = m_Group.GetReportTrueTypeIsUsed();
    else if (typeName == FontTypeType1())
        settings.level = m_Group.GetReportType1IsUsed();
    else if (typeName == FontTypeType3())
        settings.level = m_Group.GetReportType3IsUsed();
    else if (typeName == FontTypeMMType1())
        settings.level = m_Group.GetReportMultiMasterIsUsed();
    else if (typeName == kFontTypeComposite)
        settings.level = m_Group.GetReportCompositeIsUsed();
    else
        return false;
    return true;
}

bool PPRP_ListenerFontCategoryUtils::GetFontNameReportSettings(const std::string& fontName,
                                                               PPRP_ReportSettings& settings) const
{
    settings.level = PPTL_ReportLevel::Notify;
    settings.fix = false;
    try {
        const std::vector<std::string> names = m_Group.GetFontDefinitionNames();
        if (std::find(names.begin(), names.end(), fontName) == names.end())
            return false;
        settings.level = m_Group.GetFontDefinition(fontName).GetReportNameDetected();
        return true;
    } catch (const GLIB_Exception&) {
        return false;
    } catch (const GLIB_FatalException&) {
        return false;
    }
}
