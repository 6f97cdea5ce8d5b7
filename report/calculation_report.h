// A calculation report: all four checks on one set of field texts, with a
// summary of the verdicts first, then per joint its inputs as typed, every
// step's formula with its values and result, and the verdict, as a document
// an engineer files with the design.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/number_text.h"
#include "margins/design.h"
#include "report/document_fields.h"
#include "report/report_order.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace bolt::report {

struct ReportDocument;

// One joint's run, as the report shows it. The design keeps the answers its
// run was given, so that its margins and plot are found without asking again.
struct JointRun {
    margins::Design design;
    // A question met the end of its input: no answer at all, rather than the
    // No or the rejected factor that the design's answers hold.
    bool unanswered = false;
    // The catalogue bolt the user chose for this joint ("M12x1.25-10.9"), if
    // any; a diameter and proof load that merely match an entry name none.
    std::optional<std::string> chosen_bolt = {};

    CheckKind check() const { return design.check(); }
    const CheckOutcome& outcome() const { return design.outcome(); }
};

struct ReportContents {
    CheckInputs inputs;
    DecimalSeparator separator;
    std::span<const JointRun> joints;
    QDateTime written;            // local, with its offset from UTC
    DocumentFields document = {}; // the document block's cells; blank where nothing gave one
    // The design the inputs came from, its digest and text; none where the
    // caller has no design to trace them to.
    std::optional<ReportTrace> trace = std::nullopt;
};

// The report, ready to be written; field texts go in as plain text, never as
// markup. Building it finds each joint's margins and draws its plot with the
// chart library, which needs a QApplication.
class CalculationReport {
public:
    explicit CalculationReport(const ReportContents& contents);
    ~CalculationReport();
    CalculationReport(const CalculationReport&) = delete;
    CalculationReport& operator=(const CalculationReport&) = delete;

    const ReportDocument& document() const { return *document_; }
    ReportDocument& document() { return *document_; }

    // The report as one HTML page, with the exact figures behind the rounded ones.
    QString html() const;

private:
    std::unique_ptr<ReportDocument> document_;
};

std::unique_ptr<CalculationReport> build_report(const ReportContents& contents);

enum class ReportFormat : std::uint8_t { Html, Pdf };

// The format a path's ending asks for (".html", ".pdf", any case), if either.
std::optional<ReportFormat> report_format(const QString& path);

struct ReportWriteError {
    enum class Kind : std::uint8_t {
        UnknownFormat,  // the path ends in neither .html nor .pdf
        NotAPlainFile,  // something other than a regular file stands at the path
        CannotWrite,    // the file could not be written or put in place
        NoLongerWanted, // whoever asked for the report has gone: the file is left as it was
        NoChineseFace,  // its Chinese would be set in a face other than ours: `reason` says which
    };
    Kind kind;
    QString reason; // the system's words for it, when it gave any
};

// The whole report as the bytes of its file.
QByteArray report_bytes(const CalculationReport& report, ReportFormat format);

// Writes the report as HTML or PDF, by the path's ending, replacing the file
// only once the whole report is written and synced (files/whole_file.h); a
// path that holds anything but a regular file (a directory, a device, a FIFO)
// is left alone. `still_wanted`, when given, is asked once the report is
// drawn, just before the file is replaced.
std::optional<ReportWriteError> write_report(const CalculationReport& report, const QString& path,
                                             const std::function<bool()>& still_wanted = {});

// The same, with the error as one line of text for the command line.
std::optional<QString> save_report(const CalculationReport& report, const QString& path);

// The error as one line of text that names `path`.
QString error_text(const ReportWriteError& error, const QString& path);

} // namespace bolt::report
