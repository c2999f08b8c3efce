# Ctrl-C (SIGINT) during a long call stops it at its next step as an
# interrupt condition, in a child R process.
test_that("SIGINT stops a long scan with a velmora_interrupted condition", {
  skip_on_os("windows")
  recording <- shared_recording("nsr047_rr_secs.txt")
  script <- tempfile(fileext = ".R")
  ready <- tempfile()
  on.exit(unlink(c(script, ready)))
  writeLines(c(
    sprintf("rr <- velmora::read(%s)", deparse(recording)),
    "started <- Sys.time()",
    sprintf("file.create(%s)", deparse(ready)),
    "outcome <- tryCatch({ velmora::scan(rr, '10:1000:400', step = 0.02); 'finished' },",
    "                    velmora_interrupted = function(e) 'interrupted')",
    "cat(outcome, as.numeric(Sys.time() - started, units = 'secs'), '\\n')"), script)
  rscript <- file.path(R.home("bin"), "Rscript")
  # The signal once the child is inside the scan.
  command <- sprintf(paste("%s --vanilla %s & child=$!;",
                           "while [ ! -e %s ] && kill -0 $child 2>/dev/null; do sleep 0.1; done; sleep 0.5; kill -INT $child; wait $child"),
                     shQuote(rscript), shQuote(script), shQuote(ready))
  output <- system2("sh", c("-c", shQuote(command)), stdout = TRUE,
                    env = paste0("R_LIBS=", shQuote(paste(.libPaths(), collapse = ":"))))
  words <- strsplit(trimws(output[length(output)]), " ")[[1]]
  expect_identical(words[1], "interrupted")
  # Stopped soon after the signal, long before the scan's end.
  expect_lt(as.numeric(words[2]), 10)
})
