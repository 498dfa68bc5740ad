/*
 * Converts mass percentages of two components into volume percentages, keeping the arithmetic
 * apart from the window. ComputeButtonClick hands the raw texts to ComputePercentages, which picks
 * a case by the fields left empty, parses what that case needs and returns a result; the window
 * writes its fields only after that has succeeded. The arithmetic there goes through Add, Sub, Mul
 * and Div, which throw instead of returning an infinity or a NaN. Typing into one mass percentage
 * fills in the other through Complement.
 */
#include "dialogs/Percentage.h"

#include <charconv>
#include <cfloat>
#include <cmath>

#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"

namespace {

// The arithmetic of the calculator raises the class library's floating-point
// faults instead of producing an infinity or a NaN.
[[noreturn]] void InvalidOp() { throw EInvalidOp("Invalid floating point operation"); }

// For example, 1e200 * 1e200 exceeds the range of double, becomes infinite and is raised as
// EOverflow. An underflow to 0 passes unnoticed.
double Checked(double r) {
    if (std::isnan(r)) InvalidOp();
    if (std::isinf(r)) throw EOverflow("Floating point overflow");
    return r;
}

// A zero divisor is sorted out before dividing, because the infinity it gives would otherwise be
// reported by Checked as an overflow. So 0 / 0 raises EInvalidOp and 5 / 0 raises EZeroDivide.
double Div(double a, double b) {
    if (b == 0) {
        if (a == 0 || std::isnan(a)) InvalidOp();
        throw EZeroDivide("Floating point division by zero");
    }
    return Checked(a / b);
}

double Mul(double a, double b) { return Checked(a * b); }
double Sub(double a, double b) { return Checked(a - b); }
double Add(double a, double b) { return Checked(a + b); }

}  // namespace

// A fraction of 0.123456 becomes 1234.56, then 1235.06 with the half added, is cut to 1235 and
// returned as 12.35.
double RoundVolumePercent(double fraction) {
    return Mul(std::trunc(Add(Mul(Mul(fraction, 100), 100), 0.5)), 0.01);
}

PercentageResult ComputePercentages(const PercentageInput& in) {
    PercentageResult r;
    double w1 = 0, w2 = 0, ro1 = 0, ro2 = 0;
    // This case needs both mass fields empty. With only one empty, a later branch reads it and
    // StrToFloat raises EConvertError.
    if (in.m1.empty() && in.m2.empty()) {
        const double V = StrToFloat(in.V);
        const double m = StrToFloat(in.m);
        ro1 = StrToFloat(in.ro1);
        ro2 = StrToFloat(in.ro2);
        // Solves V/m = w1/ro1 + w2/ro2 with w2 = 1 - w1. For V 0.75, m 1, ro1 1 and ro2 2 this is
        // (0.75 - 0.5) / (1 - 0.5) = 0.5, so m1 becomes 50. Equal densities make the divisor 0 and
        // throw.
        w1 = Div(Sub(Div(V, m), Div(1, ro2)), Sub(Div(1, ro1), Div(1, ro2)));
        w2 = Sub(1, w1);
        r.filled = 1;
        r.value = Mul(w1, 100);
    } else if (in.ro1.empty()) {
        const double V = StrToFloat(in.V);
        const double m = StrToFloat(in.m);
        w1 = Mul(StrToFloat(in.m1), 0.01);
        w2 = Mul(StrToFloat(in.m2), 0.01);
        ro2 = StrToFloat(in.ro2);
        // The mass of component 1 divided by the volume that component 2 leaves over. With V 0.75,
        // m 1, both shares 0.5 and ro2 2, this is 0.5 / (0.75 - 0.25) = 1.
        ro1 = Div(Mul(m, w1), Sub(V, Div(Mul(m, w2), ro2)));
        r.filled = 2;
        r.value = ro1;
    } else if (in.ro2.empty()) {
        const double V = StrToFloat(in.V);
        const double m = StrToFloat(in.m);
        w1 = Mul(StrToFloat(in.m1), 0.01);
        w2 = Mul(StrToFloat(in.m2), 0.01);
        ro1 = StrToFloat(in.ro1);
        // The mirror image of the previous case: with ro1 1 and the same other numbers, 0.5 /
        // (0.75 - 0.5) = 2.
        ro2 = Div(Mul(m, w2), Sub(V, Div(Mul(m, w1), ro1)));
        r.filled = 3;
        r.value = ro2;
    } else {
        // With both densities present and a mass percentage given, V and m are not read, so they
        // may stay empty.
        w1 = Mul(StrToFloat(in.m1), 0.01);
        w2 = Mul(StrToFloat(in.m2), 0.01);
        ro1 = StrToFloat(in.ro1);
        ro2 = StrToFloat(in.ro2);
    }
    // Volumes per unit of total mass; dividing by their sum makes them shares. The numbers above
    // give 0.5 and 0.25 of 0.75, hence 66.67 and 33.33. Each share is rounded on its own.
    const double a = Div(w1, ro1);
    const double b = Div(w2, ro2);
    const double s = Add(a, b);
    r.v1 = RoundVolumePercent(Div(a, s));
    r.v2 = RoundVolumePercent(Div(b, s));
    return r;
}

