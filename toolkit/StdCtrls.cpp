/*
 * Implements a family of desktop controls (labels, edits, buttons, lists, tabs, panels, shapes, a
 * grid, a gauge) on top of Qt widgets. A control builds an impl that ties it to its Qt widget,
 * keeps its own state in fields, and either pushes that state into the widget or paints from it in
 * a paint lambda. User actions come back through Qt signals into the control, which updates its
 * fields first and then calls OnClick or OnChange. Code that writes into a widget blocks its
 * signals meanwhile, so the control's own writes don't return as user actions.
 */
#include "toolkit/StdCtrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <climits>

#include "toolkit/Forms.h"
#include "toolkit/Qt_p.h"

namespace {

// A null parent gives a null container, so the new widget is then made without a Qt parent.
QWidget* ContainerOf(TWinControl* parent) { return parent ? parent->Impl()->container : nullptr; }

template <class W>
Hooked<W>* MakeWidget(TWinControl* parent)
{
    auto* w = new Hooked<W>(ContainerOf(parent));
    return w;
}

// An impl that knows its typed widget.
template <class W>
struct WidgetImpl : TControlImpl {
    // Sets the back pointer from widget to impl here, so a hooked widget knows its impl as soon as
    // the pair exists.
    explicit WidgetImpl(Hooked<W>* w) : TControlImpl(w), typed(w) { w->impl = this; }
    Hooked<W>* typed;
};

template <class W>
WidgetImpl<W>* MakeImpl(TWinControl* parent)
{
    return new WidgetImpl<W>(MakeWidget<W>(parent));
}

// The cast is unchecked: W must be the very type the control's impl was built with, such as
// QPushButton for TButton or EditBox for TEdit. Another W compiles and then reads the wrong
// object.
template <class W>
Hooked<W>* WidgetOf(const TControl* c)
{
    return static_cast<WidgetImpl<W>*>(c->Impl())->typed;
}

// Removes the accelerator marks ("&x" -> "x", "&&" -> "&").
QString StripMnemonic(const QString& s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        // An "&" with a character after it is skipped and that character is taken as it is, so
        // "A&&B" gives "A&B". A single "&" at the very end has nothing to mark and stays.
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
        }
        r += s[i];
    }
    return r;
}

void SetBaseColor(QWidget* w, TColor c)
{
    // A disabled field keeps the desktop's disabled look.
    QPalette p = w->palette();
    // Only the Active and Inactive groups are set; the Disabled group keeps its own Base colour.
    p.setColor(QPalette::Active, QPalette::Base, ToQColor(c));
    p.setColor(QPalette::Inactive, QPalette::Base, ToQColor(c));
    w->setPalette(p);
}

// The edit box of TEdit and TCSpinEdit: MaxLength limits typing only.
class EditBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // 0 means no limit.
    int maxLength = 0;
    // Sees each key before the line edit does; returning true swallows the key. TCSpinEdit uses it
    // for the Up and Down keys.
    std::function<bool(QKeyEvent*)> keyHook;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (keyHook && keyHook(e))
            return;
        QString t = e->text();
        // Keys without printable text, such as arrows, Backspace or Ctrl+V, skip the length test,
        // so they go on working when the text is full.
        bool printable = !t.isEmpty() && t[0].isPrint();
        if (maxLength > 0 && printable && !isReadOnly()) {
            // Selected text will be replaced by the typed text, so it doesn't count. With a limit
            // of 5, "abcd" in the box and 2 characters selected, room is 5 - (4 - 2) = 3.
            int room = maxLength - (static_cast<int>(text().size()) - static_cast<int>(selectedText().size()));
            if (room <= 0)
                return;
            // One key event can carry several characters. Only the part that fits is passed on, in
            // a copy of the event.
            if (t.size() > room) {
                QKeyEvent cut(e->type(), e->key(), e->modifiers(), t.left(room));
                QLineEdit::keyPressEvent(&cut);
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }
};

// Shows the program's bytes in the edit unless it already shows them.
void ShowEditText(QLineEdit* e, const TControl& c, const std::string& bytes)
{
    QString s = ScreenString(c, bytes);
    // Returning early matters beyond speed: setText would drop the user's selection and undo
    // history even for an equal text.
    if (e->text() == s)
        return;
    QSignalBlocker b(e);
    // setText moves the cursor to the end, so the old position is put back, cut to the new length:
    // position 5 in a new text of 3 characters becomes 3. Without this, typing in the middle of a
    // text could throw the cursor to the end.
    int pos = e->cursorPosition();
    e->setText(s);
    e->setCursorPosition(std::min(pos, static_cast<int>(s.size())));
}

}  // namespace

// ---------------------------------------------------------------- TLabel

namespace {
// The label's widget is a bare QWidget that holds no text, so the screen text is worked out from
// the owner's caption, without its accelerator marks. With no owner it is empty.
struct LabelImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override
    {
        auto* l = static_cast<TLabel*>(owner);
        return l ? Utf8Of(StripMnemonic(ScreenString(*l, l->Caption()))) : std::string();
    }
};
}

TLabel::TLabel(TWinControl* parent) : TGraphicControl(parent, new LabelImpl(MakeWidget<QWidget>(parent)))
{
    auto* w = WidgetOf<QWidget>(this);
    w->setMouseTracking(true);
    // Paints from the label's fields each time, which is why the setters below need only store a
    // value and call update(). The background is filled only for a label with a colour of its own
    // that isn't transparent; otherwise what lies behind shows through.
    w->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        QRect r(QPoint(0, 0), w->size());
        if (OwnColor() && !transparent_)
            p.fillRect(r, ToQColor(Color()));
        p.setFont(ToQFont(Font()));
        p.setPen(ToQColor(Font().Color()));
        // Draws "&x" as an underlined x, in step with Fit, which measures the text without the
        // marks.
        int flags = Qt::TextShowMnemonic;
        flags |= alignment_ == taCenter ? Qt::AlignHCenter : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
        flags |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
        flags |= wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
        p.drawText(r, flags, ScreenString(*this, caption_));
    };
    Fit();
}

// With autoSize_ on, makes the widget as large as the caption on one line in the current font. The
// marks are stripped before measuring because they take no room on the screen. With autoSize_ off
// the size is left alone, so switching it off keeps the last fitted size.
void TLabel::Fit()
{
    if (!autoSize_)
        return;
    QFontMetrics fm(ToQFont(Font()));
    QString s = StripMnemonic(ScreenString(*this, caption_));
    Impl()->widget->resize(fm.horizontalAdvance(s), fm.height());
}

void TLabel::SetCaption(const std::string& s)
{
    if (s == caption_)
        return;
    caption_ = s;
    Fit();
    Impl()->widget->update();
}
void TLabel::SetAutoSize(bool b)
{
    autoSize_ = b;
    Fit();
}
void TLabel::SetAlignment(TAlignment a)
{
    alignment_ = a;
    Impl()->widget->update();
}
void TLabel::SetLayout(TTextLayout l)
{
    layout_ = l;
    Impl()->widget->update();
}
void TLabel::SetTransparent(bool b)
{
    transparent_ = b;
    Impl()->widget->update();
}
void TLabel::SetWordWrap(bool b)
{
    wordWrap_ = b;
    Impl()->widget->update();
}
// A new font changes the text's extent as well as its look, so the label is fitted again before it
// is repainted.
void TLabel::FontChanged()
{
    Fit();
    Impl()->widget->update();
}

// ---------------------------------------------------------------- TEdit

namespace {
// Colours go to the palette's Base role, which is what a line edit fills its field with.
struct EditImpl : WidgetImpl<EditBox> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    std::string ScreenText() const override { return Utf8Of(typed->text()); }
};
}

