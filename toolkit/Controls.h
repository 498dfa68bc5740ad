#pragma once
// Base classes of the class library: objects, components with an owner,
// controls placed in a parent, windowed controls that take the focus.
// Qt-free: every control keeps its window-system half behind an opaque pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/Canvas.h"
#include "toolkit/core/SysUtils.h"

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Owns the components created with it as owner; deletes them, last created
// first, when it is deleted itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(static_cast<std::size_t>(i)); }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }

protected:
    // Deletes the owned components now (the derived destructors call it while
    // their own state still exists).
    void DestroyComponents();

private:
    void RemoveComponent(TComponent* c);
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::string name_;
    int tag_ = 0;
};

// Mouse buttons and shift state.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64;

// Virtual key codes the program and the tests use.
constexpr int vkBack = 8, vkTab = 9, vkReturn = 13, vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34,
              vkEnd = 35, vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkDelete = 46,
              vkF4 = 115;

// Modal results.
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// Controls know bsNone and bsSingle; forms all of them.
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, int& Key, TShiftState Shift)>;

class TControl;
class TWinControl;
class TForm;
struct TControlImpl;

// Size limits of a control (0: no limit); applied at once.
class TSizeConstraints {
public:
    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    void SetMinWidth(int v);
    void SetMinHeight(int v);
    void SetMaxWidth(int v);
    void SetMaxHeight(int v);

private:
    friend class TControl;
    explicit TSizeConstraints(TControl* c) : control_(c) {}
    TControl* control_;
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

// A list of texts (Windows-1250) shown by a control: list box and combo box
// items, tab texts. Changes reach the screen at once.
class TStrings {
public:
    virtual ~TStrings() = default;
    int Count() const { return static_cast<int>(items_.size()); }
    // Checked access: an index outside 0..Count-1 raises Exception
    // "List index out of bounds (i)", as the class library's lists do.
    const std::string& Strings(int i) const;
    const std::string& operator[](int i) const { return Strings(i); }
    // Replaces entry i (Strings[i] := s).
    void SetStrings(int i, const std::string& s);
    int Add(const std::string& s);
    void Insert(int i, const std::string& s);
    void Delete(int i);
    void Clear();
    int IndexOf(const std::string& s) const;
    const std::vector<std::string>& All() const { return items_; }

protected:
    virtual void Inserted(int /*i*/) {}
    virtual void Replaced(int /*i*/) {}
    virtual void Deleted(int /*i*/) {}
    virtual void Cleared() {}
    std::vector<std::string> items_;
};

// A picture (glyphs, images): an offscreen canvas of a given size.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    int Width() const;
    int Height() const;
    // Sets the size and clears to the given colour (white by default).
    void SetSize(int width, int height, TColor background = clWhite);
    bool Empty() const { return Width() == 0 || Height() == 0; }
    // Drawing surface of the picture (empty until SetSize).
    TCanvas& Canvas();
    TColor Pixel(int x, int y);
    // Bumped on every access to Canvas(): the controls showing it take it anew.
    unsigned Version() const { return version_; }
    void* Image();  // the toolkit's own image (internal)

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    unsigned version_ = 0;
};

// Anything shown in a parent window. Created with its parent, which owns it:
//   auto* e = new TEdit(this); e->SetBounds(8, 12, 209, 21);
class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    // The form this control lies on (itself for a form).
    TForm* ParentForm() const;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;
    virtual void SetClientWidth(int v);
    virtual void SetClientHeight(int v);
    TSizeConstraints& Constraints() { return constraints_; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);

    // The control's own flag (VCL Visible); Showing() also needs every parent.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool e);

    TColor Color() const { return color_; }
    void SetColor(TColor c);
    // Changes to the font are taken over before the control is next drawn.
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool b) { parentFont_ = b; }

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);

    // Paints at once, before returning (when the control is shown).
    void Repaint();
    void Refresh() { Repaint(); }
    void Invalidate();
    void Update();
    void BringToFront();
    void SendToBack();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    // Sent to the control where the press began, for any button.
    TMouseEvent OnMouseUp;
    // Also with no button pressed.
    TMouseMoveEvent OnMouseMove;

    // Runs OnClick (the program's own call: not guarded).
    virtual void Click();

    TControlImpl* Impl() const { return impl_.get(); }  // internal to the toolkit

protected:
    // parent: owner and parent (nullptr only for forms); impl: the window-system half.
    TControl(TWinControl* parent, TControlImpl* impl);
    TControl(TComponent* owner, TWinControl* parent, TControlImpl* impl);
    virtual void FontChanged() {}
    // Whether the control was given a colour of its own (otherwise it shows the parent's).
    bool OwnColor() const { return !parentColor_; }

private:
    friend struct TControlImpl;
    friend class TSizeConstraints;
    friend class TWinControl;
    friend class TForm;
    TWinControl* parent_ = nullptr;
    std::unique_ptr<TControlImpl> impl_;
    TSizeConstraints constraints_{this};
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool parentFont_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    std::string hint_;
};

// A control that never takes the focus (label, shape, image, paint box,
// speed button, bevel): clicking it runs no OnExit.
class TGraphicControl : public TControl {
protected:
    using TControl::TControl;
};

// A control with a window of its own, which may hold other controls and take the focus.
class TWinControl : public TControl {
public:
    ~TWinControl() override { DestroyComponents(); }
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(static_cast<std::size_t>(i)); }

    // True when the control and every parent up to the form are visible and enabled.
    virtual bool CanFocus() const;
    // Moves the focus here at once (OnExit of the old control, then OnEnter);
    // raises EInvalidOperation when the control cannot take it.
    virtual void SetFocus();
    bool Focused() const;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool b);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;

protected:
    using TControl::TControl;

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = true;
};
