#include "FONT/FONT_CMapParser.h"

#include "FONT/FONT_CMap.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include <sstream>

namespace {

const char* const kCMapParserSource = "FONT_CMapParser";

struct Block {
    const char* begin;
    const char* end;
    int perEntry;
};

// The begin and end operators of each block state, and the operands per entry.
const Block* BlockOf(int state)
{
    static const Block kBlocks[] = {
        {"begincodespacerange", "endcodespacerange", 2}, {"beginbfchar", "endbfchar", 2},
        {"beginbfrange", "endbfrange", 3},               {"begincidchar", "endcidchar", 2},
        {"begincidrange", "endcidrange", 3},             {"beginnotdefchar", "endnotdefchar", 2},
        {"beginnotdefrange", "endnotdefrange", 3},
    };
    return state >= 2 && state <= 8 ? &kBlocks[state - 2] : nullptr;
}

std::string Printed(const GLOB_Operand& operand)
{
    std::ostringstream out;
    operand.Print(out);
    return out.str();
}

}  // namespace

FONT_CMapParser::FONT_CMapParser(const FONT_ResourceContext& context) : m_Context(context) {}

FONT_CMapParser::FONT_CMapParser(const FONT_CMapParser& parent)
    : m_Context(parent.m_Context), m_Parent(&parent), m_Depth(parent.m_Depth + 1)
{
}

FONT_CMapParser::~FONT_CMapParser() = default;

bool FONT_CMapParser::Fail(const std::string& message)
{
    m_LastError.str(std::string());
    m_LastError << message << "\n";
    m_State = kFailed;
    return false;
}

bool FONT_CMapParser::IsBeingParsed(const std::string& name) const
{
    for (const FONT_CMapParser* p = this; p; p = p->m_Parent)
        if (p->m_Name == name)
            return true;
    return false;
}

bool FONT_CMapParser::Parse(const GLOB_StreamData& program, FONT_CMap& map)
{
    map.Reset();
    m_State = kBeforeMap;
    m_DictStack = GLOB_OperandStack();
    m_LastError.str(std::string());
    try {
        GLOB_OperatorParser parser(0, program);
        while (parser.ParseNext())
            if (!Handle(parser.GetOperatorText(), parser.GetStack(), map))
                return false;
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() != 1151043)
            throw;
        return Fail(e.GetNarrowMessage());
    }
    return true;
}

bool FONT_CMapParser::ParseCMap(const std::string& name, FONT_CMap& map)
{
    if (IsBeingParsed(name)) {
        map.Reset();
        return Fail("The CMap " + name + " uses itself");
    }
    if (m_Depth >= kMaxUseDepth) {
        map.Reset();
        return Fail("The CMap " + name + " is used too deeply");
    }
    const GFIL_FileSpec file = name.find('\0') == std::string::npos ? m_Context.FindCMap(name.c_str())
                                                                     : GFIL_FileSpec();
    if (file && file->HasPath()) {
        m_Name = name;
        const GLOB_StreamData program(file, 0, GLOB_Object(), GLOB_Object());
        const bool ok = Parse(program, map);
        m_Name.clear();
        return ok;
    }
    std::ostringstream dump;
    m_Context.Dump(dump);
    return Fail("Failed to locate CMap " + name + " on resource search path: " + dump.str());
}

bool FONT_CMapParser::Handle(const std::string& op, const GLOB_OperandStack& operands, FONT_CMap& map)
{
    switch (m_State) {
    case kBeforeMap:
        if (op == "begincmap") {
            GLOB_Operand dict;
            dict.FromObject(map.GetDictionary());
            m_DictStack.Push(dict);
            m_State = kBody;
        }
        return true;
    case kBody: return HandleBody(op, operands, map);
    case kAfterMap:
        if (op == "begincmap")
            return Fail("Operator begincmap is used to defined more than 1 CMap.");
        return true;
    case kFailed: {
        const std::string text = "CMap parsing cannot continue after the last error: " + m_LastError.str();
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), kCMapParserSource, __LINE__);
        return false;
    }
    default: return HandleBlock(op, operands, map);
    }
}

