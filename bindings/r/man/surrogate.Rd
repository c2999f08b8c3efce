\name{surrogate}
\alias{surrogate}
\title{One surrogate of an interval series}
\description{
Makes one surrogate of the intervals exactly as velmora-scan makes its
surrogate number \code{number} of a whole recording with this seed: the same
values in another order, which keeps what lambda should not respond to and
destroys what it measures.
}
\usage{
surrogate(intervals, kind = "iaaft", seed = 1, number = 0)
}
\arguments{
  \item{intervals}{a numeric vector of intervals, finite and not negative.}
  \item{kind}{\code{"iaaft"}: reordered to keep nearly the same amplitude
    spectrum, as a linear Gaussian process seen through a fixed monotone
    function would; \code{"shuffle"}: a random order, every correlation
    destroyed.}
  \item{seed, number}{whole numbers from 0 to \eqn{2^{53}}; together with the
    intervals they decide the surrogate.}
}
\value{A numeric vector of the same values as \code{intervals}, reordered.}
\seealso{\code{\link{scan}}, whose \code{surrogates} analyses many.}
\examples{
intervals <- 0.8 + 0.05 * sin(1:2000 / 7) + 0.02 * cos(1:2000 / 3)
s <- velmora::surrogate(intervals, seed = 7)
all.equal(sort(s), sort(intervals))
}
