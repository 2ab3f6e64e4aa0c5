#include "builder/ClipMaker.h"

#include "builder/QuickTimeWriter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace qm::builder {
namespace {

using content::Clip;
constexpr double kPi = std::numbers::pi;

// A scene draws its moving parts for the time `t`, 0 at the first frame and 1 after the last.
using SceneDrawer = void (*)(QPainter& p, QSizeF size, double t);

// A small planet once round the middle of the picture, with its path drawn faintly.
void drawOrbit(QPainter& p, QSizeF size, double t)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double rx = size.width() * 0.38, ry = size.height() * 0.34;
    p.setPen(QPen(QColor(120, 120, 150), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, rx, ry);
    const double angle = 2 * kPi * t;
    const QPointF planet(centre.x() + rx * std::cos(angle), centre.y() - ry * std::sin(angle));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 80, 40));
    const double r = std::max(3.0, size.height() / 20);
    p.drawEllipse(planet, r, r);
}

// A ball bouncing from the left to the right edge on the bottom quarter of the picture.
void drawBounce(QPainter& p, QSizeF size, double t)
{
    const double r = size.height() / 10;
    const double floor = size.height() * 0.8;
    const double x = r + (size.width() - 2 * r) * t;
    const double phase = std::fmod(t * 4, 1.0); // four bounces
    const double y = floor - r - (floor - 2 * r - size.height() * 0.1) * 4 * phase * (1 - phase);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(230, 60, 60));
    p.drawEllipse(QPointF(x, y), r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(x, floor + 2), r, r / 4);
}

// Waves running from right to left across the lower half of the picture.
void drawWaves(QPainter& p, QSizeF size, double t)
{
    const double w = size.width(), h = size.height();
    for (int band = 0; band < 3; ++band) {
        QPainterPath path;
        const double base = h * (0.55 + 0.15 * band);
        const double amplitude = h * (0.05 - 0.01 * band);
        path.moveTo(0, h);
        for (int x = 0; x <= int(w); x += 2) {
            const double y =
                base + amplitude * std::sin(2 * kPi * (x / w * 2 + t * (2 + band)) + band);
            path.lineTo(x, y);
        }
        path.lineTo(w, h);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30 + 20 * band, 90 + 30 * band, 170 + 25 * band));
        p.drawPath(path);
    }
}

struct Scene {
    std::string_view name;
    SceneDrawer draw;
};
constexpr std::array<Scene, 3> kScenes = {{
    {"orbit", drawOrbit},
    {"bounce", drawBounce},
    {"waves", drawWaves},
}};

const Scene* findScene(std::string_view name)
{
    for (const Scene& scene : kScenes) {
        if (scene.name == name)
            return &scene;
    }
    return nullptr;
}

// One plucked tone: a quick rise, a decay over the note and a short fade at its end, with two
// overtones.
void addTone(QVector<double>& out, qsizetype from, qsizetype length, double hz, int sampleRate)
{
    const double rise = 0.008 * sampleRate, fade = 0.01 * sampleRate;
    for (qsizetype i = 0; i < length; ++i) {
        const double s = double(i) / sampleRate;
        double envelope = std::exp(-3.0 * double(i) / double(length));
        envelope *= std::min({1.0, double(i) / rise, double(length - i) / fade});
        const double phase = 2 * kPi * hz * s;
        out[from + i] +=
            envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase));
    }
}

const Scene& sceneNamed(std::string_view scene)
{
    const Scene* found = findScene(scene);
    if (!found)
        throw std::invalid_argument("unknown scene \"" + std::string(scene) + "\"");
    return *found;
}

QImage drawFrame(const Scene& scene, const QImage& backdrop, double t)
{
    QImage frame = backdrop.convertToFormat(QImage::Format_RGB32);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    scene.draw(p, QSizeF(frame.size()), t);
    p.end();
    return frame;
}

} // namespace

bool isKnownScene(std::string_view name)
{
    return findScene(name) != nullptr;
}

