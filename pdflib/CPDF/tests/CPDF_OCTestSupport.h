#pragma once
// Helpers of the optional-content tests: objects written as PDF text and
// the code and text of a thrown exception.

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Object.h"

namespace octest {

// Builds an object from PDF text: dictionaries, arrays, names, literal
// strings without escapes, integers, reals, booleans and null. Containers
// are direct.
class TextReader {
public:
    TextReader(const GLOB_Doc& doc, const std::string& text) : m_Doc(doc), m_Text(text) {}

    GLOB_Object Read()
    {
        SkipBlanks();
        if (Starts("<<")) {
            m_Pos += 2;
            GLOB_Object dict = m_Doc.NewDict();
            for (SkipBlanks(); !Starts(">>"); SkipBlanks()) {
                const GLOB_Object key = Read();
                const GLOB_Object value = Read();
                dict.GetImpl()->DictPut(dict, key.GetNameValue(), value);
            }
            m_Pos += 2;
            return dict;
        }
        const char c = m_Text.at(m_Pos);
        if (c == '[') {
            ++m_Pos;
            GLOB_Object array = m_Doc.NewArray();
            int32_t index = 0;
            for (SkipBlanks(); m_Text.at(m_Pos) != ']'; SkipBlanks())
                array.GetImpl()->ArrayPut(array, index++, Read());
            ++m_Pos;
            return array;
        }
        if (c == '/') {
            ++m_Pos;
            return m_Doc.NewName(Word());
        }
        if (c == '(') {
            const size_t end = m_Text.find(')', m_Pos);
            const std::string text = m_Text.substr(m_Pos + 1, end - m_Pos - 1);
            m_Pos = end + 1;
            return m_Doc.NewString(text);
        }
        const std::string word = Word();
        if (word == "true" || word == "false")
            return m_Doc.NewBoolean(word == "true");
        if (word == "null")
            return m_Doc.NewNull();
        if (word.find('.') != std::string::npos)
            return m_Doc.NewReal(std::stod(word));
        return m_Doc.NewInteger(std::stoi(word));
    }

private:
    bool Starts(const char* token) const { return m_Text.compare(m_Pos, 2, token) == 0; }
    void SkipBlanks()
    {
        while (m_Pos < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_Pos])))
            ++m_Pos;
    }
    std::string Word()
    {
        const size_t start = m_Pos;
        while (m_Pos < m_Text.size() && !std::isspace(static_cast<unsigned char>(m_Text[m_Pos])) &&
               std::string("/[]()<>").find(m_Text[m_Pos]) == std::string::npos)
            ++m_Pos;
        return m_Text.substr(start, m_Pos - start);
    }

    GLOB_Doc m_Doc;
    std::string m_Text;
    size_t m_Pos = 0;
};

inline GLOB_Object Parse(const GLOB_Doc& doc, const std::string& text)
{
    return TextReader(doc, text).Read();
}

// Code and developer message of the exception the call throws; (0, "") when
// it throws none.
inline std::pair<int, std::string> Thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (const GLIB_Exception& e) {
        return {e.GetCode(), e.GetNarrowMessage()};
    }
    return {0, std::string()};
}

} // namespace octest
