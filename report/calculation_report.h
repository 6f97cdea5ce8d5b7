// A calculation report: all four checks on one set of field texts, with the
// inputs, every step's formula with its values and result, and the verdicts,
// as a document that can be kept with the design.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/number_text.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class QTextDocument;

namespace bolt::report {

// One joint's run, as the report shows it.
struct JointRun {
    CheckKind check;
    CheckOutcome outcome;
    std::optional<std::string> no_result_note; // why there is no result, when known
};

struct ReportContents {
    CheckInputs inputs;
    DecimalSeparator separator;
    std::span<const JointRun> joints;
    QDate date;
};

// The report as a document; field texts go in as plain text, never as markup.
std::unique_ptr<QTextDocument> build_report(const ReportContents& contents);

struct ReportError {
    enum class Kind : std::uint8_t {
        NotAReportName, // the path ends in neither .html nor .pdf
        CannotWrite,    // the file could not be created, written or put in place
    };
    Kind kind;
    QString message;
};

// Writes the document as HTML or PDF, by the path's ending (".html", ".pdf"),
// replacing the file only once the whole report is written. Returns the
// error, or nothing on success.
std::optional<ReportError> save_report(QTextDocument& document, const QString& path);

} // namespace bolt::report
