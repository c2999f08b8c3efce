// The reader of recordings on a 24-hour recording (nsr047, about 100,000
// intervals) in each format, beside velmora's own reader of the same
// intervals: a delimited export should read within 1.5x of it byte for byte
// (the one-column export holds the same text under a header row; the phone
// export holds three times the bytes), and the annotation record of the same
// beats far faster than a velmora run.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/readseries.h"
#include "records/annotationwriter.h"
#include "records/recording.h"

namespace velmora {
namespace {

// The day's recording written in each format into a temporary directory,
// once for all benchmarks.
struct day_files {
    std::string dir, intervals, delimited, column, annotations;
    bool ok = false;

    day_files()
    {
        std::ifstream in(VELMORA_SHARED_DATA "/nsr047_rr_secs.txt");
        std::vector<double> values;
        for (double v = 0; in >> v;)
            values.push_back(v);
        if (values.size() < 1000)
            return;
        char pattern[] = "/tmp/velmora-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        dir = pattern;
        intervals = VELMORA_SHARED_DATA "/nsr047_rr_secs.txt";

        // Phone-style export: a time stamp, then the interval in
        // milliseconds with a decimal comma.
        std::ostringstream csv;
        csv << "Phone timestamp;RR-interval [ms]\n";
        double clock = 0;
        for (const double v : values) {
            clock += v;
            char row[96];
            const int n = std::snprintf(row, sizeof row, "2024-03-01T%09.3f;%.4f\n", clock, v * 1000.0);
            std::string text(row, static_cast<std::size_t>(n));
            text[text.rfind('.')] = ',';
            csv << text;
        }
        delimited = dir + "/day.csv";
        std::ofstream(delimited) << csv.str();

        // The interval file's own text under a header row: one column.
        std::ifstream text(intervals);
        std::ostringstream one_column;
        one_column << "RR interval (s)\n" << text.rdbuf();
        column = dir + "/column.csv";
        std::ofstream(column) << one_column.str();

        // The intervals are multiples of 1/128 s: an annotation record at 128 Hz.
        testing::annotation_writer writer;
        long long sample = 0;
        writer.annotation(1, 0);
        for (const double v : values) {
            sample += std::llround(v * 128.0);
            writer.annotation(1, sample);
        }
        writer.end();
        annotations = dir + "/day.atr";
        std::ofstream(annotations, std::ios::binary) << writer.bytes();
        std::ofstream(dir + "/day.hea") << "day 1 128\n";
        ok = true;
    }
    ~day_files()
    {
        if (!dir.empty()) {
            ::unlink(delimited.c_str());
            ::unlink(column.c_str());
            ::unlink(annotations.c_str());
            ::unlink((dir + "/day.hea").c_str());
            ::rmdir(dir.c_str());
        }
    }
};

const day_files& files()
{
    static const day_files made;
    return made;
}

void BM_VelmoraReader(benchmark::State& state)
{
    if (!files().ok)
        state.SkipWithError("the shared recordings are not beside the repository");
    std::FILE* quiet = std::freopen("/dev/null", "w", stderr);
    benchmark::DoNotOptimize(quiet);
    for (auto _ : state) {
        const int n = readseries(files().intervals.c_str());
        benchmark::DoNotOptimize(n);
        std::free(intervals);
    }
}
BENCHMARK(BM_VelmoraReader)->Unit(benchmark::kMillisecond);

void readformat(benchmark::State& state, const std::string& path, record_format format)
{
    if (!files().ok)
        state.SkipWithError("the shared recordings are not beside the repository");
    read_request request;
    request.format = format;
    for (auto _ : state) {
        const recording_data data = readrecording(path, request);
        benchmark::DoNotOptimize(data.values.data());
    }
}

void BM_ReaderIntervals(benchmark::State& state) { readformat(state, files().intervals, record_format::intervals); }
void BM_ReaderDelimited(benchmark::State& state) { readformat(state, files().delimited, record_format::automatic); }
void BM_ReaderOneColumn(benchmark::State& state) { readformat(state, files().column, record_format::automatic); }
void BM_ReaderAnnotations(benchmark::State& state) { readformat(state, files().annotations, record_format::automatic); }
BENCHMARK(BM_ReaderIntervals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderDelimited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderOneColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderAnnotations)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