TEdit::TEdit(TWinControl* parent) : TWinControl(parent, new EditImpl(MakeWidget<EditBox>(parent)))
{
    auto* e = WidgetOf<EditBox>(this);
    e->setFocusPolicy(Qt::StrongFocus);
    SetColor(clWindow);
    // textEdited comes only from the user's editing, not from setText, so SetText doesn't end up
    // in UserChangedText. The edit is also the connection's context object, so the connection ends
    // with it.
    QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& s) {
        Guarded([&] { UserChangedText(ProgramString(s)); });
    });
}

// Stores the text before showing it and calling OnChange, so the handler reads the new value.
// OnChange also runs for changes made by the program. Setting an equal text does nothing, which
// also ends the recursion when a handler sets the same text again.
void TEdit::SetText(const std::string& s)
{
    if (s == text_)
        return;
    text_ = s;
    ShowEditText(WidgetOf<EditBox>(this), *this, text_);
    if (OnChange)
        OnChange(this);
}

// Takes the text after its trip through ProgramString and shows that result, so the screen agrees
// with what the program holds.
void TEdit::UserChangedText(const std::string& s)
{
    // A character Windows-1250 cannot hold shows as "?" too.
    ShowEditText(WidgetOf<EditBox>(this), *this, s);
    // This test must follow the redisplay. If text_ is "a?" and the user replaces the "?" with a
    // character that also turns into "?", the bytes are unchanged, yet the edit still had to be
    // corrected.
    if (s == text_)
        return;
    text_ = s;
    if (OnChange)
        OnChange(this);
}

void TEdit::SetReadOnly(bool b)
{
    readOnly_ = b;
    WidgetOf<EditBox>(this)->setReadOnly(b);
}

void TEdit::SetMaxLength(int n)
{
    // A negative limit becomes 0, which EditBox takes as no limit. Text already longer than the
    // limit isn't cut.
    maxLength_ = n < 0 ? 0 : n;
    WidgetOf<EditBox>(this)->maxLength = maxLength_;
}

void TEdit::SelectAll() { WidgetOf<EditBox>(this)->selectAll(); }

// ScreenString works from the control as well as the bytes, so the shown text is made afresh from
// text_. The stored text stays as it is and OnChange isn't called.
void TEdit::FontChanged()
{
    ShowEditText(WidgetOf<EditBox>(this), *this, text_);
}

// ---------------------------------------------------------------- TButton / TBitBtn

namespace {
// Shows a changed glyph as the button's icon; its bottom-left pixel is the
// transparent colour, as glyphs have it. True when a glyph image was applied.
bool SyncGlyph(TBitmap* glyph, unsigned& version, QAbstractButton* button)
{
    // The version number tells whether the bitmap changed since the last call, so the pixel work
    // below is done once per change. A button without a glyph has a null pointer here and leaves
    // at once.
    if (!glyph || glyph->Version() == version)
        return false;
    version = glyph->Version();
    const QImage* img = static_cast<const QImage*>(glyph->Image());
    // A glyph that was emptied takes the old icon away. The result is false, as no image was
    // applied.
    if (!img || img->isNull()) {
        button->setIcon(QIcon());
        return false;
    }
    // Works on a copy in a format with an alpha channel; the program's bitmap keeps its colours.
    QImage a = img->convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop, since the loop clears this very pixel too.
    const QRgb key = a.pixel(0, a.height() - 1);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) == key)
                a.setPixel(x, y, 0);
    button->setIcon(QIcon(QPixmap::fromImage(a)));
    button->setIconSize(img->size());
    return true;
}

struct ButtonImpl : WidgetImpl<QPushButton> {
    using WidgetImpl::WidgetImpl;
    // Stays null for a plain TButton; TBitBtn points it at its own bitmap.
    TBitmap* glyph = nullptr;
    unsigned glyphVersion = 0;
    void Sync() override
    {
        // The base part runs first, then the glyph is compared with the version last shown. This
        // is how drawing into the glyph reaches the button without a setter call.
        WidgetImpl::Sync();
        SyncGlyph(glyph, glyphVersion, typed);
    }
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->text())); }
};

void ConnectButton(TButton* b, QPushButton* w)
{
    // Turns off Qt's own default-button handling, by which Enter in a QDialog can click a push
    // button.
    w->setAutoDefault(false);
    w->setDefault(false);
    w->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(w, &QPushButton::clicked, w, [b] { Guarded([b] { b->Click(); }); });
}
}

TButton::TButton(TWinControl* parent) : TButton(parent, new ButtonImpl(MakeWidget<QPushButton>(parent))) {}

// Lets a derived button bring its own impl. That impl must be a WidgetImpl<QPushButton>, because
// the code here reaches the widget through WidgetOf<QPushButton>.
TButton::TButton(TWinControl* parent, TControlImpl* impl) : TWinControl(parent, impl)
{
    ConnectButton(this, WidgetOf<QPushButton>(this));
}

void TButton::SetCaption(const std::string& s)
{
    caption_ = s;
    WidgetOf<QPushButton>(this)->setText(ScreenString(*this, s));
}

// The form's modal result is set before OnClick runs, so the handler can still change it. A button
// without a parent form just calls the handler.
void TButton::Click()
{
    if (TForm* f = ParentForm())
        f->SetModalResult(modalResult_);
    if (OnClick)
        OnClick(this);
}

TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent, new ButtonImpl(MakeWidget<QPushButton>(parent)))
{
    // The impl only borrows the bitmap, which is a member of this object.
    static_cast<ButtonImpl*>(Impl())->glyph = &glyph_;
}

// glyph_ is destroyed right after this body, while the impl is still there. Clearing the pointer
// makes a later Sync skip the glyph instead of reading a dead member.
TBitBtn::~TBitBtn() { static_cast<ButtonImpl*>(Impl())->glyph = nullptr; }

// Fills in caption, modal result and default or cancel role for the standard kinds. bkClose sets
// the caption alone, and bkCustom changes nothing but kind_.
void TBitBtn::SetKind(TBitBtnKind k)
{
    kind_ = k;
    switch (k) {
    case bkOK:
        SetCaption("OK");
        SetModalResult(mrOk);
        SetDefault(true);
        break;
    case bkCancel:
        SetCaption("Cancel");
        SetModalResult(mrCancel);
        SetCancel(true);
        break;
    case bkYes:
        SetCaption("&Yes");
        SetModalResult(mrYes);
        SetDefault(true);
        break;
    case bkNo:
        SetCaption("&No");
        SetModalResult(mrNo);
        SetCancel(true);
        break;
    case bkClose:
        SetCaption("&Close");
        break;
    case bkCustom:
        break;
    }
}

// ---------------------------------------------------------------- TSpeedButton

namespace {
struct SpeedImpl : WidgetImpl<QToolButton> {
    using WidgetImpl::WidgetImpl;
    TBitmap* glyph = nullptr;
    unsigned glyphVersion = 0;
    void Sync() override
    {
        WidgetImpl::Sync();
        // The style is chosen only when an image was really applied: icon alone for a button
        // without text, otherwise the text beside the icon.
        if (SyncGlyph(glyph, glyphVersion, typed))
            typed->setToolButtonStyle(typed->text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->text())); }
};
}

TSpeedButton::TSpeedButton(TWinControl* parent) : TGraphicControl(parent, new SpeedImpl(MakeWidget<QToolButton>(parent)))
{
    auto* b = WidgetOf<QToolButton>(this);
    static_cast<SpeedImpl*>(Impl())->glyph = &glyph_;
    b->setFocusPolicy(Qt::NoFocus);
    // Checkable so that Qt can draw the pressed-in state; whether the button is down is decided by
    // down_, not by Qt.
    b->setCheckable(true);
    QObject::connect(b, &QToolButton::clicked, b, [this] {
        auto* b = WidgetOf<QToolButton>(this);
        {
            QSignalBlocker block(b);
            // Qt has already flipped the checked state when clicked arrives. It is set back to
            // down_ first, so that UserClick and SetDown decide from the state before the click.
            b->setChecked(down_);
        }
        Guarded([this] { UserClick(); });
    });
}

