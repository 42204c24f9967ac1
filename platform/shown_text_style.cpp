/*
 * A proxy style that passes every text Qt draws or measures through DisplayText before the base
 * style sees it, so widgets keep the stored text while the screen shows its characters. Item text
 * drawing and text rects convert the text directly. Item-view cells bypass drawItemText, so
 * drawControl and sizeFromContents hand the base style a copy of the cell's option carrying the
 * shown text, and the measured size matches what is painted. It also outlines a focused item
 * view's frame.
 */
#include "platform/shown_text_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "platform/shown_text.h"

ShownTextStyle::ShownTextStyle() = default;

void ShownTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                                  bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, DisplayText(text), textRole);
}

QRect ShownTextStyle::itemTextRect(const QFontMetrics& fm, const QRect& r, int flags, bool enabled,
                                   const QString& text) const {
    return QProxyStyle::itemTextRect(fm, r, flags, enabled, DisplayText(text));
}

void ShownTextStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    // Table and list cells draw their text themselves, not through
    // drawItemText.
    if (element == CE_ItemViewItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            // A copy, so the caller's option keeps the stored text.
            QStyleOptionViewItem shown(*item);
            shown.text = DisplayText(item->text);
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // A table with the focus shows it on its frame, also when it is empty
    // and so has no current cell to show it on.
    if (element == CE_ShapedFrame && (option->state & State_HasFocus) &&
        qobject_cast<const QAbstractItemView*>(widget)) {
        // Saved and restored so the pen and brush set here do not carry into later drawing.
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::Highlight), 1));
        painter->setBrush(Qt::NoBrush);
        // Shrunk by one so the one-pixel outline stays inside the frame's rect.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

QSize ShownTextStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                       const QWidget* widget) const {
    if (type == CT_ItemViewItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            QStyleOptionViewItem shown(*item);
            // Measured on the same shown text drawControl paints, so a cell is sized for what it
            // displays.
            shown.text = DisplayText(item->text);
            return QProxyStyle::sizeFromContents(type, &shown, size, widget);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

// QApplication::setStyle takes ownership of the style object.
void SetShownTextStyle() { QApplication::setStyle(new ShownTextStyle); }
