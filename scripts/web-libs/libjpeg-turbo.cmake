# emcc: emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()
# cmake: cmake version 3.25.1
# The answers of libjpeg-turbo's configure checks for the browser build, as a configure that ran
# them all gave them (scripts/build-web-libs --record).
set(HAVE_SIZE_T "TRUE" CACHE INTERNAL "Result of TRY_COMPILE")
set(HAVE_STDDEF_H "1" CACHE INTERNAL "Have include stddef.h")
set(HAVE_STDINT_H "1" CACHE INTERNAL "Have include stdint.h")
set(HAVE_SYS_TYPES_H "1" CACHE INTERNAL "Have include sys/types.h")
set(HAVE_THREAD_LOCAL "1" CACHE INTERNAL "Test HAVE_THREAD_LOCAL")
set(HAVE_UNSIGNED_LONG "TRUE" CACHE INTERNAL "Result of TRY_COMPILE")
set(HAVE_VERSION_SCRIPT "1" CACHE INTERNAL "Test HAVE_VERSION_SCRIPT")
set(INLINE_WORKS "1" CACHE INTERNAL "Test INLINE_WORKS")
set(SIZE_T "4" CACHE INTERNAL "CHECK_TYPE_SIZE: sizeof(size_t)")
set(SIZE_T_run_result "9" CACHE INTERNAL "Result of try_run()")
set(UNSIGNED_LONG "9" CACHE INTERNAL "CHECK_TYPE_SIZE: sizeof(unsigned long)")
set(UNSIGNED_LONG_run_result "9" CACHE INTERNAL "Result of try_run()")
