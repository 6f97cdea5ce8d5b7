/*
 * Turns a design's margin search into tooltip text: a cancelled factor returns its own message
 * before any search, otherwise the sorted margins become lines.
 */
#include "window/limit_hint.h"

#include "margins/limit_text.h"
#include "window/hint_timing.h"
#include "window/qt_text.h"

#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace bolt::window {

namespace {
constexpr std::size_t kInputsShown = 3;
}

QString limit_hint(const margins::Design& design) {
    if (design.factor_cancelled()) {
        return qt_text(margins::factor_cancelled_text(margins::Language::Chinese));
    }
    std::vector<margins::InputMargin> margins = margins::find_margins(design);
    margins::sort_nearest_first(margins);
    QStringList lines;
    for (const margins::InputMargin& margin : margins) {
        // Stopping here instead of skipping relies on the sort putting margins without a decisive
        // limit last.
        if (margin.decisive() == nullptr ||
            static_cast<std::size_t>(lines.size()) == kInputsShown) {
            break;
        }
        lines << qt_text(margins::limit_phrase(margin, design.inputs(), design.separator()));
    }
    // No lines join to an empty string, which clears an earlier check's hint.
    return lines.join('\n');
}

void show_limit_hint(QWidget& verdict_line, const margins::Design& design) {
    give_hint(verdict_line, limit_hint(design));
}

} // namespace bolt::window
