#include "FONT/FONT_FontFusionFace.h"

#include "FONT/FONT_Exception.h"
#include "FONT/FONT_WordTable.h"
#include "FONT/iFONT_EngineFace.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const kFontFusionFaceSource = "FONT_FontFusionFace";

// The constructors' common frame: runs the steps that set the face up; when
// one fails, releases what they made, logs the failure under the font's name
// and passes the exception on.
template <class Steps, class Release>
void SetUpOrLog(const std::string& name, Steps&& steps, Release&& release)
{
    try {
        steps();
    } catch (...) {
        release();
        const std::string text = "Initialization error for font: " + name;
        GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), kFontFusionFaceSource, __LINE__);
        throw;
    }
}

using Pt = FONT_FontFusionFace::ContourPoint;

bool SamePoint(const Pt& a, const Pt& b)
{
    return a.x == b.x && a.y == b.y;
}


[[noreturn]] void ThrowOutline(const std::string& text, int line)
{
    throw FONT_Exception(FONT_ErrInvalidOutline, text.c_str(), kFontFusionFaceSource, line);
}

}  // namespace

FONT_FontFusionFace::FONT_FontFusionFace(const GLOB_Object& fontFile, const std::string& name) : FONT_FaceBase(name)
{
    SetUpOrLog(
        name,
        [&] {
            NewMemoryHandler();
            std::vector<std::uint8_t> program;
            LoadProgramFromStream(fontFile, program);
            CreateScaler(std::move(program));
        },
        [this] { ReleaseScaler(); });
}

FONT_FontFusionFace::FONT_FontFusionFace(const GFIL_FileSpec& file, const std::string& name) : FONT_FaceBase(name)
{
    SetUpOrLog(
        name,
        [&] {
            NewMemoryHandler();
            std::vector<std::uint8_t> program;
            LoadProgramFromFile(file, program);
            CreateScaler(std::move(program));
        },
        [this] { ReleaseScaler(); });
}

FONT_FontFusionFace::FONT_FontFusionFace(const void* bytes, std::size_t length, const std::string& name)
    : FONT_FaceBase(name)
{
    SetUpOrLog(
        name,
        [&] {
            NewMemoryHandler();
            const auto* p = static_cast<const std::uint8_t*>(bytes);
            CreateScaler(std::vector<std::uint8_t>(p, p + length));
        },
        [this] { ReleaseScaler(); });
}

FONT_FontFusionFace::~FONT_FontFusionFace()
{
    ReleaseScaler();
}

void FONT_FontFusionFace::NewMemoryHandler()
{
    m_Engine.reset(GLIB_NEW iFONT_EngineFace(Name()));
}

void FONT_FontFusionFace::CreateScaler(std::vector<std::uint8_t>&& program)
{
    m_Engine->Open(std::move(program));
    m_UnitsPerEm = m_Engine->GetUnitsPerEm();
}

void FONT_FontFusionFace::ReleaseScaler()
{
    PurgeGlyph();
    m_Engine.reset();
}

void FONT_FontFusionFace::PurgeGlyph()
{
    m_Loaded = -1;
    m_PointCount = 0;
    m_ContourEnds.clear();
    m_HasQuadratic = m_HasCubic = false;
    m_HorizontalAdvance = m_VerticalAdvance = 0.0;
}

void FONT_FontFusionFace::LoadProgramFromStream(const GLOB_Object& fontFile, std::vector<std::uint8_t>& program)
{
    // The buffer grows with the bytes actually decoded; the Length entries of
    // the dictionary are not trusted for its size.
    const GLOB_StreamData data = fontFile.GetStreamData();
    const GLOB_StreamReadState state = data.OpenRead(0);
    try {
        for (;;) {
            FILT_FilterBuffer& chunk = data.Read(state);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            program.insert(program.end(), chunk.GetReadPos(), chunk.GetReadPos() + chunk.DataAvailable());
            chunk.Consume(chunk.DataAvailable());
        }
    } catch (...) {
        data.CloseRead(state);
        throw;
    }
    data.CloseRead(state);
}

