scan <- function(intervals, scales = NULL, window = NULL, window_step = NULL, start_time = NULL, period = NULL,
                 surrogates = 0L, surrogate_kind = "iaaft", seed = 1, unit = "s", step = 0.25,
                 interpolation = "step", order = 2L, method = "normal", bins = 100L, moment = 0.25) {
  if (is.null(start_time))
    start_time <- recording_clock(intervals)
  values <- interval_values(intervals)
  options <- option_values(window = window, window_step = window_step, start_time = start_time, period = period,
                           surrogates = surrogates, surrogate_kind = surrogate_kind, seed = seed,
                           unit = unit, step = step, interpolation = interpolation, order = order,
                           method = method, bins = bins, moment = moment)
  options <- c(options, recording_timing(intervals))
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
  # NaN (an empty cell of velmora-scan's table) becomes NA; counts are integers.
  for (name in names(columns)) {
    column <- columns[[name]]
    if (is.double(column))
      column[is.nan(column)] <- NA_real_
    if (name %in% c("scale_pts", "n_intervals", "n_increments", "surrogates"))
      column <- as.integer(column)
    columns[[name]] <- column
  }
  warn_flags(columns$flags)
  as.data.frame(columns, stringsAsFactors = FALSE)
}
