#pragma once
// File and colour dialogs, message boxes. Under the test seam (Testing.h)
// every one of them is answered by the test's script instead of a person.
#include <string>

#include "toolkit/Controls.h"

// Open / save dialogs. Filter in the form "text|pattern|text|pattern" (texts in
// Windows-1250). FileName is a native path (never converted) and is kept
// between uses as the next start.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner);
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& f) { filter_ = f; }
    int FilterIndex() const { return filterIndex_; }  // 1-based
    void SetFilterIndex(int i) { filterIndex_ = i; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& f) { fileName_ = f; }
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& d) { initialDir_ = d; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t) { title_ = t; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::string& e) { defaultExt_ = e; }
    // True when the user chose a file (FileName then holds it).
    virtual bool Execute();

protected:
    bool save_ = false;

private:
    std::string filter_, fileName_, initialDir_, title_, defaultExt_;
    int filterIndex_ = 1;
};

// Asks for a file to write; an existing file is replaced without a question.
class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) { save_ = true; }
};

// Starts from Color (the colour last chosen; black at first).
class TColorDialog : public TComponent {
public:
    explicit TColorDialog(TComponent* owner) : TComponent(owner) {}
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    bool Execute();

private:
    TColor color_ = clBlack;
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo, mbOKCancel = mbOK | mbCancel;

// Modal message box with the application's title as caption; returns the
// result of the button (mrYes, mrNo, mrOk, mrCancel). Esc and the close box
// answer No (or Cancel) where there is such a button, otherwise OK.
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// A notice: the text with an OK button.
void ShowMessage(const std::string& msg);
// A confirmation: question mark, Yes and No; true only for Yes.
bool Confirm(const std::string& msg);
