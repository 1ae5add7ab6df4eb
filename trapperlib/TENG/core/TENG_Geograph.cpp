#include "TENG/core/TENG_Geograph.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "GRPH/GRPH_Path.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineClock.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"

namespace {

struct DebugSettings {
    std::string control, results;
    int32_t runNumber = 0;
};

DebugSettings& Settings()
{
    static DebugSettings settings;
    return settings;
}

std::string PathFrom(const std::string& set, const char* variable, const char* fileName)
{
    if (!set.empty())
        return set;
    if (const char* v = std::getenv(variable); v && *v)
        return v;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/" + fileName;
    return std::string();
}

// Reads an integer at text[pos] (after spaces); false when there is none.
bool ReadInt(const std::string& text, std::size_t& pos, int32_t& value)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos >= text.size())
        return false;
    const char* start = text.c_str() + pos;
    char* end = nullptr;
    const long v = std::strtol(start, &end, 10);
    if (end == start || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    pos += static_cast<std::size_t>(end - start);
    return true;
}

// The option text after a "W" that follows the command letter, if any.
bool Options(const std::string& line, std::string& options)
{
    const std::size_t w = line.find('W', 1);
    if (w == std::string::npos)
        return false;
    options = line.substr(w + 1);
    return true;
}

bool ValidObject(const TENG_EngineContext& c, int32_t o)
{
    return o >= 1 && o < c.objects.count;
}

void AppendObject(const TENG_EngineContext& c, int32_t o, GRPH_Path& path)
{
    const TENG_ObjectRecord& r = c.objects.At<TENG_ObjectRecord>(o);
    for (int32_t k = 0; k < r.spathCount; ++k)
        if (r.firstSpath + k >= 0 && r.firstSpath + k < c.subPaths.count)
            TENG_AppendSubPath(c, r.firstSpath + k, path);
}

