/* The R functions' entry into libvelmora: each call passes its options as a
 * named list and gets back the result's fields as a named list, or a failure
 * as a message carrying the status, which the R side raises as a condition.
 * Handles live in external pointers with finalizers, so that nothing leaks
 * when R unwinds (an allocation that fails, an interrupt). */
#include <R.h>
#include <Rinternals.h>
#include <R_ext/Rdynload.h>
#include <string.h>

#include <velmora/velmora.h>

static void freeoptions(SEXP handle)
{
    velmora_options_free(R_ExternalPtrAddr(handle));
    R_ClearExternalPtr(handle);
}

static void freeresult(SEXP handle)
{
    velmora_result_free(R_ExternalPtrAddr(handle));
    R_ClearExternalPtr(handle);
}

static SEXP kept(void* address, R_CFinalizer_t release)
{
    SEXP handle = PROTECT(R_MakeExternalPtr(address, R_NilValue, R_NilValue));
    R_RegisterCFinalizerEx(handle, release, TRUE);
    UNPROTECT(1);
    return handle;
}

/* Ctrl-C: R_CheckUserInterrupt jumps, so it runs inside R_ToplevelExec,
 * which returns FALSE when it did; the call then stops and unwinds in C. */
static void checkinterrupt(void* unused)
{
    (void)unused;
    R_CheckUserInterrupt();
}

static int interrupted(void* unused)
{
    (void)unused;
    return !R_ToplevelExec(checkinterrupt, NULL);
}

static const char* statusname(velmora_status status)
{
    switch (status) {
    case VELMORA_OK: return "ok";
    case VELMORA_BAD_ARGUMENT: return "bad_argument";
    case VELMORA_FAILED: return "failed";
    case VELMORA_READ_FAILED: return "read_failed";
    case VELMORA_INTERRUPTED: return "interrupted";
    case VELMORA_NO_MEMORY: return "no_memory";
    default: return "internal_error";
    }
}

/* The failure: velmora's message with the status as an attribute. */
static SEXP failure(velmora_status status, const char* message)
{
    SEXP text = PROTECT(Rf_mkString(message));
    Rf_setAttrib(text, Rf_install("velmora_status"), Rf_mkString(statusname(status)));
    UNPROTECT(1);
    return text;
}

static SEXP lastfailure(velmora_status status)
{
    return failure(status, velmora_last_message());
}

/* Options from a named list: logicals and numbers of length one are numbers,
 * strings are texts. The R functions have checked the types. */
static int istiming(const char* name)
{
    return strcmp(name, "beat_times") == 0 || strcmp(name, "removed_times") == 0 ||
           strcmp(name, "removed_seconds") == 0;
}

static SEXP setoptions(velmora_options* options, SEXP list)
{
    SEXP names = Rf_getAttrib(list, R_NamesSymbol);
    for (R_xlen_t i = 0; i < Rf_xlength(list); i++) {
        const char* name = CHAR(STRING_ELT(names, i));
        SEXP value = VECTOR_ELT(list, i);
        velmora_status status;
        if (istiming(name))
            continue; /* see settiming */
        if (Rf_isString(value) && Rf_xlength(value) == 1)
            status = velmora_options_set_text(options, name, CHAR(STRING_ELT(value, 0)));
        else if ((Rf_isReal(value) || Rf_isInteger(value) || Rf_isLogical(value)) && Rf_xlength(value) == 1)
            status = velmora_options_set_number(options, name, Rf_asReal(value));
        else
            return failure(VELMORA_BAD_ARGUMENT, "an option must be a single number, TRUE or FALSE, or a string");
        if (status != VELMORA_OK)
            return lastfailure(status);
    }
    return R_NilValue;
}

static SEXP element(SEXP list, const char* name);

/* The beats' times on the recording's clock (doubles, checked by the R
 * function), when the list holds them. */
static SEXP settiming(velmora_options* options, SEXP list)
{
    SEXP beats = element(list, "beat_times");
    if (Rf_isNull(beats))
        return R_NilValue;
    SEXP at = element(list, "removed_times"), seconds = element(list, "removed_seconds");
    const size_t removed = Rf_isNull(at) ? 0 : (size_t)Rf_xlength(at);
    velmora_status status = velmora_options_set_timing(options, REAL(beats), (size_t)Rf_xlength(beats),
                                                       removed ? REAL(at) : NULL, removed ? REAL(seconds) : NULL,
                                                       removed);
    return status == VELMORA_OK ? R_NilValue : lastfailure(status);
}

