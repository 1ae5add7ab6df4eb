#pragma once
// FONT_CMapParser: reads a CMap program (an embedded CMap stream, or a named
// CMap file found through a FONT_ResourceContext) into a FONT_CMap. It runs
// the program through the object layer's operator parser and reacts only to
// the operators that build a CMap; it interprets no PostScript. Dictionary
// entries defined with def (CMapName, CIDSystemInfo, WMode, ...) land in the
// map's dictionary; usecmap parses the named map with a child parser and takes
// over its ranges.
//
// A parse returns false with one message in GetLastError (each ending in
// "\n"). A usecmap chain is at most 16 maps deep, and a map that uses itself,
// directly or through others, fails through "Failed to parse child CMap ".

#include "FONT/FONT_ResourceContext.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/syntax/GLOB_OperandStack.h"

#include <string>

class FONT_CMap;
class GLOB_StreamData;

class FONT_CMapParser {
public:
    static constexpr int kMaxUseDepth = 16;

    explicit FONT_CMapParser(const FONT_ResourceContext& context);
    // A parser for a map used by the other parser's map: same context.
    explicit FONT_CMapParser(const FONT_CMapParser& parent);
    ~FONT_CMapParser();
    FONT_CMapParser& operator=(const FONT_CMapParser&) = delete;

    bool Parse(const GLOB_StreamData& program, FONT_CMap& map);
    bool ParseCMap(const std::string& name, FONT_CMap& map);
    std::string GetLastError() const { return m_LastError.str(); }

private:
    enum State {
        kBeforeMap, kBody, kCodeSpace, kBfChar, kBfRange, kCidChar, kCidRange,
        kNotdefChar, kNotdefRange, kAfterMap, kFailed
    };

    bool Handle(const std::string& op, const GLOB_OperandStack& operands, FONT_CMap& map);
    bool HandleBody(const std::string& op, const GLOB_OperandStack& operands, FONT_CMap& map);
    bool HandleBlock(const std::string& op, const GLOB_OperandStack& operands, FONT_CMap& map);
    bool UseCMap(const GLOB_OperandStack& operands, FONT_CMap& map);
    bool Fail(const std::string& message);
    bool IsBeingParsed(const std::string& name) const;

    FONT_ResourceContext m_Context;
    const FONT_CMapParser* m_Parent = nullptr;
    int m_Depth = 0;
    std::string m_Name;  // the named map being parsed, if any
    State m_State = kBeforeMap;
    GLOB_OperandStack m_DictStack;
    GLIB_OStringStream m_LastError;
};
