\name{read}
\alias{read}
\title{Read a recording}
\description{
Reads the intervals of a recording from a file as velmora reads them: a plain
text list of intervals, one per line, in the file's own unit.
}
\usage{
read(path, format = "auto")
}
\arguments{
  \item{path}{the file's name, a single string.}
  \item{format}{the recording's format: \code{"auto"} or \code{"intervals"}.}
}
\value{A numeric vector of the intervals, as the file holds them.}
\seealso{\code{\link{clean}}, \code{\link{analyse}}}
\examples{
path <- tempfile(fileext = ".txt")
writeLines(format(0.8 + 0.05 * sin(1:2000 / 7)), path)
intervals <- velmora::read(path)
length(intervals)
unlink(path)
}
