// The report laid out on A4 pages and painted onto a PDF: a header with the
// title (and the design's name) and a footer with the date and "第 x 页 / 共 y
// 页" on every page, each joint on a new page, no table broken inside a row
// (a table that goes on repeats its heading row), no heading left at a page's
// foot, and the flywheel's sketch beside its inputs.
#pragma once

#include "report/report_document.h"

#include <QImage>
#include <QString>

class QPdfWriter;

namespace bolt::report {

// Paints every page onto `pdf`, whose page size and resolution are already set.
// Returns the number of pages.
int paint_pdf_pages(const ReportDocument& document, const QImage& flange_sketch, QPdfWriter& pdf);

} // namespace bolt::report
