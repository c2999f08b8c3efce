scan <- function(intervals, scales = NULL, unit = "s", step = 0.25, interpolation = "step", order = 2L,
                 method = "normal", bins = 100L, moment = 0.25) {
  values <- interval_values(intervals)
  options <- option_values(unit = unit, step = step, interpolation = interpolation, order = order,
                           method = method, bins = bins, moment = moment)
  if (is.character(scales)) {
    if (length(scales) != 1 || is.na(scales))
      refuse("scales must be numbers or a single string such as \"10,25,100\" or \"10:1000:11\"")
    options$scales <- scales
    scales <- NULL
  } else if (!is.null(scales)) {
    if (!is.numeric(scales) || length(scales) == 0 || anyNA(scales))
      refuse("scales must be numbers (seconds, each at least 2) or a string such as \"10,25,100\"")
    scales <- as.double(scales)
  }
  columns <- velmora_call("scan", values, scales, options)
  table <- data.frame(scale_s = columns$scale_s, stringsAsFactors = FALSE)
  for (count in c("scale_pts", "n_intervals", "n_increments"))
    table[[count]] <- as.integer(columns[[count]])  # NaN (an empty cell) becomes NA
  for (number in c("sd", "lambda"))
    table[[number]] <- ifelse(is.nan(columns[[number]]), NA_real_, columns[[number]])
  table$status <- columns$status
  table$message <- columns$message
  table
}
