/*
 * Formats the density file's rows, one per bin from 1 to bin_count: centre, histogram density and
 * model density, the last two divided by density_divisor. One row formatter feeds both a string
 * built in a single buffer and a file written through a reserving writer, while printdensityrow
 * gives the fprintf form of the same row.
 */
#include "results/densityfile.h"

#include "fastio/fixedformat.h"
#include "fastio/resultwriter.h"
#include "numeric/report.h"
#include "results/resultfile.h"

namespace velmora {

namespace {

// The longest row: three numbers, two tabs and the line end.
constexpr std::size_t density_row = fixedroom(6) + fixedroom(7, 8) + fixedroom(11, 12) + 3;

}  // namespace

char* formatdensityrow(char* out, double center, double hist, double model)
{
    out = formatfixed(out, center, 6);
    *out++ = '\t';
    out = formatfixed(out, hist, 7, 8);
    *out++ = '\t';
    out = formatfixed(out, model, 11, 12);
    *out++ = '\n';
    return out;
}

void printdensityrow(std::FILE* file, double center, double hist, double model)
{
    std::fprintf(file, "%lf\t%8.7lf\t%12.11lf\n", center, hist, model);
}

std::string densitytext(const double* centers, const double* hist, const double* model, int bin_count,
                        double density_divisor)
{
    // Sized for the longest row per bin so formatting never writes past the buffer; a negative
    // count reserves nothing and the loop below does not run.
    std::string text(density_row * static_cast<std::size_t>(bin_count < 0 ? 0 : bin_count), '\0');
    char* out = text.data();
    for (int i = 1; i <= bin_count; i++)
        out = formatdensityrow(out, centers[i], hist[i] / density_divisor, model[i] / density_divisor);
    // Trims to the bytes actually written, since rows can be shorter than density_row.
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}

void writedensities(const char* dis_name, const double* centers, const double* hist, const double* model,
                    int bin_count, double density_divisor)
{
    std::FILE* file = openresult(dis_name);
    report("estimated probability density: %s \n", dis_name);
    {
        // The writer's scope ends before closeresult, so whatever it does when destroyed happens
        // while the file is still open.
        resultwriter out(file);
        for (int i = 1; i <= bin_count; i++)
            out.commit(formatdensityrow(out.reserve(density_row), centers[i], hist[i] / density_divisor,
                                        model[i] / density_divisor));
    }
    closeresult(file, dis_name);
}

}  // namespace velmora
