// libzip converts the dates of entries with mktime, whose lock inside the C library the thread sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "called_from_lib:libzip.so\n";
}
