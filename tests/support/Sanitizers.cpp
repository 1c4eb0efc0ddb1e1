// Libraries that take locks the thread sanitizer cannot see:
// - libzip converts the dates of entries with mktime, whose lock lies inside the C library;
// - the software graphics driver renders on threads of its own and synchronises them in code that is not instrumented;
// - so does the sound server's client library, which the sound library starts, even when it mixes into memory, to see
//   whether a server runs;
// - the sound library mixes on a thread of its own and hands its buffers over in code that is not instrumented.
extern "C" const char* __tsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "called_from_lib:libzip.so\n"
           "called_from_lib:swrast_dri.so\n"
           "race:swrast_dri.so\n"
           "race:libpulsecommon\n"
           "race:libopenal.so\n";
}
