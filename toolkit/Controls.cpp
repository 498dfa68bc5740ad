#include "toolkit/Controls.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QWindow>
#include <QPalette>

#include <algorithm>
#include <optional>

#include "toolkit/Forms.h"
#include "toolkit/Qt_p.h"

// ---------------------------------------------------------------- TComponent

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    // Being on the owner's list means being deleted with the owner. A component without an owner
    // must be deleted by whoever made it.
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Owned components go first, while this object is still on its own owner's list.
    DestroyComponents();
    if (owner_)
        owner_->RemoveComponent(this);
}

// Deletes in reverse order of creation. The list is tested anew in each round because a destructor
// may remove other components from it.
void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        // Cut off from the owner before the delete, so that its destructor does not search the
        // list it has just left.
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::RemoveComponent(TComponent* c)
{
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end())
        components_.erase(it);
}

// ---------------------------------------------------------------- TStrings

namespace {
// Valid indexes run from 0 to count - 1, so an empty list refuses every index.
void CheckIndex(int i, int count)
{
    if (i < 0 || i >= count)
        throw Exception("List index out of bounds (" + IntToStr(i) + ")");
}
}

const std::string& TStrings::Strings(int i) const
{
    CheckIndex(i, Count());
    return items_[static_cast<std::size_t>(i)];
}

void TStrings::SetStrings(int i, const std::string& s)
{
    CheckIndex(i, Count());
    items_[static_cast<std::size_t>(i)] = s;
    // The hook runs after the new text is stored, so an override can read it from the list.
    Replaced(i);
}

int TStrings::Add(const std::string& s)
{
    items_.push_back(s);
    Inserted(Count() - 1);
    return Count() - 1;
}

void TStrings::Insert(int i, const std::string& s)
{
    // Unlike CheckIndex this allows i == Count(), which appends.
    if (i < 0 || i > Count())
        throw Exception("List index out of bounds (" + IntToStr(i) + ")");
    items_.insert(items_.begin() + i, s);
    Inserted(i);
}

void TStrings::Delete(int i)
{
    CheckIndex(i, Count());
    items_.erase(items_.begin() + i);
    // The item is gone when the hook runs, and later items have already moved down by one.
    Deleted(i);
}

void TStrings::Clear()
{
    items_.clear();
    Cleared();
}

