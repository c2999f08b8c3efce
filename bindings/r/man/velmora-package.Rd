\name{velmora-package}
\alias{velmora-package}
\alias{velmora}
\docType{package}
\title{Heart-rate interval analysis with velmora}
\description{
velmora's analysis of heart-rate interval series from R, computed by
libvelmora, the C interface over velmora's own stages: the numbers equal
those of the velmora commands and of the Python module bit for bit.

\itemize{
  \item \code{\link{read}}: a recording's intervals from a file: a list of
        intervals, beat times, a delimited export or a WFDB annotation
        record.
  \item \code{\link{clean}}: velmora-clean's rules.
  \item \code{\link{analyse}}: velmora's analysis at one scale (sd, lambda,
        the increments and their densities).
  \item \code{\link{scan}}: many scales, as velmora-scan's table, with
        windows in time and surrogate baselines.
  \item \code{\link{surrogate}}: one surrogate of the intervals.
}

Every failure is an R condition of class \code{velmora_error} (and
\code{error}) carrying velmora's message, with a class naming its kind:
\code{velmora_bad_argument} (an argument the functions cannot use),
\code{velmora_failed} (velmora would stop on these data),
\code{velmora_read_failed} (a file that cannot be read) and
\code{velmora_interrupted} (Ctrl-C; it also inherits from \code{interrupt}).
Long calls (\code{analyse} and \code{scan}) stop within a fraction of a
second after Ctrl-C.

When the package is attached, \code{scan} masks \code{base::scan}; call the
functions with the \code{velmora::} prefix to keep both at hand.
}
\keyword{package}