// As in TBitBtn, the impl must let go of glyph_ before that member is destroyed.
TSpeedButton::~TSpeedButton() { static_cast<SpeedImpl*>(Impl())->glyph = nullptr; }

void TSpeedButton::SetCaption(const std::string& s)
{
    caption_ = s;
    WidgetOf<QToolButton>(this)->setText(ScreenString(*this, s));
}

// Sets the down state and keeps one button down per group among the parent's speed buttons. It
// doesn't call OnClick, for this button or for the ones it releases.
void TSpeedButton::SetDown(bool d)
{
    // Group 0 means an ordinary push button, so a request to hold it down is turned into up.
    if (groupIndex_ == 0)
        d = false;
    if (d == down_)
        return;
    // Since d differs from down_, this is a request to release the button that is down.
    if (down_ && !allowAllUp_)
        return;  // one button of the group stays down
    down_ = d;
    if (d && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* s = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            if (s && s != this && s->groupIndex_ == groupIndex_ && s->down_) {
                // Siblings are released directly and not through SetDown(false), which would
                // refuse while allowAllUp_ is off. With A and B in group 3 and A down,
                // B.SetDown(true) marks B down, then clears A's flag and its widget.
                s->down_ = false;
                QSignalBlocker block(WidgetOf<QToolButton>(s));
                WidgetOf<QToolButton>(s)->setChecked(false);
            }
        }
    }
    QSignalBlocker block(WidgetOf<QToolButton>(this));
    WidgetOf<QToolButton>(this)->setChecked(down_);
}

void TSpeedButton::SetFlat(bool b)
{
    flat_ = b;
    WidgetOf<QToolButton>(this)->setAutoRaise(b);
}

// Group buttons change state before OnClick, so the handler sees the new one. Clicking a button
// that is down with allowAllUp_ off leaves it down, but OnClick still runs.
void TSpeedButton::UserClick()
{
    if (groupIndex_ != 0) {
        if (!down_)
            SetDown(true);
        else if (allowAllUp_)
            SetDown(false);
    }
    if (OnClick)
        OnClick(this);
}

void TSpeedButton::FontChanged() { WidgetOf<QToolButton>(this)->setText(ScreenString(*this, caption_)); }

// ---------------------------------------------------------------- TCheckBox / TRadioButton

namespace {
// A click anywhere on the control counts, caption included.
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};
class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

struct CheckImpl : WidgetImpl<CheckWidget> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->text())); }
};
struct RadioImpl : WidgetImpl<RadioWidget> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->text())); }
};
}

TCheckBox::TCheckBox(TWinControl* parent) : TWinControl(parent, new CheckImpl(MakeWidget<CheckWidget>(parent)))
{
    auto* b = WidgetOf<CheckWidget>(this);
    b->setFocusPolicy(Qt::StrongFocus);
    // clicked comes from the user, after Qt has toggled the box, so checked_ only has to catch up
    // with the value passed in.
    QObject::connect(b, &QCheckBox::clicked, b, [this](bool on) {
        Guarded([&] {
            if (on == checked_)
                return;
            checked_ = on;
            if (OnClick)
                OnClick(this);
        });
    });
}

void TCheckBox::SetCaption(const std::string& s)
{
    caption_ = s;
    WidgetOf<CheckWidget>(this)->setText(ScreenString(*this, s));
}

// A change made by the program calls OnClick as well, while setting the present state does
// nothing. The inner braces end the signal block before the handler runs.
void TCheckBox::SetChecked(bool b)
{
    if (b == checked_)
        return;
    checked_ = b;
    {
        QSignalBlocker block(WidgetOf<CheckWidget>(this));
        WidgetOf<CheckWidget>(this)->setChecked(b);
    }
    if (OnClick)
        OnClick(this);
}

void TCheckBox::FontChanged() { WidgetOf<CheckWidget>(this)->setText(ScreenString(*this, caption_)); }

TRadioButton::TRadioButton(TWinControl* parent) : TWinControl(parent, new RadioImpl(MakeWidget<RadioWidget>(parent)))
{
    auto* b = WidgetOf<RadioWidget>(this);
    // Qt's own exclusion is off because SetChecked does that work: the checked_ flags of the
    // siblings have to change along with their widgets.
    b->setAutoExclusive(false);
    b->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(b, &QRadioButton::clicked, b, [this] {
        // Without Qt's exclusion, a click on a checked radio button unchecks it. This puts the
        // mark back and doesn't call OnClick.
        if (checked_) {
            QSignalBlocker block(WidgetOf<RadioWidget>(this));
            WidgetOf<RadioWidget>(this)->setChecked(true);
            return;
        }
        Guarded([this] { SetChecked(true); });
    });
}

void TRadioButton::SetCaption(const std::string& s)
{
    caption_ = s;
    WidgetOf<RadioWidget>(this)->setText(ScreenString(*this, s));
}

// Checking one radio button clears the others that share its parent, and only the newly checked
// one calls OnClick. With A checked, B.SetChecked(true) clears A silently and then runs B's
// handler.
void TRadioButton::SetChecked(bool b)
{
    if (b == checked_)
        return;
    checked_ = b;
    {
        QSignalBlocker block(WidgetOf<RadioWidget>(this));
        WidgetOf<RadioWidget>(this)->setChecked(b);
    }
    // Unchecking touches no sibling and calls no handler, so a group can end up with nothing
    // checked.
    if (!b)
        return;
    if (Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
            if (r && r != this && r->checked_) {
                // The flag and the widget are written directly, so the sibling's own SetChecked
                // isn't entered.
                r->checked_ = false;
                QSignalBlocker block(WidgetOf<RadioWidget>(r));
                WidgetOf<RadioWidget>(r)->setChecked(false);
            }
        }
    }
    if (OnClick)
        OnClick(this);
}

void TRadioButton::FontChanged() { WidgetOf<RadioWidget>(this)->setText(ScreenString(*this, caption_)); }

// ---------------------------------------------------------------- TComboBox

namespace {
struct ComboImpl : WidgetImpl<QComboBox> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    std::string ScreenText() const override { return Utf8Of(typed->currentText()); }
};
}

// Mirrors changes of the string list into the QComboBox. The hooks run when items_ already holds
// the change, and they keep the control's itemIndex_ on the same item while positions shift.
struct TComboBox::Items_ : TStrings {
    TComboBox* box = nullptr;
    QComboBox* w() const { return WidgetOf<QComboBox>(box); }
    void Inserted(int i) override
    {
        QSignalBlocker b(w());
        w()->insertItem(i, ScreenString(*box, items_[static_cast<std::size_t>(i)]));
        // An insertion at or before the chosen item moves it down by one: with item 2 chosen,
        // inserting at 2 makes it 3, while inserting at 5 leaves it 2.
        if (box->itemIndex_ >= i)
            ++box->itemIndex_;
        // Qt chooses the first item by itself when one is added to an empty box. Setting the index
        // again keeps -1, nothing chosen, in that case.
        w()->setCurrentIndex(box->itemIndex_);
    }
    void Replaced(int i) override
    {
        // Replacing a text keeps the choice.
        QSignalBlocker b(w());
        w()->setItemText(i, ScreenString(*box, items_[static_cast<std::size_t>(i)]));
        w()->setCurrentIndex(box->itemIndex_);
    }
    void Deleted(int i) override
    {
        QSignalBlocker b(w());
        w()->removeItem(i);
        // With item 3 chosen, deleting item 1 makes it 2, while deleting item 3 itself leaves
        // nothing chosen. The index is then set again because Qt picks a neighbour when the
        // current item goes.
        if (box->itemIndex_ == i)
            box->itemIndex_ = -1;
        else if (box->itemIndex_ > i)
            --box->itemIndex_;
        w()->setCurrentIndex(box->itemIndex_);
    }
    void Cleared() override
    {
        QSignalBlocker b(w());
        w()->clear();
        box->itemIndex_ = -1;
        w()->setCurrentIndex(-1);
    }
};

