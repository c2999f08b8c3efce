% OUT = velmora_call (CALL, ...): velmora_mex (CALL, ...), its errors raised
% again with velmora's message alone (Octave puts the MEX file's name in
% front of it) and the same identifier.
function out = velmora_call (varargin)
  try
    out = velmora_mex (varargin{:});
  catch failure
    error (failure.identifier, '%s', regexprep (failure.message, '^velmora_mex: ', ''));
  end
end
