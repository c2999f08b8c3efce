#!/bin/sh
# Writes the bash completion of a command from its --help: a word starting
# with - completes to the options the help lists at the start of its lines
# ("  -j N", "  --scales LIST", "  --format, --column, ..."); any other word,
# and every word after --, to file names.
#
#   packaging/bash-completion.sh PROGRAM COMMAND OUTPUT
set -eu
[ $# -eq 3 ] || { echo "usage: packaging/bash-completion.sh PROGRAM COMMAND OUTPUT" >&2; exit 2; }
program=$1 command=$2 output=$3

# An option line is two spaces, then options separated by ", "; the first
# word not ending in a comma is the last option (a value's name may follow).
options=$("$program" --help | awk '
  /^  -/ {
    for (i = 1; i <= NF; i++) {
      word = $i
      more = sub(/,$/, "", word)
      sub(/=.*/, "", word)
      if (word !~ /^-/) break
      print word
      if (!more) break
    }
  }' | sort -u | tr '\n' ' ')
[ -n "$options" ] || { echo "bash-completion.sh: $command --help lists no option" >&2; exit 1; }
function=_$(printf '%s' "$command" | tr -c 'A-Za-z0-9_' '_')

cat >"$output" <<COMPLETION
# bash completion for $command (made from its --help)
$function()
{
    local current=\${COMP_WORDS[COMP_CWORD]} i
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ \${COMP_WORDS[i]} == -- ]] && return 0
    done
    if [[ \$current == -* ]]; then
        COMPREPLY=(\$(compgen -W '${options% }' -- "\$current"))
    fi
}
complete -o bashdefault -o default -F $function $command
COMPLETION
