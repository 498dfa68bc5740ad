#include "toolkit/Forms.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "toolkit/Dialogs.h"
#include "toolkit/Menus.h"
#include "toolkit/Qt_p.h"
#include "toolkit/Seam_p.h"

namespace {
TApplication theApplication;
}
TApplication* Application = &theApplication;

namespace {

// Forms in order of construction, entered by the constructor and removed by the destructor. The
// static is local so that the list exists on first use, whatever the order of static
// initialisation.
std::vector<TForm*>& LiveForms()
{
    static std::vector<TForm*> v;
    return v;
}

// Syncs a control before its children, depth first, so a parent's state is in place when its
// children follow.
void SyncTree(TControl* c)
{
    c->Impl()->Sync();
    if (auto* w = dynamic_cast<TWinControl*>(c))
        for (int i = 0; i < w->ControlCount(); ++i)
            SyncTree(w->Controls(i));
}

// The one paint error waiting to be shown; null when there is none.
std::exception_ptr& PendingPaintError()
{
    static std::exception_ptr e;
    return e;
}
bool paintErrorShowing = false;

class FormWindow;

// What the border style and the border icons give a window, as the platform
// draws it: the close box comes with the system menu; a tool-window border
// never has minimise or maximise buttons and, like a single or dialog border,
// keeps the size the program gives it.
WindowOffer OfferOf(const TForm* f)
{
    const TFormBorderStyle b = f->BorderStyle();
    const TBorderIcons icons = f->BorderIcons();
    const bool tool = b == bsToolWindow || b == bsSizeToolWin;
    WindowOffer o;
    o.close = (icons & biSystemMenu) != 0;
    o.resize = b == bsSizeable || b == bsSizeToolWin;
    const bool buttons = o.close && !tool && b != bsDialog;
    o.minimize = buttons && (icons & biMinimize);
    o.maximize = buttons && o.resize && (icons & biMaximize);
    return o;
}

// The form whose window was active last (the window the user acted on).
TForm* lastActive = nullptr;

void KeepProgramShown();

struct FormImpl : TControlImpl {
    FormImpl(FormWindow* window, Hooked<QWidget>* client);
    FormWindow* window;
    Hooked<QWidget>* client;
    QMenuBar* bar = nullptr;
    QtCanvas formCanvas;
    QEventLoop* loop = nullptr;
    // Centred over this window before the window manager had framed it: centred
    // again once the frame is known.
    QPointer<QWidget> centreOver;

    int BarHeight() const { return bar && !bar->isHidden() ? bar->sizeHint().height() : 0; }
    void Resized() override;
    void Framed() override;
    void ApplyColor(TColor c, bool) override
    {
        QPalette p = client->palette();
        p.setColor(QPalette::Window, ToQColor(c));
        client->setPalette(p);
        client->setAutoFillBackground(true);
        client->update();
    }
    void ApplyFont(const TFont& f) override
    {
        TControlImpl::ApplyFont(f);
        formCanvas.Font() = f;
    }
    QWidget* FocusWidget() override { return client; }
    std::string ScreenText() const override;
};

class FormWindow : public QWidget {
public:
    FormWindow() : QWidget(nullptr, Qt::Window) {}
    FormImpl* impl = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (impl && impl->owner)
            Guarded([this] { static_cast<TForm*>(impl->owner)->CloseBoxPressed(); });
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (impl) {
            impl->Resized();
            FrameMaybeChanged(impl);
        }
    }
    void moveEvent(QMoveEvent* e) override
    {
        QWidget::moveEvent(e);
        if (impl) {
            FrameMaybeChanged(impl);
            WindowMoved(impl);
        }
    }
    bool event(QEvent* e) override
    {
        const bool done = QWidget::event(e);
        // Qt writes its own hints into a new native window: ours go over them.
        if (e->type() == QEvent::WinIdChange && impl && impl->owner)
            OfferToWindowManager(this, OfferOf(static_cast<TForm*>(impl->owner)));
        return done;
    }
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (!impl || !impl->owner)
            return;
        auto* f = static_cast<TForm*>(impl->owner);
        if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
            lastActive = f;
            if (f->OnActivate)
                Guarded([f] { f->OnActivate(f); });
        }
        if (e->type() == QEvent::WindowStateChange)
            QMetaObject::invokeMethod(qApp, [] { KeepProgramShown(); }, Qt::QueuedConnection);
    }
};

FormImpl::FormImpl(FormWindow* w, Hooked<QWidget>* c) : TControlImpl(w), window(w), client(c)
{
    container = client;
    window->impl = this;
    client->impl = this;
}

