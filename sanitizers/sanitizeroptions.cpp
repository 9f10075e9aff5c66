// The options of AddressSanitizer and UndefinedBehaviorSanitizer in the sanitized build. The
// runtimes ask for these defaults at start; ASAN_OPTIONS and UBSAN_OPTIONS in the environment
// still come after them and win, for a one-off run.

extern "C" {

// Leaks, string functions reading past a string's end even where the length says they may
// stop, stack use after return and the order of global initialization.
const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1";
}

// On a display, Qt's X11 platform builds its keymap through libxkbcommon-x11, which hands
// strndup a buffer that is not terminated but holds the length it gives: legal, yet reported
// under strict_string_checks. Only calls made through that library are let through; the
// program's own stay checked.
const char* __asan_default_suppressions() {
    return "interceptor_via_lib:libxkbcommon-x11.so\n";
}

// On a display Qt talks to the session bus; libdbus keeps some of its memory until the process
// ends, without a pointer that LeakSanitizer can see. The program's own leaks stay reported.
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// Any undefined behaviour stops the program, with the stack that led to it.
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
