/* Times velmora_analyse on a short synthetic series (the analysis itself
 * small, so that what a binding adds shows), with and without an interrupt
 * check (with one, the work runs on a thread of its own, as from R), and the
 * calls that only cross the interface (velmora_defaults). Prints
 * microseconds per call.
 *
 *     capi_calls N */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "velmora/velmora.h"

static int never(void* context)
{
    (void)context;
    return 0;
}

/* Microseconds per velmora_analyse call. */
static double analysetime(const double* intervals, const velmora_options* options, int calls);

static double seconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + 1e-9 * (double)now.tv_nsec;
}

int main(int argc, char** argv)
{
    const int calls = argc > 1 ? atoi(argv[1]) : 2000;
    double intervals[600];
    velmora_options* options = NULL;
    double start;
    int i;
    for (i = 0; i < 600; i++)
        intervals[i] = 0.8 + 0.05 * sin(i / 7.0) + 0.02 * cos(i / 3.0);
    velmora_options_new(&options);
    velmora_options_set_number(options, "scale", 10);

    printf("C analyse\t%.1f us per call\n", analysetime(intervals, options, calls));
    velmora_options_set_interrupt(options, never, NULL);
    printf("C analyse, interrupt check\t%.1f us per call\n", analysetime(intervals, options, calls));

    start = seconds();
    for (i = 0; i < calls; i++) {
        velmora_result* result = NULL;
        velmora_defaults(&result);
        velmora_result_free(result);
    }
    printf("C defaults\t%.1f us per call\n", 1e6 * (seconds() - start) / calls);
    velmora_options_free(options);
    return 0;
}

static double analysetime(const double* intervals, const velmora_options* options, int calls)
{
    const double start = seconds();
    int i;
    for (i = 0; i < calls; i++) {
        velmora_result* result = NULL;
        if (velmora_analyse(intervals, 600, options, &result) != VELMORA_OK) {
            fprintf(stderr, "%s\n", velmora_last_message());
            exit(1);
        }
        velmora_result_free(result);
    }
    return 1e6 * (seconds() - start) / calls;
}