TComboBox::TComboBox(TWinControl* parent)
    : TWinControl(parent, new ComboImpl(MakeWidget<QComboBox>(parent))), items_(std::make_unique<Items_>())
{
    // The hooks reach the widget through box, so this must be set before the first string is
    // added.
    items_->box = this;
    auto* c = WidgetOf<QComboBox>(this);
    c->setFocusPolicy(Qt::StrongFocus);
    c->setEditable(false);
    SetColor(clWindow);
    // activated is sent for the user's choice only, even when the same entry is picked again;
    // UserChose drops that case.
    QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [this](int i) { Guarded([&] { UserChose(i); }); });
}

// Defaulted here, where Items_ is a complete type, as the unique_ptr needs for deleting it.
TComboBox::~TComboBox() = default;

TStrings& TComboBox::Items() { return *items_; }

// An index out of range means nothing chosen. Unlike UserChose, this doesn't call OnChange.
void TComboBox::SetItemIndex(int i)
{
    if (i < -1 || i >= items_->Count())
        i = -1;
    itemIndex_ = i;
    QSignalBlocker b(WidgetOf<QComboBox>(this));
    WidgetOf<QComboBox>(this)->setCurrentIndex(i);
}

std::string TComboBox::Text() const { return itemIndex_ >= 0 ? items_->Strings(itemIndex_) : std::string(); }

void TComboBox::UserChose(int i)
{
    if (i < 0 || i >= items_->Count() || i == itemIndex_)
        return;
    itemIndex_ = i;
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TListBox

namespace {
struct ListImpl : WidgetImpl<QListWidget> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    // Joins the item texts with line breaks and no break at the end: items "a" and "b" give
    // "a\nb".
    std::string ScreenText() const override
    {
        std::string s;
        for (int i = 0; i < typed->count(); ++i) {
            if (i)
                s += "\n";
            s += Utf8Of(typed->item(i)->text());
        }
        return s;
    }
};
}

// Mirrors the string list into the QListWidget. It keeps no selected index, because TListBox reads
// the selection from the widget itself.
struct TListBox::Items_ : TStrings {
    TListBox* box = nullptr;
    QListWidget* w() const { return WidgetOf<QListWidget>(box); }
    void Inserted(int i) override
    {
        QSignalBlocker b(w());
        auto* item = new QListWidgetItem(ScreenString(*box, items_[static_cast<std::size_t>(i)]));
        // The hint is there for the height; new items take the current ItemHeight, while
        // SetItemHeight updates those already present.
        item->setSizeHint(QSize(0, box->ItemHeight()));
        w()->insertItem(i, item);
    }
    void Replaced(int i) override
    {
        QSignalBlocker b(w());
        w()->item(i)->setText(ScreenString(*box, items_[static_cast<std::size_t>(i)]));
    }
    void Deleted(int i) override
    {
        QSignalBlocker b(w());
        // takeItem hands ownership back to the caller, so the item has to be deleted here.
        delete w()->takeItem(i);
    }
    void Cleared() override
    {
        QSignalBlocker b(w());
        w()->clear();
        w()->setCurrentRow(-1);
    }
};

