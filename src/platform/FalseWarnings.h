#pragma once
// Silences, around the statements it encloses, a warning that GCC 12 gives in
// optimised builds where there is no fault. Each use names the warning and
// says why it is false there; nothing else is silenced, and other compilers
// see nothing.
//
//   DUVKA_FALSE_WARNING_BEGIN("-Wrestrict")
//   text = "." + digits;
//   DUVKA_FALSE_WARNING_END
//
// Known false ones (see the GCC bug tracker):
// - "-Wrestrict" on a std::string built from a literal and another string
//   ("x" + text, text = "x", insert): at -O3 GCC 12 inlines the string's
//   replace and reports an overlap of its own copy that cannot happen
//   (GCC bug 105651).
// - "-Wmaybe-uninitialized" on a constant aggregate at namespace scope whose
//   first member holds a std::string and whose later members are built by
//   calls: GCC 12 takes the string's destruction, run only when a later
//   member's call throws and so after the string is built, for a read of it
//   before it is built.
#if defined(__GNUC__) && !defined(__clang__)
#define DUVKA_PRAGMA(text) _Pragma(#text)
#define DUVKA_FALSE_WARNING_BEGIN(warning) \
  _Pragma("GCC diagnostic push") DUVKA_PRAGMA(GCC diagnostic ignored warning)
#define DUVKA_FALSE_WARNING_END _Pragma("GCC diagnostic pop")
#else
#define DUVKA_FALSE_WARNING_BEGIN(warning)
#define DUVKA_FALSE_WARNING_END
#endif