void FONT_FontFusionFace::LoadProgramFromFile(const GFIL_FileSpec& file, std::vector<std::uint8_t>& program)
{
    if (!file->IsOpen())
        file->Open(GFIL_FileSystem::kRead | GFIL_FileSystem::kSharedSequential);
    GFIL_FileStream stream(file);
    const std::uint64_t size = file->GetSize();
    if (size == 0)
        return;
    if (size >= std::numeric_limits<std::uint32_t>::max()) {
        GLIB_OStringStream text;
        text << "Read only 0 bytes from file '" ; GFIL_WriteFileSpec(text, file); text << "', expected " << size
             << " bytes ";
        throw FONT_Exception(FONT_ErrFontFile, text.str().c_str(), kFontFusionFaceSource, __LINE__);
    }
    program.resize(size + 1);
    std::uint32_t count = static_cast<std::uint32_t>(size + 1);
    stream.Read(program.data(), count);
    if (count != size) {
        GLIB_OStringStream text;
        text << "Read only " << count << " bytes from file '" ; GFIL_WriteFileSpec(text, file); text << "', expected "
             << size << " bytes ";
        throw FONT_Exception(FONT_ErrFontFile, text.str().c_str(), kFontFusionFaceSource, __LINE__);
    }
    program.resize(size);
}

void FONT_FontFusionFace::SetResolution(std::int32_t dotsPerInch)
{
    m_Resolution = dotsPerInch;
    m_Loaded = -1;
}

const char* FONT_FontFusionFace::GetLibraryName() const
{
    static const std::string name = [this] {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(m_Engine->GetLibrary(), &major, &minor, &patch);
        GLIB_OStringStream text;
        text << "FreeType " << major << '.' << minor << '.' << patch;
        return text.str();
    }();
    return name.c_str();
}

bool FONT_FontFusionFace::HasHorizontalMetrics()
{
    if (m_Loaded < 0)
        LoadGlyph(0, GRPH_Matrix());
    return m_HasHorizontal;
}

void FONT_FontFusionFace::GetEncoding(FONT_EncodingKind kind, FONT_WordTable& table)
{
    int number = 0;
    switch (kind) {
    case FONT_EK_Standard: number = 1; break;
    case FONT_EK_MacRoman: number = 2; break;
    case FONT_EK_MacExpert: number = 4; break;
    case FONT_EK_WinAnsi: number = 3; break;
    default: break;
    }
    if (number != 0) {
        const std::uint16_t* ids = FONT_ScalerEncodingTable(number);
        for (unsigned code = 0; code < 256; ++code)
            table.SetEntry(code, ids[code]);
        return;
    }
    const unsigned count = table.GetCount();
    std::uint16_t* entries = table.GetMutableEntries();
    for (unsigned i = 0; i < count; ++i)
        entries[i] = GetGlyphIdByCode(static_cast<std::uint16_t>(i));
}

std::uint16_t FONT_FontFusionFace::GetGlyphIdByName(const std::string& name)
{
    int error = 0;
    const std::uint16_t id = FONT_ScalerGlyphIdByName(*m_Engine, name, error);
    return error != 0 ? 0 : id;
}

std::string FONT_FontFusionFace::GetGlyphNameById(std::uint16_t id)
{
    if (const char* name = FONT_ScalerGlyphNameById(*m_Engine, id))
        return name;
    GLIB_OStringStream text;
    text << "Unknown string identifier " << id << " in font '" << Name() << "', returning .notdef";
    GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kFontFusionFaceSource, __LINE__);
    return ".notdef";
}

void FONT_FontFusionFace::ConvertIdsToIndexes(FONT_WordTable& table)
{
    const unsigned count = table.GetCount();
    std::uint16_t* entries = table.GetMutableEntries();
    for (unsigned i = 0; i < count; ++i)
        entries[i] = GetGlyphIndexById(entries[i]);
}

