#pragma once
// CPDE_ElementBase: the body every element class derives from. It holds what
// was in force where the element stood: the graphics state (both bodies
// shared), the open marked-content sequences (a copy-on-write list) and the
// resources that resolve the names the element uses.
//
// Writing back: Write gets the output's content writer, its resources, the
// stack of graphics states already written and the marks open at the output
// position, and keeps the last three in step with what it writes. Every Write
// starts with WriteCommonState, which closes the marks the element is not
// inside, writes the state changes of the requested parameter groups and
// opens the element's own marks.

#include <cstdint>
#include <cstring>
#include <iosfwd>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

class CPDF_GraphicsStateStack;
class GLOB_ObjectWriterBase;

// Whether two handles are of one object: the same back end and the same
// native identity (compared as two words). Asks the back end nothing.
inline bool CPDE_SameObjectHandle(const GLOB_Object& a, const GLOB_Object& b)
{
    static_assert(sizeof(GLOB_NativeId) == 2 * sizeof(uint64_t), "the native identity is two words, unpadded");
    uint64_t x[2], y[2];
    std::memcpy(x, &a.GetNativeId(), sizeof x);
    std::memcpy(y, &b.GetNativeId(), sizeof y);
    return a.GetImpl() == b.GetImpl() && x[0] == y[0] && x[1] == y[1];
}

class CPDE_ElementBase {
public:
    // The initial graphics state, no marks, resources without dictionary.
    CPDE_ElementBase();
    CPDE_ElementBase(const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                     const CPDF_ResourcesDict& resources);
    // A copy holds the state in force itself, also when the other's is lent.
    CPDE_ElementBase(const CPDE_ElementBase& other);
    CPDE_ElementBase& operator=(const CPDE_ElementBase& other);
    virtual ~CPDE_ElementBase();

    const CPDF_GraphicsState& GetGraphicsState() const { return m_LentState ? *m_LentState : m_GraphicsState; }
    // Takes a handle of a lent state, so that the element keeps it when the
    // reader that lent it changes its own; nothing when no state is lent.
    void KeepLentState()
    {
        if (m_LentState) [[unlikely]]
            KeepLentStateOutOfLine();
    }
    const CPDF_MarkList& GetMarks() const { return m_Marks; }
    const CPDF_ResourcesDict& GetResources() const { return m_Resources; }

    virtual void SetGraphicsState(const CPDF_GraphicsState& state);
    virtual void SetMarks(const CPDF_MarkList& marks);
    // The given marks go outside / inside the element's own.
    virtual void PrependMarks(const CPDF_MarkList& marks);
    virtual void AppendMarks(const CPDF_MarkList& marks);
    virtual void SetResources(const CPDF_ResourcesDict& resources);

    // The bounding rectangle in user space, or with transformed set in the
    // space the current transformation matrix maps to.
    virtual GRPH_Rect GetBBox(bool transformed) const = 0;
    virtual GRPH_Point GetCentre(bool transformed) const;
    // "***** Element *****", the graphics state and the marks.
    virtual void Dump(std::ostream& out) const;
    virtual void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                       CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const = 0;
    // A new body of the same class sharing the counted parts; the caller owns it.
    virtual CPDE_ElementBase* Clone() const = 0;

    // The text object of the source this element was read from when it may
    // be written on in the text object left open by the element before it
    // (an identity only); null for every other element, whose writing ends
    // an open text object first.
    virtual const void* GetTextSource() const { return nullptr; }
    // Ends the text object left open, with the marks opened in it.
    static void CloseText(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                          CPDF_GraphicsStateStack& written);
    // Begins a text object (ending the one left open first) under the state
    // and inside the marks; opens a "q" level first when the text clips.
    static void BeginText(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                          CPDF_GraphicsStateStack& written, CPDF_MarkList& open, const CPDF_MarkList& marks,
                          const CPDF_GraphicsState& state, bool clips);

    // Closes the open marks the element is not inside, writes the state
    // changes (CPDF_GraphicsStateWriteFlags groups) and opens the element's
    // marks.
    void WriteCommonState(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                          CPDF_GraphicsStateStack& written, CPDF_MarkList& open, int32_t groups) const;

protected:
    // The state, marks and resources a constructor with these arguments
    // gives, set in place; resources that are the same handles already stay
    // as they are. Out of line: one copy of the code serves every kind of
    // element made again now and then, and stays in the instruction cache.
    void ResetCommon(const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                     const CPDF_ResourcesDict& resources);
    // The resources part of ResetCommon.
    [[gnu::always_inline]] void ResetResources(const CPDF_ResourcesDict& resources)
    {
        // Copying resources costs two back-end calls per object handle; a
        // body made again for the same content mostly has them already.
        if (!CPDE_SameObjectHandle(m_Resources.GetDictionary(), resources.GetDictionary()) ||
            !CPDE_SameObjectHandle(m_Resources.GetOwner(), resources.GetOwner()) ||
            m_Resources.GetCache() != resources.GetCache() ||
            m_Resources.GetCacheOptions() != resources.GetCacheOptions())
            m_Resources = resources;
    }
    // The state of the other body in place of this one's, so that the state
    // of the content this body was read from is no longer shared; the marks
    // and resources stay (a reader lets go of its marks with SetMarks before
    // it changes them, which is rarer than a change of state).
    // Out of line for the same reason as ResetCommon.
    void UnshareCommon(const CPDE_ElementBase& blank);

    // The rectangle bounded again after the current transformation matrix.
    GRPH_Rect TransformByCTM(const GRPH_Rect& rect) const;
    // A non-empty operator name for a content-operator code; empty for codes
    // outside the operator table.
    static const char* OperatorName(int32_t code);

    // The state is read through this pointer instead of m_GraphicsState
    // while a reader lends it: a body made again by the element parser for
    // every path refers to the content parser's state, which stays
    // unchanged until the parser reads on, instead of sharing its body.
    // Before the parser reads on, a body that anything else holds takes a
    // handle of it (KeepLentState); one nobody holds is made again or left.
    const CPDF_GraphicsState* m_LentState = nullptr;
    CPDF_GraphicsState m_GraphicsState;
    CPDF_MarkList m_Marks;
    CPDF_ResourcesDict m_Resources;

private:
    [[gnu::noinline]] void KeepLentStateOutOfLine();
};
