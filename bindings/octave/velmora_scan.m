% TABLE = velmora_scan (INTERVALS)
% TABLE = velmora_scan (INTERVALS, NAME, VALUE, ...)
%
% velmora-scan's table for one recording: the intervals resampled once and
% analysed at each scale as velmora_analyse would. A scale that fails gives a
% row with status 'error' and velmora's message; the others go on.
%
% Options, as name-value pairs:
%   'scales'   seconds, each at least 2: a vector, or a string as
%              velmora-scan's --scales takes it ('10,25,100', or '10:1000:11'
%              for 11 scales evenly spaced on a log scale). Default:
%              velmora-scan's scales, 10 s to 1000 s.
%   'window'   consecutive windows of the recording, each analysed on its
%              own as velmora-scan's --window does: seconds, or a string
%              such as '30min' or '1h'
%   'window_step'  where each window starts after the previous one
%              (default: the window's length), as 'window'
%   'start_time'   the clock time of the recording's start, 'HH:MM[:SS]',
%              or seconds from midnight (a WFDB record's clock: its
%              RECORDING.start_seconds from velmora_read)
%   'beat_times'   each interval's beat time in seconds from the start of
%              the recording, ascending (velmora_read's origin_time); by
%              default the running sum of the intervals. With it,
%              'removed_times' and 'removed_seconds' give the beat times and
%              lengths of intervals taken out (the reader's dropped_time and
%              dropped_value), for the removed_s column
%   'period'   a daily period such as '22:00-06:00': each stretch of it in
%              the recording is one window; needs 'start_time'
%   'surrogates'   how many surrogates of the intervals (of each window) to
%              analyse at every scale exactly as the intervals themselves, as
%              velmora-scan's --surrogates: 0 (the default, none) to 100000
%   'surrogate_kind'   'iaaft' (the default) or 'shuffle', as for
%              velmora_surrogate
%   'seed'     the surrogates' seed: a whole number up to 2^53, or a string
%              holding any from 0 to 18446744073709551615 (default 1)
%   'unit', 'step', 'interpolation', 'order', 'method', 'bins', 'moment':
%              as for velmora_analyse.
%
% TABLE is a struct of columns: scale_s, scale_pts, n_intervals,
% n_increments, sd, lambda and lambda2 (lambda squared as estimated; NaN
% where velmora-scan's table leaves a cell empty, as in an error row),
% status, flags and message (cell arrays of strings). flags holds
% comma-separated words that say why a row's lambda should not be published
% as it stands (velmora-scan --help lists them); when any row has some, a
% warning with the identifier velmora:data says what they mean. With
% windows, window_start_s, window_end_s, clock_start and removed_s come
% first, one row per window and scale. With surrogates, the columns surrogates (how many
% were analysed at that scale), surr_mean and surr_sd (their lambdas' mean
% and standard deviation) and surr_p (one plus the surrogates whose lambda is
% at least the recording's, over one plus the surrogates) come before status.
%
% Errors carry velmora's message and an identifier, as for velmora_analyse;
% Ctrl-C stops the call with the identifier velmora:interrupted.
%
% Example:
%   t = velmora_scan (rr, 'scales', [10 25 100], 'order', 1);
%   [t.scale_s t.lambda]
%
% See also: velmora_analyse, velmora_surrogate.
function table = velmora_scan (intervals, varargin)
  if (nargin < 1)
    print_usage ();
  end
  table = velmora_call ('scan', intervals, varargin{:});
  velmora_warn_flags ('velmora_scan', table.flags);
end