std::uint16_t FONT_FontFusionFace::GetGlyphIndexById(std::uint16_t id)
{
    int error = 0;
    const std::uint16_t index = FONT_ScalerGlyphIndexById(*m_Engine, id, error);
    if (error == 0)
        return index;
    return FONT_ScalerGlyphIndexById(*m_Engine, 0, error);
}

std::uint16_t FONT_FontFusionFace::GetGlyphIdByCode(std::uint16_t code)
{
    return FONT_ScalerGlyphIdByCode(*m_Engine, code);
}

std::uint16_t FONT_FontFusionFace::GetGlyphIndexByCode(std::uint16_t code)
{
    return m_Engine->GlyphIndexByCode(code);
}

std::uint32_t FONT_FontFusionFace::GetGlyphCount()
{
    return m_Engine->GetGlyphCount();
}

void FONT_FontFusionFace::LoadGlyph(std::uint16_t index, const GRPH_Matrix& matrix)
{
    PurgeGlyph();

    m_Matrix = matrix;
    m_Degenerate = matrix.a == 0.0 && matrix.b == 0.0;
    if (m_Degenerate) {
        // Font size 0 or horizontal scaling 0: nothing to draw, no advance.
        m_Loaded = index;
        return;
    }
    FT_Face face = m_Engine->GetFace();
    const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_IGNORE_TRANSFORM);
    if (error != 0) {
        GLIB_OStringStream text;
        text << "T2K_RenderGlyph() failed for font '" << Name() << "': " << error;
        throw FONT_Exception(FONT_ErrEngine, text.str().c_str(), kFontFusionFaceSource, __LINE__);
    }
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Outline& outline = slot->outline;
        const int points = std::max(0, static_cast<int>(outline.n_points));
        if (m_Points.size() < static_cast<std::size_t>(points))
            m_Points.resize(static_cast<std::size_t>(points));
        ContourPoint* const out = m_Points.data();
        for (int i = 0; i < points; ++i) {
            ContourPoint& p = out[i];
            p.x = static_cast<double>(outline.points[i].x);
            p.y = static_cast<double>(outline.points[i].y);
            switch (FT_CURVE_TAG(outline.tags[i])) {
            case FT_CURVE_TAG_ON: p.on = true; break;
            case FT_CURVE_TAG_CONIC:
                p.on = false;
                m_HasQuadratic = true;
                break;
            default:
                p.on = false;
                m_HasCubic = true;
                break;
            }
        }
        m_PointCount = points;
        int previous = -1;
        for (int c = 0; c < outline.n_contours; ++c) {
            const int end = outline.contours[c];
            if (end <= previous || end >= points)
                break;
            m_ContourEnds.push_back(end);
            previous = end;
        }
    }
    m_HasHorizontal = !m_Engine->IsSfnt() || FT_HAS_HORIZONTAL(face);
    m_HasVertical = FT_HAS_VERTICAL(face);
    m_HorizontalAdvance = static_cast<double>(slot->metrics.horiAdvance);
    m_VerticalAdvance = static_cast<double>(slot->metrics.vertAdvance);
    m_Loaded = index;
}

void FONT_FontFusionFace::LoadGlyphByCode(std::uint16_t code, const GRPH_Matrix& matrix)
{
    LoadGlyph(GetGlyphIndexByCode(code), matrix);
}

inline void FONT_FontFusionFace::ToUserSpace(double x, double y, double& ux, double& uy) const
{
    const double ex = x / m_UnitsPerEm, ey = y / m_UnitsPerEm;
    ux = m_Matrix.a * ex + m_Matrix.c * ey + m_Matrix.e;
    uy = m_Matrix.b * ex + m_Matrix.d * ey + m_Matrix.f;
}