namespace {

// 100 minus the number in text. The class library subtracts in extended precision, so a
// typed 0.1 completes to 99.9 and back to 0.1; in double the second step would show
// 0.0999999999999943. The text is therefore read again in long double (after StrToFloat,
// which keeps the rules of what is a number).
double Complement(const std::string& text)
{
    const double x = StrToFloat(text);
    std::string classic;
    // Rewrites the text for std::from_chars, which takes no leading plus or blanks and only a
    // point as decimal separator. With a comma as separator, "+1,5" becomes "1.5".
    for (char c : text) {
        if (c == ' ' || c == '+')
            continue;
        classic += c == DecimalSeparator() ? '.' : c;
    }
    long double precise = 0;
    const auto res = std::from_chars(classic.data(), classic.data() + classic.size(), precise);
    // If the text was not consumed to its end or does not fit, the plain double difference serves,
    // as x is already known to be a number.
    if (res.ec != std::errc() || res.ptr != classic.data() + classic.size())
        return 100 - x;
    const long double r = 100.0L - precise;
    // The negated comparison is also true for NaN, so the cast below only sees values within the
    // range of double.
    if (!(r >= -static_cast<long double>(DBL_MAX) && r <= static_cast<long double>(DBL_MAX)))
        return 100 - x;
    return static_cast<double>(r);
}

}  // namespace

TPercentageForm* PercentageForm = nullptr;

