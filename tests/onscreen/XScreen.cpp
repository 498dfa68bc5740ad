#include "onscreen/XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "toolkit/Testing.h"

namespace onscreen {

namespace {
// Frees what Xlib allocated on every way out of a method, early returns included.
template <class T>
struct XFreeing {
    T* p = nullptr;
    ~XFreeing()
    {
        if (p)
            XFree(p);
    }
};

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // a window may go away while we look

// A property of 32-bit items (as Xlib hands them: longs), at most count of
// them; nullopt where the window has no such property of that type.
std::optional<std::vector<unsigned long>> Longs(Display* d, Window w, const char* property, Atom type, long count)
{
    Atom actual = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    XFreeing<unsigned char> data;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, count, False, type, &actual, &format, &n, &after,
                           &data.p) != Success ||
        !data.p || format != 32)
        return std::nullopt;
    auto* v = reinterpret_cast<unsigned long*>(data.p);
    return std::vector<unsigned long>(v, v + n);
}

XSizeHints NormalHints(Display* d, Window w)
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(d, w, &hints, &supplied))
        hints.flags = 0;
    return hints;
}
}  // namespace

XScreen::XScreen() : d_(XOpenDisplay(nullptr))
{
    if (!d_)
        throw std::runtime_error("cannot open the X display");
    // The handler holds for the whole process and replaces Xlib's default one, which ends the
    // program on an error such as BadWindow. With it a failed query is seen by its return value.
    XSetErrorHandler(IgnoreErrors);
}

XScreen::~XScreen() { XCloseDisplay(d_); }

bool XScreen::WindowManager() const
{
    auto v = Longs(d_, DefaultRootWindow(d_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return v && v->size() == 1;
}

bool XScreen::Viewable(unsigned long w) const
{
    XWindowAttributes a;
    return w && XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable;
}

// Climbs until the parent is the root: client 5 inside decoration 4 inside frame 3 gives 3, and a
// window that was not reparented gives itself. Zero means that w was zero, was the root itself or
// went away during the climb.
unsigned long XScreen::TopLevel(unsigned long w) const
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    while (w) {
        if (!XQueryTree(d_, w, &root, &parent, &children, &n))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return w;
        w = parent;
    }
    return 0;
}

int XScreen::StackIndex(unsigned long w) const
{
    unsigned long top = TopLevel(w);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!top || !XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &n))
        return -1;
    int index = -1;
    for (unsigned int i = 0; i < n; ++i)
        if (children[i] == top)
            index = static_cast<int>(i);  // bottom first
    if (children)
        XFree(children);
    return index;
}

bool XScreen::Over(unsigned long a, unsigned long b) const
{
    int ia = StackIndex(a), ib = StackIndex(b);
    // A window without an index (-1) is neither above nor below another, so a vanished one gives
    // false both ways, as do two windows inside the same frame.
    return ia >= 0 && ib >= 0 && ia > ib;
}

Box XScreen::Client(unsigned long w) const
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d_, w, &a))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // a.x and a.y count from the parent, which may be a frame, so the window's own origin is
    // translated to root coordinates instead.
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height};
}

