#pragma once
// CPDF_PSCalculator: compiles the program of a type 4 (PostScript calculator)
// function once and runs it once per sample.
//
// Compiling has two stages. The parser reads the stream's tokens into nested
// arrays, each procedure followed by the length of its compiled code; the
// compiler then flattens them into byte code, turning every if and ifelse into
// forward jumps (vaxo_jump_false, and vaxo_jump for the else branch), so that
// a run is one loop over the code that always ends.
//
// Execute runs the code over a caller-owned CPDF_PSCalculatorStack and
// allocates nothing (except for the rotation buffer of a roll of more than six
// elements). The calculator keeps no state between runs.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/function/CPDF_PSCalculatorStack.h"
#include "CPDF/function/CPDF_PSCode.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

class GLOB_Object;
class GLOB_StreamData;

class CPDF_PSCalculator {
public:
    // Procedures nest at most this deep; deeper programs are refused.
    static constexpr int32_t kMaxNesting = 100;

    CPDF_PSCalculator();
    explicit CPDF_PSCalculator(const GLOB_StreamData& program);
    ~CPDF_PSCalculator();
    CPDF_PSCalculator(const CPDF_PSCalculator&) = delete;
    CPDF_PSCalculator& operator=(const CPDF_PSCalculator&) = delete;

    // Compiles the decoded program text; false after a reported error, whose
    // text GetLastError gives. A syntax error of the tokenizer is reported and
    // gives false; any other exception is reported and passed on.
    bool Compile(const GLOB_StreamData& program);
    std::string GetLastError() const { return m_LastError; }

    // Runs the byte code once over the stack (see CPDF_PSCalculatorStack);
    // every failure is a CPDF_Exception (1128018 to 1128023).
    void Execute(CPDF_PSCalculatorStack& stack) const;

    // Same byte code: same kinds, equal booleans, integers and opcodes, and
    // fixed values within 1/65535.
    bool IsEqual(const CPDF_PSCalculator& other) const;

    // print and stop are refused by the compiler unless debug mode is on.
    void SetDebugMode(bool on) { m_DebugMode = on; }

    const std::vector<CPDF_PSCode>& GetByteCode() const { return m_ByteCode; }
    // The byte code to the log, one element a line.
    void Dump() const;

private:
    GLOB_Object Parse();
    bool CompileProcedure(const GLOB_Object& procedure);
    void ReportError(const std::string& text);

    std::vector<CPDF_PSCode> m_ByteCode;
    GLOB_StreamLexer m_Lexer;
    GLOB_OperandStack m_ParseStack;
    std::string m_LastError;
    bool m_Error = false;
    bool m_DebugMode = false;
};
