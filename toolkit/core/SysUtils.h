#pragma once
// Exceptions and number <-> text conversions of the class library. Qt-free.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;  // Windows-1250 bytes
};

class EConvertError : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EZeroDivide : public Exception { using Exception::Exception; };
class EInvalidOp : public Exception { using Exception::Exception; };
class EOverflow : public Exception { using Exception::Exception; };

// The regional decimal separator: the user's LC_NUMERIC, read at each call.
char DecimalSeparator();

// General format, at most 15 significant digits, trailing zeros dropped, the
// regional separator, scientific ("5E-5", "1E15") for non-zero |x| < 1E-4 and
// |x| >= 1E15. Not finite: "INF", "-INF", "NAN".
std::string FloatToStr(double x);
// Optional blanks, sign, digits with at most one regional separator, optional
// exponent, optional blanks. Anything else, the empty text and values beyond the
// double range raise EConvertError; never returns inf or nan.
double StrToFloat(const std::string& s);
std::string IntToStr(long long v);
// Optional blanks and sign, decimal digits; otherwise EConvertError (also out of int range).
int StrToInt(const std::string& s);

// printf-style formatting of one double ("%f", "%.2e") with the regional separator.
std::string FormatFloatC(const char* format, double x);
