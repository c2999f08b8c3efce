% INTERVALS = velmora_read (PATH)
% INTERVALS = velmora_read (PATH, NAME, VALUE, ...)
% [INTERVALS, RECORDING] = velmora_read (...)
%
% Reads a recording in any format the velmora commands read: a plain text
% list of intervals, a list of beat times, a delimited export (comma,
% semicolon or tab; decimal commas in semicolon and tab files) or a WFDB
% beat annotation record (PATH is the annotation file, such as '100.atr',
% with its header 100.hea beside it), whose normal-to-normal intervals it
% takes. INTERVALS is a column vector in seconds.
%
% Options, as name-value pairs:
%   'format'     'auto' (the default: a WFDB record when a header is beside
%                the file, a delimited export when the first row names
%                columns, else a list of intervals), 'intervals', 'times',
%                'delimited' or 'wfdb'
%   'column'     a delimited export's column, by its header's name or its
%                number from 1 (default: the only numeric column)
%   'normal'     the labels of a WFDB record's normal beats (default 'N')
%   'unit'       's' or 'ms' (default: from a delimited column's name, or
%                milliseconds when the median value is above 100)
%   'frequency'  a WFDB record's samples per second, in place of its
%                header's
%
% RECORDING is a struct of what the reader knows: format (a string);
% origin_row and origin_time (each interval's line of the file and the time
% of the beat that ends it, NaN where the format has none); dropped_row,
% dropped_time, dropped_value, dropped_text and dropped_reason (what the
% reader left out: a WFDB beat's label, or 'empty' and 'not a number');
% beat_times and beat_labels (a WFDB record's every beat); frequency,
% start_seconds (the header's clock time of sample 0, from midnight; NaN
% when unknown) and start_date ([year month day], or empty); notes.
%
% Errors carry the identifier velmora:read_failed and the reader's message.
%
% Example:
%   [rr, rec] = velmora_read ('100.atr');
%   rec.notes
%
% See also: velmora_clean, velmora_analyse, velmora_scan.
function [intervals, recording] = velmora_read (path, varargin)
  if (nargin < 1)
    print_usage ();
  end
  recording = velmora_call ('read', path, varargin{:});
  intervals = recording.intervals;
  recording = rmfield (recording, 'intervals');
  recording.format = recording.format{1};
end
