// The attribute map handed to CXElement::SetAttribute: attribute name (as
// written in the XML) to a text and an optional object from "Properties".
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <map>
#include <string>

// One attribute value; holds one reference on its object.
class XAttrValue {
public:
    XAttrValue() {}
    explicit XAttrValue(std::wstring text) : m_text(std::move(text)) {}
    XAttrValue(const XAttrValue& other) : m_text(other.m_text), m_object(other.m_object) {
        if (m_object) m_object->AddRef();
    }
    XAttrValue& operator=(const XAttrValue& other) {
        if (this != &other) {
            m_text = other.m_text;
            SetObject(other.m_object);
        }
        return *this;
    }
    ~XAttrValue() { SetObject(nullptr); }

    const std::wstring& Text() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }
    // The object without an added reference; null when there is none.
    IUnknown* Object() const { return m_object; }
    void SetObject(IUnknown* object) {
        if (object) object->AddRef();
        IUnknown* old = m_object;
        m_object = object;
        if (old) old->Release();
    }

private:
    std::wstring m_text;
    IUnknown* m_object = nullptr;
};

class XAttributeMap : public std::map<std::string, XAttrValue> {
public:
    const XAttrValue* Find(const char* key) const {
        const_iterator it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    // Each getter writes its result only when the key is present and
    // returns whether it was.
    bool GetText(const char* key, std::wstring* out) const;
    bool GetBool(const char* key, bool* out) const;
    bool GetInt(const char* key, int* out) const;
    bool GetRect(const char* key, RECT* out) const;
    bool GetPair(const char* key, int* first, int* second) const;  // "%d,%d" points and sizes
    bool GetColor(const char* key, COLORREF* out) const;
    void SetText(const char* key, const std::wstring& text) { (*this)[key] = XAttrValue(text); }
};

// Attribute text formats. Booleans are true only for exactly "true";
// integers are decimal as wcstol reads them; comma formats read as many
// numbers as the text holds and leave the rest 0.
bool ParseAttrBool(const std::wstring& text);
int ParseAttrInt(const std::wstring& text);
RECT ParseAttrRect(const std::wstring& text);
void ParseAttrPair(const std::wstring& text, int* first, int* second);
COLORREF ParseAttrColor(const std::wstring& text);  // "r,g,b", low 8 bits of each
