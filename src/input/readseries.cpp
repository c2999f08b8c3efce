#include "input/readseries.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fastio/numberreader.h"
#include "numeric/onebased.h"
#include "numeric/report.h"
#include "numeric/runerror.h"

namespace velmora {

thread_local double* intervals = nullptr;
const char* program_name = "velmora";

namespace {

// The array grows by this many values at a time.
constexpr int growth_step = 10000;

}  // namespace

int readseries(const char* path)
{
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        report("File %s not found!\n", path);
        return 0;
    }
    report("Input file: %s.\n", path);

    intervals = vector(1, growth_step);
    int count = 0;
    int capacity = 0;
    double value = 0.0;
    // The reader takes exactly what fscanf(file, "%lf", &value) would, a
    // chunk of the file at a time.
    numberreader reader(file);
    while (reader.next(&value) == scan_status::number) {
        count++;
        if (count >= capacity) {
            // A file of more values than an int counts is treated as one
            // whose growth failed: the values so far are kept.
            double* grown = (capacity > INT_MAX - growth_step)
                                ? nullptr
                                : resize_vector(intervals, static_cast<long long>(capacity) + growth_step);
            if (grown == nullptr) {
                report("%s: insufficient memory, truncating input at row %d\n", program_name, count);
                count--;
                break;
            }
            capacity += growth_step;
            intervals = grown;
        }
        intervals[count] = value;
    }
    std::fclose(file);

    if (count >= 1)
        return count;
    report("No data was read!\n");
    return 0;
}

void checkintervals(const double* values, int n)
{
    for (int i = 1; i <= n; i++) {
        if (!(values[i] >= 0.0) || !std::isfinite(values[i])) {
            std::string message(64, '\0');
            const int length = std::snprintf(message.data(), message.size(), "Bad interval %g at row %d!", values[i], i);
            message.resize(static_cast<std::size_t>(length));
            runerror(message.c_str());
        }
    }
}

}  // namespace velmora
