// `boltcheck design`: writes the design the options describe as a design
// file, or reads one and says whether it is good.
#pragma once

#include "design/design.h"
#include "programs/exit_code.h"

#include <iosfwd>
#include <string>

namespace bolt::design {
struct ReadDesign;
} // namespace bolt::design

namespace boltcli {

struct DesignRequest;

// The design a request's options describe: its texts, the answers given on
// the command line, the document's names and the catalogue bolts chosen.
// `Request` is a DesignRequest or a ReportRequest.
template <class Request> bolt::design::Design design_of(const Request& request);

// Writes the design to the request's file (whole or not at all) or to `out`;
// with --check, reads the file and writes "ok" to `out`, or what is wrong to
// `err`.
ExitCode run_design(const DesignRequest& request, std::ostream& out, std::ostream& err);

// "boltcheck: d.boltcheck.toml leaves out Edit2, Edit3: they keep the
// reference engine's texts" and a line end, said once a file; empty when the
// file gives everything.
std::string left_out_notice(const std::string& file, const bolt::design::ReadDesign& read);

} // namespace boltcli
