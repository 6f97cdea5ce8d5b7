// What `boltcheck report` hands the drawing program, which writes the report:
// the field texts as typed, the decimal separator, the document's fields and, for
// each joint, the answers its questions were given, so that the drawing
// program runs the same checks to the same ends. No toolkit here: the command
// line links it without Qt.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/number_text.h"
#include "checks/questions.h"
#include "margins/design.h"
#include "report/document_fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolt::report {

// One joint's run as the user answered it.
struct JointAnswers {
    CheckKind check = CheckKind::Conrod;
    std::optional<SafetyFactorAnswer> required_factor; // empty: neither asked nor given
    std::optional<bool> pressure_confirmed;            // empty: never asked
    bool unanswered = false; // a question met the end of the input: no answer, not a No
    // The catalogue bolt the user chose for the joint ("M12x1.25-10.9"), if any.
    std::optional<std::string> chosen_bolt;
};

// What ties a report to its design: the file's name (or the one it is based
// on), the SHA-256 and the design's text (design::ReportTrace, carried over).
struct ReportTrace {
    std::string file;      // empty when there is no file
    bool based_on = false; // `file` is the base of a changed design
    std::string sha256;
    std::string text;
};

struct ReportOrder {
    CheckInputs inputs;
    DecimalSeparator separator;
    DocumentFields document; // each field may be empty
    std::vector<JointAnswers> joints;
    std::optional<ReportTrace> trace;
};

// As one JSON object. Texts go as hexadecimal bytes: a field text is the
// user's bytes, UTF-8 or not, and comes back exactly.
std::string to_json(const ReportOrder& order);

struct ReadOrder {
    std::optional<ReportOrder> order;
    std::string error; // when there is no order: what was wrong with the text
};
ReadOrder report_order_from_json(std::string_view json);

// The joint's check run again on `inputs` with the answers it was given: the
// same outcome as the run that got them, and the same answers held for the
// runs that look for its margins, a required factor given though not asked
// included. A question that was not asked then is answered as a cancel or a no.
margins::Design examine_again(const JointAnswers& joint, const CheckInputs& inputs,
                              DecimalSeparator separator);

} // namespace bolt::report
