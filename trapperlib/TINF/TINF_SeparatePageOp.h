#pragma once
// TINF_SeparatePageOp: separates one page into plates for the separation
// viewer. A new in-memory document receives one DeviceGray page per plate
// ("Cyan", "Magenta", "Yellow", "Black", then the caller's colorants); each
// plate gets the colour the viewer shows it in (the caller's colour for its
// name, else the process colour), and the caller's separated page receives
// the job, the colours and the source page. Plate streams are written
// uncompressed into temporary files that the job deletes when it goes (or,
// for a plates document that is saved, kept in memory), marked content is
// dropped, and images are replaced by their view alternates when the caller
// asks.
//
// The separator's progress and cancel polls reach the operation's cancel
// callback. A cancel returns false and leaves the separated page as it was;
// records operation type 4 (only while the results hold none) and its time.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GNRC/GNRC_OperationCore.h"

class TPDF_PageReference;
class TPDF_SeparatedPage;

class TINF_SeparatePageOp : public GNRC_OperationCore {
public:
    // The names and colours run parallel; the source reference and the
    // result are not owned. useTempFiles 0 keeps the plate streams in the
    // plates document, so that a saved copy holds them.
    TINF_SeparatePageOp(const std::string& title, const std::wstring& button, TPDF_PageReference* source,
                        const std::vector<std::string>& colorantNames, const std::vector<CPDF_Color>& colorantColors,
                        int32_t useViewAlternates, TPDF_SeparatedPage* result, int32_t useTempFiles = 1);
    ~TINF_SeparatePageOp() override;

    // The job's progress follows the same callback; null detaches both.
    void SetCancelCallback(GNRC_CancelCallback* callback, double interval) override;
    // True when the page was separated, false when cancelled. Throws
    // TINF_Exception 1222002 for a plate that is no known colorant.
    bool Execute(GNRC_AtomDict* results) override;

    // The display colour of each plate of the job, in plate order.
    std::vector<CPDF_Color> GetPlateColors() const;

private:
    TPDF_PageReference* m_Source;
    std::vector<std::string> m_ColorantNames;
    std::vector<CPDF_Color> m_ColorantColors;
    CSEP_SepJobContext m_Job;
    TPDF_SeparatedPage* m_Result;
};