// Compares exact bytes and gives the first match, or -1 if there is none.
int TStrings::IndexOf(const std::string& s) const
{
    auto it = std::find(items_.begin(), items_.end(), s);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// ---------------------------------------------------------------- TBitmap

struct TBitmap::Impl {
    // An empty canvas exists from the start, so the methods below need no null check before the
    // first SetSize.
    std::unique_ptr<ImageCanvas> canvas = std::make_unique<ImageCanvas>(0, 0);
};

TBitmap::TBitmap() : impl_(std::make_unique<Impl>()) {}
TBitmap::~TBitmap() = default;
int TBitmap::Width() const { return impl_->canvas->Width(); }
int TBitmap::Height() const { return impl_->canvas->Height(); }

// Replaces the canvas, so earlier drawing is lost and references from Canvas() become invalid.
// Negative sizes count as 0.
void TBitmap::SetSize(int width, int height, TColor background)
{
    impl_->canvas = std::make_unique<ImageCanvas>(std::max(0, width), std::max(0, height), background);
    ++version_;
}

// The caller may draw through the reference, so the version goes up at each call, even if nothing
// is drawn. Fetch the canvas again for each round of drawing, since drawing through a kept
// reference does not raise the version.
TCanvas& TBitmap::Canvas()
{
    ++version_;
    return *impl_->canvas;
}

TColor TBitmap::Pixel(int x, int y) { return impl_->canvas->Pixel(x, y); }

// The pointer leads into the current canvas and is valid until SetSize replaces it.
void* TBitmap::Image() { return const_cast<QImage*>(&impl_->canvas->Image()); }

// ---------------------------------------------------------------- TSizeConstraints

void ApplyConstraints(TControl* c)
{
    TControlImpl* impl = c ? c->Impl() : nullptr;
    if (!impl || !impl->widget)
        return;
    const TSizeConstraints& k = c->Constraints();
    QWidget* w = impl->widget;
    int fw = 0, fh = 0;
    if (w->isWindow()) {
        fw = impl->frame.left() + impl->frame.right();
        fh = impl->frame.top() + impl->frame.bottom();
    }
    const QSize lowest(std::max(0, k.MinWidth() - fw), std::max(0, k.MinHeight() - fh));
    const QSize highest(k.MaxWidth() > 0 ? std::max(0, k.MaxWidth() - fw) : QWIDGETSIZE_MAX,
                        k.MaxHeight() > 0 ? std::max(0, k.MaxHeight() - fh) : QWIDGETSIZE_MAX);
    if (w->isWindow() && impl->fixedSize) {
        w->setFixedSize(w->size().expandedTo(lowest).boundedTo(highest));
        return;
    }
    w->setMinimumSize(lowest);
    w->setMaximumSize(highest);
}

void ResizeWindow(TControlImpl* impl, int width, int height)
{
    QWidget* w = impl->widget;
    if (impl->fixedSize) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // At least one pixel: Qt never shows a window without area.
    w->resize(std::clamp(width, 1, QWIDGETSIZE_MAX), std::clamp(height, 1, QWIDGETSIZE_MAX));
    if (impl->fixedSize)
        ApplyConstraints(impl->owner);
}

// In all four setters a negative value counts as 0, and the limits reach the widget at once.
void TSizeConstraints::SetMinWidth(int v)
{
    minWidth_ = std::max(0, v);
    ApplyConstraints(control_);
}
void TSizeConstraints::SetMinHeight(int v)
{
    minHeight_ = std::max(0, v);
    ApplyConstraints(control_);
}
void TSizeConstraints::SetMaxWidth(int v)
{
    maxWidth_ = std::max(0, v);
    ApplyConstraints(control_);
}
void TSizeConstraints::SetMaxHeight(int v)
{
    maxHeight_ = std::max(0, v);
    ApplyConstraints(control_);
}

// ---------------------------------------------------------------- TControlImpl

namespace {
// Created at first use, so it exists whenever the first control registers.
QHash<const QWidget*, TControlImpl*>& Registry()
{
    static QHash<const QWidget*, TControlImpl*> r;
    return r;
}
}

TControlImpl::~TControlImpl()
{
    // The widget's address is the key, so the entry is removed before the widget is deleted.
    // Removing it a second time does no harm.
    Unregister();
    delete widget;
}

void TControlImpl::Register() { Registry().insert(widget, this); }
void TControlImpl::Unregister() { Registry().remove(widget); }

TControlImpl* TControlImpl::Of(const QWidget* w) { return Registry().value(w, nullptr); }

// Qt may report a widget inside a control, which has no entry of its own. The climb through the
// parents finds the nearest registered one, or gives null.
TControl* TControlImpl::ControlAt(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (TControlImpl* i = Of(w))
            return i->owner;
    }
    return nullptr;
}

void TControlImpl::ApplyFont(const TFont& f)
{
    widget->setFont(ToQFont(f));
    // The font colour of an enabled control; a disabled one is drawn in the
    // desktop's disabled colours.
    QPalette p = widget->palette();
    QColor c = ToQColor(f.Color());
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(g, r, c);
    widget->setPalette(p);
}

// With own true the widget fills its background itself. An inherited colour passes false and
// leaves the fill to what lies behind.
void TControlImpl::ApplyColor(TColor c, bool own)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ToQColor(c));
    p.setColor(QPalette::Button, ToQColor(c));
    widget->setPalette(p);
    widget->setAutoFillBackground(own);
}

