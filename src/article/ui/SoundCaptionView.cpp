/*
 * Two interchangeable captions for marked-up text, both hidden until the caller shows them. One
 * translates a fixed set of tags into Qt rich text for a label; the other passes the markup as
 * Cp1252 bytes to the CMiniArtThumb base.
 */
#include "article/ui/SoundCaptionView.h"

#include "platform/Cp1252.h"

#include <array>
#include <utility>

PlainCaptionView::PlainCaptionView(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("Sound Caption"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // a passive caption: clicks reach the text
    // Without this the white Window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Set explicitly because toRichText escapes even tagless text, whose entities would otherwise
    // show literally.
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(3);
    hide();
}

void PlainCaptionView::SetMarkupText(const QString& markup)
{
    setText(toRichText(markup));
}

QString PlainCaptionView::toRichText(const QString& markup)
{
    static const std::array<std::pair<const char*, const char*>, 8> kTags = {{
        {"&lt;P&gt;", "<p>"},
        {"&lt;/P&gt;", "</p>"},
        {"&lt;I&gt;", "<i>"},
        {"&lt;/I&gt;", "</i>"},
        {"&lt;STRONG&gt;", "<b>"},
        {"&lt;/STRONG&gt;", "</b>"},
        {"&lt;RED&gt;", "<font color=\"#ff0000\">"},
        {"&lt;/RED&gt;", "</font>"},
    }};
    // Escaping first makes everything literal, then only the listed tags are restored: "<I>a <
    // b</I>" ends as "<i>a &lt; b</i>". Matching is case-sensitive, so "<i>" in the markup stays
    // visible text.
    QString html = markup.toHtmlEscaped();
    for (const auto& [from, to] : kTags)
        html.replace(QLatin1String(from), QLatin1String(to));
    return html;
}

MiniArtCaptionView::MiniArtCaptionView(QWidget* parent)
    : CMiniArtThumb(nullptr, 1)
{
    CreateInRect(0, QRect(0, 0, 380, 30), parent, 0);
    SetBackgroundColor(Qt::white);
    SetFrameKind(1);
    setObjectName(QStringLiteral("Sound Caption"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // a passive caption: clicks reach the text
    hide();
}

void MiniArtCaptionView::SetMarkupText(const QString& markup)
{
    const std::string bytes = qm::toCp1252(markup);
    // Qualified because this class's function of the same name hides the base's.
    CMiniArtThumb::SetMarkupText(&bytes, false, nullptr);
}
