# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# The libraries only the tests and benchmarks need, looked for at once, so that
# a build without them stops with one message that says how to do without.
find_package(GTest QUIET)
set(boltcheck_missing_test_libraries)
if(NOT GTest_FOUND)
    list(APPEND boltcheck_missing_test_libraries "GoogleTest (libgtest-dev)")
endif()
find_path(BOLTCHECK_MPFR_INCLUDE_DIR mpfr.h)
find_library(BOLTCHECK_MPFR_LIBRARY mpfr)
if(NOT BOLTCHECK_MPFR_INCLUDE_DIR OR NOT BOLTCHECK_MPFR_LIBRARY)
    list(APPEND boltcheck_missing_test_libraries "GNU MPFR (libmpfr-dev)")
endif()
if(BOLTCHECK_BENCHMARKS)
    find_package(benchmark QUIET)
    if(NOT benchmark_FOUND)
        list(APPEND boltcheck_missing_test_libraries "Google Benchmark (libbenchmark-dev)")
    endif()
endif()
if(BOLTCHECK_WINDOW)
    find_package(Qt6 QUIET COMPONENTS Test)
    if(NOT Qt6Test_FOUND)
        list(APPEND boltcheck_missing_test_libraries "Qt Test (qt6-base-dev)")
    endif()
endif()
if(boltcheck_missing_test_libraries)
    list(JOIN boltcheck_missing_test_libraries ", " missing)
    message(FATAL_ERROR "Not found, and needed by the tests: ${missing}. Install what is missing "
                        "(scripts/install-deps.sh --test), or configure with -DBUILD_TESTING=OFF "
                        "to build the programs alone.")
endif()