// Puts the bar across the top and gives the rest to the client. In a 320 by 240 window with a bar
// 25 high, the client starts at y 25 and is 215 high; a window lower than its bar gives a client
// of height 0, not a negative one.
void FormImpl::Resized()
{
    int h = BarHeight();
    if (bar)
        bar->setGeometry(0, 0, window->width(), h);
    client->setGeometry(0, h, window->width(), std::max(0, window->height() - h));
}

// Undoes what SetCaption did for Qt: the blank title standing for an empty caption becomes empty
// again, and a doubled "[*]" becomes single.
std::string FormImpl::ScreenText() const
{
    auto* f = static_cast<const TForm*>(owner);
    if (f && f->Caption().empty())
        return {};
    return Utf8Of(window->windowTitle().replace(QStringLiteral("[*][*]"), QStringLiteral("[*]")));
}

// Qt's offscreen platform has no window manager, so raising, activating and setting owners are
// skipped there.
bool OnScreen() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// Stack of open modal windows, the innermost last. The guarded pointers turn null if a window is
// destroyed while still listed, so users test each entry.
std::vector<QPointer<QWidget>>& ModalWindows()
{
    static std::vector<QPointer<QWidget>> v;
    return v;
}

QWidget* MainWindow()
{
    TForm* m = Application->MainForm();
    return m ? m->Impl()->widget : nullptr;
}

// Every window but the main window belongs to it (a modal one to the modal
// window it was opened from), so the window manager keeps it above its owner.
void SetOwner(TForm* f)
{
    QWidget* w = f->Impl()->widget;
    QWidget* main = MainWindow();
    if (!OnScreen() || !main || w == main || !main->windowHandle())
        return;
    // ShowModal calls this before it puts its own window on the stack, so OwnerWindow finds the
    // modal window underneath, or the main window if there is none.
    QWidget* owner = f->Modal() ? OwnerWindow() : main;
    if (owner == w)
        owner = main;
    // Asking for the id makes Qt create the native window; before that windowHandle may be null.
    w->winId();
    if (w->windowHandle()->transientParent() != owner->windowHandle())
        w->windowHandle()->setTransientParent(owner->windowHandle());
}

FormImpl* FormImplOf(const TForm* f) { return static_cast<FormImpl*>(f->Impl()); }

// Brings the window to the front and gives it the focus, then restores the order.
void RaiseWindow(QWidget* w)
{
    if (!OnScreen())
        return;
    w->raise();
    w->activateWindow();
    StackWindows();
}

FormImpl* MakeFormImpl()
{
    auto* window = new FormWindow;
    auto* client = new Hooked<QWidget>(window);
    client->setMouseTracking(true);
    client->setFocusPolicy(Qt::NoFocus);
    return new FormImpl(window, client);
}

// Translates a Qt key to a virtual key code. Letters and digits become their ASCII codes whatever
// the shift state, so Key_C gives 'A' + 2 = 'C'; a key without an entry gives 0, and OnKeyDown is
// not called for it.
int QtKeyToVk(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Tab: return vkTab;
    case Qt::Key_Backspace: return vkBack;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Delete: return vkDelete;
    case Qt::Key_F4: return vkF4;
    default:
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return 'A' + (key - Qt::Key_A);
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return '0' + (key - Qt::Key_0);
        return 0;
    }
}

// Keys, focus changes and idle syncs of every window of the program.
class Hub : public QObject {
public:
    // Sees each key press before its widget does; returning true swallows the key, false lets Qt
    // deliver it as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || qobject_cast<QMenuBar*>(w))
            return false;
        TControl* c = TControlImpl::ControlAt(w);
        TForm* f = c ? c->ParentForm() : nullptr;
        if (!f || w->window() != f->Impl()->widget)
            return false;  // popups and other windows keep their keys
        auto* ke = static_cast<QKeyEvent*>(e);
        int vk = QtKeyToVk(ke->key());
        TShiftState shift = 0;
        if (ke->modifiers() & Qt::ShiftModifier) shift |= ssShift;
        if (ke->modifiers() & Qt::ControlModifier) shift |= ssCtrl;
        if (ke->modifiers() & Qt::AltModifier) shift |= ssAlt;
        bool handled = false;
        auto* wc = dynamic_cast<TWinControl*>(c);
        // The control under the key must also be the one the form regards as active. Its handler
        // swallows the key by setting it to 0; any other change has no effect, because the test
        // below uses vk, the key as pressed.
        if (wc && wc == f->ActiveControl() && wc->OnKeyDown && vk) {
            int key = vk;
            Guarded([&] { wc->OnKeyDown(wc, key, shift); });
            if (key == 0)
                return true;
        }
        // handled stays false when no button answers to Enter or Escape, and the key then goes on
        // to the focused widget.
        if (vk == vkReturn || vk == vkEscape)
            Guarded([&] { f->KeyPressed(vk, shift, handled); });
        return handled;
    }
};

