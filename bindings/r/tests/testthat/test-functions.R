synthetic <- 0.8 + 0.05 * sin(seq_len(6000) / 7) + 0.02 * cos(seq_len(6000) / 3)

test_that("scan's rows equal analyse, with NA in an error row", {
  table <- suppressWarnings(velmora::scan(synthetic, c(10, 40, 1e5), order = 1, interpolation = "linear"),
                            classes = "velmora_data_warning")
  expect_s3_class(table, "data.frame")
  expect_named(table, c("scale_s", "scale_pts", "n_intervals", "n_increments", "sd", "lambda", "lambda2", "status",
                        "flags", "message"))
  for (i in 1:2) {
    one <- suppressWarnings(velmora::analyse(synthetic, scale = table$scale_s[i], order = 1,
                                             interpolation = "linear"), classes = "velmora_data_warning")
    expect_identical(c(table$sd[i], table$lambda[i], table$lambda2[i]), c(one$sd, one$lambda, one$lambda2))
    expect_identical(table$flags[i], one$flags)
    expect_identical(table$scale_pts[i], one$scale_pts)
  }
  expect_identical(table$status, c("ok", "ok", "error"))
  expect_true(is.na(table$sd[3]) && is.na(table$lambda[3]) && !is.nan(table$sd[3]))
  expect_match(table$message[3], ".")

  # Scales as velmora-scan's --scales text, and the default scales.
  quietly <- function(x) suppressWarnings(x, classes = "velmora_data_warning")
  expect_identical(quietly(velmora::scan(synthetic, "10,40", order = 1, interpolation = "linear"))$sd, table$sd[1:2])
  expect_identical(nrow(quietly(velmora::scan(synthetic))), 11L)
})

test_that("analyse gives its fields, in milliseconds too", {
  result <- velmora::analyse(synthetic, scale = 10, bins = 40)
  expect_named(result, c("scale", "step", "n_intervals", "scale_pts", "n_increments", "sd", "lambda", "lambda2",
                         "flags", "increments", "centers", "hist", "model"))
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
  expect_identical(as.vector(velmora::read(path)), c(0.8, 0.9, 1.0))
  expect_error(velmora::read(file.path(tempdir(), "no-such-recording.txt")), "no-such-recording",
               class = "velmora_read_failed")
})

test_that("read takes every format and gives seconds, with what the reader knows", {
  files <- list(intervals = c("800", "900", "1000"),
                delimited = c("beat;rr;note", "1;0,8;a", "2;0,9;b", "3;;c", "4;1,0;d"),
                times = c("0", "0.8", "1.7", "2.7"))
  for (format in names(files)) {
    path <- tempfile()
    writeLines(files[[format]], path)
    recording <- velmora::read(path, format = format, column = if (format == "delimited") "rr")
    unlink(path)
    expect_s3_class(recording, "velmora_recording")
    expect_equal(as.vector(recording), c(0.8, 0.9, 1.0), tolerance = 1e-12, label = format)
    expect_identical(attr(recording, "format"), format)
  }
  # The empty cell of the delimited export, and its rows.
  path <- tempfile()
  on.exit(unlink(path))
  writeLines(files$delimited, path)
  recording <- velmora::read(path, column = 2)
  expect_identical(attr(recording, "origin")$row, c(2L, 3L, 5L))
  expect_identical(attr(recording, "dropped")$reason, "empty")
  expect_error(velmora::read(path, column = "hr"), "hr", class = "velmora_read_failed")
  expect_error(velmora::read(path, format = "edf"), "'wfdb'", class = "velmora_bad_argument")
  expect_output(print(recording), "3 intervals in seconds, 1 dropped")

  # A WFDB record: its NN intervals; the other beats dropped by label.
  record <- velmora::read(shared_recording(file.path("wfdb", "100.atr")))
  expect_length(record, 2204)
  expect_identical(attr(record, "frequency"), 360)
  expect_identical(table(attr(record, "dropped")$reason)[c("A", "V")], table(c(rep("A", 66), rep("V", 2))))
  expect_identical(sum(attr(record, "beats")$label == "V"), 1L)
  expect_error(velmora::read(shared_recording(file.path("wfdb", "100.atr")), normal = "Z"), "beat label",
               class = "velmora_bad_argument")

  # A record whose header gives the clock of its sample 0: scan's windows
  # start there, on the record's own beat times.
  timed <- velmora::read(shared_recording(file.path("wfdb", "12726.wqrs")))
  table <- suppressWarnings(velmora::scan(timed, 25, window = "10min"), classes = "velmora_data_warning")
  expect_identical(table$clock_start[1:2], c("15:08:24", "15:18:24"))  # as velmora-scan prints them
  expect_identical(suppressWarnings(velmora::scan(timed, 25, window = "10min", start_time = "08:00"),
                                    classes = "velmora_data_warning")$clock_start[1], "08:00:00")
})

test_that("surrogates: scan's columns are velmora-scan's, and one surrogate is a reordering", {
  first <- synthetic[1:3000]
  path <- tempfile(fileext = ".txt")
  on.exit(unlink(path))
  writeLines(sprintf("%.17g", first), path)
  command <- system2(needed_file("build", "velmora-scan"),
                     c("--scales", "10,25,1000", "--surrogates", "3", "--seed", "7", shQuote(path)),
                     stdout = TRUE, stderr = FALSE)
  expected <- utils::read.delim(text = command, stringsAsFactors = FALSE)
  table <- suppressWarnings(velmora::scan(first, c(10, 25, 1000), surrogates = 3, seed = "7"),
                            classes = "velmora_data_warning")
  expect_identical(names(table), setdiff(names(expected), c("file", "settings")))
  # R reads the table's decimals to within an ulp; the C interface's own
  # test holds them equal bit for bit.
  for (name in c("surr_mean", "surr_sd", "surr_p", "lambda"))
    expect_equal(table[[name]], expected[[name]], tolerance = 1e-15, label = name)
  expect_identical(table$surrogates, c(3L, 3L, 3L))

  s <- velmora::surrogate(first, seed = 7, number = 2)
  expect_identical(sort(s), sort(first))
  expect_identical(velmora::surrogate(first, seed = 7, number = 2), s)
  expect_false(identical(velmora::surrogate(first, seed = 7, number = 3), s))
  expect_identical(sort(velmora::surrogate(first, kind = "shuffle")), sort(first))
  expect_error(velmora::surrogate(first, kind = "phase"), "'iaaft' or 'shuffle'", class = "velmora_bad_argument")
  expect_error(velmora::surrogate(first, seed = -1), "seed must be a whole number", class = "velmora_bad_argument")
  expect_error(velmora::scan(first, 10, surrogates = -1), "surrogates must be at least 0",
               class = "velmora_bad_argument")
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
  expect_error(velmora::analyse(synthetic, bins = 1e7), "bins must be at most 1000000",
               class = "velmora_bad_argument")
  expect_error(velmora::analyse(synthetic, moment = 2), "moment takes a moment order from 0.01 to 10",
               class = "velmora_bad_argument")
  expect_error(velmora::analyse(synthetic, scale = 2, order = 7), "^order ", class = "velmora_bad_argument")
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
