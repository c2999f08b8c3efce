# velmora::compare runs velmora-compare; these check what the package adds:
# the data frame's types, tables given as data frames, and the conditions.

compare_available <- function() {
  if (nzchar(Sys.getenv("VELMORA_COMPARE")) || nzchar(Sys.which("velmora-compare")))
    return(invisible(TRUE))
  if (Sys.getenv("VELMORA_REQUIRE_DATA") == "1")
    stop("velmora-compare was not found: set VELMORA_COMPARE (the repository's test run does)")
  skip("velmora-compare was not found (set VELMORA_COMPARE)")
}

cohort <- function() needed_file("tests", "compare", "shared_cohort.tsv")
two <- c(healthy = "^(nsr|healthy)", chf = "^chf")

test_that("compare gives a data frame of velmora-compare's columns, with R's numbers", {
  compare_available()
  result <- velmora::compare(cohort(), two)
  expect_s3_class(result, "data.frame")
  expect_identical(names(result)[c(1, 6, 17, 20, 29)], c("test", "n", "p", "auc", "note"))
  expect_identical(result$n, rep(6L, 11))
  expect_true(all(is.na(result$df)) && !any(is.nan(result$df)))
  table <- utils::read.delim(cohort(), stringsAsFactors = FALSE)
  at10 <- table[table$scale_s == 10, ]
  x <- at10$lambda[grepl("^chf", at10$file)]
  y <- at10$lambda[grepl("^(nsr|healthy)", at10$file)]
  test <- wilcox.test(x, y, conf.int = TRUE)
  expect_equal(result$p[1], test$p.value, tolerance = 1e-12)
  expect_equal(result$shift_low[1], test$conf.int[1], tolerance = 1e-12)
  expect_equal(result$p_adjusted, p.adjust(result$p, "holm"), tolerance = 1e-12)
})

test_that("a data frame reads as its file, and what is left out is a warning", {
  compare_available()
  table <- utils::read.delim(cohort(), colClasses = c(lambda = "numeric"), stringsAsFactors = FALSE)
  expect_identical(velmora::compare(table, two), velmora::compare(cohort(), two))
  expect_warning(velmora::compare(table, c(nsr = "^nsr", chf = "^chf")), "1 recording in no group")
  # One recording in a group: NaN and the reason in every row.
  few <- table[table$file %in% c("nsr001_rr_secs.txt", "nsr016_rr_secs.txt", "chf202_rr_secs.txt"), ]
  result <- velmora::compare(few, c(nsr = "^nsr", chf = "^chf"))
  expect_true(all(is.nan(result$p)))
  expect_match(result$note, "fewer than 2 recordings in chf")
})

test_that("unusable arguments and tables raise velmora's conditions", {
  compare_available()
  expect_error(velmora::compare(cohort(), c(healthy = "^nsr")), class = "velmora_bad_argument",
               "at least two groups")
  expect_error(velmora::compare(cohort(), two, adjust = "bonferroni"), class = "velmora_bad_argument")
  expect_error(velmora::compare(cohort(), c("^nsr", "^chf")), class = "velmora_bad_argument", "name each")
  expect_error(velmora::compare(cohort(), two, measure = "excess"), class = "velmora_failed", "surrogate columns")
  expect_error(velmora::compare(42, two), class = "velmora_bad_argument", "must be a path")
})
