# Turns the printed coarse-thread table (a CSV file) into a C++ table.
#   cmake -DCSV=metric-proof-loads-coarse.csv -DOUT=printed_coarse_table.inc -P printed_table.cmake
# Every cell stays a string literal: the catalogue reads the numbers, and checks
# the header's property classes against its own, at compile time, so a
# malformed value stops the build there. Here only the shape is checked: the
# header, and as many cells in every row as the header has.
cmake_minimum_required(VERSION 3.25)

set(leading_columns "thread,pitch_mm,As_mm2,")

file(STRINGS "${CSV}" lines ENCODING UTF-8)
set(header "")
set(rows "")
set(line_number 0)
foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
        continue()
    endif()
    if(line MATCHES "[\";|\\\\]")
        message(FATAL_ERROR "${CSV}:${line_number}: quotes, semicolons, bars and backslashes have no place in the table: ${line}")
    endif()
    # An empty cell must stay a list element: mark every cell before splitting.
    string(REPLACE "," "|;|" cells "|${line}|")
    set(quoted "")
    foreach(cell IN LISTS cells)
        string(REPLACE "|" "" cell "${cell}")
        list(APPEND quoted "\"${cell}\"")
    endforeach()
    list(LENGTH quoted count)
    if(header STREQUAL "")
        string(FIND "${line}" "${leading_columns}" at)
        if(NOT at EQUAL 0)
            message(FATAL_ERROR "${CSV}:${line_number}: the header must begin ${leading_columns} and name the property classes: ${line}")
        endif()
        set(header "${line}")
        set(columns ${count})
        continue()
    endif()
    if(NOT count EQUAL columns)
        message(FATAL_ERROR "${CSV}:${line_number}: ${count} cells where the header has ${columns}: ${line}")
    endif()
    math(EXPR class_count "${columns} - 3")
    list(SUBLIST quoted 0 3 thread)
    list(SUBLIST quoted 3 ${class_count} loads)
    list(JOIN thread ", " thread)
    list(JOIN loads ", " loads)
    string(APPEND rows "    {${thread}, {${loads}}},\n")
endforeach()
if(header STREQUAL "")
    message(FATAL_ERROR "${CSV}: no header row")
endif()

# Written only when it changes, so that an unchanged table rebuilds nothing.
get_filename_component(source_name "${CSV}" NAME)
file(CONFIGURE OUTPUT "${OUT}" CONTENT "// Made from ${source_name} by printed_table.cmake; do not edit.
inline constexpr std::string_view kPrintedHeader = \"${header}\";
inline constexpr PrintedRow kPrintedRows[] = {
${rows}};
" @ONLY)
