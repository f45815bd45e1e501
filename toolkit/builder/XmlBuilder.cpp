/*
 * Turns parsed descriptions into live elements by recursion. CreateElementFromXml makes the object
 * through the class registry, already attached to its parent, then applies its attribute map and
 * then builds its children, which come back through the same function. Objects under "Properties"
 * take that path without a parent, before their owner's attributes are applied. The two file
 * loaders differ in the target: one makes a new element, the other fills an existing one.
 */
#include "builder/XmlBuilder.h"

#include <cstring>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "builder/ClassRegistry.h"
#include "builder/DescriptionFile.h"

namespace {

std::wstring FromUtf8(const char* text) {
    if (!text || !*text) return std::wstring();
    // With -1 the length counts the final zero: "abc" gives 4 and is cut to 3 below. A length of 0
    // means failure, 1 an empty text.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 1) return std::wstring();
    std::wstring out(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &out[0], length);
    out.resize(static_cast<size_t>(length - 1));
    return out;
}

// The container's child description named `name`, or null.
const TiXmlElement* FindDescription(const TiXmlElement* container, const char* name) {
    if (!name) return nullptr;
    // Among descriptions of the same name the first one wins.
    for (const TiXmlElement* e = container->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* own = e->Attribute("Name");
        if (own && strcmp(own, name) == 0) return e;
    }
    return nullptr;
}

const TiXmlElement* ParseDescriptionFile(const wchar_t* packageName, const wchar_t* path,
                                         TiXmlDocument* doc) {
    std::vector<char> bytes;
    if (!ReadDescriptionFile(packageName, path, &bytes)) return nullptr;
    return ParseDescriptionBytes(bytes, doc);
}

}  // namespace

void BuildAttributeMap(const TiXmlElement* xml, const wchar_t* packageName, XAttributeMap* map) {
    for (const TiXmlAttribute* a = xml->FirstAttribute(); a; a = a->Next()) {
        (*map)[a->Name()] = XAttrValue(FromUtf8(a->Value()));
    }
    const TiXmlElement* properties = xml->FirstChildElement("Properties");
    if (!properties) return;
    for (const TiXmlElement* p = properties->FirstChildElement(); p; p = p->NextSiblingElement()) {
        // A property without a buildable object still enters the map, as an empty value, and
        // replaces an XML attribute of the same name.
        XAttrValue value;
        CXElement* object = nullptr;
        const TiXmlElement* description = p->FirstChildElement();
        if (description &&
            CreateElementFromXml(description, &object, nullptr, packageName) == S_OK && object) {
            value.SetObject(object);
            // Gives back the reference CreateElementFromXml added for the out pointer.
            object->Release();
        }
        (*map)[p->Value()] = value;
    }
}

void BuildChildren(const TiXmlElement* xml, CXElement* parent, const wchar_t* packageName) {
    const TiXmlElement* children = xml->FirstChildElement("Children");
    if (!children) return;
    for (const TiXmlElement* c = children->FirstChildElement(); c; c = c->NextSiblingElement()) {
        // The result is ignored so that one failed child does not stop its siblings.
        CreateElementFromXml(c, nullptr, parent, packageName);
    }
}

HRESULT CreateElementFromXml(const TiXmlElement* xml, CXElement** out, CXElement* parent,
                             const wchar_t* packageName) {
    if (!xml || (!out && !parent)) return E_FAIL;
    CXElement* element = nullptr;
    CreateElementByClassName(xml->Value(), &element, parent, packageName);
    // An unregistered tag also returns S_OK from the registry, so only the pointer tells whether
    // an element was made.
    if (!element) return E_FAIL;
    if (out) {
        *out = element;
        element->AddRef();
    }
    {
        // The block frees the map before the children are built, so the maps of outer elements
        // don't pile up during the recursion.
        XAttributeMap map;
        BuildAttributeMap(xml, packageName, &map);
        element->SetAttribute(&map);
    }
    BuildChildren(xml, element, packageName);
    // Drops the reference the registry handed over; the one added for out, if any, stays with the
    // caller.
    element->Release();
    return S_OK;
}

HRESULT LoadElementFromFile(const wchar_t* path, const char* name, CXElement** out,
                            const wchar_t* packageName) {
    TiXmlDocument doc;
    const TiXmlElement* container = ParseDescriptionFile(packageName, path, &doc);
    if (!container) return E_FAIL;
    const TiXmlElement* match = FindDescription(container, name);
    // The build's own result is not passed on, so a caller learns from *out whether an element was
    // made.
    if (match) CreateElementFromXml(match, out, nullptr, packageName);
    return S_OK;
}

HRESULT LoadElementInto(const wchar_t* packageName, const wchar_t* path, const char* name,
                        CXElement* element) {
    if (!element) return E_FAIL;
    TiXmlDocument doc;
    const TiXmlElement* container = ParseDescriptionFile(packageName, path, &doc);
    if (!container) return E_FAIL;
    const TiXmlElement* match = FindDescription(container, name);
    if (!match) return S_OK;
    {
        XAttributeMap map;
        BuildAttributeMap(match, packageName, &map);
        element->SetAttribute(&map);
    }
    BuildChildren(match, element, packageName);
    return S_OK;
}
