/*
 * Describes a report's contents as a document once, then renders that document as HTML or PDF
 * bytes and puts them in place of a file. Rendering only reads the document, so one report can be
 * written in both formats. write_report makes its refusals first, renders in memory, asks whether
 * the file is still wanted, and replaces it last. Its errors travel as a kind with a reason, which
 * error_text turns into a line for the user.
 */
#include "report/calculation_report.h"

#include "files/whole_file.h"
#include "plots/chinese_font.h"
#include "report/html_report.h"
#include "report/pdf_pages.h"
#include "report/report_document.h"
#include "report/report_generator.h"
#include "report/report_sections.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>

// The flange sketch is compiled into this static library; its resources must
// be registered by name before they are looked up.
static void register_report_pictures() {
    // The macro declares the resource's initialiser where it stands, which fails to link inside a
    // namespace; hence this helper at global scope.
    Q_INIT_RESOURCE(report_assets);
}

namespace bolt::report {
namespace {

// In dots per inch: with no margins, the 210 mm width of A4 comes to about 9921 device units.
constexpr int kPdfResolution = 1200;

QImage flange_sketch() {
    register_report_pictures();
    return QImage(QStringLiteral(":/report/flange_sketch.png"));
}

// The sketch inside the HTML file itself, so that the file stands alone.
std::string sketch_address() {
    register_report_pictures();
    QFile png(QStringLiteral(":/report/flange_sketch.png"));
    if (!png.open(QIODevice::ReadOnly)) {
        return {};
    }
    return "data:image/png;base64," + png.readAll().toBase64().toStdString();
}

QString pdf_title(const ReportDocument& document) {
    QString title = QString::fromStdString(document.title);
    if (!document.design_name.empty()) {
        title += QStringLiteral(" — ") + QString::fromStdString(document.design_name);
    }
    return title;
}

// What the PDF is about, for document managers that file it; the PDF writer
// has no field for it, so it goes into the XMP metadata with the title.
constexpr char kSubject[] = "连杆、缸盖、主轴承和飞轮螺栓连接的强度校核计算";

// The title holds text typed by the user, so it is escaped to keep the XML well formed: `A&B` goes
// in as `A&amp;B`. The three bytes in `begin` are the UTF-8 byte order mark, which tells XMP
// readers the packet's encoding.
QByteArray xmp_metadata(const QString& title) {
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped().toUtf8(); };
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
           "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           escaped(title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           escaped(QString::fromUtf8(kSubject)) +
           "</rdf:li></rdf:Alt></dc:description>\n"
           "<xmp:CreatorTool>" +
           escaped(QString::fromLatin1(kGenerator)) +
           "</xmp:CreatorTool>\n"
           "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

void write_pdf(const ReportDocument& document, QIODevice& bytes) {
    QPdfWriter pdf(&bytes);
    pdf.setTitle(pdf_title(document));
    pdf.setCreator(QString::fromLatin1(kGenerator));
    pdf.setDocumentXmpMetadata(xmp_metadata(pdf_title(document)));
    // Page size, margins and resolution are settled before painting starts, since the first page
    // takes its geometry from them.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(kPdfResolution);
    paint_pdf_pages(document, flange_sketch(), pdf);
}

} // namespace

CalculationReport::CalculationReport(const ReportContents& contents)
    : document_(std::make_unique<ReportDocument>(describe_report(contents))) {}

// Defaulted here, where ReportDocument is complete: the header only declares it, and unique_ptr
// needs the whole type to delete it.
CalculationReport::~CalculationReport() = default;

QString CalculationReport::html() const {
    return QString::fromStdString(html_report(*document_, sketch_address(), kGenerator));
}

std::unique_ptr<CalculationReport> build_report(const ReportContents& contents) {
    return std::make_unique<CalculationReport>(contents);
}

std::optional<ReportFormat> report_format(const QString& path) {
    // Only what follows the last dot counts: `joint.v2.PDF` is a PDF, while `joint.pdf.bak` and a
    // name with no dot have no format.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html")) {
        return ReportFormat::Html;
    }
    if (suffix == QLatin1String("pdf")) {
        return ReportFormat::Pdf;
    }
    return std::nullopt;
}

QByteArray report_bytes(const CalculationReport& report, ReportFormat format) {
    if (format == ReportFormat::Html) {
        return report.html().toUtf8();
    }
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    write_pdf(report.document(), bytes);
    return bytes.data();
}

std::optional<ReportWriteError> write_report(const CalculationReport& report, const QString& path,
                                             const std::function<bool()>& still_wanted) {
    using Kind = ReportWriteError::Kind;
    const std::optional<ReportFormat> format = report_format(path);
    if (!format) {
        return ReportWriteError{Kind::UnknownFormat, {}};
    }
    // The file functions take the name in the system's own bytes, not as a QString.
    const std::string name = QFile::encodeName(path).toStdString();
    if (!files::may_replace(name)) {
        return ReportWriteError{Kind::NotAPlainFile, {}};
    }
    // Asked for HTML as well as PDF, and before the rendering, so that a missing face costs no
    // drawing.
    if (const std::optional<QString> problem = plots::chinese_face_problem()) {
        return ReportWriteError{Kind::NoChineseFace, *problem};
    }
    // Laid out and painted in memory first: the PDF writer does not check its
    // device's writes, and only a whole report may take the file's name.
    const QByteArray bytes = report_bytes(report, *format);
    // An empty function means there is nobody to ask; calling it would throw, so it is tested
    // first.
    if (still_wanted && !still_wanted()) {
        return ReportWriteError{Kind::NoLongerWanted, {}};
    }
    if (const auto failure = files::replace_whole(
            name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        // The path was checked before the drawing, but something else may have come to stand there
        // since, so this kind can still arise here and is kept apart from a failed write.
        return ReportWriteError{failure->kind == files::WriteFailure::Kind::NotAPlainFile
                                    ? Kind::NotAPlainFile
                                    : Kind::CannotWrite,
                                QString::fromStdString(failure->reason)};
    }
    return std::nullopt;
}

std::optional<QString> save_report(const CalculationReport& report, const QString& path) {
    // No `still_wanted` is passed, so NoLongerWanted cannot come back from this call.
    const std::optional<ReportWriteError> error = write_report(report, path);
    if (!error) {
        return std::nullopt;
    }
    return error_text(*error, path);
}

QString error_text(const ReportWriteError& error, const QString& path) {
    switch (error.kind) {
    case ReportWriteError::Kind::UnknownFormat:
        return QString("the report's file must end in .html or .pdf: %1").arg(path);
    case ReportWriteError::Kind::NotAPlainFile:
        return QString("cannot write %1: it is not a regular file").arg(path);
    case ReportWriteError::Kind::NoChineseFace:
        return QString("the report %1 is not written: %2").arg(path, error.reason);
    case ReportWriteError::Kind::NoLongerWanted:
        return QString("%1 is left as it was: the program that asked for it has ended").arg(path);
    case ReportWriteError::Kind::CannotWrite:
        break;
    }
    // Both texts go into one `arg` call, which fills the places in a single pass. With two chained
    // calls, a path such as `a%2.pdf` would have its own `%2` replaced by the reason.
    return QString("cannot write %1: %2").arg(path, error.reason);
}

} // namespace bolt::report
