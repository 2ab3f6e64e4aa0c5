#include "shell/StandInWindows.h"

#include "article/ui/CArticleMainWin.h"
#include "article/ui/CClearWin.h"

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "shell/FrameParts.h"
#include "ui/AppServices.h"

#include <QMessageBox>
#include <QPainter>

namespace qm {

namespace {

QString featureTitle(int id)
{
    switch (id) {
    case kFeatureVozeDuvizad:
        return QStringLiteral("Voze Duvizad");
    case kFeatureAtlas:
        return QStringLiteral("Atlas Main Window");
    case kFeatureTable:
        return QStringLiteral("Table");
    case kFeatureMedia:
        return QStringLiteral("Browse Media");
    case kFeatureTimeFrame:
        return QStringLiteral("Main Time Frame Window");
    case kFeatureWhatsOnline:
        return QStringLiteral("What's Online");
    default:
        return {};
    }
}

} // namespace

int toolbarHeight(int screenClass)
{
    switch (screenClass) {
    case 0:
        return 50;
    case 1:
        return 58;
    default:
        return 76;
    }
}

StandInFeatureWin::StandInFeatureWin(int featureId, QString title)
    : id_(featureId)
    , title_(std::move(title))
{
}

bool StandInFeatureWin::CreateFeatureWindow(const QRect& rect, QWidget* parent)
{
    return Create(title_, rect, parent, id_);
}

void StandInFeatureWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 231));
    painter.setPen(QColor(74, 74, 148));
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, title_);
}

StandInTabWin::StandInTabWin(int tabId, const QString& title, QWidget* parent)
    : QWidget(parent)
{
    hide();
    setObjectName(title);
    setProperty("tabId", tabId);
}

void StandInTabWin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(198, 198, 222));
    painter.fillRect(QRect(0, 0, width(), 20), QColor(74, 74, 148));
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 0, width() - 8, 20), Qt::AlignVCenter, objectName());
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

StandInToolbar::StandInToolbar(QWidget* parent)
    : QWidget(parent)
{
    hide();
    setObjectName(QStringLiteral("Toolbar"));
}

bool StandInToolbar::event(QEvent* e)
{
    if (e->type() != MessageEvent::eventType())
        return QWidget::event(e);
    auto& message = static_cast<MessageEvent&>(*e);
    const auto l = message.lParam();
    switch (message.id()) {
    case QMM_TOOLBARSELECT:
        selected_ = static_cast<int>(message.wParam());
        break;
    case QMM_TOOLBARPRESS:
        if (l == 1)
            search_ = true;
        else if (l == 2)
            dictionary_ = true;
        break;
    case QMM_TOOLBARRELEASE:
        if (l == 1 || l == 3)
            search_ = false;
        if (l == 2 || l == 3)
            dictionary_ = false;
        break;
    case QMM_ENABLESTOP:
        stop_ = l != 0;
        break;
    default:
        return QWidget::event(e);
    }
    update();
    return true;
}

void StandInToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(206, 181, 148));
    painter.setPen(QColor(74, 74, 74));
    painter.drawLine(0, height() - 1, width(), height() - 1);
    const QString labels[] = {QStringLiteral("Back"), QStringLiteral("Forward"),
                              QStringLiteral("Search"), QStringLiteral("Dictionary"),
                              QStringLiteral("Stop")};
    const bool down[] = {false, false, search_, dictionary_, false};
    const int w = 90;
    for (int i = 0; i < 5; ++i) {
        const QRect r(8 + i * (w + 6), 8, w, height() - 16);
        painter.fillRect(r, down[i] ? QColor(74, 74, 148) : QColor(255, 255, 254));
        painter.setPen(down[i] ? Qt::white : (i == 4 && !stop_ ? Qt::gray : Qt::black));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.drawText(r, Qt::AlignCenter, labels[i]);
    }
}

std::unique_ptr<CQMMainWin> DefaultFrameParts::CreateFeature(int featureId)
{
    if (featureId == kFeatureStartView)
        return std::make_unique<CClearWin>();
    if (featureId == kFeatureArticle)
        return std::make_unique<CArticleMainWin>();
    const QString title = featureTitle(featureId);
    if (title.isEmpty())
        return nullptr;
    return std::make_unique<StandInFeatureWin>(featureId, title);
}

QWidget* DefaultFrameParts::CreateTab(int tabId, const QPoint& pos, QWidget* parent)
{
    QWidget* tab = nullptr;
    if (tabId == kFeatureSearchTab) {
        tab = new StandInTabWin(tabId, QStringLiteral("Search by Topic"), parent);
        tab->setGeometry(QRect(pos, QSize(213, 402)));
    } else if (tabId == kFeatureDictionaryTab) {
        tab = new StandInTabWin(tabId, QStringLiteral("dictionary"), parent);
        tab->setGeometry(QRect(pos, QPoint(220, 461)));
    }
    return tab;
}

QWidget* DefaultFrameParts::CreateToolbar(QWidget* parent)
{
    return new StandInToolbar(parent);
}

void DefaultFrameParts::ShowMessage(const QString& text)
{
    auto* app = appServices();
    QMessageBox::information(app ? app->GetBaseWindow() : nullptr,
                             QStringLiteral("Quillmark 2003 (Select)"), text);
}

} // namespace qm
