% CLEANED = velmora_clean (INTERVALS)
% CLEANED = velmora_clean (INTERVALS, NAME, VALUE, ...)
%
% Removes the intervals that velmora-clean removes: the offset of the first
% value, values outside a range, and values far from the median of their
% neighbours, in that order.
%
% Options, as name-value pairs (velmora-clean's options):
%   'unit'              'auto' (milliseconds when the median value is above
%                       100, else seconds), 's' or 'ms' (default 'auto')
%   'offset_factor'     the first value goes when it is more than this many
%                       times the median of the others (default 3)
%   'min', 'max'        the range kept, in seconds (defaults 0.3 and 2)
%   'neighbours'        kept values on each side of the neighbourhood (5)
%   'threshold'         the largest accepted distance from the
%                       neighbourhood's median, as a fraction of it (0.3)
%   'no_offset', 'no_range', 'no_neighbourhood'
%                       true to leave that rule out (default false)
%
% CLEANED is a struct: intervals (the kept intervals in seconds) and the
% removed values as columns row (counted from 1), value (as given) and rule
% (a cell array: 'offset', 'range' or 'neighbourhood').
%
% See also: velmora_analyse, velmora_read.
function cleaned = velmora_clean (intervals, varargin)
  if (nargin < 1)
    print_usage ();
  end
  cleaned = velmora_call ('clean', intervals, varargin{:});
end
