/*
 * Turns a note's RIN into a reference and hands the frame a posted message chosen by media kind.
 * NoteItemReference builds the reference or answers null; OpenNoteItem then posts it with the
 * note's place attached for an article or table, bare for a map, and as a display reference for
 * the other media kinds. An empty answer means that a message was posted.
 */
#include "notes/OpenNoteItem.h"

#include "data/notes/StickyNotes.h"
#include "data/reference/HitList.h"
#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"

namespace qm {

std::unique_ptr<CReference> NoteItemReference(std::uint32_t rin)
{
    static const CReferenceFactory plain;
    const AppServices* app = appServices();
    // The plain factory stands in when there are no application services or they have no factory.
    const CReferenceFactory* factory = app ? app->GetReferenceFactory() : nullptr;
    try {
        // Only the two exceptions caught below count as a refusal and end in null; others reach
        // the caller.
        return (factory ? *factory : plain).CreateReference(rin, std::string(), 0);
    } catch (const NotSupportedError&) {
    } catch (const CRinException&) {
    }
    return nullptr;
}

QString OpenNoteItem(const CStickyNote& note, QObject* frame)
{
    std::unique_ptr<CReference> reference = NoteItemReference(note.rin);
    const std::uint32_t kind = reference ? reference->GetMediaType() : 0;
    switch (kind) {
    case MEDIA_ARTICLE:
    case MEDIA_TABLE: {
        // The article opens at the note's paragraph and line offset.
        auto hits = std::make_unique<CHitList>();
        hits->Add(CHitLocation(note.position.GetPara(), note.position.GetExtra(), 0));
        // The hits go in before the post, since the move leaves `reference` empty.
        reference->SetHitList(std::move(hits));
        postMessage<CReference>(frame, QMM_OPENUPDATEDARTICLE, kFeatureArticle, std::move(reference));
        return {};
    }
    case MEDIA_MAP:
        postMessage<CReference>(frame, QMM_OPENREFERENCE, kFeatureAtlas, std::move(reference));
        return {};
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_PICTURE:
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SIMULATION:
    case MEDIA_QTVR:
    case MEDIA_SOUND:
    case MEDIA_PHOTOBUBBLES: {
        auto display = std::make_unique<CMediaDisplayRef>(reference.get(), nullptr, 0);
        postMessage<CMediaDisplayRef>(frame, QMM_SHOWMEDIALIST, kFeatureMedia, std::move(display));
        return {};
    }
    default:
        // A null reference gives kind 0, so the pointer is tested before its link text is read.
        return QStringLiteral("Bad Media Type in Topic ") +
               (reference ? fromCp1252(reference->GetLinkText()) : QString());
    }
}

} // namespace qm
