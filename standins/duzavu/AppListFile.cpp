/*
 * Turns the app list into text records and back. Encoding writes the settings first, then the top
 * level in display order, with each folder's children directly behind it; that position is the
 * only link between child and folder. Decoding feeds the records to the store in the same order
 * and either accepts them all or empties the store again.
 */
#include "AppListFile.h"

#include <cwchar>

#include "TextRecord.h"

namespace {

const wchar_t kFormat[] = L"DUZavuAppMgr 1";

std::wstring FormatInt(int value) {
    return std::to_wstring(value);
}

// Reads every value FormatInt writes, INT_MIN included.
bool ParseInt(const std::wstring& text, int& value) {
    const bool negative = !text.empty() && text[0] == L'-';
    unsigned long magnitude = 0;
    if (!ParseUInt(negative ? text.substr(1) : text, magnitude)) return false;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // negation below is done in 64 bits, where it cannot overflow.
    const unsigned long long limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (magnitude > limit) return false;
    value = static_cast<int>(negative ? -static_cast<long long>(magnitude)
                                      : static_cast<long long>(magnitude));
    return true;
}

// The order here must match the indexes in ReadProgram: the id is field 1, the icon index field 7.
Fields ProgramFields(const wchar_t* kind, const AppRecord& r) {
    return {kind,        FormatUInt(r.id), r.name,     r.path,
            r.arguments, r.workingDir,     r.iconPath, FormatInt(r.iconIndex)};
}

bool ReadProgram(const Fields& f, AppRecord& r) {
    unsigned long id = 0;
    // Extra fields at the end are tolerated. On failure r may be half filled, so the caller has to
    // drop it.
    if (f.size() < 8 || !ParseUInt(f[1], id) || !ParseInt(f[7], r.iconIndex)) return false;
    r.id = id;
    r.name = f[2];
    r.path = f[3];
    r.arguments = f[4];
    r.workingDir = f[5];
    r.iconPath = f[6];
    return !r.path.empty();
}

}  // namespace

std::string EncodeAppList(const AppStore& store) {
    RecordWriter writer(kFormat);
    // The next id is saved so that a removed item's id is not reused: with ids 1 to 3 given and 3
    // removed, the file holds 4 and the next item gets 4.
    writer.Add({L"settings", store.AutoSort() ? L"1" : L"0", FormatUInt(store.NextId())});
    for (const AppRecordPtr& r : store.Top()) {
        if (r->folder) {
            writer.Add({L"folder", FormatUInt(r->id), r->name});
            for (const AppRecordPtr& c : r->children) writer.Add(ProgramFields(L"child", *c));
        } else {
            writer.Add(ProgramFields(L"item", *r));
        }
    }
    return writer.Finish();
}

bool DecodeAppList(const std::string& bytes, AppStore& store, std::wstring& reason) {
    std::vector<Fields> records;
    store.Reset(false, 1);
    if (!ReadRecords(bytes, kFormat, records, reason)) return false;
    unsigned long nextId = 1;
    bool autoSort = false;
    size_t i = 0;
    // The settings record is optional. Without it counting starts at 1, and the ids loaded push it
    // up.
    if (!records.empty() && records[0][0] == L"settings") {
        if (records[0].size() < 3 || !ParseUInt(records[0][2], nextId)) {
            reason = L"the settings line cannot be read";
            return false;
        }
        autoSort = records[0][1] == L"1";
        i = 1;
    }
    store.Reset(autoSort, nextId);
    AppRecordPtr folder;
    for (; i < records.size(); ++i) {
        const Fields& f = records[i];
        AppRecord r;
        if (f[0] == L"item") {
            if (!ReadProgram(f, r)) break;
            store.LoadTop(std::move(r));
            // Closes the current folder, so a child record right after a plain item is refused
            // instead of joining an earlier folder.
            folder.reset();
        } else if (f[0] == L"folder") {
            unsigned long id = 0;
            if (f.size() < 3 || !ParseUInt(f[1], id)) break;
            r.id = id;
            r.folder = true;
            r.name = f[2];
            folder = store.LoadTop(std::move(r));
        } else if (f[0] == L"child") {
            if (!folder || !ReadProgram(f, r)) break;
            store.LoadChild(folder, std::move(r));
        }
        // Other kinds belong to a later version and are skipped.
    }
    // Each break above leaves i at the bad record, so i reaches the end only if all were accepted.
    // The reason counts from 1.
    if (i != records.size()) {
        reason = L"record " + std::to_wstring(i + 1) + L" cannot be read";
        store.Reset(false, 1);
        return false;
    }
    return true;
}
