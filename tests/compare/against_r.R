# velmora-compare against R itself: every column of its table equals what
# wilcox.test, pROC's ci.auc (DeLong), kruskal.test, quantile and p.adjust
# give, on the shared recordings' table and on synthetic tables with ties,
# windows, three groups, large groups, surrogate measures and pairs.
#
#   Rscript against_r.R VELMORA_COMPARE FIXTURE_DIR WORK_DIR
#
# Closed-form values must agree within 1e-9 (relative); the bounds of the
# shift's interval that R finds by root-finding (normal approximation)
# within R's own tolerance, 1e-4 of the data's range (at least 1e-4).

suppressPackageStartupMessages(library(pROC))

args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 3)
  stop("usage: Rscript against_r.R VELMORA_COMPARE FIXTURE_DIR WORK_DIR")
compare_bin <- args[1]
fixtures <- args[2]
work <- args[3]
dir.create(work, showWarnings = FALSE, recursive = TRUE)

failures <- character()
root_gap <- 0  # the largest distance from R's root-found interval bounds
checks <- 0L
fail <- function(...) failures <<- c(failures, paste0(...))

# Same within rel (relative to the larger), NaN only where NaN is expected.
agree <- function(what, ours, theirs, rel = 1e-9, floor = 1e-14) {
  checks <<- checks + 1L
  if (is.na(theirs) || is.na(ours)) {
    if (!(is.na(theirs) && is.na(ours)))
      fail(what, ": velmora-compare ", ours, ", R ", theirs)
    return(invisible())
  }
  if (abs(ours - theirs) > rel * max(abs(ours), abs(theirs)) + floor)
    fail(what, ": velmora-compare ", format(ours, digits = 17), ", R ", format(theirs, digits = 17))
}

same <- function(what, ours, theirs) {
  checks <<- checks + 1L
  if (!identical(as.character(ours), as.character(theirs)))
    fail(what, ": velmora-compare '", ours, "', R '", theirs, "'")
}

run_compare <- function(arguments, expect_status = 0L) {
  out <- tempfile(tmpdir = work)
  err <- tempfile(tmpdir = work)
  status <- system2(compare_bin, shQuote(arguments), stdout = out, stderr = err)
  if (status != expect_status)
    stop("velmora-compare ", paste(arguments, collapse = " "), " ended with ", status, ": ",
         paste(readLines(err), collapse = "\n"))
  table <- read.delim(out, colClasses = "character", na.strings = character(), quote = "")
  numeric <- setdiff(names(table), c("test", "group", "reference", "measure", "p_method", "note"))
  for (name in numeric)
    table[[name]] <- ifelse(table[[name]] == "", NA, suppressWarnings(as.numeric(table[[name]])))
  table
}

# A velmora-scan table as R reads it: per recording and scale, the mean of
# the measure over its ok rows.
recording_values <- function(paths, measure) {
  rows <- do.call(rbind, lapply(paths, function(p) {
    t <- read.delim(p, colClasses = "character", na.strings = character(), quote = "")
    t[t$file != "file", ]
  }))
  rows <- rows[rows$status == "ok", ]
  lambda <- as.numeric(rows$lambda)
  value <- switch(measure,
                  lambda = lambda,
                  excess = lambda - as.numeric(rows$surr_mean),
                  z = (lambda - as.numeric(rows$surr_mean)) / as.numeric(rows$surr_sd))
  keep <- is.finite(value)
  flagged <- if (is.null(rows$flags)) rep(0, nrow(rows)) else as.numeric(rows$flags != "")
  data.frame(file = rows$file[keep], scale = as.numeric(rows$scale_s[keep]), value = value[keep],
             flagged = flagged[keep], stringsAsFactors = FALSE)
}

per_recording <- function(rows) {
  values <- aggregate(value ~ file + scale, rows, mean)
  flags <- aggregate(flagged ~ file + scale, rows, sum)
  merge(values, flags)
}

group_of <- function(files, groups) {
  g <- rep(NA_character_, length(files))
  for (name in names(groups))
    g[grepl(groups[[name]], files, perl = TRUE)] <- name
  g
}

interval_tolerance <- function(values) 1e-4 * max(1, diff(range(values)))

