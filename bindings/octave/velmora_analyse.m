% RESULT = velmora_analyse (INTERVALS)
% RESULT = velmora_analyse (INTERVALS, NAME, VALUE, ...)
%
% velmora's analysis of a heart-rate interval series at one scale, exactly as
% the velmora command computes it: RESULT.sd and RESULT.lambda equal the
% numbers on velmora's summary line.
%
% INTERVALS is a real double vector, finite and not negative, in seconds
% unless 'unit' says otherwise. Options, as name-value pairs:
%   'scale'          the scale in seconds, at least 2 (default 25)
%   'unit'           's' or 'ms': what the intervals are (default 's')
%   'step'           the resampling interval in seconds, at least 0.01 (0.25)
%   'interpolation'  'step', 'linear' or 'spline' (default 'step')
%   'order'          the detrending order, 0 for none (default 2)
%   'method'         'normal' or 'svd': how the trend is fitted ('normal')
%   'bins'           histogram bins, at least 2 (default 100)
%   'moment'         the order of the moment behind lambda (default 0.25)
%
% RESULT is a struct with fields scale, step, n_intervals, scale_pts,
% n_increments, sd (1000 x the standard deviation of the increments),
% lambda, lambda2 (lambda squared as estimated; lambda is 0 where it is at or
% below zero), flags (comma-separated words that say why lambda should not be
% published as it stands, '' when there is nothing to say; then a warning
% with the identifier velmora:data says what they mean), and the columns
% increments (standardised), centers, hist and model (velmora's density
% file).
%
% Errors carry velmora's message, with the identifier velmora:bad_argument
% (an argument that cannot be used) or velmora:failed (velmora would stop on
% these data, e.g. a recording too short for the scale). Ctrl-C stops the
% call with the identifier velmora:interrupted.
%
% Example:
%   rr = velmora_read ('healthy000_secs.txt');
%   r = velmora_analyse (rr, 'scale', 100, 'order', 1);
%   printf ('%7.1f %5.4f\n', r.sd, r.lambda);
%
% See also: velmora_scan, velmora_clean, velmora_read.
function result = velmora_analyse (intervals, varargin)
  if (nargin < 1)
    print_usage ();
  end
  result = velmora_call ('analyse', intervals, varargin{:});
  velmora_warn_flags ('velmora_analyse', result.flags);
end
