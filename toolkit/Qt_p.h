#pragma once
// Private to the toolkit's .cpp files: the window-system half of the controls.
#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/QtCanvas.h"

class TForm;
class QAction;
class QMenu;

struct TMenuItemImpl {
    QAction* action = nullptr;
    QMenu* submenu = nullptr;
};

// The one exception guard of every call from Qt into program code: shows the
// exception in the application's error box and returns.
void ShowCurrentException() noexcept;
template <class F>
void Guarded(F&& f) noexcept
{
    try {
        f();
    } catch (...) {
        ShowCurrentException();
    }
}

// Lends the painter to the canvas for one paint handler; taken back also when
// the handler throws, so the canvas never keeps a dead painter.
template <class F>
void PaintWith(QtCanvas& c, QPainter& p, F&& f)
{
    struct Detach {
        QtCanvas& c;
        ~Detach() { c.SetPainter(nullptr); }
    } detach{c};
    c.SetPainter(&p);
    f();
}

// An exception thrown by a paint handler: kept and shown once, after the paint.
void KeepPaintError(std::exception_ptr e) noexcept;
void ShowPendingPaintError() noexcept;
// Brings every control's look up to date with its properties (fonts set
// through Font(), brushes, glyphs): before drawing and when the loop idles.
void SyncAll();

// The window-system half of one control.
struct TControlImpl {
    explicit TControlImpl(QWidget* w) : widget(w), container(w) {}
    virtual ~TControlImpl();

    TControl* owner = nullptr;   // null once the control goes away
    QWidget* widget = nullptr;   // the control's own window
    QWidget* container = nullptr;  // where child controls go
    QtCanvas* canvas = nullptr;  // forms and paint boxes
    int paintCount = 0;
    int windowPaints = 0;  // forms: paints of anything in the window
    TFont appliedFont;
    bool fontApplied = false;
    TFont inheritedFont;  // the parent's font last taken over
    // Top-level windows: the outer size last asked for (-1: none), applied again
    // when the window manager reports a new frame; the frame last reported; the
    // outer position asked for, until the window manager has placed the window.
    int outerWidth = -1, outerHeight = -1;
    QMargins frame;
    bool frameKnown = false;
    QPoint outerPos;
    bool posPending = false;
    // Top-level windows with a border the user cannot resize: the window manager
    // is offered the size the program set and no other.
    bool fixedSize = false;
    bool inResize = false;     // OnResize is running
    bool resizeAgain = false;  // a resize arrived meanwhile

    // Takes over what the program changed behind the control's back.
    virtual void Sync();
    // Font and colour to the widget.
    virtual void ApplyFont(const TFont& f);
    virtual void ApplyColor(TColor c, bool own);
    // After the widget was resized (inner layout).
    virtual void Resized() {}
    // Top-level windows: after the window manager reported a new frame.
    virtual void Framed() {}
    // The widget that takes the keyboard focus.
    virtual QWidget* FocusWidget() { return widget; }
    // What the control shows (UTF-8).
    virtual std::string ScreenText() const { return {}; }
    // A control that shows a text in its own face: the room that its frame,
    // mark or inset leaves it, and how it draws the text (widget coordinates).
    struct TextLayout {
        QString text;
        QFont font;
        QRect room;
        QRect box;  // drawText(box, flags, text) draws it
        int flags = 0;
    };
    virtual bool TextPlace(TextLayout& /*layout*/) const { return false; }

    static TControlImpl* Of(const QWidget* w);     // registered widget -> impl
    static TControl* ControlAt(QWidget* w);         // the control a widget belongs to (walking up)
    void Register();
    void Unregister();
};

// A top-level window's frame may have changed (the window manager reports it
// late, after the window shows): takes it over and applies the outer size and
// the size limits again.
void FrameMaybeChanged(TControlImpl* impl);
// A top-level window moved on screen.
void WindowMoved(TControlImpl* impl);
void ApplyConstraints(TControl* c);
// Gives a top-level window a new size (that of the window itself, frame left
// out); a fixed-size window keeps it as its only size.
void ResizeWindow(TControlImpl* impl, int width, int height);

// What the window manager is asked to offer for a top-level window: its title
// bar's buttons, and whether the user may resize (and so maximise) it.
struct WindowOffer {
    bool close = true, minimize = true, maximize = true, resize = true;
};
// Writes the offer into the window's Motif hints, functions and decorations
// both (X11 only; Qt's own hints cannot say "a title bar without buttons").
void OfferToWindowManager(QWidget* window, const WindowOffer& offer);

// The window a new modal window belongs to: the modal window up last, else the main window.
QWidget* OwnerWindow();
// The order of the program's windows, bottom to top: the main window, the
// stay-on-top windows, the modal windows in the order they came up.
void StackWindows();
// Marks a window modal while it is up (modal forms, message boxes, dialogs).
struct ModalWindow {
    explicit ModalWindow(QWidget* w);
    ~ModalWindow();
    ModalWindow(const ModalWindow&) = delete;
    ModalWindow& operator=(const ModalWindow&) = delete;
};

// Mouse events of a widget to its control (guarded); returns whether the
// control took the event.
enum class MouseKind { Press, Release, Move, DoubleClick };
bool DeliverMouse(TControlImpl* impl, QMouseEvent* e, MouseKind kind);
void DeliverResize(TControlImpl* impl);

// A widget class whose mouse, paint and resize events reach its control.
template <class Base>
class Hooked : public Base {
public:
    template <class... A>
    explicit Hooked(A&&... a) : Base(std::forward<A>(a)...)
    {
    }
    TControlImpl* impl = nullptr;
    // Graphic controls pass the mouse on to their parent unless they handle it.
    bool passMouse = false;
    std::function<void(QPainter&)> paint;  // custom painting (instead of Base's)

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        Base::mousePressEvent(e);
        if (DeliverMouse(impl, e, MouseKind::Press))
            e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        Base::mouseReleaseEvent(e);
        if (DeliverMouse(impl, e, MouseKind::Release))
            e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        Base::mouseMoveEvent(e);
        if (DeliverMouse(impl, e, MouseKind::Move))
            e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        Base::mouseDoubleClickEvent(e);
        if (DeliverMouse(impl, e, MouseKind::DoubleClick))
            e->accept();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        Base::resizeEvent(e);
        DeliverResize(impl);
    }
    void paintEvent(QPaintEvent* e) override
    {
        if (impl) {
            impl->Sync();
            ++impl->paintCount;
        }
        NotePaint(this);
        if (!paint) {
            Base::paintEvent(e);
            return;
        }
        QPainter p(this);
        try {
            paint(p);
        } catch (...) {
            KeepPaintError(std::current_exception());
        }
    }
};

// Counts a paint of the widget (and of its window); PaintSerial grows with every paint.
void NotePaint(QWidget* w);
int PaintSerial();

// Program texts to the screen in the control's font, and back.
QString ScreenString(const TControl& c, const std::string& bytes);
std::string ProgramString(const QString& s);
std::string Utf8Of(const QString& s);
