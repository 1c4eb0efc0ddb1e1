// Mesa's software driver loses a few of its own allocations. The leak sanitizer asks for this list by name.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\n";
}

// The sanitizer guesses where the thread-local data of a loaded driver lies, and now and then crashes on a wrong guess.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
