/*
 * Checks parseoptions directly, inside the test process. Each test builds an argv from a list of
 * words with the program name in front, then reads back the run_settings and run_names that the
 * call fills. The cases cover the defaults and the result names derived from the input, the clamps
 * applied to numeric options, and the rule that only the second character of an option word is
 * read and the last word is the input. They also check that unusable command lines and
 * out-of-range whole numbers end the process with status 1 and a message, using death tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/options.h"

namespace velmora {
namespace {

using ::testing::ExitedWithCode;

// Both outputs of one call are kept together, so a test checks settings and names from the same
// parse.
struct parsed {
    run_settings settings;
    run_names names;
};

// Takes args by value because argv needs non-const char pointers into these strings. Those
// pointers stay valid only while args lives, which covers the parseoptions call.
parsed parse(std::vector<std::string> args)
{
    // The program name goes first, as in a real argv, so option words start at index 1.
    args.insert(args.begin(), "velmora");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // A trailing null pointer follows, as in a process's argv, but argc counts only the strings.
    argv.push_back(nullptr);
    parsed p;
    parseoptions(static_cast<int>(args.size()), argv.data(), &p.settings, &p.names);
    return p;
}

TEST(ParseOptions, DefaultsAndNames)
{
    const parsed p = parse({"rr.txt"});
    EXPECT_EQ(p.settings.interp_mode, 0);
    EXPECT_EQ(p.settings.poly_terms, 3);
    EXPECT_EQ(p.settings.fit_method, 1);
    EXPECT_EQ(p.settings.bin_count, 100);
    EXPECT_EQ(p.settings.moment_order, 0.25);
    EXPECT_EQ(p.settings.density_divisor, 1.0);
    EXPECT_EQ(p.settings.scale_sec, 25.0);
    EXPECT_EQ(p.settings.interval_sec, 0.25);
    EXPECT_EQ(p.settings.series_mode, 0);
    EXPECT_EQ(p.names.input_name, "rr.txt");
    EXPECT_EQ(p.names.tms_name, "rr.txt.tms");
    EXPECT_EQ(p.names.dis_name, "rr.txt.dis");
}

TEST(ParseOptions, ValuesAndTheirClamps)
{
    EXPECT_EQ(parse({"-s", "1", "f"}).settings.scale_sec, 2.0);
    EXPECT_EQ(parse({"-s", "2", "f"}).settings.scale_sec, 2.0);
    EXPECT_EQ(parse({"-s", "30.5", "f"}).settings.scale_sec, 30.5);
    EXPECT_EQ(parse({"-t", "0", "f"}).settings.interval_sec, 0.01);
    EXPECT_EQ(parse({"-t", "0.001", "f"}).settings.interval_sec, 0.01);
    EXPECT_EQ(parse({"-t", "0.5", "f"}).settings.interval_sec, 0.5);
    // A divisor of 0 is replaced by 1, while a negative divisor is kept as given.
    EXPECT_EQ(parse({"-r", "0", "f"}).settings.density_divisor, 1.0);
    EXPECT_EQ(parse({"-r", "-2", "f"}).settings.density_divisor, -2.0);
    // Method -3 gives 1 and 7 gives 2, so values beyond the ends are pulled in, while 0 stays 0.
    EXPECT_EQ(parse({"-m", "-3", "f"}).settings.fit_method, 1);
    EXPECT_EQ(parse({"-m", "7", "f"}).settings.fit_method, 2);
    EXPECT_EQ(parse({"-m", "0", "f"}).settings.fit_method, 0);
    // poly_terms is the order plus one: -d 0 gives 1 term and -d -4 gives -3, with no lower clamp.
    EXPECT_EQ(parse({"-d", "0", "f"}).settings.poly_terms, 1);
    EXPECT_EQ(parse({"-d", "-4", "f"}).settings.poly_terms, -3);
    EXPECT_EQ(parse({"-n", "51", "f"}).settings.bin_count, 51);
    EXPECT_EQ(parse({"-q", "0.5", "f"}).settings.moment_order, 0.5);
    // -1 and -3 set interp_mode to 1 and 2, and a later -0 resets it to 0.
    EXPECT_EQ(parse({"-1", "f"}).settings.interp_mode, 1);
    EXPECT_EQ(parse({"-3", "f"}).settings.interp_mode, 2);
    EXPECT_EQ(parse({"-3", "-0", "f"}).settings.interp_mode, 0);
    EXPECT_EQ(parse({"-v", "f"}).settings.series_mode, 1);
    EXPECT_EQ(parse({"-a", "f"}).settings.series_mode, 2);
    // Conversions take the longest valid prefix, and text without one is 0.
    EXPECT_EQ(parse({"-d", "3x", "f"}).settings.poly_terms, 4);
    EXPECT_EQ(parse({"-n", "many", "f"}).settings.bin_count, 0);
    // The last occurrence wins.
    EXPECT_EQ(parse({"-s", "30", "-s", "40", "f"}).settings.scale_sec, 40.0);
}

TEST(ParseOptions, OnlyTheSecondCharacterCountsAndTheLastArgumentIsTheInput)
{
    // -step is read as -s because only the character after the dash matters.
    const parsed step = parse({"-step", "30", "data"});
    EXPECT_EQ(step.settings.scale_sec, 30.0);
    EXPECT_EQ(step.names.input_name, "data");

    // Words after the input are not rejected: 30 becomes the input name and the scale keeps its
    // default of 25.
    const parsed after_name = parse({"data", "-s", "30"});
    EXPECT_EQ(after_name.settings.scale_sec, 25.0);
    EXPECT_EQ(after_name.names.input_name, "30");

    // With two words, the value of -s is also the input. The text data converts to 0, which the
    // clamp raises to 2.
    const parsed value_is_input = parse({"-s", "data"});
    EXPECT_EQ(value_is_input.settings.scale_sec, 2.0);
    EXPECT_EQ(value_is_input.names.input_name, "data");

    // A lone option word is both applied as an option and taken as the input name.
    const parsed option_is_input = parse({"-v"});
    EXPECT_EQ(option_is_input.settings.series_mode, 1);
    EXPECT_EQ(option_is_input.names.input_name, "-v");
}

TEST(ParseOptions, NamesOfAnyLength)
{
    // Lengths on either side of 252 and a much longer one, each expected to give the input plus
    // the extension.
    for (std::size_t length : {251u, 252u, 4000u}) {
        const std::string name(length, 'n');
        const parsed p = parse({name});
        EXPECT_EQ(p.names.tms_name, name + ".tms");
        EXPECT_EQ(p.names.dis_name, name + ".dis");
    }
}

TEST(ParseOptions, UnusableCommandLinesPrintTheUsageText)
{
    // Each list ends the process with status 1 and the usage text. The cases are no words, -h, an
    // unknown letter, an upper-case S, a bare dash, -h after a valid option, a missing value, and
    // only option words.
    const std::vector<std::vector<std::string>> unusable{
        {},  {"-h", "f"}, {"-x", "f"}, {"-S", "f"}, {"-", "f"}, {"-s", "30", "-h", "f"},
        {"-s"},  // a value is missing
        {"-0", "-d"},
    };
    for (const auto& args : unusable)
        EXPECT_EXIT(parse(args), ExitedWithCode(1), "OPTION:\n -d N") << ::testing::PrintToString(args);
}

TEST(ParseOptions, WholeNumbersBeyondAnIntStopTheRun)
{
    // INT_MAX is accepted as is, and INT_MIN for -d gives INT_MIN plus one terms.
    EXPECT_EQ(parse({"-n", "2147483647", "f"}).settings.bin_count, 2147483647);
    EXPECT_EQ(parse({"-d", "-2147483648", "f"}).settings.poly_terms, -2147483647);
    // Whole numbers outside int, above or below it, stop the run with a message naming the option.
    EXPECT_EXIT(parse({"-n", "99999999999", "f"}), ExitedWithCode(1), "\nThe value of option -n is out of range!\n");
    EXPECT_EXIT(parse({"-m", "-2147483649", "f"}), ExitedWithCode(1), "\nThe value of option -m is out of range!\n");
    EXPECT_EXIT(parse({"-d", "99999999999999999999999", "f"}), ExitedWithCode(1),
                "\nThe value of option -d is out of range!\n");
    // One more than the order would not fit the number of coefficients.
    EXPECT_EXIT(parse({"-d", "2147483647", "f"}), ExitedWithCode(1), "\nThe polynomial order is out of range!\n");
}

}  // namespace
}  // namespace velmora
