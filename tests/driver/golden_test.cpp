// velmora's outputs on every shared recording under a set of option sets,
// compared with the outputs recorded once (golden/outputs.txt, made by
// golden/record) before the program was optimised: standard output, standard
// error, exit status and the digests of both result files stay byte for byte
// the same. Lines that begin with "Warning: " are data-quality notes added
// since, and are left out of the comparison.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/sha256.h"
#include "support/temp_files.h"

namespace velmora {
namespace {

using testing::file_exists;
using testing::copyintotempdir;
using testing::process_result;
using testing::read_text;
using testing::run_velmora;
using testing::sha256hex;
using testing::shared_recording;

struct golden_case {
    std::string options;
    std::string recording;
    int status = 0;
    std::string out;
    std::string err;
    std::string tms;  // SHA-256, or "-" when the file was not written
    std::string dis;
};

// Undoes the recorder's escapes: \\, \n, \t and \xHH.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[++i];
        if (code == 'n')
            out += '\n';
        else if (code == 't')
            out += '\t';
        else if (code == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += code;
    }
    return out;
}

std::vector<golden_case> loadcases()
{
    std::ifstream file(std::string(VELMORA_GOLDEN) + "/outputs.txt");
    std::vector<golden_case> cases;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = (space == std::string::npos) ? "" : line.substr(space + 1);
        if (key == "case") {
            golden_case c;
            c.options = value.substr(0, value.find('|'));
            c.recording = value.substr(value.find('|') + 1);
            cases.push_back(c);
        } else if (cases.empty()) {
            continue;
        } else if (key == "status") {
            cases.back().status = std::stoi(value);
        } else if (key == "stdout") {
            cases.back().out = unescape(value);
        } else if (key == "stderr") {
            cases.back().err = unescape(value);
        } else if (key == "tms") {
            cases.back().tms = value;
        } else if (key == "dis") {
            cases.back().dis = value;
        }
    }
    return cases;
}

std::string withoutwarnings(const std::string& text)
{
    std::istringstream lines(text);
    std::string kept;
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("Warning: ", 0) != 0)
            kept.append(line).append(1, '\n');
    return kept;
}

std::string digestof(const std::string& path)
{
    return file_exists(path) ? sha256hex(read_text(path)) : "-";
}

class Golden : public ::testing::TestWithParam<golden_case> {};

TEST_P(Golden, OutputsAreUnchanged)
{
    const golden_case& expected = GetParam();
    const std::string source = shared_recording(expected.recording);
    if (source.empty())
        GTEST_SKIP() << "the shared recordings are not beside the repository";
    const std::string dir = copyintotempdir(source, expected.recording);

    std::vector<std::string> args;
    std::istringstream words(expected.options);
    for (std::string word; words >> word;)
        args.push_back(word);
    args.push_back(expected.recording);
    const process_result run = run_velmora(args, dir);

    EXPECT_EQ(run.status, expected.status);
    EXPECT_EQ(run.out, expected.out);
    EXPECT_EQ(withoutwarnings(run.err), expected.err);
    EXPECT_EQ(digestof(dir + "/" + expected.recording + ".tms"), expected.tms);
    EXPECT_EQ(digestof(dir + "/" + expected.recording + ".dis"), expected.dis);
}

std::string casename(const ::testing::TestParamInfo<golden_case>& info)
{
    std::string name = info.param.options.empty() ? "defaults" : info.param.options;
    name.append(1, '_').append(info.param.recording, 0, info.param.recording.find(".txt"));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Recorded, Golden, ::testing::ValuesIn(loadcases()), casename);

// The unescaping of the recorded streams, on the forms the recorder writes.
TEST(GoldenFile, EscapesRoundTrip)
{
    EXPECT_EQ(unescape("a\\tb\\nc\\\\d\\x82e"), "a\tb\nc\\d\x82" "e");
    EXPECT_EQ(sha256hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256hex(std::string(1000, 'a')), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    EXPECT_EQ(sha256hex(std::string(56, 'a')), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(loadcases().size(), 140u);
}

}  // namespace
}  // namespace velmora
