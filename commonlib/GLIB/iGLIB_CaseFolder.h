#pragma once

#include <string>

// Full Unicode case folding (the common and full foldings of Unicode 4.0 for
// U+0000..U+FFFF) for caseless comparison. Units without a folding, surrogate
// units and code points above U+FFFF pass through unchanged.
class iGLIB_CaseFolder
{
public:
    struct Entry
    {
        char16_t key;
        char16_t folded[3];
        unsigned char length;
    };

    static const iGLIB_CaseFolder& Instance();

    std::wstring Fold(const std::wstring& text) const;

    // The folding table, sorted by key.
    static const Entry* TableBegin();
    static const Entry* TableEnd();

    // The entry for one unit, or null.
    static const Entry* Find(wchar_t unit);
};
