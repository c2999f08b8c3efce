read <- function(path, format = "auto") {
  if (!is.character(path) || length(path) != 1 || is.na(path))
    refuse("path must be a single string")
  velmora_call("read", path.expand(path), options = option_values(format = format))$intervals
}
