#pragma once
// Helpers of the font-module tests: running the fontTools oracle and other
// tools, scratch files, and the fonts of fonts-urw-base35 and fonts-dejavu-core.

#include "testsupport/VX_TestPaths.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace font_test {

inline const char* const kPython = "/usr/bin/python3";
inline const std::string kUrwType1 = "/usr/share/fonts/type1/urw-base35/";
inline const std::string kUrwOpenType = "/usr/share/fonts/opentype/urw-base35/";
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Runs a shell command; its standard output, and its exit status in status.
inline std::string Run(const std::string& command, int& status)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    status = ::pclose(pipe);
    return out;
}

inline std::string OracleScript()
{
    return VX_SourceRoot() + "/pdflib/FONT/tests/font_oracle.py";
}

inline bool HaveFontTools()
{
    int status = 0;
    Run(std::string(kPython) + " -c 'import fontTools' 2>/dev/null", status);
    return status == 0;
}

// The oracle's output for the arguments; empty when it failed.
inline std::string Oracle(const std::string& arguments)
{
    int status = 0;
    std::string out = Run(std::string(kPython) + " " + OracleScript() + " " + arguments, status);
    return status == 0 ? out : std::string();
}

// A scratch folder of the test program, made once.
inline std::string ScratchDir()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/font_tests_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            return std::string("/tmp");
        static std::string removeAtExit;
        removeAtExit = std::string("rm -rf '") + made + "'";
        std::atexit([] { [[maybe_unused]] int ignored = std::system(removeAtExit.c_str()); });
        return std::string(made);
    }();
    return dir;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A tiny font made by the oracle (post2, post3, nopost, offcurve, tinydot, cid); empty when it cannot be made.
inline std::string MakeTestFont(const std::string& kind)
{
    const std::string path = ScratchDir() + "/" + kind + ".otf";
    if (!FileExists(path) && Oracle("make " + kind + " " + path).empty() && !FileExists(path))
        return std::string();
    return FileExists(path) ? path : std::string();
}

}  // namespace font_test

#define FONT_REQUIRE_FONTTOOLS()                                  \
    do {                                                          \
        if (!font_test::HaveFontTools())                          \
            GTEST_SKIP() << "python3-fonttools is not installed"; \
    } while (0)

#define FONT_REQUIRE_FILE(path)                            \
    do {                                                   \
        if (!font_test::FileExists(path))                  \
            GTEST_SKIP() << (path) << " is not installed"; \
    } while (0)
