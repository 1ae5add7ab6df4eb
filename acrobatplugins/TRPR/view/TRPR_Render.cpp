#include "TRPR/view/TRPR_Render.h"

#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_GenCache.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Utils.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_Plugin.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace
{
constexpr const char* kRenderSourceFile = "TRPR_Render";
constexpr int kRenderNoCode = -1;
// The cancel request of a progress report, and a plate without a cache block.
constexpr std::uint32_t kRenderCancelRequested = 1206003;
constexpr int kRenderNoCacheBlock = 1206002;

// The code at a position of a code list; none past its end.
int RenderCodeAt(const std::vector<std::uint8_t>& codes, std::size_t position)
{
    return position < codes.size() ? codes[position] : kRenderNoCode;
}

// The type code of a map index; none for 255 or an index the table lacks.
int RenderTypeOf(const TRPR_DisplayColors& table, std::uint32_t index)
{
    return index != 255 && index < table.entries.size() ? table.entries[index].first : kRenderNoCode;
}

// A dot of the 2 x 2 pattern on a 4-pixel grid, in two alternating colours;
// false where the page shows through.
bool RenderPatternPixel(int row, int column, const TRPR_DisplayColors& table, int code, std::uint32_t& pixel)
{
    if (row % 4 > 1 || column % 4 > 1)
        return false;
    const bool upper = row % 8 < 2, left = column % 8 < 2;
    const std::uint32_t colour = upper != left ? table.primary[code] : table.secondary[code];
    pixel = (pixel & 0xFF000000u) | (colour & 0x00FFFFFFu);
    return true;
}
}  // namespace

// The plug-in releases the cache when the application quits. A plain pointer
// holds it, so a cache still held at process exit (a test program, a host
// that never quit) is left alone instead of freeing its bitmaps after the
// graphics layer's own tables have gone.
TRPR_Render*& TRPR_Render::Instance()
{
    static TRPR_Render* instance = nullptr;
    return instance;
}

TRPR_Render* TRPR_Render::GetInstance()
{
    TRPR_Render*& instance = Instance();
    if (!instance)
    {
        try
        {
            instance = new TRPR_Render();
        }
        catch (const std::bad_alloc&)
        {
            instance = nullptr;
        }
    }
    return instance;
}

void TRPR_ReleaseRenderCache()
{
    TRPR_Render*& instance = TRPR_Render::Instance();
    delete instance;
    instance = nullptr;
}

TRPR_Render::TRPR_Render()
{
    int width = 0, height = 0;
    m_PageImage.GetScreenSize(width, height);
    for (XUTL_WinOffscreenImage* image :
         {&m_TrapPathImage, &m_DisplayImage, &m_PageImage, &m_PlateImage, &m_HighlightMap, &m_SelectionMap})
        image->Create(width, height, 32);
}

TRPR_Render::~TRPR_Render()
{
    for (XUTL_WinOffscreenImage* image :
         {&m_TrapPathImage, &m_DisplayImage, &m_PageImage, &m_PlateImage, &m_HighlightMap, &m_SelectionMap})
        image->FreeBitmap();
    if (m_MaskImage)
        m_MaskImage->FreeBitmap();
}

void TRPR_Render::SetCallbacks(GNRC_CancelCallback* cancel, std::function<void()> redraw)
{
    m_CancelRequester.SetCancelCallback(cancel);
    m_Redraw = std::move(redraw);
}

void TRPR_Render::SetHighlightColors(const TRPR_DisplayColors& colors, bool highlightMode)
{
    m_HighlightColors = colors;
    m_HighlightMode = highlightMode;
    m_HighlightColorsChanged = true;
}

void TRPR_Render::SetSelectionColors(const TRPR_DisplayColors& colors)
{
    m_SelectionColors = colors;
    m_SelectionColorsChanged = true;
}

