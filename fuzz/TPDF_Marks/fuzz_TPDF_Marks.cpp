// Object tags, trap tags and trap marks from fuzzed input, through every
// reader. The input's first line is a marked-content tag; the second is the
// text of a compact "P" entry; the rest, read as an object, stands as a
// mark's properties. What reads is written and must read back equal (a
// record's miter limit as the writer substitutes it); a mark on an element
// goes through every query and edit, and an edit the element refuses leaves
// its marks as they were. Nothing may throw but the object layer's parse
// errors (1151xxx); anything else aborts.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CPDE/CPDE_Element.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_Mark.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TPDF_Marks: unexpected outcome at line %d\n", line);
    std::abort();
}

void Check(bool condition, int line)
{
    if (!condition)
        Fail(line);
}

void Tags(const std::string& tag)
{
    int32_t kind = -1;
    const int32_t id = TPDF_ParseObjectTag(tag, &kind);
    if (id != 0) {
        Check(kind >= 0 && kind <= 2 && TPDF_IsObjectTag(tag), __LINE__);
        int32_t kindBack = -1;
        Check(TPDF_ParseObjectTag(TPDF_MakeObjectTag(id, kind), &kindBack) == id && kindBack == kind, __LINE__);
    }
    const TPDF_BoundaryID boundary = TPDF_ParseTrapTag(tag);
    if (!boundary.IsEmpty()) {
        const std::string written = TPDF_MakeTrapTag(boundary);
        Check(TPDF_ParseTrapTag(written) == boundary && TPDF_IsTrapTag(written), __LINE__);
        Check(TPDF_GetTrapTagMaxID(written) == TPDF_GetTrapTagMaxID(tag), __LINE__);
    }
}

// The record as the writer keeps it: a miter limit out of range beside a
// join other than miter becomes 5.
TPDF_TrapMark AsWritten(TPDF_TrapMark mark)
{
    const double e = 1.0 / 65535.0;
    if (mark.m_LineJoin != 0 && !(mark.m_MiterLimit >= 1.0 - e && mark.m_MiterLimit <= 100.0 + e))
        mark.m_MiterLimit = 5.0;
    return mark;
}

bool Finite(const TPDF_TrapMark& mark)
{
    bool finite = std::isfinite(mark.m_Width) && std::isfinite(mark.m_Height) && std::isfinite(mark.m_MiterLimit);
    for (const TPDF_TintRecord& entry : mark.m_Colors)
        finite = finite && std::isfinite(entry.m_Tint);
    return finite;
}

// Every field, used flags, trap shaping and owner included.
bool SameRecord(const TPDF_TrapMark& a, const TPDF_TrapMark& b)
{
    if (!(a == b) || a.m_TrapShaping != b.m_TrapShaping || a.m_OwnerID != b.m_OwnerID)
        return false;
    for (size_t i = 0; i < a.m_Colors.size(); ++i)
        if ((a.m_Colors[i].m_Flags & 1) != (b.m_Colors[i].m_Flags & 1))
            return false;
    return true;
}

void CompactText(const std::string& text)
{
    TPDF_TrapMark read;
    if (!TPDF_ReadTrapProperties(text, read))
        return;
    Check(Finite(read), __LINE__);
    std::string written;
    TPDF_WriteTrapProperties(read, written);
    TPDF_TrapMark back;
    Check(TPDF_ReadTrapProperties(written, back), __LINE__);
    Check(SameRecord(back, AsWritten(read)), __LINE__);
}

void Marks(const std::string& tag, const GLOB_Doc& doc, const GLOB_Object& properties)
{
    const CPDF_Mark mark(tag, properties, true);
    const TPDF_TrapMark record = TPDF_ParseTrapMark(mark);
    Check(Finite(record), __LINE__);
    const int32_t owner = TPDF_GetTrapMarkOwnerID(mark);
    if (!record.m_Boundary.IsEmpty()) {
        Check(record.m_OwnerID == owner, __LINE__);
        const TPDF_TrapMark back = TPDF_ParseTrapMark(TPDF_BuildTrapMarkEntry(record, doc));
        // A record without colour entries is written, but reads as defaults.
        Check(record.m_Colors.empty() ? SameRecord(back, TPDF_TrapMark()) : SameRecord(back, AsWritten(record)),
              __LINE__);
    }

    // The mark beside a bare tag and an unrelated mark, on a path.
    CPDF_MarkList marks;
    marks.AddMark(CPDF_Mark("other", GLOB_Object(), false));
    marks.AddMark(mark);
    marks.AddMark(CPDF_Mark(tag, GLOB_Object(), false));
    CPDE_Element element = CPDE_Element::MakePath(22, -1, CPDF_Path(), CPDF_GraphicsState(), marks,
                                                  CPDF_ResourcesDict(false));
    int32_t kind = 0;
    TPDF_GetElementObjectID(element, &kind);
    TPDF_HasObjectTag(element);
    const bool trapTagged = TPDF_HasTrapTag(element);
    TPDF_GetElementBoundaryID(element);
    const TPDF_TrapMark elementRecord = TPDF_GetElementTrapMark(element);
    Check(Finite(elementRecord), __LINE__);
    TPDF_GetElementTrapOwnerID(element);
    TPDF_GetElementMaxTrapTagID(element);
    TPDF_IsSingleObjectKind2Trap(element);
    TPDF_GetSingleObjectTrapInfo(element, &kind);
    std::string name;
    TPDF_IsElementScreened(element, &name);

    const CPDF_MarkList before = element.GetMarks();
    const bool labelled = TPDF_SetElementObjectTag("VAXO_o1", element);
    Check(labelled != trapTagged, __LINE__);
    if (!labelled)
        Check(element.GetMarks() == before, __LINE__);
    else
        Check(TPDF_GetElementObjectID(element) == 1, __LINE__);

    CPDE_Element trap = element.Clone();
    if (!elementRecord.m_Boundary.IsEmpty() && !elementRecord.m_Colors.empty()) {
        TPDF_RemoveTrapTags(trap);
        TPDF_MakeTrapMark(elementRecord, trap);
        Check(!TPDF_HasObjectTag(trap), __LINE__);
        Check(SameRecord(TPDF_GetElementTrapMark(trap), AsWritten(elementRecord)), __LINE__);
    }
    TPDF_RemoveObjectAndTrapTags(trap);
    Check(!TPDF_HasTrapTag(trap) && !TPDF_HasObjectTag(trap), __LINE__);
    TPDF_SetElementScreened(element, properties);
    Check(TPDF_IsElementScreened(element), __LINE__);
    TPDF_RemoveElementScreenedMarks(element);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\n');
    const std::string tag = input.substr(0, first);
    Tags(tag);
    if (first == std::string::npos)
        return 0;
    const size_t second = input.find('\n', first + 1);
    CompactText(input.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (second == std::string::npos)
        return 0;

    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object properties;
    try {
        properties = doc.ParseObject(input.c_str() + second + 1, 0);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() / 1000 != 1151)
            Fail(__LINE__);
        return 0;
    }
    Marks(tag, doc, properties);
    return 0;
}
