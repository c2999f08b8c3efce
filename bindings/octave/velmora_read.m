% INTERVALS = velmora_read (PATH)
% INTERVALS = velmora_read (PATH, 'format', FORMAT)
%
% Reads the intervals of a recording from a file as velmora reads them: a
% plain text list of intervals, one per line, in the file's own unit. FORMAT
% is 'auto' (the default) or 'intervals'. INTERVALS is a column vector.
%
% Errors carry the identifier velmora:read_failed and say why.
%
% See also: velmora_clean, velmora_analyse.
function intervals = velmora_read (path, varargin)
  if (nargin < 1)
    print_usage ();
  end
  recording = velmora_call ('read', path, varargin{:});
  intervals = recording.intervals;
end
