#pragma once
// Private to the files of the standard controls: what their widgets share.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <string>

#include "toolkit/Qt_p.h"

namespace stdctrls {

inline QWidget* ContainerOf(TWinControl* parent) { return parent ? parent->Impl()->container : nullptr; }

template <class W>
Hooked<W>* MakeWidget(TWinControl* parent)
{
    auto* w = new Hooked<W>(ContainerOf(parent));
    return w;
}

// An impl that knows its typed widget.
template <class W>
struct WidgetImpl : TControlImpl {
    explicit WidgetImpl(Hooked<W>* w) : TControlImpl(w), typed(w) { w->impl = this; }
    Hooked<W>* typed;
};

template <class W>
WidgetImpl<W>* MakeImpl(TWinControl* parent)
{
    return new WidgetImpl<W>(MakeWidget<W>(parent));
}

template <class W>
Hooked<W>* WidgetOf(const TControl* c)
{
    return static_cast<WidgetImpl<W>*>(c->Impl())->typed;
}

// Removes the accelerator marks ("&x" -> "x", "&&" -> "&").
inline QString StripMnemonic(const QString& s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
        }
        r += s[i];
    }
    return r;
}

inline void SetBaseColor(QWidget* w, TColor c)
{
    // A disabled field keeps the desktop's disabled look.
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::Base, ToQColor(c));
    p.setColor(QPalette::Inactive, QPalette::Base, ToQColor(c));
    w->setPalette(p);
}

// The edit box of TEdit and TCSpinEdit: MaxLength limits typing only.
class EditBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int maxLength = 0;
    std::function<bool(QKeyEvent*)> keyHook;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (keyHook && keyHook(e))
            return;
        QString t = e->text();
        bool printable = !t.isEmpty() && t[0].isPrint();
        if (maxLength > 0 && printable && !isReadOnly()) {
            int room = maxLength - (static_cast<int>(text().size()) - static_cast<int>(selectedText().size()));
            if (room <= 0)
                return;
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
inline void ShowEditText(QLineEdit* e, const TControl& c, const std::string& bytes)
{
    QString s = ScreenString(c, bytes);
    if (e->text() == s)
        return;
    QSignalBlocker b(e);
    int pos = e->cursorPosition();
    e->setText(s);
    e->setCursorPosition(std::min(pos, static_cast<int>(s.size())));
}

}  // namespace stdctrls
