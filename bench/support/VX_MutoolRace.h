#pragma once
// Same-run comparison with MuPDF for the renderer benchmarks. Each round
// times our page once and then `mutool draw -r 300 -A 0 -c cmyk` of a PDF
// page of the same content and of an empty page, alternately, so that both
// sides meet the same load of a shared machine; MuPDF's figure is its page
// less its empty page (process start, file reading, clearing and writing the
// raster), divided by the number of times the page draws the content (a page
// may repeat it so that MuPDF's share stands out of the noise of the empty
// page). Times are CPU seconds (of the child process for MuPDF).
//
// Counters: "ms" and "mutool_ms" (medians of the rounds), "x_mutool" (the
// median of the per-round ratios) with "x_min" and "x_max" (their spread),
// and "rounds". Without mutool the MuPDF counters are 0.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// CPU seconds of this process and of the children it waited for.
double VX_CpuSeconds();

// The CPU seconds one call of run takes.
double VX_CpuSecondsOf(const std::function<void()>& run);

// A temporary file holding pdf, removed at exit; "" when it cannot be written.
std::string VX_WriteTemporaryPdf(const std::string& pdf, const std::string& stem);

// Whether mutool runs on this machine.
bool VX_HaveMutool();

// CPU seconds of `mutool draw -r 300 -A 0 -c cmyk` of one page of the file; < 0 on failure.
double VX_MutoolPageSeconds(const std::string& path, int page);

// Runs the benchmark's rounds (its iterations): ours once, then reference
// once, each timed in CPU seconds. Counters: "ms", "<name>_ms" (medians),
// "x_<name>" (the median per-round ratio), "x_min" and "x_max".
void VX_RaceReference(benchmark::State& state, const std::function<void()>& ours,
                      const std::function<void()>& reference, const std::string& name);

// Runs the benchmark's rounds (its iterations; at least 5 are expected):
// body once, then MuPDF's page, which draws the content repeats times, and
// its empty page. mutoolPage 0 times body only.
void VX_RaceMutool(benchmark::State& state, const std::string& path, int mutoolPage, int emptyPage,
                   const std::function<void()>& body, int repeats = 1);
