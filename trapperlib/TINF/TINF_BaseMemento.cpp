#include "TINF/TINF_BaseMemento.h"

#include <utility>
#include <vector>

#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_StreamData.h"
#include "TPDF/TPDF_PageTrapInfo.h"

TINF_BaseMemento::~TINF_BaseMemento() = default;

CPDF_Page TINF_BaseMemento::FetchPage() const
{
    if (!m_Doc.IsValid())
        return CPDF_Page();
    return m_Doc.GetPage(static_cast<uint32_t>(m_PageIndex));
}

namespace {

// Nesting deeper than this is copied as null, so that a hostile file cannot
// exhaust the stack.
constexpr int kMaxCopyDepth = 256;

struct AcyclicCopy {
    GLOB_Doc target = GLOB_GetDefaultDoc();
    std::vector<GLOB_Object> path;                               // indirect objects being copied
    std::vector<std::pair<GLOB_Object, GLOB_Object>> finished;  // indirect source, its copy

    static bool Same(const GLOB_Object& a, const GLOB_Object& b)
    {
        return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
    }

    GLOB_Object Entries(const GLOB_Object& dict, int depth)
    {
        GLOB_Object out = target.NewDict(0, false);
        GLOB_KeyValueList entries;
        dict.GetImpl()->DictGetKeyValues(dict, entries, true);
        for (const auto& [key, value] : entries)
            out.GetImpl()->DictPut(out, key, Copy(value, depth + 1));
        return out;
    }

    GLOB_Object Copy(const GLOB_Object& value, int depth)
    {
        const GLOB_ObjectType kind = value.GetType();
        if (kind != GLOB_TypeDict && kind != GLOB_TypeArray && kind != GLOB_TypeStream)
            return value.CopyToDefaultDoc();
        if (depth > kMaxCopyDepth)
            return target.NewNull();
        const bool indirect = value.GetImpl()->IsIndirect(value);
        if (indirect) {
            for (const GLOB_Object& open : path)
                if (Same(open, value))
                    return target.NewNull();
            for (const auto& [source, copy] : finished)
                if (Same(source, value))
                    return copy;
            path.push_back(value);
        }
        GLOB_Object out;
        if (kind == GLOB_TypeDict) {
            out = Entries(value, depth);
        } else if (kind == GLOB_TypeArray) {
            out = target.NewArray(0, false);
            const int32_t length = value.GetImpl()->ArrayLength(value);
            for (int32_t i = 0; i < length; ++i)
                out.GetImpl()->ArrayInsert(out, i, Copy(value.GetAt(i), depth + 1));
        } else {
            out = target.NewStream(value.GetStreamData(), Entries(value.GetStreamDict(), depth));
        }
        if (indirect) {
            path.pop_back();
            finished.emplace_back(value, out);
        }
        return out;
    }
};

}  // namespace

GLOB_Object TINF_CopyWithoutCycles(const GLOB_Object& value)
{
    if (value.IsEmpty())
        return GLOB_Object();
    AcyclicCopy copy;
    return copy.Copy(value, 0);
}

GLOB_Object TINF_SnapshotTrapInfo(const CPDF_Page& page)
{
    const GLOB_Object info = TPDF_PageTrapInfo(page).GetTrapInfoDict();
    if (info.IsEmpty() || info.GetType() == GLOB_TypeNull)
        return GLOB_Object();
    return TINF_CopyWithoutCycles(info);
}
