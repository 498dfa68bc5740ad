#pragma once
// The X server as another client sees it: stacking order, geometry, frame
// extents, size hints, titles and pixels of the windows of the program.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct _XDisplay;

namespace onscreen {

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};
struct Frame {
    long left = 0, right = 0, top = 0, bottom = 0;
};
// The title bar that the window manager drew for a window: its width and the
// padding at either end, the width of the part it writes the title into, and
// the buttons beside it (each of one width) with the gap between neighbours.
struct TitleBar {
    int width = 0, padLeft = 0, padRight = 0;
    int label = 0, buttons = 0, buttonWidth = 0, gap = 0;
};
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

class XScreen {
public:
    XScreen();  // the display of DISPLAY
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool WindowManager() const;  // a window manager runs
    bool Viewable(unsigned long w) const;
    // Whether a is stacked above b (each by the frame the window manager put around it).
    bool Over(unsigned long a, unsigned long b) const;
    Box Outer(unsigned long w) const;   // the frame on screen (the window itself without a manager)
    Box Client(unsigned long w) const;  // the window on screen
    Frame Extents(unsigned long w) const;  // _NET_FRAME_EXTENTS (0 when there are none)
    void MinimumSize(unsigned long w, int& width, int& height) const;  // WM_NORMAL_HINTS
    void MaximumSize(unsigned long w, int& width, int& height) const;  // WM_NORMAL_HINTS (0: none)
    // _MOTIF_WM_HINTS: flags, functions, decorations (empty when there are none).
    std::vector<unsigned long> MotifHints(unsigned long w) const;
    // The names of the atoms a property of the window lists (_NET_WM_WINDOW_TYPE, _NET_WM_ALLOWED_ACTIONS).
    std::vector<std::string> AtomNames(unsigned long w, const char* property) const;
    bool Iconic(unsigned long w) const;  // WM_STATE
    unsigned long ActiveWindow() const;  // _NET_ACTIVE_WINDOW of the window manager
    // Requests to the window manager, as a pager or a taskbar sends them.
    void Activate(unsigned long w) const;
    void Minimize(unsigned long w) const;  // WM_CHANGE_STATE to iconic
    // Counts the changes of WM_STATE from the first call on.
    int StateChanges(unsigned long w);
    Box Root() const;
    std::string Title(unsigned long w) const;  // _NET_WM_NAME, UTF-8
    unsigned long TransientFor(unsigned long w) const;
    // False where no window manager drew a title bar with a title in it.
    bool TitleBarOf(unsigned long w, TitleBar& bar) const;
    // Pixels of the window as the server shows them (client coordinates).
    Rgb Pixel(unsigned long w, int x, int y) const;
    // The rectangle's pixels, row by row.
    std::string Pixels(unsigned long w, Box b) const;
    // The pixel of the rectangle that differs most from its commonest colour.
    Rgb Ink(unsigned long w, Box b) const;

private:
    unsigned long TopLevel(unsigned long w) const;
    int StackIndex(unsigned long w) const;
    _XDisplay* d_ = nullptr;
    std::map<unsigned long, int> stateChanges_;
};

// Runs the program's events until the condition holds; false after the timeout.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

}  // namespace onscreen
