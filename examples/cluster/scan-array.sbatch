#!/bin/bash
# velmora-scan over a cohort as a Slurm job array: array task K scans share
# K of SHARES of the recordings listed in LIST and writes lambda.K.tsv into
# the directory it was submitted from.
#   sbatch --wait scan-array.sbatch LIST SHARES [velmora-scan options]
#   velmora-scan --merge --files-from LIST $(seq -f lambda.%g.tsv SHARES) > lambda.tsv
# Sized for 1000 24-hour recordings in 16 shares of 63, one core each: a
# recording takes 0.3 s of processor time at the default scales, in 41 MB;
# the time limit leaves room for about 30 s a recording (99 surrogates).
#SBATCH --job-name=velmora-scan
#SBATCH --array=1-16
#SBATCH --cpus-per-task=1
#SBATCH --mem=500M
#SBATCH --time=02:00:00
#SBATCH --output=lambda.%a.log
set -euo pipefail
list=$1
shares=$2
shift 2
if [ "$SLURM_ARRAY_TASK_ID" -lt 1 ] || [ "$SLURM_ARRAY_TASK_ID" -gt "$shares" ]; then
  echo "array index $SLURM_ARRAY_TASK_ID is not a share from 1 to $shares" >&2
  exit 2
fi
velmora-scan -j "$SLURM_CPUS_PER_TASK" "$@" --files-from "$list" \
  --shard "$SLURM_ARRAY_TASK_ID/$shares" > "lambda.$SLURM_ARRAY_TASK_ID.tsv"
