# One call into libvelmora: the result's fields, or velmora's message raised
# as a condition of class velmora_<status> (velmora_bad_argument,
# velmora_failed, velmora_read_failed, velmora_interrupted, ...), which
# inherits from velmora_error and error. An interrupted call also inherits
# from interrupt.
velmora_call <- function(what, input = NULL, scales = NULL, options = list(), call = sys.call(-1)) {
  out <- .Call(C_velmora, what, input, scales, options)
  status <- attr(out, "velmora_status")
  if (is.null(status))
    return(out)
  classes <- c(paste0("velmora_", status), if (status == "interrupted") "interrupt", "velmora_error", "error",
               "condition")
  stop(structure(class = classes, list(message = as.vector(out), call = call)))
}

# Refuses an argument with a velmora_bad_argument condition.
refuse <- function(message, call = sys.call(-1)) {
  stop(structure(class = c("velmora_bad_argument", "velmora_error", "error", "condition"),
                 list(message = message, call = call)))
}

# The intervals argument as doubles: a numeric vector, without NA, not empty.
# libvelmora checks the values themselves (finite, not negative).
interval_values <- function(intervals, call = sys.call(-1)) {
  if (!is.numeric(intervals) || !is.null(dim(intervals)) && length(dim(intervals)) > 1)
    refuse(paste0("intervals must be a numeric vector, not ", class(intervals)[1]), call)
  missing <- which(is.na(intervals) & !is.nan(intervals))
  if (length(missing) > 0)
    refuse(paste0("intervals[", missing[1], "] is NA: an interval must be a finite number, not negative"), call)
  as.double(intervals)
}

# The options as a named list, each checked to be one value of the right type.
option_values <- function(..., call = sys.call(-1)) {
  options <- Filter(Negate(is.null), list(...))  # NULL: not given
  for (name in names(options)) {
    value <- options[[name]]
    ok <- length(value) == 1 && (is.character(value) || is.numeric(value) || is.logical(value)) && !is.na(value)
    if (!ok)
      refuse(paste0(name, " must be a single value, not ", if (length(value) == 1) "NA" else
                    paste("a", class(value)[1], "of length", length(value))), call)
  }
  options
}

velmora_version <- function() .Call(C_version)

# A classed warning (velmora_data_warning) when any of a result's rows has
# flags: its number should not be published as it stands.
warn_flags <- function(flags, call = sys.call(-1)) {
  words <- unique(unlist(strsplit(flags[!is.na(flags) & nzchar(flags)], ",", fixed = TRUE)))
  if (length(words) == 0)
    return(invisible(NULL))
  meanings <- vapply(words, function(word) .Call(C_flag_meaning, word), "")
  warning(structure(class = c("velmora_data_warning", "warning", "condition"),
                    list(message = paste0(words, ": ", meanings, collapse = "; "), call = call)))
}
