// Labels, edits and buttons.
#include "toolkit/StdCtrls.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls_p.h"

using namespace stdctrls;

// ---------------------------------------------------------------- TLabel

namespace {
struct LabelImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override
    {
        auto* l = static_cast<TLabel*>(owner);
        return l ? Utf8Of(StripMnemonic(ScreenString(*l, l->Caption()))) : std::string();
    }
    bool TextPlace(TextLayout& t) const override
    {
        auto* l = static_cast<TLabel*>(owner);
        if (!l || l->Caption().empty())
            return false;
        t = {StripMnemonic(ScreenString(*l, l->Caption())), ToQFont(l->Font()), widget->rect(), widget->rect(),
             static_cast<int>(LabelAlignment(*l)) | (l->WordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine)};
        return true;
    }
    static Qt::Alignment LabelAlignment(const TLabel& l)
    {
        Qt::Alignment a = l.Alignment() == taCenter        ? Qt::AlignHCenter
                          : l.Alignment() == taRightJustify ? Qt::AlignRight
                                                            : Qt::AlignLeft;
        return a | (l.Layout() == tlCenter ? Qt::AlignVCenter : l.Layout() == tlBottom ? Qt::AlignBottom : Qt::AlignTop);
    }
};
}

TLabel::TLabel(TWinControl* parent) : TGraphicControl(parent, new LabelImpl(MakeWidget<QWidget>(parent)))
{
    auto* w = WidgetOf<QWidget>(this);
    w->setMouseTracking(true);
    w->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        QRect r(QPoint(0, 0), w->size());
        if (OwnColor() && !transparent_)
            p.fillRect(r, ToQColor(Color()));
        p.setFont(ToQFont(Font()));
        p.setPen(ToQColor(Font().Color()));
        int flags = Qt::TextShowMnemonic | static_cast<int>(LabelImpl::LabelAlignment(*this));
        flags |= wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
        p.drawText(r, flags, ScreenString(*this, caption_));
    };
    Fit();
}

// Sizes the widget to the caption measured as one line in the current font. With autoSize_ off the
// present size stays. Whatever changes the caption or the font has to call this before repainting.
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
void TLabel::FontChanged()
{
    Fit();
    Impl()->widget->update();
}

// ---------------------------------------------------------------- TEdit

namespace {
struct EditImpl : WidgetImpl<EditBox> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    std::string ScreenText() const override { return Utf8Of(typed->text()); }
    // A read-only field is a line of text the program shows; inside the frame
    // and the line edit's own margin of 2 pixels, as it draws it.
    bool TextPlace(TextLayout& t) const override
    {
        if (typed->text().isEmpty() || !typed->isReadOnly())
            return false;
        QStyleOptionFrame o;
        o.initFrom(typed);
        o.lineWidth = typed->hasFrame() ? typed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, typed) : 0;
        QRect room = typed->style()->subElementRect(QStyle::SE_LineEditContents, &o, typed).marginsRemoved(typed->textMargins());
        room.adjust(2, 0, -2, 0);
        t = {typed->text(), typed->font(), room, room, Qt::AlignLeft | Qt::AlignVCenter};
        return true;
    }
};
}

TEdit::TEdit(TWinControl* parent) : TWinControl(parent, new EditImpl(MakeWidget<EditBox>(parent)))
{
    auto* e = WidgetOf<EditBox>(this);
    e->setFocusPolicy(Qt::StrongFocus);
    SetColor(clWindow);
    // textEdited comes from the user's typing but not from setText, so SetText does not come back
    // through UserChangedText and OnChange does not fire twice. Qt calls this lambda, hence the
    // guard against exceptions.
    QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& s) {
        Guarded([&] { UserChangedText(ProgramString(s)); });
    });
}

// Changes made by the program also fire OnChange. text_ is stored first, so the handler reads the
// new value, and a handler that sets the same text again stops at the comparison.
void TEdit::SetText(const std::string& s)
{
    if (s == text_)
        return;
    text_ = s;
    ShowEditText(WidgetOf<EditBox>(this), *this, text_);
    if (OnChange)
        OnChange(this);
}

