// The report as one HTML page: the same sections as the PDF, the rounded
// figures with their exact doubles in data attributes, and print rules that
// keep rows, headings and the flywheel's sketch with what they belong to.
#pragma once

#include "report/report_document.h"

#include <string>
#include <string_view>

namespace bolt::report {

// `sketch_address` is the flange sketch as a data address ("data:image/png;base64,…").
std::string html_report(const ReportDocument& document, std::string_view sketch_address,
                        std::string_view generator);

} // namespace bolt::report