TListBox::TListBox(TWinControl* parent)
    : TWinControl(parent, new ListImpl(MakeWidget<QListWidget>(parent))), items_(std::make_unique<Items_>())
{
    items_->box = this;
    auto* l = WidgetOf<QListWidget>(this);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFocusPolicy(Qt::StrongFocus);
    SetColor(clWindow);
    QObject::connect(l, &QListWidget::itemClicked, l, [this](QListWidgetItem*) {
        Guarded([this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

TListBox::~TListBox() = default;

TStrings& TListBox::Items() { return *items_; }

// Asks for the selected item and not for the current row, since a list widget can have a current
// row with nothing selected. Gives -1 when nothing is selected.
int TListBox::ItemIndex() const
{
    auto* l = WidgetOf<QListWidget>(this);
    auto sel = l->selectedItems();
    return sel.isEmpty() ? -1 : l->row(sel.first());
}

// An index out of range clears both the selection and the current row. The signals are blocked and
// OnClick isn't called.
void TListBox::SetItemIndex(int i)
{
    auto* l = WidgetOf<QListWidget>(this);
    QSignalBlocker b(l);
    if (i < 0 || i >= l->count()) {
        l->clearSelection();
        l->setCurrentRow(-1);
    } else {
        l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    }
}

void TListBox::SetItemHeight(int h)
{
    itemHeight_ = h;
    auto* l = WidgetOf<QListWidget>(this);
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSizeHint(QSize(0, h));
}

int TListBox::Count() const { return items_->Count(); }
void TListBox::Clear() { items_->Clear(); }

// ---------------------------------------------------------------- TTabControl

namespace {
constexpr int TabBarHeight = 22;
struct TabImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    // Null until TTabControl's constructor makes the bar, which is why Resized tests it.
    QTabBar* bar = nullptr;
    std::string ScreenText() const override
    {
        std::string s;
        for (int i = 0; i < bar->count(); ++i) {
            if (i)
                s += "\n";
            s += Utf8Of(StripMnemonic(bar->tabText(i)));
        }
        return s;
    }
    void ApplyFont(const TFont& f) override
    {
        WidgetImpl::ApplyFont(f);
        bar->setFont(ToQFont(f));
    }
    // The bar is placed by hand: full width, fixed height, at the top edge.
    void Resized() override
    {
        if (bar)
            bar->setGeometry(0, 0, widget->width(), TabBarHeight);
    }
};
}

struct TTabControl::Tabs_ : TStrings {
    TTabControl* tc = nullptr;
    QTabBar* bar() const { return static_cast<TabImpl*>(tc->Impl())->bar; }
    void Inserted(int i) override
    {
        QSignalBlocker b(bar());
        bar()->insertTab(i, ScreenString(*tc, items_[static_cast<std::size_t>(i)]));
        // The first tab added becomes the current one. After that, inserting at or before the
        // current tab moves the index along: with tab 1 current, inserting at 0 makes it 2.
        if (tc->tabIndex_ < 0)
            tc->tabIndex_ = 0;
        else if (tc->tabIndex_ >= i && Count() > 1)
            ++tc->tabIndex_;
        bar()->setCurrentIndex(tc->tabIndex_);
    }
    void Replaced(int i) override
    {
        QSignalBlocker b(bar());
        bar()->setTabText(i, ScreenString(*tc, items_[static_cast<std::size_t>(i)]));
    }
    void Deleted(int i) override
    {
        QSignalBlocker b(bar());
        bar()->removeTab(i);
        // Keeps the index within the tabs that are left. Deleting the last of three tabs while it
        // is current turns 2 into 1, and deleting the only tab gives -1.
        if (tc->tabIndex_ >= Count())
            tc->tabIndex_ = Count() - 1;
        bar()->setCurrentIndex(tc->tabIndex_);
    }
    void Cleared() override
    {
        QSignalBlocker b(bar());
        while (bar()->count())
            bar()->removeTab(0);
        tc->tabIndex_ = -1;
    }
};

TTabControl::TTabControl(TWinControl* parent)
    : TWinControl(parent, new TabImpl(MakeWidget<QWidget>(parent))), tabs_(std::make_unique<Tabs_>())
{
    tabs_->tc = this;
    auto* impl = static_cast<TabImpl*>(Impl());
    auto* w = impl->typed;
    impl->bar = new QTabBar(w);
    impl->bar->setDrawBase(false);
    impl->bar->setFocusPolicy(Qt::StrongFocus);
    impl->bar->setGeometry(0, 0, 100, TabBarHeight);
    w->paint = [w](QPainter& p) {
        // The frame starts in the last pixel row of the tab bar, row 21. For a control of 200 by
        // 100 it runs from (0, 21) to (198, 98).
        QRect r(0, TabBarHeight - 1, w->width() - 1, w->height() - TabBarHeight);
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    // currentChanged also comes when code changes the index, unlike the combo box's activated.
    // Every place that alters the tabs must therefore block the bar's signals, or OnChange would
    // run for the program's own changes.
    QObject::connect(impl->bar, &QTabBar::currentChanged, w, [this](int i) { Guarded([&] { UserChose(i); }); });
}

TTabControl::~TTabControl() = default;

TStrings& TTabControl::Tabs() { return *tabs_; }

// An index out of range is ignored and the current tab stays, whereas TComboBox would clear its
// choice. OnChange isn't called.
void TTabControl::SetTabIndex(int i)
{
    if (i < -1 || i >= tabs_->Count())
        return;
    tabIndex_ = i;
    QSignalBlocker b(static_cast<TabImpl*>(Impl())->bar);
    static_cast<TabImpl*>(Impl())->bar->setCurrentIndex(i);
}

void TTabControl::UserChose(int i)
{
    if (i < 0 || i == tabIndex_)
        return;
    tabIndex_ = i;
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TPanel / TGroupBox / TBevel

namespace {
// Draws a one-pixel edge. Raised means light at the top and left and dark at the bottom and right;
// lowered swaps the two. The second pair of lines is drawn last and so owns the corners where the
// pairs meet.
void Bevel3D(QPainter& p, QRect r, bool lowered)
{
    QColor light(0xFF, 0xFF, 0xFF), dark(0x80, 0x80, 0x80);
    p.setPen(lowered ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(lowered ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
struct PanelImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override
    {
        auto* pnl = static_cast<TPanel*>(owner);
        // The marks are not stripped, because the panel's paint code draws "&" as an ordinary
        // character too.
        return pnl ? Utf8Of(ScreenString(*pnl, pnl->Caption())) : std::string();
    }
};
struct GroupImpl : WidgetImpl<QGroupBox> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->title())); }
};
}

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, new PanelImpl(MakeWidget<QWidget>(parent)))
{
    auto* w = WidgetOf<QWidget>(this);
    w->setMouseTracking(true);
    SetColor(clBtnFace);
    w->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        QRect r(0, 0, w->width() - 1, w->height() - 1);
        if (bevelOuter_ == bvLowered || bevelOuter_ == bvRaised) {
            Bevel3D(p, r, bevelOuter_ == bvLowered);
            // The inner bevel goes one pixel further in only when an outer one was drawn;
            // otherwise it takes the outer edge itself.
            r.adjust(1, 1, -1, -1);
        }
        if (bevelInner_ == bvLowered || bevelInner_ == bvRaised)
            Bevel3D(p, r, bevelInner_ == bvLowered);
        if (!caption_.empty()) {
            p.setFont(ToQFont(Font()));
            p.setPen(ToQColor(Font().Color()));
            p.drawText(QRect(0, 0, w->width(), w->height()), Qt::AlignCenter, ScreenString(*this, caption_));
        }
    };
}

void TPanel::SetCaption(const std::string& s)
{
    caption_ = s;
    Impl()->widget->update();
}
void TPanel::SetBevelOuter(TBevelCut b)
{
    bevelOuter_ = b;
    Impl()->widget->update();
}
void TPanel::SetBevelInner(TBevelCut b)
{
    bevelInner_ = b;
    Impl()->widget->update();
}

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent, new GroupImpl(MakeWidget<QGroupBox>(parent)))
{
    auto* g = WidgetOf<QGroupBox>(this);
    g->setFocusPolicy(Qt::NoFocus);
    // Drawn as the forms were laid out for: an etched frame whose top line runs
    // through the middle of the caption, the inside in the group's own colour
    // (Qt's style puts the caption above the frame, over the top controls).
    g->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        const QFont font = ToQFont(Font());
        const QFontMetrics fm(font);
        const QString text = ScreenString(*this, caption_);
        // Half the text height puts the top line through the middle of the caption: with a font 16
        // pixels high it is at row 8. Without a caption the frame starts at the top edge.
        const int top = caption_.empty() ? 0 : fm.height() / 2;
        const QColor dark(0x80, 0x80, 0x80), light(0xFF, 0xFF, 0xFF);
        p.setPen(dark);
        // The dark outline ends one pixel short of the right and bottom edges. The light lines
        // then run one pixel inside it at the top and left and one pixel outside it at the right
        // and bottom, which gives the etched look.
        p.drawRect(0, top, w->width() - 2, w->height() - top - 2);
        p.setPen(light);
        p.drawLine(1, top + 1, w->width() - 3, top + 1);
        p.drawLine(1, top + 1, 1, w->height() - 3);
        p.drawLine(0, w->height() - 1, w->width() - 1, w->height() - 1);
        p.drawLine(w->width() - 1, top, w->width() - 1, w->height() - 1);
        if (text.isEmpty())
            return;
        p.setFont(font);
        const QRect cell(8, 0, fm.horizontalAdvance(StripMnemonic(text)) + 2, fm.height());
        // Paints over the piece of the top line behind the caption. The width comes from the text
        // without its marks, plus one pixel on each side.
        p.fillRect(cell, w->palette().color(w->backgroundRole()));
        p.setPen(w->isEnabled() ? ToQColor(Font().Color()) : dark);
        p.drawText(cell.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
    };
}

// The paint code uses caption_; the title is kept up to date because GroupImpl::ScreenText reads
// it.
void TGroupBox::SetCaption(const std::string& s)
{
    caption_ = s;
    WidgetOf<QGroupBox>(this)->setTitle(ScreenString(*this, s));
}

void TGroupBox::FontChanged() { WidgetOf<QGroupBox>(this)->setTitle(ScreenString(*this, caption_)); }

TBevel::TBevel(TWinControl* parent) : TGraphicControl(parent, MakeImpl<QWidget>(parent))
{
    WidgetOf<QWidget>(this)->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        bool lowered = style_ == bsLowered;
        // a is the first colour drawn and b the second, next to it by one pixel. The style only
        // swaps the two, so each shape below is written once for both looks.
        QColor a = lowered ? QColor(0x80, 0x80, 0x80) : QColor(0xFF, 0xFF, 0xFF);
        QColor b = lowered ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x80, 0x80, 0x80);
        int W = w->width(), H = w->height();
        switch (shape_) {
        case bsBox:
            Bevel3D(p, QRect(0, 0, W - 1, H - 1), lowered);
            break;
        case bsFrame:
            // Two outlines shifted by one pixel, from (0, 0) to (W - 2, H - 2) and from (1, 1) to
            // (W - 1, H - 1). Where they cross, the second one shows.
            p.setPen(a);
            p.drawRect(0, 0, W - 2, H - 2);
            p.setPen(b);
            p.drawRect(1, 1, W - 2, H - 2);
            break;
        case bsTopLine:
            p.setPen(a);
            p.drawLine(0, 0, W - 1, 0);
            p.setPen(b);
            p.drawLine(0, 1, W - 1, 1);
            break;
        case bsBottomLine:
            p.setPen(a);
            p.drawLine(0, H - 2, W - 1, H - 2);
            p.setPen(b);
            p.drawLine(0, H - 1, W - 1, H - 1);
            break;
        case bsLeftLine:
            p.setPen(a);
            p.drawLine(0, 0, 0, H - 1);
            p.setPen(b);
            p.drawLine(1, 0, 1, H - 1);
            break;
        case bsRightLine:
            p.setPen(a);
            p.drawLine(W - 2, 0, W - 2, H - 1);
            p.setPen(b);
            p.drawLine(W - 1, 0, W - 1, H - 1);
            break;
        case bsSpacer:
            break;
        }
    };
}

