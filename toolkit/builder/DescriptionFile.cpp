#include "builder/DescriptionFile.h"

#if __has_include("resource/ResourcePackage.h")
#include "resource/ResourcePackage.h"

bool ReadDescriptionFile(const wchar_t* packageName, const wchar_t* path,
                         std::vector<char>* bytes) {
    if (!path) return false;
    CResourcePackage* package = GetResourcePackage(packageName ? packageName : L"");
    if (!package) return false;
    CXAutoArray<unsigned char> data;
    const int32_t size = package->ReadFileBytes(path, data);
    if (size <= 0 || !data) return false;
    bytes->assign(reinterpret_cast<const char*>(data.Get()),
                  reinterpret_cast<const char*>(data.Get()) + size);
    bytes->push_back('\0');
    return true;
}
#else
// Built before the resource packages exist: the path is read from disk.
bool ReadDescriptionFile(const wchar_t*, const wchar_t* path, std::vector<char>* bytes) {
    if (!path) return false;
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1 << 30);
    if (ok) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
             read == bytes->size();
    }
    CloseHandle(file);
    if (ok) bytes->push_back('\0');
    return ok;
}
#endif
