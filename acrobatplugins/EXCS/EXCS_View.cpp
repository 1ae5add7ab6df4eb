#include "EXCS/EXCS_View.h"

#include "COSF/COSF_PDFL_Impl.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_PDCalls5.h"

#include <algorithm>
#include <string>

namespace
{
constexpr std::uint32_t kCannotSeparateCode = 1129001;
}  // namespace

EXCS_View::~EXCS_View()
{
    try
    {
        Reset();
    }
    catch (...)
    {
        // A page or document of a host that has gone: nothing left to release.
    }
}

void EXCS_View::Reset()
{
    HOST_PDPage page = m_Page;
    HOST_PDDoc doc = m_SeparatedDoc;
    m_Page = nullptr;
    m_SeparatedDoc = nullptr;
    m_PlateNames.clear();
    m_PlateColors.clear();
    m_PlateVisible.clear();
    m_CenterX = m_CenterY = 0;
    m_JobContext.ReleaseResources();
    // Document calls 138 and 71: release the page, close the plate document.
    // The plate document closes (and its file goes) also when the page can
    // no longer be released because its own document has closed first.
    if (page)
    {
        try
        {
            PDFL_PDCall138(page);
        }
        catch (...)
        {
            if (doc)
                PDFL_PDCall71(doc);
            throw;
        }
    }
    if (doc)
        PDFL_PDCall71(doc);
}

void EXCS_View::SetSeparatedDoc(HOST_PDDoc doc)
{
    HOST_PDDoc previous = m_SeparatedDoc;
    m_SeparatedDoc = doc;
    if (previous && previous != doc)
        PDFL_PDCall71(previous);
}

void EXCS_View::SetPage(HOST_PDPage page)
{
    Reset();
    // Document calls 139 and 137, then 84: the page again by its number.
    HOST_PDDoc pdDoc = PDFL_PDCall139(page);
    m_Page = PDFL_PDCall84(pdDoc, PDFL_PDCall137(page));

    CPDF_Doc doc = CPDF_WrapPDDoc(pdDoc);
    CPDF_Page pageObject(COSF_MakeObject(doc, PDFL_PDCall140(m_Page)));
    CPDF_ResourcesDict resources = pageObject.GetResources();
    m_PlateNames = {"Cyan", "Magenta", "Yellow", "Black"};
    std::vector<std::string> inks;
    resources.GetUsedColorants(inks, false, true, false);
    for (const std::string& ink : inks)
        if (ink != "All" && ink != "None" &&
            std::find(m_PlateNames.begin(), m_PlateNames.end(), ink) == m_PlateNames.end())
            m_PlateNames.push_back(ink);
    m_PlateVisible.assign(m_PlateNames.size(), 1);
    for (const std::string& name : m_PlateNames)
    {
        CPDF_Color color(4);
        try
        {
            CPDF_Color recipe(4);
            if (CSEP_FindColorantRecipe(name, resources, recipe) && recipe.GetNumComponents() == 4)
                color = recipe;
        }
        catch (const GLIB_Exception& e)
        {
            if (e.GetCode() != kCannotSeparateCode)
                throw;
        }
        m_PlateColors.push_back(color);
    }
    m_SeparatedDoc = nullptr;

    GRPH_Rect crop = pageObject.GetCropBox();
    GRPH_Rect media = pageObject.GetMediaBox();
    m_PageBox = GRPH_Rect(std::max(crop.x0, media.x0), std::max(crop.y0, media.y0), std::min(crop.x1, media.x1),
                          std::min(crop.y1, media.y1));
    m_MaxResolutionIndex =
        MaxResolutionIndexFor(std::max(m_PageBox.x1 - m_PageBox.x0, m_PageBox.y1 - m_PageBox.y0));
    m_MagnificationIndex = 0;
    m_ResolutionIndex = m_MaxResolutionIndex >= 2 ? 2 : 1;
    m_CenterX = m_CenterY = 0;
}

int EXCS_View::MaxResolutionIndexFor(double longerSide)
{
    if (!(longerSide > 0))
        return 5;
    double m = static_cast<double>(static_cast<long long>(2301696.0 / longerSide));
    if (m >= 2400)
        return 5;
    if (m >= 1200)
        return 4;
    if (m >= 600)
        return 3;
    if (m >= 300)
        return 2;
    return 1;
}

CPDF_Color EXCS_View::GetPlateColor(int i) const
{
    return i >= 0 && i < static_cast<int>(m_PlateColors.size()) ? m_PlateColors[i] : CPDF_Color(4);
}

void EXCS_View::SetPlateColor(int i, const CPDF_Color& color)
{
    if (i >= 0 && i < static_cast<int>(m_PlateColors.size()))
        m_PlateColors[i] = color;
}

bool EXCS_View::IsPlateVisible(int i) const
{
    return i >= 0 && i < static_cast<int>(m_PlateVisible.size()) && m_PlateVisible[i] != 0;
}

void EXCS_View::SetPlateVisible(int i, bool visible)
{
    if (i >= 0 && i < static_cast<int>(m_PlateVisible.size()))
        m_PlateVisible[i] = visible ? 1 : 0;
}

void EXCS_View::SetResolutionIndex(int i)
{
    m_ResolutionIndex = std::clamp(i, 0, 5);
    if (m_ResolutionIndex == 0)
        SetCenter(0, 0);
}

void EXCS_View::SetMagnificationIndex(int i) { m_MagnificationIndex = std::clamp(i, 0, 4); }

void EXCS_View::SetCenter(double x, double y)
{
    if (m_ResolutionIndex == 0)
    {
        m_CenterX = (m_PageBox.x0 + m_PageBox.x1) / 2;
        m_CenterY = (m_PageBox.y0 + m_PageBox.y1) / 2;
        return;
    }
    m_CenterX = x;
    m_CenterY = y;
}

int EXCS_View::GetResolution(int width, int height) const
{
    if (m_ResolutionIndex != 0)
        return kResolutions[m_ResolutionIndex];
    double boxWidth = m_PageBox.x1 - m_PageBox.x0;
    double boxHeight = m_PageBox.y1 - m_PageBox.y0;
    if (!(boxWidth > 0) || !(boxHeight > 0))
        return kResolutions[1];
    int rotation = m_Page ? PDFL_PDPageGetRotate(m_Page) : 0;
    double dpi = 0;
    if (rotation == 0 || rotation == 180)
        dpi = std::min(width * 72.0 / boxWidth, height * 72.0 / boxHeight);
    else if (rotation == 90 || rotation == 270)
        dpi = std::min(width * 72.0 / boxHeight, height * 72.0 / boxWidth);
    else
        GLIB_LogMessage(0, ("Unexpected value for page rotate: " + std::to_string(rotation)).c_str(), __FILE__,
                        __LINE__);
    // A page box of a fraction of a point would fit at any resolution: at
    // most the one at which a one-point side is the longest image side
    // (31968 pixels).
    return static_cast<int>(std::min(dpi, 2301696.0));
}
