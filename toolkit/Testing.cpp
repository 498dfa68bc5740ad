#include "toolkit/Testing.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>

#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/Menus.h"
#include "toolkit/Qt_p.h"
#include "toolkit/Seam_p.h"

namespace {
// The deques are queues, filled at the back and consumed from the front, so answers must be
// scripted in the order the windows open. The vectors are records that grow until they are
// cleared. In files and colors an empty optional stands for a cancelled dialog, which differs from
// an empty queue. The form pointers are not owned.
struct State {
    bool active = false;
    std::function<void(const std::string&)> report;
    std::deque<std::function<void(TForm&)>> modal;
    std::vector<TForm*> modalForms;
    std::deque<int> messages;
    std::vector<Testing::Message> log;
    std::deque<std::optional<std::string>> files;
    std::vector<Testing::FileDialogRecord> fileLog;
    std::deque<std::optional<TColor>> colors;
    int colorCount = 0;
};
// A function-local static is built at the first call, so the state can be used whatever the order
// in which other static objects are initialised.
State& S()
{
    static State s;
    return s;
}
}  // namespace

// ---------------------------------------------------------------- seam

namespace Testing {
// Declared ahead because seam::Active calls it before its definition further down.
bool Unscripted();
}

namespace seam {
// False in unscripted mode even though the application has been started; Testing::Active ignores
// that mode and stays true.
bool Active() { return S().active && !Testing::Unscripted(); }

// Until a reporter is set, messages go to stderr instead of being lost.
void Fail(const std::string& message)
{
    if (S().report)
        S().report(message);
    else
        std::fprintf(stderr, "test seam: %s\n", message.c_str());
}

// An empty queue gives false, leaves the answer as it was and reports nothing, so the missing
// answer is for the caller to handle.
bool PopModal(std::function<void(TForm&)>& answer)
{
    if (S().modal.empty())
        return false;
    // The function is moved out before pop_front destroys the queue's element.
    answer = std::move(S().modal.front());
    S().modal.pop_front();
    return true;
}

void NoteModal(TForm* form) { S().modalForms.push_back(form); }

// The box is logged before an answer is looked for, so boxes with just an OK button and unanswered
// ones appear in Messages() too. OK-only boxes return early and leave the queue alone; an answer
// scripted for one would go to the next box that offers a choice.
int Box(Testing::MessageKind kind, const std::string& caption, const std::string& text, unsigned buttons)
{
    S().log.push_back({kind, caption, text, buttons});
    if (buttons == 0 || buttons == mbOK)
        return mrOk;  // nothing to choose
    if (!S().messages.empty()) {
        int r = S().messages.front();
        S().messages.pop_front();
        return r;
    }
    Fail("message box without a scripted answer: " + Cp1250ToUtf8(text));
    // The fallback takes the most cautious button offered: No, then Cancel, then OK. With Yes, No
    // and Cancel it gives mrNo; with OK and Cancel it gives mrCancel.
    return (buttons & mbNo) ? mrNo : (buttons & mbCancel) ? mrCancel : mrOk;
}

// False means cancelled or unanswered, and path is then unchanged. The request is recorded in both
// cases.
bool File(const Testing::FileDialogRecord& record, std::string& path)
{
    S().fileLog.push_back(record);
    if (S().files.empty()) {
        Fail("file dialog without a scripted answer");
        return false;
    }
    // Copied before pop_front, which destroys the element. An empty optional is a scripted cancel
    // and ends without a failure, unlike the empty queue above.
    auto a = S().files.front();
    S().files.pop_front();
    if (!a)
        return false;
    path = *a;
    return true;
}

// Works as File does, except that requests are counted, not recorded in detail. The colour is
// written only when a scripted one was found.
bool Color(TColor& color)
{
    ++S().colorCount;
    if (S().colors.empty()) {
        Fail("colour dialog without a scripted answer");
        return false;
    }
    auto a = S().colors.front();
    S().colors.pop_front();
    if (!a)
        return false;
    color = *a;
    return true;
}
}  // namespace seam

// ---------------------------------------------------------------- Testing

