// The windows' building blocks: durations, clock times and periods as
// written, clock times across midnight and month ends, and where a beat on a
// window's edge belongs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/timetext.h"
#include "analysis/windows.h"

namespace velmora {
namespace {

TEST(WindowTexts, DurationsClockTimesAndPeriods)
{
    // A bare number is seconds; s, min and h are the suffixes taken, and an exponent is read as
    // part of the number.
    const std::vector<std::pair<std::string, double>> durations{
        {"90", 90}, {"90s", 90}, {"2.5min", 150}, {"1h", 3600}, {"0.25h", 900}, {"1e3", 1000}};
    for (const auto& [text, seconds] : durations) {
        double value = 0;
        std::string error;
        EXPECT_TRUE(parseduration(text, &value, &error)) << text << ": " << error;
        EXPECT_EQ(value, seconds) << text;
    }
    // Zero, negative, non-finite and overflowing values fail, as do a space before the unit and
    // other units; a refusal leaves the output at -7 and quotes the text in the error.
    for (const std::string text : {"", "h", "0", "-1", "0h", "1 h", "1hour", "1d", "nan", "inf", "1e400"}) {
        double value = -7;
        std::string error;
        EXPECT_FALSE(parseduration(text, &value, &error)) << text;
        EXPECT_EQ(value, -7) << text;
        EXPECT_NE(error.find("'" + text + "'"), std::string::npos) << error;
    }

    double seconds = 0;
    std::string error;
    EXPECT_TRUE(parseclocktime("07:05", &seconds, &error));
    EXPECT_EQ(seconds, 7 * 3600 + 5 * 60);
    EXPECT_TRUE(parseclocktime("23:59:59", &seconds, &error));
    EXPECT_EQ(seconds, 86399);
    // Hours and minutes take exactly two digits, seconds too when given; hours stop at 23, minutes
    // and seconds at 59, and no space is trimmed.
    for (const std::string text : {"7:05", "24:00", "12:60", "12:00:60", "12-00", "12:00:5", " 12:00", "12:00 "})
        EXPECT_FALSE(parseclocktime(text, &seconds, &error)) << text;

    daily_period period;
    // An end earlier in the day runs past midnight, so 22:00 to 06:00 lasts 8 h; 12:00 to 13:30:30
    // below is 3600 + 1800 + 30 = 5430 s.
    EXPECT_TRUE(parseperiod("22:00-06:00", &period, &error));
    EXPECT_EQ(period.from_s, 22 * 3600);
    EXPECT_EQ(period.length_s, 8 * 3600);
    EXPECT_TRUE(parseperiod("12:00-13:30:30", &period, &error));
    EXPECT_EQ(period.length_s, 5430);
    for (const std::string text : {"22:00", "22:00-22:00", "22:00-", "-06:00", "22:00-06:00-07:00"})
        EXPECT_FALSE(parseperiod(text, &period, &error)) << text;
}

TEST(WindowTexts, ClockTimeOfAnOffset)
{
    recording_clock clock;
    EXPECT_EQ(clocktext(clock, 10), "");
    clock.known = true;
    clock.seconds_of_day = 23 * 3600 + 59 * 60 + 30.5;
    EXPECT_EQ(clocktext(clock, 0), "23:59:30");
    // 30.5 + 29.4 = 59.9 s past 23:59 still shows :59, and 30.5 + 29.5 reaches the next minute, so
    // the fraction is dropped, not rounded.
    EXPECT_EQ(clocktext(clock, 29.4), "23:59:59");
    EXPECT_EQ(clocktext(clock, 29.5), "00:00:00");
    EXPECT_EQ(clocktext(clock, 86400 * 3 + 60), "00:00:30");
    EXPECT_EQ(clocktext(clock, 1e300), "");

    // With a date the text carries date and time; 2024 is a leap year, so 28 February passes to 29
    // February and then 1 March, while in 2023 it passes straight to 1 March.
    clock.has_date = true;
    clock.date = {2024, 2, 28};
    EXPECT_EQ(clocktext(clock, 0), "2024-02-28T23:59:30");
    EXPECT_EQ(clocktext(clock, 30), "2024-02-29T00:00:00");
    EXPECT_EQ(clocktext(clock, 86400 + 30), "2024-03-01T00:00:00");
    clock.date = {2023, 12, 31};
    EXPECT_EQ(clocktext(clock, 3600), "2024-01-01T00:59:30");
    clock.date = {2023, 2, 28};
    EXPECT_EQ(clocktext(clock, 30), "2023-03-01T00:00:00");
}

TEST(Windows, BeatsOnAnEdgeBelongToTheLaterWindow)
{
    // Beats at 1, 2, ..., 10 s, given in milliseconds.
    const std::vector<double> values(10, 1000.0);
    // beattimes sums the intervals and divides by the factor 1000, so ten values of 1000 ms give
    // beats at 1 to 10 s.
    const std::vector<double> times = beattimes(values, 1000.0);
    ASSERT_EQ(times.back(), 10.0);

    // Windows of 4 s every 3 s, each counting the beats in [start, end) with first a zero-based
    // index into times: the beat at 3 s lies in both [0, 4) and [3, 7), but 7 s only in [6, 10).
    const window_plan plan = slidingwindows(times, 4, 3, times.back());
    ASSERT_EQ(plan.windows.size(), 3u);  // [0,4) [3,7) [6,10); [9,13) ends after the last beat
    EXPECT_EQ(plan.windows[0].first, 0u);
    EXPECT_EQ(plan.windows[0].count, 3u);  // 1, 2, 3
    EXPECT_EQ(plan.windows[1].first, 2u);
    EXPECT_EQ(plan.windows[1].count, 4u);  // 3 to 6
    EXPECT_EQ(plan.windows[2].first, 5u);
    EXPECT_EQ(plan.windows[2].count, 4u);  // 6 to 9: the beat at 10 s is the end
    EXPECT_EQ(plan.windows[2].end_s, 10.0);

    const window_plan spaced = slidingwindows(times, 2, 5, times.back());  // [0,2) [5,7)
    ASSERT_EQ(spaced.windows.size(), 2u);
    EXPECT_EQ(spaced.windows[1].first, 4u);
    EXPECT_EQ(spaced.windows[1].count, 2u);

    const window_plan too_long = slidingwindows(times, 10.5, 10.5, times.back());
    EXPECT_TRUE(too_long.windows.empty());
    EXPECT_EQ(too_long.message, "The recording (10 s of beats) is shorter than one window (10.5 s)!");
    // Durations as people read them: a sum's rounding error is not shown,
    // unless the two would read the same without it.
    EXPECT_EQ(slidingwindows(std::vector<double>{3332.500000000159}, 3600, 3600, 3332.500000000159).message,
              "The recording (3332.5 s of beats) is shorter than one window (3600 s)!");
    // Rounding here would make both durations read 3600 s, so every digit is kept.
    EXPECT_EQ(slidingwindows(std::vector<double>{3599.9999999}, 3600, 3600, 3599.9999999).message,
              "The recording (3599.9999999 s of beats) is shorter than one window (3600 s)!");

    // One beat at 1e300 s with 1 s windows would need more than the limit of 100000 windows, so
    // the plan is refused rather than built.
    const window_plan endless = slidingwindows(std::vector<double>{1e300}, 1, 1, 1e300);
    EXPECT_TRUE(endless.windows.empty());
    EXPECT_NE(endless.message.find("more than 100000 windows"), std::string::npos);
}

TEST(Windows, StretchesOfADailyPeriod)
{
    // A beat every 10 minutes for 50 hours, from 23:00: the first night is
    // cut by the start, the third by the last beat.
    const std::vector<double> values(300, 600.0);
    const std::vector<double> times = beattimes(values, 1.0);
    const recording_clock clock{true, 23 * 3600.0, false, {}};
    const daily_period night{22 * 3600.0, 8 * 3600.0};
    const window_plan nights = periodwindows(times, night, clock, times.back());
    ASSERT_EQ(nights.windows.size(), 3u);
    // Rows are start hour, end hour and beats. Beats lie at 600 to 180000 s from 23:00: the first
    // night runs from the start to 06:00, 7 h on, holding 600 to 24600 s, 41 beats; the second
    // runs from 23 h to 31 h, holding 82800 to 111000 s, 48 beats.
    const std::vector<std::vector<double>> expected{{0, 7, 41}, {23, 31, 48}, {47, 50, 19}};
    for (std::size_t n = 0; n < 3; n++) {
        EXPECT_EQ(nights.windows[n].start_s, expected[n][0] * 3600) << n;
        EXPECT_EQ(nights.windows[n].end_s, expected[n][1] * 3600) << n;
        EXPECT_EQ(static_cast<double>(nights.windows[n].count), expected[n][2]) << n;
    }
    EXPECT_EQ(nights.windows[1].first, 137u);  // the 138th beat, 23 h after the start

    // 12:00 falls 13 h and 37 h after the start, each time on a beat; 61 h is past the last beat,
    // so two windows.
    const daily_period noon{12 * 3600.0, 600.0};  // 12:00 to 12:10 holds one beat a day
    EXPECT_EQ(periodwindows(times, noon, clock, times.back()).windows.size(), 2u);
    // Beats fall on 10-minute marks, so 12:01 to 12:02 never holds one and the plan carries this
    // message instead.
    const daily_period none{12 * 3600.0 + 60, 60.0};  // 12:01 to 12:02 holds none
    EXPECT_EQ(periodwindows(times, none, clock, times.back()).message, "No beat of the recording falls inside the period!");
}

}  // namespace
}  // namespace velmora
