#pragma once
// Forms and the application object.
//
// A form class builds its controls in its constructor and binds handlers by name:
//   class TFooForm : public TForm {
//   public:
//       explicit TFooForm(TComponent* owner) : TForm(owner) {
//           SetCaption("Foo"); SetClientWidth(231); SetClientHeight(457);
//           OKButton = new TBitBtn(this); OKButton->SetKind(bkOK); OKButton->SetBounds(40, 408, 75, 25);
//           OnShow = [this](TObject* s) { FormShow(s); };
//       }
//   };
//   Application->CreateForm(FooForm);   // global TFooForm* FooForm
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/StdCtrls.h"

class TMainMenu;

using TFormBorderStyle = TBorderStyle;
enum TFormStyle { fsNormal, fsStayOnTop };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;  // or-ed TBorderIcon; 0: no close box
// poOwnerFormCenter: shown modally, centred over the window that was active
// then (the main window when none was), inside that screen's work area.
enum TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };
using TCloseAction = int;
constexpr TCloseAction caNone = 0, caHide = 1, caFree = 2, caMinimize = 3;

// The largest width or height a window is given.
constexpr int MaxWindowExtent = 16384;
// The smallest outer size of a window with a title bar: its title bar and menu
// can still be grabbed.
constexpr int MinWindowWidth = 136;
constexpr int MinWindowHeight = 39;
// Width and height of the part of the screen that windows may take (panels and
// docks left out), at most MaxWindowExtent; MaxWindowExtent when no screen is known.
int ScreenWorkAreaWidth();
int ScreenWorkAreaHeight();
int ScreenWorkAreaTop();  // 0 when no screen is known

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);

    // Width/Height are the outer size; ClientWidth/ClientHeight the area below the menu.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int v) override;
    void SetClientHeight(int v) override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle b);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    // Without biSystemMenu there is no close box and Alt+F4 is ignored until shut-down.
    void SetBorderIcons(TBorderIcons b);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    bool DoubleBuffered() const { return true; }
    void SetDoubleBuffered(bool) {}  // always double-buffered
    TMainMenu* Menu() const { return menu_; }

    // Visible := true shows the form (OnShow when it becomes visible); set in the
    // constructor it marks a form that CreateForm shows after its OnCreate.
    void SetVisible(bool v) override;
    // Modeless: OnShow only when it becomes visible, then raised to the front.
    void Show();
    void Hide();
    // Modal: ModalResult := mrCancel; modeless: hidden; the main form: ends Run.
    void Close();
    // Raises EInvalidOperation on a visible form; otherwise ModalResult := 0,
    // OnShow (guarded), then a modal loop with every other window disabled until
    // ModalResult is non-zero; then hidden, OnHide (guarded, ModalResult still
    // readable), and ModalResult returned.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r);

    TCanvas& Canvas();
    // The control of this form that has (or last had) the focus.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);
    bool Active() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnActivate;
    std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;

    // internal
    void DoCreate();
    void DoDestroy();
    bool DesignVisible() const { return designVisible_; }
    void AttachMenu(TMainMenu* m);
    void FocusMoved(TWinControl* to, bool byProgram);
    void KeyPressed(int key, TShiftState shift, bool& handled);
    void CloseBoxPressed();
    void ControlGone(TControl* c);

private:
    void DoShowEvent(bool guarded);
    void DoHideEvent(bool guarded);
    std::string caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    TMainMenu* menu_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool inConstruction_ = true;
    bool designVisible_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool redirected_ = false;
    bool inExit_ = false;
    TWinControl* exitingFrom_ = nullptr;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Creates the window system's application object when none exists yet.
    void Initialize();
    // Caption of notices and error boxes (not added to window titles).
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t) { title_ = t; }

    // The global is assigned before the constructor body runs, then OnCreate;
    // the first form becomes the main form; a form whose design says visible is
    // shown after its OnCreate. ref must outlive the form (a global): it is
    // set to null when the form is destroyed.
    template <class T>
    void CreateForm(T*& ref)
    {
        void* mem = ::operator new(sizeof(T));
        ref = static_cast<T*>(mem);
        T* form = nullptr;
        try {
            form = ::new (mem) T(this);
        } catch (...) {
            ref = nullptr;
            ::operator delete(mem);
            throw;
        }
        FormConstructed(form, mem, [&ref] { ref = nullptr; });
    }

    // Shows the main form and runs the message loop until the main form closes;
    // then destroys the forms, last created first, each OnDestroy first.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Handles the pending window events, then returns.
    void ProcessMessages();
    TForm* MainForm() const { return mainForm_; }

    // The standard error box with the exception's message ("Out of memory" for
    // std::bad_alloc); anything that is not an exception object reads "Unknown
    // and unhandled exception".
    void ShowException(const std::exception& e);
    // Inside a catch block: shows the exception being handled.
    void HandleException();

    // MessageBox flags and results.
    int MessageBox(const std::string& text, const std::string& caption, int flags);

    // Destroys every form made by CreateForm (last created first, OnDestroy
    // first, never twice) and forgets the main form.
    void DestroyForms();

    // internal
    void FormConstructed(TForm* form, void* storage, std::function<void()> clearRef);
    void FormDeleted(TForm* form);
    bool ShuttingDown() const { return shuttingDown_; }

private:
    struct Entry {
        TForm* form;
        void* storage;
        std::function<void()> clearRef;
    };
    std::vector<Entry> forms_;
    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool shuttingDown_ = false;
};

extern TApplication* Application;

// MessageBox flags and results (as the platform numbers them).
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
              MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