void TBevel::SetShape(TBevelShape s)
{
    shape_ = s;
    Impl()->widget->update();
}
void TBevel::SetStyle(TBevelStyle s)
{
    style_ = s;
    Impl()->widget->update();
}

// ---------------------------------------------------------------- TShape

namespace {
// Notices edits to the brush and pen that go through no setter: Sync compares them with the copies
// last shown and asks for a repaint when either differs.
struct ShapeImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    TBrush* brush = nullptr;
    TPen* pen = nullptr;
    TBrush shownBrush;
    TPen shownPen;
    void Sync() override
    {
        WidgetImpl::Sync();
        if (brush && pen && (!(*brush == shownBrush) || !(*pen == shownPen))) {
            shownBrush = *brush;
            shownPen = *pen;
            widget->update();
        }
    }
};
}

TShape::TShape(TWinControl* parent) : TGraphicControl(parent, new ShapeImpl(MakeWidget<QWidget>(parent)))
{
    auto* impl = static_cast<ShapeImpl*>(Impl());
    impl->brush = &brush_;
    impl->pen = &pen_;
    impl->shownBrush = brush_;
    impl->shownPen = pen_;
    impl->typed->setMouseTracking(true);
    impl->typed->paint = [this](QPainter& p) {
        auto* impl = static_cast<ShapeImpl*>(Impl());
        // Records what this paint shows, so the next Sync doesn't ask for another repaint of the
        // same state.
        impl->shownBrush = brush_;
        impl->shownPen = pen_;
        QtCanvas c;
        c.SetPainter(&p);
        c.Pen() = pen_;
        c.Brush() = brush_;
        int pw = pen_.Width();
        // Moves the box in by half the pen so that a thick outline stays inside the widget. With a
        // pen of 3 on a 50 by 50 widget, x and y are 1, w and h are 48, and the box runs from 1 to
        // 49.
        int x = pw / 2, y = pw / 2;
        int w = Impl()->widget->width() - pw + 1, h = Impl()->widget->height() - pw + 1;
        // Pen width 0 is laid out as width 1: the formula above gives one pixel too much for it,
        // and this takes it off again.
        if (pw == 0) {
            --w;
            --h;
        }
        if (shape_ == stSquare || shape_ == stCircle) {
            // Takes the largest square that fits and centres it. On a 50 by 30 widget with pen 1,
            // m is 30 and x becomes 10, so the box runs from (10, 0) to (40, 30).
            int m = std::min(w, h);
            x += (w - m) / 2;
            y += (h - m) / 2;
            w = h = m;
        }
        c.Rectangle(x, y, x + w, y + h);
        c.SetPainter(nullptr);
    };
}

void TShape::SetShape(TShapeType s)
{
    shape_ = s;
    Impl()->widget->update();
}

// ---------------------------------------------------------------- TImage / TPaintBox

namespace {
struct ImageImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    TBitmap* picture = nullptr;
    unsigned shown = 0;
    void Sync() override
    {
        WidgetImpl::Sync();
        // Drawing into the picture changes its version, and that is what triggers the repaint
        // here. The paint code stores the version too, so a picture already shown isn't painted
        // again.
        if (picture && picture->Version() != shown) {
            shown = picture->Version();
            widget->update();
        }
    }
};
}

TImage::TImage(TWinControl* parent) : TGraphicControl(parent, new ImageImpl(MakeWidget<QWidget>(parent)))
{
    auto* impl = static_cast<ImageImpl*>(Impl());
    impl->picture = &picture_;
    impl->typed->paint = [this](QPainter& p) {
        auto* impl = static_cast<ImageImpl*>(Impl());
        impl->shown = picture_.Version();
        const QImage* img = static_cast<const QImage*>(picture_.Image());
        if (!img || img->isNull())
            return;
        if (stretch_)
            p.drawImage(QRect(QPoint(0, 0), impl->widget->size()), *img);
        else
            p.drawImage(0, 0, *img);
    };
}

// picture_ is destroyed right after this body, so the impl's pointer to it is cleared first.
TImage::~TImage() { static_cast<ImageImpl*>(Impl())->picture = nullptr; }

// An empty picture first gets the control's size, so there is a surface to draw on. The repaint
// asked for here takes place later, from the event loop, and so shows what the caller draws after
// this returns.
TCanvas& TImage::Canvas()
{
    if (picture_.Empty())
        picture_.SetSize(Width(), Height());
    Impl()->widget->update();
    return picture_.Canvas();
}

void TImage::SetStretch(bool b)
{
    stretch_ = b;
    Impl()->widget->update();
}

namespace {
struct PaintBoxImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    QtCanvas ownCanvas;
};
}

TPaintBox::TPaintBox(TWinControl* parent) : TGraphicControl(parent, new PaintBoxImpl(MakeWidget<QWidget>(parent)))
{
    auto* impl = static_cast<PaintBoxImpl*>(Impl());
    impl->canvas = &impl->ownCanvas;
    impl->typed->setMouseTracking(true);
    impl->typed->paint = [this](QPainter& p) {
        auto* impl = static_cast<PaintBoxImpl*>(Impl());
        QtCanvas& c = impl->ownCanvas;
        // Font and brush are set from the control before each paint, so changes an earlier OnPaint
        // made to them don't carry over.
        c.Font() = Font();
        c.Brush().SetColor(Color());
        c.Brush().SetStyle(bsSolid);
        // The painter is valid only during this paint. The destructor takes it out of the canvas
        // on every way out, even when OnPaint throws.
        struct Detach {
            QtCanvas& c;
            ~Detach() { c.SetPainter(nullptr); }
        } detach{c};
        c.SetPainter(&p);
        if (OnPaint)
            OnPaint(this);
    };
}

TPaintBox::~TPaintBox() = default;

TCanvas& TPaintBox::Canvas() { return static_cast<PaintBoxImpl*>(Impl())->ownCanvas; }

// ---------------------------------------------------------------- TTrackBar

TTrackBar::TTrackBar(TWinControl* parent) : TWinControl(parent, MakeImpl<QSlider>(parent))
{
    auto* s = WidgetOf<QSlider>(this);
    s->setOrientation(Qt::Horizontal);
    // The wheel focuses it first, as a click does: its OnEnter runs before the move.
    s->setFocusPolicy(Qt::WheelFocus);
    Apply();
    // Apply blocks the slider's signals, so what arrives here is a move made on the slider.
    // UserMoved passes it to SetPosition, and user and program changes share one path to OnChange.
    QObject::connect(s, &QSlider::valueChanged, s, [this](int v) { Guarded([&] { UserMoved(v); }); });
}

