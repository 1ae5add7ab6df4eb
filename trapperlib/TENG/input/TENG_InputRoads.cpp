#include "TENG/input/TENG_InputRoads.h"

// The roads are entered as their processors arrive; until then the objects
// they stand for are not entered.

int TENG_InputImageRoad(TENG_InputRoad&) { return 0; }

int TENG_InputShadingRoad(TENG_InputRoad&) { return 0; }

int TENG_InputPatternRoad(TENG_InputRoad&) { return 0; }

int TENG_InputBlendStep(TENG_InputRoad&, bool) { return 0; }
