#pragma once
// Test helper: writes the objects of an in-memory document reachable from its
// catalog as a plain PDF file, so that qpdf can check what the code built.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/GLOB_StreamReadState.h"
#include "testsupport/VX_StreamBytes.h"

class CPDF_TestPdfWriter {
public:
    explicit CPDF_TestPdfWriter(const GLOB_Doc& doc) : m_Doc(doc) {}

    void Write(const std::string& path)
    {
        const int32_t root = Number(m_Doc.GetRoot());
        while (m_Written.size() < m_Numbers.size())
            for (auto& [number, object] : m_Pending)
                if (!m_Written.count(number)) {
                    WriteObject(number, object);
                    break;
                }
        std::ostringstream out;
        out << "%PDF-1.4\n";
        std::map<int32_t, size_t> offsets;
        for (auto& [number, text] : m_Written) {
            offsets[number] = out.str().size();
            out << number << " 0 obj\n" << text << "\nendobj\n";
        }
        const size_t xref = out.str().size();
        const int32_t size = m_Next;
        out << "xref\n0 " << size << "\n0000000000 65535 f \n";
        for (int32_t i = 1; i < size; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[i]);
            out << line;
        }
        out << "trailer\n<< /Size " << size << " /Root " << root << " 0 R >>\nstartxref\n" << xref << "\n%%EOF\n";
        std::ofstream(path, std::ios::binary) << out.str();
    }

private:
    int32_t Number(const GLOB_Object& object)
    {
        GLOB_ObjectId id;
        object.GetImpl()->GetObjectId(id, object);
        auto found = m_Numbers.find(id);
        if (found != m_Numbers.end())
            return found->second;
        const int32_t number = m_Next++;
        m_Numbers[id] = number;
        m_Pending[number] = object;
        return number;
    }

    void WriteObject(int32_t number, const GLOB_Object& object)
    {
        std::ostringstream out;
        Direct(out, object, true);
        m_Written[number] = out.str();
    }

    void Value(std::ostream& out, const GLOB_Object& object)
    {
        if (object.GetImpl()->IsIndirect(object)) {
            out << Number(object) << " 0 R";
            return;
        }
        Direct(out, object, false);
    }

    void Direct(std::ostream& out, const GLOB_Object& object, bool)
    {
        GLOB_Impl* impl = object.GetImpl();
        switch (object.GetType()) {
        case GLOB_TypeBoolean: out << (impl->BooleanValue(object) ? "true" : "false"); break;
        case GLOB_TypeInteger: out << impl->IntegerValue(object); break;
        case GLOB_TypeReal: out << impl->RealValue(object); break;
        case GLOB_TypeName: {
            out << '/';
            for (unsigned char c : object.GetNameValue()) {
                if (c > 32 && c < 127 && c != '#' && c != '/' && c != '(' && c != ')')
                    out << c;
                else {
                    char hex[4];
                    std::snprintf(hex, sizeof hex, "#%02X", c);
                    out << hex;
                }
            }
            break;
        }
        case GLOB_TypeString: {
            out << '<';
            for (unsigned char c : object.GetText()) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", c);
                out << hex;
            }
            out << '>';
            break;
        }
        case GLOB_TypeArray: {
            out << '[';
            const int32_t n = impl->ArrayLength(object);
            for (int32_t i = 0; i < n; ++i) {
                out << ' ';
                Value(out, object.GetAt(i));
            }
            out << " ]";
            break;
        }
        case GLOB_TypeDict: Dict(out, object, ""); break;
        case GLOB_TypeStream: {
            const std::string bytes = ReadAll(object.GetStreamData());
            std::ostringstream length;
            length << bytes.size();
            Dict(out, object.GetStreamDict(), length.str());
            out << "\nstream\n" << bytes << "\nendstream";
            break;
        }
        default: out << "null"; break;
        }
    }

    void Dict(std::ostream& out, const GLOB_Object& dict, const std::string& length)
    {
        GLOB_KeyValueList entries;
        dict.GetImpl()->DictGetKeyValues(dict, entries, false);
        out << "<<";
        for (auto& [key, value] : entries) {
            if (!length.empty() && (key == "Length" || key == "Filter" || key == "DecodeParms"))
                continue;
            out << " /" << key << ' ';
            Value(out, value);
        }
        if (!length.empty())
            out << " /Length " << length;
        out << " >>";
    }

    static std::string ReadAll(const GLOB_StreamData& data)
    {
        return VX_ReadWholeStream(data);
    }

    GLOB_Doc m_Doc;
    std::map<GLOB_ObjectId, int32_t> m_Numbers;
    std::map<int32_t, GLOB_Object> m_Pending;
    std::map<int32_t, std::string> m_Written;
    int32_t m_Next = 1;
};
