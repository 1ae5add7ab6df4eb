#pragma once
// EXCS_View: what the separation viewer keeps for one page it has shown: the
// page (acquired), the hidden document of its plate pages once it has been
// separated, the plates' names, display colours and visibility, the chosen
// resolution and magnification, the centre of the viewed area, and the
// page's state (EXCS_ColorSepTool). Plate i is page i of the plate document
// and entry i of the names: Cyan, Magenta, Yellow, Black, then the page's
// own inks in the order its resources name them.

#include "CPDF/colour/CPDF_Color.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GRPH/GRPH_Rect.h"
#include "host/HOST_DocTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class EXCS_View
{
public:
    // Resolution choices: 0 fits the page into the image, 1-5 are these dpi.
    static constexpr int kResolutions[6] = {0, 150, 300, 600, 1200, 2400};
    static constexpr int kMagnifications[5] = {1, 2, 4, 8, 16};

    EXCS_View() = default;
    EXCS_View(const EXCS_View&) = delete;
    EXCS_View& operator=(const EXCS_View&) = delete;
    // Releases the page and closes the plate document.
    ~EXCS_View();

    // Sets the view up for a page: plates, colours, page box and the
    // highest resolution the page allows; the state is kept.
    void SetPage(HOST_PDPage page);
    // Releases the page, closes the plate document and forgets the plates.
    void Reset();
    HOST_PDPage GetPage() const { return m_Page; }
    HOST_PDDoc GetSeparatedDoc() const { return m_SeparatedDoc; }
    // Closes the previous plate document.
    void SetSeparatedDoc(HOST_PDDoc doc);
    void SetJobContext(const CSEP_SepJobContext& job) { m_JobContext = job; }
    const CSEP_SepJobContext& GetJobContext() const { return m_JobContext; }

    int GetPlateCount() const { return static_cast<int>(m_PlateNames.size()); }
    const std::vector<std::string>& GetPlateNames() const { return m_PlateNames; }
    const std::vector<CPDF_Color>& GetPlateColors() const { return m_PlateColors; }
    CPDF_Color GetPlateColor(int i) const;
    void SetPlateColor(int i, const CPDF_Color& color);
    bool IsPlateVisible(int i) const;
    void SetPlateVisible(int i, bool visible);

    int GetResolutionIndex() const { return m_ResolutionIndex; }
    // Fit also moves the centre to the middle of the page box.
    void SetResolutionIndex(int i);
    int GetMaxResolutionIndex() const { return m_MaxResolutionIndex; }
    // The dpi of the choice; under Fit the largest that shows the whole page
    // box in an image of width x height pixels (the page's rotation read
    // from the host). An unexpected rotation is a FATAL log line.
    int GetResolution(int width, int height) const;
    int GetMagnificationIndex() const { return m_MagnificationIndex; }
    void SetMagnificationIndex(int i);
    int GetMagnification() const { return kMagnifications[m_MagnificationIndex]; }

    double GetCenterX() const { return m_CenterX; }
    double GetCenterY() const { return m_CenterY; }
    // Under Fit the centre is always the middle of the page box.
    void SetCenter(double x, double y);
    int GetState() const { return m_State; }
    void SetState(int state) { m_State = state; }
    const GRPH_Rect& GetPageBox() const { return m_PageBox; }

    // The highest resolution choice for a page box whose longer side is
    // that many points (the longer image side stays within 31968 pixels).
    static int MaxResolutionIndexFor(double longerSide);

private:
    HOST_PDPage m_Page = nullptr;
    HOST_PDDoc m_SeparatedDoc = nullptr;
    std::vector<CPDF_Color> m_PlateColors;
    std::vector<std::string> m_PlateNames;
    std::vector<std::uint8_t> m_PlateVisible;
    double m_CenterX = 0;
    double m_CenterY = 0;
    int m_State = 5;
    CSEP_SepJobContext m_JobContext;
    int m_ResolutionIndex = 2;
    int m_MaxResolutionIndex = 5;
    int m_MagnificationIndex = 0;
    GRPH_Rect m_PageBox;
};
