#pragma once
// Recognition of one markup run of a preflight report: tags, end tags,
// empty-element tags, comments and declarations, and the escaping of text
// written into a report and its decoding when read. Blank means white space or
// a control character throughout the report XML layer. Only the five
// predefined references are decoded; nothing here resolves a declared entity
// or loads anything named by the text.

#include <string>

bool PPRP_IsBlank(wchar_t c);
bool PPRP_IsBlank(char c);

// Index of the first / last character that is not blank, of the first that
// is; -1 when there is none.
int PPRP_FirstNonBlank(const std::wstring& text);
int PPRP_LastNonBlank(const std::wstring& text);
int PPRP_FirstBlank(const std::wstring& text);

// "<!--" followed by a last "-->" that begins at least four characters after it.
bool PPRP_IsComment(const std::wstring& text);
// "<?" followed by a last "?>" that begins at least two characters after it.
bool PPRP_IsProcessingInstruction(const std::wstring& text);
// A '<' before the last '>', something not blank between them, and neither a
// comment nor a processing instruction.
bool PPRP_IsTagMarkup(const std::wstring& text);
bool PPRP_IsEndTag(const std::wstring& text);
bool PPRP_IsEmptyElementTag(const std::wstring& text);
bool PPRP_IsCharacterData(const std::wstring& text);

// True when the text starts with one of the five predefined references.
bool PPRP_IsEntityReference(const std::string& text);
// Quote, apostrophe, less-than and greater-than become references; an
// ampersand does too unless it already starts a predefined reference.
std::string PPRP_EscapeText(const std::string& text);
std::wstring PPRP_EscapeText(const std::wstring& text);
// The five predefined references back to their characters, in one pass from
// the left ("&amp;lt;" gives "&lt;"); every other '&' stays as written.
std::string PPRP_DecodeEntities(const std::string& text);
std::wstring PPRP_DecodeEntities(const std::wstring& text);
