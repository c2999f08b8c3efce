% SURROGATE = velmora_surrogate (INTERVALS)
% SURROGATE = velmora_surrogate (INTERVALS, NAME, VALUE, ...)
%
% One surrogate of the intervals, exactly as velmora-scan makes its surrogate
% number NUMBER of a whole recording with this seed: the same values in
% another order. SURROGATE is a column vector.
%
% Options, as name-value pairs:
%   'kind'    'iaaft' (the default): reordered to keep nearly the same
%             amplitude spectrum, as a linear Gaussian process seen through
%             a fixed monotone function would; 'shuffle': a random order,
%             every correlation destroyed
%   'seed'    a whole number from 0 to 2^53 (default 1)
%   'number'  the surrogate's number, a whole number from 0 to 2^53
%             (default 0)
%
% Example:
%   s = velmora_surrogate (rr, 'seed', 7);
%   isequal (sort (s), sort (rr(:)))
%
% See also: velmora_scan (its 'surrogates' option analyses many).
function surrogate = velmora_surrogate (intervals, varargin)
  if (nargin < 1)
    print_usage ();
  end
  made = velmora_call ('surrogate', intervals, varargin{:});
  surrogate = made.intervals;
end
