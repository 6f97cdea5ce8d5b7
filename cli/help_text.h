// What `boltcheck --help` and its commands' --help say beyond their lists of
// options, a paragraph each, so that a command shows the paragraphs that hold
// for it. Kept within 80 columns, as a terminal shows it.
#pragma once

#include <string>
#include <string_view>

namespace boltcli {

// How --set names a field and how its text is read.
inline constexpr std::string_view kFieldTextsHelp =
    R"(Each field not set keeps its default text, or the text the --design file gives
it (a field the file leaves out keeps its default, and standard error says
which once). NAME is an input field's control name (Edit1 ... Edit32) or the
symbol the check uses for it; `boltcheck fields` lists them. TEXT is used
exactly as given, blanks included, and read by the same number rules as the
desktop program (blanks are spaces only; sign, digits, the decimal separator,
an exponent; no thousands separators). A field the check does not read may be
set by its control name and is ignored, so one set of texts serves every check;
when a field is set twice, by either of its names, the later --set wins.)";

// The questions two checks ask, and how they are answered.
inline constexpr std::string_view kQuestionsHelp =
    R"(The cylinder-head check asks for a required safety factor when the bolt count
is neither 4 nor 6, and the main-bearing check asks to confirm the firing
pressure first. Answer with --factor / --cancel-factor and --confirm; without
them the question is asked on the terminal (answer `cancel` or `取消` there to
cancel the factor question; end of input is no answer and gives no result), or,
when standard input is no terminal, the run stops with a usage error. A
cancelled question leaves the required factor at -1.0, and the output says so
under the verdict.)";

// What a check writes.
inline constexpr std::string_view kOutputHelp =
    R"(Output: the verdict line, the tightening torque when the joint is safe, and the
calculation sheet (every quantity the check held, in the order computed). A
fault is reported on standard error as the error box shows it.)";

// A check over a CSV file of variants.
inline constexpr std::string_view kBatchHelp =
    R"(With --csv FILE the check runs on every variant of a CSV file: the first row
names the fields (as --set does), each further row is one variant, and the
other options apply to every row (questions are never asked on the terminal
then). A UTF-8 byte-order mark is skipped; the delimiter is the first comma,
semicolon or tab of the first row unless --delimiter gives it; lines may end
in LF, CR LF or CR. Columns of fields the check does not read (by control
name) are carried through unchanged, so one file can feed several checks. The
output is CSV with the input's delimiter: the input columns, then outcome,
verdict, torque, k (with the decimal separator) and message, one row per
variant as it is read. A row whose field text is not a number, or whose check
faults, is reported in its own row and the run goes on; a malformed line, a
record over 1 MiB or a row with more or fewer fields than the first stops the
run with its line number. A file with no variant after its first row gives no
result.)";

// The calculation report; the number of checks, as a word, stands between the two.
inline constexpr std::string_view kReportHelpOpening = "`boltcheck report --out FILE` runs all ";
inline constexpr std::string_view kReportHelp =
    R"( checks on one set of field texts
and writes a calculation report, HTML or PDF by FILE's ending: the inputs,
every step's formula with the values put in and the value held, the factor
against the required one, the verdict and the torque. --set takes control names
there, or a symbol that names one field in every check. --title, --number and
--revision fill the document block (over a --design file's), whose cells
nothing fills are left blank for the signer. An existing FILE is replaced only
when it is a regular file (or a link to one, whose target is replaced); the
report is written in full before it takes FILE's place.)";

// The commands besides the checks and the report.
inline constexpr std::string_view kOtherCommandsHelp =
    R"(`boltcheck limits CHECK` shows how far each input can go before the verdict
changes, and `boltcheck sweep CHECK --vary NAME=FROM:TO[:STEPS]` the factor
over a range of one input or a grid of two, drawn with --plot; each has its own
--help. `boltcheck bolts` lists the bolt catalogue, and --bolt fills a check's
bolt diameter and proof load from it. `boltcheck design` writes a design file
of the given texts for --design, or checks one.)";

// `design`: what a design file is and how the command writes one.
inline constexpr std::string_view kDesignHelp =
    R"(A design file (NAME.boltcheck.toml, TOML in UTF-8) holds every field's text
exactly as typed, the pressure unit, and optionally the answers to the checks'
questions, the document's names and the catalogue bolts chosen. `boltcheck
design` writes the design of the reference engine changed by the options
(--design, --set, --unit, --factor, --cancel-factor, --confirm, --bolt
CHECK=BOLT), with the caption, symbol and unit of each field in a comment;
--out FILE replaces FILE whole, only when it is a regular file. A --set of a
field a catalogue bolt of the design filled drops that bolt. `boltcheck design
--check FILE` says ok, or where and why FILE does not read. Every check,
limits, sweep and report take --design FILE too; the other options override it,
and with --csv each row's columns do.)";

// `design`'s exit codes.
inline constexpr std::string_view kDesignExitCodesHelp =
    R"(Exit codes: 0 written (or ok), 64 usage error (a text a design file cannot hold,
or an --out name that is not UTF-8, included), 65 the design file does not
read, 66 it cannot be opened, 74 the design could not be written.)";

// A check's exit codes, and a batch's and a report's.
inline constexpr std::string_view kCheckExitCodesHelp =
    R"(Exit codes: 0 safe, 1 not safe, 2 no result, 3 fault, 64 usage error, 65 the
--design file does not read, 66 it cannot be opened, 74 the output (or the
report) could not be written: a full disk, a closed or broken standard output,
a FILE that is not a regular file. With --csv, the worst of all rows. A report
exits 0 once it is written, whatever its verdicts.)";

// `limits`: the check's code on the current design, as its verdict has it.
inline constexpr std::string_view kLimitsExitCodesHelp =
    R"(Exit codes: those of the check on the current design (0 safe, 1 not safe,
2 no result, 3 fault), and 2 when its verdict stands against a cancelled
required factor, which is no criterion for a margin; 64 usage error, 65 the
--design file does not read, 66 it cannot be opened, 74 the output could not
be written.)";

// `sweep`: a sweep is written whatever its points' verdicts.
inline constexpr std::string_view kSweepExitCodesHelp =
    R"(Exit codes: 0 the sweep is written (whatever its points' verdicts), 64 usage
error (a --plot range too narrow for a plot's ticks included), 65 the --design
file does not read, 66 it cannot be opened, 74 the output or the plot could not
be written, the old plot then left as it was (or the drawing program is
missing).)";

// `bolts` and `fields`: a list.
inline constexpr std::string_view kListExitCodesHelp =
    R"(Exit codes: 0 the list is written, 64 usage error, 74 the output could not
be written.)";

// Paragraphs joined by blank lines, as a help footer.
template <class... Paragraphs> std::string help_footer(Paragraphs... paragraphs) {
    std::string footer;
    for (const std::string_view paragraph : {std::string_view(paragraphs)...}) {
        if (!footer.empty()) {
            footer += "\n\n";
        }
        footer += paragraph;
    }
    return footer;
}

} // namespace boltcli
