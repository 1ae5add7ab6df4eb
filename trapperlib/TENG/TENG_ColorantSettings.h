#pragma once
// TENG_ColorantSettings: what trap generation needs of one colorant of a
// trapping run, copied from the parameter set's zone detail of the colorant.

struct TENG_ColorantSettings {
    // The colorant's relative step limit: a separation steps from one side
    // to the other only when the tint difference exceeds this times the
    // smaller tint (and the set's absolute step limit).
    double stepLimit = 0.0;
    // The fraction of the tint difference added to the lower tint for the
    // trap colour (1 gives the higher tint).
    double trapColorScaling = 0.0;
    bool treatAsBlack = false;
};
