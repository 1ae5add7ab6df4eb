#include "TRPR/dialogs/TRPR_ThresholdMap.h"

#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TRPR/TRPR_Utils.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
constexpr double kThresholdTolerance = 1.0 / 65536.0;
constexpr const char* kCommonDensityLimitKey = "VAXO_CDL";
constexpr const char* kStepLimitKey = "SL";

void LogThresholdMap(unsigned level, const std::string& text)
{
    GLIB_LogMessage(level, text.c_str(), "TRPR_ThresholdMap", __LINE__);
}

std::string NumberText(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// One number of an element: clamped into [low, high] (each end widened by the
// tolerance), the default when missing.
double ReadThreshold(const GLOB_Object& dict, std::int32_t index, const char* key, double low, double high,
                     double defaultValue)
{
    const std::string where = "Threshold map array[" + std::to_string(index) + "] dict";
    // An element that is no dictionary holds no entries.
    const bool isDict = !dict.IsEmpty() && dict.GetType() == GLOB_TypeDict;
    if (!isDict || dict.Get(key).IsEmpty())
    {
        LogThresholdMap(GLIB_LOG_WARNING,
                        where + " is missing entry /" + key + "; using default=" + NumberText(defaultValue));
        return defaultValue;
    }
    double value = dict.GetRequiredNumber(std::string(key));
    if (!(value >= low - kThresholdTolerance && value <= high + kThresholdTolerance))
    {
        LogThresholdMap(GLIB_LOG_WARNING, where + " entry /" + key + "=" + NumberText(value) + " is out of range.");
        value = std::isnan(value) ? defaultValue : std::clamp(value, low, high);
        LogThresholdMap(GLIB_LOG_WARNING,
                        where + " entry /" + key + " clamped to range (now=" + NumberText(value) + ").");
    }
    return value;
}
}  // namespace

TRPR_ThresholdMap::TRPR_ThresholdMap()
    : m_Entries{{9.0, 0.05}, {5.0, 0.10}, {2.0, 0.15},  {1.0, 0.20},   {0.5, 0.25},
                {0.1, 0.35}, {0.05, 0.45}, {0.01, 0.55}, {0.005, 0.75}, {0.001, 1.0}}
{
}

const TRPR_ThresholdMap::Entry& TRPR_ThresholdMap::GetEntry(std::int32_t position) const
{
    if (position < 1 || position > GetCount())
        LogThresholdMap(GLIB_LOG_FATAL, "Invalid threshold position: " + std::to_string(position));
    return m_Entries[static_cast<std::size_t>(position - 1)];
}

GLOB_Object TRPR_ThresholdMap::ToArray() const
{
    GLOB_ObjectVector elements;
    for (const Entry& entry : m_Entries)
    {
        GLOB_Object dict = GLOB_MakeDict();
        dict.PutReal(kCommonDensityLimitKey, entry.commonDensityLimit);
        dict.PutReal(kStepLimitKey, entry.stepLimit);
        elements.push_back(dict);
    }
    return elements.MakeArray();
}

TRPR_ThresholdMap TRPR_ThresholdMap::FromArray(const GLOB_Object& array)
{
    std::vector<Entry> entries;
    const std::int32_t count =
        !array.IsEmpty() && array.GetType() == GLOB_TypeArray ? array.GetImpl()->ArrayLength(array) : 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        GLOB_Object dict = array.GetAt(i);
        Entry entry;
        entry.commonDensityLimit = ReadThreshold(dict, i, kCommonDensityLimitKey, 0.0, 10.0, 0.5);
        entry.stepLimit = ReadThreshold(dict, i, kStepLimitKey, 0.0, 1.01, 0.25);
        entries.push_back(entry);
    }
    if (entries.empty())
    {
        LogThresholdMap(GLIB_LOG_WARNING, "Threshold map array is empty or no array; using the default map.");
        return TRPR_ThresholdMap();
    }
    return TRPR_ThresholdMap(std::move(entries));
}

std::int32_t TRPR_ThresholdMap::FindPosition(const TPDF_TrappingInfo& info) const
{
    std::vector<TRPR_ThresholdEntry> pairs;
    for (const Entry& entry : m_Entries)
        pairs.emplace_back(entry.commonDensityLimit, entry.stepLimit);
    return TRPR_FindThresholdPosition(info, pairs);
}
