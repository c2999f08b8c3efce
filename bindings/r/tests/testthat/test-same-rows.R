# The same recording gives the same rows, flags included, from velmora-scan
# and from the package: read then scan equals the command as it reads the
# file, and read, clean, then scan equals it with --clean.
test_that("scan of a read recording equals velmora-scan on every shared recording", {
  names <- c("chf202_rr_secs.txt", "chf204_rr_secs.txt", "chf208_rr_secs.txt", "chf214_rr_secs.txt",
             "chf218_rr_secs.txt", "chf223_rr_secs.txt", "healthy000_ms.txt", "healthy000_secs.txt",
             "nsr001_rr_secs.txt", "nsr016_rr_secs.txt", "nsr028_rr_secs.txt", "nsr031_rr_secs.txt",
             "nsr040_rr_secs.txt", "nsr047_rr_secs.txt")
  for (name in names) {
    path <- shared_recording(name)
    recording <- velmora::read(path)
    as_read <- suppressWarnings(velmora::scan(recording), classes = "velmora_data_warning")
    expect_same_rows(as_read, scan_command(path), name)
    cleaned <- suppressWarnings(velmora::scan(velmora::clean(recording)$intervals), classes = "velmora_data_warning")
    expect_same_rows(cleaned, scan_command(path, "--clean"), paste(name, "cleaned"))
  }
})

test_that("a result with flags warns velmora_data_warning once, saying what they mean", {
  rr <- velmora::read(shared_recording("nsr001_rr_secs.txt"))
  warned <- tryCatch(velmora::scan(rr, scales = c(25, 100)), velmora_data_warning = function(w) w)
  expect_s3_class(warned, "velmora_data_warning")
  expect_match(conditionMessage(warned), "^offset: the first interval is the time")
  expect_match(conditionMessage(warned), "; gaps: intervals longer than 2 s")
  clean <- velmora::clean(rr)$intervals
  expect_no_warning(result <- velmora::analyse(clean, scale = 25))
  expect_identical(result$flags, "")
})