// The used part of the images: the view, but never beyond the screen-sized bitmaps.
int TRPR_Render::ViewWidth() const
{
    const double w = std::clamp(m_RenderKey.GetViewWidth(), 0.0, static_cast<double>(
                                                                      const_cast<XUTL_WinOffscreenImage&>(m_PageImage).GetWidth()));
    return static_cast<int>(w);
}

int TRPR_Render::ViewHeight() const
{
    const double h = std::clamp(m_RenderKey.GetViewHeight(), 0.0, static_cast<double>(
                                                                       const_cast<XUTL_WinOffscreenImage&>(m_PageImage).GetHeight()));
    return static_cast<int>(h);
}

bool TRPR_Render::RenderPage(const TRPR_PageView& view, const CPDF_Doc& doc, std::int32_t pageIndex,
                             XUTL_OffscreenImage& image)
{
    HOST_FixedMatrix matrix;
    HOST_FixedRect rect;
    try
    {
        view.GetDeviceMatrix(matrix, rect);
        image.Fill(image.GetWidth(), image.GetHeight(), 255);
        HOST_PDPage page = PDFL_PDCall84(CPDF_GetPDDoc(doc), pageIndex);
        try
        {
            image.DrawPage(page, &matrix, reinterpret_cast<HOST_Word>(&rect),
                           reinterpret_cast<HOST_Word>(&XCHG_CancelRequester::ShouldCancel),
                           reinterpret_cast<HOST_Word>(&m_CancelRequester));
        }
        catch (...)
        {
            PDFL_PDCall138(page);
            throw;
        }
        PDFL_PDCall138(page);
        return true;
    }
    catch (const GLIB_Exception& e)
    {
        GLIB_LogMessageWide(GLIB_LOG_ERROR, (L"GLIB_Exception while rendering page : " + e.GetMessage()).c_str(),
                            kRenderSourceFile, __LINE__);
    }
    catch (...)
    {
        GLIB_LogMessage(GLIB_LOG_ERROR, "Unknow Exception while rendering page", kRenderSourceFile, __LINE__);
    }
    image.Fill(static_cast<int>(view.GetViewWidth()), static_cast<int>(view.GetViewHeight()), 255);
    return false;
}

bool TRPR_Render::DrawMap(const TPDF_PageReference& page, std::int32_t& lastSerial, bool force,
                          XUTL_OffscreenImage& image)
{
    if (!force && page.GetSerial() == lastSerial)
        return true;
    lastSerial = page.GetSerial();
    if (RenderPage(m_RenderKey, page.GetDoc(), page.GetPageIndex(), image))
        return true;
    lastSerial = 0;
    return false;
}