// Takes over changes of the parent and passes a changed font to the widget. inheritedFont is the
// last font copied from the parent: if font_ still equals it, the program has not touched it. When
// the parent goes from size 8 to 10, a child still at 8 follows; a child set to 12 keeps 12 and
// stops following. A parent has to be synced before its children for a change to pass several
// levels in one go.
void TControlImpl::Sync()
{
    TControl* c = owner;
    if (!c)
        return;
    if (TWinControl* parent = c->parent_) {
        if (c->parentFont_) {
            if (c->font_ == inheritedFont) {
                if (!(parent->font_ == inheritedFont)) {
                    inheritedFont = parent->font_;
                    c->font_ = inheritedFont;
                }
            } else {
                c->parentFont_ = false;  // the program changed it: it is the control's own now
            }
        }
        // No remembered copy is needed for the colour, since SetColor itself ends the inheritance.
        if (c->parentColor_ && c->color_ != parent->color_) {
            c->color_ = parent->color_;
            ApplyColor(c->color_, false);
        }
    }
    // fontApplied forces the first transfer, when appliedFont does not yet stand for anything the
    // widget has.
    if (!fontApplied || !(appliedFont == c->font_)) {
        appliedFont = c->font_;
        fontApplied = true;
        ApplyFont(c->font_);
        c->FontChanged();
    }
}

// Returns true if the control takes the event. False tells the caller that no handler wants it, so
// that it can go to what lies beneath.
bool DeliverMouse(TControlImpl* impl, QMouseEvent* e, MouseKind kind)
{
    TControl* c = impl ? impl->owner : nullptr;
    if (!c)
        return false;
    QPoint pos = e->position().toPoint();
    TShiftState shift = 0;
    Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) shift |= ssShift;
    if (m & Qt::ControlModifier) shift |= ssCtrl;
    if (m & Qt::AltModifier) shift |= ssAlt;
    // These are the buttons held after the event, so on a release the button just let go is
    // missing from the shift state.
    Qt::MouseButtons bs = e->buttons();
    if (bs & Qt::LeftButton) shift |= ssLeft;
    if (bs & Qt::RightButton) shift |= ssRight;
    if (bs & Qt::MiddleButton) shift |= ssMiddle;
    // Any button other than right and middle is reported as left.
    TMouseButton button = e->button() == Qt::RightButton ? mbRight : e->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
    // Graphic controls let events without a handler pass. Speed buttons are exempt and take the
    // mouse like a windowed control.
    bool graphic = dynamic_cast<TGraphicControl*>(c) != nullptr && !dynamic_cast<TSpeedButton*>(c);
    switch (kind) {
    case MouseKind::Press:
        // A handler for release or click is reason enough to take the press, because Qt sends the
        // release to the widget that accepted the press.
        if (!c->OnMouseDown && graphic && !c->OnMouseUp && !c->OnClick)
            return false;
        if (c->OnMouseDown)
            Guarded([&] { c->OnMouseDown(c, button, shift, pos.x(), pos.y()); });
        return true;
    case MouseKind::Release:
        if (!c->OnMouseUp && graphic && !c->OnClick)
            return false;
        if (c->OnMouseUp)
            Guarded([&] { c->OnMouseUp(c, button, shift, pos.x(), pos.y()); });
        // Graphic controls click on the release inside them.
        if (graphic && c->OnClick && button == mbLeft && QRect(QPoint(0, 0), impl->widget->size()).contains(e->position().toPoint()))
            Guarded([&] { c->OnClick(c); });
        return true;
    case MouseKind::Move:
        if (!c->OnMouseMove && graphic)
            return false;
        if (c->OnMouseMove)
            Guarded([&] { c->OnMouseMove(c, shift, pos.x(), pos.y()); });
        return true;
    case MouseKind::DoubleClick:
        // OnMouseDown also keeps the event here, though it is not run for it.
        if (!c->OnDblClick && graphic && !c->OnMouseDown)
            return false;
        if (c->OnDblClick)
            Guarded([&] { c->OnDblClick(c); });
        return true;
    }
    return false;
}

