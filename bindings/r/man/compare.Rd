\name{compare}
\alias{compare}
\title{Group statistics across scales, as velmora-compare gives them}
\description{
Compares groups of recordings at every scale of velmora-scan tables by
running the velmora-compare command: per scale, each group against the
reference (the first group) by the Mann-Whitney test, with the AUC and
DeLong's interval, Cliff's delta and the Hodges-Lehmann shift with its
interval; with three groups or more also Kruskal-Wallis; with
\code{paired = TRUE} the Wilcoxon signed-rank test of two tables of the same
recordings. The definitions are those of \code{wilcox.test(x, y, conf.int =
TRUE)} and of pROC's \code{ci.auc(method = "delong")}; the p-values of each
test are corrected for their number as \code{p.adjust} does.
}
\usage{
compare(table, groups = NULL, measure = "lambda", adjust = "holm", level = 0.95,
        paired = FALSE)
}
\arguments{
  \item{table}{a velmora-scan table: the path of its file, or a data frame of
    its columns (\code{file}, \code{scale_s}, \code{lambda} and \code{status}
    at least); or a list of them (the shares of a cohort, or with
    \code{paired} the two conditions). In a windowed table a recording's
    value at a scale is the mean of its windows'; rows with status error are
    left out.}
  \item{groups}{a named character vector of regular expressions (ECMAScript),
    searched in the file column, the reference first, such as
    \code{c(healthy = "^(nsr|healthy)", chf = "^chf")}. At least two unless
    \code{paired}.}
  \item{measure}{\code{"lambda"}, \code{"excess"} (lambda minus the
    surrogates' mean) or \code{"z"} (that excess in surrogate standard
    deviations); the last two need a table made with surrogates.}
  \item{adjust}{\code{"holm"}, \code{"bh"} or \code{"none"}.}
  \item{level}{the confidence level of the intervals.}
  \item{paired}{compare two tables of the same recordings within recordings.}
}
\value{A data frame with velmora-compare's columns, one row per comparison
  and scale: test, group, reference, scale_s, measure, n, n_ref, median, q1,
  q3, median_ref, q1_ref, q3_ref, n_flagged, statistic, df, p, p_method,
  p_adjusted, auc, auc_low, auc_high, delta, delta_low, delta_high, shift,
  shift_low, shift_high, note. \code{NA} where a value does not apply,
  \code{NaN} where it could not be computed (note says why). What
  velmora-compare left out comes as warnings; a table it refuses raises a
  condition of class \code{velmora_failed}.}
\note{The command is \code{VELMORA_COMPARE} when that environment variable
  is set, else \code{velmora-compare} on the \code{PATH}, where installing
  velmora's commands puts it.}
\seealso{\code{\link{scan}}, whose tables it compares.}
\examples{
\dontrun{
velmora::compare("cohort.tsv", c(healthy = "^(nsr|healthy)", chf = "^chf"))
}
}
