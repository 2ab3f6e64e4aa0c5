/*
 * Draws the panoramas of each bubble view and stores them as one file per view on the disc the
 * picture belongs to. writeBubbleViews walks the book's pictures, picks those that name a panorama
 * and passes each to makeBubbleFile, which copies the drawn images, viewing angles and marks into
 * a BubbleFile and returns its bytes. The first failure throws and ends the run; files already
 * committed stay.
 */
#include "builder/BubbleViews.h"

#include "artgen/PanoramaArt.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "media/BubbleFile.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

namespace qm::builder {

QByteArray makeBubbleFile(const content::Picture& bubble)
{
    const std::vector<art::PanoramaPicture> pictures = art::drawBubblePlace(bubble.panorama);
    if (pictures.empty())
        throw std::invalid_argument(bubble.code + ": no panorama \"" + bubble.panorama + "\"");
    media::BubbleFile file;
    // One place may consist of several pictures; each becomes a view, in the order drawn.
    for (const art::PanoramaPicture& picture : pictures) {
        media::BubbleView view;
        view.name = picture.name;
        view.panorama = picture.image;
        view.heading = picture.heading;
        view.pitch = picture.pitch;
        view.fieldOfView = picture.fieldOfView;
        for (const art::PanoramaMark& mark : picture.marks)
            view.spots.push_back({mark.name, mark.rect, mark.target});
        file.views.push_back(std::move(view));
    }
    return media::writeBubbleFile(file);
}

QString writeBubbleViews(const content::Encyclopedia& book,
                         const std::function<QString(int disc)>& dataFolder)
{
    int written = 0;
    for (const auto& [code, picture] : book.pictures) {
        // An empty panorama name marks an ordinary picture, which gets no bubble file.
        if (picture.panorama.empty())
            continue;
        const QDir folder(QDir(dataFolder(picture.disc)).filePath(QStringLiteral("Photo")));
        if (!folder.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot create " + folder.path().toStdString());
        const QString name = CReference::FileNameForKind(MEDIA_PHOTOBUBBLES, content::rinOf(code));
        QSaveFile file(folder.filePath(name));
        const QByteArray bytes = makeBubbleFile(picture);
        // QSaveFile puts the file in place only on commit, so a short write leaves no half-written
        // file under the final name.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        ++written;
    }
    return written ? QStringLiteral("%1 bubble views").arg(written) : QString();
}

} // namespace qm::builder