namespace {

TLabel* NewLabel(TWinControl* parent, int left, int top, const std::string& caption, int fontHeight = -16,
                 bool symbol = false)
{
    auto* label = new TLabel(parent);
    label->SetParentFont(false);
    if (symbol) {
        label->Font().SetName("Symbol");
        label->Font().SetCharset(SYMBOL_CHARSET);
    }
    label->Font().SetHeight(fontHeight);
    label->SetCaption(caption);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

TEdit* NewEdit(TWinControl* parent, int left, int top)
{
    auto* edit = new TEdit(parent);
    edit->SetBounds(left, top, 121, 21);
    return edit;
}

}  // namespace

TPercentageForm::TPercentageForm(TComponent* owner) : TForm(owner)
{
    SetCaption(Cp1250("Přepočet hmotnostních a objemových procent"));
    SetBorderStyle(bsToolWindow);
    SetFormStyle(fsStayOnTop);
    SetLeft(393);
    SetTop(166);
    SetClientWidth(432);
    SetClientHeight(195);
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    // Edits first, in the tab order.
    mEdit = NewEdit(this, 32, 16);
    m1Edit = NewEdit(this, 32, 40);
    m2Edit = NewEdit(this, 32, 64);
    VEdit = NewEdit(this, 232, 16);
    ro1Edit = NewEdit(this, 232, 40);
    ro2Edit = NewEdit(this, 232, 64);
    V1Edit = NewEdit(this, 168, 136);
    V2Edit = NewEdit(this, 168, 160);
    ComputeButton = new TButton(this);
    ComputeButton->SetBounds(336, 132, 75, 25);
    ComputeButton->SetCaption(Cp1250("&Vypočítat"));
    ClearButton = new TButton(this);
    ClearButton->SetBounds(336, 160, 75, 25);
    ClearButton->SetCaption("Vy&mazat");
    // The loop bound must match the number of controls in this array.
    TWinControl* const order[] = {mEdit, m1Edit, m2Edit, VEdit, ro1Edit, ro2Edit, V1Edit, V2Edit,
                                  ComputeButton, ClearButton};
    for (int i = 0; i < 10; ++i)
        order[i]->SetTabOrder(i);

    Label1 = NewLabel(this, 8, 16, "m");
    Label4 = NewLabel(this, 160, 16, "(kg)");
    Label7 = NewLabel(this, 208, 16, "V");
    // The blanks in the caption leave room for the exponent, a separate label laid over them.
    Label10 = NewLabel(this, 360, 16, "(m   )");
    Label25 = NewLabel(this, 382, 14, "3", -15);

    Label2 = NewLabel(this, 8, 40, "m");
    Label21 = NewLabel(this, 23, 48, "1", -15);
    Label5 = NewLabel(this, 160, 40, "(%)");
    // In the Symbol font the letter r is drawn as a Greek rho.
    Label8 = NewLabel(this, 208, 32, "r", -21, true);
    Label17 = NewLabel(this, 218, 48, "1", -15);
    Label11 = NewLabel(this, 360, 40, "(kg m   )");
    Label26 = NewLabel(this, 402, 38, "-3", -15);

    Label3 = NewLabel(this, 8, 64, "m");
    Label24 = NewLabel(this, 23, 72, "2", -15);
    Label6 = NewLabel(this, 160, 64, "(%)");
    Label9 = NewLabel(this, 208, 56, "r", -21, true);
    Label18 = NewLabel(this, 218, 72, "2", -15);
    Label12 = NewLabel(this, 360, 64, "(kg m   )");
    Label27 = NewLabel(this, 402, 62, "-3", -15);

    SeparatorBevel = new TBevel(this);
    SeparatorBevel->SetBounds(8, 108, 417, 3);

    Volume1Label = NewLabel(this, 16, 136, Cp1250("objemový podíl"));
    Label19 = NewLabel(this, 136, 136, "v");
    Label20 = NewLabel(this, 146, 144, "1", -15);
    Label13 = NewLabel(this, 296, 136, "(%)");
    Volume2Label = NewLabel(this, 16, 160, Cp1250("objemový podíl"));
    Label22 = NewLabel(this, 136, 160, "v");
    Label23 = NewLabel(this, 146, 168, "2", -15);
    Label14 = NewLabel(this, 296, 160, "(%)");

    m1Edit->OnChange = [this](TObject* s) { m1EditChange(s); };
    m2Edit->OnChange = [this](TObject* s) { m2EditChange(s); };
    ComputeButton->OnClick = [this](TObject* s) { ComputeButtonClick(s); };
    ClearButton->OnClick = [this](TObject* s) { ClearButtonClick(s); };
}

// The two mass percentages complete each other; each write runs the other
// field's handler until a write leaves a text as it was.
void TPercentageForm::m1EditChange(TObject* /*Sender*/)
{
    try {
        // Typing 30 writes 70 into the other field, whose handler writes 30 back; that text is
        // unchanged, so the chain ends.
        m2Edit->SetText(FloatToStr(Complement(m1Edit->Text())));
    } catch (const EConvertError&) {
        // Clearing a field runs its handler as well, which fails on the empty text and clears both
        // again; with both already empty, nothing more changes.
        m1Edit->SetText("");
        m2Edit->SetText("");
    }
}

void TPercentageForm::m2EditChange(TObject* /*Sender*/)
{
    try {
        m1Edit->SetText(FloatToStr(Complement(m2Edit->Text())));
    } catch (const EConvertError&) {
        m2Edit->SetText("");
        m1Edit->SetText("");
    }
}

void TPercentageForm::ComputeButtonClick(TObject* /*Sender*/)
{
    PercentageResult r;
    try {
        // Only EConvertError is caught below. The floating-point exceptions leave this handler,
        // still before any field is written.
        r = ComputePercentages({mEdit->Text(), m1Edit->Text(), m2Edit->Text(), VEdit->Text(), ro1Edit->Text(),
                                ro2Edit->Text()});
    } catch (const EConvertError&) {
        return;  // a field that is not a number ends the computation silently
    }
    // Writing m1 is enough in the first case, because its change handler completes m2.
    switch (r.filled) {
    case 1: m1Edit->SetText(FloatToStr(r.value)); break;
    case 2: ro1Edit->SetText(FloatToStr(r.value)); break;
    case 3: ro2Edit->SetText(FloatToStr(r.value)); break;
    default: break;
    }
    V1Edit->SetText(FloatToStr(r.v1));
    V2Edit->SetText(FloatToStr(r.v2));
}

void TPercentageForm::ClearButtonClick(TObject* /*Sender*/)
{
    for (TEdit* edit : {mEdit, m1Edit, m2Edit, VEdit, ro1Edit, ro2Edit, V1Edit, V2Edit})
        edit->SetText("");
}
