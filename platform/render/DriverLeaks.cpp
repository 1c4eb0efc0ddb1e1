// Mesa's software driver loses a few of its own allocations. The leak sanitizer asks for this list by name.
#ifdef __SANITIZE_ADDRESS__
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\n";
}
#endif