check_shift <- function(what, row, test, estimate_in_closed_form, differences, values) {
  agree(paste(what, "shift (median of the differences)"), row$shift, median(differences))
  if (estimate_in_closed_form) {
    agree(paste(what, "shift"), row$shift, unname(test$estimate))
    agree(paste(what, "shift_low"), row$shift_low, test$conf.int[1])
    agree(paste(what, "shift_high"), row$shift_high, test$conf.int[2])
  } else {
    tolerance <- interval_tolerance(values)
    root_gap <<- max(root_gap, abs(row$shift_low - test$conf.int[1]), abs(row$shift_high - test$conf.int[2]))
    agree(paste(what, "shift_low"), row$shift_low, test$conf.int[1], rel = 0, floor = tolerance)
    agree(paste(what, "shift_high"), row$shift_high, test$conf.int[2], rel = 0, floor = tolerance)
  }
}

check_summary <- function(what, row, x, suffix = "") {
  agree(paste0(what, " median", suffix), row[[paste0("median", suffix)]], median(x))
  q <- quantile(x, c(0.25, 0.75), names = FALSE)
  agree(paste0(what, " q1", suffix), row[[paste0("q1", suffix)]], q[1])
  agree(paste0(what, " q3", suffix), row[[paste0("q3", suffix)]], q[2])
}

# Every row of a group comparison against R.
check_groups <- function(label, paths, groups, measure = "lambda", adjust = "holm", level = 0.95) {
  arguments <- c(paste0("--group=", names(groups), "=", unlist(groups)), "--measure", measure,
                 "--adjust", adjust, "--level", as.character(level), paths)
  ours <- run_compare(arguments)
  values <- per_recording(recording_values(paths, measure))
  values$group <- group_of(values$file, groups)
  values <- values[!is.na(values$group), ]
  scales <- sort(unique(values$scale))
  names_ <- names(groups)
  reference <- names_[1]
  r_method <- c(holm = "holm", bh = "BH", none = "none")[[adjust]]

  mw <- ours[ours$test == "mann-whitney", ]
  expected_rows <- length(scales) * (length(names_) - 1)
  same(paste(label, "Mann-Whitney rows"), nrow(mw), expected_rows)
  p_r <- numeric()
  k <- 0
  for (scale in scales) {
    at <- values[values$scale == scale, ]
    y <- at$value[at$group == reference]
    for (g in names_[-1]) {
      k <- k + 1
      row <- mw[k, ]
      what <- sprintf("%s, %s vs %s at %g s:", label, g, reference, scale)
      x <- at$value[at$group == g]
      same(paste(what, "group"), row$group, g)
      same(paste(what, "reference"), row$reference, reference)
      agree(paste(what, "scale_s"), row$scale_s, scale)
      same(paste(what, "measure"), row$measure, measure)
      same(paste(what, "n"), row$n, length(x))
      same(paste(what, "n_ref"), row$n_ref, length(y))
      same(paste(what, "n_flagged"), row$n_flagged,
           sum(at$flagged[at$group %in% c(g, reference)]))
      check_summary(what, row, x)
      check_summary(what, row, y, "_ref")
      test <- suppressWarnings(wilcox.test(x, y, conf.int = TRUE, conf.level = level))
      exact <- length(x) < 50 && length(y) < 50 && !any(duplicated(c(x, y)))
      same(paste(what, "p_method"), row$p_method, if (exact) "exact" else "normal")
      agree(paste(what, "statistic"), row$statistic, unname(test$statistic))
      agree(paste(what, "p"), row$p, test$p.value, floor = 1e-300)
      p_r <- c(p_r, test$p.value)
      check_shift(what, row, test, exact, outer(x, y, "-"), c(x, y))
      roc <- pROC::roc(controls = y, cases = x, direction = "<", quiet = TRUE)
      # (pROC warns that an interval of an AUC of 1 is 1 to 1; so it is.)
      ci <- as.numeric(suppressWarnings(pROC::ci.auc(roc, method = "delong", conf.level = level)))
      agree(paste(what, "auc"), row$auc, as.numeric(roc$auc))
      agree(paste(what, "auc_low"), row$auc_low, ci[1])
      agree(paste(what, "auc_high"), row$auc_high, ci[3])
      agree(paste(what, "delta"), row$delta, 2 * as.numeric(roc$auc) - 1)
      agree(paste(what, "delta_low"), row$delta_low, 2 * ci[1] - 1)
      agree(paste(what, "delta_high"), row$delta_high, 2 * ci[3] - 1)
      for (empty in c("df"))
        same(paste(what, empty, "is empty"), is.na(row[[empty]]), TRUE)
    }
  }
  adjusted <- p.adjust(p_r, r_method)
  for (i in seq_along(adjusted))
    agree(sprintf("%s, Mann-Whitney row %d p_adjusted (%s)", label, i, adjust), mw$p_adjusted[i], adjusted[i],
          floor = 1e-300)

  kw <- ours[ours$test == "kruskal-wallis", ]
  same(paste(label, "Kruskal-Wallis rows"), nrow(kw), if (length(names_) >= 3) length(scales) else 0)
  if (nrow(kw) > 0) {
    p_kw <- numeric()
    for (k in seq_along(scales)) {
      at <- values[values$scale == scales[k], ]
      test <- kruskal.test(at$value, factor(at$group, levels = names_))
      what <- sprintf("%s, Kruskal-Wallis at %g s:", label, scales[k])
      same(paste(what, "group"), kw$group[k], "all")
      same(paste(what, "n"), kw$n[k], nrow(at))
      agree(paste(what, "statistic"), kw$statistic[k], unname(test$statistic))
      same(paste(what, "df"), kw$df[k], unname(test$parameter))
      agree(paste(what, "p"), kw$p[k], test$p.value, floor = 1e-300)
      p_kw <- c(p_kw, test$p.value)
    }
    adjusted <- p.adjust(p_kw, r_method)
    for (k in seq_along(adjusted))
      agree(sprintf("%s, Kruskal-Wallis row %d p_adjusted", label, k), kw$p_adjusted[k], adjusted[k],
            floor = 1e-300)
  }
}

