#include "TPDF/mark/TPDF_MarkUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/content/CPDF_Mark.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/writer/GLOB_NumberText.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "TSIF/TSIF_ScreeningConstants.h"

namespace {

const char kObjectPrefix[] = "VAXO_o";
const char kTrapPrefix[] = "VAXO_t";
constexpr size_t kPrefixLength = 6;
const char kPropertiesKey[] = "P";
const char kOwnerKey[] = "O";

// 1/65535: the tolerance of the ranges of widths and miter limits.
constexpr double kMiterEpsilon = 1.0 / 65535.0;
// Numbers of "P" keep within the range the real writer keeps.
constexpr double kValueLimit = 2147483647.0;

// A value within the tolerance below low or above high, as that end.
double ToRangeEnd(double value, double low, double high)
{
    if (value < low && value >= low - kMiterEpsilon)
        return low;
    if (value > high && value <= high + kMiterEpsilon)
        return high;
    return value;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.size() >= kPrefixLength && text.compare(0, kPrefixLength, prefix) == 0;
}

// Reads the decimal number at pos (digits only, saturating at the 32-bit
// range) and moves pos past it. The text is a std::string, so a terminator
// follows its last character.
int32_t ReadNumber(const std::string& text, size_t& pos)
{
    const int32_t value = GLOB_ParseInteger(text.c_str() + pos);
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return value;
}

// A real of "P", kept finite and within the writer's range.
double ReadValue(const char* text)
{
    const double value = GLOB_ParseReal(text);
    return std::clamp(value, -kValueLimit, kValueLimit);
}

// The integer value of a number object, saturating (reals are truncated).
int32_t IntegerOf(const GLOB_Object& object)
{
    if (object.GetType() == GLOB_TypeInteger)
        return object.GetImpl()->IntegerValue(object);
    const double value = object.GetImpl()->RealValue(object);
    if (!(value == value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, kValueLimit));
}

bool IsNumber(const GLOB_Object& object)
{
    const GLOB_ObjectType type = object.GetType();
    return type == GLOB_TypeInteger || type == GLOB_TypeReal;
}

double NumberOf(const GLOB_Object& object)
{
    const double value = object.GetType() == GLOB_TypeInteger ? object.GetImpl()->IntegerValue(object)
                                                               : object.GetImpl()->RealValue(object);
    return value == value ? std::clamp(value, -kValueLimit, kValueLimit) : 0.0;
}

std::string NameOf(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeName ? object.GetNameValue() : std::string();
}

// IDs of one side of a trap tag: room for 32 on the stack, then the heap.
class SideBuffer {
public:
    void Push(int32_t id)
    {
        if (m_Count < kInline) {
            m_Inline[m_Count++] = id;
            return;
        }
        if (m_Heap.empty())
            m_Heap.assign(m_Inline, m_Inline + kInline);
        m_Heap.push_back(id);
        ++m_Count;
    }
    const int32_t* Data() const { return m_Heap.empty() ? m_Inline : m_Heap.data(); }
    uint32_t Count() const { return m_Count; }

private:
    static constexpr uint32_t kInline = 32;
    int32_t m_Inline[kInline];
    uint32_t m_Count = 0;
    std::vector<int32_t> m_Heap;
};

// The "P" entry of a mark's properties; empty for properties that are no
// dictionary.
GLOB_Object PropertiesEntry(const CPDF_Mark& mark, const char* key)
{
    const GLOB_Object& properties = mark.GetProperties();
    GLOB_Object entry;
    if (properties.IsEmpty() || properties.GetType() != GLOB_TypeDict)
        return entry;
    properties.GetImpl()->DictGetIfKnown(properties, key, entry);
    return entry;
}

// The bits of a code character when its value minus 42, as a signed byte,
// is below 32; -1 otherwise.
int32_t CodeBits(char c)
{
    const int8_t value = static_cast<int8_t>(static_cast<uint8_t>(c) - 42);
    return value < 32 ? static_cast<uint8_t>(value) : -1;
}

char CodeChar(int32_t bits)
{
    return static_cast<char>(42 + bits);
}

// The array form of "P", with the owner from the dictionary's "O".
bool ReadArrayForm(const GLOB_Object& array, const GLOB_Object& owner, TPDF_TrapMark& mark)
{
    GLOB_Impl* impl = array.GetImpl();
    const int32_t length = impl->ArrayLength(array);
    if (length < 7)
        return false;
    GLOB_Object item[7];
    for (int32_t i = 0; i < 7; ++i)
        item[i] = array.GetAt(i);
    if (!IsNumber(item[0]) || !IsNumber(item[1]) || !IsNumber(item[3]) || !IsNumber(item[6]))
        return false;
    const double width = NumberOf(item[0]);
    const double height = NumberOf(item[1]);
    const std::string join = NameOf(item[2]);
    const int32_t lineJoin = join == "M" ? 0 : join == "R" ? 1 : join == "B" ? 2 : -1;
    const double miterLimit = NumberOf(item[3]);
    const int32_t mitered = NameOf(item[4]) == "T" ? 1 : 0;
    const int32_t clipped = NameOf(item[5]) == "T" ? 1 : 0;
    const double v = NumberOf(item[6]);
    const int32_t direction =
        std::fabs(v) <= 0.1 ? 3 : std::fabs(v - 1.0) <= 0.1 ? 0 : std::fabs(v - 2.0) <= 0.1 ? 1 : 2;
    if (!TPDF_TrapMark::IsValidProperties(0, width, height, 0, lineJoin, miterLimit, direction))
        return false;

    TPDF_TintList colors;
    if (length >= 10) {
        for (int32_t i = 7; i + 3 <= length; i += 3) {
            const GLOB_Object value = array.GetAt(i);
            TPDF_TintRecord entry;
            entry.m_Tint = IsNumber(value) ? NumberOf(value) : 0.0;
            entry.m_Flags = NameOf(array.GetAt(i + 1)) == "T" ? 1 : 0;
            // A source kind name the form does not know reads as line art.
            const std::string kind = NameOf(array.GetAt(i + 2));
            entry.m_Kind = kind == "I" ? 1 : kind == "C" ? 2 : (kind == "G" || kind == "S" || kind == "B") ? 3 : 0;
            colors.push_back(entry);
        }
    }
    // Kind, trap shaping and the edited flag do not exist in this form.
    mark.m_Kind = 0;
    mark.m_Width = width;
    mark.m_Height = height;
    mark.m_TrapShaping = 0;
    mark.m_LineJoin = lineJoin;
    mark.m_MiterLimit = miterLimit;
    mark.m_MiteredCorners = mitered;
    mark.m_ClippedChokes = clipped;
    mark.m_Direction = direction;
    mark.m_Edited = 0;
    mark.m_Colors = std::move(colors);
    mark.m_OwnerID = IsNumber(owner) ? IntegerOf(owner) : 0;
    return true;
}

// Removes the marks whose tags the predicate accepts.
template <typename Predicate>
void RemoveMarksIf(CPDE_Element& element, Predicate remove)
{
    if (!element.GetBody())
        return;
    const CPDF_MarkList& marks = element.GetMarks();
    const uint32_t count = marks.GetCount();
    // Most elements have none of those marks: their lists stay as they are.
    uint32_t first = 0;
    while (first < count && !remove(marks.GetMarkConst(first).GetTag()))
        ++first;
    if (first == count)
        return;
    CPDF_MarkList kept(count);
    for (uint32_t i = 0; i < count; ++i) {
        const CPDF_Mark& mark = marks.GetMarkConst(i);
        if (i != first && !remove(mark.GetTag()))
            kept.AddMark(mark);
    }
    element.SetMarks(kept);
}

bool IsScreenedTag(const std::string& tag)
{
    return tag == TSIF_ElementScreenedKey || tag == TSIF_PageScreenedKey;
}

} // namespace

