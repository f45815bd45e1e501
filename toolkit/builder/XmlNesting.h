// The nesting check made before TinyXML parses a document. TinyXML parses
// each element with a recursive call, so a well-formed file nested tens of
// thousands of levels deep overflows the stack inside the parser.
#pragma once
#include <cstddef>

// Far deeper than any skin layout nests.
constexpr int kMaxXmlNesting = 256;

// False when the document would take TinyXML (parsing UTF-8) more than
// `limit` elements deep. The scan reads the bytes the way TinyXML's parser
// does, without recursion, so it never counts fewer open elements than the
// parser will hold at any point the parser reaches; after the first point
// where the parser fails the count no longer matters. `bytes` holds `size`
// bytes; bytes past it count as zero.
bool IsXmlNestingWithin(const char* bytes, size_t size, int limit = kMaxXmlNesting);
