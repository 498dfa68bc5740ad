/*
 * Wraps Qt's menu bar, menus and actions as a tree of components owned by a form. Constructing an
 * item hooks it into its parent's list and Qt menu at once, so captions and states are set on an
 * action already in place. Setters store the value and pass it to the action, whose triggered
 * signal leads back to OnClick. Destructors take down children before the Qt objects they hang on.
 */
#include "toolkit/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include "toolkit/Forms.h"
#include "toolkit/Qt_p.h"

namespace {
QMenuBar* BarOf(const TMainMenu* m) { return static_cast<QMenuBar*>(m->Bar()); }
}

TMainMenu::TMainMenu(TForm* form) : TComponent(form), form_(form)
{
    bar_ = new QMenuBar;
    BarOf(this)->setNativeMenuBar(false);
    if (form_)
        form_->AttachMenu(this);
}

TMainMenu::~TMainMenu()
{
    // Items must go while items_ still exists, because each one erases itself from that list.
    DestroyComponents();
    if (form_ && form_->Menu() == this)
        form_->AttachMenu(nullptr);
    delete BarOf(this);
}

TMenuItem* TMainMenu::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw EInvalidOperation("Menu index out of range");
    return items_[static_cast<std::size_t>(i)];
}

TMenuItem* TMainMenu::Add(const std::string& caption)
{
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    return item;
}

TMenuItem::TMenuItem(TMainMenu* menu) : TComponent(menu), menu_(menu)
{
    Attach();
}

TMenuItem::TMenuItem(TMenuItem* parent) : TComponent(parent), menu_(parent ? parent->menu_ : nullptr), parent_(parent)
{
    Attach();
}

void TMenuItem::Attach()
{
    impl_ = new TMenuItemImpl;
    impl_->action = new QAction;
    if (!parent_) {
        // A top-level item always opens a menu of its own.
        impl_->submenu = new QMenu;
        impl_->action->setMenu(impl_->submenu);
        if (menu_) {
            menu_->items_.push_back(this);
            BarOf(menu_)->addAction(impl_->action);
        }
    } else {
        // The submenu is made with the first child, so an item without children stays a plain
        // clickable action.
        TMenuItemImpl* p = parent_->impl_;
        if (!p->submenu) {
            p->submenu = new QMenu;
            p->action->setMenu(p->submenu);
        }
        parent_->items_.push_back(this);
        p->submenu->addAction(impl_->action);
    }
    // Qt flips a checkable action before emitting triggered. With checked_ true, a click unchecks
    // the action, this sets it back, and OnClick still reads Checked() as true.
    QObject::connect(impl_->action, &QAction::triggered, impl_->action, [this] {
        // The item never checks itself: the program's state stays.
        QSignalBlocker b(impl_->action);
        impl_->action->setCheckable(checked_);
        impl_->action->setChecked(checked_);
        Guarded([this] { UserClicked(); });
    });
}

TMenuItem::~TMenuItem()
{
    DestroyComponents();
    // An item with neither parent nor menu falls back to its own list, where the erase finds
    // nothing.
    auto& siblings = parent_ ? parent_->items_ : menu_ ? menu_->items_ : items_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // QAction::setMenu takes no ownership, so action and submenu are deleted separately.
    delete impl_->action;
    delete impl_->submenu;
    delete impl_;
}

void TMenuItem::SetCaption(const std::string& s)
{
    caption_ = s;
    // A separator with a text is drawn as a section title: keep it a bare line.
    impl_->action->setSeparator(s == "-");
    impl_->action->setText(s == "-" ? QString() : ToQString(s));
}

void TMenuItem::SetChecked(bool b)
{
    checked_ = b;
    QSignalBlocker block(impl_->action);
    // Checkable follows the state, so Qt has nothing to toggle on an unchecked item.
    impl_->action->setCheckable(b);
    impl_->action->setChecked(b);
}

void TMenuItem::SetEnabled(bool b)
{
    enabled_ = b;
    impl_->action->setEnabled(b);
}

void TMenuItem::SetVisible(bool b)
{
    visible_ = b;
    impl_->action->setVisible(b);
}

TMenuItem* TMenuItem::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw EInvalidOperation("Menu index out of range");
    return items_[static_cast<std::size_t>(i)];
}

TMenuItem* TMenuItem::Add(const std::string& caption, TNotifyEvent onClick)
{
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->OnClick = std::move(onClick);
    return item;
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

// Runs inside Guarded, unlike a direct Click.
void TMenuItem::UserClicked() { Click(); }
