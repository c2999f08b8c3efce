# velmora-compare's statistics from R. The package runs the command itself
# (one implementation of the statistics): VELMORA_COMPARE names it, or it is
# found on the PATH where velmora's commands are installed. Tables given as
# data frames are written to temporary files first, numbers in 17 digits so
# that they read back the same.
compare <- function(table, groups = NULL, measure = "lambda", adjust = "holm", level = 0.95, paired = FALSE) {
  command <- compare_command()
  tables <- if (is.data.frame(table) || !is.list(table)) list(table) else table
  if (isTRUE(paired) && length(tables) == 1 && is.character(table) && length(table) == 2)
    tables <- as.list(table)
  work <- tempfile("velmora-compare")
  dir.create(work)
  on.exit(unlink(work, recursive = TRUE), add = TRUE)
  paths <- character()
  for (k in seq_along(tables)) {
    t <- tables[[k]]
    if (is.character(t)) {
      paths <- c(paths, path.expand(t))
    } else if (is.data.frame(t)) {
      path <- file.path(work, paste0("table", k, ".tsv"))
      write_scan_table(t, path)
      paths <- c(paths, path)
    } else {
      refuse(paste0("table must be a path, a data frame or a list of them, not ", class(t)[1]))
    }
  }
  arguments <- c("--measure", option_text("measure", measure), "--adjust", option_text("adjust", adjust),
                 "--level", format(option_number("level", level), digits = 17))
  if (!is.null(groups)) {
    if (is.null(names(groups)) || any(!nzchar(names(groups))) || !is.character(unlist(groups)))
      refuse("groups must name each regular expression, such as c(healthy = \"^(nsr|healthy)\", chf = \"^chf\")")
    arguments <- c(arguments, paste0("--group=", names(groups), "=", unlist(groups)))
  }
  if (isTRUE(paired))
    arguments <- c(arguments, "--paired")
  arguments <- c(arguments, "--", paths)
  out <- file.path(work, "out.tsv")
  err <- file.path(work, "err.txt")
  status <- system2(command, shQuote(arguments), stdout = out, stderr = err)
  messages <- sub("^velmora-compare: ", "", readLines(err, warn = FALSE))
  messages <- messages[!grepl("^Try 'velmora-compare --help'", messages)]
  if (status == 2)
    refuse(paste(messages, collapse = "\n"))
  if (file.size(out) == 0)
    stop(structure(class = c("velmora_failed", "velmora_error", "error", "condition"),
                   list(message = paste(messages, collapse = "\n"), call = sys.call())))
  for (m in messages)
    warning(m, call. = FALSE)
  read_compare_table(out)
}

compare_command <- function() {
  command <- Sys.getenv("VELMORA_COMPARE")
  if (!nzchar(command))
    command <- Sys.which("velmora-compare")
  if (!nzchar(command) || !file.exists(command))
    stop(structure(class = c("velmora_failed", "velmora_error", "error", "condition"), list(
      message = paste("velmora::compare runs the velmora-compare command, which was not found: install velmora's",
                      "commands (cmake --install) or set VELMORA_COMPARE to its path"),
      call = sys.call(-1))))
  command
}

option_text <- function(name, value) {
  if (!is.character(value) || length(value) != 1 || is.na(value))
    refuse(paste0(name, " must be a single string"), sys.call(-1))
  value
}

option_number <- function(name, value) {
  if (!is.numeric(value) || length(value) != 1 || is.na(value))
    refuse(paste0(name, " must be a single number"), sys.call(-1))
  value
}

# A data frame as a velmora-scan table: numbers so that they read back the
# same, NA as an empty cell.
write_scan_table <- function(frame, path) {
  cells <- lapply(frame, function(column) {
    text <- if (is.double(column)) sprintf("%.17g", column) else as.character(column)
    text[is.na(column)] <- ""
    text
  })
  lines <- c(paste(names(frame), collapse = "\t"), do.call(paste, c(cells, sep = "\t")))
  writeLines(lines, path, useBytes = TRUE)
}

# velmora-compare's TSV: an empty cell (does not apply) is NA, nan (could not
# be computed) is NaN; counts are integers.
read_compare_table <- function(path) {
  table <- utils::read.delim(path, colClasses = "character", na.strings = character(), quote = "",
                             comment.char = "", stringsAsFactors = FALSE)
  text <- c("test", "group", "reference", "measure", "p_method", "note")
  for (name in setdiff(names(table), text)) {
    column <- table[[name]]
    values <- rep(NA_real_, length(column))
    given <- nzchar(column)
    values[given] <- suppressWarnings(as.numeric(column[given]))
    if (name %in% c("n", "n_ref", "n_flagged", "df"))
      values <- as.integer(values)
    table[[name]] <- values
  }
  table
}