# Every row of a paired comparison against R.
check_pairs <- function(label, first, second, groups = list(), adjust = "holm", level = 0.95) {
  arguments <- c("--paired", if (length(groups)) paste0("--group=", names(groups), "=", unlist(groups)),
                 "--adjust", adjust, "--level", as.character(level), first, second)
  ours <- run_compare(arguments)
  a <- per_recording(recording_values(first, "lambda"))
  b <- per_recording(recording_values(second, "lambda"))
  both <- merge(a, b, by = c("file", "scale"), suffixes = c("_a", "_b"))
  both$group <- if (length(groups)) group_of(both$file, groups) else "all"
  both <- both[!is.na(both$group), ]
  # The rows follow the first table's order of recordings.
  first_order <- unique(read.delim(first, colClasses = "character")$file)
  both <- both[order(match(both$file, first_order)), ]
  names_ <- if (length(groups)) names(groups) else "all"
  scales <- sort(unique(both$scale))
  same(paste(label, "signed-rank rows"), nrow(ours), length(scales) * length(names_))
  p_r <- numeric()
  k <- 0
  for (scale in scales)
    for (g in names_) {
      k <- k + 1
      row <- ours[k, ]
      at <- both[both$scale == scale & both$group == g, ]
      x <- at$value_a
      y <- at$value_b
      what <- sprintf("%s, %s at %g s:", label, g, scale)
      same(paste(what, "test"), row$test, "signed-rank")
      same(paste(what, "group"), row$group, g)
      same(paste(what, "n"), row$n, length(x))
      same(paste(what, "n_flagged"), row$n_flagged, sum(at$flagged_a + at$flagged_b))
      check_summary(what, row, x)
      check_summary(what, row, y, "_ref")
      test <- suppressWarnings(wilcox.test(x, y, paired = TRUE, conf.int = TRUE, conf.level = level))
      d <- x - y
      d <- d[d != 0]
      exact <- length(d) < 50 && !any(duplicated(abs(d))) && length(d) == length(x)
      same(paste(what, "p_method"), row$p_method, if (exact) "exact" else "normal")
      agree(paste(what, "statistic"), row$statistic, unname(test$statistic))
      agree(paste(what, "p"), row$p, test$p.value, floor = 1e-300)
      p_r <- c(p_r, test$p.value)
      walsh <- outer(d, d, "+")
      check_shift(what, row, test, exact, walsh[!lower.tri(walsh)] / 2, d)
      n <- length(d)
      agree(paste(what, "delta (rank-biserial)"), row$delta,
            (unname(test$statistic) - (n * (n + 1) / 2 - unname(test$statistic))) / (n * (n + 1) / 2))
    }
  adjusted <- p.adjust(p_r, c(holm = "holm", bh = "BH", none = "none")[[adjust]])
  for (i in seq_along(adjusted))
    agree(sprintf("%s, signed-rank row %d p_adjusted", label, i), ours$p_adjusted[i], adjusted[i], floor = 1e-300)
}

