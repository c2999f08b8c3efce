/* libvelmora: velmora's analysis of heart-rate interval series, from C.
 *
 * Every function returns a status (VELMORA_OK or a failure) and, on failure,
 * leaves a message in plain English that velmora_last_message returns: for a
 * recording velmora cannot analyse, the message velmora itself prints.
 *
 * Ownership: everything the library allocates comes back as an opaque handle
 * and is released by the matching call (velmora_options_free,
 * velmora_result_free). Pointers into a handle stay valid until it is freed.
 * The library keeps no pointer to anything the caller passed once a call
 * returns.
 *
 * Threads: every function may be called from several threads at once. A
 * handle may be read by several threads at once (an options handle passed to
 * calls on several threads, a result read from several threads) but must not
 * be changed or freed while another thread uses it. velmora_last_message
 * belongs to the calling thread.
 *
 * Interrupts: an options handle may carry a check that the long calls run on
 * the calling thread while they compute on a thread of their own; when it
 * returns nonzero, the call stops within a fraction of a second with
 * VELMORA_INTERRUPTED and frees what it had made.
 */
#ifndef VELMORA_VELMORA_H
#define VELMORA_VELMORA_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VELMORA_VERSION_MAJOR 0
#define VELMORA_VERSION_MINOR 1
#define VELMORA_VERSION_PATCH 0
#define VELMORA_VERSION "0.1.0"

/* The library's version as "MAJOR.MINOR.PATCH": the library that is loaded,
 * which may be newer than the header a program was compiled with. */
const char* velmora_version(void);

/* What a flag word of the flags field means for the number, in a sentence;
 * NULL for a word that is no flag. */
const char* velmora_flag_meaning(const char* word);

typedef enum velmora_status {
    VELMORA_OK = 0,
    VELMORA_BAD_ARGUMENT = 1,   /* an argument or option value the call cannot use */
    VELMORA_FAILED = 2,         /* velmora would stop on these data (its message says why) */
    VELMORA_READ_FAILED = 3,    /* a recording could not be read */
    VELMORA_INTERRUPTED = 4,    /* the interrupt check asked the call to stop */
    VELMORA_NO_MEMORY = 5,
    VELMORA_INTERNAL_ERROR = 6
} velmora_status;

/* The message of the calling thread's last call: why it failed, or "" after a
 * call that succeeded. Owned by the library; valid until the thread's next
 * call into the library. */
const char* velmora_last_message(void);

/* ---- options -------------------------------------------------------------
 * One handle holds the options of every call, by the names of the Python
 * module; a call reads the ones that concern it and leaves the others.
 *
 * Numbers (velmora_options_set_number):
 *   scale       seconds, at least 2 (default 25)                analyse
 *   step        resampling interval in seconds, at least 0.01 (0.25)
 *   order       detrending order, a whole number from 0 (none) to 100 (2);
 *               analyse and scan refuse an order that a segment of their
 *               scales fits exactly (more than its points less 2)
 *   bins        histogram bins, a whole number from 2 to 1000000 (100)
 *   moment      order q of the absolute moment behind lambda, from 0.01 to
 *               10 and not 2 (0.25)
 *   offset_factor, min, max, threshold, neighbours   velmora-clean's rules
 *               (clean), in its ranges: offset_factor at least 1 (3); min
 *               at least 0 and max above 0, in seconds (0.3 and 2; clean
 *               refuses a min not below max); threshold above 0 (0.3);
 *               neighbours a whole number from 2 to 100 (5)
 *   no_offset, no_range, no_neighbourhood   0 or 1 (0)
 *   window, window_step   scan's windows in time, seconds above 0 (or texts)
 *   start_time  scan: the clock time of the first interval in seconds from
 *               midnight, 0 to below 86400 (or a text)
 *   surrogates  scan: how many surrogates to analyse at every scale, 0 (the
 *               default, none) to 100000; adds the columns surrogates,
 *               surr_mean, surr_sd and surr_p as velmora-scan's table has them
 *   seed        scan: the surrogates' seed, a whole number up to 2^53 (1);
 *               any 64-bit seed as text
 *   column      read: a delimited export's column by its number from 1
 *   frequency   read: a WFDB record's samples per second, above its header's
 * Texts (velmora_options_set_text):
 *   unit           "s" or "ms" for analyse and scan (default "s");
 *                  "auto", "s" or "ms" for clean and read (default "auto":
 *                  milliseconds when the median value is above 100)
 *   interpolation  "step", "linear" or "spline" (default "step")
 *   method         "normal" or "svd" (default "normal")
 *   scales         scan's scales in velmora-scan's --scales form
 *                  ("10,25,100", "10:1000:11")
 *   window, window_step   scan: consecutive windows of the recording, each
 *                  analysed on its own, as velmora-scan's --window and
 *                  --window-step take them ("3600", "30min", "1h")
 *   start_time     scan: the clock time of the first interval ("HH:MM[:SS]")
 *   period         scan: one window per stretch of a daily period
 *                  ("22:00-06:00"); needs start_time
 *   surrogate_kind scan: "iaaft" (the default) or "shuffle"
 *   seed           scan: the surrogates' seed as a decimal number
 *   format         read: "auto" (the default), "intervals", "times",
 *                  "delimited" or "wfdb", as velmora-scan's --format
 *   column         read: a delimited export's column by its header name
 *   normal         read: the labels of a WFDB record's normal beats ("N")
 * A name the library does not know, or a value it cannot use, is refused at
 * once with VELMORA_BAD_ARGUMENT and leaves the option as it was. */