// The window manager reports a window's frame in a property of the window,
// some time after the window shows: look again at every property change.
class FrameWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        constexpr unsigned char propertyNotify = 28;
        if (type != "xcb_generic_event_t")
            return false;
        const auto* bytes = static_cast<const unsigned char*>(message);
        // The top bit of an X event's type only marks events sent by another client, so it is
        // masked off before comparing.
        if ((bytes[0] & 0x7F) != propertyNotify)
            return false;
        std::uint32_t window = 0;
        std::memcpy(&window, bytes + 4, sizeof window);
        // The check runs later from the event queue, and the window may be destroyed by then; the
        // guarded pointer notices that.
        QPointer<QWidget> w = QWidget::find(static_cast<WId>(window));
        if (w && TControlImpl::Of(w))  // after Qt has read the property
            QMetaObject::invokeMethod(
                qApp,
                [w] {
                    if (w)
                        if (TControlImpl* impl = TControlImpl::Of(w))
                            FrameMaybeChanged(impl);
                },
                Qt::QueuedConnection);
        // The filter only watches: Qt must still handle the event itself.
        return false;
    }
};

void InstallHub()
{
    // Initialize may run more than once; a second hub would deliver each key and focus change
    // twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    auto* hub = new Hub;
    hub->setParent(qApp);
    qApp->installEventFilter(hub);
    static FrameWatch frames;
    qApp->installNativeEventFilter(&frames);
    QObject::connect(qApp, &QApplication::focusChanged, hub, [](QWidget*, QWidget* now) {
        // No widget has the focus when the program itself loses it. The form keeps its active
        // control then, and OnExit does not run.
        if (!now)
            return;
        TControl* c = TControlImpl::ControlAt(now);
        auto* w = dynamic_cast<TWinControl*>(c);
        TForm* f = w ? w->ParentForm() : nullptr;
        if (!f || f == w || now->window() != f->Impl()->widget)
            return;
        // Qt has already moved the focus here, hence false: FocusMoved need not set it again if
        // the form knows of the move.
        Guarded([&] { f->FocusMoved(w, false); });
    });
    // Handlers change controls freely while events are being processed; the changes reach the
    // widgets together, just before the loop waits for the next event.
    if (auto* d = QAbstractEventDispatcher::instance())
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, hub, [] { SyncAll(); });
}

}  // namespace

// Searches from the innermost modal window outwards and skips hidden ones, so a box opened while a
// modal form is closing belongs to the window below it. Null when there is no main form.
QWidget* OwnerWindow()
{
    for (auto it = ModalWindows().rbegin(); it != ModalWindows().rend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return MainWindow();
}

// Raises the stay-on-top forms first and the modal windows after them in order of opening, so the
// innermost modal window ends on top.
void StackWindows()
{
    if (!OnScreen())
        return;
    for (TForm* f : LiveForms()) {
        QWidget* w = f->Impl()->widget;
        if (f->FormStyle() == fsStayOnTop && !f->Modal() && w->isVisible())
            w->raise();
    }
    for (const QPointer<QWidget>& w : ModalWindows())
        if (w && w->isVisible())
            w->raise();
}

namespace {
// A window without a minimise button never hides the program: where the window
// manager minimised it anyway (openbox draws the button on every window and
// takes the main window and all its windows down with it), they all come back
// at once. The main window's own minimise hides the program until the main
// window comes back, and its windows come back with it.
void KeepProgramShown()
{
    TForm* main = Application->MainForm();
    if (!main || Application->ShuttingDown() || !OnScreen())
        return;
    TForm* by = lastActive ? lastActive : main;
    if (main->Impl()->widget->isMinimized() && OfferOf(by).minimize)
        return;  // the user minimised the program
    bool restored = false;
    for (TForm* f : LiveForms()) {
        QWidget* w = f->Impl()->widget;
        if (f->Visible() && w->isMinimized() && (f == main || !OfferOf(f).minimize)) {
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            restored = true;
        }
    }
    if (!restored)
        return;
    StackWindows();
    if (by->Visible())
        by->Impl()->widget->activateWindow();
}
}  // namespace

// Scope guard for the modal stack. The destructor drops the last entry whichever window it is, so
// these objects must be destroyed in reverse order of creation.
ModalWindow::ModalWindow(QWidget* w) { ModalWindows().emplace_back(w); }
ModalWindow::~ModalWindow() { ModalWindows().pop_back(); }

// ---------------------------------------------------------------- guards

void ShowCurrentException() noexcept
{
    // Must be called from inside a catch block: the bare throw raises the current exception again
    // to sort it by type. The outer catch holds back a failure of the message box itself, which
    // would otherwise end the program because the function is noexcept.
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Application->ShowException(e);
        } catch (...) {
            Application->ShowException(Exception("Unknown and unhandled exception"));
        }
    } catch (...) {
        // nothing more can be reported
    }
}

