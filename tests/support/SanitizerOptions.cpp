// The address sanitizer's runtime asks the program for its defaults at start-up; ASAN_OPTIONS
// still overrides them. Without that runtime nothing calls this.
//
// Its leak check at exit scans the dynamic thread-local blocks it saw __tls_get_addr hand out.
// This runtime guesses a block's bounds from the 16 bytes before it, which with this C library
// are often the allocator's own header: the scan then starts near address zero and the check
// dies ("Tracer caught signal 11") after every test has passed. Unrecorded, those blocks still
// count as reachable: the dynamic linker allocates them, and the leak check never reports what
// it allocates.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
