#include "COSF/COSF_Versions.h"

#include "GLIB/GLIB_Log.h"

namespace
{
struct Version
{
    std::uint16_t major;
    std::uint16_t minor;
    const char* text;
};

constexpr Version kVersions[] = {{1, 0, "1.0"}, {1, 1, "1.1"}, {1, 2, "1.2"}, {1, 3, "1.3"}, {1, 5, "1.5"}};

// The version of a code 1..5; null for 0; null with a warning for others.
const Version* VersionOf(int32_t code)
{
    if (code >= 1 && code <= 5)
        return &kVersions[code - 1];
    if (code != 0)
        GLIB_LogMessage(3, "Unexpected PDF header version, using default", "COSF_PDFL_Impl", __LINE__);
    return nullptr;
}
}  // namespace

std::string COSF_HeaderPrefix(const std::string& header)
{
    const std::size_t dash = header.find('-');
    return dash == std::string::npos ? header : header.substr(0, dash + 1);
}

void COSF_VersionToHostVersion(int32_t code, std::uint16_t& major, std::uint16_t& minor)
{
    const Version* version = VersionOf(code);
    major = version ? version->major : 0;
    minor = version ? version->minor : 0;
}

std::string COSF_VersionToHeader(int32_t code, const std::string& current)
{
    const Version* version = VersionOf(code);
    return version ? std::string("%PDF-") + version->text : current;
}

std::string COSF_VersionToCosHeader(int32_t code, const std::string& current)
{
    const Version* version = VersionOf(code);
    return version ? COSF_HeaderPrefix(current) + version->text : current;
}
