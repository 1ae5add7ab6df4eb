// Helpers of the codec tests: drive a filter with chosen input and output
// slices, run command-line oracles, read and write small files.
#pragma once

#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace codec_test
{
using Bytes = std::vector<uint8_t>;

struct RunResult
{
    Bytes output;
    size_t consumed = 0;  // input bytes the filter took
    bool ended = false;   // the output's end-of-data flag came
    bool stalled = false; // calls went on without any progress
};

// Feeds `input` in slices of at most inSlice bytes (the last with the
// end-of-data flag) and collects the output through buffers of outSlice bytes.
inline RunResult RunFilter(FILT_Filter& filter, const Bytes& input, size_t inSlice, size_t outSlice)
{
    RunResult result;
    size_t pos = 0;
    int idle = 0;
    std::vector<uint8_t> outStorage(outSlice);
    Bytes held;  // bytes handed over but not taken yet, kept for the next call
    while (!result.ended)
    {
        const size_t take = std::min(inSlice, input.size() - pos);
        Bytes slice(input.begin() + static_cast<long>(pos), input.begin() + static_cast<long>(pos + take));
        FILT_FilterBuffer in(slice.empty() ? nullptr : slice.data(), slice.size(), false);
        in.Produce(slice.size());
        in.SetEndOfData(pos + take == input.size());
        FILT_FilterBuffer out(outStorage.data(), outStorage.size(), false);
        filter.ProcessBytes(in, out);
        // The stream position counts bytes taken even when a pipe has
        // rewound the window since.
        const size_t used = in.StreamPosition();
        const size_t made = static_cast<size_t>(out.GetWritePos() - out.GetStorageStart());
        result.output.insert(result.output.end(), outStorage.data(), outStorage.data() + made);
        pos += used;
        result.consumed = pos;
        result.ended = out.IsEndOfData();
        if (used == 0 && made == 0 && !result.ended)
        {
            if (++idle > 3)
            {
                result.stalled = true;
                break;
            }
        }
        else
        {
            idle = 0;
        }
    }
    return result;
}

inline bool HaveTool(const char* tool)
{
    const std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

inline int RunCommand(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& data)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A private folder for the files of one test, removed with the object.
class TempDir
{
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vxcodecXXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            m_path = name.data();
    }
    ~TempDir()
    {
        if (!m_path.empty())
            std::system(("rm -rf '" + m_path + "'").c_str());
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Deterministic pseudo-random numbers for test images.
class Random
{
public:
    explicit Random(uint32_t seed) : m_state(seed ? seed : 1) {}
    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t m_state;
};

// The code of the GLIB_Exception that action throws, its message into text
// when given; 0 when action returns.
inline int ErrorCode(const std::function<void()>& action, std::string* text = nullptr)
{
    try
    {
        action();
    }
    catch (const GLIB_Exception& e)
    {
        if (text)
            *text = e.GetNarrowMessage();
        return e.GetCode();
    }
    return 0;
}
}  // namespace codec_test