namespace Testing {

namespace {
// The handler that was installed before QuietHandler. Messages that are not filtered out are
// passed on to it.
QtMessageHandler defaultHandler = nullptr;
// The offscreen platform reports every window operation it lacks; tests need no such noise.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (defaultHandler)
        defaultHandler(type, context, message);
}
}

// The order matters: the message filter and the platform variable must be in place before
// QApplication is constructed, since Qt chooses its platform plugin there. The seam is switched on
// before Application->Initialize() runs.
void StartApplication(int& argc, char** argv)
{
    defaultHandler = qInstallMessageHandler(QuietHandler);
    // A value already in the environment wins, so the same tests can be run on a real window
    // system.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // An existing application object is reused. A new one lives on the heap until StopApplication
    // deletes it, and it keeps the reference to argc.
    if (!QApplication::instance())
        new QApplication(argc, argv);
    S().active = true;
    Application->Initialize();
}

// Forms go first because Qt widgets must be destroyed while the QApplication still exists. Reset
// then drops the recorded form pointers, which may no longer point to live forms.
void StopApplication()
{
    Application->DestroyForms();
    Reset();
    S().active = false;
    delete QApplication::instance();
}

bool Active() { return S().active; }

namespace {
// Kept outside State, so Reset does not change it: a test that switches it on must switch it off
// again.
bool unscriptedNow = false;
}
void SetUnscripted(bool unscripted)
{
    unscriptedNow = unscripted;
}
bool Unscripted() { return unscriptedNow; }

namespace {
// Null when no modal widget is up or when it is not a message box; qobject_cast accepts a null
// pointer.
QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }
}
std::string OpenBoxText() { return OpenBox() ? OpenBox()->text().toStdString() : std::string(); }
std::string OpenBoxCaption() { return OpenBox() ? OpenBox()->windowTitle().toStdString() : std::string(); }
// Sends the press without a release. Escape and Return are translated; other codes go through
// unchanged, which fits letters and digits because Qt uses the same numbers for them.
bool PressKeyInOpenBox(int key)
{
    QMessageBox* box = OpenBox();
    if (!box)
        return false;
    int k = key == vkEscape ? Qt::Key_Escape : key == vkReturn ? Qt::Key_Return : key;
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    return true;
}

// The ampersands that mark shortcut letters are removed: "&Yes" is returned as "Yes".
std::vector<std::string> OpenBoxButtons()
{
    std::vector<std::string> out;
    if (QMessageBox* box = OpenBox())
        for (QAbstractButton* b : box->buttons())
            out.push_back(b->text().remove(QLatin1Char('&')).toStdString());
    return out;
}
bool OpenBoxTextBounds(int& x, int& y, int& width, int& height)
{
    QMessageBox* box = OpenBox();
    // Qt gives the text label of its message box this object name. If no such label is found, the
    // function returns false and leaves the four outputs unchanged.
    auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
    if (!label)
        return false;
    QRect r(label->mapTo(box, QPoint(0, 0)), label->size());
    x = r.x();
    y = r.y();
    width = r.width();
    height = r.height();
    return true;
}

namespace {
QFileDialog* OpenFileDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }
}
std::vector<std::string> OpenFileDialogFilters()
{
    std::vector<std::string> out;
    QFileDialog* dlg = OpenFileDialog();
    // This object name, like fileNameEdit below, belongs to the dialog Qt draws itself. A native
    // dialog has no such child, and the list then stays empty.
    auto* types = dlg ? dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
    if (types)
        for (int i = 0; i < types->count(); ++i)
            out.push_back(types->itemText(i).toStdString());
    return out;
}
std::string OpenFileDialogFilter()
{
    QFileDialog* dlg = OpenFileDialog();
    return dlg ? dlg->selectedNameFilter().toStdString() : std::string();
}
bool TypeInOpenFileDialog(const std::string& utf8)
{
    QFileDialog* dlg = OpenFileDialog();
    auto* name = dlg ? dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name)
        return false;
    name->setFocus(Qt::OtherFocusReason);
    // Key code 0 makes each event carry nothing but text, so the field inserts the character and
    // no shortcut matches.
    for (QChar ch : QString::fromStdString(utf8)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(name, &press);
    }
    return true;
}
int OpenFileDialogCompletions()
{
    QFileDialog* dlg = OpenFileDialog();
    auto* name = dlg ? dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    QCompleter* c = name ? name->completer() : nullptr;
    // Counted only while the popup is visible; a completer that holds matches but shows no list
    // gives 0.
    return c && c->popup() && c->popup()->isVisible() ? c->completionCount() : 0;
}
bool CancelOpenFileDialog()
{
    QFileDialog* dlg = OpenFileDialog();
    if (!dlg)
        return false;
    dlg->reject();
    return true;
}

