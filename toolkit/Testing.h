#pragma once
// Test seam of the class library. Once StartApplication has run (test programs),
// no window ever waits for a person: every ShowModal, message box, file dialog
// and colour dialog takes the next scripted answer, and each message box is
// recorded. User actions are simulated through the same window-system paths
// (and exception guards) as real input.
//
//   Testing::AnswerMessage(mrYes);                      // next confirmation: Yes
//   Testing::AnswerModal([](TForm& f) { Testing::Click(*EditMaterialForm->OKButton); });
//   Testing::AnswerFile("/tmp/x.csv");                  // next open/save dialog
//   MainForm->RemoveAllMaterials->Click();  ...  EXPECT_EQ(Testing::LastMessage().text, "...");
//
// An answer missing when a window needs one is reported as a test failure
// (the window then closes as with Cancel / No); answers left unused at the end
// of a test are reported too (TestMain.h wires both to GoogleTest).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Controls.h"

class TForm;
class TMenuItem;
class TEdit;
class TCSpinEdit;
class TComboBox;
class TListBox;
class TStringGrid;
class TTabControl;
class TTrackBar;
class TScrollBar;

namespace Testing {

// Creates the application offscreen (QT_QPA_PLATFORM=offscreen unless set) and
// switches the seam on. argc/argv must outlive the application.
void StartApplication(int& argc, char** argv);
// Destroys the forms made by CreateForm and the application.
void StopApplication();
bool Active();
// Switches the scripted answers off (true) or on again: real modal loops and
// message boxes, for tests of the class library itself, which must close them
// with Later().
void SetUnscripted(bool unscripted);
// Unscripted: the message box open now (texts as UTF-8; empty when none) and a key into it.
std::string OpenBoxText();
std::string OpenBoxCaption();
bool PressKeyInOpenBox(int key);
// Its buttons' texts as shown (UTF-8) and where its text lies in it.
std::vector<std::string> OpenBoxButtons();
bool OpenBoxTextBounds(int& x, int& y, int& width, int& height);
// Unscripted: the file dialog open now: the entries of its file-type list as
// shown (UTF-8), the chosen one as Qt holds it, and Cancel.
std::vector<std::string> OpenFileDialogFilters();
std::string OpenFileDialogFilter();
bool CancelOpenFileDialog();
void SetFailureReporter(std::function<void(const std::string&)> report);
// Between tests: forgets answers and records.
void Reset();
// Reports answers that were never used, then Reset().
void Verify();

// --- modal forms: each ShowModal takes the next answer, run once the form is
// shown (after OnShow). The answer may operate the form; when it leaves
// ModalResult at 0 the form is closed as by its close box.
void AnswerModal(std::function<void(TForm&)> answer);
void AnswerModal(TModalResult result);  // just sets ModalResult
const std::vector<TForm*>& ModalForms();  // every form shown modally, in order

// --- message boxes
enum class MessageKind { Notice, Confirmation, Warning, Error };
struct Message {
    MessageKind kind = MessageKind::Notice;
    std::string caption;  // Windows-1250
    std::string text;     // Windows-1250
    unsigned buttons = 0; // TMsgDlgButtons
};
// Answer of the next message box (mrYes, mrNo, mrOk, mrCancel). Boxes with an
// OK button only need no answer (OK); a confirmation without one is a failure.
void AnswerMessage(int result);
const std::vector<Message>& Messages();
std::vector<std::string> MessageTexts();
Message LastMessage();  // kind Notice with empty texts when there was none
void ClearMessages();

// --- file and colour dialogs
struct FileDialogRecord {
    bool save = false;
    std::string filter;    // as set on the dialog
    std::string fileName;  // FileName when it opened
};
void AnswerFile(const std::string& nativePath);
void CancelFile();
const std::vector<FileDialogRecord>& FileDialogs();
void AnswerColor(TColor c);
void CancelColor();
int ColorDialogCount();

// --- user actions
void ProcessEvents();
// Runs f from the message loop, once it runs (e.g. a user action during Application->Run()).
void Later(std::function<void()> f);
// Press and release of the left button in the middle of the control (or at x, y):
// buttons, check boxes, radio buttons, speed buttons, shapes, paint boxes ...
void Click(TControl& c);
void ClickAt(TControl& c, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void DblClickAt(TControl& c, int x, int y);
void MouseDown(TControl& c, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void MouseUp(TControl& c, int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void MouseMove(TControl& c, int x, int y, TShiftState shift = 0);
// The user moves the focus to the control (click or Tab).
void Focus(TWinControl& c);
// Keys go to the focused control of the form (or the given control).
void PressKey(TForm& form, int key, TShiftState shift = 0);
void PressKey(TWinControl& c, int key, TShiftState shift = 0);
// Focuses the edit and types the text (Windows-1250) at the cursor, one key per byte.
void Type(TWinControl& edit, const std::string& text);
// Types characters given as UTF-8 (also ones Windows-1250 cannot hold).
void TypeUnicode(TWinControl& edit, const std::string& utf8);
// Focuses the edit and replaces its whole text in one user edit (select all, then type).
void ReplaceText(TEdit& edit, const std::string& text);
void ReplaceText(TCSpinEdit& edit, const std::string& text);
// Spin edit's up (+1) or down (-1) button.
void SpinButton(TCSpinEdit& edit, int direction);
void Choose(TComboBox& box, int index);      // the user picks an item
void ChooseTab(TTabControl& tabs, int index);
void SelectRow(TListBox& box, int index);    // a click on a row
void DblClickRow(TListBox& box, int index);
void SelectRow(TStringGrid& grid, int row);
void DblClickRow(TStringGrid& grid, int row);
void Slide(TTrackBar& bar, int position);    // drags the thumb
void Slide(TScrollBar& bar, int position);
// Chooses a menu item; false (and nothing runs) when it or a parent is disabled or hidden.
bool ClickMenu(TMenuItem& item);
// The title bar's close box (also Alt+F4).
void CloseBox(TForm& form);

// --- what is on screen
// Colour of a pixel of the control (client coordinates), painted afresh.
TColor Pixel(TControl& c, int x, int y);
// The same pixel as the window system shows it now (no paint runs): what the
// last paints left on screen. 0xFFFFFFFF outside the control or when hidden.
TColor ShownPixel(TControl& c, int x, int y);
// The text the control shows, as UTF-8 (after the Symbol mapping).
std::string ScreenText(const TControl& c);
// What the menu shows for an item (UTF-8), and whether it is drawn as a separator line.
std::string MenuText(const TMenuItem& item);
bool ShowsSeparator(const TMenuItem& item);
// Where a control shows a text in its own face (label, button, check box, radio
// button, group or panel caption, read-only field): the room that its frame,
// mark or inset leaves, and the pixels of the text's glyphs as it draws them,
// in window coordinates (right and bottom excluded; the ink box bounds the
// pixels). False for a control that shows no such text.
struct TextPlace {
    std::string text;  // UTF-8
    int roomLeft = 0, roomTop = 0, roomRight = 0, roomBottom = 0;
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    std::vector<std::pair<int, int>> ink;  // x, y
};
bool TextPlacement(const TControl& c, TextPlace& place);
// Width of a text (UTF-8) in a font of the desktop given by family, points and
// weight: what another program, such as the window manager, draws it in.
int DesktopTextWidth(const std::string& utf8, const std::string& family, double points, bool bold);
// The font family the control is shown in.
std::string ScreenFontFamily(const TControl& c);
bool OnScreen(const TControl& c);          // really shown by the window system
bool Minimized(const TForm& f);            // minimised, as the window system reported it
bool ScreenEnabled(const TControl& c);     // takes input (own state, parents, modal loop)
// A tool window kept above the main window and below the modal windows (not above other programs).
bool StaysOnTop(const TForm& f);
bool HasCloseBox(const TForm& f);
bool IsToolWindow(const TForm& f);
int PaintCount(const TControl& c);         // paints of the control (a form: of its window) so far

// --- the window system itself (tests on a real X server)
unsigned long WindowId(const TControl& c);  // the X window of the control's window (0: none yet)
unsigned long ModalWindowId();               // the modal window up now (0: none)
// Where the control lies in its window, the menu bar counted.
void BoundsInWindow(const TControl& c, int& x, int& y, int& width, int& height);
// Where a top-level menu item's title lies in its window; false for other items.
bool MenuBarItemBounds(const TMenuItem& item, int& x, int& y, int& width, int& height);
TColor DisabledTextColor();  // the desktop's text colour of disabled controls
// Unscripted: types into the file name field of the file dialog open now.
bool TypeInOpenFileDialog(const std::string& utf8);
int OpenFileDialogCompletions();  // the completions its file name field offers now

}  // namespace Testing