bool FONT_CMapParser::HandleBody(const std::string& op, const GLOB_OperandStack& operands, FONT_CMap& map)
{
    const std::size_t n = operands.GetCount();
    if (op == "dict") {
        if (n < 2)
            return Fail("Wrong number of operands for operator dict: " + std::to_string(n));
        const GLOB_Operand& name = operands[n - 2];
        const GLOB_Operand& size = operands[n - 1];
        if (name.GetKind() != GLOB_OperandName)
            return Fail("Illegal operand for operator dict: " + Printed(name));
        if (size.GetKind() != GLOB_OperandInteger)
            return Fail("Illegal operand for operator dict: " + Printed(size));
        m_DictStack.Push(name);
        GLOB_Operand dict;
        dict.FromObject(GLOB_MakeDict(size.GetInteger()));
        m_DictStack.Push(dict);
        return true;
    }
    if (op == "def") {
        const std::size_t depth = m_DictStack.GetCount();
        if (n == 2) {
            if (operands[0].GetKind() != GLOB_OperandName)
                return Fail("Illegal operand for operator def: " + Printed(operands[0]));
            if (depth == 0 || m_DictStack[depth - 1].GetKind() != GLOB_OperandDict)
                return Fail("Internal object stack error for operator def");
            const GLOB_Doc doc = GLOB_GetDefaultDoc();
            m_DictStack[depth - 1].GetObject().PutCopied(operands[0].GetBytes(), operands[1].ToObject(&doc));
            return true;
        }
        if (depth < 3 || m_DictStack[depth - 3].GetKind() != GLOB_OperandDict ||
            m_DictStack[depth - 2].GetKind() != GLOB_OperandName)
            return Fail("Internal object stack error for operator def");
        const GLOB_Doc doc = GLOB_GetDefaultDoc();
        m_DictStack[depth - 3].GetObject().PutCopied(m_DictStack[depth - 2].GetBytes(),
                                                     m_DictStack[depth - 1].ToObject(&doc));
        m_DictStack.Pop(2);
        return true;
    }
    static const char* const kBegins[] = {"begincodespacerange", "beginbfchar",     "beginbfrange",
                                          "begincidchar",        "begincidrange",   "beginnotdefchar",
                                          "beginnotdefrange"};
    for (int i = 0; i < 7; ++i)
        if (op == kBegins[i]) {
            m_State = static_cast<State>(kCodeSpace + i);
            return true;
        }
    if (op == "usecmap")
        return UseCMap(operands, map);
    if (op == "endcmap") {
        m_State = kAfterMap;
        return true;
    }
    if (op == "dup" || op == "begin" || op == "end")
        return true;
    return Fail("Illegal operator: " + op);
}

bool FONT_CMapParser::HandleBlock(const std::string& op, const GLOB_OperandStack& operands, FONT_CMap& map)
{
    const Block& block = *BlockOf(m_State);
    if (op != block.end)
        return Fail("Illegal operator: " + op);
    const std::string begin = block.begin;
    const std::size_t n = operands.GetCount();
    if (n % block.perEntry != 0)
        return Fail("Wrong number of operands for operator " + begin + ": " + std::to_string(n));

    auto code = [&](const GLOB_Operand& operand, FONT_CMapCode& out) {
        if (operand.GetKind() != GLOB_OperandString)
            return Fail("Illegal code operand for operator " + begin + ": " + Printed(operand));
        out.Assign(reinterpret_cast<const std::uint8_t*>(operand.GetBytes().data()), operand.GetBytes().size());
        return true;
    };
    auto value = [&](const GLOB_Operand& operand, FONT_GlyphSelector& out) {
        switch (operand.GetKind()) {
        case GLOB_OperandInteger: out = FONT_GlyphSelector(operand.GetInteger()); return true;
        case GLOB_OperandString: out = FONT_GlyphSelector::FromString(operand.GetBytes()); return true;
        case GLOB_OperandName: out = FONT_GlyphSelector::FromName(operand.GetBytes()); return true;
        default: return Fail("Illegal cid operand for operator " + begin + ": " + Printed(operand));
        }
    };

    FONT_CMapCode low, high;
    FONT_GlyphSelector selector;
    std::size_t i = 0;
    while (n - i >= 2) {
        if (!code(operands[i], low))
            return false;
        if (block.perEntry == 2) {
            if (m_State == kCodeSpace) {
                if (!code(operands[i + 1], high))
                    return false;
                map.AddCodeSpaceRange(low, high);
            } else {
                if (!value(operands[i + 1], selector))
                    return false;
                if (m_State == kNotdefChar)
                    map.AddNotdefChar(low, selector);
                else
                    map.AddCIDChar(low, selector);
            }
            i += 2;
            continue;
        }
        if (!code(operands[i + 1], high))
            return false;
        if (i + 2 >= n)
            return Fail("Wrong number of operands for operator " + begin + ": " + std::to_string(n));
        const GLOB_Operand& third = operands[i + 2];
        if (m_State == kBfRange && third.GetKind() == GLOB_OperandName) {
            // A run of names, one per code from the low code on.
            std::size_t j = i + 2;
            for (FONT_CMapCode c = low; !(high < c) && j < n; ++j) {
                if (operands[j].GetKind() != GLOB_OperandName)
                    return Fail("Illegal operand for operator " + begin + ": " + Printed(operands[j]));
                map.AddCIDChar(c, FONT_GlyphSelector::FromName(operands[j].GetBytes()));
                c += 1;
            }
            i = j;
            continue;
        }
        if (!value(third, selector))
            return false;
        if (m_State == kNotdefRange)
            map.AddNotdefRange(low, high, selector);
        else
            map.AddCIDRange(low, high, selector);
        i += 3;
    }
    m_State = kBody;
    return true;
}

bool FONT_CMapParser::UseCMap(const GLOB_OperandStack& operands, FONT_CMap& map)
{
    const std::size_t n = operands.GetCount();
    if (n < 1)
        return Fail("Wrong number of operands for operator usecmap: 0");
    const GLOB_Operand& name = operands[n - 1];
    if (name.GetKind() != GLOB_OperandName)
        return Fail("Illegal operand for operator usecmap: " + Printed(name));
    FONT_CMapParser child(*this);
    FONT_CMap used;
    if (!child.ParseCMap(name.GetBytes(), used))
        return Fail("Failed to parse child CMap " + name.GetBytes() + ": " + child.GetLastError());
    map.AppendRanges(used);
    return true;
}