bool TRPR_Render::RenderComposite(const TRPR_PageView& view, const TPDF_PageReference& page,
                                  const TPDF_PageReference& highlightPage, const TPDF_PageReference& selectionPage,
                                  const TPDF_PageReference& maskPage, bool visible1, bool visible2, bool keepPage,
                                  bool redrawMaps)
{
    m_RenderKey = view;
    const int width = ViewWidth(), height = ViewHeight();
    if (!keepPage)
    {
        if (!page.IsValid() || !view.IsUsable())
            return true;
        // A page is known by its reference's serial number as well as its index: the
        // plug-in makes a new reference whenever the page's content changes.
        if (page.GetPageIndex() != m_PageIndex || page.GetSerial() != m_PageSerial || !(view == m_PageKey) ||
            m_SeparationsShown)
        {
            m_PageKey = view;
            m_PageIndex = page.GetPageIndex();
            m_PageSerial = page.GetSerial();
            if (!RenderPage(view, page.GetDoc(), page.GetPageIndex(), m_PageImage))
            {
                m_PageSerial = 0;
                m_DisplayImage.Fill(width, height, kFailedGrey);
                m_PageImage.Fill(width, height, kFailedGrey);
                return false;
            }
            redrawMaps = true;
            // Once per drawing: the pass is not idempotent.
            if (!XCHG_IsHostVersionAbove5())
                m_PageImage.BlendColors(width, height);
        }
    }
    m_SeparationsShown = keepPage;
    m_Visible1 = visible1;
    m_Visible2 = visible2;

    bool mapsOk = true;
    m_SelectionsOn = selectionPage.IsValid() && (visible1 || visible2);
    if (m_SelectionsOn)
    {
        const bool force = redrawMaps || !(m_SelectionKey == m_RenderKey);
        redrawMaps = force;
        m_SelectionKey = m_RenderKey;
        mapsOk = DrawMap(selectionPage, m_SelectionSerial, force, m_SelectionMap);
    }
    m_HighlightsOn = highlightPage.IsValid();
    if (mapsOk && m_HighlightsOn)
        mapsOk = DrawMap(highlightPage, m_HighlightSerial, redrawMaps, m_HighlightMap);
    if (!mapsOk)
    {
        m_DisplayImage.Fill(width, height, kFailedGrey);
        return false;
    }

    if (maskPage.IsValid())
    {
        if (!m_MaskImage)
        {
            int screenWidth = 0, screenHeight = 0;
            m_PageImage.GetScreenSize(screenWidth, screenHeight);
            m_MaskImage = std::make_unique<XUTL_WinOffscreenImage>();
            m_MaskImage->Create(screenWidth, screenHeight, 32);
        }
        RenderPage(m_RenderKey, maskPage.GetDoc(), maskPage.GetPageIndex(), *m_MaskImage);
        Compose(true);
        m_OverlayStale = true;
    }
    else if (m_HighlightsOn || m_SelectionsOn)
    {
        Compose(false);
        m_HighlightColorsChanged = m_SelectionColorsChanged = false;
        m_OverlayStale = true;
    }
    return true;
}

void TRPR_Render::Compose(bool withMask)
{
    const int width = ViewWidth(), height = ViewHeight();
    const TRPR_DisplayColors& hl = m_HighlightColors;
    const TRPR_DisplayColors& sel = m_SelectionColors;
    int hlPattern[3], hlSolid[3];
    int selPattern = kRenderNoCode, selSecondary = kRenderNoCode;
    int selSolid[3] = {kRenderNoCode, kRenderNoCode, kRenderNoCode};
    if (m_HighlightMode)
    {
        for (int i = 0; i < 3; ++i)
        {
            hlPattern[i] = RenderCodeAt(hl.codes, 2 * i);
            hlSolid[i] = RenderCodeAt(hl.codes, 2 * i + 1);
        }
    }
    else
    {
        hlPattern[0] = RenderCodeAt(hl.codes, 0);
        hlPattern[1] = hlPattern[2] = kRenderNoCode;
        for (int i = 0; i < 3; ++i)
            hlSolid[i] = RenderCodeAt(hl.codes, i + 1);
        selPattern = RenderCodeAt(sel.codes, 0);
        selSecondary = RenderCodeAt(sel.codes, 1);
        // The codes from the third on are solid: the selection overlay paints
        // selected traps a level above the objects' outlines, in a colour of
        // their own.
        for (int i = 0; i < 3; ++i)
            selSolid[i] = RenderCodeAt(sel.codes, 2 + i);
    }
    auto among = [](int code, const int (&codes)[3]) {
        return code != kRenderNoCode && (code == codes[0] || code == codes[1] || code == codes[2]);
    };
    const bool secondOnly = m_Visible2 && !m_Visible1;

    XUTL_ImageLock page(m_PageImage), display(m_DisplayImage), highlights(m_HighlightMap),
        selections(m_SelectionMap);
    std::unique_ptr<XUTL_ImageLock> mask;
    if (withMask)
        mask = std::make_unique<XUTL_ImageLock>(*m_MaskImage);
    const int pageStride = m_PageImage.GetBytesPerRow() / 4;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const std::size_t at = static_cast<std::size_t>(row) * pageStride + column;
            std::uint32_t pixel = page.Bits()[at];
            const bool masked = withMask && (mask->Bits()[at] & 0x00FFFFFFu) != 0x00FFFFFFu;
            if (!masked)
            {
                const std::uint32_t hlIndex = m_HighlightsOn && !m_BlinkPhase ? (highlights.Bits()[at] >> 16) & 0xFF : 255;
                const std::uint32_t selIndex = m_SelectionsOn ? (selections.Bits()[at] >> 16) & 0xFF : 255;
                if (hlIndex != 255)
                {
                    const int code = RenderTypeOf(hl, hlIndex);
                    if (among(code, hlSolid))
                        pixel = (pixel & 0xFF000000u) | (hl.primary[code] & 0x00FFFFFFu);
                    else if (among(code, hlPattern))
                        RenderPatternPixel(row, column, hl, code, pixel);
                }
                else if (selIndex != 255)
                {
                    int code = RenderTypeOf(sel, selIndex);
                    if (secondOnly && (code == selPattern || code == selSecondary))
                        code = kRenderNoCode;
                    if (code != kRenderNoCode && (among(code, selSolid) || code == selSecondary))
                        pixel = (pixel & 0xFF000000u) | (sel.primary[code] & 0x00FFFFFFu);
                    else if (code != kRenderNoCode && code == selPattern)
                        RenderPatternPixel(row, column, sel, code, pixel);
                }
            }
            display.Bits()[at] = pixel;
        }
}

