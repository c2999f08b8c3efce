#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One annotation of an annotation file: its code (1 to 58; see beatlabel)
// at a time in samples from the start of the record.
struct wfdb_annotation {
    std::int64_t sample = 0;
    int code = 0;
};

struct wfdb_annotations {
    std::vector<wfdb_annotation> list;  // in file order, times never decreasing
    double time_resolution = 0.0;       // samples per second from a note at time 0; 0 when there is none
};

// Reads an annotation file in the MIT format: 16-bit words, low byte first,
// a 6-bit code over a 10-bit time difference; SKIP (59) adds a signed 32-bit
// difference held in the next two words (high word first); NUM (60), SUB
// (61) and CHN (62) set fields of the annotation before them; AUX (63)
// attaches a byte string of the length in its low 10 bits, padded to an even
// count; a word of 0, or the end of the file after a whole word, ends it.
// The time is the running sum of the differences and SKIPs; it may dip
// below 0 or below the last annotation between annotations, but an
// annotation before sample 0, before the annotation ahead of it or beyond
// sample 2^53 is an error. Throws record_error, naming path, for those and
// for a file cut off inside a word or an operand.
wfdb_annotations parsewfdbannotations(std::string_view bytes, const std::string& path);

}  // namespace velmora
