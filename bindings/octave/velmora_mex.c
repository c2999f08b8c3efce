/* The MEX gateway behind velmora_read, velmora_clean, velmora_analyse,
 * velmora_scan and velmora_surrogate: plain C over libvelmora, so that the
 * same source builds for Octave (mkoctfile --mex, see build) and for MATLAB
 * (mex).
 *
 *     velmora_mex(CALL, INPUT, NAME, VALUE, ...)
 *
 * CALL is "read", "clean", "analyse", "scan", "surrogate" or "defaults";
 * INPUT a real double vector of intervals, or a path for "read". Options
 * come as name-value pairs: a real scalar or a logical (a number), or a
 * string (a text); "scales" may also be a vector of seconds. "surrogate"
 * takes the pairs kind (a string), seed and number (whole numbers up to
 * 2^53). Failures raise an error with the identifier velmora:<kind> and
 * velmora's message. */
#include <stdio.h>
#include <string.h>

#include "mex.h"
#include "velmora/velmora.h"

#if defined(HAVE_OCTAVE)
#include <octave/quit.h>

/* Ctrl-C: Octave's signal handler counts a pending interrupt for its
 * interpreter to act on (other signals, such as a child's end, leave the
 * count alone); the long calls stop when they see it and the call fails with
 * velmora:interrupted. The MEX interface itself offers no such check: built
 * with MATLAB's mex, Ctrl-C takes effect when the call returns. */
static int interrupted(void* unused)
{
    (void)unused;
    return octave_interrupt_state > 0;
}
#endif

/* What the gateway holds; released before any error leaves it. */
struct held {
    velmora_options* options;
    velmora_result* result;
    char* text[2];
};

static void release(struct held* held)
{
    velmora_options_free(held->options);
    velmora_result_free(held->result);
    mxFree(held->text[0]);
    mxFree(held->text[1]);
    memset(held, 0, sizeof *held);
}

static const char* identifier(velmora_status status)
{
    switch (status) {
    case VELMORA_BAD_ARGUMENT: return "velmora:bad_argument";
    case VELMORA_FAILED: return "velmora:failed";
    case VELMORA_READ_FAILED: return "velmora:read_failed";
    case VELMORA_INTERRUPTED: return "velmora:interrupted";
    case VELMORA_NO_MEMORY: return "velmora:no_memory";
    default: return "velmora:internal_error";
    }
}

/* Releases what is held and raises the error; does not return. */
static void fail(struct held* held, velmora_status status, const char* message)
{
    char copy[2048];
    snprintf(copy, sizeof copy, "%s", message);
    release(held);
    mexErrMsgIdAndTxt(identifier(status), "%s", copy);
}

static int isrealdouble(const mxArray* value)
{
    return mxIsDouble(value) && !mxIsComplex(value) && !mxIsSparse(value);
}

static int isstring(const mxArray* value)
{
    return mxIsChar(value) && mxGetM(value) <= 1;
}

/* The beats' times on the recording's clock: the options beat_times,
 * removed_times and removed_seconds (real vectors), when beat_times is among
 * the name-value pairs. */
static void settiming(struct held* held, int nrhs, const mxArray* prhs[], int first)
{
    const mxArray* arrays[3] = {NULL, NULL, NULL};
    static const char* const names[3] = {"beat_times", "removed_times", "removed_seconds"};
    char name[32];
    int i, k;
    for (i = first; i + 1 < nrhs; i += 2)
        for (k = 0; k < 3; k++)
            if (isstring(prhs[i]) && mxGetString(prhs[i], name, sizeof name) == 0 && strcmp(name, names[k]) == 0)
                arrays[k] = prhs[i + 1];
    if (arrays[0] == NULL)
        return;
    for (k = 0; k < 3; k++)
        if (arrays[k] != NULL && !isrealdouble(arrays[k]))
            fail(held, VELMORA_BAD_ARGUMENT, "beat_times, removed_times and removed_seconds must be real vectors");
    if ((arrays[1] == NULL) != (arrays[2] == NULL) ||
        (arrays[1] != NULL && mxGetNumberOfElements(arrays[1]) != mxGetNumberOfElements(arrays[2])))
        fail(held, VELMORA_BAD_ARGUMENT, "removed_times and removed_seconds must come together, equally long");
    if (velmora_options_set_timing(held->options, mxGetPr(arrays[0]), mxGetNumberOfElements(arrays[0]),
                                   arrays[1] ? mxGetPr(arrays[1]) : NULL, arrays[2] ? mxGetPr(arrays[2]) : NULL,
                                   arrays[1] ? mxGetNumberOfElements(arrays[1]) : 0) != VELMORA_OK)
        fail(held, VELMORA_BAD_ARGUMENT, velmora_last_message());
}

