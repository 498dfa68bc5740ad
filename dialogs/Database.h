#pragma once
// The material database window and the reading of its file: one material per
// line, five numbers (e_s, e_opt, tau, alfa, beta) and then the name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Material.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

// One data line of a database file. Numbers are read in the classic format with
// "." as the decimal point; a number that cannot be read, and every one after it
// on the line, is not readable (its cell stays empty) and the name is then empty.
struct DatabaseRow {
    std::string name;
    int readable = 0;  // how many of the five numbers could be read, in order
    double values[5] = {0, 0, 0, 0, 0};
};

// Five numbers separated by white space, exactly one dropped character, the rest
// of the line as the name. Needs no window.
DatabaseRow ParseDatabaseLine(std::string_view line);

// Every data line of the file (line discipline of the program's text files),
// one after the other. False when the file cannot be opened (no row then).
bool ForEachDatabaseRow(const std::string& fileName, const std::function<void(const DatabaseRow&)>& onRow);
bool ReadDatabaseFile(const std::string& fileName, std::vector<DatabaseRow>& rows);

// The six grid texts of a row: the name (one blank when empty), then the readable
// numbers as the interface writes them, empty cells for the rest.
std::string DatabaseCell(const DatabaseRow& row, int col);
std::vector<std::string> DatabaseRowCells(const DatabaseRow& row);

class TDatabaseForm : public TForm {
public:
    explicit TDatabaseForm(TComponent* owner = nullptr);
    ~TDatabaseForm() override;

    TEdit* FileEdit = nullptr;
    TBitBtn* OpenBitBtn = nullptr;
    TBitBtn* OKBitBtn = nullptr;
    TPanel* DatabasePanel = nullptr;
    TImage* HeaderImage = nullptr;
    TLabel* NameLabel = nullptr;
    TStringGrid* DatabaseStringGrid = nullptr;
    TOpenDialog* DatabaseOpenDialog = nullptr;

    bool LoadDatabase(const std::string& fileName);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void OpenBitBtnClick(TObject* Sender);
    void OKBitBtnClick(TObject* Sender);
    void DatabaseStringGridDblClick(TObject* Sender);

    // Results, read by the material editor after the modal result OK.
    std::string materialName;
    vorn::MaterialParameters parameters;

private:
    void DrawHeader();
    void EmptyGrid();
    void TakeSelectedRow();
};

extern TDatabaseForm* DatabaseForm;
