#pragma once
// What the Boxsmith tests share: a test host, PDF files made in the test and
// opened through the host, saving them, and qpdf as the oracle of what was
// written.

#include "EXGM/EXGM_GeometryListener.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

struct EXGM_DocHost : XCHG_TestHost
{
    using XCHG_TestHost::XCHG_TestHost;

    HOST_Path HostPath(const std::string& file) { return PDFL_ASCall23(PDFL_ASCall21(), file.c_str(), 0); }

    // Writes the objects as a file in the host's folder and opens it.
    HOST_PDDoc OpenObjects(const std::vector<std::string>& bodies, const std::string& name = "in.pdf")
    {
        const std::string file = PathIn(name);
        std::ofstream(file, std::ios::binary) << VX_MakePdf(bodies);
        HOST_Path path = HostPath(file);
        HOST_PDDoc doc = PDFL_PDCall66(path, PDFL_ASCall21(), 0, 0);
        PDFL_ASCall25(PDFL_ASCall21(), path);
        return doc;
    }

    std::string Save(HOST_PDDoc doc, const std::string& name = "out.pdf")
    {
        const std::string file = PathIn(name);
        HOST_PDSaveRec record;
        record.flags = 0x21;
        record.path = HostPath(file);
        PDFL_PDCall297(doc, &record);
        PDFL_ASCall25(PDFL_ASCall21(), record.path);
        return file;
    }

    // qpdf's listing of one object of the file (empty when qpdf is missing or fails).
    static std::string ShowObject(const std::string& file, int object)
    {
        std::string out;
        if (VX_RunTool("qpdf --show-object=" + std::to_string(object) + " '" + file + "' 2>&1", &out) != 0)
            return "qpdf failed: " + out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    static bool Check(const std::string& file)
    {
        std::string out;
        return VX_RunTool("qpdf --check '" + file + "' >/dev/null 2>&1", &out) == 0;
    }
};

// A box tool's listener that records, at each change it is told of, whether
// the page view's drawing was suspended and the host's progress running, and
// runs a step of the test's own at the first change (a page deleted, a host
// error raised).
struct EXGM_HostStateListener : EXGM_GeometryListener
{
    struct Seen
    {
        int suspended;
        bool progressRunning;
    };
    std::vector<Seen> seen;
    std::function<void()> atFirstChange;

    void OnGeometryChanged(const HOST_FixedRect&, int) override
    {
        HOST_ViewerModel& viewer = HOST_Session::Current().Viewer();
        seen.push_back({viewer.PageView().DrawingSuspended(), viewer.ProgressRunning()});
        if (seen.size() == 1 && atFirstChange)
            atFirstChange();
    }
};

// True when the step ends in a host error raised through the plug-in's code.
inline bool EXGM_RaisesHostError(const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (...)
    {
        return HOST_IsRaiseInFlight();
    }
    return false;
}
