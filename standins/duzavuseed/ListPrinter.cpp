/*
 * Walks the app manager's items by id and builds the text list, with each folder followed by its
 * children. Every item, child and folder interface handed out is released once its line is
 * written.
 */
#include "ListPrinter.h"

#include <vector>

namespace {

std::wstring Text(const wchar_t* text) {
    // A null string becomes an empty field, which keeps the columns in place.
    return text ? text : L"";
}

std::wstring ProgramFields(IAppItem* item) {
    return Text(item->GetName()) + L"\t" + Text(item->GetPath()) + L"\t" +
           Text(item->GetArguments());
}

// Finishes the line that DescribeAppList began: the caller has written everything up to the tab
// before the child count.
void DescribeFolder(IAppItem* item, std::wstring& out) {
    IAppFolder* folder = nullptr;
    // This QueryInterface returns nonzero for success, unlike COM's, where S_OK is zero.
    if (!item->QueryInterface(IID_IAppFolder, reinterpret_cast<void**>(&folder)) || !folder) {
        out += L"0\r\n";
        return;
    }
    const int count = folder->GetCount();
    out += std::to_wstring(count) + L"\r\n";
    for (int i = 0; i < count; ++i) {
        IAppItem* child = nullptr;
        if (!folder->GetChildAt(i, &child) || !child) continue;
        out += L"child\t" + std::to_wstring(i) + L"\t" + std::to_wstring(child->GetId()) + L"\t" +
               ProgramFields(child) + L"\r\n";
        child->Release();
    }
    folder->Release();
}

}  // namespace

std::wstring DescribeAppList(IAppManager* manager) {
    std::wstring out;
    const int count = manager->GetCount();
    if (count <= 0) return out;
    std::vector<DWORD> ids(static_cast<size_t>(count));
    const int n = manager->GetIds(ids.data(), count);
    // Only the n ids actually delivered are used. An item that cannot be fetched is skipped, but
    // the later ones keep their index. A folder at index 2 with id 7 starts with "folder", 2 and
    // 7.
    for (int i = 0; i < n; ++i) {
        IAppItem* item = nullptr;
        if (!manager->GetItem(ids[static_cast<size_t>(i)], &item) || !item) continue;
        const std::wstring head =
            std::to_wstring(i) + L"\t" + std::to_wstring(item->GetId()) + L"\t";
        if (item->GetKind() == kAppItemKindFolder) {
            out += L"folder\t" + head + Text(item->GetName()) + L"\t";
            DescribeFolder(item, out);
        } else {
            out += L"item\t" + head + ProgramFields(item) + L"\r\n";
        }
        item->Release();
    }
    return out;
}
