% The Octave gateway's tests, run by octave-cli from the repository:
%
%   octave-cli --no-gui bindings/octave/tests/run_tests.m
%
% velmora_analyse gives velmora's summary line and the Python module's
% numbers bit for bit on the shared recordings (tests/bindings/identity.tsv);
% scan equals analyse; clean and read; bad arguments raise velmora's message
% with an identifier. Exits with status 1 on the first failure.
1;

function check (condition, varargin)
  if (! condition)
    error ('velmora_test:failed', varargin{:});
  end
end

function expect_error (identifier, pattern, body)
  try
    body ();
  catch failure
    check (strcmp (failure.identifier, identifier), 'identifier %s, not %s (%s)', failure.identifier, ...
           identifier, failure.message);
    check (! isempty (regexp (failure.message, pattern, 'once')), 'message "%s" does not match "%s"', ...
           failure.message, pattern);
    return;
  end
  error ('velmora_test:failed', 'no error, where %s was expected', identifier);
end

here = fileparts (mfilename ('fullpath'));
repository = getenv ('VELMORA_REPOSITORY');
if (isempty (repository))
  repository = fullfile (here, '..', '..', '..');
end
addpath (fullfile (repository, 'bindings', 'octave'));
shared = fullfile (repository, '..', 'shared', 'data');