std::vector<QImage> sceneFrames(std::string_view scene, const QImage& backdrop, int frameCount)
{
    const Scene& found = sceneNamed(scene);
    std::vector<QImage> frames;
    frames.reserve(std::size_t(std::max(frameCount, 0)));
    for (int i = 0; i < frameCount; ++i)
        frames.push_back(drawFrame(found, backdrop, double(i) / frameCount));
    return frames;
}

QImage sceneFrame(std::string_view scene, const QImage& backdrop, double t)
{
    return drawFrame(sceneNamed(scene), backdrop, t);
}

QImage movieStill(const content::Picture& picture, const QImage& backdrop)
{
    const Clip::Kind kind = picture.clip.kind;
    if (kind != Clip::Kind::Animation && kind != Clip::Kind::Video)
        return backdrop;
    return sceneFrame(picture.clip.scene, backdrop, kMovieStillTime);
}

QVector<qint16> playNotes(const std::vector<content::Note>& notes, int beatMs, int sampleRate)
{
    const qsizetype beat = qsizetype(beatMs) * sampleRate / 1000;
    qsizetype total = 0;
    for (const content::Note& n : notes)
        total += beat * n.beats;
    QVector<double> mix(total, 0.0);
    qsizetype at = 0;
    for (const content::Note& n : notes) {
        if (n.hz > 0)
            addTone(mix, at, beat * n.beats, n.hz, sampleRate);
        at += beat * n.beats;
    }
    QVector<qint16> out(total);
    constexpr double kLevel = 9000; // the overtones peak below 1.5 of it
    for (qsizetype i = 0; i < total; ++i)
        out[i] = qint16(std::lround(std::clamp(mix[i] * kLevel, -32767.0, 32767.0)));
    return out;
}

void fitSoundToPicture(QVector<qint16>& samples, int seconds, int sampleRate)
{
    const qsizetype length = qsizetype(seconds) * sampleRate;
    if (samples.size() > length) {
        // Faded out over its last hundredth of a second, so that the cut does not click.
        samples.resize(length);
        const qsizetype fade = std::min<qsizetype>(length, sampleRate / 100);
        for (qsizetype i = 0; i < fade; ++i)
            samples[length - 1 - i] = qint16(samples[length - 1 - i] * i / fade);
    } else {
        samples.resize(length, 0); // silence to the end of the picture
    }
}

QByteArray makeClip(const content::Picture& clip, const QImage& backdrop)
{
    QuickTimeClip movie;
    movie.framesPerSecond = kClipFramesPerSecond;
    movie.sampleRate = kClipSampleRate;
    if (clip.clip.kind != Clip::Kind::Sound)
        movie.frames =
            sceneFrames(clip.clip.scene, backdrop, clip.clip.seconds * kClipFramesPerSecond);
    if (!clip.clip.notes.empty())
        movie.samples = playNotes(clip.clip.notes, clip.clip.beatMs, kClipSampleRate);
    if (!movie.frames.empty() && !movie.samples.isEmpty())
        fitSoundToPicture(movie.samples, clip.clip.seconds, kClipSampleRate);
    return writeQuickTime(movie);
}

ClipPlace clipPlace(const content::Picture& clip)
{
    // The reader names the file from the RIN modulo 10,000 (and a sound clip also modulo
    // 1,000,000): codes with "00" after the kind give the same number both ways.
    const QString number = QString::fromStdString(clip.code.substr(2));
    switch (clip.clip.kind) {
    case Clip::Kind::Animation:
        return {QStringLiteral("Movies"), QStringLiteral("AM") + number + QStringLiteral(".mov")};
    case Clip::Kind::Video:
        return {QStringLiteral("Movies"), QStringLiteral("VD") + number + QStringLiteral(".mov")};
    case Clip::Kind::Sound:
        return {QStringLiteral("Sound"), QStringLiteral("AU") + number + QStringLiteral(".mov")};
    case Clip::Kind::Simulation:
        return {QStringLiteral("Sims"), QStringLiteral("si") + number + QStringLiteral(".dll")};
    case Clip::Kind::None:
        break;
    }
    throw std::invalid_argument(clip.code + " is no movie or sound clip");
}

} // namespace qm::builder
