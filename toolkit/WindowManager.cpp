// The hints a window manager reads from a top-level window of the program.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

#include "toolkit/Qt_p.h"

namespace {

// The Motif window manager hints, as every EWMH window manager reads them.
enum : std::uint32_t {
    HintFunctions = 1u << 0,
    HintDecorations = 1u << 1,
    FuncResize = 1u << 1,
    FuncMove = 1u << 2,
    FuncMinimize = 1u << 3,
    FuncMaximize = 1u << 4,
    FuncClose = 1u << 5,
    DecorBorder = 1u << 1,
    DecorResizeHandle = 1u << 2,
    DecorTitle = 1u << 3,
    DecorMenu = 1u << 4,
    DecorMinimize = 1u << 5,
    DecorMaximize = 1u << 6,
};

xcb_atom_t MotifHintsAtom(xcb_connection_t* c)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        static const char name[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (r) {
            atom = r->atom;
            std::free(r);
        }
    }
    return atom;
}

}  // namespace

void OfferToWindowManager(QWidget* window, const WindowOffer& offer)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->windowHandle() ||
        !window->testAttribute(Qt::WA_WState_Created))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const xcb_atom_t atom = c ? MotifHintsAtom(c) : xcb_atom_t{XCB_ATOM_NONE};
    if (atom == XCB_ATOM_NONE)
        return;
    std::uint32_t functions = FuncMove, decorations = DecorBorder | DecorTitle;
    if (offer.resize) {
        functions |= FuncResize;
        decorations |= DecorResizeHandle;
    }
    if (offer.minimize) {
        functions |= FuncMinimize;
        decorations |= DecorMinimize;
    }
    if (offer.maximize) {
        functions |= FuncMaximize;
        decorations |= DecorMaximize;
    }
    if (offer.close) {
        functions |= FuncClose;
        decorations |= DecorMenu;
    }
    const std::uint32_t hints[5] = {HintFunctions | HintDecorations, functions, decorations, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom, 32, 5,
                        hints);
    xcb_flush(c);
}
