#include "COSF_TestHost.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "testsupport/VX_Tools.h"

std::string COSF_ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void COSF_WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

int COSF_Run(const std::string& command, std::string* output)
{
    std::string text;
    const int status = VX_RunTool(command + " 2>&1", &text);
    if (output)
        *output = text;
    return status;
}

bool COSF_HaveTool(const char* name)
{
    return VX_HaveTool(name);
}

std::string COSF_MinimalPdf(const std::string& header, const std::string& streamDict, const std::string& streamBytes)
{
    std::string pdf = header + "\n";
    std::string objects[] = {
        streamDict.empty() ? "<< /Type /Catalog /Pages 2 0 R >>" : "<< /Type /Catalog /Pages 2 0 R /Data 4 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
    };
    std::size_t count = streamDict.empty() ? 3 : 4;
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < count; ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n";
        if (i < 3)
            pdf += objects[i];
        else
            pdf += "<< " + streamDict + " /Length " + std::to_string(streamBytes.size()) + " >>\nstream\n" +
                   streamBytes + "\nendstream";
        pdf += "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(count + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(count + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string COSF_LzwEncode(const std::string& bytes)
{
    std::string out;
    unsigned long long bits = 0;
    int held = 0;
    auto put = [&](unsigned code) {
        bits = (bits << 9) | code;
        held += 9;
        while (held >= 8) {
            out.push_back(static_cast<char>((bits >> (held - 8)) & 0xFF));
            held -= 8;
        }
    };
    put(256);
    for (unsigned char byte : bytes)
        put(byte);
    put(257);
    if (held > 0)
        out.push_back(static_cast<char>((bits << (8 - held)) & 0xFF));
    return out;
}
