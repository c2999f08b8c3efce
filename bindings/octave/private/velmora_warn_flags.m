% velmora_warn_flags (WHAT, FLAGS): one warning 'velmora:data' when any of a
% result's rows has flags (a cell array of comma-separated words, or one
% string): its number should not be published as it stands.
function velmora_warn_flags (what, flags)
  if (ischar (flags))
    flags = {flags};
  end
  words = {};
  for i = 1:numel (flags)
    parts = strsplit (flags{i}, ',');
    words = [words, parts(! cellfun (@isempty, parts))];
  end
  words = unique (words, 'stable');
  if (isempty (words))
    return;
  end
  texts = cellfun (@(word) [word ': ' velmora_mex('flag', word)], words, 'UniformOutput', false);
  warning ('velmora:data', '%s: %s', what, strjoin (texts, '; '));
end
