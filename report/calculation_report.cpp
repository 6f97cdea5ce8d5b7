#include "report/calculation_report.h"

#include "plots/replaceable_file.h"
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
#include <QSaveFile>
#include <cerrno>

// The flange sketch is compiled into this static library; its resources must
// be registered by name before they are looked up.
static void register_report_pictures() {
    Q_INIT_RESOURCE(report_assets);
}

namespace bolt::report {
namespace {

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

void write_pdf(const ReportDocument& document, QIODevice& file) {
    QPdfWriter pdf(&file);
    pdf.setTitle(pdf_title(document));
    pdf.setCreator(QString::fromLatin1(kGenerator));
    pdf.setDocumentXmpMetadata(xmp_metadata(pdf_title(document)));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(kPdfResolution);
    paint_pdf_pages(document, flange_sketch(), pdf);
}

} // namespace

CalculationReport::CalculationReport(const ReportContents& contents)
    : document_(std::make_unique<ReportDocument>(describe_report(contents))) {}

CalculationReport::~CalculationReport() = default;

QString CalculationReport::html() const {
    return QString::fromStdString(html_report(*document_, sketch_address(), kGenerator));
}

std::unique_ptr<CalculationReport> build_report(const ReportContents& contents) {
    return std::make_unique<CalculationReport>(contents);
}

std::optional<ReportFormat> report_format(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("html")) {
        return ReportFormat::Html;
    }
    if (suffix == QLatin1String("pdf")) {
        return ReportFormat::Pdf;
    }
    return std::nullopt;
}

std::optional<ReportWriteError> write_report(const CalculationReport& report, const QString& path) {
    using Kind = ReportWriteError::Kind;
    const std::optional<ReportFormat> format = report_format(path);
    if (!format) {
        return ReportWriteError{Kind::UnknownFormat, {}};
    }
    if (!plots::may_replace(path)) {
        return ReportWriteError{Kind::NotAPlainFile, {}};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return ReportWriteError{Kind::CannotWrite, file.errorString()};
    }
    if (*format == ReportFormat::Html) {
        const QByteArray html = report.html().toUtf8();
        if (file.write(html) != html.size()) {
            // Qt loses the reason of a failed large write: the system keeps it.
            const QString reason = qt_error_string(errno);
            file.cancelWriting();
            return ReportWriteError{Kind::CannotWrite, reason};
        }
    } else {
        write_pdf(report.document(), file);
    }
    if (!file.commit()) {
        return ReportWriteError{Kind::CannotWrite, file.errorString()};
    }
    return std::nullopt;
}

std::optional<QString> save_report(const CalculationReport& report, const QString& path) {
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
    case ReportWriteError::Kind::CannotWrite:
        break;
    }
    return QString("cannot write %1: %2").arg(path, error.reason);
}

} // namespace bolt::report
