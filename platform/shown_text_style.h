#pragma once
// The windows show stored texts in their shown form (DisplayText,
// platform/shown_text.h): a table cell, a column title, a label or a list entry
// holding a description with kept bytes shows their characters, while the
// widget keeps the stored text itself, so that saving it back writes the
// same bytes. One application-wide style does it for every such widget;
// edit fields show (and keep) the stored text as it is.
#include <QProxyStyle>

class ShownTextStyle : public QProxyStyle {
public:
    ShownTextStyle();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    QRect itemTextRect(const QFontMetrics& fm, const QRect& r, int flags, bool enabled,
                       const QString& text) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

// Makes ShownTextStyle the application's style (set by BangravaApplication).
void SetShownTextStyle();
