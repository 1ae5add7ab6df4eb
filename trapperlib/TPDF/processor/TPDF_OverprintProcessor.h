#pragma once
// TPDF_OverprintProcessor: automatic black overprint. Paths, text strings and
// image masks that paint black (a colorant that counts as black at or above
// the black colour limit, but not every colorant at once) and are small or
// thin enough by the trap settings' limits get overprint turned on. Counts
// the objects it changed and, when asked, lists their IDs; both are read
// back through QueryOverprinted. An object filter restricts paths and text
// strings (not image masks) to the listed IDs. Copies share the filter and
// the ID list; the caches only save work.

#include <string>
#include <vector>

#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GRPH/GRPH_Matrix.h"
#include "TPDF/TPDF_SharedLists.h"

struct TENG_TrapSettings;
class CPDF_GraphicsState;

class TPDF_OverprintProcessor : public CPDE_ElementProcessorBase {
public:
    class QueryOverprinted : public CPDE_ElementProcessorBase::ResultBase {
    public:
        int32_t count = 0;
        TPDF_ObjectIDList ids;
    };

    TPDF_OverprintProcessor(const TENG_TrapSettings& settings, bool collectIDs);
    TPDF_OverprintProcessor(const TENG_TrapSettings& settings, const TPDF_ObjectIDList& filter, bool collectIDs);
    TPDF_OverprintProcessor(const TPDF_OverprintProcessor& other);
    ~TPDF_OverprintProcessor() override;

    void ProcessImageXObject(CPDE_Element& element) override;
    void ProcessInlineImage(CPDE_Element& element) override;
    void ProcessPath(CPDE_Element& element) override;
    void ProcessTextObject(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;
    void FillResult(ResultBase& result) override;

private:
    struct ColorCache {
        bool black = false;
        bool valid = false;
        CPDF_Color color;
        CPDF_ColorSpace space;
    };

    void ProcessImage(CPDE_Element& element);
    bool InFilter(int32_t id) const;
    bool IsBlackColor(const CPDF_GraphicsState& state, bool fill) const;
    void RefreshColorCache(const CPDF_GraphicsState& state);
    bool IsSideBlack(const CPDF_GraphicsState& state, bool fill);
    bool IsFillBlack(const CPDF_GraphicsState& state) { return IsSideBlack(state, true); }
    bool IsStrokeBlack(const CPDF_GraphicsState& state) { return IsSideBlack(state, false); }
    double UpdateStrokeWidth(const CPDF_GraphicsState& state);
    double UpdateTextSize(const CPDF_GraphicsState& state);
    void RecordOverprinted(const CPDE_Element& element);

    std::vector<std::string> m_Colorants;
    std::vector<int32_t> m_BlackFlags;
    double m_BlackColorLimit = 0.0;
    double m_BlackFontSizeLimit = 0.0;
    double m_BlackStrokeWidthLimit = 0.0;
    bool m_BlackFillOverprint = false;
    bool m_BlackBitmapOverprint = false;
    TPDF_ObjectIDList m_Filter;
    bool m_CollectIDs = false;
    int32_t m_Count = 0;
    TPDF_ObjectIDList m_IDs;

    double m_LineSizeH = -1.0;
    double m_LineSizeV = -1.0;
    double m_LineWidth = -1.0;
    double m_LineWidthFor = 0.0;
    GRPH_Matrix m_LineMatrix{0, 0, 0, 0, 0, 0};

    double m_TextSizeH = 0.0;
    double m_TextSizeV = 0.0;
    GRPH_Matrix m_TextMatrix{0, 0, 0, 0, 0, 0};

    ColorCache m_FillCache;
    ColorCache m_StrokeCache;
};
