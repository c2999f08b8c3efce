#pragma once

#include <span>
#include <string>
#include <vector>

#include "numeric/run_settings.h"

namespace velmora {

// One recording analysed inside a process that goes on afterwards (the
// companion commands and the Python module): velmora's stages in velmora's
// order, without result files, with the stages' progress lines collected
// rather than printed, and with every fatal condition turned into a failed
// result that carries velmora's message. The intervals are resampled once;
// any number of scales are then analysed from that grid.

// The values of a file of intervals as velmora reads and checks them,
// through the reader of recordings (see records/recording.h for the other
// formats).
struct read_values {
    std::vector<double> values;  // as read, in the file's own unit
    std::string message;         // why nothing could be used, when values is empty
};
read_values readvalues(const std::string& path);

// The resampled series of one recording.
class resampled_recording {
public:
    // values as read; unit_factor divides them (velmora's unit rule, or the
    // caller's knowledge of the unit). The values are only read, and only
    // while the constructor runs: they may live in a caller's buffer (the
    // Python module passes a numpy array's memory).
    resampled_recording(std::span<const double> values, double unit_factor, const run_settings& settings);
    ~resampled_recording();
    resampled_recording(const resampled_recording&) = delete;
    resampled_recording& operator=(const resampled_recording&) = delete;

    bool ok() const { return message_.empty(); }
    const std::string& message() const { return message_; }  // velmora's, when not ok
    int nintervals() const { return nintervals_; }
    int ngrid() const { return ngrid_; }
    const double* grid() const { return grid_; }  // grid()[1..ngrid()], mean removed

    // Sums the grid's windows for all these scales in one pass (see
    // movingsumsscalesfast), for analysescale to take instead of summing
    // each scale on its own. Scales that cannot be analysed are left out, and
    // so is everything when the sums would take more than a budget of memory.
    void sharewindowsums(std::span<const double> scales_sec, const run_settings& settings);

    // The shared sums at this scale ([1..nincr], one-based), or nullptr.
    const double* windowsums(int scale_pts) const;

private:
    struct scale_sums {
        int scale_pts;
        std::vector<double> sums;
    };
    std::vector<scale_sums> window_sums_;
    std::string message_;
    int nintervals_ = 0;
    double* grid_ = nullptr;
    int ngrid_ = 0;
};

// What velmora computes at one scale; with densities, also what it writes to
// its density file and the increments behind them (kept only when densities
// is set; a density file is written when dis_name is given).
struct scale_analysis {
    double scale_sec = 0.0;  // the setting, after its clamp
    bool ok = false;
    std::string message;     // velmora's, when not ok
    int scale_pts = -1;      // -1 when not reached
    int nincr = -1;
    int stretches = -1;      // non-overlapping stretches of the scale in the series; -1 when not reached
    double sd = 0.0;         // 1000 x the standard deviation, as the summary prints it
    double lambda2 = 0.0;
    double lambda = 0.0;
    std::vector<double> increments;  // standardised, zero-based (with densities only)
    std::vector<double> centers;     // bin centres, histogram and model densities,
    std::vector<double> hist;        // zero-based (with densities only)
    std::vector<double> model;
};

// Analyses the recording at scale_sec with the other settings as given.
// Throws run_cancelled when the calling thread is asked to stop (see
// numeric/cancellation.h), before the scale and at the stages' chunk
// boundaries.
scale_analysis analysescale(const resampled_recording& recording, double scale_sec, const run_settings& settings,
                            bool densities, const std::string& dis_name = "");

}  // namespace velmora