bool TRPR_Render::RenderSeparations(const TRPR_PageView& view, const TPDF_SeparatedPage& separated,
                                    std::vector<Separation>& wanted, const TPDF_PageReference& highlightPage,
                                    const TPDF_PageReference& selectionPage, const TPDF_PageReference& maskPage,
                                    bool visible1, bool visible2)
{
    if (!separated.IsValid() || !view.IsUsable())
        return true;
    m_RenderKey = view;
    const int width = ViewWidth(), height = ViewHeight();
    std::vector<std::int32_t> toDraw;
    bool changed = false;
    const bool keyChanged = !(view == m_SeparationKey) || separated.GetSerial() != m_SeparatedSerial || !m_PlateCache;
    if (!keyChanged)
    {
        for (const Separation& plate : wanted)
            if (!m_Plates.count(plate.first))
                toDraw.push_back(plate.first);
        changed = wanted.size() != m_SeparationsDrawn.size();
        for (const Separation& plate : wanted)
            changed = changed || std::none_of(m_SeparationsDrawn.begin(), m_SeparationsDrawn.end(),
                                              [&](const Separation& drawn) {
                                                  return drawn.first == plate.first &&
                                                         std::fabs(drawn.second - plate.second) <= 0.0001;
                                              });
    }
    else
    {
        m_SeparationKey = view;
        m_SeparatedSerial = separated.GetSerial();
        if (!m_PlateCache)
        {
            int screenWidth = 0, screenHeight = 0;
            m_PageImage.GetScreenSize(screenWidth, screenHeight);
            m_PlateCache = std::make_unique<GNRC_GenCache>(screenWidth * screenHeight * 6, nullptr);
        }
        m_PlateCache->SetBlockSize(0);  // every cached plate goes
        m_PlateCache->SetBlockSize(width * height);
        m_Plates.clear();
        for (const Separation& plate : wanted)
            toDraw.push_back(plate.first);
        changed = true;
    }

    if (!toDraw.empty() || changed || !m_SeparationsShown)
    {
        GNRC_CancelCallback* cancel = m_CancelRequester.GetCancelCallback();
        if (cancel)
            cancel->Reset();
        m_SeparationsDrawn.clear();
        m_PageImage.Fill(width, height, 255);
        std::vector<Separation> work = wanted;
        auto tintOf = [&](std::int32_t number) {
            for (const Separation& plate : wanted)
                if (plate.first == number)
                    return plate.second;
            return 1.0;
        };
        auto dropFrom = [&](std::size_t first) {
            for (std::size_t j = first; j < toDraw.size(); ++j)
                work.erase(std::remove_if(work.begin(), work.end(),
                                          [&](const Separation& plate) { return plate.first == toDraw[j]; }),
                           work.end());
        };
        const std::size_t n = toDraw.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::int32_t number = toDraw[i];
            try
            {
                if (cancel)
                    cancel->SetProgress(static_cast<double>(i) / n);
                if (number < 0 || static_cast<std::uint32_t>(number) >= separated.GetPlateCount() ||
                    !RenderPage(view, separated.GetTargetDoc(), number, m_PlateImage))
                {
                    m_PlateImage.Fill(width, height, 255);
                    m_DisplayImage.Fill(width, height, kFailedGrey);
                    m_PageImage.Fill(width, height, kFailedGrey);
                    return false;
                }
                if (cancel)
                    cancel->SetProgress(cancel->GetProgress());
            }
            catch (const GLIB_Exception& e)
            {
                if (static_cast<std::uint32_t>(e.GetCode()) != kRenderCancelRequested)
                    throw;
                dropFrom(i);
                break;
            }
            try
            {
                StorePlate(number);
            }
            catch (const GLIB_Exception& e)
            {
                GLIB_LogMessageWide(GLIB_LOG_ERROR,
                                    (L"GLIB Exception encountered acquiring cache: " + e.GetMessage()).c_str(),
                                    kRenderSourceFile, __LINE__);
                m_PlateImage.Fill(width, height, 255);
                return false;
            }
            catch (...)
            {
                GLIB_LogMessage(GLIB_LOG_ERROR, "Unknown exception encountered acquiring cache.", kRenderSourceFile,
                                __LINE__);
                m_PlateImage.Fill(width, height, 255);
                return false;
            }
            const Separation plate{number, tintOf(number)};
            {
                XUTL_ImageLock lock(m_PlateImage);
                std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
                const int stride = m_PlateImage.GetBytesPerRow() / 4;
                for (int row = 0; row < height; ++row)
                    for (int column = 0; column < width; ++column)
                        coverage[static_cast<std::size_t>(row) * width + column] =
                            static_cast<std::uint8_t>(lock.Bits()[static_cast<std::size_t>(row) * stride + column]);
                PaintPlate(separated, plate, coverage.data());
            }
            if (m_Redraw)
            {
                const bool highlights = m_HighlightsOn, selections = m_SelectionsOn;
                m_HighlightsOn = m_SelectionsOn = false;
                m_Redraw();
                m_HighlightsOn = highlights, m_SelectionsOn = selections;
            }
            m_SeparationsDrawn.push_back(plate);
            const auto first = std::find_if(work.begin(), work.end(),
                                            [&](const Separation& entry) { return entry.first == number; });
            if (first != work.end())
                work.erase(first);
            if (cancel && cancel->IsCancelled())
            {
                dropFrom(i + 1);
                break;
            }
        }
        // The plates left were cached before.
        for (const Separation& plate : work)
        {
            const auto found = m_Plates.find(plate.first);
            if (found == m_Plates.end())
                continue;
            const std::uint8_t* coverage = nullptr;
            try
            {
                coverage = static_cast<const std::uint8_t*>(m_PlateCache->MakeResident(found->second, true));
            }
            catch (const GLIB_Exception& e)
            {
                GLIB_LogMessageWide(GLIB_LOG_ERROR,
                                    (L"GLIB Exception encountered acquiring cache: " + e.GetMessage()).c_str(),
                                    kRenderSourceFile, __LINE__);
            }
            catch (...)
            {
                GLIB_LogMessage(GLIB_LOG_ERROR, "Unknown exception encountered acquiring cache", kRenderSourceFile,
                                __LINE__);
            }
            if (!coverage)
            {
                m_PlateImage.Fill(width, height, 255);
                return false;
            }
            PaintPlate(separated, plate, coverage);
            m_SeparationsDrawn.push_back(plate);
        }
        m_PageImage.BlendColors(width, height);
        wanted = m_SeparationsDrawn;
    }
    return RenderComposite(view, TPDF_PageReference(), highlightPage, selectionPage, maskPage, visible1, visible2,
                           true, keyChanged);
}