# Synthetic tables in velmora-scan's layout, with the columns it may add.
write_scan_table <- function(path, rows, windowed = FALSE, surrogates = FALSE) {
  n <- nrow(rows)
  out <- data.frame(file = rows$file, stringsAsFactors = FALSE)
  if (windowed) {
    out$window_start_s <- rows$window * 3600
    out$window_end_s <- (rows$window + 1) * 3600
    out$clock_start <- ""
    out$removed_s <- 0
  }
  out$scale_s <- rows$scale
  out$scale_pts <- rows$scale * 4
  out$n_intervals <- 5000
  out$n_increments <- 4000
  out$sd <- 50
  out$lambda <- ifelse(rows$status == "ok", format(rows$lambda, digits = 17), "")
  out$lambda2 <- ifelse(rows$status == "ok", format(rows$lambda^2, digits = 17), "")
  if (surrogates) {
    out$surrogates <- 19
    out$surr_mean <- format(rows$surr_mean, digits = 17)
    out$surr_sd <- format(rows$surr_sd, digits = 17)
    out$surr_p <- 0.05
  }
  out$status <- rows$status
  out$flags <- rows$flags
  out$message <- ifelse(rows$status == "ok", "", "too few intervals for the scale")
  out$settings <- "velmora-scan 0.1.0 -t 0.25 -d 2"
  write.table(out, path, sep = "\t", quote = FALSE, row.names = FALSE)
  path
}

set.seed(20261213)
scales <- c(10, 25, 63, 160)

# 1. The shared recordings: healthy (nsr, healthy000) against heart failure.
shared <- file.path(fixtures, "shared_cohort.tsv")
shared_groups <- list(healthy = "^(nsr|healthy)", chf = "^chf")
for (adjust in c("holm", "bh", "none"))
  check_groups(paste("shared recordings,", adjust), shared, shared_groups, adjust = adjust)
check_groups("shared recordings, level 0.9", shared, shared_groups, level = 0.9)
check_groups("shared recordings, three groups", shared,
             list(early = "^nsr0[0-2]", late = "^(nsr0[34]|healthy)", chf = "^chf"))

# The shared recordings in windows of 10 h: the first window against the
# second, within recordings (one recording is too short for a second).
halves <- read.delim(file.path(fixtures, "shared_halves.tsv"), colClasses = "character")
first_half <- file.path(work, "first_half.tsv")
second_half <- file.path(work, "second_half.tsv")
write.table(halves[halves$window_start_s == "0", ], first_half, sep = "\t", quote = FALSE, row.names = FALSE)
write.table(halves[halves$window_start_s != "0", ], second_half, sep = "\t", quote = FALSE, row.names = FALSE)
check_pairs("shared recordings, first 10 h against the next", first_half, second_half)
check_pairs("shared recordings by group, first 10 h against the next", first_half, second_half,
            groups = shared_groups, adjust = "bh")

# 2. Two groups with ties (values on a grid of 0.01), one row per recording.
tied <- expand.grid(i = 1:27, scale = scales)
tied$file <- sprintf("%s%02d.txt", ifelse(tied$i <= 12, "ctrl", "case"), tied$i)
tied$lambda <- round(rnorm(nrow(tied), 0.45 + 0.05 * (tied$i > 12), 0.04), 2)
tied$status <- "ok"
tied$flags <- ifelse(tied$i %% 5 == 0, "short", "")
tied$status[c(3, 40)] <- "error"
tied_path <- write_scan_table(file.path(work, "tied.tsv"), tied)
for (adjust in c("holm", "bh"))
  check_groups(paste("ties,", adjust), tied_path, list(control = "^ctrl", case = "^case"), adjust = adjust)

