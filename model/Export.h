#pragma once
// The values file: blocks of a quoted title and four rows (f, e', e'', tg d) of
// every "export:step"-th point, cells quoted and separated by ";", CR LF line ends.
#include <cstdio>
#include <string>

namespace vorn {

class GraphLine;

// "%f" of the value with the given decimal separator; not finite: "+INF", "-INF", "+NAN", "-NAN".
std::string ExportNumber(double x, char decimalSeparator);
// The text in double quotes, a quote inside doubled.
std::string ExportQuoted(const std::string& text);
// "export:step", below 1 taken as 1.
int ExportStep();
// Title line and the four rows read from the curves (a null curve gives a header-only row).
// False when file is null or writing failed.
bool WriteExportBlock(std::FILE* file, const std::string& title, const GraphLine* epsilon1,
                      const GraphLine* epsilon2, const GraphLine* delta, char decimalSeparator);

}  // namespace vorn
