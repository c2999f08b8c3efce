// Artefacts injected into the clean recording at realistic rates: gaps (runs
// of beats merged into one interval), ectopic short-long pairs and beats split
// in two, plus a leading offset. Cleaning must remove what fattens the tails:
// lambda comes back to within 0.02 of the cleaned original's, while the raw
// injected file is far off.
//
// Lambda of a 24-hour recording moves by about 0.01 when a few beats are
// spliced out anywhere (dropping the first few beats alone moves it so), so
// 0.02 is a tolerance for that, not for missed artefacts: those move it by
// tenths. The removed-row table is checked too, without that noise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "clean/cleanrun.h"
#include "support/run_process.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::lambdaof;
using testing::make_temp_dir;
using testing::read_text;
using testing::run_clean;
using testing::shared_recording;
using testing::write_text;

struct injected_recording {
    std::vector<double> values;
    std::set<std::size_t> must_go;  // rows (from 1) of the offset, the gaps and the short half of each split
};

// Per beat: a gap with probability gap_rate, an ectopic pair with
// ectopic_rate, a split with split_rate. The draws come straight from the
// generator, whose sequence the standard fixes, so every library injects
// the same artefacts.
injected_recording inject(const std::vector<double>& beats, std::uint32_t seed)
{
    constexpr double gap_rate = 0.0005;
    constexpr double ectopic_rate = 0.001;
    constexpr double split_rate = 0.0005;
    std::mt19937 generator(seed);
    auto uniform = [&generator](double lo, double hi) { return lo + (hi - lo) * (generator() / 4294967296.0); };

    injected_recording out;
    out.values.push_back(300.0);  // the time to the first beat
    out.must_go.insert(1);
    std::size_t i = 0;
    while (i < beats.size()) {
        const double draw = uniform(0.0, 1.0);
        if (draw < gap_rate && i + 6 < beats.size()) {
            const std::size_t merged = 2 + generator() % 5;
            double gap = 0.0;
            for (std::size_t k = 0; k < merged; k++)
                gap += beats[i + k];
            out.values.push_back(gap);
            out.must_go.insert(out.values.size());
            i += merged;
        } else if (draw < gap_rate + ectopic_rate && i + 1 < beats.size()) {
            // A premature beat and its compensatory pause: the pair keeps the time of two beats.
            const double premature = beats[i] * uniform(0.5, 0.75);
            out.values.push_back(premature);
            out.values.push_back(beats[i] + beats[i + 1] - premature);
            i += 2;
        } else if (draw < gap_rate + ectopic_rate + split_rate) {
            const double part = beats[i] * uniform(0.2, 0.8);
            out.values.push_back(part);
            out.values.push_back(beats[i] - part);
            out.must_go.insert(out.values.size() - (part < beats[i] - part ? 1 : 0));
            i += 1;
        } else {
            out.values.push_back(beats[i]);
            i += 1;
        }
    }
    return out;
}

std::vector<double> readvalues(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> values;
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

std::string astext(const std::vector<double>& values)
{
    std::ostringstream out;
    out.precision(17);
    for (const double v : values)
        out << v << '\n';
    return out.str();
}

std::set<std::size_t> removedrows(const std::string& table)
{
    std::istringstream in(table);
    std::string line;
    std::getline(in, line);  // header
    std::set<std::size_t> rows;
    while (std::getline(in, line))
        rows.insert(std::stoul(line.substr(0, line.find('\t'))));
    return rows;
}

TEST(Injection, CleaningRestoresLambda)
{
    const std::string source = shared_recording("healthy000_secs.txt");
    if (source.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = make_temp_dir();
    const injected_recording injected = inject(readvalues(read_text(source)), 20240607);
    write_text(dir + "/injected.txt", astext(injected.values));
    // Without the offset, so that velmora reads it in seconds: the gaps alone.
    write_text(dir + "/injected_no_offset.txt",
               astext(std::vector<double>(injected.values.begin() + 1, injected.values.end())));

    ASSERT_EQ(run_clean({source, "original_cleaned.txt"}, dir).status, 0);
    ASSERT_EQ(run_clean({"--report", "removed.tsv", "injected.txt", "injected_cleaned.txt"}, dir).status, 0);

    const std::set<std::size_t> removed = removedrows(read_text(dir + "/removed.tsv"));
    for (const std::size_t row : injected.must_go)
        EXPECT_TRUE(removed.count(row)) << "row " << row << " (" << injected.values[row - 1] << ") was kept";

    const double reference = lambdaof(dir, "original_cleaned.txt");
    const double raw = lambdaof(dir, "injected.txt");
    const double raw_no_offset = lambdaof(dir, "injected_no_offset.txt");
    const double cleaned = lambdaof(dir, "injected_cleaned.txt");
    ASSERT_GT(reference, 0.0);
    EXPECT_LE(std::fabs(cleaned - reference), 0.02) << "cleaned original " << reference << ", cleaned " << cleaned;
    EXPECT_GT(std::fabs(raw - reference), 0.3) << "cleaned original " << reference << ", raw injected " << raw;
    EXPECT_GT(std::fabs(raw_no_offset - reference), 0.3)
        << "cleaned original " << reference << ", injected without the offset " << raw_no_offset;
}

}  // namespace
}  // namespace velmora
