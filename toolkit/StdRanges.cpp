// Track bars, spin edits and gauges.
#include "toolkit/StdCtrls.h"

#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <climits>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls_p.h"

using namespace stdctrls;

// ---------------------------------------------------------------- TTrackBar

TTrackBar::TTrackBar(TWinControl* parent) : TWinControl(parent, MakeImpl<QSlider>(parent))
{
    auto* s = WidgetOf<QSlider>(this);
    s->setOrientation(Qt::Horizontal);
    // The wheel focuses it first, as a click does: its OnEnter runs before the move.
    s->setFocusPolicy(Qt::WheelFocus);
    // Loads the starting values into the slider before the signal is connected.
    Apply();
    QObject::connect(s, &QSlider::valueChanged, s, [this](int v) { Guarded([&] { UserMoved(v); }); });
}

// Writes the whole state to the slider; the fields are the authority and the setters change them
// first. The blocker is needed because setRange and setValue emit valueChanged, which would come
// back through UserMoved().
void TTrackBar::Apply()
{
    auto* s = WidgetOf<QSlider>(this);
    QSignalBlocker b(s);
    s->setOrientation(orientation_ == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    // The range goes before the value, since QSlider fits a value into the range it has at that
    // time.
    s->setRange(min_, max_);
    s->setValue(position_);
    s->setSingleStep(lineSize_);
    s->setPageStep(pageSize_);
    s->setTickInterval(frequency_);
    s->setTickPosition(tickMarks_ == tmBoth ? QSlider::TicksBothSides
                       : tickMarks_ == tmTopLeft ? QSlider::TicksAbove
                                                 : QSlider::TicksBelow);
}

// A minimum above the maximum pulls the maximum up, because std::clamp requires min_ <= max_. With
// 0 to 10 and position 3, SetMin(20) makes all three 20. The position may move here without
// OnChange.
void TTrackBar::SetMin(int v)
{
    min_ = v;
    if (max_ < min_)
        max_ = min_;
    position_ = std::clamp(position_, min_, max_);
    Apply();
}

void TTrackBar::SetMax(int v)
{
    max_ = v;
    if (min_ > max_)
        min_ = max_;
    position_ = std::clamp(position_, min_, max_);
    Apply();
}

// The common way for program and user to move the bar, so OnChange comes for both. The value is
// clamped before it is compared: asking for 50 at a maximum of 10 already reached is no change and
// raises nothing.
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

// The slider already stands at v. SetPosition() stores it and writes the same value back, which
// the blocker in Apply() keeps silent.
void TTrackBar::UserMoved(int v) { SetPosition(v); }

// ---------------------------------------------------------------- TScrollBar

TScrollBar::TScrollBar(TWinControl* parent) : TWinControl(parent, MakeImpl<QScrollBar>(parent))
{
    auto* b = WidgetOf<QScrollBar>(this);
    b->setOrientation(Qt::Vertical);
    b->setFocusPolicy(Qt::NoFocus);
    Apply();
    QObject::connect(b, &QScrollBar::valueChanged, b, [this](int v) { Guarded([&] { SetPosition(v); }); });
}

void TScrollBar::Apply()
{
    auto* b = WidgetOf<QScrollBar>(this);
    QSignalBlocker block(b);
    b->setRange(min_, max_);
    b->setPageStep(largeChange_);
    b->setValue(position_);
}

void TScrollBar::SetMax(int v)
{
    max_ = std::max(v, min_);
    position_ = std::clamp(position_, min_, max_);
    Apply();
}

void TScrollBar::SetPosition(int v)
{
    v = std::clamp(v, min_, max_);
    if (v == position_)
        return;
    position_ = v;
    Apply();
    if (OnChange)
        OnChange(this);
}

void TScrollBar::SetLargeChange(int v)
{
    largeChange_ = std::max(1, v);
    Apply();
}

// ---------------------------------------------------------------- TCSpinEdit

namespace {
constexpr int SpinButtonWidth = 15;
// Builds the control from an edit box and two buttons on a plain container. Focus, colour and
// visible text are those of the edit, so the overrides pass them on to it.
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
        // The children are made one after the other in the TCSpinEdit constructor, and a resize
        // can come before all three exist.
        if (!edit || !up || !down)
            return;
        int w = widget->width(), h = widget->height();
        edit->setGeometry(0, 0, std::max(0, w - SpinButtonWidth), h);
        up->setGeometry(w - SpinButtonWidth, 0, SpinButtonWidth, h / 2);
        // The lower button takes the odd pixel: a height of 21 is split into 10 and 11.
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
    // Focus given to the container goes on to the edit, the only child that accepts it.
    w->setFocusProxy(impl->edit);
    impl->edit->setText(QStringLiteral("0"));
    impl->Layout();
    SetColor(clWindow);
    // EditBox asks the hook before its own handling. Up and Down step the value and return true,
    // which ends the key there; other keys go on to the edit.
    impl->edit->keyHook = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down)
            return false;
        int dir = e->key() == Qt::Key_Up ? 1 : -1;
        Guarded([&] { UserStep(dir); });
        return true;
    };
    // textEdited comes only from the user's editing and not from setText, so text shown by the
    // program does not return through UserChangedText().
    QObject::connect(impl->edit, &QLineEdit::textEdited, w,
                     [this](const QString& s) { Guarded([&] { UserChangedText(ProgramString(s)); }); });
    QObject::connect(impl->up, &QToolButton::clicked, w, [this] { Guarded([this] { UserStep(1); }); });
    QObject::connect(impl->down, &QToolButton::clicked, w, [this] { Guarded([this] { UserStep(-1); }); });
}

