#pragma once
// Version codes of Save and SaveAs on the host back end: 0 keeps the current
// version, 1..5 ask for PDF 1.0, 1.1, 1.2, 1.3 and 1.5. Any other code keeps
// the current version with a warning.

#include <cstdint>
#include <string>

// The header up to and including its first '-', or all of it without one.
std::string COSF_HeaderPrefix(const std::string& header);
// The host version pair for a code; (0, 0) keeps the document's own.
void COSF_VersionToHostVersion(int32_t code, std::uint16_t& major, std::uint16_t& minor);
// The header of a PDF document after a save with the code.
std::string COSF_VersionToHeader(int32_t code, const std::string& current);
// The header written for a document of the host's own syntax: its prefix and
// the version of the code.
std::string COSF_VersionToCosHeader(int32_t code, const std::string& current);
