#pragma once
// Test helpers of the calculator and type 4 functions: running a program on
// inputs and writing the resulting stack as text, and running the same
// program in Ghostscript.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CPDF/function/CPDF_PSCalculator.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace cpdf_test {

// One element as text: integers bare, fixed values with a decimal point
// ("3.0", "2.5"), booleans as true or false.
inline std::string CodeText(const CPDF_PSCode& c)
{
    std::ostringstream out;
    switch (c.kind) {
        case CPDF_PSC_Boolean: out << (c.value.boolean ? "true" : "false"); break;
        case CPDF_PSC_Integer: out << c.value.integer; break;
        case CPDF_PSC_Fixed:
            out.precision(12);
            out << c.value.fixed;
            if (std::isfinite(c.value.fixed) && c.value.fixed == std::floor(c.value.fixed) &&
                out.str().find('e') == std::string::npos)
                out << ".0";
            break;
        case CPDF_PSC_Operator: {
            const char* name = CPDF_PSCode::GetOpcodeName(c.value.opcode);
            out << (name ? name : "?");
            break;
        }
        default: out << "?"; break;
    }
    return out.str();
}

// The stack bottom first, elements separated by blanks; or, after a failure,
// "error <code>: <text>".
inline std::string StackText(const CPDF_PSCalculatorStack& stack)
{
    std::string text;
    for (int32_t i = stack.GetDepth() - 1; i >= 0; --i) {
        if (!text.empty())
            text += ' ';
        text += CodeText(stack.GetAt(i));
    }
    return text;
}

inline std::string ByteCodeText(const CPDF_PSCalculator& calc)
{
    std::string text;
    for (const CPDF_PSCode& c : calc.GetByteCode()) {
        if (!text.empty())
            text += ' ';
        text += CodeText(c);
    }
    return text;
}

// Compiles and runs the program with the inputs pushed as fixed values.
inline std::string RunProgram(const std::string& program, const std::vector<double>& inputs = {})
{
    CPDF_PSCalculator calc;
    if (!calc.Compile(GLOB_StreamData(program)))
        return "compile error: " + calc.GetLastError();
    CPDF_PSCalculatorStack stack;
    try {
        for (double in : inputs)
            stack.Push(CPDF_PSCode::MakeFixed(in));
        calc.Execute(stack);
    } catch (const GLIB_Exception& e) {
        return "error " + std::to_string(e.GetCode()) + ": " + e.GetNarrowMessage();
    }
    return StackText(stack);
}

inline bool HaveGhostscript() { return std::system("gs --version >/dev/null 2>&1") == 0; }

// Runs each program in Ghostscript with its inputs (as reals) and returns, per
// program, the stack it leaves bottom first as gs writes it with ==, or
// "error" when the run stopped.
inline std::vector<std::string> RunInGhostscript(const std::vector<std::pair<std::string, std::vector<double>>>& cases)
{
    char path[] = "/tmp/vx_gs_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {};
    close(fd);
    {
        std::ofstream script(path);
        script.precision(17);
        for (const auto& c : cases) {
            script << "clear (CASE) print { ";
            for (double in : c.second)
                script << std::showpoint << in << ' ';
            script << c.first << " exec } stopped { clear (error) = } "
                   << "{ count array astore { ( ) print ==only } forall () = } ifelse\n";
        }
        script << "quit\n";
    }
    const std::string command = std::string("gs -dNODISPLAY -q -dBATCH -dNOPAUSE ") + path + " 2>&1";
    std::vector<std::string> lines;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::string all;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            all.append(buffer, n);
        pclose(pipe);
        std::istringstream in(all);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("CASE", 0) == 0) {
                line.erase(0, 4);
                if (!line.empty() && line[0] == ' ')
                    line.erase(0, 1);
                lines.push_back(line);
            }
    }
    std::remove(path);
    return lines;
}

// Compares a stack written by StackText with one written by Ghostscript:
// same length and kinds, integers and booleans equal, reals within the
// single precision that Ghostscript computes in.
inline bool SameAsGhostscript(const std::string& ours, const std::string& theirs)
{
    std::istringstream a(ours), b(theirs);
    std::string x, y;
    while (true) {
        const bool hasA = static_cast<bool>(a >> x), hasB = static_cast<bool>(b >> y);
        if (hasA != hasB)
            return false;
        if (!hasA)
            return true;
        const bool realA = x.find_first_of(".en") != std::string::npos && x != "true";
        const bool realB = y.find_first_of(".en") != std::string::npos && y != "true";
        if (x == "true" || x == "false" || y == "true" || y == "false") {
            if (x != y)
                return false;
            continue;
        }
        if (realA != realB)
            return false;
        const double va = std::strtod(x.c_str(), nullptr), vb = std::strtod(y.c_str(), nullptr);
        if (!(std::fabs(va - vb) <= 2e-6 * std::fmax(1.0, std::fabs(va))))
            return false;
    }
}

}  // namespace cpdf_test
