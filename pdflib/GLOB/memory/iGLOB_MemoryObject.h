#pragma once
// Building blocks of the in-memory back end (not part of the public interface).
//
// An in-memory object is a GLOB_NativeId. Direct Null, Boolean, Integer, Real
// and Mark objects keep their value in the id itself; every other object has a
// counted body that the id points to. Bodies are linked into their document's
// list so that the document can free what cycles keep alive when it goes.

#include <cstdint>
#include <string>

#include "GLOB/GLOB_Object.h"

// Flag bits of an in-memory native id.
enum : uint16_t {
    iGLOB_MemIndirect = 0x1,  // an indirect object
    iGLOB_MemHasBody = 0x2    // the value word points to a body
};

// Common head of every body.
struct iGLOB_MemBody {
    int32_t m_RefCount = 0;     // handles and container slots counting the body
    int32_t m_Number = -1;      // object number, -1 when direct
    int32_t m_Generation = -1;  // generation, -1 when direct
    uint16_t m_Kind = 0;        // object kind, for freeing
    iGLOB_MemBody* m_Prev = nullptr;  // the document's list of live bodies
    iGLOB_MemBody* m_Next = nullptr;
};

// Body of an indirect Null, Boolean, Integer, Real or Mark.
struct iGLOB_MemScalarBody : iGLOB_MemBody {
    union {
        bool m_Boolean;
        int32_t m_Integer;
        double m_Real;
    };
    iGLOB_MemScalarBody() : m_Real(0.0) {}
};

// Body of a Name or String.
struct iGLOB_MemTextBody : iGLOB_MemBody {
    std::string m_Text;
};

// A counted reference to an in-memory object: the slot of an array or
// dictionary entry, or a reference the document keeps.
class iGLOB_MemoryObject {
public:
    iGLOB_MemoryObject() noexcept = default;
    explicit iGLOB_MemoryObject(const GLOB_NativeId& id) noexcept : m_Id(id) { AddRef(m_Id); }
    iGLOB_MemoryObject(const iGLOB_MemoryObject& other) noexcept : m_Id(other.m_Id) { AddRef(m_Id); }
    iGLOB_MemoryObject(iGLOB_MemoryObject&& other) noexcept : m_Id(other.m_Id) { other.m_Id = GLOB_NativeId(); }
    iGLOB_MemoryObject& operator=(const iGLOB_MemoryObject& other) = delete;
    iGLOB_MemoryObject& operator=(iGLOB_MemoryObject&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_Id = other.m_Id;
            other.m_Id = GLOB_NativeId();
        }
        return *this;
    }
    ~iGLOB_MemoryObject() { Release(); }

    const GLOB_NativeId& Id() const { return m_Id; }
    // Replaces the held object by another one, counting it.
    void Set(const GLOB_NativeId& id)
    {
        AddRef(id);
        Release();
        m_Id = id;
    }
    // Drops the count on the object, freeing its body at zero; holds a direct
    // Null afterwards.
    void Release()
    {
        GLOB_NativeId id = m_Id;
        m_Id = GLOB_NativeId();
        ReleaseId(id);
    }
    // Forgets the object without touching its count (used when a document
    // frees all of its remaining bodies at once).
    void Forget() { m_Id = GLOB_NativeId(); }

    static iGLOB_MemBody* Body(const GLOB_NativeId& id) { return reinterpret_cast<iGLOB_MemBody*>(id.m_Value); }
    static bool HasBody(const GLOB_NativeId& id) { return (id.m_Flags & iGLOB_MemHasBody) != 0; }
    static void AddRef(const GLOB_NativeId& id)
    {
        if (HasBody(id))
            ++Body(id)->m_RefCount;
    }
    static void ReleaseId(const GLOB_NativeId& id)
    {
        if (HasBody(id) && --Body(id)->m_RefCount <= 0)
            Free(Body(id));
    }
    // Frees a body by its kind; containers release their elements in turn.
    static void Free(iGLOB_MemBody* body);
    // Frees a body without releasing what it refers to.
    static void FreeDetached(iGLOB_MemBody* body);
    // Identity of two in-memory objects.
    static bool IsSame(const GLOB_NativeId& a, const GLOB_NativeId& b);

    // Values of scalars, from the id or the body.
    static int32_t IntegerOf(const GLOB_NativeId& id);
    static bool BooleanOf(const GLOB_NativeId& id);
    static double RealOf(const GLOB_NativeId& id);

private:
    GLOB_NativeId m_Id;
};
