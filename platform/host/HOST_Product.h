#pragma once
// The stand-in host's own name, shown where the host would show its product
// name (the title of message boxes).
inline constexpr const char* HOST_kProductName = "Vaxo Host";
