#pragma once
// PFLC_Rect: one highlight rectangle of a report problem in PDF user space,
// in the order left, bottom, right, top.

struct PFLC_Rect {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;

    bool operator==(const PFLC_Rect&) const = default;
};
