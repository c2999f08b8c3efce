#pragma once

#include <functional>
#include <getopt.h>
#include <string>
#include <vector>

#include "analysis/windows.h"
#include "analysis/surrogatebaseline.h"
#include "numeric/run_settings.h"
#include "records/recording.h"

namespace velmora {

struct scan_options {
    run_settings settings;            // velmora's analysis options (-0 -1 -3 -t -d -m -n -q)
    std::vector<double> scales;       // seconds, in the order given
    bool clean = false;               // velmora-clean's default rules first
    std::vector<std::string> files;   // as given on the command line, then from --files-from
    std::string files_from;           // a path, "-" for standard input, or empty
    int workers = 0;                  // recordings analysed side by side
    int shard = 1;                    // this run takes share `shard` of `shards`
    int shards = 1;
    std::string dis_dir;              // where density files go, or empty for none
    bool merge = false;               // files are share tables to merge, not recordings
    read_request reading;             // how every FILE is read (--format, --column, --normal, --frequency, --unit)
    window_request windows;           // --window, --window-step, --start-time, --period

    // The table has the window columns.
    bool windowed() const { return windows.windowed(); }
    surrogate_request surrogates;     // --surrogates, --surrogate-kind, --seed
};

// Reads the command line. --help prints the usage text and ends with status
// 0; an unusable command line says why and ends with status 2.
scan_options parsescanoptions(int argc, char** argv);

// What a command that takes velmora-scan's options adds to them: its name
// for messages, its own options (values from 512 up for long ones), a
// function that takes each of them (returning why its value is unusable,
// or empty) and its --help text, followed by the flags and the formats.
struct scan_option_extension {
    const char* program = nullptr;
    std::vector<option> long_options;
    std::string short_options;
    std::function<std::string(int letter, const char* value)> take;
    std::string help;
};

// velmora-scan's options with the extension's.
scan_options parsescanoptions(int argc, char** argv, const scan_option_extension& extension);

// Says why the command line is unusable, as parsescanoptions does, and ends
// with status 2.
[[noreturn]] void scanusageerror(const std::string& problem);

// The cores this process may run on.
int availablecores();

}  // namespace velmora
