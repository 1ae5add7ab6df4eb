#pragma once
// The predefined PDF spot function that stands for a dot shape of the
// screening descriptions. Names are compared exactly (case-sensitive); an
// unknown dot shape gives "Round".

#include <string>

std::string TSIF_SpotFunctionForDotShape(const std::string& dotShape);
