#pragma once
// The main menu. Captions mark the accelerator with "&"; the caption "-" makes a
// separator, which counts in Items/Count. An item never checks itself: Checked
// is the program's own state, so OnClick sees the state from before the click.
// A disabled top-level item disables its whole menu.
#include <string>
#include <vector>

#include "toolkit/Controls.h"

class TForm;
class TMainMenu;
struct TMenuItemImpl;

class TMenuItem : public TComponent {
public:
    // A top-level item of the menu bar, or a sub-item of another item, appended at the end.
    explicit TMenuItem(TMainMenu* menu);
    explicit TMenuItem(TMenuItem* parent);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    bool Checked() const { return checked_; }
    void SetChecked(bool b);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool b);
    bool Visible() const { return visible_; }
    void SetVisible(bool b);
    bool IsSeparator() const { return caption_ == "-"; }

    int Count() const { return static_cast<int>(items_.size()); }
    // Checked access (EInvalidOperation outside 0..Count-1).
    TMenuItem* Items(int i) const;
    TMenuItem* Parent() const { return parent_; }
    TMainMenu* Menu() const { return menu_; }

    // Convenience: a new sub-item with this caption (and handler).
    TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = nullptr);
    TMenuItem* AddSeparator() { return Add("-"); }

    // Runs OnClick (the program's own call: not guarded).
    void Click();

    TNotifyEvent OnClick;

    TMenuItemImpl* Impl() const { return impl_; }  // internal
    // internal: the user chose the item
    void UserClicked();

private:
    void Attach();
    TMainMenu* menu_ = nullptr;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    TMenuItemImpl* impl_ = nullptr;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
};

// The menu bar of a form (created with the form as owner, it becomes the form's menu).
class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TForm* form);
    ~TMainMenu() override;
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const;
    TForm* Form() const { return form_; }
    // Convenience: a new top-level item.
    TMenuItem* Add(const std::string& caption);

    void* Bar() const { return bar_; }  // internal

private:
    friend class TMenuItem;
    TForm* form_;
    std::vector<TMenuItem*> items_;
    void* bar_ = nullptr;
};
