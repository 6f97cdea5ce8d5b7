/*
 * Takes an order through parsing, the check of its title, a new examination of each joint,
 * building and writing, in that order. A step that fails says why on `err` and returns its exit
 * code at once, so the file at `path` is replaced only in the last step.
 */
#include "render/ordered_report.h"

#include "plots/sweep_data.h"
#include "programs/escaped_text.h"
#include "report/calculation_report.h"
#include "report/report_order.h"

#include <QDateTime>
#include <ostream>
#include <vector>

namespace bolt::render {

ExitCode write_ordered_report(std::string_view order_json, const QString& path, std::ostream& err,
                              const std::function<bool()>& still_wanted) {
    using report::ReportWriteError;
    const report::ReadOrder read = report::report_order_from_json(order_json);
    if (!read.order) {
        err << "boltcheck: " << escaped_text(read.error) << '\n';
        return ExitCode::Usage;
    }
    const report::ReportOrder& order = *read.order;
    if (!plots::fits_a_title(report::field_of(order.document, design::DocumentKey::Title))) {
        err << "boltcheck: the design's name is longer than " << plots::kMostTitleCharacters
            << " characters\n";
        return ExitCode::DataError;
    }
    // The report's contents hold only a span over this vector, so it is filled before build_report
    // and must outlive that call.
    std::vector<report::JointRun> joints;
    for (const report::JointAnswers& joint : order.joints) {
        joints.push_back({report::examine_again(joint, order.inputs, order.separator),
                          joint.unanswered, joint.chosen_bolt});
    }
    const auto built =
        report::build_report({order.inputs, order.separator, joints, QDateTime::currentDateTime(),
                              order.document, order.trace});
    if (const auto error = report::write_report(*built, path, still_wanted)) {
        err << "boltcheck: " << escaped_text(report::error_text(*error, path).toStdString())
            << '\n';
        // Only a wrong ending counts as a bad request: `a.txt` gives 64, while a directory
        // standing at `a.pdf` gives 74, as do the other kinds.
        return error->kind == ReportWriteError::Kind::UnknownFormat ? ExitCode::Usage
                                                                    : ExitCode::CannotWrite;
    }
    return ExitCode::Safe;
}

} // namespace bolt::render
