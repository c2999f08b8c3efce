#!/bin/bash
# Runs PROGRAM with the ARGUMENTS (--help) for help2man, which reads only
# "or:" as a further synopsis line: the indented lines after "Usage:" that
# start with a command's name become "  or: velmora-scan ...".
#
#   packaging/help-for-man.sh PROGRAM ARGUMENT...
set -euo pipefail
program=$1
shift
"$program" "$@" | sed -e '1,/^$/s/^ \{2,\}\(velmora[-a-z0-9]* \)/  or: \1/'