void KeepPaintError(std::exception_ptr e) noexcept
{
    if (PendingPaintError() || paintErrorShowing)
        return;  // one box at a time
    PendingPaintError() = e;
    try {
        // Queued, so the box opens from the event loop and not in the middle of the caller's work.
        QMetaObject::invokeMethod(qApp, [] { ShowPendingPaintError(); }, Qt::QueuedConnection);
    } catch (...) {
    }
}

void ShowPendingPaintError() noexcept
{
    if (!PendingPaintError() || paintErrorShowing)
        return;
    std::exception_ptr e = PendingPaintError();
    // The slot is emptied before the box opens. While it is open the flag makes KeepPaintError
    // drop further errors; otherwise a handler failing at each repaint behind the box would bring
    // up one box after another.
    PendingPaintError() = nullptr;
    paintErrorShowing = true;
    try {
        std::rethrow_exception(e);
    } catch (...) {
        ShowCurrentException();
    }
    paintErrorShowing = false;
}

void SyncAll()
{
    for (TForm* f : LiveForms())
        SyncTree(f);
}

// ---------------------------------------------------------------- TForm

TForm::TForm(TComponent* /*owner*/) : TWinControl(nullptr, nullptr, MakeFormImpl())
{
    visible_ = false;
    LiveForms().push_back(this);
    FormImpl* impl = FormImplOf(this);
    impl->canvas = &impl->formCanvas;
    impl->formCanvas.Font() = Font();
    impl->client->paint = [this](QPainter& p) {
        PaintWith(FormImplOf(this)->formCanvas, p, [this] {
            if (OnPaint)
                OnPaint(this);
        });
    };
    SetColor(clBtnFace);
    ResizeWindow(impl, 320, 240);
    impl->Resized();
    impl->ApplyFont(Font());
    impl->appliedFont = Font();
    impl->fontApplied = true;
}

TForm::~TForm()
{
    FormImpl* impl = FormImplOf(this);
    if (impl->loop)
        impl->loop->exit();
    impl->window->hide();
    if (lastActive == this)
        lastActive = nullptr;
    DestroyComponents();
    activeControl_ = nullptr;
    auto& v = LiveForms();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (Application)
        Application->FormDeleted(this);
}

