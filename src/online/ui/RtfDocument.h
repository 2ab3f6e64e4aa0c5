#pragma once

// A small reader of the rich text the month-in-brief events are written in. It keeps a safe
// subset: paragraphs, bold, italic, underline, font size, escaped characters and \'hh
// characters (Windows-1252). Every other control word is dropped, and so is every group that
// starts with a control word outside that subset ("\*", font and colour tables, objects,
// fields, pictures), with all it holds. Unbalanced braces end the document early or are closed.

#include <QByteArray>

class QTextDocument;

namespace qm {

/// Replaces the contents of `document` with `rtf`. Text is set in Arial at 10 points
/// unless the text asks for another size.
void SetRtfDocument(QTextDocument& document, const QByteArray& rtf);

} // namespace qm