typedef struct velmora_options velmora_options;

velmora_status velmora_options_new(velmora_options** options);
void velmora_options_free(velmora_options* options);  /* NULL is allowed */
velmora_status velmora_options_set_number(velmora_options* options, const char* name, double value);
velmora_status velmora_options_set_text(velmora_options* options, const char* name, const char* value);

/* A check for the long calls (analyse, scan): with one, the call computes on
 * a thread of its own while the calling thread runs the check about ten
 * times a second; a nonzero return stops the computation at its next chunk
 * boundary (between scales, windows, surrogates, and within the long loops)
 * and the call returns VELMORA_INTERRUPTED. The check only ever runs on the
 * calling thread. NULL removes it. */
typedef int (*velmora_interrupt_check)(void* context);
velmora_status velmora_options_set_interrupt(velmora_options* options, velmora_interrupt_check check,
                                             void* context);

/* Where the intervals' beats lie on the recording's own clock, for scan's
 * windows: beat_times[k] is the time in seconds from the start of the
 * recording of the beat that ends interval k (n values, finite, not
 * negative, ascending; velmora_read's origin_time), and removed_times and
 * removed_seconds the beat times and lengths of nremoved intervals that the
 * reader dropped or cleaning removed (their time inside a window is its
 * removed_s; the last of all beat times ends the last whole window). With
 * n = 0, a beat's time is the running sum of the intervals and nothing was
 * removed. The arrays are copied; scan refuses beat times whose count is not
 * its intervals'. */
velmora_status velmora_options_set_timing(velmora_options* options, const double* beat_times, size_t n,
                                          const double* removed_times, const double* removed_seconds,
                                          size_t nremoved);

/* ---- results -------------------------------------------------------------
 * Every call returns its result as named fields, in a fixed order: numbers
 * (a single value or an array of doubles) or texts (an array of strings). */
typedef struct velmora_result velmora_result;

typedef enum velmora_field_kind {
    VELMORA_NUMBER = 0,   /* one double */
    VELMORA_NUMBERS = 1,  /* an array of doubles */
    VELMORA_TEXTS = 2     /* an array of strings */
} velmora_field_kind;

void velmora_result_free(velmora_result* result);  /* NULL is allowed */
size_t velmora_result_fields(const velmora_result* result);
/* Field i's name, kind and length (1 for a number); NULL, VELMORA_NUMBER and
 * 0 for an i out of range. */
const char* velmora_result_field_name(const velmora_result* result, size_t i);
velmora_field_kind velmora_result_field_kind(const velmora_result* result, size_t i);
size_t velmora_result_field_length(const velmora_result* result, size_t i);
/* Field i's doubles (numbers), or its k-th string (texts); NULL otherwise. */
const double* velmora_result_field_numbers(const velmora_result* result, size_t i);
const char* velmora_result_field_text(const velmora_result* result, size_t i, size_t k);

/* By name: a single number, or the array of a numbers field. */
velmora_status velmora_result_number(const velmora_result* result, const char* name, double* value);
velmora_status velmora_result_numbers(const velmora_result* result, const char* name, const double** values,
                                      size_t* length);

