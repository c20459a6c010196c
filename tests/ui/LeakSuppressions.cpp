// fontconfig, loaded by Qt's font database, keeps its parsed configuration for
// the life of the process; LeakSanitizer reads these built-in suppressions
// whatever the environment of the test run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
