// The font of a report's and a plot's text: the Chinese faces in their order.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace bolt::plots {

QFont chinese_font(qreal points, bool bold = false);

// The font of a design's text: kDesignTextFace, then the Chinese faces.
QFont design_text_font(qreal points);

// Why a plot's or a report's text would not be set in one of kChineseFaces,
// or none when it would: the face it would be set in instead, and, when the
// program has too few file descriptors to read its fonts and their
// configuration, that cause. Needs a QGuiApplication.
std::optional<QString> chinese_face_problem();

} // namespace bolt::plots
