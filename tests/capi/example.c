/* A small C program over the installed libvelmora: reads a recording,
 * analyses it at a scale and prints velmora's summary numbers:
 *
 *     example RECORDING [SCALE]
 *
 * prints the library's version, then sd and lambda as velmora's summary line
 * shows them. */
#include <stdio.h>
#include <stdlib.h>

#include <velmora/velmora.h>

static int fail(const char* what)
{
    fprintf(stderr, "example: %s: %s\n", what, velmora_last_message());
    return 1;
}

int main(int argc, char** argv)
{
    velmora_result* recording = NULL;
    velmora_options* options = NULL;
    velmora_result* analysis = NULL;
    const double* intervals = NULL;
    size_t n = 0;
    double sd = 0.0, lambda = 0.0;
    int status = 1;

    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: example RECORDING [SCALE]\n");
        return 2;
    }
    printf("%s\n", velmora_version());
    if (velmora_read(argv[1], NULL, &recording) != VELMORA_OK)
        return fail("read");
    velmora_result_numbers(recording, "intervals", &intervals, &n);
    if (velmora_options_new(&options) != VELMORA_OK)
        status = fail("options");
    else if (argc == 3 && velmora_options_set_number(options, "scale", atof(argv[2])) != VELMORA_OK)
        status = fail("scale");
    else if (velmora_analyse(intervals, n, options, &analysis) != VELMORA_OK)
        status = fail("analyse");
    else if (velmora_result_number(analysis, "sd", &sd) != VELMORA_OK ||
             velmora_result_number(analysis, "lambda", &lambda) != VELMORA_OK)
        status = fail("result");
    else {
        printf("%7.1f\t%5.4f\n", sd, lambda);
        status = 0;
    }
    velmora_result_free(analysis);
    velmora_options_free(options);
    velmora_result_free(recording);
    return status;
}
