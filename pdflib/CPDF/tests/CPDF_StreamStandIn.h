#pragma once
// In-memory documents have no stream objects yet. This back end reports a
// dictionary that holds the key "StandInStream" as a Stream, which is all
// that the dictionary-level code under test looks at.

#include "CPDF/CPDF_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"

class CPDF_StreamStandInImpl : public GLOB_Memory_Impl {
public:
    GLOB_ObjectType GetType(const GLOB_Object& object) override
    {
        const GLOB_ObjectType kind = GLOB_Memory_Impl::GetType(object);
        if (kind == GLOB_TypeDict && DictKnown(object, "StandInStream"))
            return GLOB_TypeStream;
        return kind;
    }
};

inline CPDF_Doc CPDF_NewStandInDoc()
{
    CPDF_Doc doc(new CPDF_StreamStandInImpl(), nullptr);
    doc.Create();
    return doc;
}

inline GLOB_Object CPDF_NewStandInStream(const GLOB_Doc& doc)
{
    GLOB_Object stream = doc.NewDict(0, true);
    stream.PutBoolean("StandInStream", true);
    return stream;
}
