/*
 * Makes references through the application's factory and fills in what the factory left open.
 * makeReference looks the factory up through referenceFactory, and asks kindOfRinType for a kind
 * only when the new reference has none.
 */
#include "ui/AppReferences.h"

#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/rin/Rin.h"
#include "ui/AppServices.h"

namespace qm {

namespace {

// The first test that holds decides; 0 means no kind was found.
std::uint32_t kindOfRinType(const CRin& rin)
{
    if (rin.IsArticle())
        return MEDIA_ARTICLE;
    if (rin.IsMap())
        return MEDIA_MAP;
    if (rin.IsPicture())
        return MEDIA_PICTURE;
    if (rin.IsAnimation())
        return MEDIA_ANIMATION;
    if (rin.IsVideo())
        return MEDIA_VIDEO;
    if (rin.IsQTVR())
        return MEDIA_QTVR;
    if (rin.IsAudio())
        return MEDIA_SOUND;
    if (rin.IsSimulation())
        return MEDIA_SIMULATION;
    return 0;
}

} // namespace

const CReferenceFactory& referenceFactory()
{
    // Static, because the function returns a reference that must outlive the call. The
    // application's factory is asked for at each call, so one that appears later is then used.
    static const CReferenceFactory plain;
    auto* app = appServices();
    const CReferenceFactory* factory = app ? app->GetReferenceFactory() : nullptr;
    return factory ? *factory : plain;
}

std::unique_ptr<CReference> makeReference(std::uint32_t rin, std::string title)
{
    try {
        auto reference = referenceFactory().CreateReference(rin, std::move(title), 0);
        // A kind the factory set is kept, and its disc with it; disc 1 is filled in only where
        // kind and disc are both 0.
        if (reference && reference->GetMediaType() == 0) {
            reference->SetMediaType(kindOfRinType(CRin(rin)));
            if (reference->GetDisc() == 0)
                reference->SetDisc(1);
        }
        return reference;
    } catch (const NotSupportedError&) {
        // Both refusals become null, so callers test the pointer instead of catching.
        return nullptr;
    } catch (const CRinException&) {
        return nullptr;
    }
}

} // namespace qm
