/*
 * Carries out a report order given as JSON: reads it, examines its joints again, builds the report
 * and writes it to the path. A failure to read or to write puts a message on err and returns a
 * non-zero code.
 */
#include "report/ordered_report.h"

#include "report/calculation_report.h"
#include "report/report_order.h"

#include <QDateTime>
#include <ostream>
#include <vector>

namespace bolt::report {
namespace {

constexpr int kWritten = 0;
constexpr int kCannotTake = 64;
constexpr int kCannotWrite = 74;

} // namespace

int write_ordered_report(std::string_view order_json, const QString& path, std::ostream& err) {
    const ReadOrder read = report_order_from_json(order_json);
    if (!read.order) {
        err << "boltcheck: " << read.error << '\n';
        return kCannotTake;
    }
    const ReportOrder& order = *read.order;
    std::vector<JointRun> joints;
    // Results are computed afresh from the order's inputs, while the unanswered items and the
    // chosen bolt are taken over from the order.
    for (const JointAnswers& joint : order.joints) {
        joints.push_back({examine_again(joint, order.inputs, order.separator), joint.unanswered,
                          joint.chosen_bolt});
    }
    const auto report = build_report({order.inputs, order.separator, joints,
                                      QDateTime::currentDateTime(), order.document, order.trace});
    if (const auto error = write_report(*report, path)) {
        err << "boltcheck: " << error_text(*error, path).toStdString() << '\n';
        // An unknown format shares its code with an unreadable order; other write errors return
        // kCannotWrite.
        return error->kind == ReportWriteError::Kind::UnknownFormat ? kCannotTake : kCannotWrite;
    }
    return kWritten;
}

} // namespace bolt::report
