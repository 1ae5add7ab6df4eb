#include "GLIB/GLIB_CaseFolding.h"

#include "GLIB/iGLIB_CaseFolder.h"

std::wstring GLIB_FoldCase(const std::wstring& text)
{
    return iGLIB_CaseFolder::Instance().Fold(text);
}

int GLIB_WStringICmp(const std::wstring& a, const std::wstring& b)
{
    const std::wstring fa = GLIB_FoldCase(a);
    const std::wstring fb = GLIB_FoldCase(b);
    const std::size_t common = fa.size() < fb.size() ? fa.size() : fb.size();
    for (std::size_t i = 0; i < common; ++i)
    {
        const auto ua = static_cast<unsigned long>(fa[i]);
        const auto ub = static_cast<unsigned long>(fb[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    if (fa.size() == fb.size())
        return 0;
    return fa.size() < fb.size() ? -1 : 1;
}

int GLIB_WcsICmp(const wchar_t* a, const wchar_t* b)
{
    return GLIB_WStringICmp(a ? a : L"", b ? b : L"");
}