void TForm::SetCaption(const std::string& s)
{
    caption_ = s;
    // Qt takes "[*]" for its modified mark and shows a doubled one as one; for
    // an empty title it shows the program's name, for a blank one nothing.
    QString title = ToQString(s).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    FormImplOf(this)->window->setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

int TForm::ClientWidth() const { return FormImplOf(this)->client->width(); }
int TForm::ClientHeight() const { return FormImplOf(this)->client->height(); }

void TForm::SetClientWidth(int v)
{
    FormImpl* impl = FormImplOf(this);
    impl->outerWidth = -1;
    ResizeWindow(impl, v, impl->window->height());
    impl->Resized();
}

void TForm::SetClientHeight(int v)
{
    FormImpl* impl = FormImplOf(this);
    impl->outerHeight = -1;
    ResizeWindow(impl, impl->window->width(), std::clamp(v, 1, QWIDGETSIZE_MAX) + impl->BarHeight());
    impl->Resized();
}

namespace {
void ApplyWindowFlags(TForm* f)
{
    FormImpl* impl = FormImplOf(f);
    const WindowOffer offer = OfferOf(f);
    const bool tool = f->BorderStyle() == bsToolWindow || f->BorderStyle() == bsSizeToolWin;
    Qt::WindowFlags flags = tool ? Qt::Tool : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (offer.close)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (offer.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (offer.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    // Stay-on-top windows stay above the main window, their owner, but below
    // the modal windows (StackWindows); never above other programs.
    if (f->FormStyle() == fsStayOnTop)
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
    bool shown = impl->window->isVisible();
    impl->window->setWindowFlags(flags);
    impl->fixedSize = !offer.resize;
    ApplyConstraints(f);
    OfferToWindowManager(impl->window, offer);
    if (shown)
        impl->window->show();
}
}

void TForm::SetBorderStyle(TFormBorderStyle b)
{
    borderStyle_ = b;
    ApplyWindowFlags(this);
}

void TForm::SetBorderIcons(TBorderIcons b)
{
    borderIcons_ = b;
    ApplyWindowFlags(this);
}

void TForm::SetFormStyle(TFormStyle s)
{
    formStyle_ = s;
    ApplyWindowFlags(this);
}

void TForm::AttachMenu(TMainMenu* m)
{
    FormImpl* impl = FormImplOf(this);
    menu_ = m;
    impl->bar = m ? static_cast<QMenuBar*>(m->Bar()) : nullptr;
    int clientH = impl->client->height();
    if (impl->bar) {
        impl->bar->setParent(impl->window);
        impl->bar->show();
    }
    ResizeWindow(impl, impl->window->width(), clientH + impl->BarHeight());
    impl->Resized();
}

void TForm::SetVisible(bool v)
{
    // While the form is being built, the wish is only noted; DoCreate carries it out after
    // OnCreate, when the controls exist.
    if (inConstruction_) {
        designVisible_ = v;
        return;
    }
    if (v)
        Show();
    else
        Hide();
}

// Show passes false, so an exception from the handler reaches its caller. ShowModal passes true,
// so the error is reported on the spot and the modal run continues.
void TForm::DoShowEvent(bool guarded)
{
    if (!OnShow)
        return;
    if (guarded)
        Guarded([this] { OnShow(this); });
    else
        OnShow(this);
}

void TForm::DoHideEvent(bool guarded)
{
    if (!OnHide)
        return;
    if (guarded)
        Guarded([this] { OnHide(this); });
    else
        OnHide(this);
}

namespace {
// On screen a window shown before the main window comes up right after it:
// the window manager keeps a window above its owner only when the owner was
// there first.
bool WaitsForOwner(TForm* f)
{
    // False when there is no main form or f is the main form itself; the latter would otherwise
    // wait for itself for ever.
    TForm* main = Application->MainForm();
    return OnScreen() && main && main != f && !main->Impl()->widget->isVisible();
}

void ShowWindow(TForm* f)
{
    SetOwner(f);
    f->Impl()->widget->show();
    FrameMaybeChanged(f->Impl());
}
}  // namespace

void TForm::Show()
{
    inConstruction_ = false;
    FormImpl* impl = FormImplOf(this);
    bool waits = WaitsForOwner(this);
    if (!visible_) {
        // Set before OnShow runs, so a handler that calls Show again does not trigger the event a
        // second time.
        visible_ = true;
        try {
            DoShowEvent(false);
        } catch (...) {
            // A failing OnShow does not keep the form from the screen: visible_ is already true,
            // so the window must match it before the exception goes on.
            SyncAll();
            if (!waits)
                impl->window->show();
            throw;
        }
        SyncAll();
        if (!waits)
            ShowWindow(this);
        // The main window is up now, so the forms that were waiting for it follow in order of
        // construction.
        if (this == Application->MainForm())
            for (TForm* f : LiveForms())
                if (f != this && f->Visible() && !f->Impl()->widget->isVisible())
                    ShowWindow(f);
    }
    // Also reached for a form that is already visible: calling Show again brings it to the front.
    if (!waits)
        RaiseWindow(impl->window);
}

void TForm::Hide()
{
    if (!visible_)
        return;
    // Cleared before OnHide, so a Hide from within the handler returns at once.
    visible_ = false;
    FormImplOf(this)->window->hide();
    DoHideEvent(false);
}

// A modal form only gets the result mrCancel, and OnClose is not asked. Otherwise OnClose may
// change the action: caNone keeps the form open, and with anything else the main form ends the
// program while other forms are minimized or hidden.
void TForm::Close()
{
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    if (action == caMinimize)
        FormImplOf(this)->window->showMinimized();
    else
        Hide();
}

void TForm::CloseBoxPressed()
{
    if (!(borderIcons_ & biSystemMenu) && !Application->ShuttingDown())
        return;  // no close box: Alt+F4 does nothing either
    Close();
}

namespace {
// Centres the form over the window, inside the work area of that window's screen.
void PlaceOver(TForm* f, QWidget* owner)
{
    FormImplOf(f)->centreOver = f->Impl()->frameKnown ? nullptr : owner;
    if (!owner)
        return;
    TControlImpl* ownerImpl = TControlImpl::Of(owner);
    TControl* ownerControl = ownerImpl ? ownerImpl->owner : nullptr;
    const QRect around = ownerControl ? QRect(ownerControl->Left(), ownerControl->Top(), ownerControl->Width(),
                                              ownerControl->Height())
                                      : owner->frameGeometry();
    // Before the window manager has framed the form its frame is taken to be the owner's.
    TControlImpl* impl = f->Impl();
    const QMargins m = impl->frameKnown ? impl->frame : ownerImpl ? ownerImpl->frame : QMargins();
    const int width = impl->widget->width() + m.left() + m.right();
    const int height = impl->widget->height() + m.top() + m.bottom();
    int x = around.x() + (around.width() - width) / 2;
    int y = around.y() + (around.height() - height) / 2;
    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        x = std::max(area.left(), std::min(x, area.left() + area.width() - width));
        y = std::max(area.top(), std::min(y, area.top() + area.height() - height));
    }
    f->SetLeft(x);
    f->SetTop(y);
}

}  // namespace

// A form that sizes itself in its paint counts its frame in; one centred
// before it had a frame is centred again with it.
void FormImpl::Framed()
{
    client->update();
    if (centreOver && owner)
        PlaceOver(static_cast<TForm*>(owner), centreOver);
}

namespace {
// The window that was active when a modal window came up gets the activation
// back when it goes (not the owner the window manager would choose).
void GiveActivationBack(const QPointer<QWidget>& opener)
{
    if (!OnScreen() || !opener || !opener->isVisible())
        return;
    opener->activateWindow();
    StackWindows();
}
}  // namespace

TModalResult TForm::ShowModal()
{
    inConstruction_ = false;
    if (visible_ || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");
    FormImpl* impl = FormImplOf(this);
    const QPointer<QWidget> opener = QApplication::activeWindow();
    if (position_ == poOwnerFormCenter)
        PlaceOver(this, opener ? opener.data() : MainWindow());
    modalResult_ = mrNone;
    modal_ = true;
    impl->window->setWindowModality(Qt::ApplicationModal);
    visible_ = true;
    DoShowEvent(true);
    SyncAll();
    SetOwner(this);
    ModalWindow up(impl->window);
    impl->window->show();
    FrameMaybeChanged(impl);
    RaiseWindow(impl->window);
    if (seam::Active()) {
        // On screen the window has painted before anybody acts on it.
        int painted = impl->windowPaints;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (impl->windowPaints == painted && modal_)
            Repaint();
        seam::NoteModal(this);
        std::function<void(TForm&)> answer;
        if (!seam::PopModal(answer)) {
            seam::Fail("ShowModal of \"" + caption_ + "\" without a scripted answer");
        } else {
            try {
                answer(*this);
            } catch (const std::exception& e) {
                seam::Fail(std::string("the answer of ShowModal threw: ") + e.what());
            } catch (...) {
                seam::Fail("the answer of ShowModal threw");
            }
        }
        if (modalResult_ == mrNone && modal_)
            modalResult_ = mrCancel;  // as its close box
    } else {
        QEventLoop loop;
        impl->loop = &loop;
        while (modalResult_ == mrNone && !Application->Terminated() && modal_)
            loop.exec();
        impl->loop = nullptr;
    }
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    modal_ = false;
    visible_ = false;
    impl->window->hide();
    impl->window->setWindowModality(Qt::NonModal);
    GiveActivationBack(opener);
    DoHideEvent(true);
    return modalResult_;
}

// Outside a modal run the value is only stored. Setting mrNone leaves a running loop alone, so a
// button's handler can withdraw its result and keep the form open.
void TForm::SetModalResult(TModalResult r)
{
    modalResult_ = r;
    FormImpl* impl = FormImplOf(this);
    if (modal_ && r != mrNone && impl->loop)
        impl->loop->exit();
}

TCanvas& TForm::Canvas() { return FormImplOf(this)->formCanvas; }

void TForm::SetActiveControl(TWinControl* c)
{
    // A control of another form is ignored. While the form is hidden the choice is only remembered
    // and no OnEnter or OnExit runs; null clears the active control the same way.
    if (c && c->ParentForm() != this)
        return;
    if (c && visible_)
        c->SetFocus();
    else
        activeControl_ = c;
}

bool TForm::Active() const { return FormImplOf(this)->window->isActiveWindow(); }

// OnCreate runs once, however often this is called, and before the form is first shown on behalf
// of designVisible_.
void TForm::DoCreate()
{
    inConstruction_ = false;
    if (!created_) {
        created_ = true;
        if (OnCreate)
            OnCreate(this);
    }
    if (designVisible_) {
        designVisible_ = false;
        Show();
    }
}

void TForm::DoDestroy()
{
    if (destroyed_)
        return;
    // Set before the handler, so OnDestroy is not repeated even if it throws.
    destroyed_ = true;
    if (OnDestroy)
        OnDestroy(this);
}

namespace {
// Setting the focus makes Qt report the change back to FocusMoved. Callers therefore update
// activeControl_ first, and the report ends there as a move to the same control.
void GiveQtFocus(TWinControl* c)
{
    if (!c)
        return;
    QWidget* w = c->Impl()->FocusWidget();
    if (w && !w->hasFocus())
        w->setFocus(Qt::OtherFocusReason);
}
}

// Makes to the active control, running the old one's OnExit and then the new one's OnEnter. If the
// focus goes from A to B and A's OnExit sends it to C, the nested call makes C active and runs its
// OnEnter; the outer call then sees redirected_ and stops, so B is never entered.
void TForm::FocusMoved(TWinControl* to, bool byProgram)
{
    if (inExit_) {
        // The old control's OnExit moved the focus: the first move is abandoned.
        redirected_ = true;
        // Sending the focus back to the control being left only restores Qt's focus: it was never
        // really left, so it gets no OnEnter.
        if (to != activeControl_) {
            activeControl_ = to;
            GiveQtFocus(to);
            if (to && to->OnEnter)
                to->OnEnter(to);
        } else {
            GiveQtFocus(to);
        }
        return;
    }
    if (to == activeControl_) {
        if (byProgram)
            GiveQtFocus(to);
        return;
    }
    TWinControl* old = activeControl_;
    if (old && old->OnExit) {
        inExit_ = true;
        redirected_ = false;
        exitingFrom_ = old;
        try {
            old->OnExit(old);
        } catch (...) {
            inExit_ = false;
            exitingFrom_ = nullptr;
            // A throwing OnExit vetoes the move. activeControl_ is still the old control, and Qt,
            // which may already have moved, is set back to it.
            if (!redirected_)
                GiveQtFocus(activeControl_);
            throw;
        }
        inExit_ = false;
        exitingFrom_ = nullptr;
        if (redirected_) {
            GiveQtFocus(activeControl_);
            return;
        }
    }
    activeControl_ = to;
    GiveQtFocus(to);
    if (to && to->OnEnter)
        to->OnEnter(to);
}

namespace {
// Depth first in control order; the first fitting button wins. One that cannot take the focus is
// passed over, so a disabled or hidden default button does not answer Enter.
TButton* FindButton(TWinControl* w, bool wantDefault)
{
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c)) {
            if ((wantDefault ? b->Default() : b->Cancel()) && b->CanFocus())
                return b;
        } else if (auto* sub = dynamic_cast<TWinControl*>(c)) {
            if (TButton* b = FindButton(sub, wantDefault))
                return b;
        }
    }
    return nullptr;
}
}

