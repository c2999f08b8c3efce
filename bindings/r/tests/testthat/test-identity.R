# On the shared recordings, analyse gives velmora's summary line and the
# Python module's numbers, bit for bit.
test_that("analyse equals velmora and the Python module on the shared recordings", {
  cases <- reference_cases()
  expect_gte(nrow(cases), 12)
  recordings <- list()
  for (i in seq_len(nrow(cases))) {
    case <- cases[i, ]
    if (is.null(recordings[[case$recording]]))
      recordings[[case$recording]] <- velmora::read(shared_recording(case$recording))
    # read gives seconds, whatever unit the file is in.
    options <- case_options(case$options)
    options$unit <- NULL
    result <- do.call(velmora::analyse, c(list(recordings[[case$recording]]), options))
    label <- paste(case$recording, case$options)
    expect_identical(sprintf("%7.1f", result$sd), case$velmora_sd, label = label)
    expect_identical(sprintf("%5.4f", result$lambda), case$velmora_lambda, label = label)
    expect_identical(sprintf("%.17g", result$sd), case$python_sd, label = label)
    expect_identical(sprintf("%.17g", result$lambda), case$python_lambda, label = label)
  }
})
