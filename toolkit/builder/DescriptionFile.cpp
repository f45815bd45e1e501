/*
 * Turns a packaged file into a TinyXML tree in two steps: the read leaves zero-terminated bytes,
 * and the parse refuses bytes without that ending.
 */
#include "builder/DescriptionFile.h"

#include <tinyxml.h>

#include "builder/XmlNesting.h"
#include "resource/ResourcePackage.h"

namespace {
const size_t kZeroPadding = 4;
}

bool ReadDescriptionFile(const wchar_t* packageName, const wchar_t* path,
                         std::vector<char>* bytes) {
    if (!path) return false;
    CResourcePackage* package = GetResourcePackage(packageName ? packageName : L"");
    if (!package) return false;
    CXAutoArray<unsigned char> data;
    const int32_t size = package->ReadFileBytes(path, data);
    if (size <= 0 || !data) return false;
    const char* begin = reinterpret_cast<const char*>(data.Get());
    bytes->assign(begin, begin + size);
    bytes->insert(bytes->end(), kZeroPadding, '\0');
    return true;
}

const TiXmlElement* ParseDescriptionBytes(const std::vector<char>& bytes, TiXmlDocument* doc) {
    // Parse gets a bare pointer and stops at a zero byte, so an unterminated buffer must not reach
    // it.
    if (bytes.empty() || bytes.back() != '\0') return nullptr;
    if (!IsXmlNestingWithin(bytes.data(), bytes.size(), kMaxXmlNesting)) return nullptr;
    doc->Parse(bytes.data(), nullptr, TIXML_ENCODING_UTF8);
    if (doc->Error()) return nullptr;
    // The element belongs to doc, so doc has to outlive every use of the result.
    return doc->RootElement();
}
