#include "toolkit/core/CellTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr std::size_t BlockSize = 1 << 20;
// A row bigger than this gets a block of its own.
constexpr std::size_t OwnBlock = BlockSize / 4;
// Freeing this much at once is worth handing the pages back to the system.
constexpr std::size_t GiveBackBytes = 4 << 20;

std::size_t LengthSize(std::size_t n)
{
    std::size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

char* PutLength(char* p, std::size_t n)
{
    while (n >= 0x80) {
        *p++ = static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    *p++ = static_cast<char>(n);
    return p;
}

void AppendLength(std::string& s, std::size_t n)
{
    char buffer[10];
    s.append(buffer, PutLength(buffer, n));
}

std::string_view NextText(const char*& p)
{
    std::size_t n = 0;
    int shift = 0;
    unsigned char b;
    do {
        b = static_cast<unsigned char>(*p++);
        n |= static_cast<std::size_t>(b & 0x7F) << shift;
        shift += 7;
    } while (b & 0x80);
    std::string_view text(p, n);
    p += n;
    return text;
}

}  // namespace

std::string_view CellTable::Cell(std::size_t row, int col) const
{
    if (row >= rows_.size() || col < 0 || col >= cols_)
        return {};
    const Row& r = rows_[row];
    if (static_cast<std::uint32_t>(col) >= r.cells)
        return {};
    const char* p = Bytes(r);
    for (int c = 0; c < col; ++c)
        NextText(p);
    return NextText(p);
}

void CellTable::SetCell(std::size_t row, int col, std::string_view text)
{
    if (row >= rows_.size() || col < 0 || col >= cols_)
        return;
    Row& r = rows_[row];
    const auto at = static_cast<std::uint32_t>(col);

    // Appended after the row's last text, in place when the row ends its block.
    if (at >= r.cells) {
        if (text.empty())
            return;
        const std::size_t need = (at - r.cells) + LengthSize(text.size()) + text.size();
        if (r.block != None && r.block == current_) {
            Block& b = blocks_[r.block];
            if (r.offset + r.size == b.used && b.capacity - b.used >= need &&
                std::size_t{r.size} + need <= None) {
                char* p = b.bytes.get() + b.used;
                std::memset(p, 0, at - r.cells);  // the empty texts in between
                p = PutLength(p + (at - r.cells), text.size());
                std::memcpy(p, text.data(), text.size());
                b.used += need;
                b.live += need;
                live_ += need;
                r.size += static_cast<std::uint32_t>(need);
                r.cells = at + 1;
                return;
            }
        }
    }

    // Otherwise the row is encoded anew.
    std::string& s = scratch_;
    s.clear();
    const std::uint32_t count = std::max(r.cells, at + 1);
    const char* p = r.block != None ? Bytes(r) : nullptr;
    std::size_t kept = 0;        // bytes up to the last non-empty text
    std::uint32_t cells = 0;
    for (std::uint32_t c = 0; c < count; ++c) {
        std::string_view cell = c < r.cells ? NextText(p) : std::string_view();
        if (c == at)
            cell = text;
        AppendLength(s, cell.size());
        s.append(cell);
        if (!cell.empty()) {
            kept = s.size();
            cells = c + 1;
        }
    }
    s.resize(kept);
    if (s.size() > None)
        throw std::length_error("cell texts too long");
    const auto size = static_cast<std::uint32_t>(s.size());

    if (size == 0) {
        Release(r);
        r = Row{};
    } else if (r.block != None && size <= r.size) {
        std::memcpy(blocks_[r.block].bytes.get() + r.offset, s.data(), size);
        Shrink(r, size, cells);
    } else {
        Row moved;
        char* to = Place(moved, size);
        std::memcpy(to, s.data(), size);
        Release(r);
        moved.cells = cells;
        r = moved;
    }
    if (s.capacity() > OwnBlock)
        std::string().swap(s);
    CompactIfWasteful();
}

char* CellTable::Place(Row& row, std::size_t size)
{
    std::uint32_t b;
    auto newBlock = [this](std::size_t capacity) {
        std::uint32_t i;
        if (!freeBlocks_.empty()) {
            i = freeBlocks_.back();
            freeBlocks_.pop_back();
        } else {
            i = static_cast<std::uint32_t>(blocks_.size());
            blocks_.emplace_back();
        }
        Block& block = blocks_[i];
        block.bytes.reset(new char[capacity]);
        block.capacity = capacity;
        block.used = block.live = 0;
        held_ += capacity;
        return i;
    };
    if (size > OwnBlock) {
        b = newBlock(size);
    } else {
        if (current_ == None || blocks_[current_].capacity - blocks_[current_].used < size) {
            if (current_ != None && blocks_[current_].live == 0)
                FreeBlock(current_);
            current_ = newBlock(BlockSize);
        }
        b = current_;
    }
    Block& block = blocks_[b];
    row.block = b;
    row.offset = static_cast<std::uint32_t>(block.used);
    row.size = static_cast<std::uint32_t>(size);
    block.used += size;
    block.live += size;
    live_ += size;
    return block.bytes.get() + row.offset;
}

void CellTable::Release(Row& row)
{
    if (row.block == None)
        return;
    Block& b = blocks_[row.block];
    b.live -= row.size;
    live_ -= row.size;
    if (b.live == 0) {
        if (row.block == current_)
            b.used = 0;
        else
            FreeBlock(row.block);
    }
    row = Row{};
}

void CellTable::Shrink(Row& row, std::uint32_t size, std::uint32_t cells)
{
    Block& b = blocks_[row.block];
    const std::uint32_t freed = row.size - size;
    b.live -= freed;
    live_ -= freed;
    if (row.offset + row.size == b.used)
        b.used -= freed;  // the row ends its block: the block's tail is free again
    row.size = size;
    row.cells = cells;
}

void CellTable::FreeBlock(std::uint32_t i)
{
    Block& b = blocks_[i];
    held_ -= b.capacity;
    b.bytes.reset();
    b.capacity = b.used = b.live = 0;
    freeBlocks_.push_back(i);
}

void CellTable::CompactIfWasteful()
{
    if (held_ <= 2 * live_ + 4 * BlockSize)
        return;
    const std::size_t before = held_;
    std::vector<Block> old;
    old.swap(blocks_);
    freeBlocks_.clear();
    current_ = None;
    live_ = held_ = 0;
    for (Row& r : rows_) {
        if (r.block == None)
            continue;
        const char* from = old[r.block].bytes.get() + r.offset;
        const std::uint32_t cells = r.cells;
        std::memcpy(Place(r, r.size), from, r.size);
        r.cells = cells;
    }
    old.clear();
    GiveBack(before - held_);
}

void CellTable::SetRows(std::size_t n)
{
    if (n >= rows_.size()) {
        rows_.resize(n);
        return;
    }
    const std::size_t before = held_;
    for (std::size_t i = n; i < rows_.size(); ++i)
        Release(rows_[i]);
    rows_.resize(n);
    std::size_t freed = before - held_;
    if (rows_.capacity() > 2 * n + 1024) {
        freed += (rows_.capacity() - n) * sizeof(Row);
        rows_.shrink_to_fit();
    }
    if (n == 0)
        std::vector<std::uint32_t>().swap(freeBlocks_);
    GiveBack(freed);
    CompactIfWasteful();
}

void CellTable::SetCols(int n)
{
    n = std::max(0, n);
    if (n < cols_) {
        const auto keep = static_cast<std::uint32_t>(n);
        for (Row& r : rows_) {
            if (r.cells <= keep)
                continue;
            const char* start = Bytes(r);
            const char* p = start;
            std::size_t kept = 0;
            std::uint32_t cells = 0;
            for (std::uint32_t c = 0; c < keep; ++c)
                if (!NextText(p).empty()) {
                    kept = static_cast<std::size_t>(p - start);
                    cells = c + 1;
                }
            if (kept == 0)
                Release(r);
            else
                Shrink(r, static_cast<std::uint32_t>(kept), cells);
        }
        CompactIfWasteful();
    }
    cols_ = n;
}

std::size_t CellTable::HeldBytes() const { return held_ + rows_.capacity() * sizeof(Row); }

void CellTable::GiveBack(std::size_t freedBytes)
{
#if defined(__GLIBC__)
    // Small blocks freed in bulk stay with the allocator otherwise.
    if (freedBytes >= GiveBackBytes)
        malloc_trim(0);
#else
    (void)freedBytes;
#endif
}