std::string TPDF_MakeObjectTag(int32_t objectID, int32_t kind)
{
    std::string tag;
    TPDF_MakeObjectTag(objectID, kind, tag);
    return tag;
}

void TPDF_MakeObjectTag(int32_t objectID, int32_t kind, std::string& out)
{
    const char* prefix = kind == 1 ? "VAXO_obe" : kind == 2 ? "VAXO_obl" : "VAXO_o";
    char buffer[8 + GLOB_FormatIntegerMax];
    const size_t length = std::strlen(prefix);
    std::memcpy(buffer, prefix, length);
    const int digits = GLOB_FormatInteger(objectID, buffer + length);
    out.assign(buffer, length + static_cast<size_t>(digits));
}

bool TPDF_IsObjectTag(const std::string& tag)
{
    return StartsWith(tag, kObjectPrefix);
}

int32_t TPDF_ParseObjectTag(const std::string& tag, int32_t* kind)
{
    if (!StartsWith(tag, kObjectPrefix))
        return 0;
    size_t pos = kPrefixLength;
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
    const size_t pos = kPrefixLength;
    if (pos < tag.size() && IsDigit(tag[pos]))
        return true;
    return pos + 1 < tag.size() && tag[pos] == '_' && IsDigit(tag[pos + 1]);
}

