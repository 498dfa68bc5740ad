#pragma once
// The texts of a grid's cells, kept compactly: each row's texts lie one after
// the other in large shared blocks, each text after its length, so that a
// million rows of short texts cost little more than their bytes. Rows filled in
// order, cell after cell, are appended in place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CellTable {
public:
    CellTable() = default;
    CellTable(const CellTable&) = delete;
    CellTable& operator=(const CellTable&) = delete;

    std::size_t Rows() const { return rows_.size(); }
    int Cols() const { return cols_; }
    // New rows are empty; the texts of dropped rows are gone.
    void SetRows(std::size_t n);
    // Cells beyond n are dropped; new columns are empty.
    void SetCols(int n);
    // Empty outside the table. Valid until the next change.
    std::string_view Cell(std::size_t row, int col) const;
    // Ignored outside the table.
    void SetCell(std::size_t row, int col, std::string_view text);

    // Bytes held for the texts (blocks, used or not) and for the rows.
    std::size_t HeldBytes() const;

private:
    static constexpr std::uint32_t None = 0xFFFFFFFF;
    struct Row {
        std::uint32_t block = None;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;   // bytes of the encoded texts
        std::uint32_t cells = 0;  // texts stored; later cells are empty
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0, used = 0, live = 0;
    };

    // Room for size bytes; the row's old bytes stay where they were.
    char* Place(Row& row, std::size_t size);
    void Release(Row& row);
    // The row keeps its first size bytes, holding cells texts.
    void Shrink(Row& row, std::uint32_t size, std::uint32_t cells);
    void FreeBlock(std::uint32_t b);
    const char* Bytes(const Row& row) const { return blocks_[row.block].bytes.get() + row.offset; }
    // Packs the live rows into fresh blocks when most of what is held is dead.
    void CompactIfWasteful();
    void GiveBack(std::size_t freedBytes);

    std::vector<Row> rows_;
    std::vector<Block> blocks_;
    std::vector<std::uint32_t> freeBlocks_;
    std::uint32_t current_ = None;  // the block new rows go to
    std::size_t live_ = 0, held_ = 0;
    std::string scratch_;  // a row being encoded anew
    int cols_ = 0;
};
