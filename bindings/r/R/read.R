read <- function(path, format = "auto", column = NULL, normal = "N", unit = NULL, frequency = NULL) {
  if (!is.character(path) || length(path) != 1 || is.na(path))
    refuse("path must be a single string")
  fields <- velmora_call("read", path.expand(path), options = option_values(
    format = format, column = column, normal = normal, unit = unit, frequency = frequency))
  recording(fields)
}

# The intervals of a read recording, with what the reader knows of them as
# attributes; they stay an ordinary numeric vector for every other use.
recording <- function(fields) {
  intervals <- fields$intervals
  attr(intervals, "format") <- fields$format
  attr(intervals, "origin") <- data.frame(row = as.integer(fields$origin_row), time = fields$origin_time)
  attr(intervals, "dropped") <- data.frame(row = as.integer(fields$dropped_row), time = fields$dropped_time,
                                           value = fields$dropped_value, text = fields$dropped_text,
                                           reason = fields$dropped_reason, stringsAsFactors = FALSE)
  if (length(fields$beat_times) > 0)
    attr(intervals, "beats") <- data.frame(time = fields$beat_times, label = fields$beat_labels,
                                           stringsAsFactors = FALSE)
  if (!is.na(fields$frequency))
    attr(intervals, "frequency") <- fields$frequency
  if (!is.na(fields$start_seconds))
    attr(intervals, "start_seconds") <- fields$start_seconds
  if (length(fields$start_date) == 3)
    attr(intervals, "start_date") <- as.Date(do.call(sprintf, c("%04d-%02d-%02d", as.list(as.integer(fields$start_date)))))
  attr(intervals, "notes") <- fields$notes
  class(intervals) <- "velmora_recording"
  intervals
}

# The clock time of a read recording's time 0 (an annotation record's
# sample 0, from its header) in seconds from midnight, or NULL when the
# record does not give it.
recording_clock <- function(intervals) {
  start <- attr(intervals, "start_seconds")
  if (!inherits(intervals, "velmora_recording") || is.null(start))
    return(NULL)
  start
}

# A read recording's beats on its own clock, for scan's windows: each
# interval's beat time and the beat times and lengths of what the reader
# dropped; an empty list when the reader does not know every beat time.
recording_timing <- function(intervals) {
  origin <- attr(intervals, "origin")
  if (!inherits(intervals, "velmora_recording") || length(intervals) == 0 || anyNA(origin$time))
    return(list())
  dropped <- attr(intervals, "dropped")
  known <- !is.na(dropped$time) & !is.na(dropped$value)
  list(beat_times = as.double(origin$time), removed_times = as.double(dropped$time[known]),
       removed_seconds = as.double(dropped$value[known]))
}

print.velmora_recording <- function(x, ...) {
  dropped <- attr(x, "dropped")
  cat(sprintf("velmora recording (%s): %d intervals in seconds, %d dropped by the reader\n",
              attr(x, "format"), length(x), nrow(dropped)))
  for (note in attr(x, "notes"))
    cat("  ", note, "\n", sep = "")
  print(utils::head(as.vector(x), 10))
  if (length(x) > 10)
    cat("  ... (attributes: ", paste(setdiff(names(attributes(x)), "class"), collapse = ", "), ")\n", sep = "")
  invisible(x)
}
