/*
 * Turns the bytes of single cells into rule fields. The list decoders share DecodeList, which
 * walks a cell with a CellReader and a function that reads one entry in the order it was written.
 * A registry or link rule is spread over two cells, and both decoders of a pair fill the same list
 * by position, so the first half has to be decoded before the second.
 */
#include "RuleCells.h"

#include <cstring>

namespace {

// Cursor over one cell. at_ never passes size_, so size_ - at_ is the number of bytes left and
// cannot wrap below zero.
class CellReader {
public:
    CellReader(const uint8_t* p, uint32_t size) : p_(p), size_(size) {}

    bool U32(uint32_t* out) {
        if (size_ - at_ < 4) return false;
        *out = uint32_t(p_[at_]) | (uint32_t(p_[at_ + 1]) << 8) | (uint32_t(p_[at_ + 2]) << 16) |
               (uint32_t(p_[at_ + 3]) << 24);
        at_ += 4;
        return true;
    }

    // u32 byte length, then that many bytes; the text ends at its first NUL.
    bool Text(std::string* out) {
        uint32_t length = 0;
        // Comparing with the bytes left avoids at_ + length, which could overflow for a huge
        // length.
        if (!U32(&length) || length > size_ - at_) return false;
        const char* s = reinterpret_cast<const char*>(p_ + at_);
        const void* nul = memchr(s, 0, length);
        out->assign(s, nul ? static_cast<const char*>(nul) - s : length);
        // Moves by the stored length, not by the text kept, so bytes after an early NUL do not
        // shift the next field.
        at_ += length;
        return true;
    }

private:
    const uint8_t* p_;
    uint32_t size_;
    uint32_t at_ = 0;
};

// Smallest encoded entry of each list: every text takes at least its length.
constexpr uint32_t kMinRegEntry = 7 * 4;
// REG2 and LINK2 entries hold three texts and one number, so four times 4 bytes is the least they
// take.
constexpr uint32_t kMinReg2Entry = 4 * 4;
constexpr uint32_t kMinLinkEntry = 5 * 4;
constexpr uint32_t kMinLink2Entry = 4 * 4;

bool ReadReg(CellReader& c, RegRule& r) {
    return c.U32(&r.rootKey) && c.Text(&r.subKey) && c.Text(&r.valueName) && c.Text(&r.iconFile) &&
           c.U32(&r.iconIndex) && c.Text(&r.mainFile) && c.Text(&r.arguments);
}

bool ReadReg2(CellReader& c, RegRule& r) {
    return c.Text(&r.requiredFile) && c.U32(&r.versionRootKey) && c.Text(&r.versionSubKey) &&
           c.Text(&r.versionValueName);
}

bool ReadLink(CellReader& c, LinkRule& r) {
    return c.Text(&r.linkPath) && c.Text(&r.iconFile) && c.U32(&r.iconIndex) &&
           c.Text(&r.exeName) && c.Text(&r.arguments);
}

bool ReadLink2(CellReader& c, LinkRule& r) {
    return c.Text(&r.extra1) && c.U32(&r.extra2) && c.Text(&r.extra3) && c.Text(&r.extra4);
}

// Shared list decoding: the list is sized from the cell when still empty,
// then filled entry by entry until one does not fit. An entry is kept only
// when all of it was read.
template <typename Rule, typename ReadFn>
void DecodeList(const uint8_t* cell, uint32_t size, uint32_t minEntry, std::vector<Rule>& list,
                ReadFn read) {
    if (!cell || size < 4) return;
    CellReader c(cell, size);
    uint32_t count = 0;
    c.U32(&count);
    // Limits the allocation below. A REG cell of 60 bytes has room for (60 - 4) / 28 = 2 entries,
    // so a stored count of 1000 becomes 2.
    const uint32_t capacity = (size - 4) / minEntry;
    if (count > capacity) count = capacity;
    if (count == 0) return;
    // A list filled by the first half keeps its length, and surplus second-half entries are
    // ignored. If this call sizes the list, entries after a failed one stay at their defaults.
    if (list.empty()) list.resize(count);
    for (uint32_t i = 0; i < count && i < list.size(); ++i) {
        // Starts from the existing entry, so that decoding a second half keeps the fields of the
        // first.
        Rule entry = list[i];
        if (!read(c, entry)) break;
        list[i] = std::move(entry);
    }
}

}  // namespace

void DecodeU32Cell(const uint8_t* cell, uint32_t size, uint32_t* out) {
    if (cell && size == 4) CellReader(cell, size).U32(out);
}

void DecodeNameCell(const uint8_t* cell, uint32_t size, std::string* out) {
    if (!cell || !size) return;
    const char* s = reinterpret_cast<const char*>(cell);
    const void* nul = memchr(s, 0, size);
    out->assign(s, nul ? static_cast<const char*>(nul) - s : size);
}

void DecodeRegCell(const uint8_t* cell, uint32_t size, std::vector<RegRule>& list) {
    DecodeList(cell, size, kMinRegEntry, list, ReadReg);
}

void DecodeReg2Cell(const uint8_t* cell, uint32_t size, std::vector<RegRule>& list) {
    DecodeList(cell, size, kMinReg2Entry, list, ReadReg2);
}

void DecodeLinkCell(const uint8_t* cell, uint32_t size, std::vector<LinkRule>& list) {
    DecodeList(cell, size, kMinLinkEntry, list, ReadLink);
}

void DecodeLink2Cell(const uint8_t* cell, uint32_t size, std::vector<LinkRule>& list) {
    DecodeList(cell, size, kMinLink2Entry, list, ReadLink2);
}
