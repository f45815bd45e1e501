// Builds element trees from XML descriptions: the tag names a registered
// class, XML attributes become the attribute map's texts, "Properties"
// holds object-valued attributes and "Children" the child descriptions.
#pragma once
#include <windows.h>

#include "element/XElement.h"

class TiXmlElement;

// E_FAIL for a null description, when neither out nor parent is given, or
// when the tag is not a registered class. A child that cannot be built is
// skipped with its subtree.
HRESULT CreateElementFromXml(const TiXmlElement* xml, CXElement** out, CXElement* parent,
                             const wchar_t* packageName);

// Builds the top-level description named `name` (byte compare with its
// "Name" attribute) of a description file read through the package. E_FAIL
// when the file cannot be read, is not well-formed XML, nests deeper than
// kMaxXmlNesting (builder/XmlNesting.h) or holds no element;
// otherwise 0, also when nothing matched (*out then stays as it was).
HRESULT LoadElementFromFile(const wchar_t* path, const char* name, CXElement** out,
                            const wchar_t* packageName);

// Applies the matching description to an existing element: its attributes
// and properties, then its children built under the element.
HRESULT LoadElementInto(const wchar_t* packageName, const wchar_t* path, const char* name,
                        CXElement* element);

// The attribute map of one description (attributes, then "Properties").
void BuildAttributeMap(const TiXmlElement* xml, const wchar_t* packageName, XAttributeMap* map);
// Builds the descriptions under "Children" with `parent` as their parent.
void BuildChildren(const TiXmlElement* xml, CXElement* parent, const wchar_t* packageName);
