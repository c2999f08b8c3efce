\name{analyse}
\alias{analyse}
\title{velmora's analysis at one scale}
\description{
Analyses the intervals at one scale exactly as velmora does: resampled,
coarse-grained, detrended, then the estimator of lambda. \code{sd} and
\code{lambda} equal the numbers on velmora's summary line.
}
\usage{
analyse(intervals, scale = 25, unit = "s", step = 0.25, interpolation = "step", order = 2L,
        method = "normal", bins = 100L, moment = 0.25)
}
\arguments{
  \item{intervals}{a numeric vector of intervals, finite and not negative.}
  \item{scale}{the scale in seconds, at least 2 (velmora -s).}
  \item{unit}{\code{"s"} or \code{"ms"}: what the intervals are. No unit is
    guessed.}
  \item{step}{the resampling interval in seconds, at least 0.01 (velmora -t).}
  \item{interpolation}{\code{"step"}, \code{"linear"} or \code{"spline"}
    (velmora -1, -3).}
  \item{order}{the detrending order, 0 for none (velmora -d).}
  \item{method}{\code{"normal"} or \code{"svd"}: how the trend is fitted
    (velmora -m).}
  \item{bins}{histogram bins, at least 2 (velmora -n).}
  \item{moment}{the order of the absolute moment behind lambda (velmora -q).}
}
\value{
A list with \code{scale}, \code{step}, \code{n_intervals}, \code{scale_pts},
\code{n_increments}, \code{sd} (1000 times the standard deviation of the
increments), \code{lambda}, \code{lambda2}, and the vectors
\code{increments} (standardised), \code{centers}, \code{hist} and
\code{model} (velmora's density file's columns).
}
\section{Errors}{
A condition of class \code{velmora_bad_argument} for an argument the function
cannot use, and \code{velmora_failed} with velmora's message when velmora
would stop (a recording too short for the scale); see
\code{\link{velmora-package}}.
}
\seealso{\code{\link{scan}} for many scales.}
\examples{
intervals <- 0.8 + 0.05 * sin(1:4000 / 7) + 0.02 * cos(1:4000 / 3)
result <- velmora::analyse(intervals, scale = 10, order = 1)
c(result$sd, result$lambda)
}
