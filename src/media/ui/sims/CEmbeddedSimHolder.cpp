/*
 * Runs one simulation at a time for a document, and can end it and start it again at the same
 * place on the screen. Create and Resume both go through start, which replaces the simulation; the
 * other methods reach its window through Window and do nothing, or fall back, when there is none.
 * The document is not owned and must still exist when Resume is called.
 */
#include "media/ui/sims/CEmbeddedSimHolder.h"

#include "data/reference/OnlineReference.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/MediaServices.h"
#include "media/ui/sims/CPluginEmbeddedSim.h"

#include <new>

namespace {

const QString kOnlineRefused =
    QStringLiteral("Simulations delivered online are not run: a simulation runs only from a "
                   "disc.");

bool isOnline(const CGrfDocument& document)
{
    const CReference* ref = document.GetReference();
    return dynamic_cast<const COnlineReference*>(ref) != nullptr ||
           (ref && CRin(ref->GetRin()).IsOnlineItem()) || CRin(document.GetRin()).IsOnlineItem();
}

} // namespace

CEmbeddedSimHolder::CEmbeddedSimHolder(HostFactory host)
    : hostFactory_(std::move(host))
{
    if (!hostFactory_)
        hostFactory_ = [] { return std::make_unique<CPluginEmbeddedSim>(); };
}

// Defined here because unique_ptr needs the complete CAbstractEmbeddedSim to delete it, and the
// header only declares that class.
CEmbeddedSimHolder::~CEmbeddedSimHolder() = default;

bool CEmbeddedSimHolder::Create(CGrfDocument* document, QWidget* parent, const QRect& rect)
{
    document_ = document;
    parent_ = parent;
    return start(rect);
}

bool CEmbeddedSimHolder::start(const QRect& rect)
{
    sim_.reset();
    if (!document_ || !parent_)
        return false;
    // Checked before the media folder is requested, so an online item never brings up the disc
    // prompt.
    if (isOnline(*document_)) {
        qm::warnReader(kOnlineRefused);
        return false;
    }
    const std::optional<QString> folder = document_->GetMediaDirectory(true);
    if (!folder)
        return false; // the disc prompt was cancelled
    std::unique_ptr<CAbstractEmbeddedSim> sim;
    try {
        sim = hostFactory_();
    } catch (const std::bad_alloc&) {
        qm::warnReader(QStringLiteral("Insufficient memory to display simulation."));
        return false;
    }
    if (!sim)
        return false;
    if (!sim->Create(*folder, document_->GetMediaFileName(), QString(), parent_, rect, 1)) {
        if (!sim->LastError().isEmpty())
            qm::warnReader(sim->LastError());
        return false;
    }
    // Both members change only after success. A failed Resume thus keeps the screen rectangle, and
    // a later Resume can try again from it.
    sim_ = std::move(sim);
    rect_ = rect;
    return true;
}

QSize CEmbeddedSimHolder::QuerySize(QSize proposed)
{
    QRect answer;
    if (sim_ && sim_->QuerySize(QRect(QPoint(0, 0), proposed), answer) && answer.width() > 0)
        return answer.size();
    return proposed;
}

void CEmbeddedSimHolder::Move(const QRect& rect)
{
    QWidget* window = Window();
    if (!window)
        return;
    window->setGeometry(rect);
    rect_ = rect;
    window->update();
}

void CEmbeddedSimHolder::Suspend()
{
    QWidget* window = Window();
    if (!window)
        return;
    // Taken before the reset, while the window still exists, and in screen coordinates: if the
    // parent moves from x 100 to x 200 meanwhile, a window at screen x 314 resumes at parent x 114
    // instead of 214.
    rect_ = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    sim_.reset(); // ends the simulation
}

void CEmbeddedSimHolder::Resume()
{
    if (sim_ || !parent_)
        return;
    const QRect rect(parent_->mapFromGlobal(rect_.topLeft()), rect_.size());
    if (!start(rect))
        return; // stays without a simulation: moves and queries do nothing
    if (QWidget* window = Window()) {
        // Qt keeps a child created under an already visible parent hidden until it is shown.
        window->show();
        window->update();
    }
}

QWidget* CEmbeddedSimHolder::Window() const
{
    return sim_ ? sim_->Handle() : nullptr;
}