std::string TPDF_MakeTrapTag(const TPDF_BoundaryID& boundary)
{
    std::string tag;
    TPDF_MakeTrapTag(boundary, tag);
    return tag;
}

void TPDF_MakeTrapTag(const TPDF_BoundaryID& boundary, std::string& out)
{
    const uint32_t count1 = boundary.GetSide1Count();
    const uint32_t count2 = boundary.GetSide2Count();
    const size_t total = static_cast<size_t>(count1) + count2;
    int32_t idsInline[128];
    std::vector<int32_t> idsHeap;
    int32_t* ids = idsInline;
    if (total > 128) {
        idsHeap.resize(total);
        ids = idsHeap.data();
    }
    boundary.GetSides(ids, ids + count1);

    // "%i:" per ID; the colon after a side's last ID goes.
    const size_t room = 8 + 11 * total;
    char textInline[128];
    std::vector<char> textHeap;
    char* text = textInline;
    if (room > sizeof textInline) {
        textHeap.resize(room);
        text = textHeap.data();
    }
    std::memcpy(text, kTrapPrefix, kPrefixLength);
    size_t length = kPrefixLength;
    for (size_t i = 0; i < total; ++i) {
        if (i == count1)
            text[length++] = '_';
        length += static_cast<size_t>(GLOB_FormatInteger(ids[i], text + length));
        if (i + 1 != count1 && i + 1 != total)
            text[length++] = ':';
    }
    out.assign(text, length);
}

