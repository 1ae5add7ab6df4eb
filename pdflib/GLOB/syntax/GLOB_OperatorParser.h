#pragma once
// GLOB_OperatorParser: turns PDF syntax into a sequence of operators, each
// with its operands. Drives the stream lexer token by token, pushes operands
// onto an operand stack, closes bracketed arrays and dictionaries and stops at
// each operator keyword. Derived readers may act on each operator through the
// virtual hooks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

class GLOB_LexerInput;

class GLOB_OperatorParser {
public:
    // Open arrays and dictionaries nest at most this deep; a deeper opening
    // fails with code 1151001.
    static constexpr int32_t kMaxNesting = 1024;

    // Without input the parser reads nothing until SetStream.
    explicit GLOB_OperatorParser(uint32_t indirectFlags);
    GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_Doc& doc);
    GLOB_OperatorParser(uint32_t indirectFlags, std::shared_ptr<GLOB_LexerInput> input);
    GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_Doc& doc, std::shared_ptr<GLOB_LexerInput> input);
    GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_StreamData& data);
    GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_Doc& doc, const GLOB_StreamData& data);
    virtual ~GLOB_OperatorParser();
    GLOB_OperatorParser(const GLOB_OperatorParser&) = delete;
    GLOB_OperatorParser& operator=(const GLOB_OperatorParser&) = delete;

    virtual bool IsInError() const { return m_Lexer.IsInError(); }
    // True when an operator was reached, false at the end of the data.
    // Lexical and bracket errors propagate.
    virtual bool ParseNext();
    // Hooks for derived readers; empty here.
    virtual void BeginOperands() {}
    virtual void HandleOperator() {}
    // Clears the done and hook flags and empties the stack.
    virtual void Reset();

    void SetStream(std::shared_ptr<GLOB_LexerInput> input);
    void SetStream(const GLOB_StreamData& data);
    void SetBeginOperandsHook(bool call) { m_CallBeginOperands = call; }

    // The operator text after ParseNext returned true.
    std::string GetOperatorText() const { return m_Lexer.GetTokenText(); }
    std::string_view GetOperatorView() const { return m_Lexer.GetTokenView(); }
    const GLOB_OperandStack& GetStack() const { return m_Stack; }
    GLOB_StreamLexer& GetLexer() { return m_Lexer; }
    bool IsDone() const { return m_IsDone; }

private:
    bool m_IsDone = false;
    bool m_CallBeginOperands = false;
    GLOB_OperandStack m_Stack;
    GLOB_StreamLexer m_Lexer;
    uint8_t m_IndirectFlags;
    int32_t m_OpenMarks = 0;
};
