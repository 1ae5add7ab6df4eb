#pragma once
// TSIF_ScreenTemplate: the ordered colorant entries (name, angle) of one
// screen template, the set of screens that screen systems of one name share.
// Names are unique within a template; the process colorants, when present,
// lead it as Cyan, Magenta, Yellow, Black.

#include <cstdint>
#include <string>
#include <vector>

struct TSIF_TemplateColorant {
    std::string name;
    double angle = 0.0;  // degrees
};

class TSIF_ScreenTemplate {
public:
    // Position of the entry of that name; -1 when none or when the name is empty.
    int32_t FindColorant(const std::string& name) const;
    // The entry at a position, which must name an entry (std::out_of_range otherwise).
    std::string GetColorantName(int32_t position) const;
    double GetColorantAngle(int32_t position) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_Entries.size()); }

    // Adds an entry unless the name is already there (the first angle given
    // stays); process colorants go to their place at the front.
    void AddColorant(const std::string& name, double angle);

private:
    std::vector<TSIF_TemplateColorant> m_Entries;
};
