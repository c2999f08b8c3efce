analyse <- function(intervals, scale = 25, unit = "s", step = 0.25, interpolation = "step", order = 2L,
                    method = "normal", bins = 100L, moment = 0.25) {
  values <- interval_values(intervals)
  fields <- velmora_call("analyse", values, options = option_values(
    unit = unit, scale = scale, step = step, interpolation = interpolation, order = order, method = method,
    bins = bins, moment = moment))
  for (count in c("n_intervals", "scale_pts", "n_increments"))
    fields[[count]] <- as.integer(fields[[count]])
  warn_flags(fields$flags)
  fields
}