Box XScreen::Outer(unsigned long w) const
{
    unsigned long top = TopLevel(w);
    XWindowAttributes a;
    if (!top || !XGetWindowAttributes(d_, top, &a))
        return {};
    // X counts width and height without the border: a width of 200 with a border of 1 takes 202 on
    // screen.
    return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

Frame XScreen::Extents(unsigned long w) const
{
    auto v = Longs(d_, w, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (!v || v->size() != 4)
        return {};
    auto at = [&](int i) { return static_cast<long>((*v)[i]); };
    return {at(0), at(1), at(2), at(3)};
}

void XScreen::MinimumSize(unsigned long w, int& width, int& height) const
{
    const XSizeHints hints = NormalHints(d_, w);
    const bool given = hints.flags & PMinSize;
    width = given ? hints.min_width : 0;
    height = given ? hints.min_height : 0;
}

void XScreen::MaximumSize(unsigned long w, int& width, int& height) const
{
    const XSizeHints hints = NormalHints(d_, w);
    const bool given = hints.flags & PMaxSize;
    width = given ? hints.max_width : 0;
    height = given ? hints.max_height : 0;
}

std::vector<unsigned long> XScreen::MotifHints(unsigned long w) const
{
    auto v = Longs(d_, w, "_MOTIF_WM_HINTS", AnyPropertyType, 5);
    if (!v || v->size() < 3)
        return {};
    v->resize(3);
    return *v;
}

std::vector<std::string> XScreen::AtomNames(unsigned long w, const char* property) const
{
    std::vector<std::string> names;
    for (unsigned long atom : Longs(d_, w, property, XA_ATOM, 64).value_or(std::vector<unsigned long>{})) {
        XFreeing<char> name;
        name.p = XGetAtomName(d_, atom);
        if (name.p)
            names.emplace_back(name.p);
    }
    return names;
}

bool XScreen::Iconic(unsigned long w) const
{
    auto v = Longs(d_, w, "WM_STATE", XInternAtom(d_, "WM_STATE", False), 2);
    return v && !v->empty() && (*v)[0] == IconicState;
}

unsigned long XScreen::ActiveWindow() const
{
    auto v = Longs(d_, DefaultRootWindow(d_), "_NET_ACTIVE_WINDOW", XA_WINDOW, 1);
    return v && v->size() == 1 ? (*v)[0] : 0;
}

void XScreen::Activate(unsigned long w) const
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d_, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // from a pager: the user's own choice
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d_);
}

void XScreen::Minimize(unsigned long w) const
{
    XIconifyWindow(d_, w, DefaultScreen(d_));
    XFlush(d_);
}

int XScreen::StateChanges(unsigned long w)
{
    if (!stateChanges_.count(w)) {
        XSelectInput(d_, w, PropertyChangeMask);
        XSync(d_, False);
        stateChanges_[w] = 0;
    }
    Atom state = XInternAtom(d_, "WM_STATE", False);
    XEvent e;
    while (XCheckWindowEvent(d_, w, PropertyChangeMask, &e))
        if (e.type == PropertyNotify && e.xproperty.atom == state)
            ++stateChanges_[w];
    return stateChanges_[w];
}

Box XScreen::Root() const
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d_, DefaultRootWindow(d_), &a))
        return {};
    return {0, 0, a.width, a.height};
}

std::string XScreen::Title(unsigned long w) const
{
    Atom name = XInternAtom(d_, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    XFreeing<unsigned char> data;
    if (XGetWindowProperty(d_, w, name, 0, 1024, False, utf8, &type, &format, &n, &after, &data.p) != Success ||
        !data.p)
        return {};
    return std::string(reinterpret_cast<char*>(data.p), n);
}

unsigned long XScreen::TransientFor(unsigned long w) const
{
    Window owner = 0;
    return XGetTransientForHint(d_, w, &owner) ? owner : 0;
}

namespace {
struct Child {
    int x, y, width, height;
};
// The mapped child windows of a window.
std::vector<Child> MappedChildren(Display* d, Window w)
{
    std::vector<Child> out;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return out;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
            out.push_back({a.x, a.y, a.width, a.height});
    }
    if (children)
        XFree(children);
    return out;
}

// Openbox builds its title bar of windows: a strip across the top of the frame
// holding the title's window (the widest) and one window per button.
bool TitleStrip(Display* d, Window w, int frameWidth, int depth, TitleBar& bar)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return false;
    std::vector<Window> kids(children, children + n);
    if (children)
        XFree(children);
    for (Window k : kids) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, k, &a) || a.map_state != IsViewable)
            continue;
        if (a.y <= 4 && a.width >= frameWidth - 16 && a.height >= 8 && a.height <= 48) {
            std::vector<Child> parts;
            for (const Child& c : MappedChildren(d, k))
                if (c.width >= 6 && c.height >= 6)
                    parts.push_back(c);
            if (!parts.empty()) {
                // The buttons are the parts of the commonest width; the title
                // is the one wider than they (none where no room was left).
                std::sort(parts.begin(), parts.end(), [](const Child& p, const Child& q) { return p.x < q.x; });
                std::map<int, int> widths;
                for (const Child& c : parts)
                    ++widths[c.width];
                int button = parts.front().width, most = 0;
                for (auto [width, n] : widths)
                    if (n > most || (n == most && width < button)) {
                        most = n;
                        button = width;
                    }
                bar = TitleBar{};
                bar.buttonWidth = button;
                bar.gap = -1;
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (parts[i].width > button && parts.size() > 1)
                        bar.label = parts[i].width;
                    else if (parts.size() > 1)
                        ++bar.buttons;
                    if (i + 1 < parts.size()) {
                        const int gap = parts[i + 1].x - (parts[i].x + parts[i].width);
                        bar.gap = bar.gap < 0 ? gap : std::min(bar.gap, gap);
                    }
                }
                if (parts.size() == 1)
                    bar.label = parts.front().width;
                bar.gap = std::max(bar.gap, 0);
                bar.width = a.width;
                bar.padLeft = parts.front().x;
                bar.padRight = a.width - (parts.back().x + parts.back().width);
                return true;
            }
        }
        if (depth > 0 && TitleStrip(d, k, frameWidth, depth - 1, bar))
            return true;
    }
    return false;
}
}  // namespace