void TEdit::UserChangedText(const std::string& s)
{
    // A character Windows-1250 cannot hold shows as "?" too.
    ShowEditText(WidgetOf<EditBox>(this), *this, s);
    // The bytes can be equal although the screen text was edited: with "a?" stored, replacing the
    // "?" by a character outside Windows-1250 gives "a?" again. The display is put right above,
    // but OnChange stays quiet.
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

// A negative length becomes 0, so -5 is stored as 0. The limit goes to the edit box's own
// maxLength member, and text already present is not shortened here.
void TEdit::SetMaxLength(int n)
{
    maxLength_ = n < 0 ? 0 : n;
    WidgetOf<EditBox>(this)->maxLength = maxLength_;
}

void TEdit::SelectAll() { WidgetOf<EditBox>(this)->selectAll(); }

// The same bytes can stand for other characters in another font, as with Symbol, so the text is
// converted again from text_.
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
    // The version number tells whether the bitmap changed since the last call, which keeps
    // repeated Sync calls cheap. It is noted before the image is examined, so an empty glyph is
    // handled once too.
    if (!glyph || glyph->Version() == version)
        return false;
    version = glyph->Version();
    const QImage* img = static_cast<const QImage*>(glyph->Image());
    if (!img || img->isNull()) {
        button->setIcon(QIcon());
        return false;
    }
    // The copy needs an alpha channel for the cleared pixels. For a 16x16 glyph the key is pixel
    // (0, 15); it is read before the loop, which clears that pixel along with the others equal to
    // it.
    QImage a = img->convertToFormat(QImage::Format_ARGB32);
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
    TBitmap* glyph = nullptr;
    unsigned glyphVersion = 0;
    void Sync() override
    {
        WidgetImpl::Sync();
        SyncGlyph(glyph, glyphVersion, typed);
    }
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->text())); }
    // As the style lays out a button's label: icon and text centred together.
    bool TextPlace(TextLayout& t) const override
    {
        if (typed->text().isEmpty())
            return false;
        QStyleOptionButton o;
        o.initFrom(typed);
        o.text = typed->text();
        o.icon = typed->icon();
        o.iconSize = typed->iconSize();
        const QRect room = typed->style()->subElementRect(QStyle::SE_PushButtonContents, &o, typed);
        t = {StripMnemonic(typed->text()), typed->font(), room, room, Qt::AlignCenter};
        if (o.icon.isNull())
            return true;
        constexpr int iconSpacing = 4;
        const int label = o.iconSize.width() + iconSpacing + QFontMetrics(t.font).horizontalAdvance(t.text);
        const int left = room.x() + (room.width() - label) / 2 + o.iconSize.width() + iconSpacing;
        t.box = QRect(left, room.y(), room.right() - left + 1, room.height());
        t.flags = Qt::AlignLeft | Qt::AlignVCenter;
        return true;
    }
};

// Expects a widget already made for b. Auto-default is turned off because Qt would otherwise let
// push buttons in a dialog become the one that Enter presses. Clicks go through Click(), the same
// path a call from the program takes.
void ConnectButton(TButton* b, QPushButton* w)
{
    w->setAutoDefault(false);
    w->setDefault(false);
    w->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(w, &QPushButton::clicked, w, [b] { Guarded([b] { b->Click(); }); });
}
}

TButton::TButton(TWinControl* parent) : TButton(parent, new ButtonImpl(MakeWidget<QPushButton>(parent))) {}

// Shared with TBitBtn, which brings its own impl. The impl's widget must be a QPushButton, since
// ConnectButton and SetCaption treat it as one.
TButton::TButton(TWinControl* parent, TControlImpl* impl) : TWinControl(parent, impl)
{
    ConnectButton(this, WidgetOf<QPushButton>(this));
}

void TButton::SetCaption(const std::string& s)
{
    caption_ = s;
    WidgetOf<QPushButton>(this)->setText(ScreenString(*this, s));
}

// The form's modal result is set before OnClick runs, so the handler can still replace it with
// another value.
void TButton::Click()
{
    if (TForm* f = ParentForm())
        f->SetModalResult(modalResult_);
    if (OnClick)
        OnClick(this);
}

TBitBtn::TBitBtn(TWinControl* parent) : TButton(parent, new ButtonImpl(MakeWidget<QPushButton>(parent)))
{
    // Set in the constructor body because glyph_ is constructed only after the TButton base.
    static_cast<ButtonImpl*>(Impl())->glyph = &glyph_;
}

// The impl is still there while glyph_ is being destroyed, so the pointer is cleared first and a
// later Sync skips the glyph.
TBitBtn::~TBitBtn() { static_cast<ButtonImpl*>(Impl())->glyph = nullptr; }

// A kind overwrites the caption, so a caption of the program's own has to be set afterwards.
// bkClose sets no modal result, and bkCustom leaves the button's properties as they are.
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
        if (SyncGlyph(glyph, glyphVersion, typed))
            typed->setToolButtonStyle(typed->text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->text())); }
    // Inside the button's frame, as the style draws a tool button's label.
    bool TextPlace(TextLayout& t) const override
    {
        if (typed->text().isEmpty() || !typed->icon().isNull())
            return false;
        const int frame = typed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, typed);
        const QRect room = typed->rect().adjusted(frame, frame, -frame, -frame);
        t = {StripMnemonic(typed->text()), typed->font(), room, room, Qt::AlignCenter};
        return true;
    }
};
}