void TForm::KeyPressed(int key, TShiftState, bool& handled)
{
    if (key == vkReturn) {
        // A focused button takes Enter ahead of the default button; Escape goes to the cancel
        // button wherever the focus is.
        auto* focused = dynamic_cast<TButton*>(activeControl_);
        TButton* b = focused && focused->CanFocus() ? focused : FindButton(this, true);
        if (b) {
            // Set before the click, so the key counts as used even when the click handler throws.
            handled = true;
            b->Click();
        }
    } else if (key == vkEscape) {
        if (TButton* b = FindButton(this, false)) {
            handled = true;
            b->Click();
        }
    }
}

// Forgets a control that is going away, without OnExit, so that FocusMoved does not use a dangling
// pointer.
void TForm::ControlGone(TControl* c)
{
    if (activeControl_ == c)
        activeControl_ = nullptr;
    if (exitingFrom_ == c)
        exitingFrom_ = nullptr;
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

namespace {
// The forms put a check box's or radio button's caption 17 pixels right of
// the 13-pixel mark and size the control to fit: keep those sizes in any style.
class LayoutStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override
    {
        switch (m) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return 4;
        default: return QProxyStyle::pixelMetric(m, o, w);
        }
    }
};
}  // namespace

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        // Static because QApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "vorn";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    // Hiding the last window must not end the program; that is left to Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    // The system's dialogs and buttons speak the language of the desktop.
    static QTranslator* qtTexts = nullptr;
    if (!qtTexts) {
        qtTexts = new QTranslator(qApp);
        if (qtTexts->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTexts);
    }
    // Wraps the current style once; a repeated call finds the wrapper in place and adds no second
    // layer.
    if (!dynamic_cast<LayoutStyle*>(QApplication::style()))
        QApplication::setStyle(new LayoutStyle(QApplication::style()->name()));
    InstallHub();
}