void TRPR_Render::StorePlate(std::int32_t separation)
{
    GNRC_GenCache::Entry entry = m_PlateCache->NewEntry();
    auto* block = static_cast<std::uint8_t*>(m_PlateCache->MakeResident(entry, false));
    if (!block)
        throw GLIB_Exception(kRenderNoCacheBlock, "no cache block for the plate", kRenderSourceFile, __LINE__);
    const int width = ViewWidth(), height = ViewHeight();
    XUTL_ImageLock lock(m_PlateImage);
    const int stride = m_PlateImage.GetBytesPerRow() / 4;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            block[static_cast<std::size_t>(row) * width + column] =
                static_cast<std::uint8_t>(lock.Bits()[static_cast<std::size_t>(row) * stride + column]);
    m_Plates[separation] = entry;
}

void TRPR_Render::PaintPlate(const TPDF_SeparatedPage& separated, const Separation& plate,
                             const std::uint8_t* coverage)
{
    const CPDF_Color colour = static_cast<std::uint32_t>(plate.first) < separated.GetPlateCount()
                                  ? separated.GetPlateColor(static_cast<std::uint32_t>(plate.first))
                                  : CPDF_Color(4);
    m_ColorTable.Colorize(m_PageImage, nullptr, coverage, colour, ViewWidth(), ViewHeight(), plate.second);
}

