\name{clean}
\alias{clean}
\title{Clean a recording with velmora-clean's rules}
\description{
Removes the intervals that velmora-clean removes: the offset of the first
value, values outside a range, and values far from the median of their
neighbours, in that order.
}
\usage{
clean(intervals, unit = "auto", offset_factor = 3, no_offset = FALSE, min = 0.3, max = 2,
      no_range = FALSE, neighbours = 5L, threshold = 0.3, no_neighbourhood = FALSE)
}
\arguments{
  \item{intervals}{a numeric vector of intervals.}
  \item{unit}{\code{"auto"} (milliseconds when the median value is above
    100, else seconds), \code{"s"} or \code{"ms"}.}
  \item{offset_factor}{the first value is removed when it is more than this
    many times the median of the others.}
  \item{no_offset}{\code{TRUE} to keep the first value.}
  \item{min, max}{the range of intervals kept, in seconds.}
  \item{no_range}{\code{TRUE} to apply no range.}
  \item{neighbours}{how many kept values on each side make a value's
    neighbourhood.}
  \item{threshold}{the largest accepted distance from the neighbourhood's
    median, as a fraction of it.}
  \item{no_neighbourhood}{\code{TRUE} to apply no neighbourhood rule.}
}
\value{
A list: \code{intervals}, the kept intervals in seconds, and \code{removed},
a data frame of the removed values with columns \code{row} (counted from 1),
\code{value} (as given) and \code{rule} (\code{"offset"}, \code{"range"} or
\code{"neighbourhood"}).
}
\seealso{\code{\link{analyse}}, \code{\link{scan}}}
\examples{
cleaned <- velmora::clean(c(0.8, 0.81, 0.79, 3.5, 0.8, 0.82, 0.8, 0.1, 0.79, 0.8))
cleaned$removed
}
