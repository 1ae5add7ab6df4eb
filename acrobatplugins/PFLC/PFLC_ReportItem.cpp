#include "PFLC/PFLC_ReportItem.h"

#include <cmath>

namespace {
constexpr double kPflcSameRect = 0.001;

bool PflcNear(const PFLC_Rect& a, const PFLC_Rect& b)
{
    return std::fabs(a.left - b.left) <= kPflcSameRect && std::fabs(a.bottom - b.bottom) <= kPflcSameRect &&
           std::fabs(a.right - b.right) <= kPflcSameRect && std::fabs(a.top - b.top) <= kPflcSameRect;
}
}  // namespace

PFLC_ReportLevel PFLC_ReportLevelFromText(const std::string& text)
{
    if (text == "Information") {
        return PFLC_LevelInformation;
    }
    if (text == "Warning") {
        return PFLC_LevelWarning;
    }
    if (text == "Error") {
        return PFLC_LevelError;
    }
    return PFLC_LevelNone;
}

void PFLC_ReportItem::Reset()
{
    mElement = PPRP_XmlElement();
    mRecord = PFLC_ProblemRecord();
    mRects.clear();
    mCurrent = 0;
    mPage = -1;
    mFileName.clear();
    mDestination = PFLC_Rect();
}

void PFLC_ReportItem::Set(const PPRP_XmlElement& problem, const PFLC_ProblemRecord& record, int32_t page,
                          const std::string& fileName, const PFLC_Rect& destination,
                          const std::vector<PFLC_Rect>& rects)
{
    mElement = problem;
    mRecord = record;
    mPage = page;
    mFileName = fileName;
    mDestination = destination;
    mRects = rects;
    mCurrent = 0;
    SelectRect(destination);
}

bool PFLC_ReportItem::SelectRect(const PFLC_Rect& rect)
{
    for (std::size_t i = 0; i < mRects.size(); ++i) {
        if (PflcNear(mRects[i], rect)) {
            mCurrent = i;
            return true;
        }
    }
    return false;
}

PFLC_Rect PFLC_ReportItem::Previous()
{
    if (HasPrevious()) {
        --mCurrent;
    }
    return GetCurrentRect();
}

PFLC_Rect PFLC_ReportItem::Next()
{
    if (HasNext()) {
        ++mCurrent;
    }
    return GetCurrentRect();
}

bool PFLC_ReportItem::SelectByNumber(int32_t number)
{
    if (number < 1 || static_cast<std::size_t>(number) > mRects.size()) {
        return false;
    }
    mCurrent = static_cast<std::size_t>(number - 1);
    return true;
}

int32_t PFLC_ReportItem::GetCurrentNumber() const
{
    return mRects.empty() ? -1 : static_cast<int32_t>(mCurrent + 1);
}

PFLC_Rect PFLC_ReportItem::GetCurrentRect() const
{
    return mRects.empty() ? PFLC_Rect() : mRects[mCurrent];
}

std::string PFLC_ReportItem::GetLevelText() const
{
    switch (mRecord.level) {
    case PFLC_LevelInformation:
        return "Information";
    case PFLC_LevelWarning:
        return "Warning";
    case PFLC_LevelError:
        return "Error";
    default:
        return std::string();
    }
}
