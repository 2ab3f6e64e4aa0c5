#include "media/MoviePlayer.h"

#include "media/QtMoviePlayer.h"

namespace qm {
namespace {

struct PlayerState {
    bool ready = false;
    /// Started with the Qt player, whose backend is not probed yet.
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
    // Probing the backend loads its plugin and libraries (a tenth of a second): start-up only
    // chooses it, and the first movie window to ask probes it.
    QtMoviePlayer::chooseBackend();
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
        s.ready = QtMoviePlayer::backendAvailable();
    }
    return s.ready;
}

std::unique_ptr<MoviePlayer> CreateMoviePlayer()
{
    if (!IsMoviePlayerReady())
        return nullptr;
    if (state().factory)
        return state().factory();
    return std::make_unique<QtMoviePlayer>();
}

void setMoviePlayerFactory(MoviePlayerFactory factory)
{
    state().ready = static_cast<bool>(factory);
    state().probePending = false;
    state().factory = std::move(factory);
}

} // namespace qm