void SetFailureReporter(std::function<void(const std::string&)> report) { S().report = std::move(report); }

// The failure reporter and the active flag survive, since they belong to the whole run and not to
// one test.
void Reset()
{
    State& s = S();
    s.modal.clear();
    s.modalForms.clear();
    s.messages.clear();
    s.log.clear();
    s.files.clear();
    s.fileLog.clear();
    s.colors.clear();
    s.colorCount = 0;
}

// Reports once for each kind of answer left over, then clears everything so that leftovers cannot
// answer windows of the next test. With three AnswerMessage calls and two boxes that ask, the
// report says 1 message box answer was left unused.
void Verify()
{
    State& s = S();
    if (!s.modal.empty())
        seam::Fail(std::to_string(s.modal.size()) + " scripted ShowModal answer(s) left unused");
    if (!s.messages.empty())
        seam::Fail(std::to_string(s.messages.size()) + " scripted message box answer(s) left unused");
    if (!s.files.empty())
        seam::Fail(std::to_string(s.files.size()) + " scripted file dialog answer(s) left unused");
    if (!s.colors.empty())
        seam::Fail(std::to_string(s.colors.size()) + " scripted colour dialog answer(s) left unused");
    Reset();
}

void AnswerModal(std::function<void(TForm&)> answer) { S().modal.push_back(std::move(answer)); }
void AnswerModal(TModalResult result)
{
    S().modal.push_back([result](TForm& f) { f.SetModalResult(result); });
}
// Refers to the live record: Reset empties it, and later modal forms are added to it.
const std::vector<TForm*>& ModalForms() { return S().modalForms; }

void AnswerMessage(int result) { S().messages.push_back(result); }
const std::vector<Message>& Messages() { return S().log; }
std::vector<std::string> MessageTexts()
{
    std::vector<std::string> v;
    for (const Message& m : S().log)
        v.push_back(m.text);
    return v;
}
Message LastMessage() { return S().log.empty() ? Message{} : S().log.back(); }
void ClearMessages() { S().log.clear(); }

void AnswerFile(const std::string& nativePath) { S().files.push_back(nativePath); }
void CancelFile() { S().files.push_back(std::nullopt); }
const std::vector<FileDialogRecord>& FileDialogs() { return S().fileLog; }
void AnswerColor(TColor c) { S().colors.push_back(c); }
void CancelColor() { S().colors.push_back(std::nullopt); }
int ColorDialogCount() { return S().colorCount; }

// --- user actions

namespace {
// Picks the widget whose coordinates match the control's client area. For a window with a separate
// container that is the container; for a scroll area it is the viewport, where Qt delivers mouse
// events for the contents.
QWidget* MouseTarget(TControl& c)
{
    QWidget* w = c.Impl()->container != c.Impl()->widget && c.Impl()->widget->isWindow() ? c.Impl()->container
                                                                                          : c.Impl()->widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return area->viewport();
    return w;
}

Qt::MouseButton QtButton(TMouseButton b)
{
    return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

Qt::KeyboardModifiers QtMods(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s & ssShift) m |= Qt::ShiftModifier;
    if (s & ssCtrl) m |= Qt::ControlModifier;
    if (s & ssAlt) m |= Qt::AltModifier;
    return m;
}

// As in Qt's own events, button is the one that changed and buttons are those held after the
// event. A release of the sole button therefore passes NoButton as buttons, and a move passes
// NoButton as button.
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// After a key or click: the focus Qt gave to another control reaches the form's
// own bookkeeping (a window that is not active gets no focus events).
void Reconcile(TForm* f)
{
    if (!f)
        return;
    QWidget* fw = f->Impl()->widget->focusWidget();
    auto* c = dynamic_cast<TWinControl*>(TControlImpl::ControlAt(fw));
    // Skips the form itself, controls of other forms and the control the form already has as
    // active, so one focus change is not announced twice.
    if (c && c != f && c->ParentForm() == f && c != f->ActiveControl())
        Guarded([&] { f->FocusMoved(c, false); });
}

// False for forms and for controls that are not a TWinControl. The Qt policy decides the rest:
// StrongFocus includes ClickFocus, while TabFocus alone does not.
bool TakesClickFocus(TControl& c)
{
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w || dynamic_cast<TForm*>(&c))
        return false;
    QWidget* fw = w->Impl()->FocusWidget();
    return fw && (fw->focusPolicy() & Qt::ClickFocus) && w->CanFocus();
}

