#include "shell/automation/CQuillmarkApplication.h"

#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"

#include <QWidget>
#include <exception>
#include <optional>

using namespace qm;

namespace {

/// The decimal number at the start of `text` as the C library's atol reads it (blanks, a sign,
/// digits); nullopt when it cannot name an item (no digits, negative, or beyond 32 bits).
std::optional<std::uint32_t> leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    std::uint64_t value = 0;
    const qsizetype firstDigit = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i].unicode() - u'0');
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    if (i == firstDigit || (negative && value != 0))
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

/// The frame's feature window that opens an item of media type `kind`; 0 for a type none opens.
int featureForKind(std::uint32_t kind)
{
    switch (kind) {
    case MEDIA_ARTICLE:
    case MEDIA_TABLE:
        return kFeatureArticle;
    case MEDIA_MAP:
        return kFeatureAtlas;
    case MEDIA_PICTURE:
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SIMULATION:
    case MEDIA_QTVR:
    case MEDIA_SOUND:
    case 0x40000:
    case MEDIA_PHOTOBUBBLES:
        return kFeatureMedia;
    default:
        return 0;
    }
}

} // namespace

CQuillmarkApplication::CQuillmarkApplication(AutomationTarget& target, QObject* parent)
    : QObject(parent)
    , target_(target)
{
}

void CQuillmarkApplication::DoKeywordSearch(const QString& text)
{
    target_.TopicSearch(text);
}

QString CQuillmarkApplication::GetCurrentArticle()
{
    const std::uint32_t number = target_.CurrentArticleNumber();
    if (number == 0)
        return {};
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

QString CQuillmarkApplication::GotoArticle(const QString& text)
{
    QWidget* frame = target_.MainWindow();
    if (!frame)
        return QStringLiteral("The reader has no window to open an item in.");
    const QString unknown = QStringLiteral("No item is numbered \"%1\".").arg(text);

    std::optional<std::uint32_t> number;
    std::unique_ptr<CReference> ref;
    try {
        if (text.startsWith(u"sr", Qt::CaseInsensitive)) {
            number = leadingNumber(QStringView(text).mid(2));
            if (!number || *number > 0xFFFFFFFFu - kSpecialReportBase)
                return unknown;
            *number += kSpecialReportBase;
            ref = target_.CreateReference(*number, "Special Report");
        } else {
            number = leadingNumber(text);
            if (!number)
                return unknown;
            ref = std::make_unique<CReference>(*number, std::string());
        }
    } catch (const std::exception&) {
        return unknown; // the factory refused the number: nothing to open
    }
    if (!ref || ref->GetRin() != *number)
        return unknown;

    const std::uint32_t n = *number;
    const bool inTextMedia = n >= 6000000 && n < 7000000;
    if (inTextMedia) {
        ref = target_.ArticleForMedia(*ref);
        if (!ref)
            return QStringLiteral("No article holds the media item %1.").arg(n);
    }

    if (const qsizetype at = text.indexOf(u"#h"); at >= 0) {
        const std::uint32_t paragraph = leadingNumber(QStringView(text).mid(at + 2)).value_or(0);
        auto hits = std::make_unique<CHitList>();
        hits->Add(CHitLocation(paragraph, 0, 0));
        ref->SetHitList(std::move(hits));
    }

    const int feature = featureForKind(ref->GetMediaType());
    if (feature == 0) {
        const QString message =
            QStringLiteral("Bad Media Type ") + QString::fromStdString(ref->GetLinkText());
        target_.ShowStopMessage(message);
        return message;
    }
    // The item opens in the frame the person sees: nothing is left over it that hides it yet
    // takes its clicks.
    target_.ShowFrame();
    if (feature == kFeatureArticle && inTextMedia) {
        // The article opens scrolled to the media item, which plays when it is a sound.
        sendMessage(frame, QMM_OPENREFERENCE, kFeatureArticle, std::move(ref));
        if (QObject* article = target_.ArticleWindow()) {
            sendMessage(article, QMM_ARTICLEGOTO, 4, static_cast<qintptr>(n));
            postMessage(article, QMM_PLAYCLIP, 0, static_cast<qintptr>(n));
        }
    } else {
        postMessage(frame, QMM_OPENREFERENCE, feature, std::move(ref));
    }
    return {};
}
