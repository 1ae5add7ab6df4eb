#pragma once
// XCHG_PageView: how page space maps onto the device pixels of one host page
// view, captured as a value: the page-to-device matrix for the page's
// rotation, the update rectangle (the view's device rectangle taken into
// page space and clipped to the page box) and the scale factors, kept in a
// page-drawing parameter record ready for rendering the page. The zoom is
// capped so that device coordinates stay within the 16-bit range.
//
// The value reflects the view as of its last Update. Copies share the
// drawing parameter record until one of them changes it.

#include "GRPH/GRPH_Rect.h"
#include "PRND/PRND_PDDrawParams.h"
#include "host/HOST_Types.h"

class XCHG_PageView
{
public:
    // The flags the drawing parameters carry after construction.
    static constexpr std::uint32_t kDrawFlags = 256;

    XCHG_PageView();
    explicit XCHG_PageView(HOST_Word pageView);

    bool operator==(const XCHG_PageView& other) const
    {
        return m_PageView == other.m_PageView && m_DrawParams == other.m_DrawParams;
    }
    bool operator!=(const XCHG_PageView& other) const { return !(*this == other); }

    // Recomputes the drawing parameters for the view. A page rotation other
    // than 0, 90, 180 or 270 is a FATAL diagnostic; the update rectangle is
    // then already stored and the matrix is left as it was.
    void Update(HOST_Word pageView);
    // The media box of the view's page clipped to its crop box.
    GRPH_Rect GetPageBox() const;
    // Device pixels per page unit, and how far each was cut below the view's
    // own scaling (1: not cut).
    void GetScales(double& xScale, double& yScale, double& xRatio, double& yRatio) const;
    void SetCancelCallback(PRND_DrawCancel* cancel) { m_DrawParams.SetCancel(cancel); }

    HOST_Word GetPageView() const { return m_PageView; }
    const PRND_PDDrawParams& GetDrawParams() const { return m_DrawParams; }

private:
    HOST_Word m_PageView = 0;
    PRND_PDDrawParams m_DrawParams;
};

// The title of a host window in the host application's language encoding;
// empty for a null window (the host is not asked).
std::string XCHG_GetWindowTitle(HOST_Word window);
