#include "platform/shown_text.h"

#include "platform/printed_text.h"

#include <algorithm>

namespace {
// A character a file name is better without: it shows nothing of its own
// and makes the name look other than it is (a C1 control, a direction mark,
// override or isolate, a line or paragraph separator, a byte-order mark),
// or stands for what could not be read (a lone surrogate, U+FFFD).
bool IsDroppedFromFileName(char16_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x2028 || c == 0x2029 || c == 0xFEFF || c == 0xFFFD;
}
}  // namespace

QString SafeFileNamePart(const QString& text) {
    // The shown form holds no escaped byte: a lone surrogate left is one
    // that stands for nothing, and DisplayText made it U+FFFD.
    const QString shown = DisplayText(text, TextEnd::Whole);
    QString name;
    name.reserve(shown.size());
    const qsizetype n = shown.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = shown.at(i);
        const char16_t u = c.unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(shown.at(i + 1).unicode())) {
            name += c;
            name += shown.at(++i);
            continue;
        }
        if (QChar::isSurrogate(u) || IsDroppedFromFileName(u)) continue;
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
            c == u'|' || u < 32 || u == 127)
            c = u'_';
        name += c;
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) name = QString(name.size(), u'_');
    return name;
}

QStringList SplitWordsKeepingBlank(const QString& text) {
    QStringList words;
    const QString rest = PrintedText(text) + QLatin1Char(' ');
    qsizetype from = 0;
    for (qsizetype blank; (blank = rest.indexOf(QLatin1Char(' '), from)) >= 0; from = blank + 1)
        words.append(rest.mid(from, blank + 1 - from));
    return words;
}

namespace {

// The characters of the Windows-1252 bytes 0x80..0x9F (0 where the code page
// has none).
constexpr char16_t kWin1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The stored byte an escape stands for (DecodeStoredText: U+DC80..U+DCFF),
// or -1.
int EscapedByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF ? int(c - 0xDC00) : -1; }
// The same for the unit at p[j], which is no escape when it ends a pair.
int EscapedByteAt(const char16_t* p, qsizetype j) {
    if (j > 0 && p[j - 1] >= 0xD800 && p[j - 1] <= 0xDBFF) return -1;
    return EscapedByte(p[j]);
}

// Where a character cut short at the end of the text begins: the index of
// its escaped lead byte when the text ends in a lead byte followed by fewer
// continuation bytes than it announces, else `n`.
qsizetype CutCharacterStart(const char16_t* p, qsizetype n) {
    for (int k = 0; k < 3 && k < n; ++k) {
        const int lead = EscapedByteAt(p, n - 1 - k);
        if (lead < 0) return n;
        if (lead >= 0x80 && lead <= 0xBF) continue;  // a continuation byte: look further back
        int length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        if (length == 0 || k + 1 >= length) return n;
        if (k > 0) {
            // The byte after the lead must be one a valid character could
            // have there.
            const int second = EscapedByteAt(p, n - k);
            int lo = 0x80, hi = 0xBF;
            if (lead == 0xE0) lo = 0xA0;
            else if (lead == 0xED) hi = 0x9F;
            else if (lead == 0xF0) lo = 0x90;
            else if (lead == 0xF4) hi = 0x8F;
            if (second < lo || second > hi) return n;
        }
        return n - 1 - k;
    }
    return n;
}

}  // namespace

QString DisplayText(const QString& text, TextEnd textEnd) {
    // constData(), not utf16(): the latter copies a text that is not its own.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (p[i] < 0xD800 || p[i] > 0xDFFF)) ++i;
    if (i == n) return text;

    const qsizetype end = textEnd == TextEnd::Whole ? n : CutCharacterStart(p, n);
    QString out;
    out.reserve(n);
    out.append(QStringView(p, std::min(i, end)));
    for (; i < end; ++i) {
        const char16_t c = p[i];
        if (c < 0xD800 || c > 0xDFFF) {
            out.append(QChar(c));
        } else if (c <= 0xDBFF && i + 1 < end && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            out.append(QChar(c));  // a character beyond U+FFFF, kept whole
            out.append(QChar(p[++i]));
        } else if (const int b = EscapedByte(c); b >= 0) {
            const char16_t shown = b >= 0xA0 ? char16_t(b) : kWin1252High[b - 0x80];
            out.append(QChar(shown ? shown : char16_t(0xFFFD)));
        } else {
            out.append(QChar(char16_t(0xFFFD)));
        }
    }
    return out;
}

QString ShownUpper(const QString& stored) { return DisplayText(stored).toUpper(); }

// WrapWordLines is a caller of the shared line breaking (platform/wrap_lines.cpp).

QString EscapedControlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 32 || (u >= 127 && u < 160)) {
            out += QStringLiteral("\\x") + QString::number(unsigned(u), 16).toUpper().rightJustified(2, u'0');
            continue;
        }
        // A character that steers the layout instead of showing itself: the
        // direction marks, overrides and isolates, the line and paragraph
        // separators and the other format characters.
        char32_t code = u;
        qsizetype units = 1;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            code = QChar::surrogateToUcs4(u, text[i + 1].unicode());
            units = 2;
        } else if (QChar::isSurrogate(u)) {
            // A byte that is no UTF-8 (kept as U+DC80..U+DCFF, DecodeStoredText)
            // named as the byte it is; any other lone half of a pair by its code.
            if (u >= 0xDC80 && u <= 0xDCFF)
                out += QStringLiteral("\\x") + QString::number(unsigned(u - 0xDC00), 16).toUpper();
            else
                out += QStringLiteral("\\u") + QString::number(unsigned(u), 16).toUpper();
            continue;
        }
        const QChar::Category cat = QChar::category(code);
        if (cat == QChar::Other_Format || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph) {
            const bool wide = code > 0xFFFF;
            out += (wide ? QStringLiteral("\\U") : QStringLiteral("\\u")) +
                   QString::number(unsigned(code), 16).toUpper().rightJustified(wide ? 8 : 4, u'0');
        } else {
            out += QStringView(text).mid(i, units);
        }
        i += units - 1;
    }
    return out;
}