bool XScreen::TitleBarOf(unsigned long w, TitleBar& bar) const
{
    unsigned long top = TopLevel(w);
    if (!top || top == w)
        return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d_, top, &a))
        return false;
    return TitleStrip(d_, top, a.width, 1, bar);
}

namespace {
Rgb ToRgb(unsigned long p) { return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)}; }
}

Rgb XScreen::Pixel(unsigned long w, int x, int y) const
{
    XImage* im = XGetImage(d_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!im)
        return {-1, -1, -1};
    Rgb c = ToRgb(XGetPixel(im, 0, 0));
    XDestroyImage(im);
    return c;
}

// Appends red, green and blue as one byte each, so a 10 by 2 box gives 60 bytes. The result is
// empty when the server gives no image, as for a box that reaches outside the window.
std::string XScreen::Pixels(unsigned long w, Box b) const
{
    std::string out;
    XImage* im = XGetImage(d_, w, b.x, b.y, static_cast<unsigned>(b.width), static_cast<unsigned>(b.height),
                           AllPlanes, ZPixmap);
    if (!im)
        return out;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            unsigned long p = XGetPixel(im, x, y);
            out += static_cast<char>(p >> 16);
            out += static_cast<char>(p >> 8);
            out += static_cast<char>(p);
        }
    XDestroyImage(im);
    return out;
}

Rgb XScreen::Ink(unsigned long w, Box b) const
{
    std::string px = Pixels(w, b);
    std::map<unsigned long, int> count;
    std::vector<unsigned long> all;
    for (std::size_t i = 0; i + 2 < px.size(); i += 3) {
        // A plain char may be signed, and a byte of 0x80 or more would then spread its sign over
        // the other channels.
        unsigned long p = (static_cast<unsigned char>(px[i]) << 16) | (static_cast<unsigned char>(px[i + 1]) << 8) |
                          static_cast<unsigned char>(px[i + 2]);
        ++count[p];
        all.push_back(p);
    }
    if (all.empty())
        return {-1, -1, -1};
    unsigned long background = 0;
    int most = 0;
    for (auto [p, n] : count)
        if (n > most) {
            most = n;
            background = p;
        }
    Rgb bg = ToRgb(background), ink = bg;
    // The distance is the sum of the channel differences: on white, black is 765 away and a grey
    // of 128 only 381, so full ink beats smoothed edges. A box of one colour gives that colour.
    int far = -1;
    for (unsigned long p : all) {
        Rgb c = ToRgb(p);
        int d = std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b);
        if (d > far) {
            far = d;
            ink = c;
        }
    }
    return ink;
}

// The condition is tested at least once, even with a timeout of 0, and each test follows a round
// of event processing.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        Testing::ProcessEvents();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the server and the window manager work meanwhile
    }
}

}  // namespace onscreen
