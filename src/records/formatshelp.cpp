/*
 * Returns the fixed help text on recording formats and reading options that the commands print for
 * --help. Nothing in it is computed, so each figure it quotes must be kept in step with the code
 * that enforces it.
 */
#include "records/formatshelp.h"

namespace velmora {

// The text is one raw string literal, so its indentation and line breaks print exactly as written
// and no quote or backslash needs escaping.
std::string formatshelp()
{
    // Figures here mirror code elsewhere. The 2^33 s and 2^43 ms limits match
    // finest_beat_time_spacing. The 1 Hz to 1 MHz range matches lowest_frequency and
    // highest_frequency as checked by requestproblem, and the label list NLRBAaJSVrFejnE/fQ? is
    // the one requestproblem quotes. The auto rules (.txt, .csv and .tsv excluded, the binary
    // test, a first row of words) follow readrecording, hasheaderbeside, looksliketext and
    // startswithheaderrow, so change them together.
    return R"(Formats of a recording (--format, default auto):
  intervals   white-space separated intervals, velmora's own input:
                0.812
                0.790
  times       beat times, one per row; the intervals are their differences
              (exact, as written), in milliseconds when the median
              difference is above 100. Beat times must stay below 2^33 s
              (about 272 years) or 2^43 ms, where doubles still hold them
              to a microsecond; larger ones are refused:
                0.000
                0.812
  delimited   a header row, then rows of cells split on commas, semicolons
              or tabs (detected); a cell in double quotes may hold the
              delimiter ("851,5"). With semicolons or tabs, in quotes, or in
              a file of one column, a cell may use a decimal comma. A row
              with more cells than the header is an error. Rows whose cell
              is empty or not a number are skipped and listed in the
              report:
                Phone timestamp;RR-interval [ms]
                2024-03-01T08:00:00.812;812
              The column of intervals, judged over the whole file: the only
              column of numbers that is no index (1, 2, 3, ...); among
              several, the one whose name says intervals (rr, ibi, nn,
              interval, as in rr_ms or IBI (s)); else name it with --column.
  wfdb        a binary beat annotation file NAME.EXT (MIT format) with its
              header NAME.hea beside it, giving the sampling frequency
              (250 when it gives none; 1 Hz to 1 MHz) and the clock time of
              the first sample: 100.atr with 100.hea. Only NN intervals are
              kept: both beats labelled normal.
  auto        wfdb when NAME.hea stands beside the file (not a .txt, .csv or
              .tsv file) and the file is binary (a text file beside a header
              is read as text); delimited when the first row holds words;
              else intervals. Beat times must be asked for with --format
              times.

Reading options:
  --format F         auto, intervals, times, delimited or wfdb
  --column NAME|N    delimited: the column of intervals, by its header name
                     or its number from 1 (default: chosen as above)
  --normal LABELS    wfdb: the beat labels counted as normal (default N;
                     NLRej, for instance, also keeps bundle branch block and
                     escape beats). Beat labels: NLRBAaJSVrFejnE/fQ?
  --frequency F      wfdb: the sampling frequency in Hz (1 to 1000000), for
                     a record without header or to override it
  --unit s|ms        the unit of the intervals or times, instead of the
                     column name's ([ms], (s), _ms) or the median rule
)";
}

}  // namespace velmora