double FONT_FontFusionFace::EnginePixelScale() const
{
    // The glyph as the engine would render it: a size of 100 units in the
    // direction of the matrix at the face's resolution, in 26.6 pixels.
    const double key[4] = {m_Matrix.a, m_Matrix.b, static_cast<double>(m_Resolution), m_UnitsPerEm};
    if (!std::equal(key, key + 4, m_ScaleKey)) {
        const double s = std::hypot(m_Matrix.a, m_Matrix.b);
        m_Scale = 100.0 / s * m_Resolution / 72.0 * 64.0 / m_UnitsPerEm;
        std::copy(key, key + 4, m_ScaleKey);
    }
    return m_Scale;
}

inline void FONT_FontFusionFace::ToEnginePixels(double x, double y, double k, double& px, double& py) const
{
    px = (m_Matrix.a * x + m_Matrix.c * y) * k;
    py = (m_Matrix.b * x + m_Matrix.d * y) * k;
}

void FONT_FontFusionFace::GetGlyphPath(GRPH_Path& path)
{
    path.SetFillRule(GRPH_Path::kNonZero);
    if (m_Loaded < 0 || m_Degenerate || m_PointCount == 0)
        return;
    const bool hasQuad = m_HasQuadratic, hasCubic = m_HasCubic;
    int curveType = m_Engine->GetKind() == iFONT_EngineFace::kTrueType ? 2 : 3;
    if (hasQuad && hasCubic)
        curveType = 0;
    else if (hasQuad)
        curveType = 2;
    else if (hasCubic)
        curveType = 3;
    if (curveType != 2 && curveType != 3) {
        GLIB_OStringStream text;
        text << "Unsupported glyph curve type: " << curveType << " in font: " << Name();
        ThrowOutline(text.str(), __LINE__);
    }

    // Every point's user-space position, once: the contours below walk the
    // loaded points in place.
    const int count = m_PointCount;
    Pt* const points = m_Points.data();
    for (int i = 0; i < count; ++i)
        ToUserSpace(points[i].x, points[i].y, points[i].ux, points[i].uy);

    const double scale = EnginePixelScale();
    int first = 0;
    for (const int last : m_ContourEnds) {
        const int n = last - first + 1;
        const int contourFirst = first;
        first = last + 1;
        if (n + 1 < 3)
            continue;  // a single point

        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int i = contourFirst; i <= last; ++i) {
            double px, py;
            ToEnginePixels(points[i].x, points[i].y, scale, px, py);
            if (i == contourFirst) {
                minX = maxX = px;
                minY = maxY = py;
            } else {
                minX = std::min(minX, px), maxX = std::max(maxX, px);
                minY = std::min(minY, py), maxY = std::max(maxY, py);
            }
        }

        // The on-curve point halfway between two points.
        auto mid = [&](const Pt& a, const Pt& b) {
            Pt p{(a.x + b.x) / 2, (a.y + b.y) / 2, true, 0.0, 0.0};
            ToUserSpace(p.x, p.y, p.ux, p.uy);
            return p;
        };
        // The start: the first point when on-curve, else the last on-curve
        // point before it; the points follow it around the contour and end
        // with the start again. A quadratic contour without on-curve points
        // starts halfway between its last and first points and ends there.
        int start = -1;
        for (int k = 0; k < n; ++k) {
            const int i = k == 0 ? contourFirst : last - (k - 1);
            if (points[i].on) {
                start = i;
                break;
            }
        }
        Pt startPoint{};
        int steps = n;
        if (start >= 0) {
            startPoint = points[start];
        } else if (curveType == 2) {
            startPoint = mid(points[last], points[contourFirst]);
            start = last;
            steps = n + 1;
        } else {
            ThrowOutline("Type 1 glyph defines an invalid contour with no on-curve control points in font: " + Name(),
                         __LINE__);
        }
        // The k-th point after the start (the halfway start closes a contour
        // without on-curve points).
        auto at = [&](int k) -> const Pt& {
            if (k == n)
                return startPoint;
            const int i = start + 1 + k;
            return points[i > last ? i - n : i];
        };

        // The contour goes straight into the path and is taken out again
        // when it turns out empty or too small, or when it is invalid.
        GRPH_Path& contour = path;
        const int contourStart = path.GetOperatorCount();
        bool started = false;
        auto user = [](const Pt& p) { return GRPH_Point(p.ux, p.uy); };
        auto begin = [&] {
            if (!started) {
                contour.AddPointOperator(GRPH_PathOperator::MoveTo, user(startPoint));
                started = true;
            }
        };
        auto line = [&](const Pt& from, const Pt& to) {
            if (SamePoint(from, to))
                return;
            begin();
            contour.AddPointOperator(GRPH_PathOperator::LineTo, user(to));
        };
        auto quad = [&](const Pt& p0, const Pt& q, const Pt& p2) {
            if (SamePoint(p0, q) && SamePoint(q, p2))
                return;
            begin();
            const GRPH_Point u0 = user(p0), uq = user(q), u2 = user(p2);
            const GRPH_Point c1((u0.x + 2 * uq.x) / 3, (u0.y + 2 * uq.y) / 3);
            const GRPH_Point c2((u2.x + 2 * uq.x) / 3, (u2.y + 2 * uq.y) / 3);
            contour.AddCurveOperator(GRPH_PathOperator::CurveTo, c1, c2, u2);
        };

        try {
            Pt current = startPoint;
            if (curveType == 2) {
                bool pending = false;
                Pt control{};
                for (int k = 0; k < steps; ++k) {
                    const Pt& p = at(k);
                    if (p.on) {
                        if (pending)
                            quad(current, control, p);
                        else
                            line(current, p);
                        pending = false;
                        current = p;
                    } else if (pending) {
                        const Pt middle = mid(control, p);
                        quad(current, control, middle);
                        current = middle;
                        control = p;
                    } else {
                        control = p;
                        pending = true;
                    }
                }
            } else {
                for (int k = 0; k < steps; ++k) {
                    const Pt& p = at(k);
                    if (p.on) {
                        line(current, p);
                        current = p;
                        continue;
                    }
                    if (k + 2 >= steps || !at(k + 2).on)
                        ThrowOutline(
                            "Type 1 glyph defines an invalid cubic-Bezier curve with an off-curve end control point in font: " +
                                Name(),
                            __LINE__);
                    const Pt& c1 = p;
                    const Pt& c2 = at(k + 1);
                    const Pt& end = at(k + 2);
                    if (!(SamePoint(current, c1) && SamePoint(c1, c2) && SamePoint(c2, end))) {
                        begin();
                        contour.AddCurveOperator(GRPH_PathOperator::CurveTo, user(c1), user(c2), user(end));
                    }
                    current = end;
                    k += 2;
                }
            }
        } catch (...) {
            path.Truncate(contourStart);
            throw;
        }
        // Contours of at most 4 pixels (256 in 26.6) either way are dropped.
        if (path.GetOperatorCount() > contourStart && (maxX - minX > 256.0 || maxY - minY > 256.0))
            path.AddOperator(GRPH_PathOperator::ClosePath);
        else
            path.Truncate(contourStart);
    }
}

GRPH_Point FONT_FontFusionFace::GetMetrics()
{
    if (m_Loaded < 0 || m_Degenerate)
        return GRPH_Point(0.0, 0.0);
    double x = 0.0, y = 0.0;
    if (m_HasHorizontal) {
        x = m_HorizontalAdvance / m_UnitsPerEm;
    } else if (m_HasVertical) {
        y = -m_VerticalAdvance / m_UnitsPerEm;
    } else {
        const std::string text = "Font '" + Name() + "' does not contain valid vertical or horizontal metrics";
        throw FONT_Exception(FONT_ErrMetrics, text.c_str(), kFontFusionFaceSource, __LINE__);
    }
    return GRPH_Point(m_Matrix.a * x + m_Matrix.c * y, m_Matrix.b * x + m_Matrix.d * y);
}