// Letters and digits need no case because both code sets agree on them: 'A' is 65 in each. A key
// whose codes differ needs a case of its own here.
int QtKey(int vk)
{
    switch (vk) {
    case vkReturn: return Qt::Key_Return;
    case vkEscape: return Qt::Key_Escape;
    case vkTab: return Qt::Key_Tab;
    case vkBack: return Qt::Key_Backspace;
    case vkSpace: return Qt::Key_Space;
    case vkPrior: return Qt::Key_PageUp;
    case vkNext: return Qt::Key_PageDown;
    case vkEnd: return Qt::Key_End;
    case vkHome: return Qt::Key_Home;
    case vkLeft: return Qt::Key_Left;
    case vkUp: return Qt::Key_Up;
    case vkRight: return Qt::Key_Right;
    case vkDown: return Qt::Key_Down;
    case vkDelete: return Qt::Key_Delete;
    case vkF4: return Qt::Key_F4;
    default: return vk;
    }
}

// Qt's edit fields insert the text of a key event, not its code, so keys that print need text, and
// arrows and the like get none. Letters come out in upper case whatever the shift state; use Type
// for lower case.
QString KeyText(int vk)
{
    switch (vk) {
    case vkReturn: return QStringLiteral("\r");
    case vkEscape: return QString(QChar(27));
    case vkTab: return QStringLiteral("\t");
    case vkBack: return QString(QChar(8));
    case vkSpace: return QStringLiteral(" ");
    default:
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            return QString(QChar(vk));
        return {};
    }
}

void SendKey(QWidget* w, int qtKey, Qt::KeyboardModifiers mods, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

QWidget* KeyTarget(TWinControl& c) { return c.Impl()->FocusWidget(); }
}  // namespace

// The second pass handles events that were posted while the first one ran.
void ProcessEvents()
{
    SyncAll();
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// The queued connection keeps f from running inside this call, even on the same thread. It runs
// when an event loop next handles events, which may be the nested loop of a modal window opened
// afterwards.
void Later(std::function<void()> f)
{
    QMetaObject::invokeMethod(qApp, [f = std::move(f)] { f(); }, Qt::QueuedConnection);
}

// The focus moves before the press, so the form has dealt with leaving the old control by the time
// this one sees the click. TakesClickFocus has already proved that the control is a TWinControl,
// which makes the static_cast valid. Reconcile then picks up focus moved by the click itself.
void ClickAt(TControl& c, int x, int y, TMouseButton button, TShiftState shift)
{
    if (TakesClickFocus(c))
        Focus(static_cast<TWinControl&>(c));
    QWidget* w = MouseTarget(c);
    QPoint p(x, y);
    Qt::MouseButton b = QtButton(button);
    SendMouse(w, QEvent::MouseButtonPress, p, b, b, QtMods(shift));
    SendMouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton, QtMods(shift));
    Reconcile(c.ParentForm());
}

// Integer division picks the middle: a target of 75 by 25 is clicked at (37, 12).
void Click(TControl& c)
{
    QWidget* w = MouseTarget(c);
    ClickAt(c, w->width() / 2, w->height() / 2);
}

