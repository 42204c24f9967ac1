#pragma once
// Stored texts as the printed documents, the PDFs and the pictures draw
// them on a line.
#include <QString>

#include "platform/shown_text.h"

// The shown form (DisplayText) with a tab and every other control character
// (U+0000..U+001F, U+007F..U+009F) as a blank, as a window's cell shows it:
// a text is measured as it is drawn, and its words break there. A text
// without them comes back as its shown form.
QString PrintedText(const QString& text, TextEnd end = TextEnd::MayBeCut);
