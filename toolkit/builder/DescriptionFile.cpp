#include "builder/DescriptionFile.h"

#include "resource/ResourcePackage.h"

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
    bytes->push_back('\0');
    return true;
}
