/*
 * Builds a font whose families are the Chinese faces in order of preference, with the generic one
 * last as the fallback.
 */
#include "plots/chinese_font.h"

#include "plots/chinese_faces.h"

#include <QStringList>

namespace bolt::plots {
namespace {

QString qt_family(std::string_view name) {
    // The length is passed along because a string_view need not end in a null.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QFont chinese_font(qreal points, bool bold) {
    QStringList families;
    for (const std::string_view face : kChineseFaces) {
        families << qt_family(face);
    }
    families << qt_family(kGenericFamily);
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace bolt::plots
