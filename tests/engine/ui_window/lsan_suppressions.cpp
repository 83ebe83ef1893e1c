// Leak reports the graphics stack makes at exit, not this program: D-Bus and crypto state kept by
// libraries SDL loads, and Mesa driver blocks whose frames resolve into unloaded or sanitizer
// modules. Our own code is still checked: no suppression names it.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libgcrypt.so\n"
           "leak:libasan.so\n"
           "leak:libubsan.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}
