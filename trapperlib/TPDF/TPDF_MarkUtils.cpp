#include "TPDF/TPDF_MarkUtils.h"

#include <algorithm>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/CPDF_MarkList.h"
#include "GLOB/GLOB_NumberText.h"

namespace {

const std::string kObjectPrefix = "VAXO_o";
const std::string kTrapPrefix = "VAXO_t";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Reads the decimal number at pos (digits only) and moves pos past it.
int32_t ReadNumber(const std::string& text, size_t& pos)
{
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return GLOB_ParseInteger(text.substr(start, pos - start));
}

void AppendSide(std::string& out, const std::vector<int32_t>& ids)
{
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            out += ':';
        out += std::to_string(ids[i]);
    }
}

} // namespace

std::string TPDF_MakeObjectTag(int32_t objectID, int32_t kind)
{
    const char* prefix = kind == 1 ? "VAXO_obe" : kind == 2 ? "VAXO_obl" : "VAXO_o";
    return prefix + std::to_string(objectID);
}

bool TPDF_IsObjectTag(const std::string& tag)
{
    return StartsWith(tag, kObjectPrefix);
}

int32_t TPDF_ParseObjectTag(const std::string& tag, int32_t* kind)
{
    if (!StartsWith(tag, kObjectPrefix))
        return 0;
    size_t pos = kObjectPrefix.size();
    int32_t found = 0;
    if (pos < tag.size() && tag[pos] == 'b') {
        if (pos + 1 >= tag.size())
            return 0;
        if (tag[pos + 1] == 'e')
            found = 1;
        else if (tag[pos + 1] == 'l')
            found = 2;
        else
            return 0;
        pos += 2;
    }
    if (pos >= tag.size() || !IsDigit(tag[pos]))
        return 0;
    if (kind)
        *kind = found;
    return ReadNumber(tag, pos);
}

bool TPDF_IsTrapTag(const std::string& tag)
{
    if (!StartsWith(tag, kTrapPrefix))
        return false;
    const size_t pos = kTrapPrefix.size();
    if (pos < tag.size() && IsDigit(tag[pos]))
        return true;
    return pos + 1 < tag.size() && tag[pos] == '_' && IsDigit(tag[pos + 1]);
}

std::string TPDF_MakeTrapTag(const TPDF_BoundaryID& boundary)
{
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    boundary.GetSides(&side1, &side2);
    std::string tag = kTrapPrefix;
    tag.reserve(8 + 11 * (side1.size() + side2.size()));
    AppendSide(tag, side1);
    if (!side2.empty()) {
        tag += '_';
        AppendSide(tag, side2);
    }
    return tag;
}

TPDF_BoundaryID TPDF_ParseTrapTag(const std::string& tag)
{
    if (tag.size() < 7 || !StartsWith(tag, kTrapPrefix))
        return TPDF_BoundaryID();
    std::vector<int32_t> sides[2];
    int side = 0;
    size_t pos = kTrapPrefix.size();
    if (tag[pos] == '_') {
        side = 1;
        ++pos;
    }
    while (pos < tag.size() && IsDigit(tag[pos])) {
        sides[side].push_back(ReadNumber(tag, pos));
        if (pos < tag.size() && tag[pos] == ':') {
            ++pos;
        } else if (pos < tag.size() && tag[pos] == '_') {
            if (side == 1)
                break; // a second "_"
            side = 1;
            ++pos;
        }
    }
    if (pos < tag.size())
        return TPDF_BoundaryID();
    return TPDF_BoundaryID(sides[0], sides[1]);
}

int32_t TPDF_GetTrapTagMaxID(const std::string& tag)
{
    if (tag.size() < 7 || !StartsWith(tag, kTrapPrefix))
        return 0;
    int32_t best = 0;
    size_t pos = kTrapPrefix.size();
    while (pos < tag.size()) {
        if (IsDigit(tag[pos]))
            best = std::max(best, ReadNumber(tag, pos));
        else
            ++pos;
    }
    return best;
}

int32_t TPDF_GetSingleObjectID(const TPDF_BoundaryID& boundary)
{
    if (boundary.GetSide1Count() + boundary.GetSide2Count() != 1)
        return 0;
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    boundary.GetSides(&side1, &side2);
    return side1.empty() ? side2[0] : side1[0];
}

int32_t TPDF_GetElementObjectID(const CPDE_Element& element, int32_t* kind)
{
    if (kind)
        *kind = 0;
    if (!element.GetBody())
        return 0;
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i) {
        const int32_t id = TPDF_ParseObjectTag(marks.GetMarkConst(i).GetTag(), kind);
        if (id != 0)
            return id;
    }
    return 0;
}

bool TPDF_HasObjectTag(const CPDE_Element& element)
{
    if (!element.GetBody())
        return false;
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i)
        if (TPDF_IsObjectTag(marks.GetMarkConst(i).GetTag()))
            return true;
    return false;
}

bool TPDF_HasTrapTag(const CPDE_Element& element)
{
    if (!element.GetBody())
        return false;
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i)
        if (TPDF_IsTrapTag(marks.GetMarkConst(i).GetTag()))
            return true;
    return false;
}

TPDF_BoundaryID TPDF_GetElementBoundaryID(const CPDE_Element& element)
{
    if (!element.GetBody())
        return TPDF_BoundaryID();
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i) {
        TPDF_BoundaryID boundary = TPDF_ParseTrapTag(marks.GetMarkConst(i).GetTag());
        if (!boundary.IsEmpty())
            return boundary;
    }
    return TPDF_BoundaryID();
}