void TApplication::FormConstructed(TForm* form, void* storage, std::function<void()> clearRef)
{
    // Listed, and made the main form if there is none, before DoCreate, so OnCreate can already
    // rely on MainForm.
    forms_.push_back({form, storage, std::move(clearRef)});
    if (!mainForm_)
        mainForm_ = form;
    form->DoCreate();
}

void TApplication::FormDeleted(TForm* form)
{
    forms_.erase(std::remove_if(forms_.begin(), forms_.end(), [form](const Entry& e) { return e.form == form; }),
                 forms_.end());
    // No other existing form moves up; the next one constructed becomes the main form.
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Run()
{
    Initialize();
    terminated_ = false;
    if (mainForm_) {
        mainForm_->Show();
        // exec may return without Terminate having been called; it is then started again. Without
        // a main form the program goes straight to destroying its forms.
        while (!terminated_)
            QApplication::exec();
    }
    shuttingDown_ = true;
    DestroyForms();
    shuttingDown_ = false;
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (QApplication::instance())
        QApplication::exit(0);
}

void TApplication::ProcessMessages()
{
    if (QApplication::instance())
        QApplication::processEvents();
}

// Destroys the forms in reverse order of creation. The list is looked at afresh each round because
// an OnDestroy handler may delete other forms, which removes them from it.
void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        Entry e = forms_.back();
        // Taken off first, so the FormDeleted call from the destructor finds no entry left to
        // remove.
        forms_.pop_back();
        Guarded([&] { e.form->DoDestroy(); });
        // Such a form was built in memory allocated separately: the destructor is called by hand
        // and the block released on its own.
        if (e.storage) {
            e.form->~TForm();
            ::operator delete(e.storage);
        } else {
            delete e.form;
        }
        if (e.clearRef)
            e.clearRef();
    }
    mainForm_ = nullptr;
    // Reset so that forms shown later can run modally again; ShowModal does not wait while the
    // program counts as terminated.
    terminated_ = false;
}