// Writes all the fields into the slider at once; the setters change their field and then call
// this. The range has to be set before the value, because QSlider cuts a value to the range it has
// at that moment.
void TTrackBar::Apply()
{
    auto* s = WidgetOf<QSlider>(this);
    QSignalBlocker b(s);
    s->setOrientation(orientation_ == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    s->setRange(min_, max_);
    s->setValue(position_);
    s->setSingleStep(lineSize_);
    s->setPageStep(pageSize_);
    s->setTickInterval(frequency_);
    // For a vertical slider Qt reads the same values as left and right: TicksAbove equals
    // TicksLeft and TicksBelow equals TicksRight.
    s->setTickPosition(tickMarks_ == tmBoth ? QSlider::TicksBothSides
                       : tickMarks_ == tmTopLeft ? QSlider::TicksAbove
                                                 : QSlider::TicksBelow);
}

// Pushes the maximum up when needed, so min_ <= max_ holds before std::clamp, which requires it.
// With range 0 to 10 and position 5, SetMin(20) gives minimum, maximum and position 20. OnChange
// isn't called, even if the position moved.
void TTrackBar::SetMin(int v)
{
    min_ = v;
    if (max_ < min_)
        max_ = min_;
    position_ = std::clamp(position_, min_, max_);
    Apply();
}

// The mirror of SetMin: a maximum below min_ pulls min_ down with it.
void TTrackBar::SetMax(int v)
{
    max_ = v;
    if (min_ > max_)
        min_ = max_;
    position_ = std::clamp(position_, min_, max_);
    Apply();
}

// The value is cut to the range before it is compared, so asking for 15 when the position is
// already at a maximum of 10 changes nothing and calls no handler.
void TTrackBar::SetPosition(int v)
{
    v = std::clamp(v, min_, max_);
    if (v == position_)
        return;
    position_ = v;
    Apply();
    if (OnChange)
        OnChange(this);
}

void TTrackBar::SetLineSize(int v)
{
    lineSize_ = v;
    Apply();
}
void TTrackBar::SetPageSize(int v)
{
    pageSize_ = v;
    Apply();
}
void TTrackBar::SetFrequency(int v)
{
    frequency_ = v;
    Apply();
}
void TTrackBar::SetOrientation(TTrackBarOrientation o)
{
    orientation_ = o;
    Apply();
}
void TTrackBar::SetTickMarks(TTickMark t)
{
    tickMarks_ = t;
    Apply();
}

void TTrackBar::UserMoved(int v) { SetPosition(v); }

// ---------------------------------------------------------------- TStringGrid

struct TStringGrid::Data {
    // Holds the program's bytes, while the table widget holds their screen form. Each row must
    // have colCount_ entries and there must be rowCount_ rows, because Cells indexes without a
    // further check.
    std::vector<std::vector<std::string>> cells;  // [row][col]
    int row = 0;
};

namespace {
struct GridImpl : WidgetImpl<QTableWidget> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
};
}

TStringGrid::TStringGrid(TWinControl* parent)
    : TWinControl(parent, new GridImpl(MakeWidget<QTableWidget>(parent))), data_(std::make_unique<Data>())
{
    auto* t = WidgetOf<QTableWidget>(this);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFocusPolicy(Qt::StrongFocus);
    t->setShowGrid(true);
    t->setWordWrap(false);
    t->setTextElideMode(Qt::ElideNone);  // long texts are cut at the cell's edge, without "..."
    SetColor(clWindow);
    SetColCount(colCount_);
    SetRowCount(rowCount_);
    SetDefaultColWidth(defaultColWidth_);
    SetDefaultRowHeight(defaultRowHeight_);
    // Follows the current row when the user moves by keyboard as well; OnClick belongs to
    // cellClicked alone. The range test drops the -1 that Qt sends when there is no current cell.
    QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int row, int, int, int) {
        if (row >= 0 && row < rowCount_)
            data_->row = row;
    });
    QObject::connect(t, &QTableWidget::cellClicked, t, [this](int row, int) {
        Guarded([&] {
            // The row is stored before OnClick, so a handler that asks for Row() gets the clicked
            // one.
            if (row >= 0 && row < rowCount_)
                data_->row = row;
            if (OnClick)
                OnClick(this);
        });
    });
    SetRow(0);
}

TStringGrid::~TStringGrid() = default;

// Keeps at least one column. Texts in the columns that remain are kept, new cells are empty, and
// every column goes back to the default width.
void TStringGrid::SetColCount(int n)
{
    colCount_ = std::max(1, n);
    for (auto& r : data_->cells)
        r.resize(static_cast<std::size_t>(colCount_));
    auto* t = WidgetOf<QTableWidget>(this);
    QSignalBlocker b(t);
    t->setColumnCount(colCount_);
    for (int c = 0; c < colCount_; ++c)
        t->setColumnWidth(c, defaultColWidth_);
}

// Keeps at least one row; new rows get colCount_ empty cells, and rows beyond the new count are
// lost with their texts.
void TStringGrid::SetRowCount(int n)
{
    rowCount_ = std::max(1, n);
    data_->cells.resize(static_cast<std::size_t>(rowCount_), std::vector<std::string>(static_cast<std::size_t>(colCount_)));
    auto* t = WidgetOf<QTableWidget>(this);
    {
        QSignalBlocker b(t);
        t->setRowCount(rowCount_);
        for (int r = 0; r < rowCount_; ++r)
            t->setRowHeight(r, defaultRowHeight_);
    }
    // The table's signals were blocked while it shrank, so data_->row may still point past the
    // end. With row 4 current, SetRowCount(3) moves it to row 2.
    if (data_->row >= rowCount_)
        SetRow(rowCount_ - 1);
}

void TStringGrid::SetDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    auto* t = WidgetOf<QTableWidget>(this);
    t->horizontalHeader()->setDefaultSectionSize(w);
    for (int c = 0; c < colCount_; ++c)
        t->setColumnWidth(c, w);
}

void TStringGrid::SetDefaultRowHeight(int h)
{
    defaultRowHeight_ = h;
    auto* t = WidgetOf<QTableWidget>(this);
    // Qt would otherwise hold the rows to its own minimum height and a small h wouldn't take
    // effect.
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(h);
    for (int r = 0; r < rowCount_; ++r)
        t->setRowHeight(r, h);
}

// Arguments are column first, while the storage and Qt's item() take the row first. A position
// outside the grid reads as an empty string, and SetCells ignores it.
std::string TStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return data_->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TStringGrid::SetCells(int col, int row, const std::string& s)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    data_->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = s;
    auto* t = WidgetOf<QTableWidget>(this);
    QSignalBlocker b(t);
    QTableWidgetItem* item = t->item(row, col);
    // The table has no item for a cell until one is set, so items are made when a cell is first
    // written. The table owns them from setItem on.
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(row, col, item);
    }
    item->setText(ScreenString(*this, s));
}

int TStringGrid::Row() const { return rowCount_ > 0 ? data_->row : -1; }

