#include "host/HOST_SyntaxFile.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace
{
// The objects reachable from the trailer, by number.
std::map<int, QPDFObjectHandle> Reachable(QPDF& qpdf)
{
    std::map<int, QPDFObjectHandle> found;
    std::vector<QPDFObjectHandle> pending{qpdf.getTrailer()};
    while (!pending.empty())
    {
        QPDFObjectHandle object = pending.back();
        pending.pop_back();
        if (object.isIndirect())
        {
            QPDFObjGen og = object.getObjGen();
            if (found.count(og.getObj()) || object.isNull())
                continue;
            found.emplace(og.getObj(), object);
        }
        if (object.isArray())
            for (auto& item : object.getArrayAsVector())
                pending.push_back(item);
        else if (object.isDictionary())
            for (auto& [key, value] : object.getDictAsMap())
                pending.push_back(value);
        else if (object.isStream())
            pending.push_back(object.getDict());
    }
    return found;
}

std::string Offset10(std::size_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%010zu", value);
    return text;
}
}  // namespace

std::string HOST_SyntaxFile::Write(QPDF& qpdf, const std::string& header)
{
    std::string out = header + "\n";
    std::map<int, QPDFObjectHandle> objects = Reachable(qpdf);
    std::map<int, std::pair<std::size_t, int>> offsets;
    for (auto& [number, object] : objects)
    {
        int generation = object.getObjGen().getGen();
        offsets[number] = {out.size(), generation};
        out += std::to_string(number) + " " + std::to_string(generation) + " obj\n";
        if (object.isStream())
        {
            std::shared_ptr<Buffer> data = object.getRawStreamData();
            QPDFObjectHandle dict = object.getDict().shallowCopy();
            dict.replaceKey("/Length", QPDFObjectHandle::newInteger(static_cast<long long>(data->getSize())));
            out += dict.unparseResolved();
            out += "\nstream\n";
            out.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            out += "\nendstream";
        }
        else
            out += object.unparseResolved();
        out += "\nendobj\n";
    }
    int size = objects.empty() ? 1 : objects.rbegin()->first + 1;
    std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(size) + "\n";
    out += "0000000000 65535 f \n";
    for (int number = 1; number < size; ++number)
    {
        auto found = offsets.find(number);
        if (found == offsets.end())
            out += "0000000000 00000 f \n";
        else
        {
            char generation[8];
            std::snprintf(generation, sizeof generation, "%05d", found->second.second);
            out += Offset10(found->second.first) + " " + generation + " n \n";
        }
    }
    QPDFObjectHandle trailer = QPDFObjectHandle::newDictionary();
    trailer.replaceKey("/Size", QPDFObjectHandle::newInteger(size));
    QPDFObjectHandle source = qpdf.getTrailer();
    for (const char* key : {"/Root", "/Info"})
        if (source.hasKey(key) && !source.getKey(key).isNull())
            trailer.replaceKey(key, source.getKey(key));
    out += "trailer\n" + trailer.unparse() + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

bool HOST_SyntaxFile::Read(const std::string& bytes, const std::string& expectedHeader, QPDF& qpdf,
                           std::string& header)
{
    std::size_t end = bytes.find_first_of("\r\n");
    if (end == std::string::npos)
        return false;
    std::string line = bytes.substr(0, end);
    if (line.size() < 2 || line[0] != '%' || line.compare(0, 5, "%PDF-") == 0)
        return false;
    if (!expectedHeader.empty() && line != expectedHeader)
        return false;
    header = line;
    // The body is PDF syntax: qpdf reads it once the first line is a PDF
    // header. A header line of at least ten bytes is replaced by one of the same
    // length, so that every offset of the cross-reference table stays right;
    // a shorter one shifts the body, and qpdf rebuilds the table by scanning.
    std::string pdf;
    const std::string replacement = "%PDF-1.7\n%";
    if (line.size() >= replacement.size())
        pdf = replacement + std::string(line.size() - replacement.size(), '-') + bytes.substr(end);
    else
        pdf = "%PDF-1.7" + bytes.substr(end);
    auto* buffer = new Buffer(pdf.size());
    std::memcpy(buffer->getBuffer(), pdf.data(), pdf.size());
    qpdf.processInputSource(std::make_shared<BufferInputSource>(header, buffer, true));
    return true;
}
