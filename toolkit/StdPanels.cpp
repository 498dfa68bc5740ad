// Panels, group boxes, bevels, shapes, images and paint boxes.
#include "toolkit/StdCtrls.h"

#include <QGroupBox>
#include <QImage>

#include <algorithm>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls_p.h"

using namespace stdctrls;

// ---------------------------------------------------------------- TPanel / TGroupBox / TBevel

namespace {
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
        return pnl ? Utf8Of(ScreenString(*pnl, pnl->Caption())) : std::string();
    }
    bool TextPlace(TextLayout& t) const override
    {
        auto* pnl = static_cast<TPanel*>(owner);
        if (!pnl || pnl->Caption().empty())
            return false;
        t = {ScreenString(*pnl, pnl->Caption()), ToQFont(pnl->Font()), widget->rect(), widget->rect(), Qt::AlignCenter};
        return true;
    }
};

// A group's caption sits in the frame's top line, this far in from either side.
constexpr int captionInset = 8;

struct GroupImpl : WidgetImpl<QGroupBox> {
    using WidgetImpl::WidgetImpl;
    std::string ScreenText() const override { return Utf8Of(StripMnemonic(typed->title())); }
    bool TextPlace(TextLayout& t) const override
    {
        auto* g = static_cast<TGroupBox*>(owner);
        if (!g || g->Caption().empty())
            return false;
        const QFont font = ToQFont(g->Font());
        const QRect room(captionInset, 0, widget->width() - 2 * captionInset, QFontMetrics(font).height());
        t = {StripMnemonic(ScreenString(*g, g->Caption())), font, room, room, Qt::AlignLeft | Qt::AlignTop};
        return true;
    }
};
}

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, new PanelImpl(MakeWidget<QWidget>(parent)))
{
    auto* w = WidgetOf<QWidget>(this);
    w->setMouseTracking(true);
    SetColor(clBtnFace);
    // The painter reads the fields afresh on each paint, so the setters below only store a value
    // and ask for a repaint.
    w->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        QRect r(0, 0, w->width() - 1, w->height() - 1);
        if (bevelOuter_ == bvLowered || bevelOuter_ == bvRaised) {
            Bevel3D(p, r, bevelOuter_ == bvLowered);
            // The inner bevel moves in by one pixel only if an outer one was drawn; otherwise it
            // takes the edge itself.
            r.adjust(1, 1, -1, -1);
        }
        if (bevelInner_ == bvLowered || bevelInner_ == bvRaised)
            Bevel3D(p, r, bevelInner_ == bvLowered);
        if (!caption_.empty()) {
            p.setFont(ToQFont(Font()));
            p.setPen(ToQColor(Font().Color()));
            // Centred over the whole widget, bevels included. Without Qt::TextShowMnemonic an "&"
            // in the caption is drawn as it stands.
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
        const int top = caption_.empty() ? 0 : fm.height() / 2;
        const QColor dark(0x80, 0x80, 0x80), light(0xFF, 0xFF, 0xFF);
        p.setPen(dark);
        p.drawRect(0, top, w->width() - 2, w->height() - top - 2);
        p.setPen(light);
        p.drawLine(1, top + 1, w->width() - 3, top + 1);
        p.drawLine(1, top + 1, 1, w->height() - 3);
        p.drawLine(0, w->height() - 1, w->width() - 1, w->height() - 1);
        p.drawLine(w->width() - 1, top, w->width() - 1, w->height() - 1);
        if (text.isEmpty())
            return;
        p.setFont(font);
        const QRect cell(captionInset, 0, fm.horizontalAdvance(StripMnemonic(text)) + 2, fm.height());
        p.fillRect(cell, w->palette().color(w->backgroundRole()));
        p.setPen(w->isEnabled() ? ToQColor(Font().Color()) : dark);
        p.drawText(cell.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
    };
}

void TGroupBox::SetCaption(const std::string& s)
{
    caption_ = s;
    // The title is not what gets painted, but GroupImpl::ScreenText() reads it back, so it must
    // follow the caption.
    WidgetOf<QGroupBox>(this)->setTitle(ScreenString(*this, s));
}

// The title holds text already converted for the screen; it is built again from the bytes in
// caption_ when the font changes.
void TGroupBox::FontChanged() { WidgetOf<QGroupBox>(this)->setTitle(ScreenString(*this, caption_)); }

TBevel::TBevel(TWinControl* parent) : TGraphicControl(parent, MakeImpl<QWidget>(parent))
{
    WidgetOf<QWidget>(this)->paint = [this](QPainter& p) {
        QWidget* w = Impl()->widget;
        bool lowered = style_ == bsLowered;
        // a colours the line nearer the top or left and b the one beside it, so swapping them
        // turns a groove into a ridge.
        QColor a = lowered ? QColor(0x80, 0x80, 0x80) : QColor(0xFF, 0xFF, 0xFF);
        QColor b = lowered ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x80, 0x80, 0x80);
        int W = w->width(), H = w->height();
        switch (shape_) {
        case bsBox:
            Bevel3D(p, QRect(0, 0, W - 1, H - 1), lowered);
            break;
        case bsFrame:
            p.setPen(a);
            // Two rectangles of the same size, one pixel apart diagonally. At a width of 100 the
            // first covers x = 0 to 98 and the second 1 to 99, so together they just fill the
            // control.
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
            // The pair ends on the last pixel row: at a height of 20 the lines are at y = 18 and
            // 19.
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
// Remembers the brush and pen last painted. Sync() compares them with the control's own, so a
// change made directly on either object leads to a repaint without a setter of TShape being
// involved.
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
        // Noted at each paint, whatever caused it, so the next Sync() does not ask for the same
        // picture again.
        impl->shownBrush = brush_;
        impl->shownPen = pen_;
        QtCanvas c;
        c.SetPainter(&p);
        c.Pen() = pen_;
        c.Brush() = brush_;
        // A wide pen spreads to both sides of its line, so the outline moves in by half its width.
        // At a width of 50, a pen of 4 gives x = 2 and w = 47.
        int pw = pen_.Width();
        int x = pw / 2, y = pw / 2;
        int w = Impl()->widget->width() - pw + 1, h = Impl()->widget->height() - pw + 1;
        // A pen of width 0 is treated like one of width 1: the 1 added above is taken off again,
        // and w is the full widget width in both cases.
        if (pw == 0) {
            --w;
            --h;
        }
        if (shape_ == stSquare || shape_ == stCircle) {
            // The shorter side counts and the figure is centred along the longer one: 100 by 60
            // gives m = 60 and moves x by 20.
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
// Finds changes to the bitmap by its version number: when it differs from the one last shown,
// Sync() asks for a repaint. picture points into the TImage, which owns the bitmap.
struct ImageImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    TBitmap* picture = nullptr;
    unsigned shown = 0;
    void Sync() override
    {
        WidgetImpl::Sync();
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
        // Recorded before the test for an empty image, so that a picture with nothing to draw does
        // not cause a repaint at every Sync().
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

// picture_ is a member and is destroyed before the base class part, while the impl may still be in
// use there. Clearing the pointer keeps Sync() from reading a bitmap that is gone.
TImage::~TImage() { static_cast<ImageImpl*>(Impl())->picture = nullptr; }

TCanvas& TImage::Canvas()
{
    // An empty picture takes the control's size at this moment, so there is something to draw on;
    // a picture that has content keeps its size.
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
// Holds a canvas that outlives the single paint, so Canvas() can return the same object inside and
// outside OnPaint.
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
        // Font and brush are set again before each OnPaint, so what the last handler left in them
        // does not carry over.
        c.Font() = Font();
        c.Brush().SetColor(Color());
        c.Brush().SetStyle(bsSolid);
        PaintWith(c, p, [this] {
            if (OnPaint)
                OnPaint(this);
        });
    };
}

TPaintBox::~TPaintBox() = default;

TCanvas& TPaintBox::Canvas() { return static_cast<PaintBoxImpl*>(Impl())->ownCanvas; }