// One line of the control file; false at its end.
bool ReadLine(std::FILE* f, std::string& line)
{
    char buffer[200];
    if (!std::fgets(buffer, 200, f))
        return false;
    line.assign(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

// The IDs of a K or O line; false when fewer than its count.
bool IdList(const std::string& line, std::vector<int32_t>& ids)
{
    std::size_t pos = 1;
    int32_t count = 0;
    if (!ReadInt(line, pos, count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const std::size_t space = line.find(' ', pos);
        if (space == std::string::npos)
            return false;
        pos = space;
        int32_t id = 0;
        if (!ReadInt(line, pos, id))
            return false;
        ids.push_back(id);
    }
    return true;
}

} // namespace

void TENG_SetDebugFiles(const std::string& control, const std::string& results)
{
    Settings().control = control;
    Settings().results = results;
}

std::string TENG_DebugControlPath()
{
    return PathFrom(Settings().control, "VX_TENG_DEBUG_CONTROL", "teng-debug.dat");
}

std::string TENG_DebugResultsPath()
{
    return PathFrom(Settings().results, "VX_TENG_DEBUG_RESULTS", "teng-debug.res");
}

void TENG_ResetDebugRunForTests()
{
    Settings().runNumber = 0;
}

void TENG_DumpSegment(std::ostream& out, const TENG_EngineContext& context, int32_t segment)
{
    const int32_t geom = context.Segment(segment).geom;
    if (geom > 0) {
        const TENG_LineRec& l = context.Line(geom);
        out << l.p[0].x << " " << l.p[0].y << "   " << l.p[1].x << " " << l.p[1].y << "\n";
    } else {
        const TENG_CurveRec& c = context.Curve(-geom);
        out << c.p[0].x << " " << c.p[0].y << "   " << c.p[1].x << " " << c.p[1].y << "   " << c.p[2].x << " "
            << c.p[2].y << "   " << c.p[3].x << " " << c.p[3].y << "\n";
    }
}

void TENG_DumpArc(std::ostream& out, const TENG_ArcRecord& arc)
{
    out << "(" << arc.point.x << "," << arc.point.y << ")"
        << " id " << arc.arcbeg << " xp " << arc.xp << " rr,ll " << arc.right << "," << arc.left
        << " ref incl spec par " << static_cast<int>(arc.ref) << " " << arc.incl << " " << arc.spec << " "
        << static_cast<int>(arc.outline) << "\n";
}

void TENG_DumpSpath(std::ostream& out, const TENG_EngineContext& context, int32_t spath, const std::string& options)
{
    const TENG_SpathRecord& s = context.subPaths.At<TENG_SpathRecord>(spath);
    out << "SPATH # " << spath;
    if (s.countedArcs == s.arcCount)
        out << " all covered ";
    out << "\n";
    out << " ------------------------ " << "\n";
    if (options.find('S') != std::string::npos)
        for (int32_t k = 0; k < s.path.segCount; ++k)
            TENG_DumpSegment(out, context, s.path.firstSeg + k);
    if (options.find('A') != std::string::npos && s.firstArc >= 0) {
        TENG_Ring ring(const_cast<TENG_EngineContext&>(context), spath);
        const int32_t first = ring.FirstArc(false);
        for (int32_t a = first, guard = 0; a >= 0 && guard <= s.arcCount; ++guard) {
            TENG_DumpArc(out, context.arcTable.At(a));
            a = ring.NextArc(a, false);
            if (a == first)
                break;
        }
    }
}

void TENG_DumpObject(std::ostream& out, const TENG_EngineContext& context, int32_t object, int32_t externalId,
                     const std::string& options)
{
    out << " PATH # " << object << " ID # " << externalId << "\n";
    out << " ======================== " << "\n";
    const TENG_ObjectRecord& r = context.objects.At<TENG_ObjectRecord>(object);
    for (int32_t k = 0; k < r.spathCount; ++k)
        TENG_DumpSpath(out, context, r.firstSpath + k, options);
}

void TENG_DebugCommands(TENG_EngineContext& context, const char* /*argument*/, GRPH_Path* path,
                        std::vector<double>* colour, int32_t* paintOperator)
{
    const std::string controlPath = TENG_DebugControlPath();
    if (controlPath.empty())
        return;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> control(std::fopen(controlPath.c_str(), "r"), &std::fclose);
    if (!control)
        return;  // nothing to run: no geometry
    std::ofstream results(TENG_DebugResultsPath(), std::ios::app);
    GRPH_Path collected;
    std::string line;
    if (ReadLine(control.get(), line) && line.find("BEG") != std::string::npos) {
        bool dumps = false;
        std::size_t pos = 3;
        int32_t run = 0;
        if (line.size() > 3 && ReadInt(line, pos, run) && run != Settings().runNumber) {
            dumps = true;
            Settings().runNumber = run;
        }
        int32_t n = 0;
        while (ReadLine(control.get(), line) && line.find("END") == std::string::npos) {
            if (line.empty())
                continue;
            std::size_t at = 1;
            int32_t value = 0;
            std::string options;
            switch (line[0]) {
            case 'D':
            case 'd':
                for (int32_t s = context.driverSpathMark; s >= 0 && s < context.subPaths.count; ++s)
                    TENG_AppendSubPath(context, s, collected);
                break;
            case 'H':
            case 'h': {
                if (ReadInt(line, at, value))
                    n = value;
                int32_t last = n;
                if (last == 0)
                    last = context.rebootLimit > 0 ? context.rebootLimit - 1 : context.objects.count - 1;
                if (last < 1 || last >= context.objects.count)
                    break;
                const int64_t start = TENG_EngineMilliseconds();
                TENG_RebootAllOrThrow(context, last, 1, "TENG_Geograph");
                const double seconds = static_cast<double>(TENG_EngineMilliseconds() - start) * 0.001;
                results << " REBOOTING UP TO OBJECT " << context.objects.count << " TOOK " << seconds << "SEC"
                        << "\n";
                if (path)
                    AppendObject(context, last, collected);
                break;
            }
            case 'K':
            case 'k':
            case 'O':
            case 'o': {
                std::vector<int32_t> ids;
                if (!IdList(line, ids))
                    break;
                const bool overprint = line[0] == 'O' || line[0] == 'o';
                TENG_SetObjectOverprint(context, overprint ? ids : std::vector<int32_t>{},
                                        overprint ? std::vector<int32_t>{} : ids);
                break;
            }
            case 'S':
            case 's':
                if (!ReadInt(line, at, value) || value < 0 || value >= context.subPaths.count)
                    break;
                TENG_AppendSubPath(context, value, collected);
                if (dumps && Options(line, options))
                    TENG_DumpSpath(results, context, value, options);
                break;
            case 'P':
            case 'p': {
                if (!ReadInt(line, at, value))
                    break;
                const int32_t o = line[0] == 'P' ? value : TENG_GenIDToIndex(context, value);
                if (!ValidObject(context, o))
                    break;
                n = o;
                AppendObject(context, o, collected);
                if (dumps && Options(line, options))
                    TENG_DumpObject(results, context, o, context.Object(o).externalId, options);
                break;
            }
            default:
                break;
            }
        }
    }
    if (path) {
        *path = collected;
        if (colour)
            *colour = {1.0, 0.0, 0.0};
        if (paintOperator)
            *paintOperator = 48;
    }
}
