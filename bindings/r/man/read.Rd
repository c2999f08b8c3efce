\name{read}
\alias{read}
\title{Read a recording}
\description{
Reads a recording in any format the velmora commands read: a plain text list
of intervals, a list of beat times, a delimited export (comma, semicolon or
tab; decimal commas in semicolon and tab files) or a WFDB beat annotation
record, whose normal-to-normal intervals it takes.
}
\usage{
read(path, format = "auto", column = NULL, normal = "N", unit = NULL, frequency = NULL)
}
\arguments{
  \item{path}{the file's name, a single string; for a WFDB record the
    annotation file (\code{"100.atr"}), with its header \code{100.hea}
    beside it.}
  \item{format}{\code{"auto"} (a WFDB record when a header is beside the
    file, a delimited export when the first row names columns, else a list
    of intervals), \code{"intervals"}, \code{"times"}, \code{"delimited"}
    or \code{"wfdb"}.}
  \item{column}{a delimited export's column of intervals, by its header's
    name or its number from 1. \code{NULL}: the only numeric column.}
  \item{normal}{the labels of a WFDB record's beats that an interval may
    start and end at (\code{"N"}; \code{"NLR"} takes bundle branch block
    beats too).}
  \item{unit}{\code{"s"} or \code{"ms"}: the unit of the file's values.
    \code{NULL}: from a delimited column's name, or milliseconds when the
    median value is above 100.}
  \item{frequency}{a WFDB record's samples per second, in place of its
    header's.}
}
\value{
The intervals in seconds, a numeric vector of class
\code{"velmora_recording"} that every function takes as it takes numbers,
with what the reader knows as attributes:
\item{format}{the format as decided.}
\item{origin}{a data frame, one row per interval: \code{row} (the file's
  line, counted from 1) and \code{time} (seconds from the start to the
  beat that ends the interval); \code{NA} where the format has none.}
\item{dropped}{a data frame of what the reader left out: \code{row},
  \code{time}, \code{value}, \code{text} and \code{reason} (the label of a
  WFDB beat that is not normal, or \code{"empty"} and \code{"not a number"}
  for a delimited export's cells).}
\item{beats}{WFDB only: every beat's \code{time} and \code{label}.}
\item{frequency, start_seconds, start_date}{WFDB only: the sampling
  frequency used, the header's clock time of sample 0 in seconds from
  midnight and its date, when the header gives them.}
\item{notes}{what the reader decided, one line each.}
\code{as.vector} gives the plain numbers. A file that cannot be read is a
\code{velmora_read_failed} condition carrying the reader's message.
}
\seealso{\code{\link{clean}}, \code{\link{analyse}}, \code{\link{scan}}}
\examples{
path <- tempfile(fileext = ".csv")
writeLines(c("time;rr", paste0(1:2000, ";", sub(".", ",", format(0.8 + 0.05 * sin(1:2000 / 7)), fixed = TRUE))),
           path)
intervals <- velmora::read(path, column = "rr")
attr(intervals, "notes")
velmora::analyse(intervals)$lambda
unlink(path)
}
