// Material database file: the reader over the whole file and the grid texts of its rows.
#include <cmath>

#include "FuzzFile.h"
#include "dialogs/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<DatabaseRow> rows;
    ReadDatabaseFile(WriteFuzzFile(data, size), rows);
    for (const DatabaseRow& row : rows) {
        if (row.readable < 0 || row.readable > 5)
            __builtin_trap();
        for (int i = 0; i < row.readable; ++i)
            if (!std::isfinite(row.values[i]))
                __builtin_trap();  // a value beyond the double range is not readable
        // The grid shows numbers, never an undefined value.
        const std::vector<std::string> cells = DatabaseRowCells(row);
        if (cells.size() != 6 || cells[0].empty())
            __builtin_trap();
        for (int i = 1; i < 6; ++i)
            if (cells[i].find_first_of("INAF") != std::string::npos)
                __builtin_trap();
    }
    return 0;
}
