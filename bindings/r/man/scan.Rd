\name{scan}
\alias{scan}
\title{velmora-scan's table for one recording}
\description{
Analyses the intervals at many scales as velmora-scan does: resampled once,
then each scale as \code{\link{analyse}} would. A scale that fails gives a
row with status \code{"error"} and velmora's message; the others go on.
}
\usage{
scan(intervals, scales = NULL, window = NULL, window_step = NULL, start_time = NULL, period = NULL,
     surrogates = 0L, surrogate_kind = "iaaft", seed = 1, unit = "s", step = 0.25,
     interpolation = "step", order = 2L, method = "normal", bins = 100L, moment = 0.25)
}
\arguments{
  \item{intervals}{a numeric vector of intervals, finite and not negative.}
  \item{scales}{seconds, each at least 2: numbers, or a single string as
    velmora-scan's \code{--scales} takes it (\code{"10,25,100"}, or
    \code{"10:1000:11"} for 11 scales evenly spaced on a log scale).
    \code{NULL}: velmora-scan's default scales, 10 s to 1000 s.}
  \item{window}{\code{NULL}, or consecutive windows of the recording, each
    analysed on its own as velmora-scan's \code{--window} does: seconds, or a
    string such as \code{"30min"} or \code{"1h"}.}
  \item{window_step}{where each window starts after the previous one
    (default: the window's length), as \code{window}.}
  \item{start_time}{the clock time of the first interval,
    \code{"HH:MM"} or \code{"HH:MM:SS"}, or seconds from midnight; it gives
    the column \code{clock_start}. \code{NULL}: the clock of a recording
    from \code{\link{read}} whose header gives one (a WFDB record's base
    time), else none.}
  \item{period}{a daily period such as \code{"22:00-06:00"}: each stretch
    of it in the recording is one window. Needs a clock time.}
  \item{surrogates}{how many surrogates of the intervals (of each window)
    to analyse at every scale exactly as the intervals themselves, as
    velmora-scan's \code{--surrogates}: 0 to 100000, 0 for none.}
  \item{surrogate_kind}{\code{"iaaft"} (the same values reordered to keep
    nearly the same spectrum) or \code{"shuffle"} (the same values in a
    random order).}
  \item{seed}{the surrogates' seed: a whole number up to \eqn{2^{53}}, or
    a string holding any whole number from 0 to 18446744073709551615. The
    same seed gives the same surrogates, and velmora-scan's.}
  \item{unit, step, interpolation, order, method, bins, moment}{as for
    \code{\link{analyse}}.}
}
\value{
A data frame with velmora-scan's columns but \code{file}: \code{scale_s},
\code{scale_pts}, \code{n_intervals}, \code{n_increments}, \code{sd},
\code{lambda}, \code{status} and \code{message}; \code{NA} where the table
leaves a cell empty (the values of an error row). With windows, the columns
\code{window_start_s}, \code{window_end_s} and \code{clock_start} come
first, one row per window and scale. With surrogates, the columns
\code{surrogates} (how many were analysed at that scale), \code{surr_mean}
and \code{surr_sd} (their lambdas' mean and standard deviation) and
\code{surr_p} (one plus the surrogates whose lambda is at least the
recording's, over one plus the surrogates) come before \code{status}.
}
\seealso{\code{\link{analyse}}}
\examples{
intervals <- 0.8 + 0.05 * sin(1:4000 / 7) + 0.02 * cos(1:4000 / 3)
velmora::scan(intervals, c(10, 25, 5000))
velmora::scan(intervals, c(10, 25), surrogates = 5, seed = 7)
}
