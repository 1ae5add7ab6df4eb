#pragma once
// GLOB_StreamReadState: the counted handle of one read state, as stream data
// hands it out. The last release deletes the read state.

#include <cstdint>

#include "GLOB/stream/iGLOB_StreamReadStateCore.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class GLOB_StreamReadState : public TMPL_ReferenceCountPointer<iGLOB_StreamReadStateCore> {
public:
    GLOB_StreamReadState() = default;
    explicit GLOB_StreamReadState(iGLOB_StreamReadStateCore* core)
        : TMPL_ReferenceCountPointer<iGLOB_StreamReadStateCore>(core)
    {
    }

    // 0 for an empty handle.
    uint32_t GetRawConsumed() const { return get() ? get()->GetRawConsumed() : 0; }
    uint32_t GetDecodedConsumed() const { return get() ? get()->GetDecodedConsumed() : 0; }
    // False for an empty handle.
    bool HasFilters() const { return get() && get()->HasFilters(); }
};