void TCSpinEdit::SetText(const std::string& s)
{
    // The same text is no change, which also keeps a handler that sets the current text again from
    // calling itself forever.
    if (s == text_)
        return;
    text_ = s;
    ShowEditText(static_cast<SpinImpl*>(Impl())->edit, *this, text_);
    if (OnChange)
        OnChange(this);
}

void TCSpinEdit::UserChangedText(const std::string& s)
{
    // s has been through the program's bytes. If that altered a character, the edit is rewritten
    // to show what is really stored; otherwise ShowEditText() leaves it alone.
    ShowEditText(static_cast<SpinImpl*>(Impl())->edit, *this, s);
    if (s == text_)
        return;
    text_ = s;
    if (OnChange)
        OnChange(this);
}

// Reading can also write: if the text is no number, it is replaced by the minimum, which raises
// OnChange. With a minimum of 0, "abc" becomes "0" and 0 is returned. A valid number outside the
// limits is returned unchanged.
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
    // Equal limits mean no limit. Otherwise they are put in order first, as std::clamp needs, so
    // limits of 5 and 1 turn 9 into 5.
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
    // Computed in long long, as the sum can leave the range of int. A step of 1 up from INT_MAX is
    // cut back to INT_MAX before SetValue() applies the control's own limits.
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
        // The gauge paints its text itself, so it is built here again, and only while ShowText()
        // is on.
        return g && g->ShowText() ? std::to_string(g->PercentDone()) + "%" : std::string();
    }
};
}

TCGauge::TCGauge(TWinControl* parent) : TGraphicControl(parent, new GaugeImpl(MakeWidget<QWidget>(parent)))
{
    WidgetOf<QWidget>(this)->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        int W = w->width(), H = w->height();
        QRect inner(1, 1, std::max(0, W - 2), std::max(0, H - 2));
        p.fillRect(inner, ToQColor(backColor_));
        // Measured inside the one pixel border: a control 100 wide has 98 to fill, so 50 percent
        // covers 49.
        int filled = inner.width() * PercentDone() / 100;
        QRect bar(inner.left(), inner.top(), filled, inner.height());
        p.fillRect(bar, ToQColor(foreColor_));
        p.setPen(QColor(0, 0, 0));
        p.drawRect(0, 0, W - 1, H - 1);
        if (showText_) {
            QString text = QString::number(PercentDone()) + QLatin1Char('%');
            p.setFont(ToQFont(Font()));
            // The same text is drawn twice at the same place: first in the bar's colour over the
            // whole inside, then in the background colour clipped to the bar. Each part of a digit
            // thus stands out from what is behind it.
            p.setClipRect(inner);
            p.setPen(ToQColor(foreColor_));
            p.drawText(inner, Qt::AlignCenter, text);
            p.setClipRect(bar);
            p.setPen(ToQColor(backColor_));
            p.drawText(inner, Qt::AlignCenter, text);
        }
    };
}

// Moves the progress along but leaves the maximum alone, unlike TTrackBar::SetMin.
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
    // Written with min and max because std::clamp is undefined when the limits are crossed; in
    // that case the minimum wins.
    v = std::max(minValue_, std::min(v, maxValue_));
    if (v == progress_)
        return;
    progress_ = v;
    Impl()->widget->update();
}
// Cuts off fractions: 2 in a range of 0 to 3 gives 66. The long long keeps both the difference and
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