void TStringGrid::SetRow(int r)
{
    if (r < 0 || r >= rowCount_)
        return;
    // Stored by hand, because the blocked currentCellChanged won't do it. A row out of range is
    // ignored above and the current row stays.
    data_->row = r;
    auto* t = WidgetOf<QTableWidget>(this);
    QSignalBlocker b(t);
    QSignalBlocker bs(t->selectionModel());
    t->setCurrentCell(r, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The selection is one whole row, given as first column, row, last column, row: with 4 columns and
// row 2 it is {0, 2, 3, 2}.
TGridRect TStringGrid::Selection() const
{
    int r = Row();
    if (r < 0)
        return {-1, -1, -1, -1};
    return {0, r, colCount_ - 1, r};
}

// ---------------------------------------------------------------- TCSpinEdit

namespace {
constexpr int SpinButtonWidth = 15;
// A spin edit is a plain widget with an edit and two buttons inside. Focus, colour, font and
// screen text are therefore sent to the edit, not to the outer widget.
struct SpinImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    EditBox* edit = nullptr;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
    QWidget* FocusWidget() override { return edit; }
    void ApplyColor(TColor c, bool) override { SetBaseColor(edit, c); }
    void ApplyFont(const TFont& f) override
    {
        WidgetImpl::ApplyFont(f);
        edit->setFont(ToQFont(f));
    }
    std::string ScreenText() const override { return Utf8Of(edit->text()); }
    void Resized() override { Layout(); }
    void Layout()
    {
        // A resize that comes before the children exist is skipped; the constructor calls Layout
        // itself once they are made.
        if (!edit || !up || !down)
            return;
        int w = widget->width(), h = widget->height();
        edit->setGeometry(0, 0, std::max(0, w - SpinButtonWidth), h);
        up->setGeometry(w - SpinButtonWidth, 0, SpinButtonWidth, h / 2);
        // The lower button takes the odd pixel: with a height of 21 the upper one gets 10 and the
        // lower one 11, so no gap is left.
        down->setGeometry(w - SpinButtonWidth, h / 2, SpinButtonWidth, h - h / 2);
    }
};
}

TCSpinEdit::TCSpinEdit(TWinControl* parent) : TWinControl(parent, new SpinImpl(MakeWidget<QWidget>(parent)))
{
    auto* impl = static_cast<SpinImpl*>(Impl());
    QWidget* w = impl->widget;
    impl->edit = new EditBox(w);
    impl->edit->setFocusPolicy(Qt::StrongFocus);
    impl->up = new QToolButton(w);
    impl->up->setArrowType(Qt::UpArrow);
    impl->up->setFocusPolicy(Qt::NoFocus);
    impl->down = new QToolButton(w);
    impl->down->setArrowType(Qt::DownArrow);
    impl->down->setFocusPolicy(Qt::NoFocus);
    // Focus given to the outer widget goes on to the edit. The buttons take none, so clicking them
    // leaves it there.
    w->setFocusProxy(impl->edit);
    impl->edit->setText(QStringLiteral("0"));
    impl->Layout();
    SetColor(clWindow);
    // Up and Down step the value and are swallowed; other keys go on to the edit as usual.
    impl->edit->keyHook = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)
            return false;
        int dir = e->key() == Qt::Key_Up ? 1 : -1;
        Guarded([&] { UserStep(dir); });
        return true;
    };
    QObject::connect(impl->edit, &QLineEdit::textEdited, w,
                     [this](const QString& s) { Guarded([&] { UserChangedText(ProgramString(s)); }); });
    QObject::connect(impl->up, &QToolButton::clicked, w, [this] { Guarded([this] { UserStep(1); }); });
    QObject::connect(impl->down, &QToolButton::clicked, w, [this] { Guarded([this] { UserStep(-1); }); });
}

void TCSpinEdit::SetText(const std::string& s)
{
    if (s == text_)
        return;
    text_ = s;
    ShowEditText(static_cast<SpinImpl*>(Impl())->edit, *this, text_);
    if (OnChange)
        OnChange(this);
}

// Works as in TEdit: the converted text is shown first and only then compared, so the edit is
// corrected even when the bytes are unchanged.
void TCSpinEdit::UserChangedText(const std::string& s)
{
    ShowEditText(static_cast<SpinImpl*>(Impl())->edit, *this, s);
    if (s == text_)
        return;
    text_ = s;
    if (OnChange)
        OnChange(this);
}

// Reading can change the control: if StrToInt refuses the text, the minimum is written into the
// edit, which may call OnChange, and is returned. A number that does convert is returned as it is,
// without a cut to the range.
int TCSpinEdit::Value()
{
    try {
        return StrToInt(text_);
    } catch (const EConvertError&) {
    }
    SetText(IntToStr(minValue_));
    return minValue_;
}

void TCSpinEdit::SetValue(int v)
{
    // Equal limits mean no limits. std::min and std::max put the limits in order first, as
    // std::clamp requires: minimum 10 and maximum 0 act as the range 0 to 10.
    if (maxValue_ != minValue_)
        v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    SetText(IntToStr(v));
}

void TCSpinEdit::SetReadOnly(bool b)
{
    readOnly_ = b;
    static_cast<SpinImpl*>(Impl())->edit->setReadOnly(b);
}

void TCSpinEdit::UserStep(int direction)
{
    if (readOnly_)
        return;
    // Computed in 64 bits, so a step from INT_MAX can't overflow; the result is cut back to int
    // before SetValue applies the control's own limits. If the text is no number, Value() makes
    // the step start from the minimum.
    long long v = static_cast<long long>(Value()) + static_cast<long long>(direction) * increment_;
    SetValue(static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)));
}

// ---------------------------------------------------------------- TCGauge

namespace {
struct GaugeImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override
    {
        auto* g = static_cast<TCGauge*>(owner);
        return g && g->ShowText() ? std::to_string(g->PercentDone()) + "%" : std::string();
    }
};
}

TCGauge::TCGauge(TWinControl* parent) : TGraphicControl(parent, new GaugeImpl(MakeWidget<QWidget>(parent)))
{
    WidgetOf<QWidget>(this)->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        int W = w->width(), H = w->height();
        // Leaves one pixel on each side for the black frame, and never gets a negative size in a
        // tiny widget.
        QRect inner(1, 1, std::max(0, W - 2), std::max(0, H - 2));
        p.fillRect(inner, ToQColor(backColor_));
        // An inner width of 100 at 50 percent fills 50 pixels.
        int filled = inner.width() * PercentDone() / 100;
        QRect bar(inner.left(), inner.top(), filled, inner.height());
        p.fillRect(bar, ToQColor(foreColor_));
        p.setPen(QColor(0, 0, 0));
        p.drawRect(0, 0, W - 1, H - 1);
        if (showText_) {
            QString text = QString::number(PercentDone()) + QLatin1Char('%');
            p.setFont(ToQFont(Font()));
            // The text is drawn twice at the same place: in the bar's colour over the whole
            // inside, then in the background colour only where the bar is. A digit crossed by the
            // bar's end thus changes colour there and stays readable.
            p.setClipRect(inner);
            p.setPen(ToQColor(foreColor_));
            p.drawText(inner, Qt::AlignCenter, text);
            p.setClipRect(bar);
            p.setPen(ToQColor(backColor_));
            p.drawText(inner, Qt::AlignCenter, text);
        }
    };
}

// Lifts the progress to the new minimum when it lies below; SetMaxValue does the same from above.
void TCGauge::SetMinValue(int v)
{
    minValue_ = v;
    if (progress_ < minValue_)
        progress_ = minValue_;
    Impl()->widget->update();
}
void TCGauge::SetMaxValue(int v)
{
    maxValue_ = v;
    if (progress_ > maxValue_)
        progress_ = maxValue_;
    Impl()->widget->update();
}
void TCGauge::SetProgress(int v)
{
    // Written with max and min rather than std::clamp, so the result is also defined when
    // minValue_ is above maxValue_; it is then minValue_.
    v = std::max(minValue_, std::min(v, maxValue_));
    if (v == progress_)
        return;
    progress_ = v;
    Impl()->widget->update();
}
// Rounds down: with range 0 to 3 and progress 2 it gives 200 / 3 = 66. The 64-bit arithmetic keeps
// the product with 100 from overflowing, and an empty or reversed range gives 0 instead of a
// division by zero.
int TCGauge::PercentDone() const
{
    long long range = static_cast<long long>(maxValue_) - minValue_;
    if (range <= 0)
        return 0;
    return static_cast<int>((static_cast<long long>(progress_) - minValue_) * 100 / range);
}
void TCGauge::SetForeColor(TColor c)
{
    foreColor_ = c;
    Impl()->widget->update();
}
void TCGauge::SetBackColor(TColor c)
{
    backColor_ = c;
    Impl()->widget->update();
}
void TCGauge::SetShowText(bool b)
{
    showText_ = b;
    Impl()->widget->update();
}
