# Where the shared recordings and the reference numbers are: beside the
# repository that holds the package (VELMORA_REPOSITORY names it when the
# tests run from elsewhere, as under R CMD check). Without them the tests
# that need them are skipped, unless VELMORA_REQUIRE_DATA=1 (the repository's
# test run) makes that a failure.
repository <- function() {
  given <- Sys.getenv("VELMORA_REPOSITORY")
  if (nzchar(given)) return(given)
  normalizePath(file.path(getwd(), "..", "..", "..", ".."), mustWork = FALSE)
}

needed_file <- function(...) {
  path <- file.path(repository(), ...)
  if (!file.exists(path)) {
    if (Sys.getenv("VELMORA_REQUIRE_DATA") == "1")
      stop(path, " does not exist: set VELMORA_REPOSITORY to the repository")
    skip(paste(path, "does not exist (set VELMORA_REPOSITORY)"))
  }
  path
}

shared_recording <- function(name) needed_file("..", "shared", "data", name)

# The reference cases: recording, options, velmora's arguments, velmora's
# summary sd and lambda as printed, and the Python module's sd and lambda in
# 17 significant digits (equal text, equal bits).
reference_cases <- function() {
  utils::read.delim(needed_file("tests", "bindings", "identity.tsv"), colClasses = "character",
                    stringsAsFactors = FALSE)
}

# "interpolation=spline,scale=10" as a list, numbers as numbers.
case_options <- function(text) {
  if (!nzchar(text)) return(list())
  pairs <- strsplit(strsplit(text, ",", fixed = TRUE)[[1]], "=", fixed = TRUE)
  values <- lapply(pairs, function(pair) {
    number <- suppressWarnings(as.numeric(pair[2]))
    if (is.na(number)) pair[2] else number
  })
  stats::setNames(values, vapply(pairs, `[`, "", 1))
}

# velmora-scan's table for a shared recording, read as text columns: the
# command from VELMORA_SCAN_BIN or the repository's build.
scan_command <- function(path, ...) {
  command <- Sys.getenv("VELMORA_SCAN_BIN")
  if (!nzchar(command))
    command <- file.path(repository(), "build", "velmora-scan")
  if (!file.exists(command)) {
    if (Sys.getenv("VELMORA_REQUIRE_DATA") == "1")
      stop(command, " does not exist: build the commands or set VELMORA_SCAN_BIN")
    skip(paste(command, "does not exist (set VELMORA_SCAN_BIN)"))
  }
  out <- suppressWarnings(system2(command, c(..., shQuote(path)), stdout = TRUE, stderr = FALSE))
  utils::read.delim(text = out, colClasses = "character", quote = "", na.strings = character(),
                    stringsAsFactors = FALSE)
}

# Every column the command and the package share holds the same value. The
# table writes numbers in their shortest exact form, but R's own reading of
# decimal text can miss the nearest double by a unit in the last place
# (9096.22191970115 for 9096.2219197011491), so numbers may differ by that
# much; the Python module's test compares their bits.
expect_same_rows <- function(table, command, label) {
  expect_identical(nrow(table), nrow(command), label = label)
  for (name in c("scale_s", "scale_pts", "n_intervals", "n_increments", "sd", "lambda", "lambda2")) {
    theirs <- suppressWarnings(as.numeric(command[[name]]))
    expect_equal(as.numeric(table[[name]]), theirs, tolerance = 4 * .Machine$double.eps, label = paste(label, name))
  }
  for (name in c("status", "flags", "message"))
    expect_identical(table[[name]], command[[name]], label = paste(label, name))
}