/* The name-value pairs from argument first on, into the options; scales
 * given as numbers are returned through scales and nscales. */
static void setoptions(struct held* held, int nrhs, const mxArray* prhs[], int first, const double** scales,
                       size_t* nscales)
{
    char message[512];
    int i;
    if ((nrhs - first) % 2 != 0)
        fail(held, VELMORA_BAD_ARGUMENT, "options must come as name-value pairs");
    for (i = first; i < nrhs; i += 2) {
        const mxArray* value = prhs[i + 1];
        velmora_status status;
        if (!isstring(prhs[i]) || mxGetNumberOfElements(prhs[i]) == 0) {
            snprintf(message, sizeof message, "argument %d must be an option name (a string)", i);
            fail(held, VELMORA_BAD_ARGUMENT, message);
        }
        held->text[0] = mxArrayToString(prhs[i]);
        if (strcmp(held->text[0], "beat_times") == 0 || strcmp(held->text[0], "removed_times") == 0 ||
            strcmp(held->text[0], "removed_seconds") == 0) {
            status = VELMORA_OK; /* see settiming */
        } else if (strcmp(held->text[0], "scales") == 0 && isrealdouble(value)) {
            *scales = mxGetPr(value);
            *nscales = mxGetNumberOfElements(value);
            status = *nscales == 0 ? VELMORA_BAD_ARGUMENT : VELMORA_OK;
            if (status != VELMORA_OK)
                fail(held, status, "scales: the list of scales is empty");
        } else if (isstring(value)) {
            held->text[1] = mxArrayToString(value);
            status = velmora_options_set_text(held->options, held->text[0], held->text[1]);
        } else if ((isrealdouble(value) || mxIsLogical(value)) && mxGetNumberOfElements(value) == 1) {
            status = velmora_options_set_number(held->options, held->text[0], mxGetScalar(value));
        } else {
            snprintf(message, sizeof message, "%s must be a real number, true or false, or a string", held->text[0]);
            fail(held, VELMORA_BAD_ARGUMENT, message);
        }
        if (status != VELMORA_OK)
            fail(held, status, velmora_last_message());
        mxFree(held->text[0]);
        mxFree(held->text[1]);
        held->text[0] = held->text[1] = NULL;
    }
}

/* A seed or a surrogate's number: a whole real scalar a double holds
 * exactly. */
static uint64_t wholenumber(struct held* held, const mxArray* value, const char* name)
{
    char message[160];
    const double x = isrealdouble(value) && mxGetNumberOfElements(value) == 1 ? mxGetScalar(value) : -1.0;
    if (!(x >= 0.0 && x <= 9007199254740992.0) || x != (double)(uint64_t)x) {
        snprintf(message, sizeof message, "%s must be a whole number from 0 to 2^53", name);
        fail(held, VELMORA_BAD_ARGUMENT, message);
    }
    return (uint64_t)x;
}

/* velmora_surrogate with the pairs kind, seed and number from argument
 * first on. */
static velmora_status surrogate(struct held* held, const double* intervals, size_t n, int nrhs,
                                const mxArray* prhs[], int first)
{
    uint64_t seed = 1, number = 0;
    int i;
    if ((nrhs - first) % 2 != 0)
        fail(held, VELMORA_BAD_ARGUMENT, "options must come as name-value pairs");
    for (i = first; i < nrhs; i += 2) {
        char name[16] = "";
        if (!isstring(prhs[i]) || mxGetString(prhs[i], name, sizeof name) != 0)
            fail(held, VELMORA_BAD_ARGUMENT, "velmora_surrogate takes the options 'kind', 'seed' and 'number'");
        if (strcmp(name, "kind") == 0) {
            if (!isstring(prhs[i + 1]))
                fail(held, VELMORA_BAD_ARGUMENT, "kind must be 'iaaft' or 'shuffle'");
            mxFree(held->text[1]);
            held->text[1] = mxArrayToString(prhs[i + 1]);
        } else if (strcmp(name, "seed") == 0) {
            seed = wholenumber(held, prhs[i + 1], "seed");
        } else if (strcmp(name, "number") == 0) {
            number = wholenumber(held, prhs[i + 1], "number");
        } else {
            fail(held, VELMORA_BAD_ARGUMENT, "velmora_surrogate takes the options 'kind', 'seed' and 'number'");
        }
    }
    return velmora_surrogate(intervals, n, held->text[1], seed, number, &held->result);
}

/* The result as a struct: numbers as doubles (arrays as columns), texts as
 * cell columns of strings. */