TPDF_BoundaryID TPDF_ParseTrapTag(const std::string& tag)
{
    if (tag.size() < 7 || !StartsWith(tag, kTrapPrefix))
        return TPDF_BoundaryID();
    SideBuffer sides[2];
    int side = 0;
    size_t pos = kPrefixLength;
    if (tag[pos] == '_') {
        side = 1;
        ++pos;
    }
    while (pos < tag.size() && IsDigit(tag[pos])) {
        sides[side].Push(ReadNumber(tag, pos));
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
    return TPDF_BoundaryID(sides[0].Data(), sides[0].Count(), sides[1].Data(), sides[1].Count());
}

int32_t TPDF_GetTrapTagMaxID(const std::string& tag)
{
    if (tag.size() < 7 || !StartsWith(tag, kTrapPrefix))
        return 0;
    int32_t best = 0;
    size_t pos = kPrefixLength;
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
    int32_t side1[1] = {0};
    int32_t side2[1] = {0};
    boundary.GetSides(side1, side2);
    return boundary.GetSide1Count() ? side1[0] : side2[0];
}

void TPDF_WriteTrapProperties(const TPDF_TrapMark& mark, std::string& out)
{
    const size_t entries = mark.m_Colors.size();
    // "!!", the owner, three blanks and reals, four codes and "~", then a
    // code, a real and "~" per entry.
    out.resize(2 + GLOB_FormatIntegerMax + 3 * (1 + GLOB_FormatRealMax) + 6 + entries * (GLOB_FormatRealMax + 2));
    char* const start = out.data();
    char* p = start;
    *p++ = '!';
    *p++ = '!';
    p += GLOB_FormatInteger(mark.m_OwnerID, p);
    double miterLimit = mark.m_MiterLimit;
    if (mark.m_LineJoin != 0 && !(miterLimit >= 1.0 - kMiterEpsilon && miterLimit <= 100.0 + kMiterEpsilon))
        miterLimit = 5.0;
    // A value that lies within the tolerance beyond its range is written as
    // the range's end: rounded to five decimals it could leave the tolerance
    // (15.000015 as 15.00002) and the mark would no longer read.
    const double width = ToRangeEnd(mark.m_Width, 0.0, 15.0);
    const double height = ToRangeEnd(mark.m_Height, 0.0, 15.0);
    miterLimit = ToRangeEnd(miterLimit, 1.0, 100.0);
    for (double value : {width, height, miterLimit}) {
        *p++ = ' ';
        p += GLOB_FormatReal(value, p);
    }
    *p++ = ' ';
    const int32_t join = mark.m_LineJoin >= 0 && mark.m_LineJoin <= 2 ? mark.m_LineJoin : 2;
    *p++ = CodeChar(join + (mark.m_MiteredCorners == 1 ? 4 : 0) + (mark.m_ClippedChokes == 1 ? 8 : 0));
    const int32_t direction = mark.m_Direction >= 0 && mark.m_Direction <= 3 ? mark.m_Direction : 2;
    *p++ = CodeChar(direction + (mark.m_Edited == 1 ? 16 : 0));
    *p++ = CodeChar(mark.m_Kind >= 0 && mark.m_Kind <= 2 ? mark.m_Kind : 0);
    *p++ = CodeChar(mark.m_TrapShaping == 0 || mark.m_TrapShaping == 1 ? mark.m_TrapShaping : 0);
    *p++ = '~';
    for (const TPDF_TintRecord& entry : mark.m_Colors) {
        const int32_t kind = entry.m_Kind >= 0 && entry.m_Kind <= 3 ? entry.m_Kind : 0;
        *p++ = CodeChar(kind + ((entry.m_Flags & 1) ? 4 : 0));
        p += GLOB_FormatReal(entry.m_Tint, p);
        *p++ = '~';
    }
    // The final "~" is not part of the text.
    out.resize(static_cast<size_t>(p - start) - 1);
}

bool TPDF_ReadTrapProperties(const std::string& text, TPDF_TrapMark& mark)
{
    const size_t length = text.size();
    const char* const s = text.c_str();
    if (length < 3)
        return false;
    const int32_t ownerID = GLOB_ParseInteger(s + 2);
    size_t pos = 2;
    // Width, height and miter limit, each after the next blank.
    double numbers[3];
    for (double& number : numbers) {
        const char* blank = static_cast<const char*>(std::memchr(s + pos, ' ', length - pos));
        if (!blank)
            return false;
        pos = static_cast<size_t>(blank - s) + 1;
        if (pos >= length)
            return false;
        number = ReadValue(s + pos);
    }
    const char* blank = static_cast<const char*>(std::memchr(s + pos, ' ', length - pos));
    if (!blank)
        return false;
    pos = static_cast<size_t>(blank - s) + 1;
    if (pos + 2 > length)
        return false;
    const int32_t c1 = CodeBits(s[pos]);
    const int32_t c2 = CodeBits(s[pos + 1]);
    if (c1 < 0 || c2 < 0)
        return false;
    pos += 2;
    const int32_t lineJoin = (c1 & 3) == 3 ? 2 : (c1 & 3);
    const int32_t mitered = (c1 >> 2) & 1;
    const int32_t clipped = (c1 >> 3) & 1;
    const int32_t direction = (c2 & 15) > 3 ? 2 : (c2 & 15);
    const int32_t edited = (c2 >> 4) & 1;
    int32_t kind = 0;
    int32_t shaping = 0;
    if (pos < length && s[pos] != '~') {
        const int32_t c3 = CodeBits(s[pos++]);
        if (c3 < 0)
            return false;
        kind = (c3 & 15) > 2 ? 0 : (c3 & 15);
        if (pos < length && s[pos] != '~') {
            const int32_t c4 = CodeBits(s[pos++]);
            if (c4 < 0)
                return false;
            shaping = (c4 & 3) > 1 ? 0 : (c4 & 3);
        }
    }
    if (!TPDF_TrapMark::IsValidProperties(kind, numbers[0], numbers[1], shaping, lineJoin, numbers[2], direction))
        return false;
    const char* tilde = static_cast<const char*>(std::memchr(s + pos, '~', length - pos));
    if (!tilde || static_cast<size_t>(tilde - s) + 1 >= length)
        return false;
    pos = static_cast<size_t>(tilde - s) + 1;

    // The entries are read into the record's own list, reusing its room.
    TPDF_TintList& colors = mark.m_Colors;
    size_t count = 0;
    while (pos < length) {
        const int32_t code = CodeBits(s[pos]);
        if (code < 0 || pos + 1 >= length)
            return false;
        if (count == colors.size())
            colors.emplace_back();
        TPDF_TintRecord& entry = colors[count++];
        entry.m_Kind = code & 3;
        entry.m_Flags = (code >> 2) & 1;
        entry.m_Tint = ReadValue(s + pos + 1);
        tilde = static_cast<const char*>(std::memchr(s + pos + 1, '~', length - pos - 1));
        if (!tilde)
            break;
        pos = static_cast<size_t>(tilde - s) + 1;
    }
    colors.resize(count);

    mark.m_Kind = kind;
    mark.m_Width = numbers[0];
    mark.m_Height = numbers[1];
    mark.m_TrapShaping = shaping;
    mark.m_LineJoin = lineJoin;
    mark.m_MiterLimit = numbers[2];
    mark.m_MiteredCorners = mitered;
    mark.m_ClippedChokes = clipped;
    mark.m_Direction = direction;
    mark.m_Edited = edited;
    mark.m_OwnerID = ownerID;
    return true;
}

TPDF_TrapMark TPDF_ParseTrapMark(const CPDF_Mark& mark)
{
    TPDF_TrapMark record;
    record.m_Boundary = TPDF_ParseTrapTag(mark.GetTag());
    if (record.m_Boundary.IsEmpty())
        return TPDF_TrapMark();
    const GLOB_Object properties = PropertiesEntry(mark, kPropertiesKey);
    bool read = false;
    if (!properties.IsEmpty() && properties.GetType() == GLOB_TypeString) {
        const std::string text = properties.GetText();
        if (text.size() > 2 && (text[0] == '!' || text[1] == '!'))
            read = TPDF_ReadTrapProperties(text, record);
    } else if (!properties.IsEmpty() && properties.GetType() == GLOB_TypeArray) {
        read = ReadArrayForm(properties, PropertiesEntry(mark, kOwnerKey), record);
    }
    return read ? record : TPDF_TrapMark();
}

CPDF_Mark TPDF_BuildTrapMarkEntry(const TPDF_TrapMark& record, const GLOB_Doc& doc)
{
    std::string text;
    TPDF_WriteTrapProperties(record, text);
    const GLOB_Object dict = doc.NewDict(1);
    dict.GetImpl()->DictPut(dict, kPropertiesKey, doc.NewString(text));
    return CPDF_Mark(TPDF_MakeTrapTag(record.m_Boundary), dict, true);
}

int32_t TPDF_GetTrapMarkOwnerID(const CPDF_Mark& mark)
{
    const GLOB_Object properties = PropertiesEntry(mark, kPropertiesKey);
    if (properties.IsEmpty())
        return 0;
    if (properties.GetType() == GLOB_TypeString) {
        const std::string text = properties.GetText();
        return text.size() >= 3 ? GLOB_ParseInteger(text.c_str() + 2) : 0;
    }
    if (properties.GetType() == GLOB_TypeArray) {
        const GLOB_Object owner = PropertiesEntry(mark, kOwnerKey);
        return IsNumber(owner) ? IntegerOf(owner) : 0;
    }
    return 0;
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

TPDF_TrapMark TPDF_GetElementTrapMark(const CPDE_Element& element)
{
    if (!element.GetBody())
        return TPDF_TrapMark();
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i) {
        TPDF_TrapMark record = TPDF_ParseTrapMark(marks.GetMarkConst(i));
        if (!record.m_Boundary.IsEmpty() || !record.m_Colors.empty())
            return record;
    }
    return TPDF_TrapMark();
}

int32_t TPDF_GetElementTrapOwnerID(const CPDE_Element& element)
{
    if (!element.GetBody())
        return 0;
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i) {
        const int32_t owner = TPDF_GetTrapMarkOwnerID(marks.GetMarkConst(i));
        if (owner != 0)
            return owner;
    }
    return 0;
}

