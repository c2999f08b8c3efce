clean <- function(intervals, unit = "auto", offset_factor = 3, no_offset = FALSE, min = 0.3, max = 2,
                  no_range = FALSE, neighbours = 5L, threshold = 0.3, no_neighbourhood = FALSE) {
  values <- interval_values(intervals)
  fields <- velmora_call("clean", values, options = option_values(
    unit = unit, offset_factor = offset_factor, no_offset = no_offset, min = min, max = max, no_range = no_range,
    neighbours = neighbours, threshold = threshold, no_neighbourhood = no_neighbourhood))
  list(intervals = fields$intervals,
       removed = data.frame(row = fields$row, value = fields$value, rule = fields$rule, stringsAsFactors = FALSE))
}
