#pragma once
// The codes of one category and how each is answered: the level from a
// report-level key of the group (or a fixed level), the fix from a boolean
// key (or a rule, or never), and whether the extra flag is set.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "PPRP/PPRP_ListenerCategoryUtils.h"

template <class Groups>
struct iPPRP_CodeRule {
    std::vector<uint32_t> codes;
    std::function<PPTL_ReportLevel(const Groups&)> level;
    std::function<bool(const Groups&)> fix;  // empty: never
    bool extra = false;
};

template <class Groups>
bool iPPRP_Answer(const std::vector<iPPRP_CodeRule<Groups>>& rules, const Groups& groups, uint32_t code,
                  PPRP_ReportSettings& settings)
{
    settings.fix = false;
    for (const iPPRP_CodeRule<Groups>& rule : rules) {
        for (const uint32_t known : rule.codes) {
            if (known != code)
                continue;
            settings.level = rule.level(groups);
            settings.fix = rule.fix ? rule.fix(groups) : false;
            if (rule.extra)
                settings.extra = true;
            return true;
        }
    }
    return false;
}

// A fixed level.
template <class Groups>
std::function<PPTL_ReportLevel(const Groups&)> iPPRP_Fixed(PPTL_ReportLevel level)
{
    return [level](const Groups&) { return level; };
}
