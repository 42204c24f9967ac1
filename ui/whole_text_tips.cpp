/*
 * Shows the whole text of a cut table cell or column title as a tooltip, through one event filter
 * on the application. The filter takes tooltip events on a table's viewport or on the viewport of
 * a header inside a table. It skips any cell or section that has a tooltip of its own.
 * ElidedCellText and ElidedTitleText decide whether the text is cut, both through Fits, and return
 * it only then. An empty answer leaves the event to the table.
 */
#include "ui/whole_text_tips.h"

#include <QApplication>
#include <algorithm>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolTip>

namespace {

// Does `text` fit a box `width` x `height` in `font`? Every line must fit
// the width and the lines the height; a table draws a cell on one line
// unless it wraps words.
bool Fits(const QString& text, const QFont& font, int width, int height, bool wraps) {
    const QFontMetrics fm(font);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (wraps) {
        // The box is made almost endlessly tall so the wrapped height is measured, not clipped;
        // width is kept at least 1.
        const QRect needed = fm.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return needed.height() <= height && needed.width() <= width;
    }
    // A single line is checked only by width; two lines at 16 pixels each need 32, so a 30-pixel
    // cell fails.
    if (lines.size() > 1 && lines.size() * fm.height() > height) return false;
    for (const QString& line : lines)
        if (fm.horizontalAdvance(line) > width) return false;
    return true;
}

QString ToolTipOf(const QModelIndex& index) { return index.data(Qt::ToolTipRole).toString(); }

class WholeTextTips : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false passes the event on to its target unchanged.
        if (event->type() != QEvent::ToolTip) return false;
        auto* viewport = qobject_cast<QWidget*>(watched);
        if (!viewport) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        QString text;
        QRect area;
        if (auto* header = qobject_cast<QHeaderView*>(viewport->parentWidget())) {
            // Headers of anything but a table view keep their own handling.
            if (!qobject_cast<QTableView*>(header->parentWidget())) return false;
            const int section = header->logicalIndexAt(help->pos());
            if (section < 0) return false;
            if (!header->model()->headerData(section, header->orientation(), Qt::ToolTipRole).toString().isEmpty())
                return false;
            text = ElidedTitleText(header, section);
            const int at = header->sectionViewportPosition(section);
            // The area is in viewport coordinates; the tooltip hides once the mouse leaves this
            // section's rectangle.
            area = header->orientation() == Qt::Horizontal ? QRect(at, 0, header->sectionSize(section), header->height())
                                                           : QRect(0, at, header->width(), header->sectionSize(section));
        } else if (auto* table = qobject_cast<QTableView*>(viewport->parentWidget());
                   table && table->viewport() == viewport) {
            const QModelIndex index = table->indexAt(help->pos());
            if (!index.isValid() || !ToolTipOf(index).isEmpty()) return false;
            text = ElidedCellText(table, index);
            area = table->visualRect(index);
        } else {
            return false;
        }
        // A text shown whole: the table's own handling (no tooltip, or the
        // cell's own).
        if (text.isEmpty()) return false;
        QToolTip::showText(help->globalPos(), text, viewport, area);
        // Returning true stops the table from showing its own tooltip for this event.
        return true;
    }
};

}  // namespace

void InstallWholeTextTips() {
    static WholeTextTips* tips = nullptr;
    // The static pointer makes repeated calls install just one filter; without a QApplication
    // nothing is installed, and the filter is parented to qApp.
    if (tips || !qApp) return;
    tips = new WholeTextTips(qApp);
    qApp->installEventFilter(tips);
}

QString ElidedCellText(const QTableView* table, const QModelIndex& index) {
    if (!index.isValid()) return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return {};
    const QRect cell = table->visualRect(index);
    // The item's own font, else the table's; the delegate leaves a margin at
    // each side of the text.
    const QVariant own = index.data(Qt::FontRole);
    const QFont font = own.canConvert<QFont>() ? qvariant_cast<QFont>(own) : table->font();
    // With a focus-frame margin of 2, each side loses 3 pixels, so a 100-pixel cell leaves 94 for
    // the text.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const bool fits = Fits(text, font, cell.width() - 2 * margin, cell.height(), table->wordWrap());
    return fits ? QString() : text;
}

QString ElidedTitleText(const QHeaderView* header, int section) {
    const QString text = header->model()->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty() || header->isSectionHidden(section)) return {};
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.section = section;
    opt.text = text;
    opt.fontMetrics = QFontMetrics(header->font());
    // The title's room: the section less the header's margins and, where it
    // shows, the sort arrow.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header);
    // With a margin of 4 and an 80-pixel section the room is 72; a 12-pixel sort arrow on this
    // section cuts it to 56.
    int room = header->sectionSize(section) - 2 * margin;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        room -= header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &opt, header) + margin;
    const QVariant own = header->model()->headerData(section, header->orientation(), Qt::FontRole);
    const QFont font = own.canConvert<QFont>() ? qvariant_cast<QFont>(own) : header->font();
    const int height = header->orientation() == Qt::Horizontal ? header->height() : header->sectionSize(section);
    // Titles are measured on one line; a vertical header's height is the section size.
    return Fits(text, font, room, height, false) ? QString() : text;
}