static mxArray* fields(const velmora_result* result)
{
    const size_t count = velmora_result_fields(result);
    mxArray* out = mxCreateStructMatrix(1, 1, 0, NULL);
    size_t i, k;
    for (i = 0; i < count; i++) {
        const size_t length = velmora_result_field_length(result, i);
        const int index = mxAddField(out, velmora_result_field_name(result, i));
        mxArray* value;
        switch (velmora_result_field_kind(result, i)) {
        case VELMORA_TEXTS:
            value = mxCreateCellMatrix(length, 1);
            for (k = 0; k < length; k++)
                mxSetCell(value, k, mxCreateString(velmora_result_field_text(result, i, k)));
            break;
        case VELMORA_NUMBER:
            value = mxCreateDoubleScalar(velmora_result_field_numbers(result, i)[0]);
            break;
        default:
            value = mxCreateDoubleMatrix(length, 1, mxREAL);
            if (length > 0)
                memcpy(mxGetPr(value), velmora_result_field_numbers(result, i), length * sizeof(double));
        }
        mxSetFieldByNumber(out, 0, index, value);
    }
    return out;
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    struct held held = {NULL, NULL, {NULL, NULL}};
    const double* scales = NULL;
    size_t nscales = 0;
    char call[16] = "";
    velmora_status status;
    (void)nlhs;

    if (nrhs < 1 || !isstring(prhs[0]) || mxGetString(prhs[0], call, sizeof call) != 0)
        fail(&held, VELMORA_BAD_ARGUMENT,
             "velmora_mex needs a call: 'read', 'clean', 'analyse', 'scan', 'surrogate' or 'defaults'");
    if (strcmp(call, "flag") == 0) {
        char word[64] = "";
        const char* meaning = nrhs >= 2 && isstring(prhs[1]) && mxGetString(prhs[1], word, sizeof word) == 0
                                  ? velmora_flag_meaning(word)
                                  : NULL;
        plhs[0] = mxCreateString(meaning == NULL ? "" : meaning);
        return;
    }
    if (strcmp(call, "defaults") == 0) {
        status = velmora_defaults(&held.result);
        if (status != VELMORA_OK)
            fail(&held, status, velmora_last_message());
        plhs[0] = fields(held.result);
        release(&held);
        return;
    }
    if (nrhs < 2)
        fail(&held, VELMORA_BAD_ARGUMENT, strcmp(call, "read") == 0 ? "a path is needed" : "intervals are needed");
    status = velmora_options_new(&held.options);
    if (status != VELMORA_OK)
        fail(&held, status, velmora_last_message());
#if defined(HAVE_OCTAVE)
    velmora_options_set_interrupt(held.options, interrupted, NULL);
#endif
    if (strcmp(call, "surrogate") != 0)
        setoptions(&held, nrhs, prhs, 2, &scales, &nscales);
    if (strcmp(call, "scan") == 0)
        settiming(&held, nrhs, prhs, 2);
    if (scales != NULL && strcmp(call, "scan") != 0)
        fail(&held, VELMORA_BAD_ARGUMENT, "only velmora_scan takes scales");

    if (strcmp(call, "read") == 0) {
        if (!isstring(prhs[1]) || mxGetNumberOfElements(prhs[1]) == 0)
            fail(&held, VELMORA_BAD_ARGUMENT, "the path must be a string");
        held.text[0] = mxArrayToString(prhs[1]);
        status = velmora_read(held.text[0], held.options, &held.result);
    } else {
        const mxArray* input = prhs[1];
        const double* intervals;
        size_t n;
        if (!isrealdouble(input) || (mxGetM(input) > 1 && mxGetN(input) > 1) ||
            mxGetNumberOfDimensions(input) > 2)
            fail(&held, VELMORA_BAD_ARGUMENT, "intervals must be a real double vector");
        intervals = mxGetPr(input);
        n = mxGetNumberOfElements(input);
        if (strcmp(call, "analyse") == 0)
            status = velmora_analyse(intervals, n, held.options, &held.result);
        else if (strcmp(call, "scan") == 0)
            status = velmora_scan(intervals, n, scales, nscales, held.options, &held.result);
        else if (strcmp(call, "clean") == 0)
            status = velmora_clean(intervals, n, held.options, &held.result);
        else if (strcmp(call, "surrogate") == 0)
            status = surrogate(&held, intervals, n, nrhs, prhs, 2);
        else
            fail(&held, VELMORA_BAD_ARGUMENT,
                 "unknown call: use 'read', 'clean', 'analyse', 'scan', 'surrogate' or 'defaults'");
    }
    if (status != VELMORA_OK)
        fail(&held, status, velmora_last_message());
    plhs[0] = fields(held.result);
    release(&held);
}