TSpeedButton::TSpeedButton(TWinControl* parent) : TGraphicControl(parent, new SpeedImpl(MakeWidget<QToolButton>(parent)))
{
    auto* b = WidgetOf<QToolButton>(this);
    static_cast<SpeedImpl*>(Impl())->glyph = &glyph_;
    b->setFocusPolicy(Qt::NoFocus);
    b->setCheckable(true);
    // Qt has already toggled the checkable button when clicked arrives. The widget is set back to
    // down_ first, and UserClick then decides by the group rules: with groupIndex_ 0 the button
    // springs up again and just fires OnClick. The blocker's scope ends before any program code
    // runs.
    QObject::connect(b, &QToolButton::clicked, b, [this] {
        auto* b = WidgetOf<QToolButton>(this);
        {
            QSignalBlocker block(b);
            b->setChecked(down_);
        }
        Guarded([this] { UserClick(); });
    });
}

TSpeedButton::~TSpeedButton() { static_cast<SpeedImpl*>(Impl())->glyph = nullptr; }

void TSpeedButton::SetCaption(const std::string& s)
{
    caption_ = s;
    WidgetOf<QToolButton>(this)->setText(ScreenString(*this, s));
}

// Keeps at most one button down among those with the same parent and group index. A button outside
// a group (index 0) cannot stay down. OnClick is not fired from here.
void TSpeedButton::SetDown(bool d)
{
    if (groupIndex_ == 0)
        d = false;
    if (d == down_)
        return;
    // Since d differs from down_, a button that is down can get here only with a request to
    // release it.
    if (down_ && !allowAllUp_)
        return;  // one button of the group stays down
    down_ = d;
    if (d && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* s = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            if (s && s != this && s->groupIndex_ == groupIndex_ && s->down_) {
                // The sibling's field is cleared directly, because SetDown(false) would refuse
                // when allowAllUp_ is off.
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

// With A down in group 1, a click on B presses B and releases A. A click on a button already down
// releases it only with allowAllUp_, but OnClick fires either way.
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
    QRect TextRoom() const
    {
        QStyleOptionButton o;
        initStyleOption(&o);
        return style()->subElementRect(QStyle::SE_CheckBoxContents, &o, this);
    }

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};
class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    QRect TextRoom() const
    {
        QStyleOptionButton o;
        initStyleOption(&o);
        return style()->subElementRect(QStyle::SE_RadioButtonContents, &o, this);
    }

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

// The caption right of the mark, as the style lays it out.
template <class W>
struct MarkImpl : WidgetImpl<W> {
    using WidgetImpl<W>::WidgetImpl;
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(this->typed->text())); }
    bool TextPlace(TControlImpl::TextLayout& t) const override
    {
        if (this->typed->text().isEmpty())
            return false;
        const QRect room = this->typed->TextRoom();
        t = {StripMnemonic(this->typed->text()), this->typed->font(), room, room, Qt::AlignLeft | Qt::AlignVCenter};
        return true;
    }
};
using CheckImpl = MarkImpl<CheckWidget>;
using RadioImpl = MarkImpl<RadioWidget>;
}

TCheckBox::TCheckBox(TWinControl* parent) : TWinControl(parent, new CheckImpl(MakeWidget<CheckWidget>(parent)))
{
    auto* b = WidgetOf<CheckWidget>(this);
    b->setFocusPolicy(Qt::StrongFocus);
    // Qt has already switched the box, so only checked_ has to follow. It is updated before
    // OnClick so that the handler reads the new state.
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

// A change made by the program fires OnClick just as a user's click does; setting the present
// state again does nothing.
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
    // Qt's own exclusivity would uncheck siblings without updating their checked_, and would
    // refuse to uncheck the last checked button, so SetChecked(false) could not clear it.
    // SetChecked does the grouping instead.
    b->setAutoExclusive(false);
    b->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(b, &QRadioButton::clicked, b, [this] {
        // Without auto-exclusivity a click on a checked button unchecks it in Qt. The mark is put
        // back, and OnClick does not fire.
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

// The radio buttons directly under one parent form one group. Checking B while A is checked clears
// A silently, then fires B's OnClick. Unchecking fires nothing and may leave the group with no
// button checked.
void TRadioButton::SetChecked(bool b)
{
    if (b == checked_)
        return;
    checked_ = b;
    {
        QSignalBlocker block(WidgetOf<RadioWidget>(this));
        WidgetOf<RadioWidget>(this)->setChecked(b);
    }
    if (!b)
        return;
    if (Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
            if (r && r != this && r->checked_) {
                r->checked_ = false;
                QSignalBlocker block(WidgetOf<RadioWidget>(r));
                WidgetOf<RadioWidget>(r)->setChecked(false);
            }
        }
    }
    // Runs last, so the handler finds the siblings already cleared.
    if (OnClick)
        OnClick(this);
}

void TRadioButton::FontChanged() { WidgetOf<RadioWidget>(this)->setText(ScreenString(*this, caption_)); }
