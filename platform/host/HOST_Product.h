#pragma once
// The stand-in host's own name, shown where the host would show its product
// name (the title of message boxes).
// The same as a literal, for resource texts put together at compile time.
#define HOST_PRODUCT_NAME "Vaxo Host"
inline constexpr const char* HOST_kProductName = HOST_PRODUCT_NAME;
