#pragma once
// Reading of measured-value files (frequency, e', e'' per line). Needs no window.
#include <string>
#include <vector>

struct MeasuredRow {
    double f = 0;
    double e1 = 0;
    double e2 = 0;
};

// One line of a measured-value file, without its line feed. Every "," is read as
// "." first; then three numbers separated by one non-blank character each (never a
// digit, a sign or a point) or by blanks alone; the rest of the line is ignored.
// A line that fails so but holds exactly two commas and no ";" is read with the
// commas as the separators. False when the line gives no measurement.
bool ParseMeasuredLine(const std::string& line, MeasuredRow& row);

// Every readable line of the file, in file order; empty when it cannot be opened
// (only a regular file is opened).
std::vector<MeasuredRow> ReadMeasuredFile(const std::string& fileName);
// The same as three columns (frequencies, e', e''); the number of rows.
std::size_t ReadMeasuredColumns(const std::string& fileName, std::vector<double>& frequencies,
                                std::vector<double>& epsilon1Values, std::vector<double>& epsilon2Values);