/* The result's fields as a named list of doubles and strings. */
static SEXP fields(const velmora_result* result)
{
    const size_t count = velmora_result_fields(result);
    SEXP list = PROTECT(Rf_allocVector(VECSXP, (R_xlen_t)count));
    SEXP names = PROTECT(Rf_allocVector(STRSXP, (R_xlen_t)count));
    for (size_t i = 0; i < count; i++) {
        const size_t length = velmora_result_field_length(result, i);
        SEXP value;
        SET_STRING_ELT(names, (R_xlen_t)i, Rf_mkCharCE(velmora_result_field_name(result, i), CE_UTF8));
        if (velmora_result_field_kind(result, i) == VELMORA_TEXTS) {
            value = PROTECT(Rf_allocVector(STRSXP, (R_xlen_t)length));
            for (size_t k = 0; k < length; k++)
                SET_STRING_ELT(value, (R_xlen_t)k, Rf_mkCharCE(velmora_result_field_text(result, i, k), CE_UTF8));
        } else {
            value = PROTECT(Rf_allocVector(REALSXP, (R_xlen_t)length));
            if (length > 0)
                memcpy(REAL(value), velmora_result_field_numbers(result, i), length * sizeof(double));
        }
        SET_VECTOR_ELT(list, (R_xlen_t)i, value);
        UNPROTECT(1);
    }
    Rf_setAttrib(list, R_NamesSymbol, names);
    UNPROTECT(2);
    return list;
}

/* An element of a named list, or R_NilValue. */
static SEXP element(SEXP list, const char* name)
{
    SEXP names = Rf_getAttrib(list, R_NamesSymbol);
    for (R_xlen_t i = 0; i < Rf_xlength(list); i++)
        if (strcmp(CHAR(STRING_ELT(names, i)), name) == 0)
            return VECTOR_ELT(list, i);
    return R_NilValue;
}

/* velmora_surrogate with the list's kind, seed and number, which the R
 * function has checked (seed and number are whole numbers a double holds). */
static velmora_status surrogate(SEXP input, SEXP arguments, velmora_result** result)
{
    return velmora_surrogate(REAL(input), (size_t)Rf_xlength(input), CHAR(STRING_ELT(element(arguments, "kind"), 0)),
                             (uint64_t)Rf_asReal(element(arguments, "seed")),
                             (uint64_t)Rf_asReal(element(arguments, "number")), result);
}

/* .Call(C_velmora, what, input, scales, options): what is "analyse", "scan",
 * "clean", "read", "surrogate" or "defaults"; input the intervals (doubles)
 * or the path; scales NULL or doubles; options a named list (for
 * "surrogate", its kind, seed and number). */
static SEXP callvelmora(SEXP what, SEXP input, SEXP scales, SEXP options)
{
    const char* call = CHAR(STRING_ELT(what, 0));
    velmora_options* chosen = NULL;
    velmora_result* result = NULL;
    velmora_status status = velmora_options_new(&chosen);
    if (status != VELMORA_OK)
        return lastfailure(status);
    SEXP options_handle = PROTECT(kept(chosen, freeoptions));
    SEXP refused = strcmp(call, "surrogate") == 0 ? R_NilValue : setoptions(chosen, options);
    if (refused == R_NilValue && strcmp(call, "scan") == 0)
        refused = settiming(chosen, options);
    if (refused != R_NilValue) {
        UNPROTECT(1);
        return refused;
    }
    velmora_options_set_interrupt(chosen, interrupted, NULL);

    if (strcmp(call, "analyse") == 0)
        status = velmora_analyse(REAL(input), (size_t)Rf_xlength(input), chosen, &result);
    else if (strcmp(call, "scan") == 0)
        status = velmora_scan(REAL(input), (size_t)Rf_xlength(input), Rf_isNull(scales) ? NULL : REAL(scales),
                              Rf_isNull(scales) ? 0 : (size_t)Rf_xlength(scales), chosen, &result);
    else if (strcmp(call, "clean") == 0)
        status = velmora_clean(REAL(input), (size_t)Rf_xlength(input), chosen, &result);
    else if (strcmp(call, "surrogate") == 0)
        status = surrogate(input, options, &result);
    else if (strcmp(call, "read") == 0)
        status = velmora_read(Rf_translateCharUTF8(STRING_ELT(input, 0)), chosen, &result);
    else
        status = velmora_defaults(&result);
    if (status != VELMORA_OK) {
        SEXP failed = lastfailure(status);
        UNPROTECT(1);
        return failed;
    }
    SEXP result_handle = PROTECT(kept(result, freeresult));
    SEXP list = fields(result);
    freeresult(result_handle);
    freeoptions(options_handle);
    UNPROTECT(2);
    return list;
}

static SEXP version(void)
{
    return Rf_mkString(velmora_version());
}

/* What a flag word means, or NA. */
static SEXP flagmeaning(SEXP word)
{
    const char* meaning = velmora_flag_meaning(CHAR(STRING_ELT(word, 0)));
    return meaning == NULL ? Rf_ScalarString(NA_STRING) : Rf_mkString(meaning);
}

static const R_CallMethodDef entries[] = {
    {"C_velmora", (DL_FUNC)&callvelmora, 4},
    {"C_version", (DL_FUNC)&version, 0},
    {"C_flag_meaning", (DL_FUNC)&flagmeaning, 1},
    {NULL, NULL, 0},
};

void R_init_velmora(DllInfo* info)
{
    R_registerRoutines(info, NULL, entries, NULL, NULL);
    R_useDynamicSymbols(info, FALSE);
    R_forceSymbols(info, TRUE);
}