void TApplication::ShowException(const std::exception& e)
{
    auto* ex = dynamic_cast<const Exception*>(&e);
    // Running out of memory is told in words, not by a C++ type name; the
    // unwinding has freed what the failed command held, so the box can show.
    std::string text = ex ? ex->Message
                       : dynamic_cast<const std::bad_alloc*>(&e) ? std::string("Out of memory")
                                                                  : std::string(e.what());
    ShowBox(Testing::MessageKind::Error, title_, text, mbOK);
}

void TApplication::HandleException() { ShowCurrentException(); }

// The low four bits of flags choose the buttons, the next four the icon. An unknown button value
// gives OK alone, and Yes/No without an error or warning icon counts as a confirmation.
int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    int b = flags & 0xF;
    TMsgDlgButtons buttons = b == MB_YESNO ? mbYesNo : b == MB_OKCANCEL ? mbOKCancel : mbOK;
    int icon = flags & 0xF0;
    Testing::MessageKind kind = icon == MB_ICONERROR     ? Testing::MessageKind::Error
                                : icon == MB_ICONWARNING ? Testing::MessageKind::Warning
                                : (icon == MB_ICONQUESTION || b == MB_YESNO) ? Testing::MessageKind::Confirmation
                                                                             : Testing::MessageKind::Notice;
    return ShowBox(kind, caption, text, buttons);
}

namespace {

// Usable size of the primary screen in one direction, capped at MaxWindowExtent. That limit is
// also the answer when there is no application or screen yet, or the screen reports no usable
// area.
int WorkAreaExtent(bool horizontal)
{
    const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return MaxWindowExtent;
    const QRect area = screen->availableGeometry();
    const int extent = horizontal ? area.width() : area.height();
    return extent > 0 ? std::min(extent, MaxWindowExtent) : MaxWindowExtent;
}

}  // namespace

int ScreenWorkAreaWidth() { return WorkAreaExtent(true); }

int ScreenWorkAreaHeight() { return WorkAreaExtent(false); }

int ScreenWorkAreaTop()
{
    const QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->availableGeometry().top() : 0;
}
