// The on-screen tests run on the X display that the test command starts:
//   test_onscreen --desktop=openbox   (VORN_OPENBOX_DISPLAY, with a window manager)
//   test_onscreen --desktop=bare      (VORN_BARE_DISPLAY, without one)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/TestMain.h"

int main(int argc, char** argv)
{
    std::string desktop = "openbox";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--desktop=", 10) == 0)
            desktop = argv[i] + 10;
    const char* var = desktop == "bare" ? "VORN_BARE_DISPLAY" : "VORN_OPENBOX_DISPLAY";
    const char* display = std::getenv(var);
    if (!display || !*display) {
        std::printf("%s is not set: no X display to test on (bash ./test starts one)\n", var);
        return 77;
    }
    setenv("DISPLAY", display, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("LC_ALL", "cs_CZ.UTF-8", 1);  // a Czech desktop
    return VornTestMain(argc, argv);
}
