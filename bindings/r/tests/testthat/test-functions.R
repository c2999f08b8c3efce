synthetic <- 0.8 + 0.05 * sin(seq_len(6000) / 7) + 0.02 * cos(seq_len(6000) / 3)

test_that("scan's rows equal analyse, with NA in an error row", {
  table <- velmora::scan(synthetic, c(10, 40, 1e5), order = 1, interpolation = "linear")
  expect_s3_class(table, "data.frame")
  expect_named(table, c("scale_s", "scale_pts", "n_intervals", "n_increments", "sd", "lambda", "status",
                        "message"))
  for (i in 1:2) {
    one <- velmora::analyse(synthetic, scale = table$scale_s[i], order = 1, interpolation = "linear")
    expect_identical(c(table$sd[i], table$lambda[i]), c(one$sd, one$lambda))
    expect_identical(table$scale_pts[i], one$scale_pts)
  }
  expect_identical(table$status, c("ok", "ok", "error"))
  expect_true(is.na(table$sd[3]) && is.na(table$lambda[3]) && !is.nan(table$sd[3]))
  expect_match(table$message[3], ".")

  # Scales as velmora-scan's --scales text, and the default scales.
  expect_identical(velmora::scan(synthetic, "10,40", order = 1, interpolation = "linear")$sd, table$sd[1:2])
  expect_identical(nrow(velmora::scan(synthetic)), 11L)
})

test_that("analyse gives its fields, in milliseconds too", {
  result <- velmora::analyse(synthetic, scale = 10, bins = 40)
  expect_named(result, c("scale", "step", "n_intervals", "scale_pts", "n_increments", "sd", "lambda", "lambda2",
                         "increments", "centers", "hist", "model"))
  expect_length(result$centers, 40)
  expect_length(result$increments, result$n_increments)
  expect_identical(result$n_intervals, 6000L)
  # velmora divides milliseconds by 1000 as it reads them.
  in_ms <- round(synthetic * 1000, 3)
  expect_identical(velmora::analyse(in_ms, scale = 10, unit = "ms")[c("sd", "lambda")],
                   velmora::analyse(in_ms / 1000, scale = 10)[c("sd", "lambda")])
})

test_that("clean removes what velmora-clean removes, and read reads a file", {
  cleaned <- velmora::clean(c(0.8, 0.81, 0.79, 3.5, 0.8, 0.82, 0.8, 0.1, 0.79, 0.8, 0.81, 0.8),
                            no_neighbourhood = TRUE)
  expect_identical(cleaned$removed$row, c(4, 8))
  expect_identical(cleaned$removed$rule, c("range", "range"))
  expect_length(cleaned$intervals, 10)

  path <- tempfile(fileext = ".txt")
  on.exit(unlink(path))
  writeLines(c("0.8", "0.9", "1.0"), path)
  expect_identical(velmora::read(path), c(0.8, 0.9, 1.0))
  expect_error(velmora::read(file.path(tempdir(), "no-such-recording.txt")), "no-such-recording",
               class = "velmora_read_failed")
})

test_that("the functions' defaults are velmora's", {
  defaults <- velmora:::velmora_call("defaults")
  for (f in list(velmora::analyse, velmora::scan, velmora::clean)) {
    given <- formals(f)
    for (name in setdiff(intersect(names(given), names(defaults)), "scales"))
      expect_equal(eval(given[[name]]), defaults[[name]], label = name)
  }
  expect_identical(velmora::scan(synthetic[1:3000], order = 0)$scale_s, defaults$scales)
})

test_that("bad arguments and failures are conditions carrying velmora's message", {
  expect_error(velmora::analyse(synthetic, scale = 1), "scale must be at least 2 \\(seconds\\), not 1",
               class = "velmora_bad_argument")
  expect_error(velmora::analyse(synthetic, interpolation = "cubic"), "'step', 'linear' or 'spline'",
               class = "velmora_bad_argument")
  expect_error(velmora::analyse(synthetic, order = 1.5), "order must be a whole number",
               class = "velmora_bad_argument")
  expect_error(velmora::analyse(synthetic, bins = c(10, 20)), "bins must be a single value",
               class = "velmora_bad_argument")
  expect_error(velmora::analyse(c(0.8, NA, 0.8)), "intervals\\[2\\] is NA", class = "velmora_bad_argument")
  expect_error(velmora::analyse(c(0.8, -1)), "interval 2 is -1", class = "velmora_bad_argument")
  expect_error(velmora::analyse("0.8"), "numeric vector", class = "velmora_bad_argument")
  expect_error(velmora::analyse(numeric(0)), "intervals is empty", class = "velmora_bad_argument")
  expect_error(velmora::scan(synthetic, "10,1"), "scales", class = "velmora_bad_argument")
  expect_error(velmora::clean(synthetic, threshold = -1), class = "velmora_bad_argument")
  # velmora's own message when it would stop.
  condition <- tryCatch(velmora::analyse(rep(0.8, 20)), velmora_error = function(e) e)
  expect_s3_class(condition, "velmora_failed")
  expect_s3_class(condition, "error")
  expect_true(nzchar(conditionMessage(condition)))
})

test_that("windows give velmora-scan's windowed rows, each equal to analyse on its intervals", {
  table <- velmora::scan(synthetic, c(10, 25), window = "30min", window_step = 900, start_time = "23:30")
  expect_identical(names(table)[1:3], c("window_start_s", "window_end_s", "clock_start"))
  expect_identical(unique(table$window_start_s), c(0, 900, 1800, 2700))
  expect_identical(table$clock_start[c(1, 3)], c("23:30:00", "23:45:00"))
  # The window from 900 s holds the intervals whose beat time lies in [900, 2700).
  times <- cumsum(synthetic)
  inside <- synthetic[times >= 900 & times < 2700]
  row <- table[table$window_start_s == 900 & table$scale_s == 25, ]
  one <- velmora::analyse(inside, scale = 25)
  expect_identical(c(row$sd, row$lambda, row$n_intervals), c(one$sd, one$lambda, length(inside)))

  night <- velmora::scan(synthetic, 10, start_time = "23:00", period = "23:30-00:15")
  expect_identical(nrow(night), 1L)
  expect_identical(night$window_start_s, 1800)
  expect_error(velmora::scan(synthetic, period = "22:00-06:00"), "start_time", class = "velmora_bad_argument")
  expect_error(velmora::scan(synthetic, window_step = 60), "window_step needs window",
               class = "velmora_bad_argument")
  expect_error(velmora::scan(synthetic, window = 0), "above zero", class = "velmora_bad_argument")
  short <- velmora::scan(synthetic, c(10, 25), window = "10h")
  expect_identical(short$status, c("error", "error"))
  expect_true(all(is.na(short$window_start_s)) && all(nzchar(short$message)))
})
