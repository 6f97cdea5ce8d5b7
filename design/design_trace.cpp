#include "design/design_trace.h"

#include <array>
#include <nettle/sha2.h>

namespace bolt::design {

std::string sha256_hex(std::string_view bytes) {
    sha256_ctx context{};
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::variant<DesignTrace, WriteRefusal> trace_design(const Design& design) {
    auto text = write_design(design);
    if (auto* refusal = std::get_if<WriteRefusal>(&text)) {
        return std::move(*refusal);
    }
    DesignTrace trace{std::move(std::get<std::string>(text)), {}};
    trace.sha256 = sha256_hex(trace.text);
    return trace;
}

std::variant<ReportTrace, WriteRefusal> report_trace(const Design& design,
                                                     const DesignOrigin& origin) {
    auto traced = trace_design(design);
    if (auto* refusal = std::get_if<WriteRefusal>(&traced)) {
        return std::move(*refusal);
    }
    DesignTrace& trace = std::get<DesignTrace>(traced);
    ReportTrace report{origin.file, false, std::move(trace.sha256), std::move(trace.text)};
    if (origin.file.empty()) {
        return report;
    }
    // The file stands for the report only when it reads as this very design:
    // an answer added since, like any option or edit, changes the design.
    const auto read = read_design(origin.file_bytes, origin.file);
    const auto* as_read = std::get_if<ReadDesign>(&read);
    if (origin.overridden || as_read == nullptr || !(as_read->design == design)) {
        report.based_on = true;
        return report;
    }
    // Unchanged: the appendix carries the file itself, so that the digest
    // shown is the digest of the text printed.
    report.text = origin.file_bytes;
    report.sha256 = sha256_hex(origin.file_bytes);
    return report;
}

} // namespace bolt::design
