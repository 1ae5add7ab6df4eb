#pragma once
// TPDF_ScreenParser: reads the halftone screens of a page without changing
// anything written back. It finds the page screen (the halftone in force at
// the "VAXO_PageScreened" mark point; the last such mark wins), notes
// whether any object carries a screen of its own, and whether objects
// without any screen sit on a page that has a page screen. The outcome is
// read back through QueryScreenInfo.
//
// A text object is judged string by string; mark points other than the page
// screen mark and raw operators are not judged. Halftones of every type, and
// marks whose properties are missing or of the wrong kind, are read without
// error.

#include <string>
#include <vector>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "TPDF/screen/TPDF_Halftone.h"
#include "TPDF/screen/TPDF_PageScreenInfo.h"

class TPDF_ScreenParser : public CPDE_ElementProcessorBase {
public:
    class QueryScreenInfo : public CPDE_ElementProcessorBase::ResultBase {
    public:
        bool objectScreensSeen = false;
        TPDF_PageScreenInfo pageScreenInfo;
        TPDF_Halftone pageScreen;
        bool unscreenedObjectsOnScreenedPage = false;
    };

    explicit TPDF_ScreenParser(const std::vector<std::string>& colorants);
    TPDF_ScreenParser(const TPDF_ScreenParser& other);
    ~TPDF_ScreenParser() override;

    void ProcessMarkPoint(CPDE_Element& element) override;
    void ProcessRaw(CPDE_Element& element) override;
    void ProcessElement(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;
    void FillResult(ResultBase& result) override;

private:
    void Examine(const CPDE_Element& element);

    std::vector<std::string> m_Colorants;
    bool m_ObjectScreensSeen = false;
    TPDF_PageScreenInfo m_PageScreenInfo;
    TPDF_Halftone m_PageScreen;
    bool m_UnscreenedOnScreenedPage = false;
};