void TRPR_Render::DrawTrapPath(const GRPH_Path& path, int selectedOperator, double handleSize, double lineWidth)
{
    if (path.IsEmpty())
        return;
    m_TrapPathFresh = true;
    if (path.IsEqual(m_TrapPath) && m_TrapPathKey == m_RenderKey && selectedOperator == m_TrapPathOperator &&
        !m_OverlayStale)
        return;
    m_TrapPath = path;
    m_TrapPathKey = m_RenderKey;
    m_TrapPathOperator = selectedOperator;
    m_OverlayStale = false;

    // The finished image under the path, as GetImage would hand it out.
    XUTL_OffscreenImage& under =
        (m_PageOnly || (!m_HighlightsOn && !m_SelectionsOn)) ? static_cast<XUTL_OffscreenImage&>(m_PageImage)
                                                              : m_DisplayImage;
    const int width = ViewWidth(), height = ViewHeight();
    XUTL_ImageLock source(under), target(m_TrapPathImage);
    const int stride = m_TrapPathImage.GetBytesPerRow() / 4;
    for (int row = 0; row < height; ++row)
        std::copy_n(source.Bits() + static_cast<std::size_t>(row) * stride, width,
                    target.Bits() + static_cast<std::size_t>(row) * stride);
    try
    {
        HOST_FixedMatrix fm;
        HOST_FixedRect fr;
        m_RenderKey.GetDeviceMatrix(fm, fr);
        const double a = fm.a / 65536.0, b = fm.b / 65536.0, c = fm.c / 65536.0, d = fm.d / 65536.0,
                     h = fm.h / 65536.0, v = fm.v / 65536.0;
        auto toView = [&](const GRPH_Point& p) { return GRPH_Point(a * p.x + c * p.y + h, b * p.x + d * p.y + v); };
        const double scale = m_RenderKey.GetRenderMagnification();
        auto put = [&](int x, int y, std::uint32_t colour) {
            if (x >= 0 && y >= 0 && x < width && y < height)
                target.Bits()[static_cast<std::size_t>(y) * stride + x] = colour;
        };
        // A one-pixel line in alternating white and black dashes of the line
        // width, counted in the line's one-pixel steps: a length worked out a
        // hair under a whole number of pixels does not move the dashes.
        const double dash = std::max(lineWidth * scale, 1.0);
        auto line = [&](const GRPH_Point& from, const GRPH_Point& to) {
            const GRPH_Point p = toView(from), q = toView(to);
            const double length = std::hypot(q.x - p.x, q.y - p.y);
            const int steps = static_cast<int>(std::min(std::ceil(length), 100000.0));
            for (int i = 0; i <= steps; ++i)
            {
                const double t = steps ? static_cast<double>(i) / steps : 0.0;
                const bool black = static_cast<long>(i / dash) % 2 != 0;
                put(static_cast<int>(std::floor(p.x + t * (q.x - p.x))), static_cast<int>(std::floor(p.y + t * (q.y - p.y))),
                    black ? 0x00000000u : 0x00FFFFFFu);
            }
        };
        GRPH_Path flat;
        GRPH_FlattenPath(path, false, flat, 0.25 / std::max(scale, 0.001));
        GRPH_Point current, start;
        int k = 0;
        for (int i = 0; i < flat.GetOperatorCount(); ++i)
        {
            const std::int32_t op = flat.GetOperator(i);
            const int n = GRPH_PointsPerOperator(op);
            if (op == GRPH_PathOperator::MoveTo)
                current = start = flat.GetPoint(k);
            else if (op == GRPH_PathOperator::LineTo)
            {
                line(current, flat.GetPoint(k));
                current = flat.GetPoint(k);
            }
            else if (op == GRPH_PathOperator::ClosePath)
            {
                line(current, start);
                current = start;
            }
            else if (op == GRPH_PathOperator::Rect)
            {
                const GRPH_Point p0 = flat.GetPoint(k), p1 = flat.GetPoint(k + 1), p3 = flat.GetPoint(k + 2);
                const GRPH_Point p2(p1.x + p3.x - p0.x, p1.y + p3.y - p0.y);
                line(p0, p1), line(p1, p2), line(p2, p3), line(p3, p0);
                current = start = p0;
            }
            k += n;
        }
        // A square handle at every point: white with a black frame, the selected one black with a white frame.
        const int half = std::max(1, static_cast<int>(handleSize * scale / 2.0));
        k = 0;
        for (int i = 0; i < path.GetOperatorCount(); ++i)
        {
            const int n = GRPH_PointsPerOperator(path.GetOperator(i));
            for (int j = 0; j < n; ++j)
            {
                const GRPH_Point centre = toView(path.GetPoint(k + j));
                const int cx = static_cast<int>(std::floor(centre.x)), cy = static_cast<int>(std::floor(centre.y));
                const bool selected = i == selectedOperator;
                for (int y = -half; y <= half; ++y)
                    for (int x = -half; x <= half; ++x)
                    {
                        const bool frame = std::abs(x) == half || std::abs(y) == half;
                        put(cx + x, cy + y, (frame != selected) ? 0x00000000u : 0x00FFFFFFu);
                    }
            }
            k += n;
        }
    }
    catch (const GLIB_Exception& e)
    {
        GLIB_LogMessageWide(GLIB_LOG_ERROR,
                            (L"GLIB_Exception while rendering trap object : " + e.GetMessage()).c_str(), kRenderSourceFile,
                            __LINE__);
        m_TrapPathImage.Fill(width, height, 255);
    }
    catch (...)
    {
        GLIB_LogMessage(GLIB_LOG_ERROR, "Unknow Exception while rendering trap object", kRenderSourceFile, __LINE__);
        m_TrapPathImage.Fill(width, height, 255);
    }
}

XUTL_OffscreenImage& TRPR_Render::GetImage()
{
    if (m_TrapPathFresh)
    {
        m_TrapPathFresh = false;
        return m_TrapPathImage;
    }
    if (m_PageOnly || (!m_HighlightsOn && !m_SelectionsOn))
        return m_PageImage;
    return m_DisplayImage;
}