/* ---- calls ---------------------------------------------------------------
 * intervals: n values in the unit of the option "unit", each finite and not
 * negative. options may be NULL for every default. *result is set on
 * success and NULL otherwise. */

/* velmora's analysis at one scale. Fields: scale, step, n_intervals,
 * scale_pts, n_increments, sd (1000 x the standard deviation of the
 * increments, as velmora's summary prints it), lambda, lambda2 (numbers;
 * lambda is 0 where lambda2 is at or below zero); flags (texts, one text:
 * comma-separated words that say why lambda should not be published as it
 * stands, "" when there is nothing to say; see velmora_flag_meaning);
 * increments (standardised), centers, hist, model (the density file's
 * columns). */
velmora_status velmora_analyse(const double* intervals, size_t n, const velmora_options* options,
                               velmora_result** result);

/* velmora-scan's rows for one recording: the intervals resampled once and
 * analysed at each scale. scales: nscales seconds, each at least 2; with
 * NULL, the option "scales", or velmora-scan's default scales. Fields:
 * scale_s, scale_pts, n_intervals, n_increments, sd, lambda, lambda2
 * (numbers, NaN where velmora-scan's table leaves the cell empty), status
 * ("ok" or "error"), flags (as velmora-scan's column) and message
 * (velmora's, for a failed scale). With the option surrogates, the columns
 * surrogates (how many were analysed), surr_mean, surr_sd and surr_p come
 * before status, as in velmora-scan's table. With windows (the options
 * window or period), window_start_s, window_end_s, clock_start ("" when the
 * clock is unknown) and removed_s come first, one row per window and scale;
 * a beat's time is as velmora_options_set_timing gives it, else the running
 * sum of the intervals.
 * A scale or window that fails gives an error row; the call itself
 * succeeds. */
velmora_status velmora_scan(const double* intervals, size_t n, const double* scales, size_t nscales,
                            const velmora_options* options, velmora_result** result);

/* velmora-clean's rules. Fields: intervals (kept, in seconds), and the removed
 * rows as row (counted from 1), value (as given) and rule ("offset", "range"
 * or "neighbourhood"). */
velmora_status velmora_clean(const double* intervals, size_t n, const velmora_options* options,
                             velmora_result** result);

/* A recording read from a file, in any format velmora-scan reads (the
 * options format, column, normal, unit and frequency). Fields:
 *   format          (texts) the format as decided
 *   intervals       in seconds, the unit of an intervals file judged as
 *                   velmora-scan judges it unless the option unit says
 *   origin_row, origin_time   each interval's line of the file (counted
 *                   from 1) and the time of the beat that ends it, in
 *                   seconds from the start; NaN where the format has none
 *   dropped_row, dropped_time, dropped_value, dropped_text, dropped_reason
 *                   what the reader left out: a WFDB beat whose label is
 *                   not normal (the reason is the label), an empty cell or
 *                   one that is not a number ("empty", "not a number")
 *   beat_times, beat_labels   a WFDB record's every beat (seconds from
 *                   sample 0) and its label, one character each
 *   frequency       the sampling frequency used (NaN unless WFDB)
 *   start_seconds   the clock time of sample 0, seconds from midnight (NaN
 *                   when unknown); start_date: year, month, day, or empty
 *   notes           (texts) what the reader decided, one line each
 * A file that cannot be read is VELMORA_READ_FAILED with the reader's
 * message, which names the file and says what to do. */
velmora_status velmora_read(const char* path, const velmora_options* options, velmora_result** result);

/* One surrogate of the intervals, exactly as velmora-scan makes its surrogate
 * number `number` of a whole recording with this seed: kind "iaaft" (NULL
 * means it: the same values, nearly the same amplitude spectrum) or
 * "shuffle" (the same values in a random order). Fields: intervals (the
 * surrogate), iterations and converged (the iaaft steps taken, and 1 when
 * they stopped because the ranks held). */
velmora_status velmora_surrogate(const double* intervals, size_t n, const char* kind, uint64_t seed,
                                 uint64_t number, velmora_result** result);

/* The default scales and option values. Fields: scales, and every option
 * above with its default. */
velmora_status velmora_defaults(velmora_result** result);

#ifdef __cplusplus
}
#endif

#endif
