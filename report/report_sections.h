// What the report says about each joint: the summary row and the section,
// built from the runs of the four checks on one set of field texts.
#pragma once

#include "report/calculation_report.h"
#include "report/report_document.h"

namespace bolt::report {

ReportDocument describe_report(const ReportContents& contents);

} // namespace bolt::report
