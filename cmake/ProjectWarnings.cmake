# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
# The warnings we keep our own targets free of; third-party headers are pulled
# in as SYSTEM. They turn into errors only with CMAKE_COMPILE_WARNING_AS_ERROR.
function(boltcheck_strict_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic
        -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
        -Wnon-virtual-dtor -Woverloaded-virtual
        -Wimplicit-fallthrough -Wformat=2)
endfunction()