# 3. Three groups, windowed, no ties; the mean of a recording's windows.
windows <- expand.grid(window = 0:3, i = 1:27, scale = scales)
windows$file <- sprintf("%s/rec%02d.txt", c("a", "b", "c")[(windows$i - 1) %% 3 + 1], windows$i)
windows$lambda <- rnorm(nrow(windows), 0.4 + 0.03 * ((windows$i - 1) %% 3), 0.05)
windows$status <- ifelse(runif(nrow(windows)) < 0.05, "error", "ok")
windows$flags <- ifelse(runif(nrow(windows)) < 0.1, "gaps,few-stretches", "")
windows_path <- write_scan_table(file.path(work, "windows.tsv"), windows, windowed = TRUE)
three <- list(A = "^a/", B = "^b/", C = "^c/")
for (adjust in c("holm", "bh", "none"))
  check_groups(paste("three groups,", adjust), windows_path, three, adjust = adjust)

# 4. Large groups (50 and more, no ties): the normal approximation.
large <- expand.grid(i = 1:115, scale = scales)
large$file <- sprintf("%s%03d", ifelse(large$i <= 60, "h", "p"), large$i)
large$lambda <- rnorm(nrow(large), 0.45 + 0.02 * (large$i > 60), 0.05)
large$status <- "ok"
large$flags <- ""
large_path <- write_scan_table(file.path(work, "large.tsv"), large)
check_groups("large groups", large_path, list(h = "^h", p = "^p"))

# 5. The surrogate measures: excess and z.
surr <- expand.grid(i = 1:20, scale = scales)
surr$file <- sprintf("%s%02d", ifelse(surr$i <= 9, "nsr", "chf"), surr$i)
surr$lambda <- rnorm(nrow(surr), 0.5, 0.05)
surr$surr_mean <- rnorm(nrow(surr), 0.35, 0.03)
surr$surr_sd <- runif(nrow(surr), 0.01, 0.03)
surr$status <- "ok"
surr$flags <- ""
surr_path <- write_scan_table(file.path(work, "surrogates.tsv"), surr, surrogates = TRUE)
for (measure in c("excess", "z"))
  check_groups(paste("measure", measure), surr_path, list(nsr = "^nsr", chf = "^chf"), measure = measure)

# 6. Pairs: the same recordings in two conditions (one recording only in
# the first), with and without groups; then with ties and zero differences.
night <- expand.grid(window = 0:1, i = 1:24, scale = scales)
night$file <- sprintf("%s%02d", ifelse(night$i <= 12, "nsr", "chf"), night$i)
night$lambda <- rnorm(nrow(night), 0.45, 0.05)
night$status <- "ok"
night$flags <- ifelse(runif(nrow(night)) < 0.1, "gaps", "")
day <- night[night$i != 24, ]
day$lambda <- day$lambda + rnorm(nrow(day), 0.02, 0.03)
night_path <- write_scan_table(file.path(work, "night.tsv"), night, windowed = TRUE)
day_path <- write_scan_table(file.path(work, "day.tsv"), day, windowed = TRUE)
check_pairs("pairs", night_path, day_path)
check_pairs("pairs by group, bh", night_path, day_path, groups = list(nsr = "^nsr", chf = "^chf"), adjust = "bh")

night_tied <- expand.grid(i = 1:30, scale = scales)
night_tied$file <- sprintf("r%02d", night_tied$i)
night_tied$lambda <- round(rnorm(nrow(night_tied), 0.45, 0.05), 2)
night_tied$status <- "ok"
night_tied$flags <- ""
day_tied <- night_tied
day_tied$lambda <- round(day_tied$lambda + rnorm(nrow(day_tied), 0.01, 0.02), 2)
check_pairs("pairs with ties and zeros", write_scan_table(file.path(work, "night_tied.tsv"), night_tied),
            write_scan_table(file.path(work, "day_tied.tsv"), day_tied), level = 0.9)

if (length(failures) > 0) {
  cat(head(failures, 40), sep = "\n")
  cat(sprintf("%d of %d checks against R failed\n", length(failures), checks))
  quit(status = 1)
}
cat(sprintf("all %d checks against R passed; root-found interval bounds within %.3g of R's\n", checks, root_gap))
