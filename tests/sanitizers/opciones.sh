# Run-time options of AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer for the instrumented build. Sourced by
# scripts/test.sh; source it yourself to run one instrumented test by hand:
#   . tests/sanitizers/opciones.sh && build/sanitize/tests/test_library
sanitizers_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Any report ends the process with a failure, so ctest marks the test failed.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=${sanitizers_dir}/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=24"
unset sanitizers_dir