// Qt reports a double click as press, release, double click, release, so the control also receives
// an ordinary click first.
void DblClickAt(TControl& c, int x, int y)
{
    if (TakesClickFocus(c))
        Focus(static_cast<TWinControl&>(c));
    QWidget* w = MouseTarget(c);
    QPoint p(x, y);
    SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, {});
    SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
    SendMouse(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, {});
    SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
    Reconcile(c.ParentForm());
}

// Sends just the press, without the Focus and Reconcile steps of ClickAt. Together with MouseMove
// and MouseUp it makes up a drag.
void MouseDown(TControl& c, int x, int y, TMouseButton button, TShiftState shift)
{
    Qt::MouseButton b = QtButton(button);
    SendMouse(MouseTarget(c), QEvent::MouseButtonPress, QPoint(x, y), b, b, QtMods(shift));
}

void MouseUp(TControl& c, int x, int y, TMouseButton button, TShiftState shift)
{
    SendMouse(MouseTarget(c), QEvent::MouseButtonRelease, QPoint(x, y), QtButton(button), Qt::NoButton, QtMods(shift));
}

// Held buttons are taken from the shift state, so a drag with the left button needs ssLeft in each
// move.
void MouseMove(TControl& c, int x, int y, TShiftState shift)
{
    Qt::MouseButtons bs;
    if (shift & ssLeft) bs |= Qt::LeftButton;
    if (shift & ssRight) bs |= Qt::RightButton;
    if (shift & ssMiddle) bs |= Qt::MiddleButton;
    SendMouse(MouseTarget(c), QEvent::MouseMove, QPoint(x, y), Qt::NoButton, bs, QtMods(shift));
}

// A control without a form, or one that cannot take focus, is reported as a test failure and the
// focus stays where it was.
void Focus(TWinControl& c)
{
    TForm* f = c.ParentForm();
    if (!f || !c.CanFocus()) {
        seam::Fail("the user cannot focus a control that is hidden or disabled");
        return;
    }
    Guarded([&] { f->FocusMoved(&c, false); });
}

void PressKey(TForm& form, int key, TShiftState shift)
{
    // With no active control the key goes to the form's container. Reconcile follows because a key
    // such as Tab may move the focus.
    QWidget* w = form.ActiveControl() ? KeyTarget(*form.ActiveControl()) : form.Impl()->container;
    SendKey(w, QtKey(key), QtMods(shift), KeyText(key));
    Reconcile(&form);
}

// The key goes to the control without focusing it first.
void PressKey(TWinControl& c, int key, TShiftState shift)
{
    SendKey(KeyTarget(c), QtKey(key), QtMods(shift), KeyText(key));
    Reconcile(c.ParentForm());
}

void Type(TWinControl& edit, const std::string& text)
{
    if (edit.ParentForm() && edit.ParentForm()->ActiveControl() != &edit)
        Focus(edit);
    QWidget* w = KeyTarget(edit);
    // One byte is one character in Windows-1250, so each can be converted alone. A byte above 127
    // would not survive being read as UTF-8.
    for (char ch : text) {
        QString s = ToQString(std::string(1, ch));
        SendKey(w, 0, Qt::NoModifier, s);
    }
}

void TypeUnicode(TWinControl& edit, const std::string& utf8)
{
    if (edit.ParentForm() && edit.ParentForm()->ActiveControl() != &edit)
        Focus(edit);
    QWidget* w = KeyTarget(edit);
    // Steps through UTF-16 units, so a character beyond U+FFFF is sent as two key events.
    for (QChar ch : QString::fromStdString(utf8))
        SendKey(w, 0, Qt::NoModifier, QString(ch));
}

namespace {
// Select-all followed by one key event that carries the whole text makes a single edit, where
// typing would change the field once per letter. Empty text has nothing to insert, so the Delete
// key removes the selection instead.
void Replace(TWinControl& edit, const std::string& text)
{
    if (edit.ParentForm() && edit.ParentForm()->ActiveControl() != &edit)
        Focus(edit);
    auto* line = qobject_cast<QLineEdit*>(KeyTarget(edit));
    if (!line)
        return;
    line->selectAll();
    if (text.empty())
        SendKey(line, Qt::Key_Delete, Qt::NoModifier, QString());
    else
        SendKey(line, 0, Qt::NoModifier, ScreenString(edit, text));
}
}