namespace {
// Places the aligned controls in two passes: first those on the edges, in the order of the control
// list, each cutting its strip off the rectangle r, then the alClient ones into what remains.
void Realign(TWinControl* w)
{
    TControlImpl* impl = w->Impl();
    if (!impl)
        return;
    QRect r = impl->container->contentsRect();
    // A window that is its own container uses its full size, without contents margins.
    if (impl->container == impl->widget && impl->widget->isWindow())
        r = QRect(QPoint(0, 0), impl->container->size());
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        if (!c->Visible() || c->Align() == alNone)
            continue;
        QWidget* cw = c->Impl()->widget;
        switch (c->Align()) {
        case alTop:
            cw->setGeometry(r.left(), r.top(), r.width(), cw->height());
            // If r is 300 high and the control 40, the next one starts at 40 and finds 260 left.
            r.setTop(r.top() + cw->height());
            break;
        case alBottom:
            // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
            // hence the + 1. The same holds for right() below.
            cw->setGeometry(r.left(), r.bottom() + 1 - cw->height(), r.width(), cw->height());
            r.setBottom(r.bottom() - cw->height());
            break;
        case alLeft:
            cw->setGeometry(r.left(), r.top(), cw->width(), r.height());
            r.setLeft(r.left() + cw->width());
            break;
        case alRight:
            cw->setGeometry(r.right() + 1 - cw->width(), r.top(), cw->width(), r.height());
            r.setRight(r.right() - cw->width());
            break;
        default:
            break;
        }
    }
    // Runs after all edges are taken, so the result does not depend on whether the alClient
    // control was created first. The size is kept from going negative when the edges use up all
    // the room.
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        if (c->Visible() && c->Align() == alClient)
            c->Impl()->widget->setGeometry(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height()));
    }
}
}

// Also called without a change of size, when a child's alignment, visibility or bounds change. The
// children are placed before OnResize runs, so the handler sees the new layout.
void DeliverResize(TControlImpl* impl)
{
    TControl* c = impl ? impl->owner : nullptr;
    if (!c)
        return;
    impl->Resized();
    if (auto* w = dynamic_cast<TWinControl*>(c))
        Realign(w);
    if (!c->OnResize)
        return;
    // A handler that repaints may make Qt deliver pending resizes, which come
    // back here: run the handler once, then again only if the size moved on.
    if (impl->inResize) {
        // A nested call leaves only this note; the outer call below decides whether to run the
        // handler again.
        impl->resizeAgain = true;
        return;
    }
    impl->inResize = true;
    // Three rounds at most, so that a handler which changes the size each time cannot loop for
    // ever.
    for (int round = 0; round < 3; ++round) {
        impl->resizeAgain = false;
        QSize before = impl->widget->size();
        Guarded([&] { c->OnResize(c); });
        // Another round needs both a nested resize and a size that differs from the one before the
        // handler ran.
        if (!impl->resizeAgain || impl->widget->size() == before)
            break;
    }
    impl->inResize = false;
}

namespace {
int paintSerial = 0;
}

// Raises the overall count, by which Repaint finds out whether anything was painted, and the count
// of the window that holds the widget.
void NotePaint(QWidget* w)
{
    ++paintSerial;
    if (TControlImpl* win = TControlImpl::Of(w->window()))
        ++win->windowPaints;
}

int PaintSerial() { return paintSerial; }

