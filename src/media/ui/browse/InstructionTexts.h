#pragma once

// The instruction texts of the Browse Media window, by string id, in the mini-article markup,
// and which topic button shows which of them.

#include <array>
#include <string>

namespace qm {

inline constexpr int kInstructionPictures = 114;
inline constexpr int kInstructionMovies = 115; ///< animations and video
inline constexpr int kInstructionSimulations = 116;
inline constexpr int kInstructionBubbles = 117; ///< followed by 118
inline constexpr int kInstructionBubblesMore = 118;
inline constexpr int kInstructionSounds = 119;

/// The text of string `id` (114 to 119); empty for any other id.
std::string instructionText(int id);

/// One topic button: its label, control id, the command it sends and the text it shows.
struct InstructionTopic {
    const char* label;
    int controlId;
    int command; ///< the control id's low 16 bits
    int textId;
};

/// ANIMATIONS, SIMULATIONS, BUBBLE VIEWS, SOUNDS, VIDEO, PICTURES, in the buttons' order.
const std::array<InstructionTopic, 6>& instructionTopics();

/// The text a topic shows (bubble views: 117 and 118 joined).
std::string topicText(int textId);

/// Which buttons are checked, for the text the checked state chooses.
struct CheckedTopics {
    bool animations = false;
    bool simulations = false;
    bool bubbles = false;
    bool sounds = false;
    bool video = false;
    bool pictures = false;
};

/// The text id the checked buttons choose: the first checked of bubble views, sounds, video
/// and pictures, then replaced by a checked ANIMATIONS or else SIMULATIONS; 0 when nothing is
/// checked.
int checkedTopicText(const CheckedTopics& checked);

} // namespace qm