int32_t TPDF_GetElementMaxTrapTagID(const CPDE_Element& element)
{
    if (!element.GetBody())
        return 0;
    const CPDF_MarkList& marks = element.GetMarks();
    int32_t best = 0;
    for (uint32_t i = 0; i < marks.GetCount(); ++i)
        best = std::max(best, TPDF_GetTrapTagMaxID(marks.GetMarkConst(i).GetTag()));
    return best;
}

bool TPDF_IsSingleObjectKind2Trap(const CPDE_Element& element)
{
    return TPDF_GetSingleObjectID(TPDF_GetElementBoundaryID(element)) != 0 &&
           TPDF_GetElementTrapMark(element).m_Kind == 2;
}

int32_t TPDF_GetSingleObjectTrapInfo(const CPDE_Element& element, int32_t* kind)
{
    const int32_t id = TPDF_GetSingleObjectID(TPDF_GetElementBoundaryID(element));
    if (id == 0)
        return 0;
    const int32_t found = TPDF_GetElementTrapMark(element).m_Kind;
    if (found != 1 && found != 2)
        return 0;
    if (kind)
        *kind = found;
    return id;
}

bool TPDF_IsElementScreened(const CPDE_Element& element, std::string* screenName)
{
    if (screenName)
        screenName->clear();
    if (!element.GetBody())
        return false;
    const CPDF_MarkList& marks = element.GetMarks();
    for (uint32_t i = 0; i < marks.GetCount(); ++i) {
        const CPDF_Mark& mark = marks.GetMarkConst(i);
        if (!IsScreenedTag(mark.GetTag()))
            continue;
        if (screenName) {
            const GLOB_Object name = PropertiesEntry(mark, TSIF_ScreenNameKey.c_str());
            if (!name.IsEmpty() && name.GetType() == GLOB_TypeString)
                *screenName = name.GetText();
        }
        return true;
    }
    return false;
}

