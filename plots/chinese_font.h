// The font of a report's and a plot's text: the Chinese faces in their order.
#pragma once

#include <QFont>

namespace bolt::plots {

QFont chinese_font(qreal points, bool bold = false);

} // namespace bolt::plots
