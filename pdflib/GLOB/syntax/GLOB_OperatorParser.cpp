#include "GLOB/syntax/GLOB_OperatorParser.h"

#include "GLIB/GLIB_Exception.h"
#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/syntax/GLOB_StreamDataLexerInput.h"

GLOB_OperatorParser::GLOB_OperatorParser(uint32_t indirectFlags)
    : m_Lexer(GLOB_MemoryLexerInput::MakeEmpty()), m_IndirectFlags(static_cast<uint8_t>(indirectFlags))
{
}

GLOB_OperatorParser::GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_Doc& doc)
    : m_Stack(doc), m_Lexer(GLOB_MemoryLexerInput::MakeEmpty()), m_IndirectFlags(static_cast<uint8_t>(indirectFlags))
{
}

GLOB_OperatorParser::GLOB_OperatorParser(uint32_t indirectFlags, std::shared_ptr<GLOB_LexerInput> input)
    : GLOB_OperatorParser(indirectFlags)
{
    SetStream(std::move(input));
}

GLOB_OperatorParser::GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_Doc& doc,
                                         std::shared_ptr<GLOB_LexerInput> input)
    : GLOB_OperatorParser(indirectFlags, doc)
{
    SetStream(std::move(input));
}

GLOB_OperatorParser::GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_StreamData& data)
    : GLOB_OperatorParser(indirectFlags)
{
    SetStream(data);
}

GLOB_OperatorParser::GLOB_OperatorParser(uint32_t indirectFlags, const GLOB_Doc& doc, const GLOB_StreamData& data)
    : GLOB_OperatorParser(indirectFlags, doc)
{
    SetStream(data);
}

GLOB_OperatorParser::~GLOB_OperatorParser() = default;

void GLOB_OperatorParser::SetStream(const GLOB_StreamData& data)
{
    SetStream(std::make_shared<GLOB_StreamDataLexerInput>(data));
}

void GLOB_OperatorParser::Reset()
{
    m_IsDone = false;
    m_CallBeginOperands = false;
    m_OpenMarks = 0;
    m_Stack.Clear();
}

void GLOB_OperatorParser::SetStream(std::shared_ptr<GLOB_LexerInput> input)
{
    Reset();
    m_Lexer.SetStream(std::move(input));
}

bool GLOB_OperatorParser::ParseNext()
{
    if (m_IsDone)
        return false;
    m_Stack.Clear();
    m_OpenMarks = 0;
    if (m_CallBeginOperands)
        BeginOperands();
    for (;;) {
        switch (m_Lexer.NextToken()) {
        case GLOB_LexEndOfData: m_IsDone = true; return false;
        case GLOB_LexNull: m_Stack.PushNull(); break;
        case GLOB_LexBoolean: m_Stack.PushBoolean(m_Lexer.GetBooleanValue()); break;
        case GLOB_LexInteger: m_Stack.PushInteger(m_Lexer.GetIntegerValue()); break;
        case GLOB_LexFixed: m_Stack.PushReal(m_Lexer.GetRealValue()); break;
        case GLOB_LexName: m_Stack.PushName(m_Lexer.GetNameView()); break;
        case GLOB_LexString: m_Stack.PushString(m_Lexer.GetStringView()); break;
        case GLOB_LexArrayBegin:
        case GLOB_LexDictBegin:
            if (m_OpenMarks >= kMaxNesting)
                throw GLIB_Exception(1151001, "Arrays and dictionaries are nested too deeply", __FILE__, __LINE__);
            m_Stack.PushMark();
            ++m_OpenMarks;
            break;
        case GLOB_LexArrayEnd:
        case GLOB_LexDictEnd: {
            const bool array = m_Lexer.GetTokenKind() == GLOB_LexArrayEnd;
            // The container is top level when its mark is the bottom operand.
            const bool topLevel = m_Stack.GetCount() == m_Stack.CountAboveMark() + 1;
            const uint8_t bit = array ? (topLevel ? 0x10 : 0x20) : (topLevel ? 0x01 : 0x02);
            const bool indirect = (m_IndirectFlags & bit) != 0;
            if (array)
                m_Stack.CloseArray(indirect);
            else
                m_Stack.CloseDict(indirect);
            if (m_OpenMarks > 0)
                --m_OpenMarks;
            break;
        }
        case GLOB_LexSymbol: HandleOperator(); return true;
        default: break;
        }
    }
}
