/*
 * Finds the lambda of each density curve in velmora-scan rows, using the key (base name of the
 * row's file, scale text). The first pass indexes the rows by that key. The second pass pushes
 * exactly one entry into lambdas for each curve, which stays empty unless a usable row is found,
 * so lambdas stays index-aligned with curves. A note records why each curve without a lambda got
 * none.
 */
#include "plot/densitylambda.h"

#include <map>
#include <utility>

#include "plot/plot_error.h"
#include "plot/textfile.h"

namespace velmora::plot {

density_lambdas lambdas_from_table(const std::vector<density_curve>& curves, const std::string& table_path,
                                   const std::vector<scan_row>& rows)
{
    // by_name keeps the first row for each key. ambiguous records a later row with the same key
    // but a different full path, such as d1/x and d2/x. A repeated row for the same file and scale
    // is simply ignored.
    std::map<std::pair<std::string, std::string>, const scan_row*> by_name;
    std::map<std::pair<std::string, std::string>, const scan_row*> ambiguous;
    for (const scan_row& row : rows) {
        // Rows without a scale could never match, because curves without a scale are skipped
        // below.
        if (row.scale_text.empty())
            continue;
        // The scale is compared as text, not as a number, so "25" and "25.0" are different keys.
        const auto key = std::make_pair(base_name(row.file), row.scale_text);
        const auto [place, added] = by_name.try_emplace(key, &row);
        if (!added && place->second->file != row.file)
            ambiguous.try_emplace(key, &row);
    }

    density_lambdas result;
    for (const density_curve& curve : curves) {
        const density_name& name = curve.name;
        result.lambdas.emplace_back();
        if (name.scale_text.empty()) {
            result.notes.push_back(curve.path + ": no scale in the name (velmora-scan writes NAME.s<scale>.dis), "
                                   "so no lambda from " + table_path);
            continue;
        }
        const auto key = std::make_pair(name.recording, name.scale_text);
        // An ambiguous key is an error only when a curve needs it. by_name always holds the key
        // here, because ambiguous only gets keys that were already in by_name.
        if (const auto other = ambiguous.find(key); other != ambiguous.end())
            throw plot_error(table_path + " has rows of two different files named " + name.recording +
                             " at scale " + name.scale_text + " (" + by_name[key]->file + " and " +
                             other->second->file + "); cannot tell which one " + curve.path + " belongs to");
        // Checked in order: no row, then a row with status error, then an unmeasured lambda, and
        // only then is the lambda taken.
        const auto found = by_name.find(key);
        if (found == by_name.end())
            result.notes.push_back(curve.path + ": " + table_path + " has no row for " + name.recording +
                                   " at scale " + name.scale_text + ", so its legend shows no lambda");
        else if (!found->second->ok)
            result.notes.push_back(curve.path + ": the row of " + table_path + " for it has status error (" +
                                   found->second->message + "), so its legend shows no lambda");
        else if (found->second->unmeasured)
            result.notes.push_back(curve.path + ": lambda squared was at or below zero there, so its legend shows "
                                                "no lambda (the model drawn is the Gaussian of lambda 0)");
        else
            result.lambdas.back() = found->second->lambda;
    }
    // notes has one entry per curve left without a lambda, so it is not index-aligned with curves.
    return result;
}

}  // namespace velmora::plot
