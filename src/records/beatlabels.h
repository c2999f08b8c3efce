#pragma once

namespace velmora {

// The one-character label of an annotation code of the MIT format (1 = 'N',
// 5 = 'V', 8 = 'A', 28 = '+', ...); '\0' for a code without one.
char beatlabel(int code);

// Whether the code marks a beat (N L R B A a J S V r F e j n E / f Q ?),
// rather than a rhythm change, a note or another non-beat annotation.
bool isbeat(int code);

// Whether the label is that of a beat.
bool isbeatlabel(char label);

}  // namespace velmora
