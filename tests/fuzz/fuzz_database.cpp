// Material database file: the reader over the whole file, the grid texts of its
// rows, and the conversion of those texts back to numbers that OK makes.
#include <cfloat>
#include <cmath>

#include "FuzzFile.h"
#include "dialogs/Database.h"
#include "toolkit/core/SysUtils.h"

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
        // OK converts the shown text of every readable number back, to 15 digits.
        for (int i = 0; i < row.readable; ++i) {
            double back = 0;
            try {
                back = StrToFloat(cells[i + 1]);
            } catch (const EConvertError&) {
                if (std::fabs(row.values[i]) < 1.7976931348623e308)
                    __builtin_trap();  // only the values next to the largest double round up beyond it
                continue;
            }
            const double v = row.values[i];
            if (std::fabs(v) < DBL_MIN ? std::fabs(back) > DBL_MIN : std::fabs(back - v) > 1e-14 * std::fabs(v))
                __builtin_trap();
        }
    }
    return 0;
}
