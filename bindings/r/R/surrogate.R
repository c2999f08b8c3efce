surrogate <- function(intervals, kind = "iaaft", seed = 1, number = 0) {
  values <- interval_values(intervals)
  if (!is.character(kind) || length(kind) != 1 || is.na(kind))
    refuse("kind must be \"iaaft\" or \"shuffle\"")
  for (name in c("seed", "number")) {
    value <- get(name)
    if (!is.numeric(value) || length(value) != 1 || is.na(value) || value != floor(value) || value < 0 ||
        value > 2^53)
      refuse(paste0(name, " must be a whole number from 0 to 2^53"))
  }
  velmora_call("surrogate", values, options = list(kind = kind, seed = as.double(seed),
                                                    number = as.double(number)))$intervals
}
