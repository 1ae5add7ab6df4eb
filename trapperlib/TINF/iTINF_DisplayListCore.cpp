#include "TINF/iTINF_DisplayListCore.h"

#include <string>

#include "GLIB/GLIB_Log.h"

namespace {

constexpr int32_t kNone = -2;

void CountInto(TINF_IdTally& tally, const std::vector<int32_t>& ids)
{
    tally.clear();
    for (int32_t id : ids)
        ++tally[id];
}

void MoveCount(TINF_IdTally& tally, int32_t from, int32_t to)
{
    if (from == to)
        return;
    const auto found = tally.find(from);
    if (found != tally.end()) {
        if (found->second <= 1)
            tally.erase(found);
        else
            --found->second;
    }
    ++tally[to];
}

int32_t TotalCount(const TINF_IdTally& tally)
{
    int32_t total = 0;
    for (const auto& entry : tally)
        total += entry.second;
    return total;
}

std::vector<int32_t> Ids(const TINF_IdTally& tally)
{
    std::vector<int32_t> ids;
    ids.reserve(tally.size());
    for (const auto& entry : tally)
        ids.push_back(entry.first);
    return ids;
}

CPDF_Page PageOf(const CPDF_Doc& doc, int32_t index)
{
    if (!doc.IsValid())
        return CPDF_Page();
    return doc.GetPage(static_cast<uint32_t>(index));
}

} // namespace

iTINF_DisplayListCore::iTINF_DisplayListCore(const CPDF_Doc& doc, int32_t pageIndex)
    : m_Doc(doc), m_PageIndex(pageIndex)
{
}

void iTINF_DisplayListCore::SetPage(const CPDF_Doc& doc, int32_t pageIndex)
{
    m_Doc = doc;
    m_PageIndex = pageIndex;
}

CPDF_Page iTINF_DisplayListCore::GetPageObject() const
{
    return PageOf(m_Doc, m_PageIndex);
}

CPDF_Page iTINF_DisplayListCore::GetPreparedPage() const
{
    return PageOf(m_PreparedDoc, m_PreparedIndex);
}

void iTINF_DisplayListCore::SetPreparedPage(const CPDF_Doc& doc, int32_t pageIndex)
{
    m_PreparedDoc = doc;
    m_PreparedIndex = pageIndex;
}

void iTINF_DisplayListCore::ClearPreparedPage()
{
    m_PreparedDoc = CPDF_Doc();
    m_PreparedIndex = 0;
}

void iTINF_DisplayListCore::ResetScreenCounts(int32_t objectCount)
{
    m_PageScreen = TPDF_PageScreenInfo();
    m_ScreenTally = TINF_IdTally{{kNone, objectCount}};
    m_CurveTally = TINF_IdTally{{kNone, objectCount}};
}

void iTINF_DisplayListCore::ClearAllScreens()
{
    m_PageScreen = TPDF_PageScreenInfo();
    m_ScreenTally = TINF_IdTally{{kNone, TotalCount(m_ScreenTally)}};
    m_CurveTally = TINF_IdTally{{kNone, TotalCount(m_CurveTally)}};
}

void iTINF_DisplayListCore::SetScreenTally(const std::vector<int32_t>& screens)
{
    CountInto(m_ScreenTally, screens);
}

void iTINF_DisplayListCore::SetCurveTally(const std::vector<int32_t>& curves)
{
    CountInto(m_CurveTally, curves);
}

void iTINF_DisplayListCore::ChangeObjectScreen(int32_t oldScreen, int32_t oldCurve, int32_t newScreen,
                                               int32_t newCurve)
{
    MoveCount(m_ScreenTally, oldScreen, newScreen);
    MoveCount(m_CurveTally, oldCurve, newCurve);
}

std::vector<int32_t> iTINF_DisplayListCore::GetPageScreens() const
{
    return Ids(m_ScreenTally);
}

std::vector<int32_t> iTINF_DisplayListCore::GetPageCalibrationCurves() const
{
    return Ids(m_CurveTally);
}

void iTINF_DisplayListCore::CreateTesselaMemento(TINF_TesselaMemento& memento, const std::vector<int32_t>& screens,
                                                 const std::vector<int32_t>& curves,
                                                 const std::vector<int32_t>& screenIndexes,
                                                 const TENG_PropertyTable& screenTable) const
{
    memento = TINF_TesselaMemento(m_Doc, m_PageIndex, m_PageScreen, m_ObjectScreensDeleted, screens, curves,
                                  screenIndexes, screenTable, m_ScreenTally, m_CurveTally);
}

void iTINF_DisplayListCore::RestoreTesselaMemento(const TINF_TesselaMemento& memento)
{
    m_ObjectScreensDeleted = memento.AreObjectScreensDeleted();
    m_PageScreen = memento.GetPageScreenInfo();
    m_ScreenTally = memento.GetScreenTally();
    m_CurveTally = memento.GetCurveTally();
    const std::string screens = "Num Screens on page : " + std::to_string(m_ScreenTally.size());
    GLIB_LogMessage(GLIB_LOG_INFO, screens.c_str(), "iTINF_DisplayListCore", __LINE__);
    const std::string curves = "Num Calibration Curves on page : " + std::to_string(m_CurveTally.size());
    GLIB_LogMessage(GLIB_LOG_INFO, curves.c_str(), "iTINF_DisplayListCore", __LINE__);
    m_Dirty = true;
}
