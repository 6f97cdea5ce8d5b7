#include "plots/chinese_font.h"

#include "plots/chinese_faces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <sys/resource.h>

namespace bolt::plots {
namespace {

QString qt_family(std::string_view name) {
    // The length is passed along because a string_view need not end in a null.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Fewer files open at once leave some of the font configuration's files
// unread (with six, its hinting rules are lost and a title is set wider): the
// program then draws nothing rather than a plot in other faces or metrics.
constexpr rlim_t kFewestDescriptors = 16;

// Whether `family`, as a font resolves it, is the installed face `face`.
// Under a Chinese locale the font configuration names a face in Chinese
// (WenQuanYi Micro Hei is 文泉驿微米黑), its English name an alias: the
// face is asked for by its name and the family it resolves to compared.
bool is_face(const QString& family, const QString& face) {
    return family == face ||
           (QFontDatabase::hasFamily(face) && QFontInfo(QFont(face)).family() == family);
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

QFont design_text_font(qreal points) {
    QFont font = chinese_font(points);
    font.setFamilies(QStringList{qt_family(kDesignTextFace)} + font.families());
    return font;
}

std::optional<QString> chinese_face_problem() {
    rlimit descriptors{};
    if (::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 &&
        descriptors.rlim_cur < kFewestDescriptors) {
        return QString("the program may open only %1 files at once, fewer than the %2 it needs "
                       "to read its fonts and their configuration (ulimit -n)")
            .arg(descriptors.rlim_cur)
            .arg(kFewestDescriptors);
    }
    for (const bool bold : {false, true}) {
        const QFont font = chinese_font(9, bold);
        const QString family = QFontInfo(font).family();
        const bool listed = std::any_of(kChineseFaces.begin(), kChineseFaces.end(),
                                        [&family](std::string_view listed_face) {
                                            return is_face(family, qt_family(listed_face));
                                        });
        if (!listed || !QFontMetrics(font).inFontUcs4(U'安')) {
            QStringList faces;
            for (const std::string_view listed_face : kChineseFaces) {
                faces << qt_family(listed_face);
            }
            return QString("its Chinese would be set in %1, which is none of %2")
                .arg(family.isEmpty() ? QString("no face at all") : family, faces.join(", "));
        }
    }
    return std::nullopt;
}

} // namespace bolt::plots
