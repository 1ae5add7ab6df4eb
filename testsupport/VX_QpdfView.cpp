#include "VX_QpdfView.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "VX_Tools.h"

namespace {

const char kScript[] =
    "import base64, json, sys\n"
    "doc = json.load(open(sys.argv[1]))\n"
    "objs = doc['qpdf'][1]\n"
    "def canon(v, seen):\n"
    "    if isinstance(v, str) and v.endswith(' R') and ('obj:' + v) in objs and v not in seen:\n"
    "        o = objs['obj:' + v]\n"
    "        if 'stream' in o:\n"
    "            return {'dict': canon(o['stream']['dict'], seen | {v}), "
    "'data': base64.b64decode(o['stream'].get('data', '')).hex()}\n"
    "        return canon(o['value'], seen | {v})\n"
    "    if isinstance(v, dict):\n"
    "        return {k: canon(x, seen) for k, x in sorted(v.items()) if k not in ('/Parent', '/Length')}\n"
    "    if isinstance(v, list):\n"
    "        return [canon(x, seen) for x in v]\n"
    "    return v\n"
    "print(json.dumps(canon(doc['pages'][int(sys.argv[2])]['object'], set()), sort_keys=True))\n";

} // namespace

std::string VX_QpdfPageView(const std::string& pdf, int pageIndex)
{
    char folder[] = "/tmp/vx-qpdf-view-XXXXXX";
    if (!::mkdtemp(folder))
        return "qpdf: no temporary folder";
    const std::string script = std::string(folder) + "/view.py";
    const std::string json = std::string(folder) + "/view.json";
    std::ofstream(script) << kScript;
    // A stream qpdf cannot decode keeps its data as stored.
    const int status = VX_RunTool("qpdf --json=2 --json-stream-data=inline --decode-level=generalized '" + pdf +
                                  "' '" + json + "' 2>/dev/null");
    std::string text;
    if (status == 0 || status == 3)
        VX_RunTool("python3 '" + script + "' '" + json + "' " + std::to_string(pageIndex), &text);
    std::remove(script.c_str());
    std::remove(json.c_str());
    ::rmdir(folder);
    return status == 0 || status == 3 ? text : "qpdf: " + std::to_string(status);
}
