#include "dialogs/Database.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <locale.h>

#include "config/LineReader.h"
#include "config/Texts.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"

namespace {

bool IsStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One number as a classic input stream reads it: white space, sign, digits with
// "." and an exponent only when digits follow the "e", so a name glued to the
// number ("1Ethanol") ends it at the letter. False when nothing finite is there.
bool ReadNumber(std::string_view s, std::size_t& pos, double& value) {
    std::size_t i = pos;
    while (i < s.size() && IsStreamSpace(s[i])) ++i;
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    const char* first = s.data() + start;
    const char* last = s.data() + i;
    if (*first == '+') ++first;
    double v = 0;
    const auto result = std::from_chars(first, last, v, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // As the stream reads it: what only underflows is 0 (or a subnormal),
        // what overflows is not readable.
        static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
        v = strtod_l(std::string(first, last).c_str(), nullptr, classic);
    } else if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    value = v;
    pos = i;
    return true;
}

}  // namespace

DatabaseRow ParseDatabaseLine(std::string_view line) {
    DatabaseRow row;
    std::size_t pos = 0;
    while (row.readable < 5 && ReadNumber(line, pos, row.values[row.readable])) ++row.readable;
    if (row.readable < 5) {
        for (int i = row.readable; i < 5; ++i) row.values[i] = 0;
        return row;  // the name of an unreadable line stays empty
    }
    // In "7 1 5e-5 0 1 Water" the fifth read stops behind the 1, the blank is dropped and the name
    // is "Water". A second blank would stay at the start of the name.
    if (pos < line.size()) ++pos;  // the one character after the fifth number
    row.name = std::string(line.substr(pos));
    return row;
}

bool ForEachDatabaseRow(const std::string& fileName, const std::function<void(const DatabaseRow&)>& onRow) {
    return ForEachDataLine(fileName, [&onRow](const std::string& line) { onRow(ParseDatabaseLine(line)); });
}

bool ReadDatabaseFile(const std::string& fileName, std::vector<DatabaseRow>& rows) {
    rows.clear();
    return ForEachDatabaseRow(fileName, [&rows](const DatabaseRow& row) { rows.push_back(row); });
}

std::string DatabaseCell(const DatabaseRow& row, int col) {
    if (col == 0)
        return row.name.empty() ? std::string(" ") : row.name;
    return col <= row.readable ? FloatToStr(row.values[col - 1]) : std::string();
}

std::vector<std::string> DatabaseRowCells(const DatabaseRow& row) {
    std::vector<std::string> cells;
    cells.reserve(6);
    for (int col = 0; col < 6; ++col)
        cells.push_back(DatabaseCell(row, col));
    return cells;
}

TDatabaseForm* DatabaseForm = nullptr;

TDatabaseForm::TDatabaseForm(TComponent* owner) : TForm(owner)
{
    SetBorderStyle(bsToolWindow);
    SetCaption(Cp1250("Materiál z databáze"));
    SetLeft(365);
    SetTop(170);
    SetClientWidth(481);
    SetClientHeight(286);
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    FileEdit = new TEdit(this);
    FileEdit->SetBounds(1, 2, 324, 21);
    OpenBitBtn = new TBitBtn(this);
    OpenBitBtn->SetBounds(327, 0, 75, 25);
    OpenBitBtn->SetCaption(Cp1250("Otevřít..."));
    OKBitBtn = new TBitBtn(this);
    OKBitBtn->SetKind(bkOK);
    OKBitBtn->SetBounds(404, 0, 75, 25);

    DatabasePanel = new TPanel(this);
    DatabasePanel->SetBounds(1, 27, 478, 257);
    DatabasePanel->SetBevelOuter(bvLowered);
    HeaderImage = new TImage(DatabasePanel);
    HeaderImage->SetBounds(0, 0, 480, 25);
    NameLabel = new TLabel(DatabasePanel);
    NameLabel->SetAutoSize(false);
    NameLabel->SetBounds(0, 5, 75, 16);
    NameLabel->SetAlignment(taCenter);
    NameLabel->SetTransparent(false);
    NameLabel->SetColor(clWhite);
    NameLabel->SetParentFont(false);
    NameLabel->Font().SetHeight(-15);
    NameLabel->SetCaption(Cp1250("Název"));
    DatabaseStringGrid = new TStringGrid(DatabasePanel);
    DatabaseStringGrid->SetBounds(1, 24, 476, 233);
    DatabaseStringGrid->SetBorderStyle(bsNone);
    DatabaseStringGrid->SetColCount(6);
    DatabaseStringGrid->SetRowCount(1);
    DatabaseStringGrid->SetDefaultColWidth(75);

    DatabaseOpenDialog = new TOpenDialog(this);

    DrawHeader();

    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
    OpenBitBtn->OnClick = [this](TObject* s) { OpenBitBtnClick(s); };
    OKBitBtn->OnClick = [this](TObject* s) { OKBitBtnClick(s); };
    DatabaseStringGrid->OnDblClick = [this](TObject* s) { DatabaseStringGridDblClick(s); };
}

// DestroyComponents is called here because this class's own members still exist at this point; in
// the base destructor they would already be gone.
TDatabaseForm::~TDatabaseForm() { DestroyComponents(); }

