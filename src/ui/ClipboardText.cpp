/*
 * Decodes Windows-1252 text, unifies its line breaks and puts it on the clipboard.
 */
#include "ui/ClipboardText.h"

#include "platform/Cp1252.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qm {

QString clipboardText(std::string_view cp1252)
{
    QString text = fromCp1252(cp1252);
    // Pairs go first; a CR LF would otherwise become two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void copyToClipboard(std::string_view cp1252)
{
    QGuiApplication::clipboard()->setText(clipboardText(cp1252));
}

} // namespace qm