bool TPDF_SetElementObjectTag(const std::string& tag, CPDE_Element& element)
{
    if (!element.GetBody())
        return false;
    const CPDF_MarkList& marks = element.GetMarks();
    const uint32_t count = marks.GetCount();
    CPDF_MarkList result(count + 1);
    bool placed = false;
    for (uint32_t i = 0; i < count; ++i) {
        const CPDF_Mark& mark = marks.GetMarkConst(i);
        if (TPDF_IsTrapTag(mark.GetTag()))
            return false;
        if (TPDF_IsObjectTag(mark.GetTag())) {
            if (!placed)
                result.AddMark(CPDF_Mark(tag, GLOB_Object(), false));
            placed = true;
            continue;
        }
        result.AddMark(mark);
    }
    if (!placed)
        result.AddMark(CPDF_Mark(tag, GLOB_Object(), false));
    element.SetMarks(result);
    return true;
}

CPDF_Mark TPDF_MakeTrapMark(const TPDF_TrapMark& record, CPDE_Element& element)
{
    CPDF_Mark trapMark = TPDF_BuildTrapMarkEntry(record, GLOB_GetDefaultDoc());
    if (!element.GetBody())
        return trapMark;
    const CPDF_MarkList& marks = element.GetMarks();
    const uint32_t count = marks.GetCount();
    CPDF_MarkList result(count + 1);
    bool placed = false;
    for (uint32_t i = 0; i < count; ++i) {
        const CPDF_Mark& mark = marks.GetMarkConst(i);
        if (TPDF_IsObjectTag(mark.GetTag()))
            continue;
        if (TPDF_IsTrapTag(mark.GetTag())) {
            if (!placed)
                result.AddMark(trapMark);
            placed = true;
            continue;
        }
        result.AddMark(mark);
    }
    if (!placed)
        result.AddMark(trapMark);
    element.SetMarks(result);
    return trapMark;
}

void TPDF_RemoveTrapTags(CPDE_Element& element)
{
    RemoveMarksIf(element, [](const std::string& tag) { return StartsWith(tag, kTrapPrefix); });
}

void TPDF_RemoveObjectAndTrapTags(CPDE_Element& element)
{
    RemoveMarksIf(element, [](const std::string& tag) { return TPDF_IsObjectTag(tag) || TPDF_IsTrapTag(tag); });
}

void TPDF_SetElementScreened(CPDE_Element& element, const GLOB_Object& properties)
{
    if (!element.GetBody())
        return;
    const CPDF_MarkList& marks = element.GetMarks();
    const uint32_t count = marks.GetCount();
    CPDF_MarkList result(count + 1);
    for (uint32_t i = 0; i < count; ++i) {
        const CPDF_Mark& mark = marks.GetMarkConst(i);
        if (mark.GetTag() != TSIF_ElementScreenedKey)
            result.AddMark(mark);
    }
    result.AddMark(CPDF_Mark(TSIF_ElementScreenedKey, properties, true));
    element.SetMarks(result);
}

void TPDF_RemoveElementScreenedMarks(CPDE_Element& element)
{
    RemoveMarksIf(element, [](const std::string& tag) { return tag == TSIF_ElementScreenedKey; });
}
