/*
 * Turns each control character of the shown form into a blank; a text without any is returned
 * untouched.
 */
#include "platform/printed_text.h"

#include <algorithm>

QString PrintedText(const QString& text, TextEnd textEnd) {
    QString shown = DisplayText(text, textEnd);
    const auto control = [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); };
    if (std::none_of(shown.cbegin(), shown.cend(), control)) return shown;
    for (QChar& c : shown)
        if (control(c)) c = QLatin1Char(' ');
    return shown;
}