void ReplaceText(TEdit& edit, const std::string& text) { Replace(edit, text); }
void ReplaceText(TCSpinEdit& edit, const std::string& text) { Replace(edit, text); }

void SpinButton(TCSpinEdit& edit, int direction)
{
    for (QToolButton* b : edit.Impl()->widget->findChildren<QToolButton*>()) {
        // A positive direction matches the button with the up arrow; zero or a negative one
        // matches the first button without it.
        if ((direction > 0) == (b->arrowType() == Qt::UpArrow)) {
            QPoint p(b->width() / 2, b->height() / 2);
            SendMouse(b, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, {});
            SendMouse(b, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
            return;
        }
    }
}

void Choose(TComboBox& box, int index)
{
    auto* w = qobject_cast<QComboBox*>(box.Impl()->widget);
    if (!w || !w->isEnabled() || index < 0 || index >= w->count())
        return;
    if (box.ParentForm() && box.ParentForm()->ActiveControl() != &box && box.CanFocus())
        Focus(box);
    // Setting the index in code does not make Qt emit activated, which it keeps for choices by the
    // user, so the signal is emitted by hand. It is sent even when the index was already current.
    w->setCurrentIndex(index);
    emit w->activated(index);
}

// A disabled tab control is left alone, as it would be for a user. QTabBar ignores an index out of
// range.
void ChooseTab(TTabControl& tabs, int index)
{
    QTabBar* bar = tabs.Impl()->widget->findChild<QTabBar*>();
    if (!bar || !bar->isEnabled() || !tabs.Impl()->widget->isEnabled())
        return;
    bar->setCurrentIndex(index);
}

namespace {
template <class View>
void ClickRect(TControl& c, View*, QRect r, bool dbl)
{
    // An item that is not laid out has an invalid rectangle and is not clicked. Valid ones are in
    // viewport coordinates, which is also what MouseTarget yields for item views.
    if (!r.isValid())
        return;
    QPoint p = r.center();
    if (dbl)
        DblClickAt(c, p.x(), p.y());
    else
        ClickAt(c, p.x(), p.y());
}
}

// Scrolling comes first because the rectangle depends on the scroll position; taken earlier, it
// could lie outside the visible part. An index out of range does nothing.
void SelectRow(TListBox& box, int index)
{
    auto* l = qobject_cast<QListWidget*>(box.Impl()->widget);
    if (!l || index < 0 || index >= l->count())
        return;
    l->scrollToItem(l->item(index));
    ClickRect(box, l, l->visualItemRect(l->item(index)), false);
}

void DblClickRow(TListBox& box, int index)
{
    auto* l = qobject_cast<QListWidget*>(box.Impl()->widget);
    if (!l || index < 0 || index >= l->count())
        return;
    l->scrollToItem(l->item(index));
    ClickRect(box, l, l->visualItemRect(l->item(index)), true);
}

void SelectRow(TStringGrid& grid, int row)
{
    grid.Publish();
    auto* t = qobject_cast<QTableView*>(grid.Impl()->widget);
    if (!t || row < 0 || row >= t->model()->rowCount())
        return;
    QModelIndex i = t->model()->index(row, 0);
    t->scrollTo(i);
    ClickRect(grid, t, t->visualRect(i), false);
}

void DblClickRow(TStringGrid& grid, int row)
{
    grid.Publish();
    auto* t = qobject_cast<QTableView*>(grid.Impl()->widget);
    if (!t || row < 0 || row >= t->model()->rowCount())
        return;
    QModelIndex i = t->model()->index(row, 0);
    t->scrollTo(i);
    ClickRect(grid, t, t->visualRect(i), true);
}

namespace {
void DragThumb(TWinControl& bar, int position)
{
    auto* s = qobject_cast<QAbstractSlider*>(bar.Impl()->widget);
    if (!s || !s->isEnabled())
        return;
    if (bar.CanFocus())
        Focus(bar);
    s->setSliderDown(true);
    s->setSliderPosition(position);
    s->setSliderDown(false);
}
}  // namespace

void Slide(TTrackBar& bar, int position) { DragThumb(bar, position); }
void Slide(TScrollBar& bar, int position) { DragThumb(bar, position); }

bool ClickMenu(TMenuItem& item)
{
    if (item.Count() > 0 || item.IsSeparator())
        return false;
    // Walks from the item up through its parents, so an enabled item inside a disabled or hidden
    // submenu is refused.
    for (TMenuItem* i = &item; i; i = i->Parent())
        if (!i->Enabled() || !i->Visible())
            return false;
    TForm* f = item.Menu() ? item.Menu()->Form() : nullptr;
    if (f && !f->Enabled())
        return false;
    // As the menu triggers the item's action.
    item.Impl()->action->trigger();
    return true;
}

// Sends the event Qt delivers when the window system asks a window to close, so the form can still
// refuse.
void CloseBox(TForm& form)
{
    QCloseEvent e;
    QApplication::sendEvent(form.Impl()->widget, &e);
}

// --- what is on screen

TColor Pixel(TControl& c, int x, int y)
{
    SyncAll();
    QWidget* w = MouseTarget(c);
    // Scroll areas are grabbed whole, so x and y count from the outer corner, frame included, and
    // not from the viewport as in ClickAt.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(c.Impl()->widget))
        w = area;
    QImage img = w->grab().toImage();
    // grab() paints at once, so this has to come after it.
    ShowPendingPaintError();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 0xFFFFFFFF;
    return FromQColor(img.pixelColor(x, y));
}

// Reads one pixel back through the screen and calls neither SyncAll nor grab, either of which
// could alter what is being checked. Coordinates are those of MouseTarget, mapped to the top-level
// window.
TColor ShownPixel(TControl& c, int x, int y)
{
    QWidget* w = MouseTarget(c);
    QWidget* top = w->window();
    QScreen* screen = top->screen();
    if (!screen || !top->isVisible() || x < 0 || y < 0 || x >= w->width() || y >= w->height())
        return 0xFFFFFFFF;
    QPoint p = w->mapTo(top, QPoint(x, y));
    QImage img = screen->grabWindow(top->winId(), p.x(), p.y(), 1, 1).toImage();
    if (img.isNull())
        return 0xFFFFFFFF;
    return FromQColor(img.pixelColor(0, 0));
}

std::string MenuText(const TMenuItem& item) { return Utf8Of(item.Impl()->action->text()); }
bool ShowsSeparator(const TMenuItem& item) { return item.Impl()->action->isSeparator(); }

std::string ScreenText(const TControl& c)
{
    SyncAll();
    return c.Impl()->ScreenText();
}

std::string ScreenFontFamily(const TControl& c)
{
    SyncAll();
    return c.Impl()->widget->font().family().toStdString();
}

bool TextPlacement(const TControl& c, TextPlace& place)
{
    SyncAll();
    TControlImpl::TextLayout t;
    if (!c.Impl()->TextPlace(t))
        return false;
    QWidget* w = c.Impl()->widget;
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    place.text = Utf8Of(t.text);
    // Whatever the window or a parent cuts off is no room either.
    for (QWidget* a = w->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget())
        t.room &= QRect(w->mapFrom(a, QPoint(0, 0)), a->size());
    if (t.room.isEmpty())
        return false;  // nothing of it is seen
    place.roomLeft = at.x() + t.room.left();
    place.roomTop = at.y() + t.room.top();
    place.roomRight = place.roomLeft + t.room.width();
    place.roomBottom = place.roomTop + t.room.height();
    // The glyphs drawn unclipped on a sheet with room around the box.
    const QFontMetrics fm(t.font);
    const int margin = 2 * fm.height() + fm.maxWidth();
    const QRect sheet = t.box.adjusted(-margin, -margin, margin + fm.horizontalAdvance(t.text), margin);
    QImage img(sheet.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(t.font);
        p.setPen(Qt::black);
        p.translate(-sheet.topLeft());
        p.drawText(t.box, t.flags | Qt::TextDontClip, t.text);
    }
    place.ink.clear();
    place.inkLeft = place.inkTop = INT_MAX;
    place.inkRight = place.inkBottom = INT_MIN;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (row[x] != 0xFFFFFFFFu) {
                const int wx = at.x() + sheet.left() + x, wy = at.y() + sheet.top() + y;
                place.ink.emplace_back(wx, wy);
                place.inkLeft = std::min(place.inkLeft, wx);
                place.inkTop = std::min(place.inkTop, wy);
                place.inkRight = std::max(place.inkRight, wx + 1);
                place.inkBottom = std::max(place.inkBottom, wy + 1);
            }
    }
    if (place.ink.empty())
        place.inkLeft = place.inkTop = place.inkRight = place.inkBottom = 0;
    return true;
}

