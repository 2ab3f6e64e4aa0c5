#include "media/MoviePlayer.h"

#include "media/QtMoviePlayer.h"

namespace qm {
namespace {

struct PlayerState {
    bool ready = false;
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
    if (state().ready)
        return 1;
    if (!state().factory) {
        QtMoviePlayer::chooseBackend();
        if (!QtMoviePlayer::backendAvailable())
            return 1;
    }
    state().ready = true;
    return 0;
}

void ExitMoviePlayer()
{
    state().ready = false;
}

bool IsMoviePlayerReady()
{
    return state().ready;
}

std::unique_ptr<MoviePlayer> CreateMoviePlayer()
{
    if (!state().ready)
        return nullptr;
    if (state().factory)
        return state().factory();
    return std::make_unique<QtMoviePlayer>();
}

void setMoviePlayerFactory(MoviePlayerFactory factory)
{
    state().ready = static_cast<bool>(factory);
    state().factory = std::move(factory);
}

} // namespace qm
