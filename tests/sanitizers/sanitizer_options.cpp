// SPDX-License-Identifier: GPL-3.0-or-later
// Default options of the sanitizer runtimes, built into every program of a
// sanitizer build, so that ctest, kivra-cli and the fuzzers all run with the
// same suppressions however they are started. The environment's
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still come on top.

extern "C" {

const char* __asan_default_options() {
  return "detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __lsan_default_options() { return "suppressions=" KIVRA_SANITIZER_DIR "/lsan.supp"; }

const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1:suppressions=" KIVRA_SANITIZER_DIR "/ubsan.supp";
}

}  // extern "C"