int DesktopTextWidth(const std::string& utf8, const std::string& family, double points, bool bold)
{
    QFont f(QString::fromStdString(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return QFontMetrics(f).horizontalAdvance(QString::fromStdString(utf8));
}

bool OnScreen(const TControl& c)
{
    // A window without area is visible to Qt but never handed to the window system.
    const QWidget* w = c.Impl()->widget;
    return w->isVisible() && (!w->isWindow() || (w->windowHandle() && w->windowHandle()->isVisible()));
}

bool Minimized(const TForm& f) { return f.Impl()->widget->isMinimized(); }

// Qt's isEnabled already takes the parents into account. While a modal window is up, only controls
// inside that window count as enabled.
bool ScreenEnabled(const TControl& c)
{
    QWidget* w = c.Impl()->widget;
    if (!w->isEnabled())
        return false;
    QWindow* modal = QGuiApplication::modalWindow();
    return !modal || w->window()->windowHandle() == modal;
}

unsigned long WindowId(const TControl& c)
{
    QWidget* w = c.Impl()->widget->window();
    // The handle is tested first because winId() would itself create a native window where none
    // exists yet.
    return w->windowHandle() ? static_cast<unsigned long>(w->winId()) : 0;
}

unsigned long ModalWindowId()
{
    QWidget* w = QApplication::activeModalWidget();
    return w && w->windowHandle() ? static_cast<unsigned long>(w->winId()) : 0;
}

void BoundsInWindow(const TControl& c, int& x, int& y, int& width, int& height)
{
    QWidget* w = c.Impl()->widget;
    QPoint p = w->mapTo(w->window(), QPoint(0, 0));
    x = p.x();
    y = p.y();
    width = w->width();
    height = w->height();
}

bool MenuBarItemBounds(const TMenuItem& item, int& x, int& y, int& width, int& height)
{
    QAction* a = item.Impl()->action;
    // An action may sit in several widgets, and only a menu bar counts here. Its geometry is
    // relative to the bar, hence the shift to window coordinates. Items found in no menu bar leave
    // the outputs unchanged.
    for (QObject* o : a->associatedObjects()) {
        auto* bar = qobject_cast<QMenuBar*>(o);
        if (!bar)
            continue;
        QRect r = bar->actionGeometry(a).translated(bar->mapTo(bar->window(), QPoint(0, 0)));
        x = r.x();
        y = r.y();
        width = r.width();
        height = r.height();
        return true;
    }
    return false;
}

TColor DisabledTextColor() { return FromQColor(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)); }

bool StaysOnTop(const TForm& f)
{
    // The Qt stay-on-top hint must be absent, as it would also lift the window above other
    // programs.
    return f.FormStyle() == fsStayOnTop && f.Impl()->widget->windowType() == Qt::Tool &&
           !(f.Impl()->widget->windowFlags() & Qt::WindowStaysOnTopHint);
}
bool HasCloseBox(const TForm& f) { return f.Impl()->widget->windowFlags() & Qt::WindowCloseButtonHint; }
bool IsToolWindow(const TForm& f) { return f.Impl()->widget->windowType() == Qt::Tool; }
int PaintCount(const TControl& c)
{
    return dynamic_cast<const TForm*>(&c) ? c.Impl()->windowPaints : c.Impl()->paintCount;
}

}  // namespace Testing
