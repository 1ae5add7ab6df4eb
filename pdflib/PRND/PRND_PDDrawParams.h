#pragma once
// PRND_PDDrawParams: the host's page-drawing parameter record (window and
// device context, page-to-device matrix and update rectangle as 16.16 fixed
// values, flags, cancel procedure) held copy-on-write: copies share one
// record, and every setter first gives its handle a record of its own.
//
// The record is an in-process record with named members; its handle and
// procedure words are pointer-sized, and its size word holds the record's
// size in this build.

#include <cstdint>

#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Rect.h"
#include "PDFL/PDFL_Fixed.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

// What a drawing asks whether it is to stop.
class PRND_DrawCancel {
public:
    virtual ~PRND_DrawCancel();
    // True when the drawing is to stop.
    virtual bool IsDrawCancelled() = 0;
};

// Called by the host with the record's cancel data; true stops the drawing.
using PRND_DrawCancelProc = bool (*)(void* data);

struct PRND_DrawParamsRecord {
    std::uint32_t size = sizeof(PRND_DrawParamsRecord);
    std::uintptr_t window = 0;
    std::uintptr_t deviceContext = 0;
    PDFL_Fixed matrix[6] = {0, 0, 0, 0, 0, 0};  // a, b, c, d, e, f
    std::uint32_t flags = 0;
    PDFL_Fixed updateRect[4] = {0, 0, 0, 0};  // left, top, right, bottom
    PRND_DrawCancelProc cancelProc = nullptr;
    void* cancelData = nullptr;
    std::uint32_t reserved = 0;  // copied and compared, never set here

    bool operator==(const PRND_DrawParamsRecord& other) const;
};

class PRND_PDDrawParams {
public:
    // A new record, all zero but its size.
    PRND_PDDrawParams();
    // A new record with a copy of the given one; the size word is set anew.
    explicit PRND_PDDrawParams(const PRND_DrawParamsRecord& record);

    // Equal when the records agree in every word.
    bool operator==(const PRND_PDDrawParams& other) const { return GetRecord() == other.GetRecord(); }
    bool operator!=(const PRND_PDDrawParams& other) const { return !(*this == other); }

    const PRND_DrawParamsRecord& GetRecord() const { return *m_Record; }
    std::uint32_t GetUseCount() const { return m_Record.GetCount(); }

    void SetWindow(std::uintptr_t window);
    void SetDeviceContext(std::uintptr_t deviceContext);
    // Each entry as 16.16 fixed.
    void SetMatrix(const GRPH_Matrix& matrix);
    void SetFlags(std::uint32_t flags);
    // Stored as left x0, top y1, right x1, bottom y0.
    void SetUpdateRect(const GRPH_Rect& rect);
    // Null clears the procedure and its data; otherwise the procedure asks the object.
    void SetCancel(PRND_DrawCancel* cancel);

    GRPH_Matrix GetMatrix() const;
    GRPH_Rect GetUpdateRect() const;

private:
    PRND_DrawParamsRecord& Writable();

    TMPL_ReferenceCountPointer<PRND_DrawParamsRecord> m_Record;
};