// The font takes part because the same bytes read differently in a symbol font.
QString ScreenString(const TControl& c, const std::string& bytes) { return FontText(c.Font(), bytes); }
std::string ProgramString(const QString& s) { return FromQString(s); }
std::string Utf8Of(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------- TControl

TControl::TControl(TWinControl* parent, TControlImpl* impl) : TControl(parent, parent, impl) {}

// Links control and widget in both directions and takes ownership of impl. A child starts with a
// copy of the parent's font and colour; the copy in inheritedFont marks the font as untouched for
// Sync.
TControl::TControl(TComponent* owner, TWinControl* parent, TControlImpl* impl)
    : TComponent(owner), parent_(parent), impl_(impl)
{
    impl_->owner = this;
    impl_->Register();
    if (parent_) {
        parent_->controls_.push_back(this);
        font_ = parent_->font_;
        color_ = parent_->color_;
        impl_->inheritedFont = font_;
        // Qt keeps a widget added to a visible parent hidden until it is shown explicitly.
        impl_->widget->setVisible(true);
    }
}

TControl::~TControl()
{
    // Owned controls must go while this widget still exists. Qt deletes child widgets with their
    // parent, and their own impl would then delete them a second time.
    DestroyComponents();
    // Lets the form drop its references to this control, while the parent chain still leads to it.
    if (TForm* f = ParentForm(); f && f != this)
        f->ControlGone(this);
    // Events that Qt sends while the widget is being destroyed find no control and are ignored.
    impl_->owner = nullptr;
    impl_->Unregister();
    if (parent_) {
        auto& v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    impl_.reset();
}

// Gives null if the topmost parent is not a form.
TForm* TControl::ParentForm() const
{
    const TControl* c = this;
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

namespace {
// The client extent of an outer one, without overflow: at least one pixel, since
// Qt never shows a window without area.
int ClientExtent(int outer, int frame)
{
    return static_cast<int>(std::clamp(static_cast<long long>(outer) - frame, 1LL, 1LL * QWIDGETSIZE_MAX));
}
}  // namespace

void FrameMaybeChanged(TControlImpl* impl)
{
    QWidget* w = impl ? impl->widget : nullptr;
    if (!w || !w->isWindow() || !w->isVisible() || !w->windowHandle())
        return;
    QMargins m = w->windowHandle()->frameMargins();
    if (m.isNull() || (impl->frameKnown && m == impl->frame))
        return;  // none reported yet (or none at all), or unchanged
    impl->frame = m;
    impl->frameKnown = true;
    // The limits count the frame now too: a window at its minimum outer size
    // shrinks to it only once its client minimum has lost the frame.
    ApplyConstraints(impl->owner);
    if (impl->outerWidth >= 0 || impl->outerHeight >= 0) {
        const int width = impl->outerWidth >= 0 ? ClientExtent(impl->outerWidth, m.left() + m.right()) : w->width();
        const int height = impl->outerHeight >= 0 ? ClientExtent(impl->outerHeight, m.top() + m.bottom()) : w->height();
        ResizeWindow(impl, width, height);
    }
    impl->Resized();
    impl->Framed();
}

void WindowMoved(TControlImpl* impl)
{
    // The window manager has put the window where it belongs once the client
    // stands inside the frame: from then on the frame gives the outer position.
    QWidget* w = impl->widget;
    // Until this is cleared, Left() and Top() answer with the requested position, so that a window
    // not yet placed does not report a wrong one.
    if (impl->posPending && impl->frameKnown && w->isVisible() && w->geometry().topLeft() != impl->outerPos)
        impl->posPending = false;
}

namespace {
// Left, Top, Width, Height: for a window its frame counts (the last one known
// while it is hidden or before the window manager has reported one).
QRect Outer(const TControlImpl* impl)
{
    const QWidget* w = impl->widget;
    QRect g = w->geometry();
    // A child has no frame, so its geometry is already the answer.
    if (!w->isWindow())
        return g;
    QMargins m = impl->frame;
    QPoint pos = impl->posPending ? impl->outerPos : QPoint(g.x() - m.left(), g.y() - m.top());
    return QRect(pos, QSize(g.width() + m.left() + m.right(), g.height() + m.top() + m.bottom()));
}
}

int TControl::Left() const { return Outer(impl_.get()).x(); }
int TControl::Top() const { return Outer(impl_.get()).y(); }
int TControl::Width() const { return Outer(impl_.get()).width(); }
int TControl::Height() const { return Outer(impl_.get()).height(); }
namespace {
// A window takes each outer value it is given and nothing else: a client size
// set before stays a client size until the frame is known.
void PlaceWindow(TControlImpl* impl, std::optional<QPoint> pos, std::optional<int> width, std::optional<int> height)
{
    QWidget* w = impl->widget;
    QMargins m = impl->frame;
    if (pos) {
        impl->outerPos = *pos;
        impl->posPending = true;
        w->move(*pos);  // a window's position is that of its frame
    }
    if (width || height) {
        if (width)
            impl->outerWidth = std::max(0, *width);
        if (height)
            impl->outerHeight = std::max(0, *height);
        ResizeWindow(impl, width ? ClientExtent(*width, m.left() + m.right()) : w->width(),
                     height ? ClientExtent(*height, m.top() + m.bottom()) : w->height());
        impl->Resized();
    }
}
}  // namespace

void TControl::SetLeft(int v)
{
    if (impl_->widget->isWindow())
        PlaceWindow(impl_.get(), QPoint(v, Top()), std::nullopt, std::nullopt);
    else
        SetBounds(v, Top(), Width(), Height());
}
void TControl::SetTop(int v)
{
    if (impl_->widget->isWindow())
        PlaceWindow(impl_.get(), QPoint(Left(), v), std::nullopt, std::nullopt);
    else
        SetBounds(Left(), v, Width(), Height());
}
void TControl::SetWidth(int v)
{
    if (impl_->widget->isWindow())
        PlaceWindow(impl_.get(), std::nullopt, v, std::nullopt);
    else
        SetBounds(Left(), Top(), v, Height());
}
void TControl::SetHeight(int v)
{
    if (impl_->widget->isWindow())
        PlaceWindow(impl_.get(), std::nullopt, std::nullopt, v);
    else
        SetBounds(Left(), Top(), Width(), v);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    QWidget* w = impl_->widget;
    width = std::max(0, width);
    height = std::max(0, height);
    if (w->isWindow()) {
        PlaceWindow(impl_.get(), QPoint(left, top), width, height);
    } else {
        w->setGeometry(left, top, width, height);
        if (align_ != alNone && parent_)
            DeliverResize(parent_->Impl());
    }
}

int TControl::ClientWidth() const { return impl_->container->width(); }
int TControl::ClientHeight() const { return impl_->container->height(); }
// Sets the whole width here, with nothing added for a frame.
void TControl::SetClientWidth(int v) { SetWidth(v); }
void TControl::SetClientHeight(int v) { SetHeight(v); }

void TControl::SetAlign(TAlign a)
{
    align_ = a;
    if (parent_)
        DeliverResize(parent_->Impl());
}

void TControl::SetVisible(bool v)
{
    if (visible_ == v)
        return;
    visible_ = v;
    impl_->widget->setVisible(v);
    // Hiding an aligned control frees its strip and showing it claims the strip back, so the
    // parent lays out again.
    if (align_ != alNone && parent_)
        DeliverResize(parent_->Impl());
}

// Asks the control's own flags up the parent chain, not Qt, so the answer does not depend on
// whether the window is on screen yet.
bool TControl::Showing() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_)
            return false;
    return true;
}

void TControl::SetEnabled(bool e)
{
    if (enabled_ == e)
        return;
    // Stores the control's own flag alone. Qt disables the child widgets with it, while their
    // Enabled() keeps its value.
    enabled_ = e;
    impl_->widget->setEnabled(e);
}

void TControl::SetColor(TColor c)
{
    color_ = c;
    // From here on a change of the parent's colour is no longer taken over.
    parentColor_ = false;
    impl_->ApplyColor(c, true);
    impl_->widget->update();
}

void TControl::SetHint(const std::string& h)
{
    hint_ = h;
    impl_->widget->setToolTip(ToQString(h));
}

namespace {
// A window shown a moment ago paints only once the window system exposed it.
void EnsureExposed(QWidget* w)
{
    QWindow* wh = w->window()->windowHandle();
    // User input is held back, so no click or key handler can run in the middle of the program's
    // call.
    if (w->isVisible() && wh && !wh->isExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
}

namespace {
// Qt leaves opaque children (a form's client area, filled panels, list views)
// out of a parent's repaint, as if their pictures were still valid: mark them
// too, so that one synchronous repaint paints the whole control once.
bool Opaque(const QWidget* w) { return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent); }
void MarkOpaqueChildren(QWidget* w)
{
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        if (Opaque(child))
            child->update();
        // Goes on below children that are not opaque too, since an opaque one may lie deeper.
        MarkOpaqueChildren(child);
    }
}
// What a repaint of the control covers: for a form its client area.
QWidget* PaintTarget(TControlImpl* impl) { return impl->widget->isWindow() ? impl->container : impl->widget; }
}

void TControl::Repaint()
{
    // Fonts and colours changed since the last sync have to reach the widgets before they are
    // drawn.
    SyncAll();
    QWidget* w = impl_->widget;
    EnsureExposed(w);
    if (w->isVisible()) {
        QWidget* target = PaintTarget(impl_.get());
        // If the count has not moved after repaint(), Qt skipped the painting and the off-screen
        // path below takes over.
        int before = PaintSerial();
        MarkOpaqueChildren(target);
        target->repaint();
        if (PaintSerial() == before) {
            // Not on screen (minimised, not yet exposed): the paint still runs, off screen,
            // and the screen catches up at the next turn of the loop.
            QImage scratch(w->size(), QImage::Format_RGB32);
            // Runs the paint handlers into a picture that is then thrown away, so a program
            // relying on them having run still gets that.
            w->render(&scratch);
            target->update();
            MarkOpaqueChildren(target);
        }
    }
    // Called once painting is over, outside Qt's paint code.
    ShowPendingPaintError();
}

// Only schedules the painting, so several calls in a row end in one paint.
void TControl::Invalidate()
{
    QWidget* target = PaintTarget(impl_.get());
    target->update();
    MarkOpaqueChildren(target);
}

// Paints at once if the control is visible, but unlike Repaint it neither syncs first nor marks
// opaque children.
void TControl::Update()
{
    EnsureExposed(impl_->widget);
    if (impl_->widget->isVisible())
        PaintTarget(impl_.get())->repaint();
    ShowPendingPaintError();
}

// A child is raised among its siblings. A window is raised and activated, but only while visible
// and not on the offscreen platform.
void TControl::BringToFront()
{
    QWidget* w = impl_->widget;
    if (!w->isWindow())
        w->raise();
    else if (w->isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        w->raise();
        w->activateWindow();
    }
}

void TControl::SendToBack() { impl_->widget->lower(); }

// Not wrapped in Guarded as the mouse events are, so an exception from the handler reaches the
// caller.
void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

// ---------------------------------------------------------------- TWinControl

bool TWinControl::CanFocus() const
{
    // One hidden or disabled parent is enough to rule out the focus, even if the control's own
    // flags are fine.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

// Throws if the control cannot take the focus and does nothing without a form. For the form itself
// it brings the window to the front.
void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    TForm* f = ParentForm();
    if (!f)
        return;
    if (f == static_cast<TControl*>(this)) {
        f->BringToFront();
        return;
    }
    f->FocusMoved(this, true);
}

bool TWinControl::Focused() const
{
    TForm* f = ParentForm();
    // Compares with the form's active control, not with Qt's focus widget.
    return f && f->ActiveControl() == this;
}

void TWinControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    TWinControl* p = Parent();
    if (!p)
        return;
    // Collects the siblings that take part in the order; a negative value leaves a control out.
    std::vector<TWinControl*> v;
    for (TControl* c : p->controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->tabOrder_ >= 0)
            v.push_back(w);
    // A stable sort keeps controls with equal numbers in the order of the parent's list.
    std::stable_sort(v.begin(), v.end(), [](TWinControl* a, TWinControl* b) { return a->tabOrder_ < b->tabOrder_; });
    // Qt takes the order as pairs, so A, B, C is passed on as A to B, then B to C.
    for (std::size_t i = 1; i < v.size(); ++i)
        QWidget::setTabOrder(v[i - 1]->Impl()->FocusWidget(), v[i]->Impl()->FocusWidget());
}

void TWinControl::SetTabStop(bool b)
{
    tabStop_ = b;
    QWidget* w = Impl()->FocusWidget();
    // A widget that takes no focus at all stays that way. For others, false removes the Tab key's
    // access but still allows focus by a click.
    if (w->focusPolicy() != Qt::NoFocus)
        w->setFocusPolicy(b ? Qt::StrongFocus : Qt::ClickFocus);
}
