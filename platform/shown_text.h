#pragma once
// Stored texts as every output shows them, the word wrap of the printed
// documents, and a text made fit to stand in a file name. The writers of
// platform/ (printer canvas, PDF, workbook, window style) and the documents
// above them share these; core/textutil.h offers them to the rest.
#include <QString>
#include <QStringList>
#include <functional>

// ---- Stored texts as every output shows them ------------------------------------------
// A stored text keeps the bytes that are no valid UTF-8 as lone surrogates
// (core/records.h, DecodeStoredText), which no workbook, PDF, picture, page
// or window can show. Its shown form: a character cut short at the very end
// of the stored field (a field cut to its capacity inside a character) is
// left out, every other such byte is its Windows-1252 character (a text
// written by another program), and a lone surrogate that stands for no byte
// becomes U+FFFD. A text without surrogates comes back as it is, unchanged
// and uncopied. Every output channel passes its texts through it; the
// stored text itself stays as it was read, so saving it writes the same bytes.
//
// The cut rule looks at the end of the whole field, so a document takes the
// shown form before it breaks, trims or cuts a field into pieces: a piece
// ending in a Windows-1252 letter ("caf\xE9" at the end of a wrapped line,
// "Caf\xE9 " trimmed) is no field cut short. The word wrap below does so.
// A text never cut to a capacity (a line of a method-statement file) is
// shown as TextEnd::Whole: its last byte too is its Windows-1252 character.
enum class TextEnd { MayBeCut, Whole };
QString DisplayText(const QString& text, TextEnd end = TextEnd::MayBeCut);

// A stored text in capitals for a title: its shown form upper-cased (a kept
// byte upper-cased as it stands would become U+FFFD).
QString ShownUpper(const QString& stored);

// ---- Stored texts in messages ---------------------------------------------------------
// A stored text (a code, a description, a path made from one) as a message
// names it: every control character (below 32, 127, and 128 to 159) written
// as "\xNN", every character that steers the layout (the format characters
// such as U+202E and U+200F, the line and paragraph separators U+2028 and
// U+2029) as "\uNNNN" ("\UNNNNNNNN" beyond U+FFFF), and every byte that is
// no UTF-8 (a lone surrogate U+DC80..U+DCFF) as "\xNN" of that byte (another
// lone surrogate as "\uDNNN"), so that a damaged text neither breaks the
// message's lines, nor turns the rest of the message around, nor hides
// characters.
QString EscapedControlText(const QString& text);

// ---- Word wrap --------------------------------------------------------------------------
// The words of a stored text's shown form for word wrapping: one blank is
// added at its end and the text is cut after every blank, so each word keeps
// its trailing blank ("a  b" gives "a ", " ", "b ").
QStringList SplitWordsKeepingBlank(const QString& text);

// The greedy word wrap of the printed documents over those words: each word
// is appended with one more blank; when the line becomes wider than `width`
// it ends without that word and the next line starts with the word alone.
// Returns the lines (at least one).
//
// Shaping a text is what costs in a print, so every word with its added
// blank is measured once and a line's width is the sum of its parts. The sum may
// differ from the width of the whole line by rounding and kerning at the
// joins, at most `slack` per part: only a line whose sum lies within that
// much of `width` is measured whole, so the lines are exactly those of
// measuring every line whole.
//   const QStringList lines = WrapWordLines(SplitWordsKeepingBlank(text), 400,
//       [&](const QString& t) { return canvas.textWidth(t); }, 3);
QStringList WrapWordLines(const QStringList& words, double width,
                          const std::function<double(const QString&)>& measure, double slack);

// ---- File names -------------------------------------------------------------------------
// A text typed by the user (a project code) made fit to stand in a file
// name: path separators, : * ? " < > | and control characters become "_",
// and "." or ".." becomes underscores, so that the name stays in its folder.
// What would show nothing or make the name look other than it is is left
// out: the C1 controls (U+0080..U+009F), the direction marks, embeddings,
// overrides and isolates (U+200E, U+200F, U+061C, U+202A..U+202E,
// U+2066..U+2069), the line and paragraph separators, the byte-order mark
// U+FEFF, lone surrogates and U+FFFD (what could not be read).
// A letter the stored text kept as its Windows-1252 byte is named as it is
// shown (DisplayText, whole), so that the name is valid UTF-8.
QString SafeFileNamePart(const QString& text);
