// Reading and parsing a UI description file through its resource package.
#pragma once
#include <windows.h>

#include <vector>

class TiXmlDocument;
class TiXmlElement;

// The file's bytes followed by zero bytes (TinyXML reads up to three bytes
// past the last one when it ends in a UTF-8 lead byte); false when nothing
// was read.
bool ReadDescriptionFile(const wchar_t* packageName, const wchar_t* path, std::vector<char>* bytes);

// Parses bytes read by ReadDescriptionFile as UTF-8 and returns the
// document's first element. A document that is not well-formed, or that
// nests deeper than kMaxXmlNesting (builder/XmlNesting.h), is refused as a
// whole (null), so nothing of a half-parsed file is ever built.
const TiXmlElement* ParseDescriptionBytes(const std::vector<char>& bytes, TiXmlDocument* doc);
