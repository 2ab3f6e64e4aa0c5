#pragma once

// Makes the movie and sound-clip files of the sample encyclopedia from their blocks
// (content/README.md): a movie's frames are its picture with a scene moving over it, its
// sound and a clip's are its notes played as plucked tones. Everything is computed, so the
// files are the same on every build.

#include "builder/Content.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>
#include <string_view>
#include <vector>

namespace qm::builder {

inline constexpr int kClipFramesPerSecond = 10;
inline constexpr int kClipSampleRate = 22050;

/// Whether `name` is a scene a movie can play.
bool isKnownScene(std::string_view name);

/// `frameCount` frames of `scene` over `backdrop`. Throws std::invalid_argument for an unknown
/// scene.
std::vector<QImage> sceneFrames(std::string_view scene, const QImage& backdrop, int frameCount);
/// The frame of `scene` over `backdrop` at `t`, 0 at the first frame and 1 after the last.
/// Throws std::invalid_argument for an unknown scene.
QImage sceneFrame(std::string_view scene, const QImage& backdrop, double t);

/// Where a movie's still (its thumbnail and small picture) is taken: a little way in, where
/// every scene shows its subject (the ball at the top of its first bounce).
inline constexpr double kMovieStillTime = 0.125;
/// `picture` as a movie's still shows it: the frame of its scene at kMovieStillTime over
/// `backdrop`; `backdrop` itself for anything but a movie.
QImage movieStill(const content::Picture& picture, const QImage& backdrop);

/// `notes` played one after the other, each beat `beatMs` long, mono at `sampleRate`.
QVector<qint16> playNotes(const std::vector<content::Note>& notes, int beatMs, int sampleRate);

/// Makes `samples` last `seconds`: a longer sound is cut (and faded out), a shorter one
/// goes on in silence.
void fitSoundToPicture(QVector<qint16>& samples, int seconds, int sampleRate);

/// The QuickTime file of a movie or sound clip; `backdrop` is the movie's picture (unused for a
/// sound clip). A movie's sound track lasts as long as its picture.
QByteArray makeClip(const content::Picture& clip, const QImage& backdrop);

/// Where the clip's file goes on its disc: the data folder's subfolder and the file name
/// ("Movies", "VD000001.mov"; "Sound", "AU000001.mov").
struct ClipPlace {
    QString folder;
    QString fileName;
};
ClipPlace clipPlace(const content::Picture& clip);

} // namespace qm::builder
