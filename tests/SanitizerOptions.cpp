// Linked into every test and fuzz program, so that the sanitizers find what they
// need however the program is started: by the test command, by ctest, by hand,
// or as one fuzz target on one file. Options set in the environment still win.
extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=1";
}

const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Allocations that Qt, fontconfig, the graphics stack and D-Bus keep until the
// process ends: theirs, not leaks of vorn.
const char* __lsan_default_suppressions()
{
    return "leak:libQt6Core\n"
           "leak:libQt6Gui\n"
           "leak:libQt6Widgets\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libglib\n"
           "leak:libdbus-1\n";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"
