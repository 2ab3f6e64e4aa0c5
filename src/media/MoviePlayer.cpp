#include "media/MoviePlayer.h"

#include "media/MediaModule.h"

namespace qm {
namespace {

struct PlayerState {
    bool ready = false;
    /// Started with the movie module's player, not loaded and probed yet.
    bool probePending = false;
    MoviePlayerFactory factory;
};

PlayerState& state()
{
    static PlayerState s;
    return s;
}

} // namespace

int InitMoviePlayer()
{
    if (state().ready || state().probePending)
        return 1;
    if (state().factory) {
        state().ready = true;
        return 0;
    }
    // Loading the movie module and probing its backend load Qt Multimedia and the libraries
    // behind it (megabytes, a tenth of a second): start-up only notes that the player is
    // wanted, and the first movie window to ask loads and probes it.
    state().probePending = true;
    return 0;
}

void ExitMoviePlayer()
{
    state().ready = false;
    state().probePending = false;
}

bool IsMoviePlayerReady()
{
    PlayerState& s = state();
    if (s.probePending) {
        s.probePending = false;
        MediaModule* module = mediaModule();
        s.ready = module && module->backendAvailable();
    }
    return s.ready;
}

std::unique_ptr<MoviePlayer> CreateMoviePlayer()
{
    if (!IsMoviePlayerReady())
        return nullptr;
    if (state().factory)
        return state().factory();
    return mediaModule()->createMoviePlayer();
}

void setMoviePlayerFactory(MoviePlayerFactory factory)
{
    state().ready = static_cast<bool>(factory);
    state().probePending = false;
    state().factory = std::move(factory);
}

} // namespace qm
