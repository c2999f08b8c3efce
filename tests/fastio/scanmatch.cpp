/*
 * Runs the same bytes through fscanf("%lf") and through numberreader, records each step as a
 * scan_step, and reports the first step where the two runs differ. Both runs go through steps(),
 * so each is cut off by the same rule and the two sequences line up index by index. byfscanf reads
 * through a stream over the bytes, and byreader reads either straight from memory or through a
 * stream in chunks. comparescans walks both sequences to the end of the longer one, and a run that
 * ended early shows as "stopped".
 */
#include "scanmatch.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "fastio/numberreader.h"

namespace velmora::testing {

namespace {

// One step's outcome. The defaulted == compares status, bits and position together, so any
// difference in any of them counts as a mismatch.
struct scan_step {
    scan_status status = scan_status::end;
    std::uint64_t bits = 0;  // the value's bits, when a number was read
    long long position = 0;

    bool operator==(const scan_step&) const = default;
};

std::uint64_t bitsof(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A stream over the bytes; fmemopen refuses an empty buffer.
std::FILE* openbytes(const std::string& bytes)
{
    // /dev/null is at end of file at once, so both scanners see no bytes at all.
    if (bytes.empty())
        return std::fopen("/dev/null", "r");
    // fmemopen takes a non-const pointer, but the stream is opened for reading only. The string
    // must outlive the stream, and each caller closes it before returning.
    return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
}

// Steps until the end, a failure that consumed nothing, or more steps than
// there are bytes (each further step consumes one at least).
template <class Step>
std::vector<scan_step> steps(std::size_t size, const Step& step)
{
    std::vector<scan_step> out;
    long long before = 0;
    while (out.size() <= size + 1) {
        const scan_step s = step();
        out.push_back(s);
        // Both conditions stop the run. For example, if one step consumes part of "-x" and fails
        // at position 1, a second failure still at 1 ends the run instead of repeating forever.
        if (s.status == scan_status::end || (s.status == scan_status::mismatch && s.position == before))
            break;
        before = s.position;
    }
    return out;
}

std::vector<scan_step> byfscanf(const std::string& bytes)
{
    std::FILE* file = openbytes(bytes);
    const std::vector<scan_step> out = steps(bytes.size(), [&] {
        double value = 0.0;
        const int got = std::fscanf(file, "%lf", &value);
        scan_step s;
        // fscanf returns 1 for a stored value, 0 for a match failure, and EOF at end of input or
        // on a read error.
        s.status = (got == 1) ? scan_status::number : (got == 0) ? scan_status::mismatch : scan_status::end;
        s.bits = (got == 1) ? bitsof(value) : 0;
        // The stream position after the step, compared against reader.consumed().
        s.position = std::ftell(file);
        return s;
    });
    std::fclose(file);
    return out;
}

std::vector<scan_step> byreader(const std::string& bytes, std::size_t chunk)
{
    // A chunk of 0 means reading from memory, so no stream is opened.
    std::FILE* file = (chunk == 0) ? nullptr : openbytes(bytes);
    numberreader reader = (chunk == 0) ? numberreader(bytes.data(), bytes.size()) : numberreader(file, chunk);
    const std::vector<scan_step> out = steps(bytes.size(), [&] {
        double value = 0.0;
        scan_step s;
        s.status = reader.next(&value);
        s.bits = (s.status == scan_status::number) ? bitsof(value) : 0;
        s.position = reader.consumed();
        return s;
    });
    if (file != nullptr)
        std::fclose(file);
    return out;
}

std::string describe(const scan_step& s)
{
    std::ostringstream text;
    // Indexed by the status's integer value, so the order must follow scan_status's enumerators:
    // number, mismatch, end.
    const char* names[] = {"number", "mismatch", "end"};
    text << names[static_cast<int>(s.status)] << " at " << s.position;
    if (s.status == scan_status::number) {
        double value = 0.0;
        std::memcpy(&value, &s.bits, sizeof value);
        // The hex bits show differences the printed decimal can hide, such as the sign of zero or
        // a NaN's payload.
        text << " value " << value << " (bits " << std::hex << s.bits << ")";
    }
    return text.str();
}

}  // namespace

std::string comparescans(const std::string& bytes, std::size_t chunk)
{
    const std::vector<scan_step> expected = byfscanf(bytes);
    const std::vector<scan_step> actual = byreader(bytes, chunk);
    // Runs to the end of the longer sequence, so a run that has extra steps also counts as a
    // difference.
    for (std::size_t i = 0; i < expected.size() || i < actual.size(); i++) {
        if (i < expected.size() && i < actual.size() && expected[i] == actual[i])
            continue;
        std::ostringstream text;
        // Steps are numbered from 1 in the message.
        text << "step " << i + 1 << " (chunk " << chunk << "): fscanf "
             << (i < expected.size() ? describe(expected[i]) : "stopped") << ", reader "
             << (i < actual.size() ? describe(actual[i]) : "stopped");
        return text.str();
    }
    return "";
}

}  // namespace velmora::testing
