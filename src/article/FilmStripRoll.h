#pragma once

// The roll of the article's media strip as a state machine of its own, stepped by ticks: the
// strip hangs like a roll of film from its top edge, and its roll button rolls it down (the
// pictures come into view above the button) or back up, 4 pixels a tick. The widget that shows
// it (CFilmStripCtrl) drives the ticks with a 15 ms timer and does what the host is told; tests
// step it directly.
//
// Invariant of every path (a roll cut short, refilled, closed at once): when no roll runs, the
// timer is stopped, no looping sound plays and Stop is not left enabled.

namespace qm {

class FilmStripRoll {
public:
    /// What a roll asks of the strip and the program.
    class Host {
    public:
        virtual ~Host() = default;
        /// Interface sounds, through the program's sound table.
        virtual void PlaySound(int id, bool loop) = 0;
        virtual void StopSound() = 0;
        /// QMM_ENABLESTOP to the frame: the toolbar's Stop button usable or not.
        virtual void EnableStop(bool enable) = 0;
        /// The tick timer; StartTimer answers false when it cannot run.
        virtual bool StartTimer() = 0;
        virtual void StopTimer() = 0;
        /// The strip's contents (pictures and roll button) move down by `dy` pixels (up when
        /// negative).
        virtual void ScrollContents(int dy) = 0;
        /// The roll button's arrow (up while rolled down) and whether it can be pressed.
        virtual void SetRollButton(bool arrowUp, bool enabled) = 0;
        /// Shows or hides the strip pane's two scroll buttons.
        virtual void ShowScrollButtons(bool showUp, bool showDown) = 0;
    };

    enum State { kNeverRolled = -1, kUp = 0, kDown = 1, kFinishing = 2 };

    static constexpr int kCell = 32; ///< pixels a picture takes
    static constexpr int kStep = 4;  ///< pixels a tick moves
    static constexpr int kTickMs = 15;
    static constexpr int kRollSound = 9029;  ///< looped while rolling
    static constexpr int kStartSound = 9030; ///< before every other roll
    static constexpr int kStopSound = 9031;  ///< on the last step

    explicit FilmStripRoll(Host& host)
        : host_(host)
    {
    }

    /// Back to a still, rolled-up strip of `items` pictures, never rolled; a roll that ran is
    /// ended (Stop disabled, sound stopped).
    void Reset(int items);

    /// The roll button: rolls down from rolled up (or from where a cut-short roll stands),
    /// up from rolled down. Nothing without pictures or while a roll runs.
    void Press();
    /// Starts rolling down: the distance still to go is the whole strip, or what a roll up
    /// had left to go reversed.
    void StartRollDown();
    /// Starts rolling up, unless the strip is already rolled up.
    void StartRollUp();
    /// One step of the timer.
    void Tick();
    /// Cuts a roll short (a picture was clicked): snaps to a whole picture and ends at the
    /// next tick. A roll within one picture of its end finishes by itself.
    void FinishRoll();
    /// Rolls the strip up at once (the toolbar's Home, a new article): nothing when no roll
    /// runs; the next tick ends it.
    void CloseAtOnce();

    /// Pixels still to roll: positive rolling down, negative rolling up, 0 when still.
    int Offset() const { return offset_; }
    /// How far the strip is rolled down, 0 (rolled up) to Items() x kCell.
    int Position() const { return position_; }
    State GetState() const { return state_; }
    /// A roll runs (the timer ticks with a distance left, or finishing).
    bool IsRolling() const { return timer_ && (offset_ != 0 || state_ == kFinishing); }

private:
    void startSounds();
    void stopLoop();
    void endRoll();
    /// The timer would not start: the strip stays where it is, with nothing left running.
    void cannotRoll();
    void scroll(int dy);

    Host& host_;
    int items_ = 0;
    int offset_ = 0;
    int position_ = 0;
    State state_ = kNeverRolled;
    bool timer_ = false;
    bool startSoundNext_ = false;
    bool hideUp_ = false;
    bool hideDown_ = false;
    bool arrowUp_ = false;
    bool looping_ = false;
};

} // namespace qm
