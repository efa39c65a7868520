# The options of the sanitizer build's test runs. A build configured with
# -DSANITIZE=ON has ctest include this file before its first test, so every
# test, and every program a test starts, inherits them from ctest's own
# environment: the leak suppressions of the libraries we do not own, and a
# report of undefined behaviour that ends the program with its stack. Options
# a developer sets in the environment come after these, and so win.
function(tavlen_sanitizer_options name options)
    if("$ENV{${name}}" STREQUAL "")
        set(ENV{${name}} "${options}")
    else()
        set(ENV{${name}} "${options}:$ENV{${name}}")
    endif()
endfunction()

# Besides leaks: a pointer to a function's locals used after it returned,
# and a global read by another's constructor before its own has run.
tavlen_sanitizer_options(ASAN_OPTIONS
    "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
tavlen_sanitizer_options(LSAN_OPTIONS "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
tavlen_sanitizer_options(UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1")