void TDatabaseForm::DrawHeader()
{
    TBitmap& picture = HeaderImage->Picture();
    picture.SetSize(480, 25, clWhite);
    TCanvas& c = picture.Canvas();
    c.Pen().SetWidth(1);
    c.Pen().SetColor(clSilver);
    // The lines stand 76 pixels apart, one pixel of line and 75 of column, to agree with the
    // grid's default column width.
    for (int x : {75, 151, 227, 303, 379, 455}) {
        c.MoveTo(x, 0);
        c.LineTo(x, 25);
    }
    c.Brush().SetColor(clBlack);
    c.FillRect(TRect{0, 23, 455, 25});

    // Captions: a Greek letter (Symbol font), an optional index, then the unit.
    struct Caption {
        const char* letter;
        const char* index;
        bool symbolIndex;
        const char* unit;
    };
    const Caption captions[5] = {
        {"e", "0", false, " [-]"}, {"e", "\xA5", true, " [-]"}, {"t", "", false, " [s]"},
        {"a", "", false, " [-]"},  {"b", "", false, " [-]"},
    };
    // The brush is still black from the bar above; made clear, it does not fill a box behind the
    // text.
    c.Brush().SetStyle(bsClear);
    for (int i = 0; i < 5; ++i) {
        const Caption& cap = captions[i];
        auto setFont = [&c](bool symbol, int height) {
            c.Font().SetName(symbol ? "Symbol" : "MS Sans Serif");
            c.Font().SetCharset(symbol ? SYMBOL_CHARSET : DEFAULT_CHARSET);
            c.Font().SetHeight(height);
            c.Font().SetColor(clBlack);
        };
        // A text width depends on the font in use, so the three parts are measured first, each in
        // its own font, and drawn in a second pass. Widths of 8, 5 and 20 in the first cell give x
        // = 76 + (75 - 33) / 2 = 97.
        setFont(true, -15);
        const int letterWidth = c.TextWidth(cap.letter);
        // The infinity sign needs more pixels than a digit to be read.
        const int indexHeight = cap.symbolIndex ? -13 : -9;
        setFont(cap.symbolIndex, indexHeight);
        const int indexWidth = *cap.index ? c.TextWidth(cap.index) : 0;
        setFont(false, -13);
        const int unitWidth = c.TextWidth(cap.unit);
        const int cellLeft = 76 * (i + 1);  // cells 2 .. 6 start after their gray line
        int x = cellLeft + (75 - letterWidth - indexWidth - unitWidth) / 2;
        setFont(true, -15);
        c.TextOut(x, 3, cap.letter);
        x += letterWidth;
        if (*cap.index) {
            setFont(cap.symbolIndex, indexHeight);
            c.TextOut(x, cap.symbolIndex ? 8 : 11, cap.index);
            x += indexWidth;
        }
        setFont(false, -13);
        c.TextOut(x, 5, cap.unit);
    }
    c.Brush().SetStyle(bsSolid);
    HeaderImage->Repaint();
}

bool TDatabaseForm::LoadDatabase(const std::string& fileName)
{
    EmptyGrid();
    TStringGrid* grid = DatabaseStringGrid;
    // Each line goes straight into its row: a large file is never held twice.
    int i = 0;
    const bool opened = ForEachDatabaseRow(fileName, [grid, &i](const DatabaseRow& row) {
        if (i > 0)
            grid->SetRowCount(i + 1);
        for (int col = 0; col < 6; ++col)
            grid->SetCells(col, i, DatabaseCell(row, col));
        ++i;
    });
    grid->SetRow(0);
    return opened;
}

void TDatabaseForm::EmptyGrid()
{
    // Rows dropped from the grid are gone, so only the first row needs emptying.
    DatabaseStringGrid->SetRowCount(1);
    for (int col = 0; col < DatabaseStringGrid->ColCount(); ++col)
        DatabaseStringGrid->SetCells(col, 0, "");
}

void TDatabaseForm::FormHide(TObject* /*Sender*/)
{
    // Every showing reads its file anew: a large file holds no memory while
    // the window is closed.
    EmptyGrid();
}

void TDatabaseForm::FormShow(TObject* /*Sender*/)
{
    parameters = vorn::MaterialParameters{};
    materialName.clear();
    LoadDatabase("database.txt");
}

void TDatabaseForm::OpenBitBtnClick(TObject* /*Sender*/)
{
    if (!DatabaseOpenDialog->Execute())
        return;
    // The path stays native for the file system; the edit only shows it.
    const std::string path = DatabaseOpenDialog->FileName();
    FileEdit->SetText(Utf8ToCp1250(path));
    LoadDatabase(path);
}

// Reads the selected row back from its cell texts. The pointer table follows columns 1 to 5, so
// table and columns must change together. The numbers are stored one at a time: when the fourth
// fails, three are already written, and the handler therefore resets all of them and the name
// before it turns the result into cancel.
void TDatabaseForm::TakeSelectedRow()
{
    const int r = DatabaseStringGrid->Row();
    if (r < 0) {
        SetModalResult(mrCancel);
        return;
    }
    materialName = DatabaseStringGrid->Cells(0, r);
    double* const fields[5] = {&parameters.es, &parameters.eopt, &parameters.tau, &parameters.alfa,
                               &parameters.beta};
    try {
        for (int i = 0; i < 5; ++i)
            *fields[i] = StrToFloat(DatabaseStringGrid->Cells(i + 1, r));
    } catch (const EConvertError&) {
        materialName.clear();
        parameters = vorn::MaterialParameters{};
        ShowMessage(GetText("database:wrong-format"));
        SetModalResult(mrCancel);
    }
}

void TDatabaseForm::OKBitBtnClick(TObject* /*Sender*/) { TakeSelectedRow(); }

void TDatabaseForm::DatabaseStringGridDblClick(TObject* /*Sender*/)
{
    // OK is set first because TakeSelectedRow may replace it with cancel; in the other order a
    // rejected row would still close as OK.
    SetModalResult(mrOk);
    TakeSelectedRow();
}