warning ('off', 'velmora:data');  % the recordings as read carry flags; one test below checks the warning
try
  % On the shared recordings: velmora's summary line and the Python module's bits.
  lines = strsplit (strtrim (fileread (fullfile (repository, 'tests', 'bindings', 'identity.tsv'))), "\n");
  header = strsplit (lines{1}, "\t", 'CollapseDelimiters', false);
  column = @(name) find (strcmp (header, name));
  check (numel (lines) == 13, 'the reference holds %d cases, not 12', numel (lines) - 1);
  recordings = struct ();
  for i = 2:numel (lines)
    case_ = strsplit (lines{i}, "\t", 'CollapseDelimiters', false);
    name = case_{column('recording')};
    key = matlab.lang.makeValidName (name);
    if (! isfield (recordings, key))
      recordings.(key) = velmora_read (fullfile (shared, name));
    end
    options = {};
    % velmora_read gives seconds, whatever unit the file is in.
    for pair = strsplit (case_{column('options')}, ',')
      if (! isempty (pair{1}) && ! strncmp (pair{1}, 'unit=', 5))
        parts = strsplit (pair{1}, '=');
        number = str2double (parts{2});
        if (isnan (number))
          options(end+1:end+2) = {parts{1}, parts{2}};
        else
          options(end+1:end+2) = {parts{1}, number};
        end
      end
    end
    r = velmora_analyse (recordings.(key), options{:});
    what = [name ' ' case_{column('options')}];
    check (strcmp (sprintf ('%7.1f', r.sd), case_{column('velmora_sd')}), 'sd of %s', what);
    check (strcmp (sprintf ('%5.4f', r.lambda), case_{column('velmora_lambda')}), 'lambda of %s', what);
    check (strcmp (sprintf ('%.17g', r.sd), case_{column('python_sd')}), 'sd bits of %s', what);
    check (strcmp (sprintf ('%.17g', r.lambda), case_{column('python_lambda')}), 'lambda bits of %s', what);
  end

  % scan's rows equal analyse; an error row has NaN and velmora's message.
  rr = 0.8 + 0.05 * sin ((1:6000)' / 7) + 0.02 * cos ((1:6000)' / 3);
  t = velmora_scan (rr, 'scales', [10 40 1e5], 'order', 1, 'interpolation', 'linear');
  for i = 1:2
    one = velmora_analyse (rr, 'scale', t.scale_s(i), 'order', 1, 'interpolation', 'linear');
    check (t.sd(i) == one.sd && t.lambda(i) == one.lambda, 'scan row %d differs from analyse', i);
  end
  check (isequal (t.status, {'ok'; 'ok'; 'error'}), 'scan status');
  check (isnan (t.sd(3)) && isnan (t.lambda(3)) && ! isempty (t.message{3}), 'scan error row');
  text = velmora_scan (rr, 'scales', '10,40', 'order', 1, 'interpolation', 'linear');
  check (isequal (text.sd, t.sd(1:2)), 'scales as text');
  check (numel (velmora_scan (rr).scale_s) == 11, 'the default scales');
  r = velmora_analyse (rr, 'scale', 10, 'bins', 40);
  check (numel (r.centers) == 40 && numel (r.increments) == r.n_increments && r.n_intervals == 6000, 'fields');
  check (iscolumn (r.increments), 'arrays are columns');

  % Windows: each row equals analyse on the window's intervals.
  w = velmora_scan (rr, 'scales', 25, 'window', '30min', 'window_step', 900, 'start_time', '23:30');
  check (isequal (w.window_start_s', [0 900 1800 2700]), 'window starts');
  check (strcmp (w.clock_start{2}, '23:45:00'), 'clock_start');
  times = cumsum (rr);
  inside = rr(times >= 900 & times < 2700);
  one = velmora_analyse (inside, 'scale', 25);
  check (w.sd(2) == one.sd && w.lambda(2) == one.lambda && w.n_intervals(2) == numel (inside), 'window row');
  expect_error ('velmora:bad_argument', 'start_time', @() velmora_scan (rr, 'period', '22:00-06:00'));

  % clean and read.
  cleaned = velmora_clean ([0.8 0.81 0.79 3.5 0.8 0.82 0.8 0.1 0.79 0.8 0.81 0.8], 'no_neighbourhood', true);
  check (isequal (cleaned.row, [4; 8]) && isequal (cleaned.rule, {'range'; 'range'}), 'clean');
  check (numel (cleaned.intervals) == 10, 'clean keeps the rest');
  directory = tempname ();
  mkdir (directory);
  path = fullfile (directory, 'rr.txt');
  fid = fopen (path, 'w');
  fprintf (fid, '0.8\n0.9\n1.0\n');
  fclose (fid);
  check (isequal (velmora_read (path), [0.8; 0.9; 1.0]), 'read');
  expect_error ('velmora:read_failed', 'missing.txt', @() velmora_read (fullfile (directory, 'missing.txt')));
  % A semicolon export with decimal commas and an empty cell, in milliseconds.
  fid = fopen (path, 'w');
  fprintf (fid, 'beat;rr_ms\n1;800\n2;900\n3;\n4;1000\n');
  fclose (fid);
  [intervals, recording] = velmora_read (path, 'column', 'rr_ms');
  check (max (abs (intervals - [0.8; 0.9; 1.0])) < 1e-12, 'read a delimited export in seconds');
  check (isequal (recording.origin_row, [2; 3; 5]) && isequal (recording.dropped_reason, {'empty'}), ...
         'what the reader dropped');
  check (strcmp (recording.format, 'delimited') && ! isfield (recording, 'intervals'), 'the recording struct');
  expect_error ('velmora:bad_argument', "'wfdb'", @() velmora_read (path, 'format', 'edf'));
  % A WFDB record: NN intervals; the other beats dropped by label.
  [record, info] = velmora_read (fullfile (shared, 'wfdb', '100.atr'));
  check (numel (record) == 2204 && info.frequency == 360, 'a WFDB record');
  check (sum (strcmp (info.dropped_reason, 'A')) == 66 && sum (strcmp (info.beat_labels, 'V')) == 1, ...
         'WFDB labels');
  confirm_recursive_rmdir (false, 'local');
  rmdir (directory, 's');

  % Bad arguments and failures: velmora's message with an identifier.
  expect_error ('velmora:bad_argument', '^scale must be at least 2 \(seconds\), not 1$', ...
                @() velmora_analyse (rr, 'scale', 1));
  expect_error ('velmora:bad_argument', "'step', 'linear' or 'spline'", ...
                @() velmora_analyse (rr, 'interpolation', 'cubic'));
  expect_error ('velmora:bad_argument', 'unknown number option', @() velmora_analyse (rr, 'scael', 10));
  expect_error ('velmora:bad_argument', 'name-value pairs', @() velmora_analyse (rr, 'scale'));
  expect_error ('velmora:bad_argument', 'bins must be a real number', @() velmora_analyse (rr, 'bins', [10 20]));
  expect_error ('velmora:bad_argument', 'real double vector', @() velmora_analyse (single (rr)));
  expect_error ('velmora:bad_argument', 'real double vector', @() velmora_analyse (reshape (rr, 100, 60)));
  expect_error ('velmora:bad_argument', '^interval 2 is -1', @() velmora_analyse ([0.8 -1 0.8]));
  expect_error ('velmora:bad_argument', '^intervals is empty$', @() velmora_analyse ([]));
  expect_error ('velmora:bad_argument', 'only velmora_scan takes scales', @() velmora_analyse (rr, 'scales', 10));
  expect_error ('velmora:failed', '.', @() velmora_analyse (repmat (0.8, 20, 1)));
  expect_error ('velmora:bad_argument', '^bins must be at most 1000000', @() velmora_analyse (rr, 'bins', 1e7));
  expect_error ('velmora:bad_argument', '^moment takes', @() velmora_analyse (rr, 'moment', 0));

  % Surrogates: scan's columns, and one surrogate as a reordering.
  first = rr(1:3000);
  s = velmora_scan (first, 'scales', [10 25], 'surrogates', 3, 'seed', '7');
  check (isequal (s.surrogates, [3; 3]) && all (s.surr_p > 0 & s.surr_p <= 1), 'surrogate columns');
  names = fieldnames (s);
  check (isequal (names(end-6:end)', {'surrogates', 'surr_mean', 'surr_sd', 'surr_p', 'status', 'flags', 'message'}), ...
         'surrogate columns before status');
  made = velmora_surrogate (first, 'seed', 7, 'number', 2);
  check (isequal (sort (made), sort (first)) && iscolumn (made), 'a surrogate is a reordering');
  check (isequal (velmora_surrogate (first, 'seed', 7, 'number', 2), made), 'the same seed, the same surrogate');
  check (! isequal (velmora_surrogate (first, 'seed', 7, 'number', 3), made), 'another number, another surrogate');
  check (isequal (sort (velmora_surrogate (first, 'kind', 'shuffle')), sort (first)), 'shuffle');
  expect_error ('velmora:bad_argument', "'iaaft' or 'shuffle'", @() velmora_surrogate (first, 'kind', 'phase'));
  expect_error ('velmora:bad_argument', 'seed must be a whole number', @() velmora_surrogate (first, 'seed', -1));
  expect_error ('velmora:bad_argument', "'kind', 'seed' and 'number'", @() velmora_surrogate (first, 'sed', 1));
  expect_error ('velmora:bad_argument', 'surrogates must be at least 0', ...
                @() velmora_scan (first, 'surrogates', -1));

  % On every shared recording, read then scan gives velmora-scan's rows,
  % flags included, and read, clean, then scan those of --clean.
  scan_bin = getenv ('VELMORA_SCAN_BIN');
  if (isempty (scan_bin))
    scan_bin = fullfile (repository, 'build', 'velmora-scan');
  end
  check (exist (scan_bin, 'file') == 2, '%s does not exist: build the commands or set VELMORA_SCAN_BIN', scan_bin);
  warning ('off', 'velmora:data');
  files = dir (fullfile (shared, '*.txt'));
  check (numel (files) >= 14, 'the shared recordings are missing');
  for f = files'
    path = fullfile (shared, f.name);
    recording = velmora_read (path);
    pairs = {velmora_scan(recording), ''; velmora_scan(velmora_clean (recording).intervals), '--clean'};
    for p = 1:2
      [status, out] = system (sprintf ('"%s" %s "%s" 2>/dev/null', scan_bin, pairs{p, 2}, path));
      check (status <= 1, 'velmora-scan failed on %s', f.name);
      rows = strsplit (regexprep (out, '\n+$', ''), "\n");  % empty last cells stay
      header = strsplit (rows{1}, "\t", 'CollapseDelimiters', false);
      t = pairs{p, 1};
      check (numel (rows) - 1 == numel (t.scale_s), '%s %s: row count', f.name, pairs{p, 2});
      for i = 2:numel (rows)
        cells = strsplit (rows{i}, "\t", 'CollapseDelimiters', false);
        cell_of = @(name) cells{strcmp (header, name)};
        for name = {'scale_s', 'scale_pts', 'n_intervals', 'n_increments', 'sd', 'lambda', 'lambda2'}
          mine = t.(name{1})(i - 1);
          theirs = str2double (cell_of (name{1}));
          check (mine == theirs || (isnan (mine) && isnan (theirs)), '%s %s row %d: %s', f.name, pairs{p, 2}, ...
                 i - 1, name{1});
        end
        for name = {'status', 'flags', 'message'}
          check (strcmp (t.(name{1}){i - 1}, cell_of (name{1})), '%s %s row %d: %s', f.name, pairs{p, 2}, ...
                 i - 1, name{1});
        end
      end
    end
  end
  warning ('on', 'velmora:data');
  lastwarn ('');
  nsr001 = velmora_read (fullfile (shared, 'nsr001_rr_secs.txt'));
  flagged = velmora_scan (nsr001, 'scales', 25);
  [message, id] = lastwarn ();
  check (strcmp (id, 'velmora:data') && ! isempty (strfind (message, 'offset: the first interval')), ...
         'a flagged scan warns velmora:data, not "%s"', message);
  check (strcmp (flagged.flags{1}, 'offset,gaps'), 'nsr001 flags: %s', flagged.flags{1});

  % Every function has its help text.
  for name = {'velmora_read', 'velmora_clean', 'velmora_analyse', 'velmora_scan', 'velmora_surrogate'}
    check (numel (get_help_text (name{1})) > 200, 'no help text for %s', name{1});
  end
catch failure
  fprintf (2, 'FAILED: %s\n', failure.message);
  exit (1);
end
printf ('Octave gateway: all tests passed\n');
