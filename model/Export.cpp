/*
 * Builds one block of the values file and writes it to an already open stream. WriteExportBlock
 * reads the step once, so its four rows pick the same point indexes, then WriteRow assembles each
 * row in memory and writes it whole. The curves are only read.
 */
#include "model/Export.h"

#include <charconv>
#include <cmath>

#include "config/Props.h"
#include "model/GraphLine.h"

namespace vorn {

std::string ExportNumber(double x, char decimalSeparator) {
    // A NaN compares false with 0, so its sign comes from the sign bit.
    if (std::isnan(x)) return std::signbit(x) ? "-NAN" : "+NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "+INF";
    // to_chars with a precision writes exactly what "%f" writes in the classic locale.
    char buffer[400];
    // The longest result, -DBL_MAX, takes 317 characters (sign, 309 digits, point, 6 decimals), so
    // the buffer always suffices.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.') c = decimalSeparator;
    return text;
}

std::string ExportQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        // a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

int ExportStep() {
    const int step = GetPropInt("export:step");
    return step < 1 ? 1 : step;  // 0 would never end a row
}

namespace {

void WriteRow(std::FILE* file, const char* header, const double* values, int count, int step, char separator) {
    std::string row = ExportQuoted(header);
    // With count 7 and step 3, points 0, 3 and 6 are written.
    if (values != nullptr) {
        // Count in 64 bits: i + step must not overflow near INT_MAX.
        for (long long i = 0; i < count; i += step) {
            row += ";\"";
            row += ExportNumber(values[i], separator);
            row += '"';
        }
    }
    row += "\r\n";
    std::fwrite(row.data(), 1, row.size(), file);
}

}  // namespace

bool WriteExportBlock(std::FILE* file, const std::string& title, const GraphLine* epsilon1,
                      const GraphLine* epsilon2, const GraphLine* delta, char decimalSeparator) {
    if (file == nullptr) return false;
    const int step = ExportStep();
    const std::string titleLine = ExportQuoted(title) + "\r\n";
    std::fwrite(titleLine.data(), 1, titleLine.size(), file);
    // Frequencies come from epsilon1 alone; columns match only while the other curves share its x
    // values.
    WriteRow(file, "f (Hz)", epsilon1 ? epsilon1->xValues : nullptr, epsilon1 ? epsilon1->count : 0, step,
             decimalSeparator);
    WriteRow(file, "e' (-)", epsilon1 ? epsilon1->yValues : nullptr, epsilon1 ? epsilon1->count : 0, step,
             decimalSeparator);
    WriteRow(file, "e'' (-)", epsilon2 ? epsilon2->yValues : nullptr, epsilon2 ? epsilon2->count : 0, step,
             decimalSeparator);
    WriteRow(file, "tg D (-)", delta ? delta->yValues : nullptr, delta ? delta->count : 0, step, decimalSeparator);
    // The stream's error flag persists, so one check covers every fwrite above.
    return std::ferror(file) == 0;
}

}  // namespace vorn
