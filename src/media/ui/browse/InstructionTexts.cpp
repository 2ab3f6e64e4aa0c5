/*
 * Keeps the help texts as constants and finds them by number. The topic table links each heading
 * to a text id, topicText turns that id into the full text, and checkedTopicText picks one id from
 * a set of check marks. Nothing here changes at run time, so calls may come in any order.
 */
#include "media/ui/browse/InstructionTexts.h"

namespace qm {
namespace {

// Paragraphs are separated by "<P></P>" (in the simulations text by "</P><P>").
constexpr const char* kPictures =
    "There are thousands of pictures in Quillmark articles. Each one appears in the Browse "
    "Media window with its caption, and many belong to a group of pictures you can step "
    "through.<P></P>"
    "<STRONG>1.  OPENING THUMBNAILS</STRONG><P></P>"
    "The small pictures in an article's media strip and in the media lists are thumbnails. "
    "Double-click a thumbnail to open the full picture here.<P></P>"
    "<STRONG>2.  PICTURE PREVIEWS</STRONG><P></P>"
    "Rest the pointer on a thumbnail to read its title in the status line. When a picture "
    "belongs to a group, use the slider beneath it to move from one member to the next: click "
    "the arrows, click the track, or drag the numbered knob.<P></P>"
    "<STRONG>3.  TYPES OF PICTURES</STRONG><P></P>"
    "Besides photographs and drawings there are maps, which open in the atlas, and pictures "
    "with sound, which play their sound when they open. Some pictures carry overlays, listed "
    "in the OVERLAYS pane: choose one to lay it over the picture.";

// Serves two topics, ANIMATIONS and VIDEO, so its wording has to suit both.
constexpr const char* kMovies =
    "To control playback of an animation or video, use the gray control bar beneath the "
    "media window.<P></P>"
    "<STRONG>1.  STARTING AND PAUSING</STRONG><P></P>"
    "The movie starts by itself when it opens. Click the play button in the middle of the bar "
    "to pause it, and click it again to go on. The toolbar's Stop button stops it too.<P></P>"
    "<STRONG>2.  VOLUME CONTROL</STRONG><P></P>"
    "Drag the small slider at the right end of the bar: to the right for a louder sound, to "
    "the left for a softer one.<P></P>"
    "<STRONG>3.  FAST FORWARD/REVERSE</STRONG><P></P>"
    "The button at the far right of the buttons plays the movie at double speed; the button at "
    "the far left jumps ten frames back with each click. Drag the long position slider to go "
    "straight to any point of the movie.<P></P>"
    "<STRONG>4.  FRAME-BY-FRAME PLAYBACK</STRONG><P></P>"
    "Pause the movie, then click the buttons on either side of the play button to move one "
    "frame back or one frame forward.";

// The separators here close one paragraph and open the next, and the text neither opens its first
// paragraph nor closes its last. Whatever displays it has to supply that outer pair, unlike the
// other texts, whose separators are complete in themselves.
constexpr const char* kSimulations =
    "<STRONG>1.  WHAT IS A SIMULATION?</STRONG></P><P>"
    "A simulation is a small working model that you control. Instead of watching, you change "
    "the conditions and see what happens.</P><P>"
    "<STRONG>2.  HOW TO USE</STRONG></P><P>"
    "Read the short instructions that appear with the simulation, then use its buttons and "
    "sliders. Press the toolbar's Stop button to halt a simulation at any time.";

// First half of the bubble view help, sections 1 to 4. It ends with a paragraph break so that the
// second half can be appended directly; without it, heading 5 would run on from the Shift and Ctrl
// sentence.
constexpr const char* kBubbles =
    "<STRONG>1.  WHAT IS A BUBBLE VIEW?</STRONG><P></P>"
    "A bubble view is a photograph that wraps all the way around you, as if you stood inside "
    "it. You can turn to look in any direction.<P></P>"
    "<STRONG>2.  MOVING AROUND</STRONG><P></P>"
    "Press the mouse button on the view and drag in the direction you want to look. The "
    "pointer shows an arrow for the direction of the turn.<P></P>"
    "<STRONG>3.  SPEED</STRONG><P></P>"
    "The further you drag from the point where you pressed, the faster the view turns.<P></P>"
    "<STRONG>4.  ZOOM</STRONG><P></P>"
    "Press Shift to move closer and Ctrl to move back out.<P></P>";

// Its numbering goes on from the first half, so a section added or removed there means renumbering
// here.
constexpr const char* kBubblesMore =
    "<STRONG>5.  MULTIPLE VIEWS</STRONG><P></P>"
    "Some places have more than one bubble view. Click a marked spot in the view to step to "
    "the next one.<P></P>"
    "<STRONG>6.  RESET VIEW</STRONG><P></P>"
    "To return to the view you started with, open the item again from its list.";

constexpr const char* kSounds =
    "Sound clips are represented by a sound icon (a small picture of a speaker). Click the "
    "icon to hear the clip, and click it again to stop; the toolbar's Stop button ends any "
    "sound that plays.";

// Each row gives a heading, two numbers and a text id. The text id does not identify a row,
// because ANIMATIONS and VIDEO share one. No row names kInstructionBubblesMore: that text is
// reached through topicText. The size 6 is also part of the return type of instructionTopics, so a
// new topic changes both.
constexpr std::array<InstructionTopic, 6> kTopics = {{
    {"ANIMATIONS", 95001, 29465, kInstructionMovies},
    {"SIMULATIONS", 95002, 29466, kInstructionSimulations},
    {"BUBBLE VIEWS", 95003, 29467, kInstructionBubbles},
    {"SOUNDS", 95004, 29468, kInstructionSounds},
    {"VIDEO", 95005, 29469, kInstructionMovies},
    {"PICTURES", 95006, 29470, kInstructionPictures},
}};

} // namespace

// Returns a fresh string on each call, and an empty one for an unknown id. The bubble view id
// gives only sections 1 to 4 here; topicText gives the whole.
std::string instructionText(int id)
{
    switch (id) {
    case kInstructionPictures:
        return kPictures;
    case kInstructionMovies:
        return kMovies;
    case kInstructionSimulations:
        return kSimulations;
    case kInstructionBubbles:
        return kBubbles;
    case kInstructionBubblesMore:
        return kBubblesMore;
    case kInstructionSounds:
        return kSounds;
    default:
        return {};
    }
}

// The reference is to a constant with static lifetime, so callers may keep it.
const std::array<InstructionTopic, 6>& instructionTopics()
{
    return kTopics;
}

std::string topicText(int textId)
{
    // The only topic stored in two pieces. Every other id passes straight through, including
    // unknown ones, which give an empty string.
    if (textId == kInstructionBubbles)
        return instructionText(kInstructionBubbles) + instructionText(kInstructionBubblesMore);
    return instructionText(textId);
}

// Reduces several check marks to one text id by a fixed order: animations, simulations, bubbles,
// sounds, video, pictures. With nothing checked the result is 0.
int checkedTopicText(const CheckedTopics& checked)
{
    int text = 0;
    if (checked.bubbles)
        text = kInstructionBubbles;
    else if (checked.sounds)
        text = kInstructionSounds;
    else if (checked.video)
        text = kInstructionMovies;
    else if (checked.pictures)
        text = kInstructionPictures;
    // This second chain runs after the first and overwrites its result, which puts animations and
    // simulations ahead of the rest. Sounds and pictures checked together give the sounds text;
    // with simulations checked as well, the simulations text replaces it. Joining the two chains
    // with an else would reverse that order.
    if (checked.animations)
        text = kInstructionMovies;
    else if (checked.simulations)
        text = kInstructionSimulations;
    return text;
}

} // namespace qm
